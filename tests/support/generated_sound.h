#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace vexa::test {

// Makes a file with the ffmpeg program: a sine tone (`seconds` long, in the
// container and codec the name's extension chooses), or with `withSound`
// false a short video without any sound. Empty when ffmpeg is missing or fails.
inline QString generateMedia(const QString& path, double seconds, bool withSound = true)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    const QString length = QString::number(seconds);
    QStringList args = {"-v", "error", "-y", "-f", "lavfi"};
    if (withSound)
        args << "-i" << QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(length) << "-ac" << "2";
    else
        args << "-i" << QStringLiteral("testsrc=size=64x48:rate=10:duration=%1").arg(length) << "-pix_fmt" << "yuv420p";
    args << path;
    QProcess process;
    process.start(ffmpeg, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return path;
}

// A WAV file (stereo 16-bit PCM, 44100 Hz) whose data chunk holds no sample.
inline QByteArray emptyWav()
{
    return QByteArray::fromHex("52494646240000005741564566"
                               "6d7420100000000100020044ac000010b1020004001000"
                               "6461746100000000");
}

} // namespace vexa::test
