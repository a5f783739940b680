#include "model/list_file.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

#include "model/clip_probe.h"
#include "model/item_templates.h"
#include "model/preset_rules.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/file_case.h"
#include "platform/ini_file.h"
#include "platform/media_probe.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "platform/picture_signature.h"
#include "platform/text_format.h"

namespace vexa::model {

namespace {

using namespace list_file_detail;
using platform::IniFile;

bool isItemSection(const QString& name)
{
    if (name.isEmpty() || name.size() > 9)
        return false;
    for (QChar c : name)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The keys of one item section, taken in one pass over its lines: item keys
// are small numbers, and as for every lookup the first line of a key counts.
class ItemValues {
public:
    ItemValues(const IniFile& ini, const QString& section)
    {
        for (const auto& [key, value] : ini.keyLines(section)) {
            const int n = keyNumber(key);
            if (n >= 0 && !values_[std::size_t(n)])
                values_[std::size_t(n)] = value;
        }
    }

    bool has(const char* key) const { return at(key).has_value(); }
    QString text(const char* key, const QString& def = {}) const
    {
        const auto& v = at(key);
        return v ? v->toString() : def;
    }
    long long integer(const char* key, long long def) const
    {
        const auto& v = at(key);
        return (v ? IniFile::integerValue(*v) : std::nullopt).value_or(def);
    }
    bool flag(const char* key, bool def) const
    {
        const auto& v = at(key);
        const auto n = v ? IniFile::integerValue(*v) : std::nullopt;
        return n ? *n != 0 : def;
    }
    double real(const char* key, double def) const
    {
        const auto& v = at(key);
        return (v ? IniFile::realValue(*v) : std::nullopt).value_or(def);
    }

private:
    static constexpr int kKeys = 100;

    // The number a key names exactly as the item keys are written ("7", not
    // "07"), or -1.
    template <typename Text>
    static int keyNumber(Text key)
    {
        if (key.isEmpty() || key.size() > 2 || (key.size() == 2 && key.front() == QLatin1Char('0')))
            return -1;
        int n = 0;
        for (const QChar c : key) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    }

    const std::optional<QStringView>& at(const char* key) const
    {
        static const std::optional<QStringView> none;
        const int n = keyNumber(QLatin1String(key));
        return n < 0 ? none : values_[std::size_t(n)];
    }

    std::array<std::optional<QStringView>, kKeys> values_;  // into the file's lines
};

// Reads one key into the record; a value that does not read or lies outside
// the key's range gives its default.
template <typename R>
void loadKey(const KeyOf<R>& key, R& r, const ItemValues& values)
{
    struct Visitor {
        R& r;
        const ItemValues& values;
        const char* name;
        void operator()(const TextKeyOf<R>& k) const { r.*k.field = values.text(name, QString::fromUtf16(k.def)); }
        void operator()(const IntKeyOf<R>& k) const
        {
            const long long v = values.integer(name, k.def);
            k.set(r, v >= k.min && v <= k.max ? v : k.def);
        }
        void operator()(const FlagKeyOf<R>& k) const { r.*k.field = values.flag(name, k.def); }
        void operator()(const RealKeyOf<R>& k) const
        {
            const double v = values.real(name, k.def);
            k.set(r, v >= k.min && v <= k.max ? v : k.def);
        }
    };
    std::visit(Visitor{r, values, key.name}, key.field);
}

// The fields a clip's intake fills, back at a picture's values.
void dropClipFields(TMyRec& r)
{
    const TMyRec picture = pictureTemplate(r.OriginalImageFileName, r.ImageSizeW, r.ImageSizeH);
    r.isVideo = false;
    r.hasAudio = r.keepAudio = false;
    r.Volume = picture.Volume;
    r.Volume0 = picture.Volume0;
    r.VideoFrameRate = r.ReadVideoFrameRate = 0;
    r.isVariableFrameRate = false;
    r.AspectRatio = DocumentDefaults::AspectRatio;
    r.VideoAudioDuration = 0;
    r.VideoAudioChannels = picture.VideoAudioChannels;
    r.VideoRotateMode = 0;
    r.VideoRotateNeeded = false;
    r.NeedConvert = r.hasConverted = false;
    r.hasConvertedFileName.clear();
    r.VideoBufferFileName.clear();
    r.CutImageMode = picture.CutImageMode;
}

// A picture-list item takes the kind of its file when the document says
// otherwise: a clip flag on a picture would have it played as a video of
// unreadable frames, a picture flag on a video shown as one broken picture.
// A file that is neither keeps its stored kind; using it reports it.
// The first bytes decide cheaply whether the kinds agree; only a file that
// contradicts its kind is probed.
void settleKind(TMyRec& r, platform::Notifier& notifier)
{
    const QString& file = r.OriginalImageFileName;
    const bool looksLikePicture = platform::hasPictureSignature(file);
    if (looksLikePicture != r.isVideo)
        return;
    if (looksLikePicture) {
        const platform::PictureProbe picture = platform::probePicture(file);
        if (picture.status == platform::PictureStatus::Ok) {
            r.ImageSizeW = std::max(picture.size.width(), 1);
            r.ImageSizeH = std::max(picture.size.height(), 1);
            dropClipFields(r);
        }
        return;
    }
    const auto media = platform::probeMedia(file);
    if (!media || media->videoStreams == 0)
        return;
    const auto side = [](const QString& text) {
        return static_cast<int>(std::clamp(platform::mediaNumber(text).value_or(1), 1.0, 100000.0));
    };
    r.ImageSizeW = side(media->width);
    r.ImageSizeH = side(media->height);
    fillClipFields(r, file, static_cast<long double>(platform::mediaNumber(media->frameRate).value_or(0)),
                   notifier);
}

const RealKey& realKey(const char* name)
{
    for (const ItemKey& key : itemKeys())
        if (qstrcmp(key.name, name) == 0)
            return std::get<RealKey>(key.field);
    Q_UNREACHABLE();
}

// Where the paths a list file stores point, checked as they enter: a
// missing file is reported and reads as empty.
class StoredFiles {
public:
    StoredFiles(ListFileMode mode, QString folder, platform::Notifier& notifier)
        : mode_(mode), folder_(std::move(folder)), notifier_(notifier) {}

    // The resolved path when that file exists; else empty and reported by
    // its full path, or by the stored text when the path may not be followed
    // or `storedName` asks for it. With `anyCase` a name whose case differs
    // from the file's is found too.
    QString existingFile(const QString& stored, bool storedName = false, bool anyCase = false) const
    {
        if (stored.isEmpty())
            return {};
        const QString path = resolve(stored);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
        if (!path.isEmpty() && anyCase)
            if (const QString found = platform::fileInAnyCase(path); !found.isEmpty())
                return found;
        notifier_.error(platform::missingFileMessage(path.isEmpty() || storedName ? stored : path));
        return {};
    }

    // Sticker layers without the entries whose file is missing.
    QString stickers(const QString& layers) const
    {
        if (layers.isEmpty())
            return layers;
        return mapStickerPaths(layers, [this](const QString& path) -> std::optional<QString> {
            QString stored = path;
            if (mode_ == ListFileMode::Relative) {
                // Stickers of a full document lie beside the list file.
                if (!stored.startsWith(QLatin1String(kFolderMarker))) {
                    notifier_.error(platform::missingFileMessage(stored));
                    return std::nullopt;
                }
                stored.remove(0, qsizetype(qstrlen(kFolderMarker)));
            }
            // A document's stickers are reported by name.
            const QString file = existingFile(stored, mode_ == ListFileMode::Relative);
            if (file.isEmpty())
                return std::nullopt;
            return file;
        });
    }

private:
    // Where a stored path points: in Relative mode a plain name beside the
    // list file, else an absolute path. Empty for a path that may not be
    // followed.
    QString resolve(const QString& stored) const
    {
        if (mode_ == ListFileMode::Relative)
            return isPlainFileName(stored) ? platform::joinPath(folder_, stored) : QString();
        return QFileInfo(stored).isAbsolute() ? stored : QString();
    }

    ListFileMode mode_;
    QString folder_;
    platform::Notifier& notifier_;
};

class ItemReader {
public:
    ItemReader(const IniFile& ini, const StoredFiles& files, bool pictureFile, platform::Notifier& notifier)
        : ini_(ini), files_(files), pictureFile_(pictureFile), notifier_(notifier) {}

    // The item of a section, or nothing (reported) when its file is missing.
    std::optional<TMyRec> read(const QString& section) const
    {
        const ItemValues values(ini_, section);
        const QString file = files_.existingFile(values.text("5"));
        if (file.isEmpty())
            return std::nullopt;

        TMyRec r;
        r.isVideo = values.flag("47", false);
        for (const ItemKey& key : itemKeys()) {
            const bool skip = !key.read || (key.written == Written::ClipUnlessDefault && !r.isVideo)
                || (key.written == Written::MusicFileAlways && pictureFile_);
            if (!skip)
                loadKey(key, r, values);
        }
        r.OriginalImageFileName = file;
        r.ImageFileName = file;
        applyOlderForms(r, values, pictureFile_);
        checkFiles(r);
        checkBuffer(r);
        if (pictureFile_)
            settleKind(r, notifier_);
        return r;
    }

private:
    static void applyOlderForms(TMyRec& r, const ItemValues& values, bool pictureFile)
    {
        // Older files store display and transition times in seconds.
        if (r.PictureDelay < 100) {
            r.PictureDelay *= kSecond;
            if (values.has("8")) {
                const RealKey& k = realKey("8");
                const double v = values.real("8", 0) * kSecond;
                k.set(r, v >= k.min && v <= k.max ? v : k.def);
            }
        }
        if (r.isVideo && !values.has("62"))
            r.CutImageMode = 0;
        if (!values.has("17"))
            r.LrcFileNameText = QFileInfo(r.LrcFileName).fileName();
        if (r.Rotate % 90 != 0)
            r.Rotate = 0;
        if (pictureFile) {
            // Sizes divide in the scaling steps.
            r.ImageSizeW = std::max(r.ImageSizeW, 1);
            r.ImageSizeH = std::max(r.ImageSizeH, 1);
        }
    }

    void checkFiles(TMyRec& r) const
    {
        if (!r.LrcFileName.isEmpty()) {
            r.LrcFileName = files_.existingFile(r.LrcFileName);
            if (r.LrcFileName.isEmpty())
                r.LrcFileNameText.clear();
        }
        r.AddEdgeImage = files_.existingFile(r.AddEdgeImage);
        r.AddImages = files_.stickers(r.AddImages);
    }

    // Buffer names enter paths: only names of our own form are kept, and the
    // converted copy is looked up in our own buffer folder.
    static void checkBuffer(TMyRec& r)
    {
        if (!isBufferName(r.VideoBufferFileName))
            r.VideoBufferFileName.clear();
        if (!r.hasConvertedFileName.isEmpty()) {
            const QString own = convertedCopyPath(r.VideoBufferFileName);
            r.hasConvertedFileName = !own.isEmpty() && QFileInfo(own).isFile() ? own : QString();
        }
        r.hasConverted = !r.hasConvertedFileName.isEmpty();
    }

    const IniFile& ini_;
    const StoredFiles& files_;
    bool pictureFile_;
    platform::Notifier& notifier_;
};

// One decoration section into its record, which starts at its defaults;
// an absent section leaves them.
template <typename R>
void readSection(const IniFile& ini, const SectionOf<R>& section, R& r, const StoredFiles& files)
{
    const QString name = QLatin1String(section.name);
    if (!ini.hasSection(name))
        return;
    const ItemValues values(ini, name);
    // The kind is read before the clip-only keys that depend on it.
    for (const KeyOf<R>& key : section.keys)
        if (key.written != Written::ClipUnlessDefault || isClipRecord(r))
            loadKey(key, r, values);
    if (section.file) {
        r.*section.file = files.existingFile(r.*section.file, false, section.anyCaseFile);
        if ((r.*section.file).isEmpty())
            r.*section.enabled = false;
    }
    if (section.edge)
        r.*section.edge = files.existingFile(r.*section.edge);
    if (section.stickers)
        r.*section.stickers = files.stickers(r.*section.stickers);
}

Decorations readDecorations(const IniFile& ini, const StoredFiles& files)
{
    Decorations decorations;
    forEachDecorationSection(decorations,
                             [&](const auto& section, auto& record) { readSection(ini, section, record, files); });
    return decorations;
}

DocumentOptions readOptions(const IniFile& ini)
{
    const QString s = QStringLiteral("Options");
    DocumentOptions o;
    o.profileKey = ini.readString(s, QStringLiteral("0"), o.profileKey);
    o.profileText = ini.readString(s, QStringLiteral("1"));
    o.watermarkResolution = ini.readString(s, QStringLiteral("2"));
    o.layersResolution = ini.readString(s, QStringLiteral("3"));
    auto side = [&](const char* key, int def) {
        const long long v = ini.readInteger(s, QLatin1String(key), def);
        return v >= 16 && v <= 16384 ? int(v) : def;
    };
    o.customWidth = side("4", o.customWidth);
    o.customHeight = side("5", o.customHeight);

    const auto text = ini.value(s, QStringLiteral("6"));
    if (!text)
        return o;
    const QStringList parts = text->split(QStringLiteral("|_|"));
    o.templateCaption = parts.front();
    if (parts.size() >= 2) {
        bool ok = false;
        const int preset = parts.size() >= 3 ? parts[1].toInt(&ok) : 0;
        o.presetTag = ok && preset >= 0 && preset < kPresetCount ? preset : 0;
        // Template names are base names in the template folder.
        const QString& file = parts.back();
        if (isPlainFileName(file))
            o.templateFile = file;
    }
    return o;
}

} // namespace

ListReadResult readListFile(const QString& path, Project& project, ListFileMode mode,
                            bool quietVersion, platform::Notifier& notifier)
{
    ListReadResult result;
    const IniFile ini(path);
    if (!ini.exists())
        return result;

    const QString ver = QStringLiteral("Ver");
    if (ini.hasSection(ver) && ini.readInteger(ver, QStringLiteral("v"), -1) != kListFileVersion) {
        result.refusedVersion = true;
        if (!quietVersion)
            notifier.error(platform::formatText(QStringLiteral("此文档文件不是 %s 保存的，因此无法打开！"),
                                                {platform::applicationTitle()}));
        return result;
    }

    QStringList items;
    for (const QString& section : ini.sections())
        if (isItemSection(section))
            items << section;
    if (items.size() > kMaxListItems) {
        result.refusedCount = true;
        notifier.error(platform::formatText(
            QStringLiteral("文档文件 %s 含有 %d 个项目，超过了可以打开的 %d 个，因此无法打开！"),
            {QFileInfo(path).fileName(), qlonglong(items.size()), kMaxListItems}));
        return result;
    }
    const QString options = QStringLiteral("Options");
    const bool pictureFile = items.isEmpty()
        ? ini.hasSection(options)
        : ini.readString(items.front(), QStringLiteral("3")).contains(QLatin1String(kPictureIdPrefix));

    const StoredFiles files(mode, QFileInfo(path).absolutePath(), notifier);
    const ItemReader reader(ini, files, pictureFile, notifier);
    for (const QString& section : items) {
        std::optional<TMyRec> item = reader.read(section);
        if (!item) {
            ++result.dropped;
            continue;
        }
        // Every item of the file joins the list its first item chose.
        if (pictureFile) {
            item->ValueType = TMyValueType::vtNone;
            item->Id = QLatin1String(kPictureIdPrefix) + QString::number(++project.PicIdCount);
            item->TaskID = project.PicIdCount;
            project.pictures.append(std::move(*item));
        } else {
            item->ValueType = TMyValueType::vtButton;
            item->Id = QLatin1String(kMusicIdPrefix) + QString::number(++project.MusicIdCount);
            project.music.append(std::move(*item));
        }
        ++result.added;
    }
    if (pictureFile) {
        project.decorations = readDecorations(ini, files);
        if (ini.hasSection(options))
            result.options = readOptions(ini);
    }
    project.updateStatus();
    return result;
}

} // namespace vexa::model
