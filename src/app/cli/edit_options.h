#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "cli/clip_sound_options.h"
#include "cli/layer_options.h"
#include "model/apply_to_all.h"
#include "shell/editor_crop.h"
#include "shell/editor_session.h"

namespace vexa::cli {

class OptionReader;

// What `vexa-cli edit` does in the picture editor, in the order the window
// would: turn, crop, settings, layers, then OK and apply-to-all.
struct EditOptions {
    int item = 1;                       // --item: position in the picture list, from 1
    app::EditorMode mode = app::EditorMode::Picture;
    std::optional<int> turn;
    std::optional<app::CropMode> crop;
    bool uncrop = false;                // --crop none
    std::optional<bool> mirror;
    std::optional<bool> flip;
    std::optional<int> effect;
    std::optional<QString> edge;        // "" for none
    std::optional<int> transition;      // catalogue number
    std::optional<int> motion;          // display mode list position
    std::optional<double> display;      // seconds
    std::optional<double> transitionTime;
    std::optional<int> textMode;        // timed texts' display mode
    std::vector<PlacedValue> texts;     // --add-text TEXT[@X,Y]
    std::vector<PlacedValue> stickers;  // --add-sticker FILE[@X,Y]
    model::ApplyGroups applyToAll;
    ClipSoundOptions clipSound;         // a clip's sound and the mix
    std::optional<bool> fadeIn;         // --fade-in / --no-fade-in: a clip enters with a fade
    QString preview;                    // --preview PNG: the editor's preview
    QSize panel{700, 500};
};

// Takes `arg` (and its value) when it is an edit option.
bool readEditOption(const QString& arg, OptionReader& reader, EditOptions& options, bool& bad);
QByteArray editOptionsHelp();

// Runs the options on an open editor; false, after saying why, when a
// choice is refused or a file cannot be used.
bool runEditOptions(const EditOptions& options, app::EditorSession& session, platform::Notifier& notifier);

// The options on a clip, as the clip editor sets them (`outputAspect`: the
// video's width / height); false, after saying why, for an option a clip
// does not take.
bool runClipEditOptions(const EditOptions& options, model::TMyRec& clip, double outputAspect,
                        platform::Notifier& notifier);

} // namespace vexa::cli
