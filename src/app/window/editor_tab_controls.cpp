/*
 * Creates the labelled controls of an editor tab: each widget is parented to the owner, named,
 * added as a form row, and its change signal calls the one stored handler. The handler is copied
 * into each connection, so a TabControls can be a local object that goes away once the form is
 * built.
 */
#include "window/editor_tab_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include "window/colour_button.h"

namespace vexa::app {

QSpinBox* TabControls::spin(const char* name, const char* label, int lo, int hi, const QString& suffix)
{
    auto* box = new QSpinBox(owner_);
    box->setObjectName(QLatin1String(name));
    box->setRange(lo, hi);
    box->setSuffix(suffix);
    // With keyboard tracking off, valueChanged fires once a typed value is committed, not on every
    // keystroke.
    box->setKeyboardTracking(false);
    // owner_ is the context, so the connection ends with the owner.
    QObject::connect(box, &QSpinBox::valueChanged, owner_, [f = changed_] { f(); });
    form_->addRow(QString::fromUtf8(label), box);
    return box;
}

QComboBox* TabControls::combo(const char* name, const char* label, const QStringList& items)
{
    auto* box = new QComboBox(owner_);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    QObject::connect(box, &QComboBox::currentIndexChanged, owner_, [f = changed_] { f(); });
    form_->addRow(QString::fromUtf8(label), box);
    return box;
}

ColourButton* TabControls::colour(const char* name, const char* label)
{
    auto* button = new ColourButton(owner_);
    button->setObjectName(QLatin1String(name));
    QObject::connect(button, &ColourButton::colourChosen, owner_, [f = changed_] { f(); });
    form_->addRow(QString::fromUtf8(label), button);
    return button;
}

QCheckBox* TabControls::check(const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), owner_);
    box->setObjectName(QLatin1String(name));
    QObject::connect(box, &QCheckBox::toggled, owner_, [f = changed_] { f(); });
    form_->addRow(box);
    return box;
}

QPushButton* TabControls::buttonBeside(QWidget* beside, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), owner_);
    button->setObjectName(QLatin1String(name));
    // The row of `beside` is taken out and put back with the button in it.
    const QFormLayout::TakeRowResult taken = form_->takeRow(form_->rowCount() - 1);
    auto* line = new QHBoxLayout;
    line->addWidget(beside);
    line->addWidget(button);
    // The old label widget is reused, with the field and the button side by side as the new field.
    form_->addRow(taken.labelItem->widget(), line);
    delete taken.labelItem;  // the layout items only; their widgets live on
    delete taken.fieldItem;
    return button;
}

} // namespace vexa::app
