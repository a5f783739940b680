#pragma once

#include <QSize>
#include <QString>
#include <optional>

namespace vexa::model { class Project; }

namespace vexa::cli {

class OptionReader;

// The profile in force and the per-run changes to it.
struct VideoOptions {
    std::optional<int> profile;        // row of the profile table
    std::optional<QSize> size;
    std::optional<int> fps;
    QString videoCodec;
    QString audioCodec;
    QString quality;                   // "0", "3", "5" or "8"
    bool progressLines = false;        // key=value progress for scripts
    bool overwrite = false;
    // The profile a document was saved with (key and text), used unless
    // --profile names another.
    QString documentProfileKey;
    QString documentProfileText;
};

// Takes a video option (and its value); false when `arg` is not one.
bool readVideoOption(const QString& arg, OptionReader& reader, VideoOptions& options, bool& bad);
const char* videoOptionsHelp();

// Prints the profile table.
int listProfiles();

// Encodes the project into `output` with the profile and changes of
// `options`, showing progress; Ctrl-C stops the run. Returns the exit code.
int encodeProject(model::Project& project, const VideoOptions& options, const QString& output);

} // namespace vexa::cli
