#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::cli {

class OptionReader;

// The decorations of the video, set as the decorations dialog sets them.
struct DecorationOptions {
    std::optional<QString> header;          // a picture or a clip
    std::optional<double> headerLength;     // seconds, a picture header
    std::optional<QString> headerText;
    std::optional<QString> trailer;
    std::optional<double> trailerLength;
    std::optional<QString> trailerText;
    std::optional<QString> edge;            // a picture with a transparent centre
    std::optional<QString> background;      // a picture, or a colour "#RRGGBB"
    std::optional<QString> watermark;       // a picture laid over every frame
    std::optional<QString> watermarkText;

    bool any() const
    {
        return header || trailer || headerText || trailerText || edge || background || watermark || watermarkText;
    }
};

bool readDecorationOption(const QString& arg, OptionReader& reader, DecorationOptions& options, bool& bad);
QByteArray decorationOptionsHelp();

// Sets the project's decorations from the options, with texts and the
// watermark laid out for frames of `frame` size. False, after telling why,
// when a file given cannot be used.
bool applyDecorationOptions(const DecorationOptions& options, model::Project& project, QSize frame,
                            platform::Notifier& notifier);

} // namespace vexa::cli
