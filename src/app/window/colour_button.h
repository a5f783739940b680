#pragma once

#include <QPushButton>

#include "model/layer_codec.h"

namespace vexa::app {

// A button showing a stored colour; a click offers the colour dialog.
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget* parent = nullptr);

    model::ColourRef colour() const { return colour_; }
    void setColour(model::ColourRef colour);

signals:
    void colourChosen(model::ColourRef colour);

private:
    void choose();

    model::ColourRef colour_ = 0xFFFFFF;
};

// A stored colour (red in the low byte) from a Qt colour and back.
model::ColourRef colourRefOf(const QColor& colour);

} // namespace vexa::app
