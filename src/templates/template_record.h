#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vexa::templates {

// A scene template as read from its file: the stage the pictures are shown
// on, in the geometry of the frame it was designed for (ScreenW x ScreenH)
// until SetCurTemplate scales it to the output frame. File fields hold full
// paths, or are empty when the file is not there.
struct Ttemplate {
    int ScreenW = 1920;
    int ScreenH = 1080;
    bool isVResolution = false;    // designed for a portrait output
    QString bgFile1;               // background video (background mode 2)
    int BgX = 0, BgY = 0, BgW = 0, BgH = 0;   // the window of the background video
    int BgMode = 0;                // scene mode: 0 none, 1 picture window, 2 background video
    int ImagesShowMode = 0;        // show mode 0, 1 or 2
    int ShowStyle = 0;
    int SceneID = 0;
    QString bgFile2;               // still background picture
    QString EdgeFile;
    int EdgeMode = 1;              // 1: at (EdgeX, EdgeY); 0: over the whole frame
    QString FgFile;                // foreground picture
    int fgX = 0, fgY = 0, fgW = 1280, fgH = 720;
    int EdgeX = 160, EdgeY = 90, EdgeW = 1600, EdgeH = 900;
    int X1 = 160, Y1 = 90, W1 = 960, H1 = 540;   // the picture window
    int Rotate = 0;                // degrees
    int ShapeMode = 0;
    std::int64_t IconPos = 0;

    // Not in the record's stored layout: the name shown in lists (the file's
    // "Caption" key, else its base name), and the ordered file lists the
    // renderer cycles through, first the template's own file when further
    // files follow it.
    QString caption;
    QStringList backgroundFrames;
    QStringList edgeFiles;
};

// Something about a template the user is told: core code names what and
// where; the shell words it.
struct TemplateNote {
    enum class Kind {
        NameRefused,           // file: the name given (not a plain file name)
        SizeRefused,           // file, field (ScreenW, ScreenH, W1, H1, EdgeW, ...), value: not
                               // above 0, or over four design frames; the template gives no scene
        ShowModeNotAvailable,  // file, value: the show mode; the pictures use show mode 0
        BackgroundVideoNotAvailable,  // file, field: the video; the scene shows its still background
        PictureUnreadable,     // file: the picture; value: platform::DecodeStatus; that part is off
    };
    Kind kind;
    QString file;
    QString field;
    long long value = 0;
};

} // namespace vexa::templates
