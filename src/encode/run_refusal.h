#pragma once

#include <QString>
#include <utility>

namespace vexa::encode {

// Why a run did not start, for the window and vexa-cli to word alike.
struct RunRefusal {
    enum class Kind {
        None,
        NothingToMake,     // no picture or clip is left in the list
        TooLong,           // detail: the length check's words
        ProfileRefused,    // detail: the field and value that cannot be used
        OutputIsInput,     // file: the output; other: the input it would replace
        OutputExists,      // file: the output (no overwrite asked for)
        FolderNotCreated,  // file: the folder
        LowDiskSpace,      // file: the disk's root; freeMb
        SoundUnreadable,   // detail: the sound decoder's reason
        EncoderRefused,    // detail: the libraries' reason, naming the output
    };
    RunRefusal(Kind why = Kind::None, QString file_ = {}, QString other_ = {}, long long freeMb_ = 0,
               QString detail_ = {})
        : kind(why), file(std::move(file_)), other(std::move(other_)), freeMb(freeMb_), detail(std::move(detail_))
    {
    }

    Kind kind = Kind::None;
    QString file;
    QString other;
    long long freeMb = 0;
    QString detail;
};

} // namespace vexa::encode
