#pragma once

#include <QSize>
#include <QStringList>
#include <optional>
#include <vector>

namespace vexa::cli {

// Walks a command's arguments: options with their values, and the files.
// Every reader prints what is wrong and answers nothing when a value is bad.
class OptionReader {
public:
    explicit OptionReader(const QStringList& args) : args_(args) {}

    bool atEnd() const { return at_ >= args_.size(); }
    // The next argument (advances).
    QString next() { return args_.value(at_++); }
    // The arguments not read yet.
    QStringList remaining() const { return args_.mid(at_); }
    // Takes a first "--": every argument after it is a file, even one that
    // starts with "-".
    bool endsOptions(const QString& arg)
    {
        if (filesOnly_ || arg != QLatin1String("--"))
            return false;
        filesOnly_ = true;
        return true;
    }
    // The argument is to be read as an option, not as a file.
    bool isOption(const QString& arg) const
    {
        return !filesOnly_ && arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
    }
    // Takes `arg` when it is no option: the first "--", or a file (added to
    // `files`). False for an option, which the caller reads.
    bool takeFile(const QString& arg, QStringList& files)
    {
        if (endsOptions(arg))
            return true;
        if (isOption(arg))
            return false;
        files << arg;
        return true;
    }

    std::optional<int> wholeNumber(const char* option, int lo, int hi);
    std::optional<double> seconds(const char* option, double lo, double hi);
    // Seconds separated by commas ("1,2.5,7"), at least one.
    std::optional<std::vector<double>> secondsList(const char* option, double lo, double hi);
    std::optional<QSize> size(const char* option);
    std::optional<QString> text(const char* option);

    // Stores a value that was read, or marks the arguments bad when none was.
    template <class Value, class Into>
    static void take(const std::optional<Value>& value, Into& into, bool& bad)
    {
        if (value)
            into = *value;
        else
            bad = true;
    }

private:
    QStringList args_;
    int at_ = 0;
    bool filesOnly_ = false;
};

} // namespace vexa::cli
