#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/item_templates.h"
#include "platform/app_paths.h"
#include "platform/notifier.h"
#include "render/frame_painter.h"
#include "render/scene_overlay_plan.h"
#include "render/schedule.h"
#include "support/temp_dir.h"

namespace vexa::test {

// A picture item over a solid `colour` picture of `size` written into `dir`,
// with the list id "Pictrues<number>".
inline model::TMyRec solidPictureItem(const TempDir& dir, QSize size, std::uint32_t colour, int number)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = dir.file(QStringLiteral("p%1.png").arg(number));
    EXPECT_TRUE(img.save(path));
    model::TMyRec item = model::pictureTemplate(path, size.width(), size.height());
    item.Id = QStringLiteral("Pictrues%1").arg(number);
    return item;
}

// The plan of `items` with `setup`, shared as a run shares it.
inline std::shared_ptr<const render::Schedule> planOf(std::vector<model::TMyRec> items, render::RenderSetup setup)
{
    render::Schedule plan = render::buildSchedule(std::move(items), std::move(setup));
    render::addSceneOverlays(plan, platform::AppPaths::current().dataDir());
    return std::make_shared<const render::Schedule>(std::move(plan));
}

// Every frame of the plan, drawn from 0 upwards.
inline std::vector<QImage> framesOf(const std::shared_ptr<const render::Schedule>& plan, platform::Notifier& notifier)
{
    render::FramePainter painter(plan, notifier);
    std::vector<QImage> frames;
    platform::Bitmap canvas;
    for (std::int64_t f = 0; f < plan->totalFrames; ++f) {
        EXPECT_TRUE(painter.frameAt(f, canvas));
        frames.push_back(canvas.image().copy());
    }
    return frames;
}

// Draws every frame of the plan in order; returns the centre colour of
// each. `beforeFrame` runs before each frame is drawn.
inline std::vector<std::uint32_t> centresOf(const std::shared_ptr<const render::Schedule>& plan,
                                            platform::Notifier& notifier,
                                            const std::function<void(int)>& beforeFrame = {})
{
    std::vector<std::uint32_t> centres;
    render::FramePainter painter(plan, notifier);
    platform::Bitmap canvas;
    const QSize frame = plan->setup.outputFrame;
    for (std::int64_t f = 0; f < plan->totalFrames; ++f) {
        if (beforeFrame)
            beforeFrame(static_cast<int>(f));
        EXPECT_TRUE(painter.frameAt(f, canvas));
        centres.push_back(canvas.pixel(frame.width() / 2, frame.height() / 2));
    }
    EXPECT_FALSE(painter.frameAt(plan->totalFrames, canvas));
    return centres;
}

} // namespace vexa::test
