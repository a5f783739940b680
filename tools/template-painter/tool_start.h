#pragma once

#include <QString>
#include <initializer_list>
#include <iterator>

class QCommandLineParser;
class QCoreApplication;
class QImage;

// What the painting tools (template-painter, sticker-painter) share around
// their pictures: a headless start, value options, refusal and saving.
namespace vexa::tools {

// Paints without a display unless the caller chose a Qt platform; call
// before the application object is made.
void paintHeadless();

// Adds each name as an option that takes a value.
void addValueOptions(QCommandLineParser& args, std::initializer_list<const char*> names);

// Reads a painter's command line: the value options and one word saying
// what to paint, which it answers (empty when there is not exactly one).
QString readKindAndOptions(QCommandLineParser& args, const QCoreApplication& app,
                           std::initializer_list<const char*> options);

// The entry of a table of named entries whose `name` is `name`, or nullptr.
template <typename Table>
auto entryNamed(const Table& table, const QString& name) -> decltype(&*std::begin(table))
{
    for (const auto& entry : table)
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

// Prints "TOOL: WHAT" to standard error and ends the program with status 2.
[[noreturn]] void refuseAs(const char* tool, const QString& what);

// Writes the picture as a PNG at the strongest compression, or refuses when
// there is no path (-o) or the file cannot be written.
void savePngAs(const char* tool, const QImage& image, const QString& path);

} // namespace vexa::tools
