/*
 * Drives the drawing calls against a recording output and checks what arrives there: positions
 * after the shift, the font, pen and clip in force, and the separate state of contexts. The
 * fixture hands its tests a stream that is started and has a colour model, a direction and two
 * fonts. The start and close tests build their own streams, because they check the states before
 * and after that. A refused call answers false, and several tests also check that it left nothing
 * behind.
 */
#include "platform/plotwriter/plotwriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/plotwriter/tests/recording_output.h"

namespace plotwriter_test {
namespace {

using namespace platform;

class PlotwriterTest : public ::testing::Test {
 protected:
  // A stream ready to draw, with font 1 Helvetica 20 and font 2 the narrow
  // cut at 10.
  PlotwriterTest() {
    // The start comes first because it forgets fonts and settings. A font has to be defined under
    // its index before dg_PutSetFont can choose it.
    EXPECT_TRUE(dg_InitQVFStream(stream()));
    EXPECT_TRUE(dg_PutSetRGBModel(stream()));
    EXPECT_TRUE(dg_PutLogDirectionDown(stream()));
    EXPECT_TRUE(dg_PutSelectFont("HEL", 20, "N", 1, stream()));
    EXPECT_TRUE(dg_PutSelectFont("HEL", 10, "C", 2, stream()));
    EXPECT_TRUE(dg_PutSetFont(1, stream()));
  }

  QvfStream* stream() { return stream_.get(); }

  // Declared before stream_, whose initialiser passes it on: members are built in the order of
  // their declaration. Sharing it lets a test read what the output recorded.
  std::shared_ptr<PictureRecording> recording = std::make_shared<PictureRecording>();

 private:
  QvfStreamHandle stream_ = make_qvf_stream(std::make_unique<RecordingOutput>(recording, true));
};

TEST(PlotwriterStartTest, AStreamDrawsOnlyOnceReadyInRgbAndDownwards) {
  auto recording = std::make_shared<PictureRecording>();
  QvfStreamHandle handle = make_qvf_stream(std::make_unique<RecordingOutput>(recording, true));
  QvfStream* stream = handle.get();
  EXPECT_FALSE(dg_PutSelectFont("HEL", 20, "N", 1, stream)) << "before the start";
  ASSERT_TRUE(dg_InitQVFStream(stream));
  ASSERT_TRUE(dg_PutSelectFont("HEL", 20, "N", 1, stream));
  ASSERT_TRUE(dg_PutSetFont(1, stream));
  // The font is set by now, so the refusal comes from the missing colour model and direction
  // alone.
  EXPECT_FALSE(dg_PutTextRel(0, "x", stream)) << "no colour model, no direction";
  ASSERT_TRUE(dg_PutSetRGBModel(stream));
  EXPECT_FALSE(dg_PutDrawHLineRel(5, stream)) << "no direction";
  ASSERT_TRUE(dg_PutLogDirectionDown(stream));
  EXPECT_TRUE(dg_PutTextRel(0, "x", stream));
  EXPECT_TRUE(dg_PutDrawHLineRel(5, stream));
  EXPECT_TRUE(dg_PutDrawRect(5, 5, stream));
  // Two text calls were made since the start and one text is recorded: the refused call drew
  // nothing.
  EXPECT_EQ(recording->texts.size(), 1U);

  // A new start forgets the fonts and the settings.
  ASSERT_TRUE(dg_InitQVFStream(stream));
  EXPECT_FALSE(dg_PutSetFont(1, stream));
  EXPECT_EQ(dg_GlobalFontIndex(1, stream), nullptr);

  EXPECT_FALSE(dg_InitQVFStream(nullptr));
  EXPECT_FALSE(dg_PutTextRel(0, "x", nullptr));
  EXPECT_FALSE(dg_CloseQVFStream(nullptr));
}

TEST_F(PlotwriterTest, TextsAreAnchoredAlongTheirWidthAndShifted) {
  // Making a shift does not apply it. The text "before" therefore stays at y 40, and only what
  // follows dg_PutSetXform moves down by 1000.
  ASSERT_TRUE(dg_PutMakeShiftXform(0, 1000, stream()));
  EXPECT_TRUE(recording->texts.empty());
  ASSERT_TRUE(dg_PutSetPosAbs(300, 40, stream()));
  ASSERT_TRUE(dg_PutTextRel(0, "before", stream())) << "the shift is only made";
  ASSERT_TRUE(dg_PutSetXform(stream()));
  // The first argument is the share of the text's width, in percent, that lies left of the
  // position: 100 ends the text at x 300 and 50 centres it there.
  ASSERT_TRUE(dg_PutTextRel(100, "Mnemonic", stream()));
  ASSERT_TRUE(dg_PutSetFont(2, stream()));
  ASSERT_TRUE(dg_PutTextRel(50, "Mnemonic", stream()));

  ASSERT_EQ(recording->texts.size(), 3U);
  const PictureText& before = recording->texts[0];
  EXPECT_EQ(before.y, 40);
  const PictureText& ending = recording->texts[1];
  EXPECT_EQ(ending.x, 300);
  EXPECT_EQ(ending.y, 1040);
  EXPECT_EQ(ending.anchor, 100);
  EXPECT_DOUBLE_EQ(ending.width, text_width("Mnemonic", {20, false, false}));
  EXPECT_DOUBLE_EQ(ending.start(), 300 - ending.width);
  EXPECT_EQ(ending.font, (PictureFont{20, false, false}));
  const PictureText& centred = recording->texts[2];
  EXPECT_EQ(centred.font, (PictureFont{10, false, true}));
  EXPECT_DOUBLE_EQ(centred.start(), 300 - centred.width / 2);

  // Just outside the range 0 to 100 on either side.
  EXPECT_FALSE(dg_PutTextRel(101, "x", stream()));
  EXPECT_FALSE(dg_PutTextRel(-1, "x", stream()));
}

TEST_F(PlotwriterTest, ControlBytesAreDrawnAsQuestionMarks) {
  // The bytes 0x0A, 0x7F, 0x85 and 0x1B each become one question mark, while 0xE9 passes
  // unchanged: a byte above 0x7F is not replaced merely for being high.
  ASSERT_TRUE(dg_PutTextRel(0, std::string("a\nb\x7F\x85\x1B\xE9)", 8), stream()));
  ASSERT_TRUE(dg_PutQVFComment("end\r\n% 1 0 0 RG", stream()));
  const PictureText& drawn = recording->texts.at(0);
  EXPECT_EQ(drawn.text, "a?b???\xE9)");
  // The width is that of the replaced text, so the anchoring fits what is really drawn.
  EXPECT_DOUBLE_EQ(drawn.width, text_width("a?b???\xE9)", drawn.font));
  // Carriage return and line feed are replaced one by one, which keeps the whole comment on a
  // single line.
  EXPECT_EQ(recording->comments.at(0).second, "end??% 1 0 0 RG");
}

TEST_F(PlotwriterTest, FontsAreKnownByIndexFamilyAndStyle) {
  struct Case {
    std::string_view family;
    double size;
    std::string_view style;
    int32_t index;
    bool taken;
  };
  // Each refused case differs in one part only from Helvetica 21, style N, index 4, so the part
  // that differs is what gets it refused.
  const Case cases[] = {
      {"HEL", 33, "B", 3, true},  {"HEL", 16, "C", 12, true}, {"HEL", 21, "BC", 4, false},
      {"HEL", 21, "E", 4, false}, {"TIM", 21, "N", 4, false}, {"HEL", 0, "N", 4, false},
      {"HEL", 21, "N", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dg_PutSelectFont(c.family, c.size, c.style, c.index, stream()), c.taken)
        << c.family << " " << c.style << " " << c.index;
  }
  const PictureFont* bold = dg_GlobalFontIndex(3, stream());
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(*bold, (PictureFont{33, true, false}));
  // The refused definitions for index 4 must not have left a font there.
  EXPECT_EQ(dg_GlobalFontIndex(4, stream()), nullptr);
  EXPECT_FALSE(dg_PutSetFont(4, stream()));
  EXPECT_DOUBLE_EQ(dg_TextWidth("Sequence:", bold), text_width("Sequence:", *bold));
  EXPECT_EQ(dg_TextWidth("Sequence:", nullptr), 0);
}

TEST_F(PlotwriterTest, LinesAndBoxesUseThePenAndTheShift) {
  ASSERT_TRUE(dg_PutMakeShiftXform(5, 100, stream()));
  ASSERT_TRUE(dg_PutSetXform(stream()));
  ASSERT_TRUE(dg_PutSetPosAbs(10, 20, stream()));
  // The line starts at x 10 + 5 = 15 and y 20 + 100 = 120. It moves the position on to x 40, so
  // the next line starts at 45 although its length is negative.
  ASSERT_TRUE(dg_PutDrawHLineRel(30, stream()));
  ASSERT_TRUE(dg_PutDrawHLineRel(-5, stream())) << "from the end of the first";
  ASSERT_TRUE(dg_PutSetPenTip("SQ3", stream()));
  ASSERT_TRUE(dg_PutSetPosAbs(0, 10, stream()));
  // The two numbers are the opposite corner, not a width and a height. From the position (0, 10)
  // the box reaches down to 400 + 100 = 500; a height of 400 would have ended it at 510.
  ASSERT_TRUE(dg_PutDrawRect(1650, 400, stream()));

  ASSERT_EQ(recording->lines.size(), 2U);
  EXPECT_EQ(recording->lines[0].x, 15);
  EXPECT_EQ(recording->lines[0].y, 120);
  EXPECT_EQ(recording->lines[0].length, 30);
  EXPECT_EQ(recording->lines[0].pen, 1) << "the first pen is one unit wide";
  EXPECT_EQ(recording->lines[1].x, 45);
  ASSERT_EQ(recording->rectangles.size(), 1U);
  const PictureRectangle& box = recording->rectangles[0];
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 110);
  EXPECT_EQ(box.right, 1655);
  EXPECT_EQ(box.bottom, 500);
  EXPECT_EQ(box.pen, 3);

  // A pen name is "SQ" followed by a whole number from 1 up, with nothing after it.
  for (const char* name : {"SQ", "SQ0", "SQx", "SQ1x", "RD1", ""}) {
    EXPECT_FALSE(dg_PutSetPenTip(name, stream())) << name;
  }
}

TEST_F(PlotwriterTest, TextsCarryTheClipInForce) {
  ASSERT_TRUE(dg_PutMakeShiftXform(10, 0, stream()));
  ASSERT_TRUE(dg_PutSetXform(stream()));
  ASSERT_TRUE(dg_PutTextRel(0, "free", stream()));
  ASSERT_TRUE(dg_PutSetHClip(100, 280, stream()));
  ASSERT_TRUE(dg_PutTextRel(0, "cut", stream()));
  // The left edge has to come before the right one.
  EXPECT_FALSE(dg_PutSetHClip(280, 100, stream()));
  // Infinite edges stand for no clip at all, so a text drawn before the clip was set stays uncut.
  EXPECT_TRUE(std::isinf(recording->text("free").clip_left));
  EXPECT_TRUE(std::isinf(recording->text("free").clip_right));
  // The clip is shifted like the drawing: 100 + 10 and 280 + 10.
  EXPECT_EQ(recording->text("cut").clip_left, 110);
  EXPECT_EQ(recording->text("cut").clip_right, 290);
}

TEST_F(PlotwriterTest, ContextsKeepTheirOwnDrawingState) {
  EXPECT_FALSE(dg_PutSetContext("Listing", stream())) << "not defined";
  ASSERT_TRUE(dg_PutDefContext("Listing", stream()));
  EXPECT_FALSE(dg_PutDefContext("Listing", stream())) << "defined twice";
  EXPECT_FALSE(dg_PutDefContext("", stream()));
  ASSERT_TRUE(dg_PutSetContext("Listing", stream()));
  // The scale, font and shift set from here on belong to the context and must not show in the text
  // drawn after leaving it.
  ASSERT_TRUE(dg_PutSetHScale(0, 1650, stream()));
  ASSERT_TRUE(dg_PutSetVScaleAspect(0, stream()));
  ASSERT_TRUE(dg_PutSetFont(2, stream()));
  ASSERT_TRUE(dg_PutMakeShiftXform(0, 500, stream()));
  ASSERT_TRUE(dg_PutSetXform(stream()));
  ASSERT_TRUE(dg_PutTextRel(0, "inside", stream()));
  // A context can be deleted only once it has been left; the same call succeeds further down.
  EXPECT_FALSE(dg_PutDelContext("Listing", stream())) << "entered";
  ASSERT_TRUE(dg_PutSetContextToParent(stream()));
  EXPECT_FALSE(dg_PutSetContextToParent(stream())) << "the stream's own state has no parent";
  ASSERT_TRUE(dg_PutTextRel(0, "outside", stream()));
  ASSERT_TRUE(dg_PutDelContext("Listing", stream()));
  EXPECT_FALSE(dg_PutSetContext("Listing", stream())) << "deleted";

  EXPECT_EQ(recording->text("inside").y, 500);
  EXPECT_EQ(recording->text("inside").font.size, 10);
  // Back in the parent, the shift of 500 is gone and font 1 with its size of 20 is in force again.
  EXPECT_EQ(recording->text("outside").y, 0);
  EXPECT_EQ(recording->text("outside").font.size, 20);
  // The start's scale, the context's two and the parent's again.
  ASSERT_EQ(recording->scales.size(), 4U);
  // The scale sent after the vertical call still carries the range 0 to 1650 from the horizontal
  // one.
  EXPECT_EQ(recording->scales[2], (PictureScale{0, 1650, 0}));
  EXPECT_EQ(recording->scales[3], PictureScale{});
  // A range without any width is refused.
  EXPECT_FALSE(dg_PutSetHScale(10, 10, stream()));
}

TEST_F(PlotwriterTest, RendersCommentsAndOriginRecordsReachTheOutput) {
  ASSERT_TRUE(dg_PutMakeShiftXform(0, 1250, stream()));
  ASSERT_TRUE(dg_PutSetXform(stream()));
  ASSERT_TRUE(dg_PutSetPosAbs(25, 65, stream()));
  ASSERT_TRUE(dg_PutQVFComment(" **** here ****", stream()));
  // The render height ignores the current position but takes the shift: 300 + 1250 = 1550. The
  // comment has no height of its own and lands at the position, 65 + 1250 = 1315.
  ASSERT_TRUE(dg_PutRenderAbs(300, stream()));
  ASSERT_TRUE(dg_PutClearPicture(stream()));

  // Entries and the end of a record are both refused until a record is begun.
  EXPECT_FALSE(dg_PutQVFOriginMandatory("CN", "a", "FN", "b", "WN", "c", stream()))
      << "no record begun";
  EXPECT_FALSE(dg_PutQVFOriginEnd(stream()));
  ASSERT_TRUE(dg_PutQVFOriginBegin(stream()));
  EXPECT_FALSE(dg_PutQVFOriginBegin(stream())) << "one record at a time";
  ASSERT_TRUE(dg_PutQVFOriginMandatory("CN", "Company", "FN", " ", "WN", "Well", stream()));
  ASSERT_TRUE(dg_PutQVFOriginEnd(stream()));

  ASSERT_EQ(recording->comments.size(), 1U);
  EXPECT_EQ(recording->comments[0], std::make_pair(1315.0, std::string(" **** here ****")));
  EXPECT_EQ(recording->renders, std::vector<double>{1550});
  EXPECT_EQ(recording->clears, 1);
  // The three pairs arrive as one record in the order given, and a value of a single blank is
  // kept.
  ASSERT_EQ(recording->origins.size(), 1U);
  const std::vector<NamedText>& record = recording->origins[0];
  ASSERT_EQ(record.size(), 3U);
  EXPECT_EQ(record[0].name, "CN");
  EXPECT_EQ(record[0].value, "Company");
  EXPECT_EQ(record[1].value, " ");
  EXPECT_EQ(record[2].name, "WN");
}

TEST(PlotwriterCloseTest, CloseAnswersTheOutputAndEndsTheStream) {
  // The stream passes on what its output answers to Close. Even after the answer false it counts
  // as closed, so neither a second close nor a new start works.
  for (const bool written : {true, false}) {
    auto recording = std::make_shared<PictureRecording>();
    QvfStreamHandle handle = make_qvf_stream(std::make_unique<RecordingOutput>(recording, written));
    ASSERT_TRUE(dg_InitQVFStream(handle.get()));
    EXPECT_EQ(dg_CloseQVFStream(handle.get()), written);
    EXPECT_TRUE(recording->closed);
    EXPECT_FALSE(dg_CloseQVFStream(handle.get())) << "closed already";
    EXPECT_FALSE(dg_InitQVFStream(handle.get()));
    EXPECT_FALSE(dg_PutRenderAbs(10, handle.get()));
  }
  EXPECT_EQ(make_qvf_stream(nullptr), nullptr);
}

}  // namespace
}  // namespace plotwriter_test
