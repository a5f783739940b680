#include <gtest/gtest.h>

#include "model/layer_codec.h"
#include "model/project.h"
#include "shell/opened_document.h"
#include "support/recording_notifier.h"

namespace {

// A document's texts in fonts this computer lacks are named once, in one
// warning; fonts known under another name (the Windows ones) are not.
TEST(OpenedDocument, MissingFontsAreNamedOnce)
{
    vexa::model::Project project;
    vexa::model::TextLayer missing;
    missing.font = "NoSuchFontAnywhere";
    vexa::model::TextLayer known;
    known.font = "黑体";
    vexa::model::TMyRec item;
    item.AddTexts = vexa::model::SerializeLayerList(
        {vexa::model::textEntry("a", missing), vexa::model::textEntry("b", known)});
    item.VideoAddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("c", missing, false)});
    project.pictures.append(item);

    vexa::test::RecordingNotifier notifier;
    vexa::app::tellMissingDocumentFonts(project, notifier);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text.count("NoSuchFontAnywhere"), 1);
    EXPECT_FALSE(notifier.messages[0].text.contains("黑体"));

    vexa::model::Project plain;
    plain.pictures.append(vexa::model::TMyRec{});
    vexa::test::RecordingNotifier quiet;
    vexa::app::tellMissingDocumentFonts(plain, quiet);
    EXPECT_TRUE(quiet.messages.empty());
}

} // namespace

namespace {

// A document's background and frame give way to a scene that brings its own
// background; without a scene they stay.
TEST(OpenedDocument, ASceneWithItsOwnBackgroundSwitchesBackgroundAndFrameOff)
{
    vexa::model::Decorations d;
    d.backgroundEnabled = true;
    d.backgroundFile = "/tmp/bg.jpg";
    d.videoEdgeEnabled = true;
    d.videoEdgeFile = "/tmp/edge.png";
    vexa::model::Decorations kept = d;
    vexa::app::dropDecorationsUnderScene(kept, "F.vxt");
    EXPECT_EQ(kept, d);

    vexa::app::dropDecorationsUnderScene(d, "wood-desk.vxt");
    EXPECT_FALSE(d.backgroundEnabled);
    EXPECT_FALSE(d.videoEdgeEnabled);
    EXPECT_TRUE(d.videoEdgeFile.isEmpty());
    EXPECT_EQ(d.backgroundFile, "/tmp/bg.jpg");   // the choice is kept, only switched off
}

} // namespace
