#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vexa::app {

// The status line while a file joins the picture list: "添加文件 : name".
QString addFileStatusText(const QString& path);
// The hint after the first pictures were added: where the editing starts.
QString addedPicturesHintText();

// A file the user gave that could not be added, and why.
struct BadFile {
    enum class Reason { Missing, Unreadable, NotMedia };
    BadFile(QString file, Reason why, QString words = {})
        : path(std::move(file)), reason(why), problem(std::move(words)) {}
    QString path;
    Reason reason = Reason::Unreadable;
    QString problem;   // the loader's own words, naming the file, when it had any
};

// One message for the files of one drop or choice that could not be added:
// a single missing or unreadable file gets its own message, several (or a
// file that is no picture, clip or music) one list naming each with its
// reason (or the loader's own words). Empty when there are none.
QString badFilesMessage(const std::vector<BadFile>& files);

} // namespace vexa::app
