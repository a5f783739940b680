/*
 * Reports the baked-picture cache's folder, file count and size against its bound, after clearing
 * the caches when --clear is given. All arguments are read first, so an unknown one or a bad
 * global option ends with the usage status before anything is deleted. The usage line prints only
 * when there was no --clear or when every cache file was deleted.
 */
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "render/bake_cache.h"
#include "shell/close_cleanup.h"

namespace vexa::cli {

namespace {

// Bytes to MiB by dividing by 1<<20, e.g. 3145728 bytes gives 3.0.
double mebibytes(std::int64_t bytes)
{
    return static_cast<double>(bytes) / (1 << 20);
}

int runCache(const QStringList& args)
{
    bool clear = false;
    bool bad = false;
    OptionReader reader(args);
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (a == QLatin1String("--clear")) {
            clear = true;
            continue;
        }
        if (readGlobalOption(a, reader, bad))
            continue;
        std::fprintf(stderr, "vexa-cli: unknown argument %s (see vexa-cli help cache)\n", qUtf8Printable(a));
        return kExitUsage;
    }
    if (bad)
        return kExitUsage;
    // The cache object is made before clearing and its usage is read after, so with --clear the
    // printed count shows what is left.
    const render::BakeCache baked = render::BakeCache::user();
    if (clear) {
        const QStringList failed = app::clearCaches();
        for (const QString& name : failed)
            std::fprintf(stderr, "vexa-cli: cannot delete the cache file %s\n", qUtf8Printable(name));
        // Any file that could not be deleted makes the command fail without printing the usage
        // line.
        if (!failed.isEmpty())
            return kExitFailed;
    }
    const render::BakeCache::Usage used = baked.usage();
    std::printf("baked pictures\t%s\t%d files\t%.1f MiB of at most %.0f MiB\n", qUtf8Printable(baked.folder()),
                used.files, mebibytes(used.bytes), mebibytes(render::kBakeCacheBytes));
    return kExitDone;
}

} // namespace

Command cacheCommand()
{
    return {"cache", "show the baked pictures' cache, or clear the caches",
            "cache [--clear]\n\n"
            "Prints the folder of the baked pictures (edited pictures as videos show them, shared\n"
            "by vexa and vexa-cli; the least recently used go first beyond the bound), how many\n"
            "there are and how much room they take.\n"
            "  --clear   first delete the baked pictures and the converted clip copies, as the\n"
            "            window's \"清除缓存\" does; fails naming the files that could not be deleted\n",
            runCache};
}

} // namespace vexa::cli
