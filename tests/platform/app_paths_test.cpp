/*
 * Tests AppPaths, the data, config and cache folders that AppPaths::current returns after
 * AppPaths::configure, together with the joinPath and withTrailingSeparator helpers. An empty
 * configure argument keeps that folder's default, taken from VEXA_DATA_DIR, XDG_CONFIG_HOME,
 * XDG_CACHE_HOME or HOME. Tests change these through EnvOverride, and the fixture resets AppPaths
 * after each test. Folder creation, its error text and the owner-only private temp folder are
 * checked inside a fresh TempDir.
 */
#include "platform/app_paths.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::platform {
namespace {

// Sets or clears an environment variable for one test and puts it back after.
class EnvOverride {
public:
    // Records whether the variable was set, and its value, before changing it; a nullopt value
    // unsets it for the test.
    EnvOverride(const char* name, const std::optional<QString>& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            saved_ = qEnvironmentVariable(name);
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    // Puts back the recorded value, or unsets the variable if it had none before.
    ~EnvOverride()
    {
        if (saved_)
            qputenv(name_, saved_->toLocal8Bit());
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a later override had changed
    // it.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    std::optional<QString> saved_;
};

// lstat reports a symlink's own mode rather than its target's. A missing path gives 0, and the
// mask keeps only the permission and special bits.
mode_t permissionsOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

class AppPathsTest : public ::testing::Test {
protected:
    // The tests' environment overrides are restored by now, so these are the
    // process defaults again.
    void TearDown() override { AppPaths::configure({}, {}, {}); }

    // The three roots do not have to exist yet; ensureFolders and privateTempDir create what they
    // need.
    void configureUnder(const QString& root)
    {
        AppPaths::configure(root + "/data", root + "/config", root + "/cache");
    }

    test::TempDir root_;
};

// Each configured folder gains one trailing separator, the settings file lives in the config
// folder, and Temp and VideoBuffer live in the cache folder.
TEST_F(AppPathsTest, ConfiguredFoldersEndWithSeparatorAndDeriveTheirChildren)
{
    configureUnder(root_.path());
    const AppPaths& paths = AppPaths::current();
    const QString r = root_.path();
    EXPECT_EQ(paths.dataDir(), r + "/data/");
    EXPECT_EQ(paths.configDir(), r + "/config/");
    EXPECT_EQ(paths.cacheDir(), r + "/cache/");
    EXPECT_EQ(paths.settingsFile(), r + "/config/Settings.vxs");
    EXPECT_EQ(paths.tempDir(), r + "/cache/Temp/");
    EXPECT_EQ(paths.videoBufferDir(), r + "/cache/VideoBuffer/");
    EXPECT_TRUE(paths.documentsDir().endsWith('/'));
}

TEST_F(AppPathsTest, EmptyArgumentsKeepTheDefaultOfThatFolderOnly)
{
    EnvOverride config("XDG_CONFIG_HOME", root_.file("xdg-config"));
    EnvOverride cache("XDG_CACHE_HOME", root_.file("xdg-cache"));
    // Only the cache folder is given, so config comes from XDG_CONFIG_HOME with the vexa folder
    // appended.
    AppPaths::configure({}, {}, root_.file("mine"));
    const AppPaths& paths = AppPaths::current();
    EXPECT_EQ(paths.configDir(), root_.file("xdg-config") + "/vexa/");
    EXPECT_EQ(paths.cacheDir(), root_.file("mine") + "/");
    EXPECT_TRUE(paths.dataDir().endsWith('/'));
}

TEST_F(AppPathsTest, UserFoldersFallBackToHomeWithoutUsableXdgVariables)
{
    // XDG_CONFIG_HOME unset and a relative XDG_CACHE_HOME both fall back to HOME's .config and
    // .cache.
    EnvOverride home("HOME", root_.path());
    EnvOverride config("XDG_CONFIG_HOME", std::nullopt);
    EnvOverride cache("XDG_CACHE_HOME", QString("relative/cache")); // relative: to be ignored
    AppPaths::configure({}, {}, {});
    EXPECT_EQ(AppPaths::current().configDir(), root_.path() + "/.config/vexa/");
    EXPECT_EQ(AppPaths::current().cacheDir(), root_.path() + "/.cache/vexa/");
}

TEST_F(AppPathsTest, DataDirEnvironmentVariableTakesPrecedence)
{
    {
        EnvOverride data("VEXA_DATA_DIR", root_.file("shared-data"));
        AppPaths::configure({}, {}, {});
        EXPECT_EQ(AppPaths::current().dataDir(), root_.file("shared-data") + "/");
    }
    EnvOverride data("VEXA_DATA_DIR", std::nullopt);
    AppPaths::configure({}, {}, {});
    const QString dataDir = AppPaths::current().dataDir();
    // Without it: the installed folder when there is one, else the source tree's.
    EXPECT_TRUE(dataDir == withTrailingSeparator(VEXA_SOURCE_DATA_DIR) || QFileInfo(dataDir).isDir())
        << dataDir.toStdString();
    EXPECT_TRUE(dataDir.endsWith('/'));
}

TEST_F(AppPathsTest, EnsureFoldersCreatesEveryUserFolder)
{
    // deep/nested does not exist yet, so ensureFolders has to create the parents as well.
    configureUnder(root_.file("deep/nested"));
    const AppPaths& paths = AppPaths::current();
    QString error;
    ASSERT_TRUE(paths.ensureFolders(&error)) << error.toStdString();
    for (const QString& folder : {paths.configDir(), paths.cacheDir(), paths.tempDir(), paths.videoBufferDir()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(paths.ensureFolders()); // existing folders are fine
}

TEST_F(AppPathsTest, EnsureFoldersNamesTheFolderItCannotMake)
{
    // The cache folder would lie under a regular file, so it cannot be made, and the error must
    // name it with its trailing separator.
    const QString blocker = root_.write("plain-file", "x");
    AppPaths::configure({}, root_.file("config"), blocker + "/cache");
    QString error;
    EXPECT_FALSE(AppPaths::current().ensureFolders(&error));
    EXPECT_TRUE(error.contains(blocker + "/cache/")) << error.toStdString();
}

TEST_F(AppPathsTest, PrivateTempDirIsCreatedForOwnerOnly)
{
    configureUnder(root_.path());
    const QString dir = AppPaths::current().privateTempDir();
    EXPECT_EQ(dir, root_.path() + "/cache/private/");
    // The folder must be mode 0700 exactly and owned by the effective user.
    EXPECT_EQ(permissionsOf(dir), mode_t(0700));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
}

TEST_F(AppPathsTest, PrivateTempDirTightensAWiderExistingFolder)
{
    configureUnder(root_.path());
    const QString existing = root_.path() + "/cache/private";
    ASSERT_TRUE(QDir().mkpath(existing));
    // A folder that already exists with mode 0777 is reused and narrowed to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0777), 0);
    EXPECT_EQ(AppPaths::current().privateTempDir(), existing + "/");
    EXPECT_EQ(permissionsOf(existing), mode_t(0700));
}

TEST_F(AppPathsTest, PrivateTempDirRefusesALinkOrAFile)
{
    configureUnder(root_.path());
    const QString elsewhere = root_.file("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath(root_.path() + "/cache"));
    // cache/private is a symlink to a 0755 folder: the call returns an empty path with a reason
    // and does not chmod through the link.
    ASSERT_TRUE(QFile::link(elsewhere, root_.path() + "/cache/private"));

    QString why;
    EXPECT_TRUE(AppPaths::current().privateTempDir(&why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(permissionsOf(elsewhere), mode_t(0755)); // the link's target is left alone

    AppPaths::configure({}, {}, root_.file("other-cache"));
    ASSERT_TRUE(QDir().mkpath(root_.file("other-cache")));
    // A regular file in place of the folder is refused as well.
    root_.write("other-cache/private", "not a folder");
    EXPECT_TRUE(AppPaths::current().privateTempDir().isEmpty());
}

TEST(AppPathsJoin, ExactlyOneSeparatorBetweenFolderAndName)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    // An empty folder gives the bare name, not "/b"; duplicate separators on either side collapse
    // to one; a trailing separator on the name is kept.
    const Case cases[] = {
        {"a", "b", "a/b"},     {"a/", "b", "a/b"},   {"a//", "/b", "a/b"},
        {"", "b", "b"},        {"/", "b", "/b"},     {"/x/y/", "Temp/", "/x/y/Temp/"},
        {"a", "", "a/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinPath(c.folder, c.name), QString(c.joined)) << c.folder << " + " << c.name;

    EXPECT_EQ(withTrailingSeparator("a"), "a/");
    EXPECT_EQ(withTrailingSeparator("a/"), "a/");
    EXPECT_EQ(withTrailingSeparator("a//"), "a/");
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    EXPECT_EQ(withTrailingSeparator(""), ""); // never turns "no folder" into the root
}

} // namespace
} // namespace vexa::platform
