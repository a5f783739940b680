/*
 * Describes the global decoration sections of the picture-list file as tables of keys. Header and
 * trailer share one layout; VFrame, BG and Logo hold fields of the project-wide Decorations. The
 * writer and the reader both walk these tables through forEachDecorationSection, so each key's
 * name, write rule, default and range are set once here. The tables are built on first use into a
 * function-local static.
 */
#include <QtGlobal>
#include <algorithm>
#include <cstdint>

#include "model/list_file.h"

namespace vexa::model::list_file_detail {

namespace {

// Upper bounds of the clip aspect and rate keys; a read value above them, or below 0.01, reads as
// the key's default.
constexpr long long kMaxAspect = 100;
constexpr long long kMaxRate = 1000;

// The duration is stored as a 32-bit number: a longer one is kept at the
// largest it can hold rather than wrapped to a negative time.
IntKeyOf<SegmentDecoration> segmentDuration()
{
    // Example: a duration of 3,000,000,000 is written as 2,147,483,647, and a negative one as 0.
    // The setter stores the value unchanged, because the reader has already checked it against [0,
    // INT32_MAX].
    return {[](const SegmentDecoration& s) -> long long {
                return std::clamp<long long>(s.duration, 0, INT32_MAX);
            },
            [](SegmentDecoration& s, long long v) { s.duration = v; }, 5 * kSecond, 0, INT32_MAX};
}

// Header and trailer share their keys. The kind comes before the clip-only
// keys: readers take it first to know whether those apply.
SectionOf<SegmentDecoration> segmentSection(const char* name)
{
    using W = Written;
    using S = SegmentDecoration;
    // The defaults come from a default-constructed record, so changing SegmentDecoration's
    // initialisers changes what is omitted and what a bad value reads as.
    const S def;
    // Both segment sections look their file up in any case and are never written without it.
    return {name,
            {
                {"0", W::UnlessDefault, FlagKeyOf<S>{&S::enabled, def.enabled}},
                {"1", W::UnlessDefault, integer<&S::kind>(S::Picture, S::Picture, S::Clip)},
                {"2", W::Always, TextKeyOf<S>{&S::file, u""}},
                {"3", W::UnlessDefault, TextKeyOf<S>{&S::texts, u""}},
                {"4", W::UnlessDefault, TextKeyOf<S>{&S::stickers, u""}},
                {"5", W::UnlessDefault, TextKeyOf<S>{&S::edge, u""}},
                {"7", W::UnlessDefault, segmentDuration()},
                {"8", W::UnlessDefault, FlagKeyOf<S>{&S::soundFlag, def.soundFlag}},
                {"9", W::UnlessDefault, FlagKeyOf<S>{&S::keptFlag, def.keptFlag}},
                {"10", W::ClipUnlessDefault, real<&S::clipAspect>(def.clipAspect, 0.01, kMaxAspect)},
                {"11", W::ClipUnlessDefault, real<&S::clipRate>(def.clipRate, 0.01, kMaxRate)},
            },
            &S::file,
            &S::enabled,
            &S::edge,
            &S::stickers,
            true,
            false};
}

} // namespace

const DecorationSections& decorationSections()
{
    using W = Written;
    using D = Decorations;
    // As with sections, this static is built once, on the first call.
    static const D def;
    // VFrame has only a file and a switch. BG sets keptWithoutFile so its colour is written with
    // no file. Logo has no file or switch, only sticker layers, whose files are checked and copied
    // like an item's.
    static const DecorationSections sections{
        segmentSection("Header"),
        segmentSection("Trailer"),
        {"VFrame",
         {
             {"0", W::Always, TextKeyOf<D>{&D::videoEdgeFile, u""}},
             {"1", W::UnlessDefault, FlagKeyOf<D>{&D::videoEdgeEnabled, def.videoEdgeEnabled}},
             {"2", W::UnlessDefault, FlagKeyOf<D>{&D::showEdgeInHeader, def.showEdgeInHeader}},
             {"3", W::UnlessDefault, FlagKeyOf<D>{&D::showEdgeInTrailer, def.showEdgeInTrailer}},
         },
         &D::videoEdgeFile,
         &D::videoEdgeEnabled},
        {"BG",
         {
             {"0", W::Always, TextKeyOf<D>{&D::backgroundFile, u""}},
             {"1", W::UnlessDefault, FlagKeyOf<D>{&D::backgroundEnabled, def.backgroundEnabled}},
             {"2", W::UnlessDefault, integer<&D::backgroundColour>(def.backgroundColour, 0, 0xFFFFFF)},
         },
         &D::backgroundFile,
         &D::backgroundEnabled,
         nullptr,
         nullptr,
         false,
         true},
        {"Logo",
         {
             {"11", W::UnlessDefault, TextKeyOf<D>{&D::watermarkTexts, u""}},
             {"21", W::UnlessDefault, TextKeyOf<D>{&D::watermarkStickers, u""}},
             {"30", W::UnlessDefault, FlagKeyOf<D>{&D::showWatermarkInHeader, def.showWatermarkInHeader}},
             {"31", W::UnlessDefault, FlagKeyOf<D>{&D::showWatermarkInTrailer, def.showWatermarkInTrailer}},
         },
         nullptr,
         nullptr,
         nullptr,
         &D::watermarkStickers},
    };
    // The reference stays valid for the whole run, since it points into a static.
    return sections;
}

} // namespace vexa::model::list_file_detail
