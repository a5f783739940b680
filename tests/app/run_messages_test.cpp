/*
 * Checks that runRefusalMessage turns each RunRefusal kind into a message kind and a text taken
 * from the current language table. The paths, megabyte figure and detail carried by the refusal
 * are filled into that text. When no table is current, the English default text is used instead.
 */
#include <gtest/gtest.h>

#include "shell/run_messages.h"
#include "shell/text_table.h"

using namespace vexa::app;
using vexa::encode::RunRefusal;
using Kind = RunRefusal::Kind;

// The window and vexa-cli word a refused run alike, in the language file's
// texts, with the user's names in them.
TEST(RunMessages, RefusedRunsAreWordedFromTheLanguageFile)
{
    // Loading the installed language file and making it current is what lets runRefusalMessage
    // find the translated texts.
    TextTable::setCurrent(TextTable::load(TextTable::installedLanguageFile()));
    // Each refusal is built positionally as kind, first path, second path, number and detail; only
    // LowDiskSpace expects a Warning rather than an Error.
    const struct {
        RunRefusal refusal;
        vexa::platform::MessageKind kind;
        const char* text;
    } cases[] = {
        {{Kind::NothingToMake}, vexa::platform::MessageKind::Error, "列表中没有可以制作的图片或视频，请先添加图片。"},
        {{Kind::OutputIsInput, "/v/a.mp4", "/p/a.mp4"}, vexa::platform::MessageKind::Error,
         "输出文件 /v/a.mp4 是输入文件 /p/a.mp4，不能覆盖。"},
        {{Kind::OutputExists, "/v/a.mp4"}, vexa::platform::MessageKind::Error, "文件 /v/a.mp4 已存在。"},
        {{Kind::ProfileRefused, {}, {}, 0, "size 1281x720"}, vexa::platform::MessageKind::Error,
         "输出视频格式无效：size 1281x720"},
        {{Kind::LowDiskSpace, "/mnt", {}, 42}, vexa::platform::MessageKind::Warning,
         "输出目录所在的 /mnt 盘剩余磁盘空间仅有 42 MB，请清理出更多的磁盘空间，或者更换\n\n输出目录到剩余磁盘空间更多的盘，"
         "否则会因剩余空间不足出现异常终止的情况。\n\n点击“确定”将打开选项窗口，请在其中设置新的输出目录。"},
        {{Kind::EncoderRefused, "/v/a.xyz", {}, 0, "no container for /v/a.xyz"}, vexa::platform::MessageKind::Error,
         "错误 : no container for /v/a.xyz"},
    };
    for (const auto& c : cases) {
        const RunRefusalMessage message = runRefusalMessage(c.refusal);
        EXPECT_EQ(message.kind, c.kind) << c.text;
        EXPECT_EQ(message.text, QString::fromUtf8(c.text));
    }
    // An empty table is made current, which both resets the shared state and shows the fallback to
    // English wording.
    TextTable::setCurrent({});
    EXPECT_EQ(runRefusalMessage({Kind::OutputExists, "/v/a.mp4"}).text, QStringLiteral("The file /v/a.mp4 already exists."));
}
