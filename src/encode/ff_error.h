#pragma once

#include <string>

namespace vexa::encode {

// The libraries' text for an AVERROR code, e.g. "Invalid argument".
std::string ffErrorText(int errorCode);

// "what: library text", followed by the last error the libraries logged on
// this thread since clearLoggedError(), which usually says why (a codec's
// "width not divisible by 2" behind a bare "Invalid argument").
std::string ffFailure(const std::string& what, int errorCode);

// Starts collecting the libraries' error-level log lines per thread. Safe to
// call any number of times; warnings and errors still reach the default
// handler, the encoders' statistics (info level) no longer do.
void captureLibraryErrors();
void clearLoggedError();
std::string lastLoggedError();

} // namespace vexa::encode
