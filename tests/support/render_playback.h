#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "model/item_templates.h"
#include "render/frame_renderer.h"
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

// Runs the renderer to its end at 25 frames a second; returns the centre
// colour of every frame. `beforeFrame` runs before each frame is asked for.
inline std::vector<std::uint32_t> centresToEnd(render::FrameRenderer& r, QSize frame, int limit,
                                               const std::function<void(int)>& beforeFrame = {})
{
    std::vector<std::uint32_t> centres;
    platform::Bitmap canvas(frame);
    for (int f = 0; f < limit; ++f) {
        if (beforeFrame)
            beforeFrame(f);
        const model::Micros t = static_cast<model::Micros>(f) * model::kSecond / 25;
        if (r.readFrame(canvas, t, f) == render::FrameRenderer::Result::End)
            return centres;
        centres.push_back(canvas.pixel(frame.width() / 2, frame.height() / 2));
    }
    ADD_FAILURE() << "the stream did not end";
    return centres;
}

} // namespace vexa::test
