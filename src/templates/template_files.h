#pragma once

#include <QString>

namespace vexa::templates {

// Where a template's files live under the data folder (a folder path ending
// in '/'): the template files in "Gjmb/Opt/", their pictures and videos in
// the folders named here.
struct TemplateFolders {
    explicit TemplateFolders(QString dataDir);
    // The folders of the installed data folder.
    static TemplateFolders installed();

    QString templates() const;          // Gjmb/Opt/: the template files
    QString backgroundVideos() const;   // Gjmb/dtsp/: BgFile1 and its frames
    QString backgrounds() const;        // Gjmb/jttp/: BgFile2 and its frames
    QString edges() const;              // Gjmb/wt/
    QString foregrounds() const;        // Gjmb/qjdh/

    // The template file of `name`; empty when the name is not a plain file
    // name (a folder part or ".." would leave the templates folder).
    QString templateFile(const QString& name) const;

private:
    QString gjmb_;
};

// A file a template names is there (an empty path: it names none).
bool partExists(const QString& path);

// The current template when the settings name none.
inline constexpr const char* kDefaultTemplate = "F.vxt";
inline constexpr const char* kTemplateSuffix = ".vxt";

} // namespace vexa::templates
