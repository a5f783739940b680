#pragma once

#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

#include "cli/clip_sound_options.h"
#include "cli/decoration_options.h"
#include "cli/layer_options.h"

#include "model/layout_questions.h"
#include "model/list_file.h"
#include "model/preset_rules.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::cli {

class OptionReader;

// What a user sets in the window before making a video: the preset, the
// transition and motion of every picture, their times and the length.
struct ProjectOptions {
    std::optional<int> preset;            // default: the preset in force
    std::optional<int> transition;        // 1..177 for every picture
    std::optional<int> motion;            // motion list entry 0..26 for every picture
    std::optional<double> display;        // seconds
    std::optional<double> transitionTime; // seconds
    std::optional<int> length;            // fit to this many seconds
    ClipSoundOptions clipSound;           // the sound of every clip
    bool noLimit = false;
    bool strict = false;                  // an input that cannot be used fails the command
    LayerOptions layers;                  // texts and stickers on every picture
    DecorationOptions decorations;        // header, trailer, edge, background, watermark
    QStringList files;
};

// What building a project found besides the lists.
struct BuiltProject {
    std::optional<model::DocumentOptions> document;  // the settings of a document named first
    QString documentFile;                             // its path, when one was opened
    QStringList leftOut;                              // files given that could not be used
    std::optional<QSize> layersFrame;                 // the frame timed texts were laid out for
    std::optional<QSize> watermarkFrame;              // the frame the watermark was laid out for
};

// The output sizes the watermark and the timed texts were laid out at: set
// by this command's options, else as the document recorded them.
model::LayoutRecords layoutRecordsOf(const BuiltProject& built);

// Takes `arg` (and its value) when it is one of the project options; false
// when it is not one of them. `bad` is set when its value is wrong.
bool readProjectOption(const QString& arg, OptionReader& reader, ProjectOptions& options, bool& bad);

// The help lines of the project options, with the presets in menu order.
QByteArray projectOptionsHelp();

// A project document by its extension.
bool isDocumentFileName(const QString& name);

// Builds the project as adding the files in the window would (the preset in
// force, the automatic fit of the settings), then applies the options.
// Pictures and clips keep the order given; music files go to the music list.
// A file that cannot be used is reported as a warning, left out and listed in
// built.leftOut. A saved document (".pad", ".padx") named first stands for
// its lists and settings; the files after it are added to it. False when the
// document cannot be opened, no picture could be used or a chosen length
// cannot be fitted. Timed texts are laid out for the frame `frameOf` gives
// (1280x720 without it); pictures with edits are baked.
using OutputFrameOf = std::function<std::optional<QSize>(const model::Project&, const BuiltProject&)>;
bool buildProject(const ProjectOptions& options, model::Project& project, platform::Notifier& notifier,
                  BuiltProject& built, const OutputFrameOf& frameOf = {});

} // namespace vexa::cli
