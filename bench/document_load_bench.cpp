#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include "model/item_templates.h"
#include "model/list_file.h"
#include "model/project.h"
#include "platform/notifier.h"

// Writing and reading the picture-list file of a project of N pictures, as
// saving and opening a document do. Both must grow in step with N: the
// argument runs from a large real project to far beyond any. Run with
// --benchmark_filter=ListFile.

namespace {

using namespace vexa::model;

struct Fixture {
    QTemporaryDir dir;
    QString picture;
    QString listFile;
    Project project;

    explicit Fixture(int items)
    {
        picture = dir.filePath(QStringLiteral("photo.png"));
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(picture);
        listFile = dir.filePath(QString::fromLatin1(kPictureListName));
        for (int i = 0; i < items; ++i) {
            TMyRec& item = project.AddNodeToList(pictureTemplate(picture, 32, 24), 1);
            item.Text = QStringLiteral("商品图 %1").arg(i);
        }
    }
};

void ListFileWrite(benchmark::State& state)
{
    const int items = int(state.range(0));
    Fixture f(items);
    vexa::platform::SilentNotifier quiet;
    const DocumentOptions options;
    for (auto _ : state) {
        if (!writeListFile(f.listFile, f.project.pictures, &options, ListFileMode::Absolute, quiet)) {
            state.SkipWithError("the list file was not written");
            return;
        }
    }
    state.SetComplexityN(items);
}

void ListFileRead(benchmark::State& state)
{
    const int items = int(state.range(0));
    Fixture f(items);
    vexa::platform::SilentNotifier quiet;
    const DocumentOptions options;
    writeListFile(f.listFile, f.project.pictures, &options, ListFileMode::Absolute, quiet);
    for (auto _ : state) {
        Project opened;
        const ListReadResult read = readListFile(f.listFile, opened, ListFileMode::Absolute, false, quiet);
        // Only a read that gave back every item counts.
        if (read.added != items || opened.pictures.size() != items || !read.options) {
            state.SkipWithError("the list file did not read back whole");
            return;
        }
        benchmark::DoNotOptimize(opened.pictures.at(items - 1));
    }
    state.SetComplexityN(items);
}

void itemCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("items")->Arg(5000)->Arg(20000)->Arg(120000)->Unit(benchmark::kMillisecond)->Iterations(1)
        ->Repetitions(3)->ReportAggregatesOnly(true)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(ListFileWrite)->Apply(itemCounts);
BENCHMARK(ListFileRead)->Apply(itemCounts);
