#include <gtest/gtest.h>

#include <QImage>

#include "model/project.h"
#include "render/edited_pictures.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"

using vexa::model::TMyRec;

namespace {

// Pictures whose edits live in a baked copy are baked again (a document
// carries only the edits); the others keep showing their own file.
TEST(EditedPictures, EditedPicturesAreBakedOthersKeepTheirFile)
{
    vexa::test::TempDir dir;
    vexa::model::Project project;
    TMyRec turned = vexa::test::solidPictureItem(dir, QSize(40, 20), 0xFF2040C0, 1);
    turned.Rotate = 90;
    turned.beEdited = true;
    TMyRec texted = vexa::test::solidPictureItem(dir, QSize(40, 20), 0xFF2040C0, 2);
    texted.AddTexts = vexa::model::SerializeLayerList({vexa::model::textEntry("A", vexa::model::TextLayer{})});
    const TMyRec plain = vexa::test::solidPictureItem(dir, QSize(40, 20), 0xFF2040C0, 3);
    TMyRec gone = turned;
    gone.Id = "Pictrues4";
    gone.OriginalImageFileName = gone.ImageFileName = dir.file("gone.png");
    for (const TMyRec& item : {turned, texted, plain, gone})
        project.pictures.append(item);

    vexa::test::RecordingNotifier notifier;
    EXPECT_EQ(vexa::render::bakeEditedPictures(project, dir.file("Temp"), notifier), 2);
    const TMyRec& bakedTurn = *project.pictures.at(0);
    EXPECT_EQ(bakedTurn.ImageFileName, dir.file("Temp/Pictrues1.jpg"));
    EXPECT_EQ(QImage(bakedTurn.ImageFileName).size(), QSize(20, 40));
    EXPECT_EQ(project.pictures.at(1)->ImageFileName, dir.file("Temp/Pictrues2.jpg"));
    EXPECT_EQ(project.pictures.at(2)->ImageFileName, plain.ImageFileName);
    // A picture whose file is gone is named and keeps its entry.
    EXPECT_EQ(project.pictures.at(3)->ImageFileName, dir.file("gone.png"));
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0].text.contains("gone.png"));
}

} // namespace
