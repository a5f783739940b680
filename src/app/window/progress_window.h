#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <optional>

#include "encode/clip_copy_pool.h"
#include "encode/run_progress.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace vexa::app {

// The window of a running conversion: the gauge and its text, pause and
// resume, stop, and the free-space watch. It only shows and asks; the main
// window owns the run and gives the window what it needs as functions.
class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    struct RunControls {
        std::function<void(bool pause)> pause;
        std::function<bool()> isPaused;
        // The user's stop request; true when the run is stopping.
        std::function<bool()> requestStop;
        QString outputFolder;
    };

    ProgressWindow(std::int64_t timeLength, RunControls controls, QWidget* parent);

    // One progress report of the encoder.
    void report(std::int64_t outputDuration, std::int64_t outputBytes);
    // A recent frame of the video, shown in the preview area.
    void showPreview(const QImage& frame);
    // The run is paused or going again: the title and the pause button say
    // so, and paused time is not counted as working time.
    void setPaused(bool paused);
    // The run waits for a clip's constant-rate copy (nothing: it does not):
    // the waiting panel shows the clip and the copy's progress, and pausing
    // is off meanwhile.
    void showClipWait(const std::optional<encode::ClipWait>& wait);
    // The run has ended: the window closes without asking.
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildClipWaitPanel(QVBoxLayout& layout);
    void togglePause();
    void checkDiskSpace();
    // Every 5 s while the run goes: the window comes to the front.
    void bringToFront();
    QString gaugeText() const;

    // Milliseconds the run has been going, paused time left out.
    std::int64_t workingClock() const;

    encode::RunProgress progress_;
    QElapsedTimer clock_;
    std::int64_t pausedTotalMs_ = 0;
    std::int64_t pausedSinceMs_ = -1;   // clock reading when the pause began
    RunControls controls_;
    bool UseCloseWindow = true;
    QProgressBar* gauge_ = nullptr;
    QLabel* gaugeText_ = nullptr;
    QLabel* preparing_ = nullptr;
    QPushButton* btnPause_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QTimer* diskTimer_ = nullptr;
    QTimer* bringToFrontTimer_ = nullptr;
    // The waiting panel (pnlPreProcess): the clip, why it waits, the copy's gauge.
    QWidget* clipWaitPanel_ = nullptr;
    QLabel* clipWaitLabel_ = nullptr;
    QPlainTextEdit* clipWaitMemo_ = nullptr;
    QProgressBar* clipWaitGauge_ = nullptr;
    QLabel* clipWaitGaugeText_ = nullptr;
    QString clipWaitFile_;
};

} // namespace vexa::app
