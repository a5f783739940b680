/*
 * Runs the probe command, printing for each file argument the Name=value fields a new list item
 * would get. probeOne tries a picture probe first, then the music intake for names that look like
 * music, then the clip thumbnail loader followed by newItemRecord. Records are separated by blank
 * lines through a flag that persists across files. Only global options are read, and every other
 * argument, even one starting with "-", is a file. The exit status is 0 when every file was read,
 * 1 when any was not, and 2 for a usage error.
 */
#include <QFileInfo>
#include <cstdio>

#include "cli/argument_names.h"
#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "shell/media_file_kinds.h"
#include "cli/project_options.h"
#include "model/music_intake.h"
#include "model/project.h"
#include "model/media_intake.h"
#include "model/thumbnail_loader.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"

namespace vexa::cli {

namespace {

void printField(const char* name, const QString& value)
{
    std::printf("%s=%s\n", name, qUtf8Printable(value));
}

void printField(const char* name, long long value)
{
    std::printf("%s=%lld\n", name, value);
}

// Booleans print as the words true and false, so the output reads the same on every platform.
void printField(const char* name, bool value)
{
    std::printf("%s=%s\n", name, value ? "true" : "false");
}

// Narrowed to double and printed with 10 significant digits: 30000/1001 prints as 29.97002997.
void printRate(const char* name, long double value)
{
    printField(name, QString::number(static_cast<double>(value), 'g', 10));
}

void printPicture(const QString& path, const platform::PictureProbe& probe)
{
    printField("File", typedName(path));
    printField("isVideo", false);
    printField("ImageSizeW", static_cast<long long>(probe.size.width()));
    printField("ImageSizeH", static_cast<long long>(probe.size.height()));
    printField("ImageFormat", probe.format);
}

void printClip(const QString& path, const model::TMyRec& d)
{
    printField("File", typedName(path));
    printField("isVideo", true);
    printField("PictureDelay", static_cast<long long>(d.PictureDelay));
    printRate("VideoFrameRate", d.VideoFrameRate);
    printRate("ReadVideoFrameRate", d.ReadVideoFrameRate);
    printField("hasAudio", d.hasAudio);
    printField("NeedConvert", d.NeedConvert);
    printField("hasConverted", d.hasConverted);
    printField("isVariableFrameRate", d.isVariableFrameRate);
    printField("VideoRotateNeeded", d.VideoRotateNeeded);
    printField("VideoRotateMode", static_cast<long long>(d.VideoRotateMode));
    // The aspect ratio prints with 6 significant digits.
    printField("AspectRatio", QString::number(d.AspectRatio, 'g', 6));
    printField("ImageSizeW", static_cast<long long>(d.ImageSizeW));
    printField("ImageSizeH", static_cast<long long>(d.ImageSizeH));
    printField("VideoAudioDuration", static_cast<long long>(d.VideoAudioDuration));
    printField("VideoAudioChannels", static_cast<long long>(d.VideoAudioChannels));
    printField("VideoBufferFileName", d.VideoBufferFileName);
}

void printMusic(const QString& path, const model::TMyRec& m)
{
    printField("File", typedName(path));
    printField("MusicDuration", static_cast<long long>(m.MusicDuration));
    printField("MusicFormat", m.MusicFormat);
}

// Prints one file's fields (a blank line before all but the first record);
// false when it is neither a picture nor a clip.
bool probeOne(const QString& path, platform::Notifier& notifier, bool& printedBefore)
{
    // Prints the blank line only before the second and later records, so a file that fails adds
    // neither a record nor a separator.
    const auto separate = [&printedBefore] {
        if (printedBefore)
            std::printf("\n");
        printedBefore = true;
    };
    const platform::PictureProbe picture = platform::probePicture(path);
    if (picture.status == platform::PictureStatus::Ok) {
        separate();
        printPicture(path, picture);
        return true;
    }
    // Missing covers both a path that does not exist and one that is not a regular file, such as a
    // directory, which QFileInfo::exists tells apart. Other failed statuses go on to the music and
    // clip checks.
    if (picture.status == platform::PictureStatus::Missing) {
        std::fprintf(stderr, "vexa-cli: %s: %s\n", qUtf8Printable(typedName(path)),
                     QFileInfo::exists(path) ? "not a regular file" : "no such file");
        return false;
    }
    // Music is recognized by its file name alone, before any attempt to read it as a clip.
    if (app::isMusicFileName(path)) {
        // Music goes through the same intake as adding it to the music list.
        model::Project project;
        // The intake must add exactly this one file; the temporary project only holds the record
        // for printing.
        if (model::addMusicFiles(project, {path}, notifier) != 1)
            return false;
        separate();
        printMusic(path, *project.music.at(0));
        return true;
    }
    const model::ThumbnailResult clip = model::loadThumbnailInfo(path, true);
    // A file that is neither a readable picture, music nor clip ends here with a false result.
    if (!clip.ok) {
        std::fprintf(stderr, "vexa-cli: %s: not a readable picture or video file\n",
                     qUtf8Printable(typedName(path)));
        return false;
    }
    // The record is built from the size entry and frame rate the thumbnail load found.
    const model::TMyRec item = model::newItemRecord(path, clip.sizeEntry, true, clip.frameRate, notifier);
    separate();
    printClip(path, item);
    return true;
}

int runProbe(const QStringList& args)
{
    // Other arguments starting with "-" stay file names, as they always were.
    QStringList files;
    OptionReader reader(args);
    while (!reader.atEnd()) {
        const QString a = reader.next();
        // Reset for each argument, so a bad value from a global option returns 2 straight away.
        bool bad = false;
        // A "--" is used up, and after it isOption is false, so global options are no longer read.
        // An argument no global option claims becomes a file, even one starting with "-".
        if (reader.endsOptions(a) || (reader.isOption(a) && readGlobalOption(a, reader, bad))) {
            if (bad)
                return 2;
            continue;
        }
        files << a;
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: probe needs at least one file\n");
        return 2;
    }
    CliNotifier notifier;
    bool allRead = true;
    bool printedBefore = false;
    // probeOne comes before &&, so every file is probed even after an earlier one failed.
    for (const QString& path : files)
        allRead = probeOne(path, notifier, printedBefore) && allRead;
    // Flushed so all records are written before the exit status is returned.
    std::fflush(stdout);
    return allRead ? 0 : 1;
}

} // namespace

Command probeCommand()
{
    return {"probe", "print the fields a picture, clip or music file would get as a new item",
            "probe FILE...\n\nPrints, for each file, the fields a new list item would get "
            "(Name=value per line).\n",
            runProbe};
}

} // namespace vexa::cli
