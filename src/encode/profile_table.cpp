/*
 * Builds the table of output profiles from the delivered file, lays the user's stored changes from
 * the settings file over it, and keeps both texts for every row. Every text that enters a row
 * passes isTableProfile first. load reads the delivered rows, then the storage key, and only then
 * the stored changes, because decoding needs that key. Changes are written back under the row
 * number and encoded with the same key.
 */
#include "encode/profile_table.h"

#include "encode/output_profile.h"
#include "model/param_grid.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"

#include <QRegularExpression>

namespace vexa::encode {

namespace {

const QString kProfileSection = QStringLiteral("Profile");
const QString kOptions = QStringLiteral("options");

// It returns false so that callers can write "return fail(...)" or place it after "||".
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool saveIfStored(const platform::IniFile& settings, QString* error)
{
    // An empty path means settings held only in memory, and having nothing to save counts as
    // success.
    if (settings.path().isEmpty() || settings.save())
        return true;
    return fail(error, settings.errorString());
}

} // namespace

bool isTableProfile(const QString& text, QString* error)
{
    // parseProfile fills *error itself when it refuses the text.
    const auto profile = parseProfile(text, error);
    if (!profile)
        return false;
    const QString problem = listsProblem(*profile);
    // Because fail returns false, a non-empty problem both sets *error and yields false.
    return problem.isEmpty() || fail(error, problem);
}

QString ProfileTable::deliveredFilePath()
{
    return platform::joinPath(platform::AppPaths::current().dataDir(), QStringLiteral("VXZPV.vxm"));
}

std::optional<ProfileTable> ProfileTable::load(const QString& deliveredPath, platform::IniFile& settings,
                                               QString* error)
{
    // The delivered values are the profile texts in plain UTF-8: they hold
    // nothing secret, and plain text keeps the file reviewable.
    const platform::IniFile file(deliveredPath);
    ProfileTable table;
    table.keys_ = file.keys(kProfileSection);
    // An empty section and one with more than kMaxRows keys are both refused.
    if (table.keys_.isEmpty() || table.keys_.size() > kMaxRows) {
        fail(error, QStringLiteral("%1 holds no usable [Profile] section").arg(deliveredPath));
        return std::nullopt;
    }
    // A key must be one to three digits. Rows are found by their position in keys_, not by the
    // key's value.
    static const QRegularExpression decimal(QStringLiteral("\\A[0-9]{1,3}\\z"));
    for (const QString& key : table.keys_) {
        const QString text = file.readString(kProfileSection, key);
        QString why;
        // One invalid delivered profile refuses the whole file, not just its row.
        if (!decimal.match(key).hasMatch() || !isTableProfile(text, &why)) {
            fail(error, QStringLiteral("%1: profile \"%2\" is invalid: %3").arg(deliveredPath, key, why));
            return std::nullopt;
        }
        // Both copies start as the delivered text.
        table.rows_.push_back({text, text});
    }
    table.storageKey_ = profileKeyFromSettings(settings);
    table.readStoredChanges(settings);
    return table;
}

void ProfileTable::readStoredChanges(platform::IniFile& settings)
{
    // After a migration the section has been erased, so there is nothing to read. The save gets no
    // error target.
    if (migrateStoredProfiles(settings)) {
        saveIfStored(settings, nullptr);
        return;
    }
    for (int r = 0; r < rowCount(); ++r) {
        // Stored changes are keyed by the zero-based row number, not by the delivered key.
        const auto stored = settings.value(kProfileSection, QString::number(r));
        if (!stored)
            continue;
        const auto text = decodeStoredProfile(*stored, storageKey_);
        // The reason is preset for the case where decoding fails. isTableProfile overwrites it
        // when the check fails.
        QString why = QStringLiteral("it cannot be decoded");
        if (text && isTableProfile(*text, &why))
            rows_[static_cast<size_t>(r)].current = *text;
        else
            refusals_.push_back({r, why});
    }
}

QString ProfileTable::current(int row) const
{
    return hasRow(row) ? rows_[static_cast<size_t>(row)].current : QString();
}

QString ProfileTable::delivered(int row) const
{
    return hasRow(row) ? rows_[static_cast<size_t>(row)].delivered : QString();
}

int ProfileTable::validRow(int index) const
{
    if (hasRow(index))
        return index;
    // When row 1 is missing, the table has only one row, so row 0 is used.
    return hasRow(kDefaultRow) ? kDefaultRow : 0;
}

int ProfileTable::rowOfKey(const QString& key) const
{
    // indexOf gives -1 for an unknown key, and validRow turns that into the default row.
    return validRow(static_cast<int>(keys_.indexOf(key.trimmed())));
}

int ProfileTable::storedProfileIndex(const platform::IniFile& settings) const
{
    const long long index = settings.readInteger(kOptions, QStringLiteral("ProfileIndex"), kDefaultRow);
    // An out-of-range value becomes -1 and so the default row. For example, 300 gives row 1.
    return validRow(index >= 0 && index <= kMaxRows ? static_cast<int>(index) : -1);
}

bool ProfileTable::storeChange(int row, const QString& text, platform::IniFile& settings, QString* error)
{
    if (!hasRow(row))
        return fail(error, QStringLiteral("no profile row %1").arg(row));
    // The check runs before any change, so a refused text leaves the row and the settings
    // untouched.
    if (!isTableProfile(text, error))
        return false;
    rows_[static_cast<size_t>(row)].current = text;
    settings.writeString(kProfileSection, QString::number(row), encodeStoredProfile(text, storageKey_));
    return saveIfStored(settings, error);
}

void ProfileTable::resetToDelivered(int row)
{
    if (hasRow(row))
        rows_[static_cast<size_t>(row)].current = rows_[static_cast<size_t>(row)].delivered;
}

int ProfileTable::applyDocumentProfile(const QString& key, const QString& text, QString* refusedBecause)
{
    const int row = rowOfKey(key);
    // The row is indexed without a check, since rowOfKey only returns an existing row or the
    // fallback row 0 or 1.
    Row& r = rows_[static_cast<size_t>(row)];
    QString why;
    // A text without "||" counts as no profile: the delivered text returns and no refusal is
    // reported.
    const bool stated = text.contains(QStringLiteral("||"));
    const bool usable = stated && isTableProfile(text, &why);
    r.current = usable ? text : r.delivered;
    if (refusedBecause)
        *refusedBecause = stated && !usable ? why : QString();
    return row;
}

void ProfileTable::writeToGrid(model::ParamGrid& grid) const
{
    for (int r = 0; r < rowCount(); ++r) {
        grid.setCell(model::ParamGrid::ProfileCurrent, r, current(r));
        grid.setCell(model::ParamGrid::ProfileLoaded, r, delivered(r));
    }
}

bool migrateStoredProfiles(platform::IniFile& settings)
{
    // A missing version reads as 0 and is migrated. For example, 109 is erased, while 110 is kept.
    if (settings.readInteger(kOptions, QStringLiteral("ProfileVersion"), 0) > 109)
        return false;
    // This changes the settings in memory only, and the caller decides whether to save.
    settings.eraseSection(kProfileSection);
    settings.writeInteger(kOptions, QStringLiteral("ProfileVersion"), ProfileTable::kProfileVersion);
    return true;
}

} // namespace vexa::encode
