/*
 * Serialises a media list into an INI-style list file, together with the decoration sections and
 * options of a picture document. The file is built in a platform::IniFile and reaches disk only
 * through the single saveAs at the end of writeListFile. writeListFile copies each record; in
 * Relative mode storeBeside or BesideStore then replace its file references by copies that
 * FolderCopier places beside the list file. writeKeys then walks a key table, and for each key
 * keyTexts renders the value and its default while shouldWrite decides whether the key is stored.
 * A section that fails is erased and reported, and the save carries on with the rest.
 */
#include "model/list_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/notifier.h"
#include "platform/text_format.h"

namespace vexa::model {

namespace list_file_detail {

namespace {

// Longer than any clip or song a project can hold; anything beyond is damage.
constexpr long long kMaxDuration = 24LL * 3600 * kSecond;
// Upper bound for the stored picture width and height keys ("10" and "11").
constexpr long long kMaxSize = 100000;

// Only the low 32 bits of the lyrics offset are stored, as a signed number.
IntKey lyricsOffset()
{
    // Default 0 and bounds spanning the whole signed 32-bit range, so any value the getter yields
    // lies in range; if LrcDelayTime holds 2^32 + 5, the key is written as 5.
    return {[](const TMyRec& r) -> long long { return static_cast<std::int32_t>(r.LrcDelayTime); },
            [](TMyRec& r, long long v) { r.LrcDelayTime = v; }, 0, INT32_MIN, INT32_MAX};
}

} // namespace

// One entry per key of an item section, in the order writeKeys emits them: the key name, the rule
// shouldWrite applies, and the field accessor with, for numbers, its default followed by its lower
// and upper bounds. Only the default is read in this file. UnlessDefault keys compare their text
// against it, so a PictureDelay equal to 3 * kSecond is left out of the section.
const std::vector<ItemKey>& itemKeys()
{
    using W = Written;
    using R = TMyRec;
    // A function-local static is built once, on the first call, with initialisation that C++ makes
    // thread-safe; the returned reference stays valid for the rest of the program.
    static const std::vector<ItemKey> keys{
        {"1", W::UnlessDefault, TextKey{&R::Text, u""}},
        {"2", W::UnlessDefault, integer<&R::ImageIndex>(0, 0, 1000)},
        {"3", W::Always, TextKey{&R::Id, u""}},
        {"5", W::Always, TextKey{&R::OriginalImageFileName, u""}},
        {"6", W::Always, TextKey{&R::ImageFileName, u""}, false},
        {"7", W::UnlessDefault, integer<&R::PictureDelay>(3 * kSecond, 0, kMaxDuration)},
        {"8", W::UnlessDefault, real<&R::TransitionDelay>(kSecond, 0, kMaxDuration)},
        {"9", W::UnlessDefault,
         integer<&R::TransitionID>(DocumentDefaults::TransitionID, 1, kTransitionCount)},
        {"10", W::Always, integer<&R::ImageSizeW>(1, 0, kMaxSize)},
        {"11", W::Always, integer<&R::ImageSizeH>(1, 0, kMaxSize)},
        {"12", W::UnlessDefault, integer<&R::MusicDuration>(0, 0, kMaxDuration)},
        {"13", W::UnlessDefault, TextKey{&R::ImageFormat, u""}},
        {"14", W::UnlessDefault, TextKey{&R::MusicFormat, u""}},
        {"15", W::UnlessDefault, TextKey{&R::LrcFileName, u""}},
        {"16", W::UnlessDefault, lyricsOffset()},
        {"17", W::Always, TextKey{&R::LrcFileNameText, u""}},
        {"18", W::WithCrop, integer<&R::CutRotateMode>(0, 0, 1)},
        {"34", W::UnlessDefault, TextKey{&R::AddEdgeImage, u""}},
        {"36", W::UnlessDefault, FlagKey{&R::FlipHorizontal, false}},
        {"37", W::UnlessDefault, FlagKey{&R::FlipVertical, false}},
        {"38", W::UnlessDefault, integer<&R::Rotate>(0, 0, 270)},
        {"39", W::UnlessDefault, FlagKey{&R::beEdited, false}},
        {"40", W::UnlessDefault, TextKey{&R::AddTexts, u""}},
        {"41", W::UnlessDefault, TextKey{&R::AddImages, u""}},
        {"43", W::UnlessDefault, FlagKey{&R::hasAddImage, false}},
        {"44", W::UnlessDefault, TextKey{&R::LrcTextProperty, u""}},
        {"45", W::UnlessDefault, integer<&R::motionKind>(0, 0, 3)},
        {"46", W::UnlessDefault, integer<&R::motionDirection>(0, 0, 8)},
        {"47", W::UnlessDefault, FlagKey{&R::isVideo, false}},
        {"48", W::UnlessDefault, real<&R::VideoFrameRate>(0, 0, 1000)},
        {"49", W::UnlessDefault, FlagKey{&R::hasAudio, false}},
        {"50", W::UnlessDefault, FlagKey{&R::keepAudio, false}},
        {"51", W::ClipUnlessDefault, integer<&R::Volume>(100, 0, 100)},
        {"52", W::ClipUnlessDefault, integer<&R::Volume0>(50, 0, 100)},
        {"53", W::ClipUnlessDefault, real<&R::AspectRatio>(DocumentDefaults::AspectRatio, 0.01, 100)},
        {"54", W::MusicFileAlways, TextKey{&R::LrcFrameWidth, u""}},
        {"55", W::UnlessDefault, FlagKey{&R::AudioPaused, false}},
        {"56", W::UnlessDefault, integer<&R::pictureEffect>(0, 0, 5)},
        {"57", W::UnlessDefault, TextKey{&R::VideoAddTexts, u""}},
        {"58", W::UnlessDefault, integer<&R::LineMode>(0, 0, 1)},
        {"59", W::UnlessDefault, integer<&R::VideoRotateMode>(0, 0, 3)},
        {"60", W::UnlessDefault, FlagKey{&R::VideoShowEdge, false}},
        {"61", W::UnlessDefault, FlagKey{&R::VideoShowLogo, true}},
        {"62", W::UnlessDefault, integer<&R::CutImageMode>(-1, -1, 3)},
        {"63", W::WithCrop, real<&R::CutX>(0, 0, 1e6)},
        {"64", W::WithCrop, real<&R::CutY>(0, 0, 1e6)},
        {"65", W::WithCrop, real<&R::CutWidth>(0, 0, 1e6)},
        {"66", W::WithCrop, real<&R::CutHeight>(0, 0, 1e6)},
        {"67", W::UnlessDefault, integer<&R::spaceToBottom>(0, -10000, 10000)},
        {"68", W::UnlessDefault, integer<&R::SpaceToLeftAndRight>(0, -10000, 10000)},
        {"69", W::UnlessDefault, integer<&R::SpaceLines>(0, -10000, 10000)},
        {"70", W::UnlessDefault, TextKey{&R::PinYinFontName, u"黑体"}},
        {"71", W::UnlessDefault, integer<&R::PinYinFontStyle>(DocumentDefaults::PinYinFontStyle, 0, 15)},
        {"72", W::UnlessDefault, integer<&R::PinYinFontSize>(DocumentDefaults::PinYinFontSize, 0, 1000)},
        {"73", W::UnlessDefault, integer<&R::VideoAudioDuration>(0, 0, kMaxDuration)},
        {"74", W::UnlessDefault, integer<&R::VideoAudioChannels>(2, 0, 64)},
        {"75", W::UnlessDefault, FlagKey{&R::NeedConvert, false}},
        {"76", W::UnlessDefault, FlagKey{&R::isVariableFrameRate, false}},
        {"77", W::UnlessDefault, TextKey{&R::hasConvertedFileName, u""}},
        {"78", W::UnlessDefault, TextKey{&R::VideoBufferFileName, u""}},
        {"79", W::UnlessDefault, integer<&R::TextTransitionMode>(0, 0, 3)},
        {"80", W::UnlessDefault, FlagKey{&R::VideoRotateNeeded, false}},
        {"81", W::UnlessDefault, integer<&R::VideoAddEffect>(kClipFadeInEffect, 0, kTransitionCount)},
    };
    return keys;
}

// Text of a double as the list file stores it; keyTexts uses it for both a real value and its
// default, so equal doubles give equal text.
QString realText(double value)
{
    // Fixed notation keeps whole numbers whole ("1000000", not "1e+06").
    char buffer[400];
    // Shortest round-trip digits in fixed form, so 0.5 gives "0.5"; 400 characters hold even the
    // longest fixed doubles, such as tiny subnormals at about 330 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // The general-format retry is only reached when fixed output does not fit the buffer.
    if (result.ec != std::errc())
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the length comes from the end pointer it returns.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// True only for a single path component: it rejects empty text, "." and "..", either slash and an
// embedded NUL.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

} // namespace list_file_detail

namespace {

using namespace list_file_detail;

QString missingFileMessage(const QString& path)
{
    // Reported when a file that a record refers to no longer exists; formatText puts the path in
    // place of %s.
    return platform::formatText(
        QStringLiteral("保存文档错误！文件 %s 无法找到，可能已被移动、删除，或已被改名！"), {path});
}

QString saveFailedMessage(const QString& path)
{
    return QStringLiteral("Save file Error: ") + path;
}

bool isFile(const QString& path)
{
    // An empty path fails without touching the file system; QFileInfo::isFile is false for folders
    // and for paths that do not exist.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    // The size check runs before any file is opened; a file that cannot be opened counts as
    // different.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    // 4 << 20 is 4 MiB per read. Two empty files pass the size check, skip the loop and count as
    // equal.
    constexpr qint64 kBlock = 4 << 20;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(kBlock);
        // An empty read before atEnd means a read error, which is treated as a mismatch.
        if (x.isEmpty() || x != fb.read(kBlock))
            return false;
    }
    return true;
}

// Copies files into the list file's folder under names no other file there
// holds; an identical copy already there is reused.
class FolderCopier {
public:
    // `reserved` lists names that copies must never take, such as the list files themselves.
    FolderCopier(QString folder, QStringList reserved, platform::Notifier& notifier)
        : folder_(std::move(folder)), reserved_(std::move(reserved)), notifier_(notifier) {}

    // The copy's plain name; nothing (reported) when it cannot be made.
    std::optional<QString> copy(const QString& source)
    {
        const QFileInfo info(source);
        // Tries the plain name first, then numbered names. A taken name holding the same bytes is
        // reused, which also covers a source that already lies in the folder. A taken name with
        // other bytes moves on to the next number. A copy failure ends the search at once, and
        // that, like running out of numbers, ends in one saveFailedMessage for the source.
        for (int n = 0; n < 100000; ++n) {
            const QString name = n == 0 ? info.fileName() : numberedName(info, n);
            if (reserved_.contains(name))
                continue;
            const QString target = platform::joinPath(folder_, name);
            if (QFileInfo::exists(target)) {
                if (sameBytes(source, target))
                    return name;
                continue;
            }
            if (copyWithRetries(source, target))
                return name;
            break;
        }
        notifier_.error(saveFailedMessage(source));
        return std::nullopt;
    }

private:
    // Inserts "_n" before the last suffix: "clip.mp4" with n = 2 gives "clip_2.mp4", "a.tar.gz"
    // gives "a.tar_2.gz", and "README" gives "README_2".
    static QString numberedName(const QFileInfo& info, int n)
    {
        const QString suffix = info.suffix();
        const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
        return base + QLatin1Char('_') + QString::number(n)
            + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }

    static bool copyWithRetries(const QString& source, const QString& target)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            // QFile::copy does not overwrite an existing file, so the target is removed before
            // each of the three attempts.
            QFile::remove(target); // a stale target from a failed attempt
            if (QFile::copy(source, target))
                return true;
        }
        // After the last failure, no partial file is left under the chosen name.
        QFile::remove(target);
        return false;
    }

    QString folder_;
    QStringList reserved_;
    platform::Notifier& notifier_;
};

// Stores referenced files as copies beside the list file. A file that is
// gone is reported and cleared; `copied` turns false when a copy failed.
class BesideStore {
public:
    BesideStore(FolderCopier& copier, platform::Notifier& notifier) : copier_(copier), notifier_(notifier) {}

    // Starts true and stays false after the first failed copy; a missing file that was only
    // cleared leaves it true.
    bool copied() const { return copied_; }

    // The copy's plain name in place of `path`; false when there is none.
    bool copyOrClear(QString& path)
    {
        // An empty reference is neither copied nor reported.
        if (path.isEmpty())
            return false;
        if (!isFile(path)) {
            notifier_.error(missingFileMessage(path));
            path.clear();
            return false;
        }
        const auto name = copier_.copy(path);
        copied_ = copied_ && name.has_value();
        // A failed copy clears the reference too, so the record keeps no path to the source
        // outside the folder.
        path = name.value_or(QString());
        return name.has_value();
    }

    // Sticker layers with their files copied, each as "|Z:|" + the copy's name.
    QString stickers(const QString& layers)
    {
        // Each sticker path goes through copyOrClear; a layer whose file could not be copied gets
        // nullopt instead of a name.
        return mapStickerPaths(layers, [&](const QString& path) -> std::optional<QString> {
            QString file = path;
            if (!copyOrClear(file))
                return std::nullopt;
            return QLatin1String(kFolderMarker) + file;
        });
    }

private:
    FolderCopier& copier_;
    platform::Notifier& notifier_;
    bool copied_ = true;
};

// Replaces the record's file references by copies beside the list file
// (the media file was checked before); false when a copy failed.
bool storeBeside(TMyRec& r, FolderCopier& copier, platform::Notifier& notifier)
{
    // A failed media copy ends the record at once: FolderCopier has already reported it, and the
    // lyrics, edge and sticker files are then not copied.
    const auto media = copier.copy(r.OriginalImageFileName);
    if (!media)
        return false;
    r.OriginalImageFileName = *media;
    // The working image name becomes the folder marker alone.
    r.ImageFileName = QLatin1String(kFolderMarker);

    BesideStore beside(copier, notifier);
    // Lyrics whose file was gone or could not be copied also lose their display text.
    if (!r.LrcFileName.isEmpty() && !beside.copyOrClear(r.LrcFileName))
        r.LrcFileNameText.clear();
    // The result is ignored; a missing edge image just ends up empty.
    beside.copyOrClear(r.AddEdgeImage);
    r.AddImages = beside.stickers(r.AddImages);
    // False only when some copy failed; files that were missing were cleared and reported but
    // leave this true.
    return beside.copied();
}

template <typename R>
bool shouldWrite(const KeyOf<R>& key, const R& r, bool musicFile, const QString& text, const QString& def)
{
    // With CutImageMode -1 (the default of key "62"), keys "18" and "63" to "66" are left out of a
    // TMyRec; other record types always write WithCrop keys. MusicFileAlways keys go only into
    // music list files, whatever their value.
    switch (key.written) {
    case Written::Always: return true;
    case Written::UnlessDefault: return text != def;
    case Written::ClipUnlessDefault: return isClipRecord(r) && text != def;
    case Written::MusicFileAlways: return musicFile;
    case Written::WithCrop:
        if constexpr (std::is_same_v<R, TMyRec>)
            return r.CutImageMode >= 0;
        return true;
    }
    // Reached only for a value outside the enumerators; such keys are written.
    return true;
}

// The stored text of a key and the text of its default.
template <typename R>
std::pair<QString, QString> keyTexts(const KeyOf<R>& key, const R& r)
{
    struct Visitor {
        const R& r;
        std::pair<QString, QString> operator()(const TextKeyOf<R>& k) const
        {
            return {r.*k.field, QString::fromUtf16(k.def)};
        }
        std::pair<QString, QString> operator()(const IntKeyOf<R>& k) const
        {
            // Integers go through the key's getter, so a conversion such as the lyrics offset's
            // 32-bit truncation applies both to what is written and to what is compared with the
            // default.
            return {QString::number(k.get(r)), QString::number(k.def)};
        }
        std::pair<QString, QString> operator()(const FlagKeyOf<R>& k) const
        {
            auto text = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
            return {text(r.*k.field), text(k.def)};
        }
        std::pair<QString, QString> operator()(const RealKeyOf<R>& k) const
        {
            return {realText(k.get(r)), realText(k.def)};
        }
    };
    // Dispatches on the variant alternative held by the key, so each field kind renders its value
    // and default in the same way.
    return std::visit(Visitor{r}, key.field);
}

// Writes the keys of one record into `section`. False when a value cannot
// be stored (a line break would forge keys).
template <typename R>
bool writeKeys(platform::IniFile& ini, const QString& section, const R& r, const std::vector<KeyOf<R>>& keys,
               bool musicFile = false)
{
    for (const KeyOf<R>& key : keys) {
        const auto [text, def] = keyTexts(key, r);
        // Stops at the first failed write, leaving the earlier keys of the section in `ini`; both
        // callers then erase the section themselves.
        if (shouldWrite(key, r, musicFile, text, def) && !ini.writeString(section, QLatin1String(key.name), text))
            return false;
    }
    return true;
}

// True when a key other than those always written holds something.
template <typename R>
bool holdsSomething(const R& r, const std::vector<KeyOf<R>>& keys)
{
    // Always keys are skipped because they would count every time; musicFile is false here, so
    // MusicFileAlways keys never count.
    return std::any_of(keys.begin(), keys.end(), [&](const KeyOf<R>& key) {
        const auto [text, def] = keyTexts(key, r);
        return key.written != Written::Always && shouldWrite(key, r, false, text, def);
    });
}

// Writes one decoration section. A set file that is gone is reported and
// switches the decoration off in `r`. False when the section could not be
// stored as it stands.
template <typename R>
bool writeSection(platform::IniFile& ini, const SectionOf<R>& section, R& r, ListFileMode mode,
                  FolderCopier& copier, const QString& path, platform::Notifier& notifier)
{
    // This step changes the caller's record, so the cleared file and the switched-off flag remain
    // in the caller's Decorations after the save.
    if (section.file) {
        QString& file = r.*section.file;
        if (!file.isEmpty() && !isFile(file)) {
            notifier.error(missingFileMessage(file));
            file.clear();
            r.*section.enabled = false;
        }
    }
    // Copies and renamed paths below touch only this copy, so the caller's decoration keeps its
    // original paths.
    R stored = r;
    if (section.file && (stored.*section.file).isEmpty()) {
        stored.*section.enabled = false;
        // A section without a file is saved, switched off, only when it may be kept without one
        // and some key other than the Always keys differs from its default. Otherwise nothing is
        // written, and this still counts as success.
        if (!(section.keptWithoutFile && holdsSomething(stored, section.keys)))
            return true;
    }
    if (mode == ListFileMode::Relative) {
        BesideStore beside(copier, notifier);
        if (section.file && !(stored.*section.file).isEmpty()) {
            const auto name = copier.copy(stored.*section.file);
            // A failed file copy leaves the section unwritten; the copier has already reported it.
            if (!name)
                return false;
            stored.*section.file = *name;
        }
        if (section.edge)
            beside.copyOrClear(stored.*section.edge);
        if (section.stickers)
            stored.*section.stickers = beside.stickers(stored.*section.stickers);
        // A failed edge or sticker copy likewise leaves the section unwritten.
        if (!beside.copied())
            return false;
    }
    const QString name = QLatin1String(section.name);
    if (!writeKeys(ini, name, stored, section.keys)) {
        // Erasing drops the keys already written, so no partial section is saved.
        ini.eraseSection(name);
        notifier.error(saveFailedMessage(path));
        return false;
    }
    return true;
}

bool writeDecorations(platform::IniFile& ini, Decorations& decorations, ListFileMode mode, FolderCopier& copier,
                      const QString& path, platform::Notifier& notifier)
{
    bool complete = true;
    forEachDecorationSection(decorations, [&](const auto& section, auto& record) {
        // writeSection comes before `&& complete`, so one failed section cannot short-circuit the
        // calls for later ones; every section is tried.
        complete = writeSection(ini, section, record, mode, copier, path, notifier) && complete;
    });
    return complete;
}

QString templateText(const DocumentOptions& o)
{
    const QString separator = QStringLiteral("|_|");
    // Caption "A" and file "f" give "A|_|f" when presetTag is 0, and "A|_|7|_|f" when it is 7.
    return o.presetTag == 0
        ? o.templateCaption + separator + o.templateFile
        : o.templateCaption + separator + QString::number(o.presetTag) + separator + o.templateFile;
}

bool writeOptions(platform::IniFile& ini, const DocumentOptions& o)
{
    const QString s = QStringLiteral("Options");
    // The && chain stops at the first failed write, and the caller erases the section.
    bool ok = ini.writeString(s, QStringLiteral("0"), o.profileKey)
        && ini.writeString(s, QStringLiteral("1"), o.profileText)
        && ini.writeString(s, QStringLiteral("2"), o.watermarkResolution)
        && ini.writeString(s, QStringLiteral("3"), o.layersResolution)
        && ini.writeString(s, QStringLiteral("6"), templateText(o));
    // Custom width and height are only stored when they differ from those of a default-constructed
    // DocumentOptions.
    if (ok && o.customWidth != DocumentOptions{}.customWidth)
        ok = ini.writeInteger(s, QStringLiteral("4"), o.customWidth);
    if (ok && o.customHeight != DocumentOptions{}.customHeight)
        ok = ini.writeInteger(s, QStringLiteral("5"), o.customHeight);
    return ok;
}

} // namespace

bool writeListFile(const QString& path, const MediaList& list, const DocumentOptions* options,
                   ListFileMode mode, platform::Notifier& notifier, Decorations* decorations)
{
    // An empty list writes no file: an existing one is removed, and a missing one counts as
    // success.
    if (list.empty()) {
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            notifier.error(saveFailedMessage(path));
            return false;
        }
        return true;
    }

    const QFileInfo target(path);
    // The list files of a document share the folder with the copies.
    FolderCopier copier(target.absolutePath(),
                        {QLatin1String(kPictureListName), QLatin1String(kMusicListName), target.fileName()},
                        notifier);
    // Without options this is a music list file: MusicFileAlways keys are written, and decorations
    // and options are skipped.
    const bool musicFile = options == nullptr;
    platform::IniFile ini;
    // The version section comes first; a failure here is not checked.
    ini.writeString(QStringLiteral("Ver"), QStringLiteral("v"), QString::number(kListFileVersion));

    bool complete = true;
    // Sections are named by list position, so a skipped record leaves a gap such as "0", "2".
    for (int position = 0; position < list.size(); ++position) {
        const TMyRec& item = *list.at(position);
        // A record whose media file is gone is reported and left out, without clearing `complete`.
        if (!isFile(item.OriginalImageFileName)) {
            notifier.error(missingFileMessage(item.OriginalImageFileName));
            continue;
        }
        // Later rewrites of file references change only this copy, never the list's records.
        TMyRec stored = item;
        const QString section = QString::number(position);
        if (mode == ListFileMode::Relative && !storeBeside(stored, copier, notifier)) {
            complete = false;
            continue;
        }
        if (!writeKeys(ini, section, stored, itemKeys(), musicFile)) {
            ini.eraseSection(section);
            notifier.error(saveFailedMessage(item.OriginalImageFileName));
            complete = false;
        }
    }
    // writeDecorations can change `decorations`, clearing files that are gone.
    if (options && decorations && !writeDecorations(ini, *decorations, mode, copier, path, notifier))
        complete = false;
    if (options && !writeOptions(ini, *options)) {
        ini.eraseSection(QStringLiteral("Options"));
        notifier.error(saveFailedMessage(path));
        complete = false;
    }

    // A failed save returns false whatever `complete` says; otherwise `complete` is false when
    // something was left out of the saved file.
    if (!ini.saveAs(path)) {
        notifier.error(saveFailedMessage(path) + QLatin1Char('\n') + ini.errorString());
        return false;
    }
    return complete;
}

} // namespace vexa::model
