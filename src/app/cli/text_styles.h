#pragma once

#include <QSize>
#include <QStringList>
#include <optional>

#include "model/layer_codec.h"

// The looks `--text-style` offers for timed texts made on the command line,
// laid out for the output frame the texts are drawn on.
namespace vexa::cli {

QStringList textStyleNames();

// The size `text` is drawn at in `layer`'s font, size and writing direction.
QSize textLayerSize(const QString& text, const model::TextLayer& layer);

// `text` as a timed text layer of `style` on a frame of `frame` size, with the
// default enter and exit effects; nothing for an unknown style.
std::optional<model::TextLayer> styledTextLayer(const QString& style, const QString& text, QSize frame);

} // namespace vexa::cli
