/*
 * Checks the text shown for each decoration note. A missing file and an undecodable file are named
 * by their path with different texts, and a layer problem's own text passes through unchanged. All
 * four notes then go through tellDecorationNotes, which must report each one as a warning.
 */
#include <gtest/gtest.h>

#include "shell/decoration_messages.h"
#include "support/recording_notifier.h"

using namespace vexa::app;
using vexa::platform::DecodeStatus;
using vexa::render::DecorationNote;
using Kind = DecorationNote::Kind;

// A decoration the run could not use is named with the file the user gave,
// as a warning: the run goes on without it.
TEST(DecorationMessages, NotesNameTheFileTheUserGave)
{
    // Each case pairs a note with the exact text the user must see.
    const struct {
        DecorationNote note;
        const char* text;
    } cases[] = {
        {{Kind::PictureUnreadable, "/d/bg.jpg", DecodeStatus::Missing, {}},
         "打开文件错误！无法找到文件: /d/bg.jpg ，可能文件已被移动、删除，或已被改名！"},
        {{Kind::PictureUnreadable, "/d/edge.png", DecodeStatus::Undecodable, {}},
         "读取文件 /d/edge.png 出错。可能文件已损坏或不支持此格式！"},
        {{Kind::ClipMissing, "/d/head.mp4", DecodeStatus::Missing, {}},
         "打开文件错误！无法找到文件: /d/head.mp4 ，可能文件已被移动、删除，或已被改名！"},
        {{Kind::LayerProblem, {}, DecodeStatus::Ok, "sticker /d/s.png"}, "sticker /d/s.png"},
    };
    std::vector<DecorationNote> notes;
    for (const auto& c : cases) {
        EXPECT_EQ(decorationNoteText(c.note), QString::fromUtf8(c.text));
        notes.push_back(c.note);
    }
    vexa::test::RecordingNotifier notifier;
    tellDecorationNotes(notifier, notes);
    // There is exactly one message per note, including the layer problem whose text is only passed
    // through.
    ASSERT_EQ(notifier.messages.size(), notes.size());
    for (const auto& m : notifier.messages)
        EXPECT_EQ(m.kind, vexa::platform::MessageKind::Warning);
}
