#pragma once

#include <QSize>
#include <QString>
#include <vector>

namespace vexa::model {

class Project;
struct Decorations;

// Settings laid out in pixels of the video (lyrics, the watermark, timed
// texts) fit only the output size they were made for. Before a run the user
// is asked whether to go on when the size in force differs from theirs.
struct LayoutQuestion {
    enum class Kind { Lyrics, Watermark, TimedTexts };
    Kind kind;
    QString current;   // the output size "W*H" in force
    QString recorded;  // the size recorded for the layout (lyrics: the width)
};

// The output sizes a project records for its layouts (a document's
// Options keys 2 and 3); empty when none is recorded.
struct LayoutRecords {
    QString watermarkResolution;
    QString layersResolution;
};

// "W*H" as the documents record sizes.
QString resolutionText(QSize size);

// Some music item has a lyrics file whose settings were made for another
// output width. An item without a recorded width took the width in force.
bool lyricsNeedNewLayout(const Project& project, int outputWidth);

// The recorded size names another size than `outputFrame`; a record that is
// empty or not a "W*H" size records nothing.
bool recordedSizeDiffers(const QString& recorded, QSize outputFrame);

// The watermark's record once the decorations became `after`: a watermark
// whose layers changed was laid out at `outputFrame`, or records nothing
// when no layer of it shows; unchanged layers keep `recorded`.
QString watermarkRecordAfter(const Decorations& before, const Decorations& after, const QString& recorded,
                             QSize outputFrame);

// The questions to ask before a run at `outputFrame`, in the order they are
// asked: lyrics, watermark (only while it shows a layer), timed texts (only
// while some item shows a timed text).
std::vector<LayoutQuestion> layoutQuestions(const Project& project, const LayoutRecords& records,
                                            QSize outputFrame);

} // namespace vexa::model
