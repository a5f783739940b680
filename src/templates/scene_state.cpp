/*
 * Makes a template current for an output frame. SetCurTemplate resolves the name, reads the
 * record, derives the scene from the record's modes and the files that exist, and checks the sizes
 * of the parts in force. Only then does it scale the geometry into output pixels. The scene can
 * only lose parts on the way. scaleGeometry rewrites the record in place, so it runs once, after
 * the size check, which compares design-frame values.
 */
#include "templates/scene_state.h"

#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/arith.h"
#include "templates/template_reader.h"

namespace vexa::templates {

namespace {

// v / (designed / output), as the template's geometry is scaled: exact for
// whole results, since v x output and designed are exact in a double.
double scaled(int v, int output, int designed)
{
    return static_cast<double>(v) * output / designed;
}

// Sizes round half to even: H1 = 333, designed at 720, for a 1080 frame gives 499.5, which becomes
// 500.
int rounded(int v, int output, int designed)
{
    return static_cast<int>(platform::roundHalfEven(scaled(v, output, designed)));
}

// Positions drop their fraction: X1 = 333 with ScreenW 1280 for a 1920 frame gives 499.5, which
// becomes 499.
int truncated(int v, int output, int designed)
{
    return static_cast<int>(std::trunc(scaled(v, output, designed)));
}

// Scales the record's geometry to the output frame and fills the scene's.
void scaleGeometry(Ttemplate& t, SceneState& scene, QSize out)
{
    const int ow = out.width(), oh = out.height();
    const QRect whole(QPoint(0, 0), out);
    // Without a scene, the window, the edge and the foreground cover the whole output frame and
    // nothing is divided, so the design size is not used.
    if (scene.sceneMode == 0) {
        t.X1 = t.Y1 = 0;
        t.W1 = ow;
        t.H1 = oh;
        t.EdgeX = t.EdgeY = 0;
        t.EdgeW = ow;
        t.EdgeH = oh;
    } else {
        t.W1 = rounded(t.W1, ow, t.ScreenW);
        t.H1 = rounded(t.H1, oh, t.ScreenH);
        t.X1 = truncated(t.X1, ow, t.ScreenW);
        t.Y1 = truncated(t.Y1, oh, t.ScreenH);
        // Only edge mode 1 places the edge; any other mode stretches it over the whole frame.
        if (t.EdgeMode == 1) {
            t.EdgeX = truncated(t.EdgeX, ow, t.ScreenW);
            t.EdgeY = truncated(t.EdgeY, oh, t.ScreenH);
            t.EdgeW = truncated(t.EdgeW, ow, t.ScreenW);
            t.EdgeH = truncated(t.EdgeH, oh, t.ScreenH);
        } else {
            t.EdgeX = t.EdgeY = 0;
            t.EdgeW = ow;
            t.EdgeH = oh;
        }
        // The foreground is placed in the designed frame like the edge.
        t.fgX = truncated(t.fgX, ow, t.ScreenW);
        t.fgY = truncated(t.fgY, oh, t.ScreenH);
        t.fgW = truncated(t.fgW, ow, t.ScreenW);
        t.fgH = truncated(t.fgH, oh, t.ScreenH);
    }
    scene.pictureArea = QSize(t.W1, t.H1);
    scene.windowX = t.X1;
    scene.windowY = t.Y1;
    scene.Rotate = scene.sceneMode == 0 ? 0 : t.Rotate;
    scene.ShapeMode = scene.sceneMode == 0 ? 0 : t.ShapeMode;
    scene.edgeRect = QRect(t.EdgeX, t.EdgeY, t.EdgeW, t.EdgeH);
    scene.foregroundRect = scene.sceneMode == 0 ? whole : QRect(t.fgX, t.fgY, t.fgW, t.fgH);
}

// The first size of a part in force that cannot be drawn: not above 0, or
// over four design frames (a bitmap that large is a typing slip).
std::optional<std::pair<const char*, int>> refusedSize(const Ttemplate& t, const SceneState& scene)
{
    // Sizes are compared unscaled against the design size, and the first failing one in this order
    // is reported. 4LL keeps four times a large design size from overflowing int. With ScreenW
    // 1280, W1 = 6000 is over 5120 and is refused as "W1".
    std::vector<std::tuple<const char*, int, int>> sizes = {{"W1", t.W1, t.ScreenW}, {"H1", t.H1, t.ScreenH}};
    if (scene.edgeOn && t.EdgeMode == 1)
        sizes.insert(sizes.end(), {{"EdgeW", t.EdgeW, t.ScreenW}, {"EdgeH", t.EdgeH, t.ScreenH}});
    if (!scene.foreground.isEmpty())
        sizes.insert(sizes.end(), {{"fW", t.fgW, t.ScreenW}, {"fH", t.fgH, t.ScreenH}});
    for (const auto& [field, value, designed] : sizes)
        if (value <= 0 || static_cast<long long>(value) > 4LL * designed)
            return std::pair{field, value};
    return std::nullopt;
}

} // namespace

CurrentTemplate SetCurTemplate(const QString& name, const TemplateFolders& folders, QSize outputFrame)
{
    CurrentTemplate current;
    current.name = name;
    const QString path = folders.templateFile(name);
    current.path = path;
    if (path.isEmpty()) {
        current.notes.push_back({TemplateNote::Kind::NameRefused, name, {}, 0});
        current.record.caption = name;
    } else {
        current.record = GetCurTemplate(path, folders, outputFrame, &current.notes);
    }
    Ttemplate& t = current.record;
    SceneState& scene = current.scene;
    // A refused name gives scene mode 0 whatever the record holds.
    scene.sceneMode = path.isEmpty() ? 0 : t.BgMode;
    scene.showMode = t.ImagesShowMode;
    scene.showStyle = t.ShowStyle;
    scene.vertical = t.isVResolution;
    scene.backgroundFrames = t.backgroundFrames;
    scene.edgeList = t.edgeFiles;

    if (scene.sceneMode != 0) {
        const bool showMode2 = scene.showMode == 2;
        // Any scene mode other than 2 becomes 1, except in show mode 2, which keeps the mode as
        // read. The video name comes from the record, which already cleared it when its file was
        // missing.
        if (t.BgMode == 2) {
            scene.backgroundVideo = t.bgFile1;
        } else if (!showMode2) {
            scene.sceneMode = 1;
        }
        // Outside show mode 2 a scene needs its edge picture. Without it the scene is off, so the
        // foreground test below fails.
        if (partExists(t.EdgeFile)) {
            scene.edgeFile = t.EdgeFile;
            scene.edgeOn = true;
        } else if (!showMode2) {
            scene.sceneMode = 0;
        }
        if (partExists(t.bgFile2)) {
            scene.stillBackground = t.bgFile2;
            scene.stillBackgroundOn = true;
        }
        if (scene.sceneMode != 0 && partExists(t.FgFile))
            scene.foreground = t.FgFile;
    }
    // A refused size re-reads the record from no file, passing no notes list, and keeps only the
    // caption. It also empties the scene, so scaleGeometry takes its whole-frame branch.
    if (scene.sceneMode != 0)
        if (const auto refused = refusedSize(t, scene)) {
            current.notes.push_back({TemplateNote::Kind::SizeRefused, path, QLatin1String(refused->first),
                                     refused->second});
            const QString caption = t.caption;
            t = GetCurTemplate({}, folders, outputFrame);
            t.caption = caption;
            scene = SceneState{};
        }
    scaleGeometry(t, scene, outputFrame);
    return current;
}

} // namespace vexa::templates
