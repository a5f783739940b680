#pragma once

#include <QImage>

namespace vexa::tools {

// A cheap, smooth blur for soft shadows: shrinking and enlarging again with
// bilinear filtering, twice, spreads each pixel over about `radius` pixels.
QImage blurred(QImage image, int radius);

} // namespace vexa::tools
