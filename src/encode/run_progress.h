#pragma once

#include <QString>
#include <cstdint>

namespace vexa::encode {

// The time texts of a run: form 0 "hh:mm:ss"; form 1 "hh 时 mm 分 ss 秒"
// (shorter without hours or minutes); form 2 "hh:mm:ss" or "mm:ss"; form 3
// "hh:mm:ss.zzz". Durations in microseconds.
QString runTimeText(std::int64_t d, int form);

// A clock of whole seconds: "--:--" for none, "mm:ss", or "h:mm:ss".
QString clockSeconds(std::int64_t s);

// Progress of a run as the progress window shows it. Working time counts the
// gaps between reports, but a gap above 2999 ms (a pause, an open message
// box) counts as one second.
class RunProgress {
public:
    explicit RunProgress(std::int64_t timeLength) : timeLength_(timeLength) {}

    // One report: the encoder's output duration and size, at tick `nowMs`.
    void report(std::int64_t nowMs, std::int64_t outputDuration, std::int64_t outputBytes);

    double percent() const { return percent_; }
    std::int64_t workingMs() const { return workingMs_; }
    std::int64_t outputBytes() const { return bytes_; }
    // "elapsed / remaining", e.g. "00:10 / 00:10".
    QString elapsedRemainingText() const;
    // The length of the run in form 2 ("00:20").
    QString lengthText() const { return runTimeText(timeLength_, 2); }

private:
    std::int64_t timeLength_;
    std::int64_t lastTick_ = -1;
    std::int64_t workingMs_ = 0;
    std::int64_t duration_ = 0;
    std::int64_t bytes_ = 0;
    double percent_ = 0;
};

} // namespace vexa::encode
