/*
 * Builds the timed text layers of the command line's text styles. baseLayer sets the shared font,
 * size, outline, colours and form from the frame height. styledTextLayer then adjusts that layer
 * for each style name and places it. Most styles are placed with the box textLayerSize measures by
 * laying the text out as a path. Placement keeps a margin of one twentieth of the frame width or
 * height.
 */
#include "cli/text_styles.h"

#include "overlay/font_map.h"
#include "overlay/text_path.h"

namespace vexa::cli {

namespace {

constexpr model::ColourRef kWhite = 0xFFFFFF;
constexpr model::ColourRef kYellow = 0x00FFFF;   // Windows colour values: blue in the high byte
constexpr model::ColourRef kRed = 0x0000FF;
const QString kFont = QStringLiteral("Noto Sans CJK SC");

model::TextLayer baseLayer(int height, double sizeRatio)
{
    model::TextLayer layer;
    layer.font = kFont;
    // The size is a fraction of the frame height, truncated and clamped to 5..999; a 1080-high
    // frame at 0.08 gives 86.
    layer.size = std::clamp(static_cast<int>(height * sizeRatio), 5, 999);
    // The outline is 15 % of the size, rounded to nearest and clamped to 0..150; size 86 gives
    // 12.9 + 0.5, truncated to 13.
    layer.stroke = std::clamp(static_cast<int>(layer.size * 0.15 + 0.5), 0, 150);
    layer.colour1 = layer.colour2 = kWhite;
    layer.style = 1;
    layer.form = model::TextForm::Timed;
    return layer;
}

} // namespace

QSize textLayerSize(const QString& text, const model::TextLayer& layer)
{
    // The family is resolved from both the layer's font and the text itself before measuring.
    const QFont font = overlay::layerFont(overlay::familyForText(layer.font, text), layer.size, layer.style);
    // The writing value 1, which the vertical style sets, is passed as textPath's flag; the path's
    // bounding rectangle is converted to a whole-pixel size.
    return overlay::textPath(text, font, layer.writing == 1).boundingRect().size().toSize();
}

QStringList textStyleNames()
{
    return {QStringLiteral("bottom"), QStringLiteral("top"), QStringLiteral("centre"), QStringLiteral("tag"),
            QStringLiteral("vertical")};
}

std::optional<model::TextLayer> styledTextLayer(const QString& style, const QString& text, QSize frame)
{
    const int W = frame.width(), H = frame.height();
    model::TextLayer layer;
    if (style == QLatin1String("bottom") || style == QLatin1String("top")) {
        // The editor's size for a new text: 8 % of the frame's height.
        layer = baseLayer(H, 0.08);
        const QSize box = textLayerSize(text, layer);
        // The text is centred horizontally but never starts closer than W/20 to the left edge. On
        // a 1920-wide frame, a 2000-wide text gives (1920-2000)/2 = -40, so it starts at 96.
        layer.left = std::max(W / 20, (W - box.width()) / 2);
        // Top text starts H/20 below the top edge; bottom text ends H/20 above the bottom. With H
        // 1080 and a box 100 high, top is 1080-54-100 = 926.
        layer.top = style == QLatin1String("top") ? H / 20 : H - H / 20 - box.height();
    } else if (style == QLatin1String("centre")) {
        layer = baseLayer(H, 0.12);
        layer.colour2 = kYellow;
        const QSize box = textLayerSize(text, layer);
        layer.left = std::max(W / 20, (W - box.width()) / 2);
        layer.top = (H - box.height()) / 2;
    } else if (style == QLatin1String("tag")) {
        layer = baseLayer(H, 0.06);
        // The tag is a label on a plate at a fixed top-left offset, so its position needs no
        // measured box, and it has no outline.
        layer.stroke = 0;
        layer.plate = true;
        layer.plateColour = kRed;
        layer.plateMargin = 4;
        layer.plateOpacity = 90;
        layer.left = W / 20 + 10;
        layer.top = H / 20 + 10;
    } else if (style == QLatin1String("vertical")) {
        layer = baseLayer(H, 0.07);
        layer.writing = 1;
        const QSize box = textLayerSize(text, layer);
        // The text is aligned to the right with the W/20 margin and centred vertically, but its
        // top is never above H/20.
        layer.left = W - W / 20 - box.width();
        layer.top = std::max(H / 20, (H - box.height()) / 2);
    } else {
        // Unknown names yield nothing; textStyleNames lists exactly the names accepted above.
        return std::nullopt;
    }
    return layer;
}

} // namespace vexa::cli
