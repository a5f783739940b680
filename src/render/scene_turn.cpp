#include "render/scene_turn.h"

#include <QPainter>
#include <algorithm>

#include "model/media_item.h"

namespace vexa::render {

namespace {

// Degrees the scene turns over a whole transition and a whole display phase.
constexpr double kTransitionTurn = 0.04 * 40;
constexpr double kDisplayTurn = 0.04 * 75;

// Transition images made up to and including `frame`: one per frame, or one
// per whole percentage for a transition of more than 100 frames.
long long transitionImagesUpTo(int transitionFrames, int frame)
{
    if (frame < 0)
        return 0;
    const long long byPercent = static_cast<long long>(frame) * 100 / std::max(1, transitionFrames);
    return std::min<long long>(frame, byPercent) + 1;
}

double perStep(double whole, int frames)
{
    // A phase without frames never turns (instead of dividing by zero).
    return frames > 0 ? whole / frames : 0.0;
}

int positiveModulo(int a, int n)
{
    const int r = a % n;
    return r < 0 ? r + n : r;
}

} // namespace

void DrawTurnedScene(platform::Bitmap& target, const platform::Bitmap& scene, double angle)
{
    if (target.isNull() || scene.isNull())
        return;
    const int left = (target.width() - scene.width()) / 2;
    const int top = (target.height() - scene.height()) / 2;
    QPainter painter(&target.image());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (angle != 0) {
        const QPointF centre(target.width() / 2.0, target.height() / 2.0);
        painter.translate(centre);
        painter.rotate(angle);
        painter.translate(-centre);
    }
    painter.drawImage(left, top, scene.image());
}

SceneTurn chooseSceneTurn(double photoAngle, platform::RandomGenerator& random)
{
    SceneTurn turn;
    if (random.below(2) == 0) {
        turn.direction = 1;
        turn.start = -photoAngle - random.below(8);
    } else {
        turn.direction = -1;
        turn.start = -photoAngle + random.below(7);
    }
    return turn;
}

double transitionSceneAngle(const SceneTurn& turn, int transitionFrames, int frame)
{
    // The set-up advances the turn once before the first image is drawn, and
    // every image advances it once after it is drawn.
    const long long steps = transitionImagesUpTo(transitionFrames, frame);
    return turn.start + turn.direction * perStep(kTransitionTurn, transitionFrames) * static_cast<double>(steps);
}

double displaySceneAngle(const SceneTurn& turn, int transitionFrames, int displayFrames, int frame)
{
    const double afterTransition = transitionSceneAngle(turn, transitionFrames, transitionFrames - 1);
    return afterTransition + turn.direction * perStep(kTransitionTurn, transitionFrames)
        + turn.direction * perStep(kDisplayTurn, displayFrames) * std::max(0, frame);
}

DerivedMotion showMode2Motion(int transitionNumber)
{
    const int t = transitionNumber;
    const int j = positiveModulo(t, 27) + 1;
    DerivedMotion m;
    m.transition = model::kCrossFadeTransition;
    if (j <= 9) {
        m.kind = 2;
        m.direction = positiveModulo(t, 9);
    } else if (j <= 18) {
        m.kind = 1;
        m.direction = positiveModulo(t, 9);
    } else {
        m.kind = 3;
        m.direction = positiveModulo(t, 8) + 1;
    }
    return m;
}

} // namespace vexa::render
