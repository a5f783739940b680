/*
 * Shows a preview video in a fixed 800×600 borderless dialog, reading everything through the
 * PlayerControls functions, any of which may be empty. A 10 ms timer calls tick, which pulls the
 * current picture, the buffering state, the position and the length, updates the seek bar and time
 * label, and repaints the video area. paintEvent draws the picture letterboxed, a turning dot ring
 * while waiting, and a pause mark when paused. Mouse and key handlers pause, seek, step or drag
 * the window, and closeEvent asks for confirmation, holding and stopping an unfinished run through
 * pauseRun and stopRun.
 */
#include "window/player_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::app {

namespace {

constexpr QSize kWindow{800, 600};
constexpr int kTickMs = 10;        // the picture is looked up this often
constexpr int kSeekSteps = 1000;   // positions of the seek bar
// An encodedPercent below this counts as unfinished when the window closes.
constexpr double kFinished = 99.999;

// Formats whole seconds as mm:ss; 125.7 gives "02:05", and a negative value shows as "00:00".
QString clock(double seconds)
{
    const int s = std::max(0, static_cast<int>(seconds));
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

PlayerWindow::PlayerWindow(PlayerControls controls, platform::Notifier& notifier, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), controls_(std::move(controls)), notifier_(notifier)
{
    setObjectName(QStringLiteral("frmPlayer"));
    setFixedSize(kWindow);
    setFocusPolicy(Qt::StrongFocus);

    buffer_ = new QLabel(QStringLiteral("正在缓冲，请稍候...  0%"), this);
    buffer_->setObjectName(QStringLiteral("lblBuffer"));
    buffer_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    seek_ = new QSlider(Qt::Horizontal, this);
    seek_->setObjectName(QStringLiteral("sbSeek"));
    seek_->setRange(0, kSeekSteps);
    seek_->setFocusPolicy(Qt::NoFocus);
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("lblTime"));
    time_->setStyleSheet(QStringLiteral("color: white;"));
    close_ = new QPushButton(QStringLiteral("✕"), this);
    close_->setObjectName(QStringLiteral("btnClose"));
    close_->setFixedSize(28, 28);
    close_->setFlat(true);
    close_->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    // The close button sits 40 px from the right edge and 12 px from the top.
    close_->move(kWindow.width() - 40, 12);

    // All other widgets are placed relative to the video area: the buffer label inside its bottom
    // edge, the seek bar and the time label below it.
    const QRect area = videoArea();
    buffer_->setGeometry(area.left() + 8, area.bottom() - 28, area.width() - 16, 24);
    seek_->setGeometry(area.left(), area.bottom() + 14, area.width() - 120, 24);
    time_->setGeometry(area.right() - 110, area.bottom() + 14, 110, 24);
    time_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // Only a drag of the handle seeks: with a 30 s length, value 500 of 1000 seeks to 15 s.
    // Nothing happens while the length is still unknown.
    connect(seek_, &QSlider::sliderMoved, this, [this](int value) {
        const double length = controls_.duration ? controls_.duration() : 0;
        if (controls_.seekTo && length > 0)
            controls_.seekTo(length * value / kSeekSteps);
    });
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &PlayerWindow::tick);
    timer_.start();
}

// A fixed 736×468 rectangle at (32, 62), leaving a title band above and room for the seek bar
// below.
QRect PlayerWindow::videoArea() const
{
    return QRect(32, 62, kWindow.width() - 64, kWindow.height() - 132);
}

void PlayerWindow::tick()
{
    // The buffering state is read before the picture, and an empty function counts as not
    // buffering.
    const bool waiting = controls_.buffering && controls_.buffering();
    if (controls_.picture) {
        QImage next = controls_.picture();
        // A null image keeps the last picture, so the view holds still between decoded frames
        // instead of going blank.
        if (!next.isNull())
            picture_ = std::move(next);
    }
    // An empty encodedPercent is taken as a finished run.
    const double percent = controls_.encodedPercent ? controls_.encodedPercent() : 100;
    buffer_->setVisible(waiting || picture_.isNull());
    buffer_->setText(platform::formatText(QStringLiteral("正在缓冲，请稍候...  , %.2f%%"), {percent}));
    const double length = controls_.duration ? controls_.duration() : 0;
    const double at = controls_.position ? controls_.position() : 0;
    // While the user holds the handle, the bar is not moved under them. At 7.5 s of 30 s it is set
    // to lround(250) = 250.
    if (!seek_->isSliderDown() && length > 0)
        seek_->setValue(static_cast<int>(std::lround(at / length * kSeekSteps)));
    time_->setText(clock(at) + QStringLiteral(" / ") + clock(length));
    // spinner_ cycles through 0..119. One cycle moves the ring 360° in 120 ticks, about 1.2 s at
    // 10 ms a tick.
    spinner_ = (spinner_ + 1) % 120;
    // Only the video area is repainted on each tick; the labels and slider update themselves.
    update(videoArea());
}

void PlayerWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kWindow.height());
    ground.setColorAt(0, QColor(52, 58, 72));
    ground.setColorAt(1, QColor(22, 24, 32));
    painter.fillRect(rect(), ground);
    painter.setPen(QColor(230, 230, 240));
    painter.drawText(QRect(32, 18, 400, 30), Qt::AlignVCenter, QStringLiteral("效果预览"));

    const QRect area = videoArea();
    painter.fillRect(area, Qt::black);
    if (!picture_.isNull()) {
        // The video keeps its shape inside the area (black bars beside it).
        const QSize shown = picture_.size().scaled(area.size(), Qt::KeepAspectRatio);
        const QRect target(area.left() + (area.width() - shown.width()) / 2,
                           area.top() + (area.height() - shown.height()) / 2, shown.width(), shown.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture_);
    }
    // Waiting covers both having no picture yet and the engine reporting buffering.
    const bool waiting = picture_.isNull() || (controls_.buffering && controls_.buffering());
    if (waiting) {
        // A ring of twelve dots, one brighter, turning while we wait.
        const QPointF centre = area.center();
        for (int i = 0; i < 12; ++i) {
            // Dots sit 30° apart, and the whole ring advances 3° per tick.
            const double a = (i * 30 + spinner_ * 3) * M_PI / 180;
            // Brightness steps with spinner_/10, so the bright dot moves one place every 10 ticks.
            // Integer maths gives alpha from 60 (k=0) to 255 (k=11).
            const int alpha = 60 + 195 * ((i + spinner_ / 10) % 12) / 11;
            painter.setBrush(QColor(255, 255, 255, alpha));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(centre + QPointF(std::cos(a) * 28, std::sin(a) * 28), 4, 4);
        }
    }
    // The pause mark is hidden while the spinner shows, so the two never overlap.
    if (paused_ && !waiting) {
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.setPen(Qt::NoPen);
        const QPoint c = area.center();
        painter.drawRect(c.x() - 18, c.y() - 22, 12, 44);
        painter.drawRect(c.x() + 6, c.y() - 22, 12, 44);
    }
}

void PlayerWindow::togglePause()
{
    // The local flag flips even when setPaused is empty, so the pause mark still follows the user.
    paused_ = !paused_;
    if (controls_.setPaused)
        controls_.setPaused(paused_);
    update();
}

void PlayerWindow::step(double seconds)
{
    // Stepping needs both seeking and the current position; without either, the arrow keys do
    // nothing.
    if (!controls_.seekTo || !controls_.position)
        return;
    const double length = controls_.duration ? controls_.duration() : 0;
    // The target is clamped into [0, length]: at 0.4 s, Left seeks to 0, and an unknown length
    // pins it to 0.
    controls_.seekTo(std::clamp(controls_.position() + seconds, 0.0, std::max(0.0, length)));
}

void PlayerWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The background drags the window; the video pauses and resumes.
    if (videoArea().contains(event->position().toPoint())) {
        togglePause();
        return;
    }
    dragging_ = true;
    // The cursor's offset from the frame's top-left corner is kept, so the window moves with the
    // cursor without jumping to it.
    dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void PlayerWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        move(event->globalPosition().toPoint() - dragFrom_);
}

void PlayerWindow::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void PlayerWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        togglePause();
        break;
    case Qt::Key_Left:
        step(-1);
        break;
    case Qt::Key_Right:
        step(1);
        break;
    default:
        QDialog::keyPressEvent(event);  // Escape closes
    }
}

void PlayerWindow::closeEvent(QCloseEvent* event)
{
    const double percent = controls_.encodedPercent ? controls_.encodedPercent() : 100;
    // Unfinished run: the run is held while the question is up, resumed if the user declines, and
    // stopped if the user agrees.
    if (percent < kFinished) {
        if (controls_.pauseRun)
            controls_.pauseRun(true);
        if (!notifier_.confirm(QStringLiteral("效果预览缓冲尚未完成，确定终止预览吗？"))) {
            if (controls_.pauseRun)
                controls_.pauseRun(false);
            event->ignore();
            return;
        }
        if (controls_.stopRun)
            controls_.stopRun();
    } else if (!notifier_.confirm(QStringLiteral("您确定要退出效果预览吗？"))) {
        event->ignore();
        return;
    }
    // The base QDialog::reject is called directly, because the overridden reject calls close() and
    // would enter closeEvent again.
    timer_.stop();
    QDialog::reject();
    event->accept();
}

void PlayerWindow::reject()
{
    // Escape reaches reject, which goes through close() so closeEvent's confirmation applies.
    close();  // Escape asks the same questions as the close button
}

} // namespace vexa::app
