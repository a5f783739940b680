#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vexa::app {

// The status line while a file joins the picture list: "添加文件 : name".
QString addFileStatusText(const QString& path);

// A file the user gave that could not be added, and why.
struct BadFile {
    enum class Reason { Missing, Unreadable, NotMedia };
    QString path;
    Reason reason = Reason::Unreadable;
};

// One message for the files of one drop or choice that could not be added:
// a single missing or unreadable file gets its own message, several (or a
// file that is no picture, clip or music) one list naming each with its
// reason. Empty when there are none.
QString badFilesMessage(const std::vector<BadFile>& files);

} // namespace vexa::app
