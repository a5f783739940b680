/*
 * Holds the process-wide interface texts in a hash keyed by lower-cased "section/key". A TextTable
 * starts from the English defaults of languageKeys, and load overlays accepted values from a
 * language file. setCurrent replaces the single static table that current and langText read. Small
 * helpers then dress texts for menus, accelerators and window captions.
 */
#include "shell/text_table.h"

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/language_keys.h"

namespace vexa::app {

namespace {

TextTable& processTable()
{
    // The function-local static is built on first use, so langText returns the English defaults
    // even before setCurrent is called.
    static TextTable table;
    return table;
}

} // namespace

QString TextTable::slotName(const QString& section, const QString& key)
{
    // Section and key names compare without regard to case, as in the file.
    return section.toLower() + QLatin1Char('/') + key.toLower();
}

TextTable::TextTable()
{
    // Every listed slot is inserted here, so text falls back to the key only for slots that
    // languageKeys does not name.
    for (const LanguageKey& k : languageKeys())
        texts_.insert(slotName(QString::fromUtf8(k.section), QString::fromUtf8(k.key)),
                      QString::fromUtf8(k.englishDefault));
}

TextTable TextTable::load(const QString& languageFile)
{
    TextTable table;
    const platform::IniFile file(languageFile);
    if (!file.exists())
        return table;
    for (const LanguageKey& k : languageKeys()) {
        const QString section = QString::fromUtf8(k.section);
        const QString key = QString::fromUtf8(k.key);
        // Only slots listed in languageKeys are looked up, so other keys in the file are ignored;
        // a value replaces the default only when formatSpecifiersMatch accepts it against the
        // English default.
        const std::optional<QString> text = file.value(section, key);
        if (text && platform::formatSpecifiersMatch(*text, QString::fromUtf8(k.englishDefault)))
            table.texts_.insert(slotName(section, key), *text);
    }
    return table;
}

QString TextTable::installedLanguageFile()
{
    return platform::AppPaths::current().dataDir() + QStringLiteral("Languages/ZPV_CHS.lang");
}

QString TextTable::text(const QString& section, const QString& key) const
{
    return texts_.value(slotName(section, key), key);
}

const TextTable& TextTable::current()
{
    return processTable();
}

void TextTable::setCurrent(TextTable table)
{
    // The static object itself is overwritten, so references obtained earlier from current see the
    // new texts.
    processTable() = std::move(table);
}

QString langText(const char* section, const char* key)
{
    return TextTable::current().text(QString::fromUtf8(section), QString::fromUtf8(key));
}

QString menuTitle(const QString& text)
{
    return QStringLiteral("   ") + text + QStringLiteral("   ");
}

QString withAccelerator(const QString& text, QChar letter)
{
    // For example, "Open" with 'O' gives "Open(&O)".
    return text + QStringLiteral("(&") + letter + QLatin1Char(')');
}

QString titledCaption(const QString& text)
{
    return platform::applicationTitle() + QStringLiteral(" - ") + text;
}

} // namespace vexa::app
