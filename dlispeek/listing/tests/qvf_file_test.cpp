/*
 * Checks where DluQvfFile puts its texts, rules, boxes and clips, without reading a real picture
 * file. Each test lets the writer draw into a recording held by RecordedPictures and then asks
 * that recording for texts by content or by y. Most go through `drawn`, which opens a writer, runs
 * the test's writes and closes it before anything is compared. Expected positions are worked out
 * from fixed layout steps, such as 29 units for a line, and from text widths measured in the same
 * fonts the writer should use.
 */
#include "dlispeek/listing/qvf_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "dlispeek/listing/tests/listing_setup.h"
#include "platform/plotwriter/tests/recording_output.h"
#include "platform/valtypes/atoms.h"

namespace listing_test {
namespace {

using plotwriter_test::PictureRecording;
using plotwriter_test::RecordedPictures;

// The fonts the writer draws with, as the stream gives them.
const platform::PictureFont kSectionTitleFont{29, true, false};
// Expected positions are calculated from widths in these fonts, so a change of font in the writer
// has to be followed here.
const platform::PictureFont kRowTextFont{21, false, true};

// Callers truncate the result before adding it to a position, because the expected coordinates are
// whole units.
double width_of(std::string_view text, const platform::PictureFont& font) {
  return platform::text_width(text, font);
}

// Holds what outlives a single writer: the recordings, the logical file for titles and the channel
// records that lists refer to by pointer.
class QvfFileTest : public OdlTest {
 protected:
  // What the writes draw into a freshly opened listing, up to its Close.
  const PictureRecording& drawn(const std::function<void(DluQvfFile&)>& writes) {
    // The writer is local, but the recording belongs to the fixture, so the returned reference
    // stays usable after it is gone. The opening is checked with EXPECT because ASSERT needs a
    // function that returns nothing.
    DluQvfFile writer("listing.qvf");
    EXPECT_TRUE(writer.Open(nullptr, {}));
    writes(writer);
    writer.Close();
    return pictures.last();
  }

  // A channel record of the test (freed at its end).
  odl_Channel_t* channel(const char* name, int32_t copy = 0) {
    // Each record is allocated separately, so its address stays the same while the vector grows;
    // lists keep plain pointers to these records. The name is not copied, and the caller's text
    // has to live as long as the record is used.
    channels_.push_back(std::make_unique<odl_Channel_t>());
    odl_Channel_t* record = channels_.back().get();
    record->name = const_cast<char*>(name);
    record->copy = copy;
    record->element_count = 1;
    return record;
  }

  // Moves the current y of a writer whose block starts at 0 from 85 (after
  // a section title) to `y`, with labels, lines and section ends.
  static void advance_to(DluQvfFile& writer, int64_t y) {
    // Tries combinations of the writer's three step sizes, 45 for a label, 29 for a line and 20
    // for a section end, until one reaches y. For 850 the first match is no labels, 25 lines and
    // two ends: 85 + 725 + 40. If a step size changes in the writer, it has to change here too.
    for (int labels = 0; labels < 40; ++labels) {
      for (int lines = 0; lines < 45; ++lines) {
        for (int ends = 0; ends < 9; ++ends) {
          if (85 + 45 * labels + 29 * lines + 20 * ends != y) continue;
          for (int k = 0; k < labels; ++k) writer.WriteLabel("label", 1, false);
          for (int k = 0; k < lines; ++k) writer.WriteLine("line");
          for (int k = 0; k < ends; ++k) writer.EndSection();
          return;
        }
      }
    }
    // FAIL returns from the function, which is possible because advance_to returns nothing.
    FAIL() << "no steps reach " << y;
  }

  // A lambda called on the spot, so that the two fields can be set in a member initialiser while
  // the rest of the record stays zero.
  odl_LogicalFile_t file = [] {
    odl_LogicalFile_t record{};
    record.file_identifier = const_cast<char*>("RUN.001");
    record.file_number = 3;
    return record;
  }();
  RecordedPictures pictures;

 private:
  std::vector<std::unique_ptr<odl_Channel_t>> channels_;
};

TEST_F(QvfFileTest, ASectionCloseToThePageEndStartsOnTheNextPage) {
  struct Case {
    int64_t section_start;  // from the top of the picture
    double title_y;
  };
  // 400 units or less before the end of the 1250-unit page: the next page.
  const Case cases[] = {{849, 849 + 65}, {850, 1250 + 65}, {1249, 1250 + 65}, {1250, 1250 + 65}};
  // At 849 there are 401 units left, so the title stays, at 849 + 65 = 914. At 850 exactly 400 are
  // left and it moves to 1250 + 65 = 1315. A section that starts at 1250 is already at the top of
  // the second page and is not moved again.
  for (const Case& c : cases) {
    const PictureRecording& recording = drawn([&](DluQvfFile& writer) {
      // This first title brings the current y to 85, the base that advance_to counts from.
      writer.WriteFileTitle("Channels", &file);
      advance_to(writer, c.section_start);
      writer.WriteFileTitle("Parameters", &file);
    });
    EXPECT_EQ(recording.text("Parameters").y, c.title_y) << c.section_start;
    // The second render stops at the old section start even when the title moves to the next page,
    // so the skipped space is not part of it.
    EXPECT_EQ(recording.renders.at(1), c.section_start) << "what is above is complete";
  }
}

TEST_F(QvfFileTest, TheFileNameStandsBesideTheSectionTitle) {
  const std::string wide = "Origin: 2  (Data differences)";
  // These two guards keep the test meaningful: if the font metrics changed, both titles could fall
  // on the same side of 350 and one of the two layouts would go unchecked.
  ASSERT_GE(width_of(wide, kSectionTitleFont), 350);
  ASSERT_LT(width_of("Channels", kSectionTitleFont), 350);
  const PictureRecording& recording = drawn([&](DluQvfFile& writer) {
    writer.WriteFileTitle("Channels", &file);
    writer.WriteFileTitle(wide, &file);
  });
  const std::vector<platform::PictureText> file_words = recording.texts_of("File:");
  ASSERT_EQ(file_words.size(), 2U);
  // An anchor of 100 puts x at the right end of the text, and 0 at its left end.
  EXPECT_EQ(file_words[0].anchor, 100);
  EXPECT_EQ(file_words[0].x, 425) << "a narrow title: \"File:\" ends at 425";
  const double title_end = 25 + std::trunc(width_of(wide, kSectionTitleFont));
  EXPECT_EQ(file_words[1].x, title_end + 100) << "a wide one: 100 after the title";

  // The name is drawn with both titles; 435 is its place beside the narrow one, 10 after the end
  // of "File:".
  const platform::PictureText name = recording.text("RUN.001");
  EXPECT_EQ(name.x, 435);
  const platform::PictureText sequence = recording.text("Sequence:");
  // The label follows the name by its truncated width plus 25. A name 90 units wide would put it
  // at 400 + 210 + 90 + 25 = 725, and the number at 735.
  EXPECT_EQ(sequence.x, 400 + 210 + std::trunc(width_of("RUN.001", {25, true, false})) + 25);
  EXPECT_EQ(recording.text("3").x, sequence.x + 10);
  EXPECT_EQ(recording.lines.at(0).y, 85) << "the rule under the title";
  EXPECT_EQ(recording.lines.at(0).length, 1650);
}

TEST_F(QvfFileTest, BriefChannelNamesTakeAtLeastOneHundredUnits) {
  odl_Channel_t* narrow = channel("GR");
  odl_Channel_t* copied = channel("TENSION", 2);
  odl_Channel_t* wide = channel("A_RATHER_LONG_CHANNEL_NAME");
  const RecordList list{narrow, copied, wide};
  const PictureRecording& recording = drawn([&](DluQvfFile& writer) { writer.WriteChannels(list.get(), 1); });
  ASSERT_LT(width_of("GR", kRowTextFont), 100);
  // The step to the next name is 10 plus the width, with the width counted as at least 100. GR is
  // narrower, so TENSION starts at 100 + 110 = 210. Copy 0 is left out of the text, while copy 2
  // shows as ";2".
  EXPECT_EQ(recording.text("GR").x, 100);
  EXPECT_EQ(recording.text("TENSION;2").x, 210) << "GR advanced x by 110";
  EXPECT_EQ(recording.text("A_RATHER_LONG_CHANNEL_NAME").x,
            210 + 10 + std::max(100.0, std::trunc(width_of("TENSION;2", kRowTextFont))));
  EXPECT_EQ(recording.text("GR").y, 34);
  EXPECT_EQ(recording.text("GR").font, kRowTextFont);
  // Listing a channel also marks its record, in the brief form as in the full one.
  for (const odl_Channel_t* record : {narrow, copied, wide}) EXPECT_EQ(record->listed_flags, kOdlListed);
}

TEST_F(QvfFileTest, BriefChannelNamesWrapAtTheRightMargin) {
  std::vector<std::string> names;
  // Fourteen names advance by at least 110 each, so the last would start at 100 + 13 * 110 = 1530
  // or further right, too close to the margin at 1625 for its width. The check on y at the end
  // confirms that a wrap took place.
  for (int k = 0; k < 14; ++k) names.push_back("CHANNEL" + std::to_string(k));
  std::vector<odl_Channel_t*> records;
  // Done in a second loop, once `names` has stopped growing: the records keep pointers into these
  // strings, and a growing vector could move them.
  for (const std::string& name : names) records.push_back(channel(name.c_str()));
  auto* list = platform::yx_CreateList(&platform::Int32L_yx, 4);
  for (odl_Channel_t* record : records) list = platform::yx_AddToList(list, platform::yx_ToDatum(record));
  const PictureRecording& recording = drawn([&](DluQvfFile& writer) { writer.WriteChannels(list, 1); });
  platform::yx_DeleteList(list);
  int64_t x = 100;
  int64_t y = 34;
  for (const std::string& name : names) {
    const auto width = static_cast<int64_t>(width_of(name, kRowTextFont));
    // The measured width decides the wrap, not the padded one, and a name that ends exactly at
    // 1625 still stays on its line.
    if (x + width > 1625) {
      y += 29;
      x = 100;
    }
    EXPECT_EQ(recording.text(name).x, x) << name;
    EXPECT_EQ(recording.text(name).y, y) << name;
    x += 10 + std::max<int64_t>(width, 100);
  }
  EXPECT_GT(y, 34) << "the names took more than one line";
}

TEST_F(QvfFileTest, FullChannelRowsAreAsHighAsTheirPropertyLines) {
  odl_Channel_t* array = channel("WAVE");
  array->long_name = const_cast<char*>("Waveform");
  array->units = const_cast<char*>("us");
  array->element_count = 3;
  array->dimension = platform::yx_AddToList(platform::yx_CreateList(&platform::Int32L_yx, 1), 3);
  array->properties = platform::yx_CreateList(&platform::yx_AtomL_yx, 2);
  // The text up to the dash is not shown, so the first property appears as BASIC; a property
  // without such a prefix appears whole.
  for (const char* property : {"372-BASIC", "AVERAGED"}) {
    array->properties = platform::yx_AddToList(
        array->properties, platform::yx_AtomToDatum(platform::yx_BindAtom(property)));
  }
  odl_Channel_t* plain = channel("GR", 1);
  const RecordList list{array, plain};
  const PictureRecording& recording = drawn([&](DluQvfFile& writer) {
    writer.WriteChannels(list.get(), 2);
    // Ends the table's section; the box checked below is closed by this call, not by
    // WriteChannels.
    writer.EndSection();
  });
  // The fixture frees only the records, so the lists hung on them are freed here, once drawing is
  // over.
  platform::yx_DeleteList(array->dimension);
  platform::yx_DeleteList(array->properties);

  // One line for the dimension and one for each of the two properties. The next row therefore
  // starts at 61 + 3 * 29 = 148, while a channel with neither still takes one line.
  EXPECT_EQ(array->qvf_lines, 3);
  EXPECT_EQ(plain->qvf_lines, 1);
  EXPECT_EQ(recording.texts_at(61),
            (std::vector<std::string>{"WAVE", "Waveform", "us", "Dimension: [3]"}));
  EXPECT_EQ(recording.texts_at(90), std::vector<std::string>{"BASIC"});
  EXPECT_EQ(recording.texts_at(119), std::vector<std::string>{"AVERAGED"});
  EXPECT_EQ(recording.texts_at(148), std::vector<std::string>{"GR;1"}) << "the next row";
  EXPECT_EQ(recording.text("Dimension: [3]").x, 1250);
  // Each column is cut 10 before the next one begins: the last column starts at 1250 and the units
  // end at 1240.
  EXPECT_EQ(recording.text("WAVE").clip_right, 290);
  EXPECT_EQ(recording.text("Waveform").clip_right, 1040);
  EXPECT_EQ(recording.text("us").clip_right, 1240);
  EXPECT_EQ(recording.text("BASIC").clip_right, 1650) << "the clip is reset for the properties";
  EXPECT_EQ(recording.text("Properties").y, 22);
  ASSERT_EQ(recording.rectangles.size(), 1U);
  EXPECT_EQ(recording.rectangles[0].bottom, 148 + 10) << "the box closes 10 below the last line";
  EXPECT_EQ(plain->listed_flags, kOdlListed);
}

TEST_F(QvfFileTest, TableRowsBeginSixtyOneBelowAndAreClippedToTheirColumns) {
  HandOrigin origin;
  origin.text("BS", "8.5", "Bit Size");
  // An empty value and a null description: neither may leave a text in the row, which the check at
  // y 90 confirms.
  odl_Parameter_t* second = origin.text("BS", "", nullptr);
  second->copy = 2;
  const PictureRecording& recording =
      drawn([&](DluQvfFile& writer) { writer.WriteParameters(origin.origin.parameters); });
  const platform::PictureText heading = recording.text("Value (Units)");
  EXPECT_EQ(heading.y, 22);
  EXPECT_EQ(heading.font, (platform::PictureFont{16, false, false}));
  EXPECT_EQ(recording.text("BS").y, 61);
  EXPECT_EQ(recording.text("BS").clip_left, 100);
  EXPECT_EQ(recording.text("BS").clip_right, 280);
  EXPECT_EQ(recording.text("Bit Size").clip_right, 1080);
  EXPECT_EQ(recording.text("8.5").clip_right, 1625);
  EXPECT_EQ(recording.text("BS;2").y, 90);
  EXPECT_EQ(recording.texts_at(90), std::vector<std::string>{"BS;2"}) << "nothing for what is empty";
  EXPECT_EQ(second->listed_flags, kOdlListed);
  // Each heading is underlined 5 below it, as long as it is wide.
  ASSERT_EQ(recording.lines.size(), 3U);
  // The third rule belongs to the heading "Value (Units)": 22 + 5 = 27.
  EXPECT_EQ(recording.lines[2].x, 1100);
  EXPECT_EQ(recording.lines[2].y, 27);
  EXPECT_EQ(recording.lines[2].length, std::trunc(heading.width));
  EXPECT_TRUE(recording.rectangles.empty()) << "a table draws no box of its own";
}

TEST_F(QvfFileTest, FrameNamesShowTwentyCharacters) {
  FrameSummary frame;
  // Twenty-five letters, of which the first twenty, A to T, are drawn.
  frame.frame_name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  frame.frame_copy = 1;
  frame.index_type = "BOREHOLE-DEPTH";
  frame.index_units = "m";
  frame.spacing = 0.5F;
  frame.direction = "down";
  frame.index_channel = "DEPT";
  frame.start = 100;
  frame.stop = 200;
  frame.channel_count = 4;
  frame.alternate_units = "ft";
  frame.alternate_start = 328.08F;
  frame.alternate_stop = 656.17F;
  frame.encrypted = 1;
  // Only the name is set, so this frame stands for one whose index is missing; its copy of 0 is
  // not written.
  FrameSummary absent;
  absent.frame_name = "F2";
  const PictureRecording& recording =
      drawn([&](DluQvfFile& writer) { writer.WriteFrameSummary({frame, absent}); });
  EXPECT_TRUE(recording.texts_of(frame.frame_name).empty());
  const platform::PictureText name = recording.text("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(name.x, 1615);
  EXPECT_EQ(name.anchor, 100);
  // The name ends at 1615 and the copy starts there, so the length of the name does not move the
  // copy.
  EXPECT_EQ(recording.text(";1").x, 1615);
  EXPECT_EQ(recording.text(";1").anchor, 0);
  EXPECT_EQ(name.y, 51);
  // The spacing has four decimals here, 0.5000, whereas FormatNumber writes 0.5 as 0.500. Entries
  // follow the order of drawing, not of x, which is why the frame name comes last.
  EXPECT_EQ(recording.texts_at(51),
            (std::vector<std::string>{"BOREHOLE-DEPTH", "100.00", "200.00", "m", "0.5000 (m)", "down",
                                      "DEPT", "4", "ABCDEFGHIJKLMNOPQRST", ";1"}));
  // The second line of the frame, 29 lower, has the alternate range and the encryption mark. The
  // next frame begins 35 below that, at 115.
  EXPECT_EQ(recording.texts_at(80), (std::vector<std::string>{"328.08", "656.17", "ft", "(Encrypted)"}));
  EXPECT_EQ(recording.texts_at(115), (std::vector<std::string>{"Index Absent", "0", "F2"}));
}

TEST_F(QvfFileTest, TheClosingHeaderShowsTheStatusAndNoVersion) {
  const PictureRecording& recording = drawn([&](DluQvfFile& writer) {
    writer.WriteHeader("Verification Listing", "1.0.0", kListingTime, true);
    // The last argument separates the opening header from the closing one, which changes the label
    // to "Listing Completed:" and leaves out the version passed to it.
    writer.WriteHeader("Listing aborted by user", "1.0.0", kListingTime, false);
  });
  const std::vector<platform::PictureText> times = recording.texts_of(" 5-MAR-1999 14:07:09");
  ASSERT_EQ(times.size(), 2U);
  const double closing_top = 10 + 125 + 10;  // after the first block's 115 and the box's 10
  // Both blocks use the same offsets from their top, 85 for the title and 73 for the label. The
  // head starts at 10, giving 95 and 83; the closing block starts at 145, giving 230 and 218.
  EXPECT_EQ(recording.text("Veltrane Listing aborted by user").y, closing_top + 85);
  EXPECT_EQ(recording.text("Listing Completed:").y, closing_top + 73);
  EXPECT_EQ(recording.text("Listing Completed:").x, 1615 - std::trunc(times[1].width));
  EXPECT_EQ(recording.texts_of("Version:").size(), 1U) << "only the head shows it";
  EXPECT_EQ(recording.texts_of("1.0.0").size(), 1U);
  EXPECT_EQ(recording.text("Veltrane Verification Listing").y, 95);
  EXPECT_EQ(recording.text("Listing Created:").y, 83);
  EXPECT_EQ(recording.text("1.0.0").y, 112);
  ASSERT_EQ(recording.rectangles.size(), 2U);
  EXPECT_EQ(recording.rectangles[0].top, 20);
  EXPECT_EQ(recording.rectangles[0].bottom, 125);
  EXPECT_EQ(recording.renders.back(), closing_top + 125) << "Close renders the whole listing";
}

TEST_F(QvfFileTest, TheFileInformationShowsTheInputAndItsFormat) {
  struct Case {
    int32_t format;
    const char* comment;
    std::vector<std::string> left;  // the texts drawn at x 25 and 50
    double next_line;               // the y of the line written next
  };
  const Case cases[] = {
      {kOdlFormatDlis, nullptr, {"Input Source:", "Format:", "Storage Set ID:", "next"}, 137 + 29},
      {kOdlFormatLis, "Field copy", {"Input Source:", "Format:", "LIS Origin:", "Comment:", "next"},
       166 + 29},
      {kOdlFormatLis, nullptr, {"Input Source:", "Format:", "LIS Origin:", "next"}, 166 + 29},
      {7, nullptr, {"next"}, 29},
  };
  // Both LIS cases put the next line at 195, so a missing comment still keeps its space. The
  // unknown format 7 writes nothing and takes no height: the next line lands at 29, as in an empty
  // listing.
  for (const Case& c : cases) {
    odl_StorageSet_t set{};
    set.path = const_cast<char*>("/data/run (1).dlis");
    set.set_identifier = const_cast<char*>("SET1");
    set.format = c.format;
    set.max_record_length = 8192;
    set.sequence_number = 1;
    set.lis_comment = const_cast<char*>(c.comment);
    const PictureRecording& recording = drawn([&](DluQvfFile& writer) {
      writer.WriteFileInfo(&set);
      writer.WriteLine("next");
    });
    std::vector<std::string> left;
    for (const platform::PictureText& text : recording.texts) {
      // Only the left column is gathered; values and the labels on the right start at other x
      // positions.
      if (text.x == 25 || text.x == 50) left.push_back(text.text);
    }
    EXPECT_EQ(left, c.left) << c.format;
    EXPECT_EQ(recording.text("next").y, c.next_line) << c.format;
    if (c.format == kOdlFormatDlis) {
      EXPECT_EQ(recording.text("/data/run (1).dlis").x, 260);
      EXPECT_EQ(recording.text("8192").x, 1625);
      // The value ends at 1625 and the label ends 10 before the value begins, so the label moves
      // left as the number gets wider.
      EXPECT_EQ(recording.text("Max Record Length:").x,
                1615 - std::trunc(recording.text("8192").width));
      EXPECT_EQ(recording.text("Storage Unit Sequence:").y, 108);
    }
    if (c.comment != nullptr) {
      EXPECT_EQ(recording.text("Field copy").font, (platform::PictureFont{21, false, false}));
      EXPECT_EQ(recording.text("Field copy").y, 137);
    }
  }
}

TEST_F(QvfFileTest, PairRowsPlaceTheSecondValueAfterTheFirst) {
  HandOrigin origin;
  origin.real("MHD", 1.5F, "deg", "Maximum Hole Deviation");
  origin.real("AHD", 12.0F, "deg", "Azimuth");
  // A parameter without a value gets no row of its own; its name goes into the line of absent ones
  // under the rows.
  origin.absent("CN1");
  const PictureRecording& recording = drawn([&](DluQvfFile& writer) { writer.WriteWSD(origin.table(), "Origin: 1"); });
  const platform::PictureText value = recording.text("1.50 (deg)");
  EXPECT_EQ(value.x, 500);
  EXPECT_EQ(recording.text("Azimuth").x, 800) << "a narrow value: 300 on";
  // The second value follows its own description by 20, so it moves with the width of "Azimuth"
  // rather than standing in a fixed column.
  EXPECT_EQ(recording.text("12.0 (deg)").x, 800 + 20 + std::trunc(width_of("Azimuth", kRowTextFont)));
  EXPECT_EQ(recording.text("MHD, AHD").x, 1625);
  EXPECT_EQ(recording.text("MHD, AHD").anchor, 100);
  const platform::PictureText absent = recording.text("Absent Valued Parameters: CN1");
  EXPECT_EQ(absent.x, 175);
  EXPECT_EQ(absent.font, (platform::PictureFont{16, false, true}));
  EXPECT_EQ(absent.y, value.y + 44);
}

TEST_F(QvfFileTest, TheFirstOriginMakesTheStreamsOriginRecord) {
  OriginSummary first;
  first.origin = 1;
  first.file_identifier = "RUN1";
  first.company = "Acme";
  first.well_name = "W-1";
  // A copy, so the two differ only in number and company; a record made from the second origin
  // would show "Other".
  OriginSummary second = first;
  second.origin = 2;
  second.company = "Other";
  const PictureRecording& recording =
      drawn([&](DluQvfFile& writer) { writer.WriteFileOrigins({first, second}, &file); });
  ASSERT_EQ(recording.origins.size(), 1U);
  const std::vector<platform::NamedText>& record = recording.origins[0];
  ASSERT_EQ(record.size(), 3U);
  EXPECT_EQ(record[0].name, "CN");
  EXPECT_EQ(record[0].value, "Acme");
  EXPECT_EQ(record[1].name, "FN");
  // The first origin has no field name, and the stream record then gets a single blank instead of
  // leaving the value out.
  EXPECT_EQ(record[1].value, " ") << "no field name";
  EXPECT_EQ(record[2].value, "W-1");
  EXPECT_EQ(recording.text("Defining Origin: 1").x, 50);
  EXPECT_EQ(recording.text("Origin: 2").x, 75);
  EXPECT_EQ(recording.text("File Header").y, 65);
  EXPECT_EQ(recording.text("Company Name:").x, 75);
  EXPECT_EQ(recording.text("Acme").x, 275);
  EXPECT_EQ(recording.text("Producer Code: 0").clip_right, 490);
  EXPECT_EQ(recording.rectangles.size(), 1U) << "one box round the whole section";
}

TEST_F(QvfFileTest, OpenHandsTheWellTextsToTheStream) {
  DluQvfFile writer;
  // The extension of the given path is replaced, and the name holds until Open is given a path of
  // its own.
  writer.MakeFileName("/tmp/dlu1234.tmp");
  EXPECT_EQ(writer.GetFileName(), "/tmp/dlu1234.qvf");
  ListingWellTexts well;
  well.company = "Acme";
  well.unique_well_id = "UW-7";
  ASSERT_TRUE(writer.Open("/data/out.qvf", well));
  EXPECT_EQ(writer.GetFileName(), "/data/out.qvf");
  const PictureRecording& recording = pictures.last();
  EXPECT_EQ(recording.path, "/data/out.qvf");
  ASSERT_EQ(recording.opened_with.size(), 7U);
  EXPECT_EQ(recording.opened_with[0].name, "CN");
  EXPECT_EQ(recording.opened_with[0].value, "Acme");
  // A well text that was not set is handed over as missing, unlike in the origin record, where a
  // blank takes its place.
  EXPECT_FALSE(recording.opened_with[1].value);
  EXPECT_EQ(recording.opened_with[6].name, "UWID");
  EXPECT_EQ(recording.opened_with[6].value, "UW-7");
  ASSERT_FALSE(recording.scales.empty());
  EXPECT_EQ(recording.scales.back(), (platform::PictureScale{0, 1650, 0}));
  writer.Close();
  // The reference was taken before Close, and the recording it refers to is updated by it.
  EXPECT_TRUE(recording.closed);

  // With the stream refusing, Open has to report failure to its caller, even on a writer that was
  // opened and closed before.
  pictures.refuse = true;
  EXPECT_FALSE(writer.Open(nullptr, well));
}

}  // namespace
}  // namespace listing_test
