/*
 * Sets the application name and the desktop entry name to "vexa".
 */
#include "window/application_identity.h"

#include <QGuiApplication>

namespace vexa::app {

void nameApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("vexa"));
    QGuiApplication::setDesktopFileName(QStringLiteral("vexa"));
}

} // namespace vexa::app
