/*
 * Chooses the interface locale from the language file's name and installs Qt's own translations
 * for it.
 */
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace vexa::app {

QLocale interfaceLocale(const QString& languageFile)
{
    const QFileInfo file(languageFile);
    // A missing file or a path that is not a regular file falls back to English.
    if (!file.isFile())
        return QLocale(QLocale::English);
    // The code is the part after the last underscore, compared case-insensitively: "ZPV_chs" gives
    // "CHS". A name with no underscore is used whole.
    const QString code = file.completeBaseName().section(QLatin1Char('_'), -1).toUpper();
    if (code == QLatin1String("CHS"))
        return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (code == QLatin1String("CHT"))
        return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    return QLocale(QLocale::English);
}

QTranslator* installQtTranslations(const QLocale& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    // English needs no catalogue, and without an application instance there is nothing to install
    // into.
    if (!app || locale.language() == QLocale::English)
        return nullptr;
    // Parented to the application so it is freed with it once installed.
    auto* translator = new QTranslator(app);
    // "qt" is the catalogue that pulls in the module ones (qtbase ...).
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        // A catalogue that fails to load or install is deleted here, and null tells the caller
        // nothing was installed.
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace vexa::app
