/*
 * Shows a modal information box when a run has made its video and returns which of its buttons was
 * clicked as a FinishedChoice. The box has the video's path as selectable informative text and two
 * action buttons beside OK. A spacer widens the box so the title fits.
 */
#include "window/finished_box.h"

#include <QDir>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/notifier.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

// Room for the title bar's buttons beside the title itself.
constexpr int kTitleBarButtonsWidth = 160;

} // namespace

FinishedChoice askFinishedBox(QWidget* parent, const QString& videoFile)
{
    QMessageBox box(QMessageBox::Information, platform::applicationTitle(), langText("Dialog", "Finished"),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("finishedBox"));
    box.setInformativeText(QDir::toNativeSeparators(videoFile));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* play = box.addButton(langText("Dialog", "PlayVideo"), QMessageBox::ActionRole);
    play->setObjectName(QStringLiteral("btnPlay"));
    QPushButton* folder = box.addButton(langText("Dialog", "OpenVideoFolder"), QMessageBox::ActionRole);
    folder->setObjectName(QStringLiteral("btnOpenFolder"));
    box.setDefaultButton(QMessageBox::Ok);

    // A narrow box has its title cut short by the window manager.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The wanted width is one and a half times the title's pixel width plus room for the title
        // bar's buttons; a 200-pixel title gives 200 * 3 / 2 + 160 = 460.
        const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 3 / 2 + kTitleBarButtonsWidth;
        // The spacer goes into a new last row that spans every column, so it widens the box
        // without moving the existing items; a layout that is not a grid leaves the box at its
        // natural width.
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    if (box.clickedButton() == play)
        return FinishedChoice::Play;
    if (box.clickedButton() == folder)
        return FinishedChoice::OpenFolder;
    // Anything other than the two action buttons, OK included, ends here as FinishedChoice::Ok.
    return FinishedChoice::Ok;
}

} // namespace vexa::app
