#include <gtest/gtest.h>

#include "encode/output_record.h"
#include "shell/preview_request.h"

using namespace vexa;

// Two minutes of pictures can be previewed; a microsecond more cannot.
TEST(PreviewRequest, TwoMinutesIsTheLongestPreview)
{
    EXPECT_FALSE(app::previewRefusalText(app::kPreviewLengthLimit));
    const std::optional<QString> refusal = app::previewRefusalText(app::kPreviewLengthLimit + 1);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->contains(QStringLiteral("超过了 2 分钟")));
}

// The preview's profile is one the encoder takes: MP4, MPEG-4 at the output
// size, 25 frames a second, AAC.
TEST(PreviewRequest, ThePreviewProfileIsAUsableProfile)
{
    const auto record = encode::outputRecord(app::previewProfileText(QStringLiteral("1280*720")));
    const auto* output = std::get_if<encode::OutputRecord>(&record);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->extension, QStringLiteral("mp4"));
    EXPECT_EQ(output->frameSize, QSize(1280, 720));
    EXPECT_EQ(output->frameRate.num, 25);
    EXPECT_EQ(output->frameRate.den, 1);
    EXPECT_EQ(output->audioEncoder, QStringLiteral("aac"));
    EXPECT_EQ(output->qualityClass, 3);
}
