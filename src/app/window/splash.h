#pragma once

#include <QImage>
#include <QWidget>

#include "platform/bitmap.h"
#include "transitions/effect_player.h"

class QTimer;

namespace vexa::app {

// The start-up picture: it enters over the desktop with one of the splash
// transitions, plays back after a pause, and goes at a click. The About
// command shows the same picture still.
class Splash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 469;
    static constexpr int kHeight = 250;

    // The splash picture, painted from the product's name.
    static QImage picture();
    // The 45 transitions a splash may play.
    static const std::array<int, 45>& splashStyles();

    explicit Splash(bool animated, QWidget* parent = nullptr);

    // Centres the window on the screen and starts playing.
    void play();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void nextFrame();

    transitions::EffectPlayer player_;
    platform::Bitmap frame_;
    QImage still_;
    QTimer* timer_ = nullptr;
    bool animated_;
    bool reversed_ = false;
};

} // namespace vexa::app
