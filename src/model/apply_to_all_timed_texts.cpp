/*
 * Rewrites the timed texts of every picture from the editor's layer. Each entry's parameters are
 * parsed and written back through the layer codec, and only pictures whose list text actually
 * changed are returned.
 */
#include "model/apply_to_all_timed_texts.h"

namespace vexa::model {

namespace {

// Goes through the codec, not a splice at the first "@": a text such as an
// e-mail address holds "@" of its own.
QString rewrittenParameters(const QString& parameters, TimedTextPart part, const TextLayer& editor)
{
    TextLayer layer = editor;
    // For one effect, the entry's own fields are kept and only that effect comes from the editor.
    if (part != TimedTextPart::AllParameters) {
        layer = ParseTextLayer(parameters);
        if (part == TimedTextPart::EnterEffect)
            layer.enterEffect = editor.enterEffect;
        else
            layer.exitEffect = editor.exitEffect;
    }
    // Forced in every case, so an entry always comes back as a timed text.
    layer.form = TextForm::Timed;
    return WriteTextLayer(layer);
}

} // namespace

QString rewriteTimedTexts(const QString& list, TimedTextPart part, const TextLayer& editor)
{
    std::vector<LayerEntry> entries = ParseLayerList(list);
    if (entries.empty())
        return list;
    for (LayerEntry& entry : entries)
        entry.parameters = rewrittenParameters(entry.parameters, part, editor);
    return SerializeLayerList(entries);
}

std::vector<AppliedItem> applyTimedTextToAll(const std::vector<TMyRec>& items, TimedTextPart part,
                                             const TextLayer& editor)
{
    std::vector<AppliedItem> changed;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TMyRec& item = items[static_cast<std::size_t>(i)];
        if (item.isClip() || item.VideoAddTexts.isEmpty())
            continue;
        const QString rewritten = rewriteTimedTexts(item.VideoAddTexts, part, editor);
        // An unchanged list yields no item, so an empty result means nothing to write back.
        if (rewritten == item.VideoAddTexts)
            continue;
        AppliedItem applied{i, item};
        applied.item.VideoAddTexts = rewritten;
        changed.push_back(std::move(applied));
    }
    return changed;
}

} // namespace vexa::model
