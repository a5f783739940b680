/*
 * Checks the resolution-change question texts for lyrics, watermark and timed texts, and how
 * asking or warning walks a list of such questions through a RecordingNotifier.
 */
#include <gtest/gtest.h>

#include "shell/layout_messages.h"
#include "support/recording_notifier.h"

using namespace vexa;
using Kind = model::LayoutQuestion::Kind;

TEST(LayoutMessages, TheQuestionsSayWhatChanged)
{
    EXPECT_EQ(app::layoutQuestionText({Kind::Lyrics, "1280*720", {}}),
              QStringLiteral("您已修改了输出视频分辨率，之前设置好的歌词参数需要调整才能适合当前的输出分辨率。\n\n您是否还要继续？"));
    // The watermark and timed-text texts name both the new resolution and the one the settings
    // were made at; the lyrics text names neither.
    EXPECT_EQ(app::layoutQuestionText({Kind::Watermark, "1280*720", "640*480"}),
              QStringLiteral("您已修改输出视频分辨率为1280*720，此前视频水印参数设置是在640*480分辨率下进行的，\n\n"
                             "该参数需要重新调整才能适合当前分辨率，否则可能出现显示不正确的现象。要继续吗？"));
    EXPECT_EQ(app::layoutQuestionText({Kind::TimedTexts, "1280*720", "800*600"}),
              QStringLiteral("您已修改输出视频分辨率为1280*720，此前所有图片动态文字相关参数设置是在800*600分辨率下进行的，\n\n"
                             "因此所有图片动态文字需要重新设置才能适合当前分辨率，否则可能出现显示不正确的现象。要继续吗？"));
}

TEST(LayoutMessages, TheFirstNoStops)
{
    const std::vector<model::LayoutQuestion> three{
        {Kind::Lyrics, "1280*720", {}}, {Kind::Watermark, "1280*720", "640*480"}, {Kind::TimedTexts, "1280*720", "1*1"}};
    test::RecordingNotifier n;
    n.answers = {platform::Answer::Yes, platform::Answer::No, platform::Answer::Yes};
    // The answers are Yes, then No, and the No stops the walk, so the third question is never
    // shown and the result is false.
    EXPECT_FALSE(app::askLayoutQuestions(n, three));
    EXPECT_EQ(n.messages.size(), 2u);
    EXPECT_EQ(n.messages[0].buttons, platform::Buttons::YesNo);

    test::RecordingNotifier yes;
    yes.answers = {platform::Answer::Yes, platform::Answer::Yes, platform::Answer::Yes};
    EXPECT_TRUE(app::askLayoutQuestions(yes, three));
    // An empty list asks nothing and counts as consent.
    EXPECT_TRUE(app::askLayoutQuestions(yes, {}));

    test::RecordingNotifier told;
    // Warning asks nothing back: all three are shown, each as a Warning.
    app::warnLayoutQuestions(told, three);
    ASSERT_EQ(told.messages.size(), 3u);
    EXPECT_EQ(told.messages[2].kind, platform::MessageKind::Warning);
}
