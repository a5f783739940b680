#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

namespace vexa::app {

// The language of the interface as its language file names it ("ZPV_CHS"
// is simplified Chinese); English (the texts' defaults) for any other or a
// missing file.
QLocale interfaceLocale(const QString& languageFile);

// Loads Qt's own translations (standard buttons, file dialogs) for that
// language into the application; null for English or when they are not
// installed. The translator belongs to the application.
QTranslator* installQtTranslations(const QLocale& locale);

} // namespace vexa::app
