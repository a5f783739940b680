#pragma once

#include <QString>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/decorations.h"
#include "model/media_item.h"
#include "model/media_list.h"

namespace vexa::platform {
class IniFile;
class Notifier;
} // namespace vexa::platform

namespace vexa::model {

class Project;

// A list file holds one project list as an INI file: section "Ver" (v = 203),
// one section per item named by its position, and in the picture-list file
// the global sections after the items. Documents store the picture list as
// kPictureListName and the music list as kMusicListName.
inline constexpr const char* kPictureListName = "image.lif";
inline constexpr const char* kMusicListName = "music.lif";
inline constexpr int kListFileVersion = 203;
// More items than any project holds: a list file beyond it is refused before
// any item is read.
inline constexpr int kMaxListItems = 200000;

// Section "Options" of the picture-list file.
struct DocumentOptions {
    QString profileKey = QStringLiteral("0");  // key 0: the profile table's key of the chosen profile
    QString profileText;                       // key 1: empty when the file has none
    QString watermarkResolution;               // key 2
    QString layersResolution;                  // key 3
    int customWidth = 1280;                    // key 4
    int customHeight = 852;                    // key 5
    // Key 6: caption "|_|" [preset "|_|"] file.
    QString templateCaption = QStringLiteral("无场景");
    int presetTag = 0;
    QString templateFile = QStringLiteral("F.vxt");

    bool operator==(const DocumentOptions&) const = default;
};

// Absolute: paths stored as they are (simple documents, recovery copies).
// Relative: every file lives beside the list file under a plain name (full
// documents).
enum class ListFileMode { Absolute, Relative };

// Writes one list to `path`: the picture list with `options`, the music list
// with none. Relative: the media, lyrics, edge and sticker files are copied
// into the folder of `path` (a name taken by a different file gets "_1",
// "_2", ... before the extension; an identical copy is reused) and stored by
// their plain names, stickers as "|Z:|" + name. An item whose file is missing
// is reported and left out. An empty list writes no file and removes an
// existing one. The write is atomic. False, with the reason told to the
// notifier, when the file cannot be written or an item had to be left out
// because one of its files could not be copied or stored: the document is
// then incomplete and must not pass as saved.
// The picture list also stores `decorations` (when given) in the global
// sections; a decoration whose set file is missing is reported and switched
// off there, its file cleared.
bool writeListFile(const QString& path, const MediaList& list, const DocumentOptions* options,
                   ListFileMode mode, platform::Notifier& notifier, Decorations* decorations = nullptr);

struct ListReadResult {
    bool refusedVersion = false;  // written by another version: nothing read
    bool refusedCount = false;    // more than kMaxListItems items: nothing read
    int added = 0;                // items appended
    int dropped = 0;              // item sections skipped (file missing or refused)
    std::optional<DocumentOptions> options;  // the picture-list file's Options section
};

// Appends the items of a list file to the project's picture or music list
// (the file's first item decides: an Id holding "Pictrues" means pictures)
// under new Ids. Items whose file is missing, or in Relative mode is not a
// plain name beside the list file, are reported and skipped; missing lyrics,
// edge and sticker files are reported and cleared. A number outside its
// key's range reads as the key's default. A picture-list item whose stored
// kind (picture or clip) contradicts its file takes the kind and the fields
// of what the file is. A file of another version is refused (reported unless
// `quietVersion`), and so is one with more than kMaxListItems items. A
// picture-list file replaces the project's decorations by its global
// sections (an absent section reads as defaults); their files are checked
// as the items' are, and a decoration whose file is missing is switched off.
// A missing or unreadable file reads as empty. Ends with a status refresh of the project; the document
// flags are the caller's.
ListReadResult readListFile(const QString& path, Project& project, ListFileMode mode,
                            bool quietVersion, platform::Notifier& notifier);

// Shared by the writer and the reader.
namespace list_file_detail {

// When the writer stores an item key.
enum class Written {
    Always,
    UnlessDefault,      // omitted when the value is the key's default
    ClipUnlessDefault,  // clips only (readers skip it for other items), omitted at the default
    MusicFileAlways,    // music-list file only, always
    WithCrop,           // when CutImageMode >= 0
};

// One stored key of a record R: its field, default and (numbers) the range
// a read value must lie in, else it reads as the default.
template <typename R>
struct TextKeyOf {
    QString R::* field;
    const char16_t* def;
};
template <typename R>
struct IntKeyOf {
    long long (*get)(const R&);
    void (*set)(R&, long long);
    long long def, min, max;  // a value outside [min, max] reads as def
};
template <typename R>
struct FlagKeyOf {
    bool R::* field;
    bool def;
};
template <typename R>
struct RealKeyOf {
    double (*get)(const R&);
    void (*set)(R&, double);
    double def, min, max;
};

template <typename R>
struct KeyOf {
    const char* name;
    Written written;
    std::variant<TextKeyOf<R>, IntKeyOf<R>, FlagKeyOf<R>, RealKeyOf<R>> field;
    bool read = true;  // the ImageFileName key is written but never read
};

using TextKey = TextKeyOf<TMyRec>;
using IntKey = IntKeyOf<TMyRec>;
using FlagKey = FlagKeyOf<TMyRec>;
using RealKey = RealKeyOf<TMyRec>;
using ItemKey = KeyOf<TMyRec>;

// The record a member pointer belongs to.
template <typename M>
struct MemberOf;
template <typename R, typename T>
struct MemberOf<T R::*> {
    using Record = R;
};

// A numeric key over a member field of any integral type.
template <auto Field>
auto integer(long long def, long long min, long long max)
{
    using R = typename MemberOf<decltype(Field)>::Record;
    return IntKeyOf<R>{[](const R& r) -> long long { return static_cast<long long>(r.*Field); },
                       [](R& r, long long v) {
                           r.*Field = static_cast<std::remove_cvref_t<decltype(r.*Field)>>(v);
                       },
                       def, min, max};
}

// A floating-point key; an integral field takes the value rounded.
template <auto Field>
auto real(double def, double min, double max)
{
    using R = typename MemberOf<decltype(Field)>::Record;
    return RealKeyOf<R>{[](const R& r) -> double { return static_cast<double>(r.*Field); },
                        [](R& r, double v) {
                            using T = std::remove_cvref_t<decltype(r.*Field)>;
                            if constexpr (std::is_integral_v<T>)
                                r.*Field = static_cast<T>(std::llround(v));
                            else
                                r.*Field = static_cast<T>(v);
                        },
                        def, min, max};
}

// The item keys in the order they are written.
const std::vector<ItemKey>& itemKeys();

// Keys written only for clips (Written::ClipUnlessDefault) ask this.
inline bool isClipRecord(const TMyRec& r) { return r.isVideo; }
inline bool isClipRecord(const SegmentDecoration& s) { return s.isClip(); }
inline bool isClipRecord(const Decorations&) { return false; }

// A global section of the picture-list file holding decorations of record R
// (a header or trailer, or the project-wide ones). A section with a file is
// written only when that file exists; a set file that is missing is reported
// and switches the decoration off.
template <typename R>
struct SectionOf {
    const char* name;
    std::vector<KeyOf<R>> keys;  // in the order they are written
    QString R::* file = nullptr;
    bool R::* enabled = nullptr;     // off without its file
    QString R::* edge = nullptr;     // an edge picture: copied into full documents
    QString R::* stickers = nullptr; // sticker layers: files copied, "|Z:|" form
    // Older writers stored the file name lower-cased: a missing name is
    // looked up again without regard to case.
    bool anyCaseFile = false;
    // Written without its file when another key holds something (the
    // background colour stands on its own).
    bool keptWithoutFile = false;
};

struct DecorationSections {
    SectionOf<SegmentDecoration> header, trailer;
    SectionOf<Decorations> videoEdge, background, watermark;
};
const DecorationSections& decorationSections();

// Calls f(section, record) for each decoration section in the order they
// are written.
template <typename F>
void forEachDecorationSection(Decorations& d, F&& f)
{
    const DecorationSections& s = decorationSections();
    f(s.header, d.header);
    f(s.trailer, d.trailer);
    f(s.videoEdge, d);
    f(s.background, d);
    f(s.watermark, d);
}

// A real number as the shortest text that reads back to it, with '.'.
QString realText(double value);

// The marker before a sticker path that stands for the list file's folder.
inline constexpr const char* kFolderMarker = "|Z:|";

// True for a name that stays in the folder it is joined to.
bool isPlainFileName(const QString& name);


} // namespace list_file_detail

} // namespace vexa::model
