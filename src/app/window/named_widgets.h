#pragma once

#include <QLabel>

namespace vexa::app {

// A widget given its control name, for tests and style sheets to find it.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label that tests and style sheets find by its control name.
inline QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace vexa::app
