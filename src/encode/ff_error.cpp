/*
 * Collects the libraries' error-level log lines in a per-thread string and adds the latest one to
 * failure texts. captureLibraryErrors installs logHandler once per process. Callers clear the
 * string before each library call, so ffFailure only adds what that call logged.
 */
#include "encode/ff_error.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace vexa::encode {

namespace {

// Kept per thread, so a line logged on one encoding thread never reaches another thread's failure
// text.
thread_local std::string t_lastError;

void logHandler(void* avcl, int level, const char* fmt, va_list args)
{
    if (level <= AV_LOG_ERROR) {
        va_list copy;
        va_copy(copy, args);
        char line[512];
        std::vsnprintf(line, sizeof line, fmt, copy);
        va_end(copy);
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
        if (!text.empty())
            t_lastError = text;
    }
    // Encoders report statistics at the info level; only problems reach the log.
    if (level <= AV_LOG_WARNING)
        av_log_default_callback(avcl, level, fmt, args);
}

} // namespace

std::string ffErrorText(int errorCode)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(errorCode, text, sizeof text);
    return text;
}

std::string ffFailure(const std::string& what, int errorCode)
{
    std::string text = what + ": " + ffErrorText(errorCode);
    // Skipped when the logged line only repeats the code's own text, so the same words never
    // appear twice.
    if (!t_lastError.empty() && t_lastError != ffErrorText(errorCode))
        text += " (" + t_lastError + ")";
    return text;
}

void captureLibraryErrors()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(logHandler); });
}

void clearLoggedError() { t_lastError.clear(); }

std::string lastLoggedError() { return t_lastError; }

} // namespace vexa::encode
