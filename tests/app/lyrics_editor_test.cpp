/*
 * Checks where the lyrics editor is looked for, and that launching refuses absent or
 * non-executable files and otherwise starts the editor detached with its fixed arguments.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "shell/lyrics_editor.h"
#include "support/temp_dir.h"

using namespace vexa;

TEST(LyricsEditor, TheSettingNamesItElseTheProgramFolderHoldsIt)
{
    EXPECT_EQ(app::lyricsEditorProgram({}, "/opt/vexa/bin"), "/opt/vexa/bin/RevoruZizur");
    // A configured path is trimmed and wins over the program folder.
    EXPECT_EQ(app::lyricsEditorProgram(" /usr/bin/lyrics ", "/opt/vexa/bin"), "/usr/bin/lyrics");
}

TEST(LyricsEditor, NothingHappensWithoutItAndItStartsDetachedWhenThere)
{
    test::TempDir dir;
    EXPECT_FALSE(app::launchLyricsEditor(dir.file("RevoruZizur")));
    const QString notExecutable = dir.write("plain", "#!/bin/sh\n");
    EXPECT_FALSE(app::launchLyricsEditor(notExecutable));

    // An editor that writes down what it was given.
    const QString marker = dir.file("started.txt");
    const QString editor = dir.write("RevoruZizur", ("#!/bin/sh\necho \"$@\" > '" + marker + "'\n").toUtf8());
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(app::launchLyricsEditor(editor));
    QElapsedTimer clock;
    clock.start();
    // The editor runs detached, so its output is polled for up to 10 s, and the extra 100 ms gives
    // the script time to finish writing after the file appears.
    while (!QFile::exists(marker) && clock.elapsed() < 10000)
        QThread::msleep(20);
    QThread::msleep(100);
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().trimmed(), app::lyricsEditorArguments().join(' ').toUtf8());
}
