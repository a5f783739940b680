/*
 * Shows a running conversion in a non-modal dialog that displays and asks, and runs or stops
 * nothing itself. The owner feeds it encoder reports through report, frames through showPreview,
 * pause changes through setPaused and clip-copy waits through showClipWait. Button clicks and
 * timers call back through RunControls. progress_ does the arithmetic, while the window keeps the
 * wall clock (clock_ minus paused time) that it hands to progress_. Until finish clears
 * UseCloseWindow, any close attempt becomes a stop request, and two timers check free disk space
 * every 30 s and raise the window every 5 s.
 */
#include "window/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "encode/conversion_run.h"
#include "platform/text_format.h"
#include "shell/clip_copy_messages.h"
#include "shell/text_table.h"
#include "window/qt_notifier.h"

namespace vexa::app {

ProgressWindow::ProgressWindow(std::int64_t timeLength, RunControls controls, QWidget* parent)
    : QDialog(parent), progress_(timeLength), controls_(std::move(controls))
{
    setObjectName(QStringLiteral("PregressFrm"));
    setWindowTitle(titledCaption(langText("Progress", "Caption")));
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    preparing_ = new QLabel(QStringLiteral("视频制作准备中，请稍候。。。"), this);
    preparing_->setAlignment(Qt::AlignCenter);
    preparing_->setMinimumSize(480, 270);
    preparing_->setStyleSheet(QStringLiteral("background: black; color: white;"));
    layout->addWidget(preparing_);

    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("spSkinGauge1"));
    gauge_->setRange(0, 100);
    gauge_->setTextVisible(false);
    layout->addWidget(gauge_);
    gaugeText_ = new QLabel(gaugeText(), this);
    gaugeText_->setObjectName(QStringLiteral("gaugeText"));
    layout->addWidget(gaugeText_);
    buildClipWaitPanel(*layout);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnPause_ = new QPushButton(langText("Menu", "Pause"), this);
    btnPause_->setObjectName(QStringLiteral("btnPause"));
    btnOK_ = new QPushButton(langText("ToolBar", "StopConvert"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    buttons->addWidget(btnPause_);
    buttons->addWidget(btnOK_);
    layout->addLayout(buttons);

    connect(btnPause_, &QPushButton::clicked, this, &ProgressWindow::togglePause);
    // The stop button only requests the stop; the window stays until the owner calls finish.
    connect(btnOK_, &QPushButton::clicked, this, [this] {
        if (controls_.requestStop)
            controls_.requestStop();
    });
    diskTimer_ = new QTimer(this);
    diskTimer_->setInterval(30000);
    connect(diskTimer_, &QTimer::timeout, this, &ProgressWindow::checkDiskSpace);
    diskTimer_->start();
    // The main window is off during the run; this window stays where it is seen.
    bringToFrontTimer_ = new QTimer(this);
    bringToFrontTimer_->setObjectName(QStringLiteral("TimerBringToFront"));
    bringToFrontTimer_->setInterval(5000);
    connect(bringToFrontTimer_, &QTimer::timeout, this, &ProgressWindow::bringToFront);
    bringToFrontTimer_->start();
    clock_.start();
}

void ProgressWindow::bringToFront()
{
    // A question or message box that is up stays in front of everything.
    if (!isVisible() || QApplication::activeModalWidget())
        return;
    raise();
}

QString ProgressWindow::gaugeText() const
{
    // outputBytes is divided by 1048576 to give megabytes for the status text.
    return platform::formatText(langText("Status", "Converting"),
                                {progress_.percent(), progress_.lengthText(), progress_.elapsedRemainingText(),
                                 static_cast<double>(progress_.outputBytes()) / 1048576.0});
}

std::int64_t ProgressWindow::workingClock() const
{
    // While paused, the clock is frozen at the pause start. With 10000 ms elapsed and 2000 ms
    // paused before, the result is 8000, or 7000 if the current pause began at 9000.
    const std::int64_t now = pausedSinceMs_ >= 0 ? pausedSinceMs_ : clock_.elapsed();
    return now - pausedTotalMs_;
}

void ProgressWindow::report(std::int64_t outputDuration, std::int64_t outputBytes)
{
    progress_.report(workingClock(), outputDuration, outputBytes);
    // The gauge and text stay as they are while progress_ counts no working time yet.
    if (progress_.workingMs() <= 0)
        return;
    gauge_->setValue(static_cast<int>(progress_.percent()));
    gaugeText_->setText(gaugeText());
}

void ProgressWindow::buildClipWaitPanel(QVBoxLayout& layout)
{
    clipWaitPanel_ = new QWidget(this);
    clipWaitPanel_->setObjectName(QStringLiteral("pnlPreProcess"));
    auto* panel = new QVBoxLayout(clipWaitPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    clipWaitLabel_ = new QLabel(clipWaitPanel_);
    clipWaitMemo_ = new QPlainTextEdit(clipWaitPanel_);
    clipWaitMemo_->setReadOnly(true);
    clipWaitMemo_->setMaximumHeight(80);
    clipWaitGauge_ = new QProgressBar(clipWaitPanel_);
    clipWaitGauge_->setObjectName(QStringLiteral("preProcessGauge"));
    clipWaitGauge_->setRange(0, 100);
    clipWaitGauge_->setTextVisible(false);
    clipWaitGaugeText_ = new QLabel(clipWaitPanel_);
    clipWaitGaugeText_->setObjectName(QStringLiteral("preProcessText"));
    for (QWidget* w : std::initializer_list<QWidget*>{clipWaitLabel_, clipWaitMemo_, clipWaitGauge_, clipWaitGaugeText_})
        panel->addWidget(w);
    clipWaitPanel_->hide();
    layout.addWidget(clipWaitPanel_);
}

void ProgressWindow::showClipWait(const std::optional<encode::ClipWait>& wait)
{
    if (!wait) {
        if (clipWaitPanel_->isVisible()) {
            clipWaitPanel_->hide();
            btnPause_->setEnabled(true);
            clipWaitFile_.clear();
        }
        return;
    }
    // The label and explanation are rebuilt only when the waited-for clip changes, while the gauge
    // updates on every call.
    if (wait->file != clipWaitFile_) {
        clipWaitFile_ = wait->file;
        clipWaitLabel_->setText(clipCopyWaitLabel(wait->file));
        clipWaitMemo_->setPlainText(clipCopyWaitExplanation(wait->file));
    }
    // The percent is rounded to the nearest whole step of the 0..100 gauge.
    clipWaitGauge_->setValue(static_cast<int>(std::lround(wait->percent)));
    clipWaitGaugeText_->setText(clipCopyGaugeText(wait->percent));
    // Pausing is disabled during the wait and enabled again when the wait ends.
    btnPause_->setEnabled(false);
    clipWaitPanel_->show();
}

void ProgressWindow::showPreview(const QImage& frame)
{
    // A null frame keeps the picture or text already shown.
    if (!frame.isNull())
        preparing_->setPixmap(QPixmap::fromImage(frame));
}

void ProgressWindow::togglePause()
{
    // Does nothing unless both pause and isPaused are given.
    if (!controls_.pause || !controls_.isPaused)
        return;
    // The new state comes from the run rather than the window, so a toggle always inverts what the
    // run reports.
    const bool pause = !controls_.isPaused();
    controls_.pause(pause);
    setPaused(pause);
}

void ProgressWindow::setPaused(bool paused)
{
    // A repeated call with the state already shown returns early, so paused time is never counted
    // twice.
    if (paused == (pausedSinceMs_ >= 0))
        return;
    if (paused) {
        pausedSinceMs_ = clock_.elapsed();
    } else {
        // The finished pause is added to the paused total, and -1 marks that no pause is running.
        pausedTotalMs_ += clock_.elapsed() - pausedSinceMs_;
        pausedSinceMs_ = -1;
    }
    setWindowTitle(titledCaption(langText("Progress", paused ? "Paused" : "Caption")));
    btnPause_->setText(langText("Menu", paused ? "Resume" : "Pause"));
}

void ProgressWindow::checkDiskSpace()
{
    const QStorageInfo disk(controls_.outputFolder);
    const long long freeMb = encode::freeMegabytes(disk);
    // The check only acts when space is below encode::kMinimumFreeMb and the run can be paused.
    if (freeMb >= encode::kMinimumFreeMb || !controls_.pause || !controls_.isPaused)
        return;
    const bool wasPaused = controls_.isPaused();
    // The run is held while the warning box is up and resumed afterwards, but only if this check
    // paused it, so a pause the user set is kept.
    if (!wasPaused)
        controls_.pause(true);
    QtNotifier(this).warn(platform::formatText(
        QStringLiteral("输出目录所在的 %s 盘剩余磁盘空间仅有 %d MB，制作过程现已暂停，请清理出更多的磁盘空间后点“确定”继续。"),
        {disk.rootPath(), freeMb}));
    if (!wasPaused)
        controls_.pause(false);
}

void ProgressWindow::finish()
{
    // Clearing the flag makes closeEvent accept instead of turning the close into a stop request.
    UseCloseWindow = false;
    diskTimer_->stop();
    bringToFrontTimer_->stop();
    close();
}

void ProgressWindow::reject()
{
    // Escape goes through close(), so it too becomes a stop request while the run goes on.
    close();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window while the run goes on is a stop request; the window
    // goes only once the run has ended.
    if (UseCloseWindow) {
        event->ignore();
        if (controls_.requestStop)
            controls_.requestStop();
        return;
    }
    event->accept();
}

} // namespace vexa::app
