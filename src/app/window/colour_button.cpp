/*
 * A button painted with a stored colour. A click opens the colour dialog, and an accepted choice
 * repaints the button and emits colourChosen().
 */
#include "window/colour_button.h"

#include <QColorDialog>

#include "overlay/colour_ref.h"

namespace vexa::app {

model::ColourRef colourRefOf(const QColor& colour)
{
    // Red fills bits 0–7, green bits 8–15 and blue bits 16–23, and alpha is dropped. For example,
    // (255, 0, 0) gives 0xFF and (0, 0, 255) gives 0xFF0000.
    return static_cast<model::ColourRef>(colour.red()) | (static_cast<model::ColourRef>(colour.green()) << 8) |
           (static_cast<model::ColourRef>(colour.blue()) << 16);
}

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent)
{
    setFixedWidth(48);
    setColour(colour_);
    connect(this, &QPushButton::clicked, this, &ColourButton::choose);
}

void ColourButton::setColour(model::ColourRef colour)
{
    colour_ = colour;
    setStyleSheet(QStringLiteral("background-color: %1;").arg(overlay::colourOf(colour, 255).name()));
}

void ColourButton::choose()
{
    const QColor chosen = QColorDialog::getColor(overlay::colourOf(colour_, 255), this);
    if (!chosen.isValid())
        return;
    setColour(colourRefOf(chosen));
    emit colourChosen(colour_);
}

} // namespace vexa::app
