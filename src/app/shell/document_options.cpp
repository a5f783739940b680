/*
 * Collects the values a saved document records from the app settings, the profile table and the
 * preset tag.
 */
#include "shell/document_options.h"

#include "encode/profile_table.h"
#include "shell/settings_store.h"

namespace vexa::app {

model::DocumentOptions documentOptionsFor(const Settings& settings, const encode::ProfileTable* profiles,
                                          int profileRow, int presetTag)
{
    model::DocumentOptions o;
    if (profiles) {
        const QStringList& keys = profiles->ProfilIndexList();
        // A row outside the key list gives an empty key instead of an out-of-range read. Without a
        // table, both profile fields keep their defaults.
        o.profileKey = profileRow >= 0 && profileRow < keys.size() ? keys.at(profileRow) : QString();
        o.profileText = profiles->current(profileRow);
    }
    o.customWidth = settings.CustomWidth;
    o.customHeight = settings.CustomHeight;
    o.templateCaption = settings.CTCaption;
    o.presetTag = presetTag;
    o.templateFile = settings.CurTemplate;
    return o;
}

} // namespace vexa::app
