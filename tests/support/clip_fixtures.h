#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>

namespace vexa::test {

// The ffmpeg program that makes clips for the probe tests; empty when it is
// not installed (those tests are then skipped).
inline QString ffmpegProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

// Runs ffmpeg with `args` (overwriting, quiet); its standard output, or
// nothing when it failed.
inline std::optional<QByteArray> runFfmpeg(const QStringList& args)
{
    QProcess p;
    p.start(ffmpegProgram(), QStringList{"-v", "error", "-y"} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// The ffmpeg arguments of a small test clip: 320x240 H.264 at `rate` (an
// ffmpeg rate such as "30000/1001"), with a stereo tone unless silent.
inline QStringList clipArgs(const QString& rate, bool withSound, double seconds = 1.0)
{
    const QString d = QString::number(seconds);
    QStringList a{"-f", "lavfi", "-i",
                  QStringLiteral("testsrc2=size=320x240:rate=%1:duration=%2").arg(rate, d)};
    if (withSound)
        a << "-f" << "lavfi" << "-i" << QStringLiteral("sine=duration=%1").arg(d) << "-ac" << "2"
          << "-c:a" << "aac";
    a << "-pix_fmt" << "yuv420p" << "-c:v" << "libx264" << "-preset" << "ultrafast";
    return a;
}

// A variable-rate clip: one second at 30 fps, then frames twice as far apart.
inline QStringList variableRateArgs()
{
    return {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=30:duration=2",
            "-vf", "setpts='if(lt(N,30),N,30+(N-30)*2)/30/TB'", "-fps_mode", "vfr",
            "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast"};
}

// A clip whose left half is white and right half black, for telling turns apart.
inline QStringList leftWhiteArgs()
{
    return {"-f", "lavfi", "-i", "color=white:size=160x240:duration=0.2",
            "-f", "lavfi", "-i", "color=black:size=160x240:duration=0.2",
            "-filter_complex", "hstack", "-pix_fmt", "yuv420p", "-c:v", "libx264"};
}

// Copies `from` to `to` with ffmpeg's rotation tag set to `degrees`.
inline bool tagRotation(const QString& from, const QString& to, int degrees)
{
    return runFfmpeg({"-i", from, "-c", "copy", "-metadata:s:v:0",
                      QStringLiteral("rotate=%1").arg(degrees), to})
        .has_value();
}

} // namespace vexa::test
