/*
 * A non-modal dialog that deletes itself when closed and pages through its TutorialPage list.
 * showPage is the one place that sets the page index, picture, caption, counter and buttons.
 * fitPicture rescales the kept original pixmap to the label on each page change and on each
 * resize. Clicks on the picture reach next() through the event filter. Every way of closing,
 * Escape included through reject(), ends in closeEvent, which reads the not-again box.
 */
#include "window/tutorial_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/text_table.h"

namespace vexa::app {

TutorialWindow::TutorialWindow(std::vector<TutorialPage> pages, bool offerNotAgain, SettingsStore store,
                               QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), store_(std::move(store)), offerNotAgain_(offerNotAgain)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(titledCaption(QStringLiteral("简易软件教程")));
    setModal(false);
    // The dialog frees itself when it closes, so a caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    pictureLabel_ = new QLabel(this);
    pictureLabel_->setObjectName(QStringLiteral("tutorialPicture"));
    pictureLabel_->setAlignment(Qt::AlignCenter);
    pictureLabel_->setMinimumSize(320, 240);
    // With the Ignored size policy, a large pixmap cannot force the label or the window to grow.
    // The label takes the layout's size, and the picture is scaled to fit it.
    pictureLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pictureLabel_->setCursor(Qt::PointingHandCursor);
    pictureLabel_->installEventFilter(this);
    layout->addWidget(pictureLabel_, 1);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("tutorialCaption"));
    caption_->setWordWrap(true);
    caption_->setStyleSheet(QStringLiteral("font-size: 15px;"));
    layout->addWidget(caption_);

    auto* row = new QHBoxLayout;
    notAgain_ = new QCheckBox(QStringLiteral("以后不再显示"), this);
    notAgain_->setObjectName(QStringLiteral("chkNoShow"));
    notAgain_->setVisible(offerNotAgain);
    counter_ = new QLabel(this);
    previous_ = new QPushButton(QStringLiteral("上一页"), this);
    previous_->setObjectName(QStringLiteral("btnPrevious"));
    next_ = new QPushButton(this);
    next_->setObjectName(QStringLiteral("btnNext"));
    next_->setDefault(true);
    row->addWidget(notAgain_);
    row->addStretch();
    row->addWidget(counter_);
    row->addWidget(previous_);
    row->addWidget(next_);
    layout->addLayout(row);
    connect(previous_, &QPushButton::clicked, this, &TutorialWindow::previous);
    connect(next_, &QPushButton::clicked, this, &TutorialWindow::next);

    // With an empty page list, showPage(0) returns at once, leaving the labels empty; next() then
    // closes, because 0 + 1 >= 0.
    showPage(0);
}

void TutorialWindow::next()
{
    // With 5 pages and page_ at 4, 5 >= 5 holds, so the window closes instead of moving on.
    if (page_ + 1 >= pageCount())
        close();
    else
        showPage(page_ + 1);
}

void TutorialWindow::previous()
{
    if (page_ > 0)
        showPage(page_ - 1);
}

void TutorialWindow::showPage(int page)
{
    if (page < 0 || page >= pageCount())
        return;
    page_ = page;
    const TutorialPage& p = pages_[static_cast<std::size_t>(page)];
    // The original is kept at full size, so each resize scales from the source and not from an
    // earlier scaled copy.
    picture_ = QPixmap(p.picture);
    caption_->setText(p.caption);
    // The counter is 1-based: index 2 of 5 shows "3 / 5".
    counter_->setText(QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount()));
    previous_->setEnabled(page > 0);
    next_->setText(page + 1 == pageCount() ? QStringLiteral("完成") : QStringLiteral("下一页"));
    fitPicture();
}

void TutorialWindow::fitPicture()
{
    if (picture_.isNull()) {
        pictureLabel_->clear();
        return;
    }
    pictureLabel_->setPixmap(
        picture_.scaled(pictureLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TutorialWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPicture();
}

bool TutorialWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pictureLabel_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        next();
        // Returning true consumes the release, so the label does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TutorialWindow::closeEvent(QCloseEvent* event)
{
    // The box is read only when it was offered, so the state of a hidden box is ignored.
    if (offerNotAgain_ && notAgain_->isChecked())
        store_.suppressTutorial();
    event->accept();   // not the dialog's own close, which would reject() again
}

void TutorialWindow::reject()
{
    close();   // Escape too goes through the "以后不再显示" box
}

} // namespace vexa::app
