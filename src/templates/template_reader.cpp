/*
 * Reads a template file in INI form into a Ttemplate. Values that are missing or do not fit an int
 * fall back to defaults, and file names that would leave their folder become empty paths. As named
 * files turn out missing, the background mode is lowered: a missing video gives 1 and a missing
 * edge gives 0, both except in show mode 2. GetScreenBgMode reads the background mode alone,
 * without these checks.
 */
#include "templates/template_reader.h"

#include <QFileInfo>
#include <limits>

#include "platform/ini_file.h"
#include "platform/plain_name.h"

namespace vexa::templates {

namespace {

// Section names: File holds the modes and file names, Opt the design size and geometry, Others a
// second caption and IconPos.
const QString kFile = QStringLiteral("File");
const QString kOpt = QStringLiteral("Opt");
const QString kOthers = QStringLiteral("Others");

// A whole number that fits the record's field; anything else is the default.
int readInt(const platform::IniFile& ini, const QString& section, const char* key, int def)
{
    // For example, 3000000000 is above the int range and gives `def`.
    const long long v = ini.readInteger(section, QLatin1String(key), def);
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? def : static_cast<int>(v);
}

// The path of a file named in the template, in its folder; empty for no
// name, or for a name that would leave the folder.
QString fileIn(const QString& folder, const QString& value)
{
    return platform::isPlainFileName(value) ? folder + value : QString();
}

// The further files of a list ("BgFile3".."BgFile11", "EdgeFile1".."EdgeFile9"),
// appended in key order; the list gets `first` at its front when it is not
// empty. Its position counter is the renderer's.
void appendFurther(QStringList& list, const platform::IniFile& ini, const QString& prefix, int from, int to,
                   const QString& folder, const QString& first)
{
    // Numbers with no usable file are skipped. With only BgFile3 and BgFile5 named, the list
    // becomes first, BgFile3, BgFile5; with none it stays empty, so a single file gives no list.
    for (int n = from; n <= to; ++n) {
        const QString path = fileIn(folder, ini.readString(kFile, prefix + QString::number(n)));
        if (!path.isEmpty())
            list << path;
    }
    if (!list.isEmpty())
        list.prepend(first);
}

QString captionOf(const platform::IniFile& ini, const QString& path)
{
    // File's Caption wins over Others'; with neither, a file named "F.vxt" is captioned "F".
    for (const QString& section : {kFile, kOthers}) {
        const QString caption = ini.readString(section, QStringLiteral("Caption"));
        if (!caption.isEmpty())
            return caption;
    }
    return QFileInfo(path).completeBaseName();
}

// Without a scene the pictures fill the output frame.
void wholeFrameWindow(Ttemplate& t, QSize outputFrame)
{
    t.X1 = t.Y1 = 0;
    t.W1 = outputFrame.width();
    t.H1 = outputFrame.height();
    t.Rotate = 0;
    t.ShapeMode = 0;
}

} // namespace

Ttemplate GetCurTemplate(const QString& path, const TemplateFolders& folders, QSize outputFrame,
                         std::vector<TemplateNote>* notes)
{
    const platform::IniFile ini(path);
    Ttemplate t;
    t.caption = captionOf(ini, path);
    t.ImagesShowMode = readInt(ini, kFile, "ShowMode", 0);
    t.ShowStyle = readInt(ini, kFile, "Style", 0);
    t.SceneID = readInt(ini, kFile, "SID", 0);
    t.ScreenW = readInt(ini, kOpt, "ScreenW", t.ScreenW);
    t.ScreenH = readInt(ini, kOpt, "ScreenH", t.ScreenH);
    t.isVResolution = readInt(ini, kOpt, "isVResolution", 0) != 0;
    t.BgMode = readInt(ini, kFile, "BgMode", 0);

    // The design size divides the geometry when it is scaled.
    for (const auto& [field, value] : {std::pair{"ScreenW", t.ScreenW}, std::pair{"ScreenH", t.ScreenH}})
        if (value <= 0) {
            if (notes)
                notes->push_back({TemplateNote::Kind::SizeRefused, path, QLatin1String(field), value});
            // A design size not above 0 would divide by zero or give negative sizes. So the record
            // is replaced by an empty one that keeps only the caption and shows the pictures over
            // the whole frame.
            Ttemplate none;
            none.caption = t.caption;
            wholeFrameWindow(none, outputFrame);
            return none;
        }

    const bool showMode2 = t.ImagesShowMode == 2;
    t.bgFile1 = fileIn(folders.backgroundVideos(), ini.readString(kFile, QStringLiteral("BgFile1")));
    // Scene mode 0 drops the video. Mode 2 keeps it only when its file exists, and then gathers
    // its further frames. Everything else, including mode 2 without its video, clears the name and
    // becomes mode 1 outside show mode 2.
    if (t.BgMode == 0) {
        t.bgFile1.clear();
    } else if (t.BgMode == 2 && partExists(t.bgFile1)) {
        appendFurther(t.backgroundFrames, ini, QStringLiteral("BgFile"), 3, 11, folders.backgroundVideos(), t.bgFile1);
    } else {
        t.bgFile1.clear();
        if (!showMode2)
            t.BgMode = 1;
    }

    t.BgX = readInt(ini, kFile, "BgX", 0);
    t.BgY = readInt(ini, kFile, "BgY", 0);
    t.BgW = readInt(ini, kFile, "BgW", 0);
    t.BgH = readInt(ini, kFile, "BgH", 0);

    t.bgFile2 = fileIn(folders.backgrounds(), ini.readString(kFile, QStringLiteral("BgFile2")));
    // The still background gathers from the same BgFile3..BgFile11 keys, in its own folder.
    if (partExists(t.bgFile2))
        appendFurther(t.backgroundFrames, ini, QStringLiteral("BgFile"), 3, 11, folders.backgrounds(), t.bgFile2);
    else
        t.bgFile2.clear();

    t.EdgeFile = fileIn(folders.edges(), ini.readString(kFile, QStringLiteral("EdgeFile")));
    t.EdgeMode = readInt(ini, kOpt, "EdgeMode", t.EdgeMode);
    if (partExists(t.EdgeFile)) {
        // Only edge mode 1 reads a position; any other mode puts the edge at 0, 0 and is stored as
        // 0.
        if (t.EdgeMode == 1) {
            t.EdgeX = readInt(ini, kOpt, "EdgeX", t.EdgeX);
            t.EdgeY = readInt(ini, kOpt, "EdgeY", t.EdgeY);
        } else {
            t.EdgeX = t.EdgeY = 0;
            t.EdgeMode = 0;
        }
        t.EdgeW = readInt(ini, kOpt, "EdgeW", t.EdgeW);
        t.EdgeH = readInt(ini, kOpt, "EdgeH", t.EdgeH);
        appendFurther(t.edgeFiles, ini, QStringLiteral("EdgeFile"), 1, 9, folders.edges(), t.EdgeFile);
    } else if (!showMode2) {
        t.BgMode = 0;
        t.EdgeFile.clear();
    }

    t.FgFile = fileIn(folders.foregrounds(), ini.readString(kFile, QStringLiteral("FgFile")));
    t.fgX = readInt(ini, kOpt, "fX", t.fgX);
    t.fgY = readInt(ini, kOpt, "fY", t.fgY);
    t.fgW = readInt(ini, kOpt, "fW", t.fgW);
    t.fgH = readInt(ini, kOpt, "fH", t.fgH);

    // The window is read in design pixels only with a scene; without one it is set to the output
    // frame directly.
    if (t.BgMode != 0) {
        t.X1 = readInt(ini, kOpt, "X1", t.X1);
        t.Y1 = readInt(ini, kOpt, "Y1", t.Y1);
        t.W1 = readInt(ini, kOpt, "W1", t.W1);
        t.H1 = readInt(ini, kOpt, "H1", t.H1);
        t.Rotate = readInt(ini, kOpt, "R", 0);
        t.ShapeMode = readInt(ini, kOpt, "Shape", 0);
    } else {
        wholeFrameWindow(t, outputFrame);
    }
    t.IconPos = ini.readInteger(kOthers, QStringLiteral("IconPos"), 0);
    return t;
}

// The raw BgMode of a template, without the downgrades above; a refused name gives 0.
int GetScreenBgMode(const QString& name, const TemplateFolders& folders)
{
    const QString path = folders.templateFile(name);
    if (path.isEmpty())
        return 0;
    return readInt(platform::IniFile(path), kFile, "BgMode", 0);
}

} // namespace vexa::templates
