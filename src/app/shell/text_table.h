#pragma once

#include <QHash>
#include <QString>

namespace vexa::app {

// The replaceable interface texts, filled once at start from the language
// file. A text missing from the file (or the whole file missing) keeps its
// English default; a key present with an empty value gives an empty text.
// Texts are format strings: one whose specifiers differ from its default's
// would misprint or drop arguments, so it keeps the default.
class TextTable {
public:
    // The English defaults only.
    TextTable();
    // The defaults, then every slot found in the language file.
    static TextTable load(const QString& languageFile);
    // The installed language file (Languages/ZPV_CHS.lang in the data folder).
    static QString installedLanguageFile();

    // The text of a slot; an unknown slot gives its key, so a slip shows up
    // on screen instead of an empty caption.
    QString text(const QString& section, const QString& key) const;

    // The texts of this process (set once by the start-up).
    static const TextTable& current();
    static void setCurrent(TextTable table);

private:
    static QString slotName(const QString& section, const QString& key);
    QHash<QString, QString> texts_;
};

// The text of a slot in the table of this process.
QString langText(const char* section, const char* key);

// How the main window dresses its texts: a top menu title has three blanks
// on each side; a command with an accelerator gets "(&X)" appended.
QString menuTitle(const QString& text);
QString withAccelerator(const QString& text, QChar letter);
// A window caption that includes the application title.
QString titledCaption(const QString& text);

} // namespace vexa::app
