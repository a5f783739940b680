// The benchmarks run inside a GUI application without a screen: text
// drawing needs Qt's font database, which only exists with one. The window's
// benchmarks need a widget application instead.
#include <benchmark/benchmark.h>

#ifdef VEXA_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

#include "platform/memory_release.h"

int main(int argc, char** argv)
{
    // The programs' own allocator policy, so the figures are theirs.
    vexa::platform::releaseLargeBlocksWhenFreed();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
