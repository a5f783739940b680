#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;

namespace vexa::platform { class Notifier; }

namespace vexa::app {

// What the player window shows and steers; the preview run and the player
// engine behind it fill these in.
struct PlayerControls {
    // The picture due now; a null image while nothing is decoded yet.
    std::function<QImage()> picture;
    // Seconds played and the length known so far (grows while encoding).
    std::function<double()> position;
    std::function<double()> duration;
    std::function<void(bool paused)> setPaused;
    std::function<void(double seconds)> seekTo;
    // The run's progress in percent while it encodes; 100 when it finished.
    std::function<double()> encodedPercent;
    // True while playback waits for more of the video.
    std::function<bool()> buffering;
    // Holds or resumes the run while the close question is asked.
    std::function<void(bool paused)> pauseRun;
    // Stops an unfinished run (the preview is abandoned).
    std::function<void()> stopRun;
};

// `TfrmPlayer`: a borderless window that plays the preview: dragged by its
// background, a click on the video pauses or resumes, a seek bar with the
// time, the arrow keys step a second, Space pauses, Escape closes. Closing
// an unfinished preview asks whether to stop it.
class PlayerWindow : public QDialog {
    Q_OBJECT
public:
    PlayerWindow(PlayerControls controls, platform::Notifier& notifier, QWidget* parent = nullptr);

    bool paused() const { return paused_; }
    void togglePause();
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void tick();
    QRect videoArea() const;
    void step(double seconds);

    PlayerControls controls_;
    platform::Notifier& notifier_;
    QImage picture_;
    bool paused_ = false;
    int spinner_ = 0;
    QPoint dragFrom_;
    bool dragging_ = false;
    QLabel* buffer_ = nullptr;
    QSlider* seek_ = nullptr;
    QLabel* time_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer timer_;
};

} // namespace vexa::app
