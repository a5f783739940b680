/*
 * Turns text-layer outcomes into user messages: each function fills a template from the language
 * table's "Dialog" section with its arguments, and either returns the text or hands it to the
 * notifier as a note or a warning.
 */
#include "shell/layer_messages.h"

#include <set>

#include "overlay/font_map.h"
#include "platform/notifier.h"
#include "platform/text_format.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

QString dialogText(const char* key, std::initializer_list<platform::FormatArg> args)
{
    return platform::formatText(langText("Dialog", key), args);
}

} // namespace

void tellLengthenedPictures(platform::Notifier& notifier, const std::vector<LengthenedPicture>& pictures)
{
    // Pairs already told, so pictures with the same text count and needed time give a single note;
    // three pictures each with 2 texts needing 5 s give one. The time is shown in seconds by
    // dividing the micros by model::kSecond.
    std::set<std::pair<int, model::Micros>> told;
    for (const LengthenedPicture& p : pictures)
        if (told.insert({p.texts, p.need}).second)
            notifier.inform(dialogText("TimedTextsLengthened", {p.texts, static_cast<double>(p.need) / model::kSecond,
                                                                QStringLiteral("\n")}));
}

void tellMissingFonts(platform::Notifier& notifier, const QStringList& fonts)
{
    if (fonts.isEmpty())
        return;
    notifier.warn(dialogText("MissingFonts", {fonts.join(QStringLiteral("、")), overlay::installedFamily(fonts.first())}));
}

QString unreadableTextsFileText(const QString& file)
{
    return dialogText("TextsFileUnreadable", {file});
}

QString extraTextLinesText(const QString& file, int lines, int pictures)
{
    return dialogText("ExtraTextLines", {file, lines, pictures});
}

} // namespace vexa::app
