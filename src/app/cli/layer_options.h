#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <optional>
#include <vector>

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::cli {

class OptionReader;

// Texts and stickers laid on every picture, as the picture editor lays them.
struct LayerOptions {
    std::optional<QString> text;        // --text: one timed text on every picture
    std::optional<QString> textsFile;   // --texts: a line per picture
    QString textStyle = QStringLiteral("bottom");
    struct Sticker {
        QString file;
        QPoint at{10, 10};              // top-left, in pixels of the picture
    };
    std::vector<Sticker> stickers;      // --sticker FILE[@X,Y]

    bool any() const { return text || textsFile || !stickers.empty(); }
};

// "VALUE@X,Y" or "VALUE": a value placed at a point; a value that itself
// holds "@" (an e-mail address, a file name) keeps it.
struct PlacedValue {
    QString value;
    std::optional<QPoint> at;
};
PlacedValue placedValue(const QString& value);

// Takes `arg` (and its value) when it is one of the layer options.
bool readLayerOption(const QString& arg, OptionReader& reader, LayerOptions& options, bool& bad);
QByteArray layerOptionsHelp();

// Lays the options' texts (timed texts, laid out for frames of `frame` size)
// and stickers on the project's pictures; a picture that gets timed texts is
// shown long enough for them. False, after telling why, when a file given
// cannot be used.
bool applyLayerOptions(const LayerOptions& options, model::Project& project, QSize frame,
                       platform::Notifier& notifier);

} // namespace vexa::cli
