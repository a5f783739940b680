#pragma once

#include "encode/stored_profile.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vexa::platform {
class IniFile;
}
namespace vexa::model {
class ParamGrid;
}

namespace vexa::encode {

// The table of output profiles: each row as delivered with the program and as
// currently set (the user's changes applied). Every text the table holds has
// been parsed and checked, so the profile in force is always usable.
class ProfileTable {
public:
    static constexpr int kProfileVersion = 110;
    static constexpr int kDefaultRow = 1;
    static constexpr int kMaxRows = 255;

    // The delivered profile file in the data folder.
    static QString deliveredFilePath();

    // Reads the delivered profiles, then the changes stored in the settings
    // file. Stored changes of a profile version up to 109 (or none) are
    // dropped and the version 110 is written; a stored change that does not
    // decode or check leaves its row as delivered. The settings file is saved
    // when it changed and has a path. Nothing, with the reason in *error, when
    // the delivered file is missing or any of its profiles is invalid.
    static std::optional<ProfileTable> load(const QString& deliveredPath, platform::IniFile& settings,
                                            QString* error = nullptr);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The keys of the delivered file in row order (`ProfilIndexList`).
    const QStringList& ProfilIndexList() const { return keys_; }
    QString current(int row) const;     // empty for a row that does not exist
    QString delivered(int row) const;

    // The row for a stored index: the index when it names a row, else row 1.
    int validRow(int index) const;
    // The row of a document's profile key; row 1 when no row has that key.
    int rowOfKey(const QString& key) const;
    // [options] ProfileIndex as a row.
    int storedProfileIndex(const platform::IniFile& settings) const;

    // The settings dialog's OK: a valid text becomes the row's current profile
    // and is stored in the settings file (saved when it has a path). False,
    // with nothing changed, for an invalid text or row.
    bool storeChange(int row, const QString& text, platform::IniFile& settings, QString* error = nullptr);
    // Restore defaults: the row's current profile becomes the delivered one,
    // in memory only (the settings file changes at the next OK).
    void resetToDelivered(int row);
    // A document's profile: its key chooses the row (row 1 when unknown); a
    // valid text holding "||" becomes that row's current profile, anything
    // else restores the delivered one. Returns the row. A text that holds
    // "||" but is refused (a frame rate or size beyond the bounds, an unknown
    // codec) leaves why in *refusedBecause (empty otherwise).
    int applyDocumentProfile(const QString& key, const QString& text, QString* refusedBecause = nullptr);

    // A stored change of a row that does not decode or check: the row stays
    // as delivered.
    struct Refusal {
        int row = 0;
        QString why;
    };
    // What load() refused; empty when everything stored was used. The faces
    // show these as warnings.
    const std::vector<Refusal>& refusals() const { return refusals_; }

    // Columns 10 (current) and 11 (delivered) of the parameter grid.
    void writeToGrid(model::ParamGrid& grid) const;

private:
    struct Row {
        QString current;
        QString delivered;
    };
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    void readStoredChanges(platform::IniFile& settings);

    QStringList keys_;
    std::vector<Row> rows_;
    std::vector<Refusal> refusals_;
    ProfileKey storageKey_ = kDefaultProfileKey;
};

// Profile changes stored by a version up to 109 (or with no version) do not
// fit the current profiles: the [Profile] section is erased and version 110
// written, in memory. True when the settings changed.
bool migrateStoredProfiles(platform::IniFile& settings);

// A profile text that the table can hold: it parses, checks, and its lists
// can be offered by the settings dialog.
bool isTableProfile(const QString& text, QString* error = nullptr);

} // namespace vexa::encode
