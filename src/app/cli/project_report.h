#pragma once

#include <cstdio>

namespace vexa::model { class Project; }

namespace vexa::cli {

// Prints the picture list with its times, the music list and the totals.
void printProjectReport(const model::Project& project, std::FILE* out);

} // namespace vexa::cli
