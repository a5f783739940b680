/*
 * Paints the start-up picture once and shows it in a frameless, top-most window. When animated,
 * play() grabs the screen under the window and hands that grab and the picture to the effect
 * player. A 30 ms timer then steps frames into frame_, which paintEvent draws. When the forward
 * play ends, nextFrame waits two seconds and runs the same transition reversed, and after that the
 * timer stays stopped. A click closes the window at any time; without animation only the still
 * picture is painted.
 */
#include "window/splash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/random.h"

namespace vexa::app {

// The values are style numbers handed to EffectPlayer::setStyle. play() indexes this array with
// randomBelow(45), so the array's size and that bound must change together.
const std::array<int, 45>& Splash::splashStyles()
{
    static const std::array<int, 45> styles{14,  15,  31,  32,  33,  34,  51,  52,  57,  64,  66,  67,  68,  71,  72,
                                            73,  74,  75,  76,  77,  78,  79,  98,  99,  100, 101, 102, 103, 104, 105,
                                            106, 107, 108, 109, 116, 117, 118, 119, 120, 121, 122, 124, 125, 126, 127};
    return styles;
}

QImage Splash::picture()
{
    // The gradient fill covers every pixel, so none of the image's uninitialised memory remains
    // before the text is drawn.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient ground(0, 0, kWidth, kHeight);
    ground.setColorAt(0, QColor(255, 94, 58));
    ground.setColorAt(1, QColor(214, 32, 92));
    p.fillRect(image.rect(), ground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    // When this family is not installed, Qt substitutes another font, so the text's look depends
    // on the machine.
    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 40, kWidth, 90), Qt::AlignCenter, QStringLiteral("Vexa"));
    QFont line = title;
    line.setPixelSize(26);
    line.setBold(false);
    p.setFont(line);
    p.drawText(QRect(0, 130, kWidth, 40), Qt::AlignCenter, QStringLiteral("主图视频 · 商品短视频制作"));
    return image;
}

Splash::Splash(bool animated, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      still_(picture()), animated_(animated)
{
    // The window's size must match the picture, because play() builds its bitmaps at kWidth ×
    // kHeight and draws them from the origin.
    setFixedSize(kWidth, kHeight);
    timer_ = new QTimer(this);
    // One frame is asked of the player each 30 ms, roughly 33 frames a second.
    timer_->setInterval(30);
    connect(timer_, &QTimer::timeout, this, &Splash::nextFrame);
}

void Splash::play()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centring must come before the grab below, which reads x() and y(). For example, on a
        // 1920×1080 screen at the origin the window lands at (725, 415).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    if (animated_) {
        // The picture enters over what the screen shows there; where the
        // screen cannot be read the ground is plain black.
        QImage under;
        // The grab is taken before show(), so it holds the desktop and not this window.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            under = screen->grabWindow(0, x(), y(), width(), height()).toImage();
        platform::Bitmap old(QSize(kWidth, kHeight));
        old.fill(platform::kOpaqueBlack);
        if (!under.isNull()) {
            QPainter p(&old.image());
            p.drawImage(0, 0, under);
        }
        platform::Bitmap next(QSize(kWidth, kHeight));
        {
            QPainter p(&next.image());
            p.drawImage(0, 0, still_);
        }
        player_.setStyle(splashStyles()[static_cast<std::size_t>(platform::randomBelow(45))]);
        player_.setStep(transitions::EffectPlayer::kDefaultStep);
        player_.setPictures(old, next);
        // frame_ starts as the grab, so a paint before the first tick shows the desktop rather
        // than a blank.
        frame_ = old;
        timer_->start();
    }
    show();
}

void Splash::nextFrame()
{
    if (player_.next(frame_)) {
        update();
        return;
    }
    timer_->stop();
    if (reversed_)
        return;
    // Shown in full: play back after two seconds.
    reversed_ = true;
    // Because the single shot uses this widget as its context, it is dropped if the splash is
    // closed and deleted before the two seconds pass.
    QTimer::singleShot(2000, this, [this] {
        player_.setReverse(true);
        timer_->start();
    });
}

void Splash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (animated_ && !frame_.isNull())
        p.drawImage(0, 0, frame_.image());
    else
        p.drawImage(0, 0, still_);
}

void Splash::mousePressEvent(QMouseEvent*)
{
    close();
}

} // namespace vexa::app
