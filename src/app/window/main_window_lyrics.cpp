#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "shell/lyrics_editor.h"
#include "shell/text_table.h"
#include "window/main_window.h"

namespace vexa::app {

void MainWindow::buildLyricsCommands()
{
    // Lyrics are carried in documents but neither attached nor drawn here:
    // their commands exist, hidden, and are wired to nothing.
    menuAddLRCFile_ = menuFile_->addAction(langText("ToolBar", "LRCSet"));
    menuAddLRCFile_->setObjectName(QStringLiteral("menuAddLRCFile"));
    menuAddLRCFile_->setVisible(false);
    popUpmenuLRC_ = new QAction(langText("ToolBar", "LRCSet"), this);
    popUpmenuLRC_->setObjectName(QStringLiteral("popUpmenuLRC"));
    popUpmenuLRC_->setVisible(false);

    popmenuRevoruZizur_ = new QAction(langText("LRC", "Make"), this);
    popmenuRevoruZizur_->setObjectName(QStringLiteral("popmenuRevoruZizur"));
    connect(popmenuRevoruZizur_, &QAction::triggered, this, &MainWindow::lyricsEditorCommand);
}

QString MainWindow::lyricsEditor() const
{
    return lyricsEditorProgram(settings_.LyricsEditor, QCoreApplication::applicationDirPath());
}

void MainWindow::addLyricsEntries(QMenu& menu)
{
    menu.addAction(popUpmenuLRC_);
    menu.addAction(popmenuRevoruZizur_);
}

void MainWindow::lyricsEditorCommand()
{
    // Started on its own; nothing happens when it is not installed.
    launchLyricsEditor(lyricsEditor());
}

} // namespace vexa::app
