/*
 * Builds generated inputs for the encoder tests and wraps the external ffprobe and ffmpeg programs
 * that inspect the results. colourFrames and sineSound return callbacks the encoder pulls from.
 * encodeToEnd takes an option text through parsing, configuration, start and wait. The probe
 * helpers run the tools synchronously and return their standard output as text.
 */
#include "encoder_test_media.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

namespace vexa::test {

encode::FrameSource colourFrames(std::int64_t frames)
{
    // Returns false from index `frames` on, which ends the picture source. colourFrames(0)
    // therefore gives no frame at all.
    return [frames](platform::Bitmap& canvas, std::int64_t index, std::int64_t timeUs) {
        if (index >= frames)
            return false;
        // Picks the background by whole second, cycling through the four colours. For example,
        // timeUs 1,200,000 gives second 1.
        const std::size_t second = static_cast<std::size_t>(timeUs / 1000000) % std::size(kSecondColours);
        canvas.fill(kSecondColours[second]);
        // The bar is 1/16 of the width but at least 2 pixels. At width 320 it is 20 pixels wide
        // and moves 4 pixels per frame, wrapping at 300. It covers only the top eighth of the
        // picture, so the centre keeps the background colour.
        const int barWidth = std::max(2, canvas.width() / 16);
        const int x = static_cast<int>(index * 4 % std::max(1, canvas.width() - barWidth));
        for (int y = 0; y < canvas.height() / 8; ++y)
            for (int i = 0; i < barWidth; ++i)
                canvas.setPixel(x + i, y, 0xFFFFFFFFu);
        return true;
    };
}

encode::SoundSource sineSound(std::int64_t durationUs)
{
    // The position is shared, so every copy of the returned callback continues the same tone
    // instead of restarting it.
    auto position = std::make_shared<std::int64_t>(0);
    // The length in samples at the source rate, rounded down.
    const std::int64_t total = durationUs * encode::kSourceSampleRate / 1000000;
    // Fills at most `bytes` with interleaved stereo 16-bit samples, 4 bytes per frame. Returns the
    // number of bytes written, or -1 once the whole length has been delivered.
    return [position, total](std::uint8_t* buffer, int bytes) {
        if (*position >= total)
            return -1;
        const int frames = static_cast<int>(std::min<std::int64_t>(bytes / 4, total - *position));
        auto* samples = reinterpret_cast<std::int16_t*>(buffer);
        for (int i = 0; i < frames; ++i) {
            const double t = double(*position + i) / encode::kSourceSampleRate;
            // The same 440 Hz value at amplitude 8000 goes to both channels.
            const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t));
            samples[2 * i] = v;
            samples[2 * i + 1] = v;
        }
        *position += frames;
        return frames * 4;
    };
}

// Parse errors and configure errors are kept apart from run outcomes, so a test can tell which
// stage failed. The return value of start() is not checked here.
RunResult encodeToEnd(encode::Encoder& encoder, const QString& options, const encode::OutputTarget& target)
{
    RunResult result;
    const encode::ParsedConfig parsed = encode::parseEncoderOptions(options.toStdString());
    if (!parsed.ok()) {
        result.configureError = parsed.error;
        return result;
    }
    result.configured = encoder.configure(parsed.config, target);
    if (!result.configured) {
        result.configureError = encoder.lastError();
        return result;
    }
    encoder.start();
    encoder.wait();
    // If the encoder has no result after wait(), the run is reported as Failed with the text "no
    // result".
    result.end = encoder.result().value_or(encode::EncoderEnd{encode::Outcome::Failed, "no result", {}});
    return result;
}

bool configure(encode::Encoder& encoder, const char* options, const encode::OutputTarget& target)
{
    const encode::ParsedConfig parsed = encode::parseEncoderOptions(options);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // Short-circuits, so configure() is never called with a config that did not parse.
    return parsed.ok() && encoder.configure(parsed.config, target);
}

QString ffprobePath() { return QStandardPaths::findExecutable(QStringLiteral("ffprobe")); }
QString ffmpegPath() { return QStandardPaths::findExecutable(QStringLiteral("ffmpeg")); }

namespace {

// Waits at most 60 s. Stderr is read only when the caller asks for it, and stdout is returned
// whatever the exit status.
QByteArray run(const QString& program, const QStringList& args, QString* errors = nullptr)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    return process.readAllStandardOutput();
}

} // namespace

QString probe(const QString& file, const QString& kind, const QString& entry)
{
    QStringList args{"-v", "error"};
    // An empty kind leaves out stream selection, so entries such as "format=duration" apply to the
    // whole file.
    if (!kind.isEmpty())
        args << "-select_streams" << kind + ":0";
    // "nw=1:nk=1" prints bare values, one per line. Several entries come back as "320\n240".
    args << "-show_entries" << entry << "-of" << "default=nw=1:nk=1" << file;
    return QString::fromUtf8(run(ffprobePath(), args)).trimmed();
}

int countVideoFrames(const QString& file)
{
    // -count_frames decodes the whole stream to count frames. If nothing numeric is printed,
    // toInt() gives 0.
    const QByteArray out = run(ffprobePath(), {"-v", "error", "-count_frames", "-select_streams", "v:0",
                                               "-show_entries", "stream=nb_read_frames", "-of",
                                               "default=nw=1:nk=1", file});
    return out.trimmed().toInt();
}

QByteArray decodeTinyFrames(const QString& file, QString* errors)
{
    // Scales every frame to 8x8 RGB24 on stdout, giving 192 bytes per frame in decode order.
    return run(ffmpegPath(), {"-v", "error", "-i", file, "-vf", "scale=8:8", "-f", "rawvideo", "-pix_fmt",
                              "rgb24", "-"},
               errors);
}

} // namespace vexa::test
