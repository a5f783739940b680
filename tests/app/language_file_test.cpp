#include "platform/ini_file.h"
#include "platform/text_format.h"
#include "shell/language_keys.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace vexa::app {
namespace {

using platform::IniFile;

QString shippedLanguageFile()
{
    return QStringLiteral(VEXA_SOURCE_DATA_DIR "/Languages/ZPV_CHS.lang");
}

// Names compare without regard to case, as the file is read.
QString slot(const QString& section, const QString& key)
{
    return section.toLower() + QLatin1Char('/') + key.toLower();
}

std::string where(const LanguageKey& k)
{
    return std::string(k.section) + "/" + k.key;
}

TEST(LanguageFile, ShipsAUsableTextForEveryKey)
{
    const IniFile file(shippedLanguageFile());
    ASSERT_TRUE(file.exists()) << shippedLanguageFile().toStdString();

    for (const LanguageKey& k : languageKeys()) {
        const QString english = QString::fromUtf8(k.englishDefault);
        const std::optional<QString> text =
            file.value(QString::fromUtf8(k.section), QString::fromUtf8(k.key));
        if (!text) {
            ADD_FAILURE() << where(k) << " is missing";
            continue;
        }
        // A text whose specifiers differ is refused at load and the English stays.
        EXPECT_TRUE(platform::formatSpecifiersMatch(*text, english))
            << where(k) << ": " << text->toStdString();
        // Menus keep their keyboard accelerators; hints keep their line breaks.
        EXPECT_EQ(text->contains(QLatin1Char('&')), english.contains(QLatin1Char('&'))) << where(k);
        EXPECT_EQ(text->contains(QLatin1Char('@')), english.contains(QLatin1Char('@'))) << where(k);
    }
}

TEST(LanguageFile, HoldsNoKeyTheTableDoesNotRead)
{
    // A misspelt name in the file would be ignored without a word.
    QSet<QString> known;
    for (const LanguageKey& k : languageKeys())
        known.insert(slot(QString::fromUtf8(k.section), QString::fromUtf8(k.key)));

    const IniFile file(shippedLanguageFile());
    ASSERT_TRUE(file.exists());
    for (const QString& section : file.sections())
        for (const QString& key : file.keys(section))
            EXPECT_TRUE(known.contains(slot(section, key)))
                << section.toStdString() << "/" << key.toStdString();
}

TEST(LanguageKeys, OnlyTheErrorMessageIsReadTwice)
{
    std::map<QString, int> uses;
    for (const LanguageKey& k : languageKeys()) {
        ++uses[slot(QString::fromUtf8(k.section), QString::fromUtf8(k.key))];
        EXPECT_NE(k.englishDefault, nullptr) << where(k);
    }
    for (const auto& [name, count] : uses) {
        const int expected = name == QStringLiteral("dialog/error") ? 2 : 1;
        EXPECT_EQ(count, expected) << name.toStdString();
    }
}

} // namespace
} // namespace vexa::app
