#pragma once

#include <QString>
#include <vector>

namespace vexa::app {

// One page of the tutorial: a picture of the window and what it says.
struct TutorialPage {
    QString picture;   // path of the page's PNG
    QString caption;
};

// The tutorial as installed: "page-1.png", "page-2.png", ... in `folder`
// with one caption a line in "captions.txt" (UTF-8). Pages run until the
// first picture that is missing; empty when there is none, which is a broken
// installation.
std::vector<TutorialPage> readTutorialPages(const QString& folder);

// The folder of the installed tutorial.
QString installedTutorialFolder();

// Said when the tutorial is not installed.
QString tutorialMissingText();

} // namespace vexa::app
