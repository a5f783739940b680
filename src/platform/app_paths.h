#pragma once

#include <QString>

namespace vexa::platform {

// Where things live. The installed data folder is read-only; everything the
// product writes goes to per-user folders. Folder paths end with '/', so that
// names can be appended as the stored formats expect.
class AppPaths {
public:
    // The folders in force for this process (see configure()).
    static const AppPaths& current();
    // Points the process at other roots: tests and --data use it. Empty
    // arguments keep the default for that folder.
    static void configure(const QString& dataDir, const QString& configDir, const QString& cacheDir);

    QString dataDir() const { return dataDir_; }          // languages, profiles, templates, pictures
    QString configDir() const { return configDir_; }      // settings
    QString cacheDir() const { return cacheDir_; }        // temporary, baked pictures, video buffer
    QString stickerDir() const { return dataDir_ + QStringLiteral("pictures/adorn/"); } // the sticker gallery's PNGs
    // The edge galleries' PNGs: decorative frames, then frames for shops.
    QString edgeDir() const { return dataDir_ + QStringLiteral("pictures/rim/"); }
    QString shopEdgeDir() const { return dataDir_ + QStringLiteral("pictures/rim1/"); }
    // The edges the user imported: per user, since the data folder is read-only.
    // Not created here; importing makes it when first needed.
    QString importedEdgeDir() const { return configDir_ + QStringLiteral("pictures/rim2/"); }
    QString settingsFile() const { return configDir_ + QStringLiteral("Settings.vxs"); }
    QString tempDir() const { return cacheDir_ + QStringLiteral("Temp/"); }     // the last document, the preview
    // The edited pictures baked for the video (render/bake_cache.h); private
    // (mode 0700), made by makePrivateFolder() when first written to.
    QString bakeDir() const { return cacheDir_ + QStringLiteral("Baked/"); }
    QString videoBufferDir() const { return cacheDir_ + QStringLiteral("VideoBuffer/"); }
    QString galleryThumbnailDir() const { return cacheDir_ + QStringLiteral("gallery-thumbnails/"); }
    QString documentsDir() const;                         // default for documents and output

    // A private scratch folder (mode 0700) under the cache folder, created on
    // first use; the product's replacement for the shared system temp folder.
    // Empty when the folder cannot be made safe; error then says why.
    QString privateTempDir(QString* error = nullptr) const;

    // Creates the per-user folders that do not exist yet; false if one cannot be made.
    bool ensureFolders(QString* error = nullptr) const;

private:
    QString dataDir_, configDir_, cacheDir_;
};

// Makes `path` (and the folders above it) a folder of this user's with mode
// 0700, refusing one another user or a link put there. Empty on success,
// else the reason.
QString makePrivateFolder(const QString& path);

// Joins a folder and a name with exactly one '/' between them.
QString joinPath(const QString& folder, const QString& name);
// A folder path with a trailing '/'.
QString withTrailingSeparator(const QString& folder);

} // namespace vexa::platform
