#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "encode/conversion_run.h"
#include "encode/output_profile.h"
#include "encode/profile_table.h"

namespace vexa::model { class Project; }

namespace vexa::cli {

class OptionReader;
struct BuiltProject;

// The profile in force and the per-run changes to it.
struct VideoOptions {
    std::optional<int> profile;        // row of the profile table
    std::optional<QSize> size;
    std::optional<int> fps;
    QString videoCodec;
    QString audioCodec;
    std::optional<int> quality;        // quality class: 0 best, 3, 5, 8 low
    std::optional<QString> templateName;   // the scene template of this run ("" none)
    std::optional<bool> cover;         // --cover / --fit: AutoCutImage for this run
    bool progressLines = false;        // key=value progress for scripts
    bool overwrite = false;
    // The profile a document was saved with (key and text), used unless
    // --profile names another.
    QString documentProfileKey;
    QString documentProfileText;
    // The scene template a document was saved with, used unless --template
    // names another.
    std::optional<QString> documentTemplate;
};

// Takes a video option (and its value); false when `arg` is not one.
bool readVideoOption(const QString& arg, OptionReader& reader, VideoOptions& options, bool& bad);
const char* videoOptionsHelp();

// The request of a run with the settings in force and this run's changes
// (its scene template: --template, else the document's, else the current
// one); the output is the caller's to fill in.
encode::RunRequest runRequestOf(const VideoOptions& options);

// The profile table in force; nothing, after saying why, when it cannot be read.
std::optional<encode::ProfileTable> loadProfiles();

// The profile of the run: the one in force (or the document's, or --profile)
// with this run's changes; nothing, after saying why, when it cannot be used.
std::optional<encode::OutputProfile> runProfile(const VideoOptions& options);

// Prints the profile table.
int listProfiles();

// The video options with the profile and template a document brings.
VideoOptions withDocument(VideoOptions video, const BuiltProject& built);

// The output frame the video of `project` would have with `video`'s profile;
// nothing, after saying why, when the profile cannot be used.
std::optional<QSize> outputFrameOf(const VideoOptions& video, const model::Project& project);
// The same with the profile in force, or the one the project's document brings.
std::optional<QSize> builtFrameOf(const model::Project& project, const BuiltProject& built);

// Encodes the project into `output` (given the profile's extension when it
// has none) with the profile and changes of `options`, showing progress;
// Ctrl-C stops the run. The output never replaces one of `inputs`. Returns the
// exit status.
int encodeProject(model::Project& project, const VideoOptions& options, const QString& output,
                  const QStringList& inputs);

} // namespace vexa::cli
