/*
 * Drives the HTML listing writer directly with records built by hand and compares the text it
 * leaves in the file. Most tests hand their calls to written(), which opens a listing, runs the
 * calls, closes it and returns the text without the closing tags. The tests of naming, reopening
 * and failure make a writer of their own, because they look at its state or at Open and Close
 * themselves. Short fragments are compared whole; in long ones the tests search for the pieces
 * that matter.
 */
#include "dlispeek/listing/html_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dlispeek/listing/tests/listing_setup.h"
#include "testsupport/bytes.h"

namespace listing_test {
namespace {

class HtmlFileTest : public OdlTest {
 protected:
  // What the writes put into a freshly opened listing (before Close).
  std::string written(const std::function<void(DluHtmlFile&)>& writes) {
    // Open(nullptr) keeps the path given to the constructor, so the file read back below is the
    // one written here.
    DluHtmlFile writer(path);
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(writer.Open(nullptr, {}));
    writes(writer);
    // Close must come before the file is read: the closing tags checked below are not in the file
    // until then.
    writer.Close();
    std::string text = file_text(path);
    const std::string end = "</body></html>\n";
    EXPECT_TRUE(text.ends_with(end));
    // If the tail is missing, the EXPECT above has already failed the test. A text shorter than
    // the tail makes the unsigned subtraction wrap, and substr then returns the whole text rather
    // than throwing.
    return text.substr(0, text.size() - end.size());
  }

  // A channel record of the test (freed at its end).
  odl_Channel_t* channel(const char* name, int32_t copy) {
    // Each record has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    channels_.push_back(std::make_unique<odl_Channel_t>());
    odl_Channel_t* record = channels_.back().get();
    // The record only points at the name, so it must outlive the record; the tests pass string
    // literals, which must not be written to or freed.
    record->name = const_cast<char*>(name);
    record->copy = copy;
    return record;
  }

  // The same for each written() call of a test, so a later call replaces the listing of the one
  // before.
  const std::string path = (folder.path() / "listing.html").string();

 private:
  std::vector<std::unique_ptr<odl_Channel_t>> channels_;
};

constexpr const char* kBriefHead =
    "<! **** Write Channels Begin **** !>\n"
    "<table border=\"0\" cellspacing=\"0\" width=\"100%\">\n"
    "<tr>\n<td width=\"5%\"></td>\n<td><font size=\"2\" face=\"Courier\">\n";
constexpr const char* kBriefEnd =
    "</font></td>\n</tr>\n</table>\n<! **** Write Channels End **** !>\n";

// Places are counted before escaping: "<b>" is three, so six fillers follow, as after "CAL". A
// name with a copy number takes a blank before its fillers: "DEPTH;12" has eight places and gets a
// blank, one filler and the closing blank, while "TENSION;1" fills all nine and shows just the two
// blanks. A name of more than nine places is not cut.
TEST_F(HtmlFileTest, BriefChannelNamesArePaddedToNinePlaces) {
  odl_Channel_t* short_name = channel("GR", 0);
  odl_Channel_t* three = channel("CAL", 0);
  odl_Channel_t* seven_first_copy = channel("TENSION", 1);
  odl_Channel_t* tenth_copy = channel("DEPTH", 12);
  odl_Channel_t* markup = channel("<b>", 0);
  odl_Channel_t* long_name = channel("VERYLONGNAME", 0);
  const RecordList list{short_name, three, seven_first_copy, tenth_copy, markup, long_name};
  const std::string nbsp = "&nbsp;";
  auto times = [&nbsp](int n) {
    std::string text;
    for (int k = 0; k < n; ++k) text += nbsp;
    return text;
  };
  EXPECT_EQ(written([&](DluHtmlFile& w) { w.WriteChannels(list.get(), 1); }),
            std::string(kBriefHead) + "GR" + times(7) + " " + "CAL" + times(6) + " " +
                "TENSION;1  " + "DEPTH;12 " + times(1) + " " + "&lt;b&gt;" + times(6) + " " +
                "VERYLONGNAME " + kBriefEnd);
  // Listing a channel also marks its record as listed, with or without a copy number and whatever
  // the name's length.
  for (const odl_Channel_t* record : {short_name, tenth_copy, long_name}) {
    EXPECT_EQ(record->listed_flags, kOdlListed);
  }
}

// Copy 0 leaves the name bare, while copy 2 appends ";2".
TEST_F(HtmlFileTest, NamesShowTheirCopyFromOneOn) {
  HandOrigin origin;
  origin.text("BS", "8.5", "Bit Size");
  odl_Parameter_t* second = origin.text("BS", "6", "Bit Size");
  second->copy = 2;
  const std::string text = written([&](DluHtmlFile& w) { w.WriteParameters(origin.origin.parameters); });
  EXPECT_NE(text.find("<td width=\"20%\">\n<font size=\"2\" face=\"Arial\">BS\n</font></td>\n"),
            std::string::npos);
  EXPECT_NE(text.find("<td width=\"20%\">\n<font size=\"2\" face=\"Arial\">BS;2\n</font></td>\n"),
            std::string::npos);
  EXPECT_EQ(second->listed_flags, kOdlListed);
  // A null list is accepted and gives the begin and end marks with no table between them.
  EXPECT_EQ(written([&](DluHtmlFile& w) { w.WriteParameters(nullptr); }),
            "<! **** Write Parameters Begin **** !>\n<! **** Write Parameters End **** !>\n");
}

// A number leading the units is a scale: 5 in "0.1 in" is 5 * 0.1 = 0.5 in. The decimals follow
// the spacing before scaling, so that case prints "0.5", while 0.25 in "2 ms" prints "0.5000". A
// number with no word after it, as "1e3", is no scale and is shown as the units. Null and empty
// units both leave the number alone.
TEST_F(HtmlFileTest, SpacingInItsUnits) {
  struct Case {
    float spacing;
    const char* units;
    std::string text;
  };
  // A units word of any length (the scale's word once had 80 bytes).
  const std::string long_word(300, 'u');
  // Named here because the Case below keeps only its c_str(), which must stay valid through the
  // loop.
  const std::string long_units = "0.5 " + long_word;
  for (const Case& c : {Case{0.5f, "ft", "0.5000 ft"}, Case{-6, nullptr, "-6.0"},
                        Case{-6, "", "-6.0"}, Case{5, "0.1 in", "0.5 in"},
                        Case{0.25f, "2 ms", "0.5000 ms"}, Case{2, "in", "2.0 in"},
                        Case{1, "1e3", "1.0 1e3"}, Case{1, "&m", "1.0 &amp;m"},
                        Case{4, long_units.c_str(), "2.0 " + long_word}}) {
    odl_Frame_t frame{};
    frame.spacing = c.spacing;
    frame.spacing_units = const_cast<char*>(c.units);
    EXPECT_EQ(written([&](DluHtmlFile& w) { w.WriteSpacing(&frame, 3); }),
              "<br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<font size=\"2\" face=\"Arial\"><strong>"
              "Spacing: " +
                  c.text +
                  "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;Number "
                  "of Channels: 3</strong></font>\n")
        << c.spacing << " " << (c.units != nullptr ? c.units : "(null)");
  }
}

// A path with a slash shows what follows the last one, with a blank inside the label; a path
// without one is shown whole, without that blank. Backslashes do not count as separators, so the
// tape device keeps its full name.
TEST_F(HtmlFileTest, TheInputSourceShowsAFilesNameOrADeviceWhole) {
  struct Case {
    const char* path;
    const char* line;
  };
  // In the UTF-8 case the bytes C3 BC become 252, E2 82 AC become 8364 and the four-byte sequence
  // becomes 128738. In the last case FC never occurs in UTF-8 and C3 lacks its continuation byte,
  // so both pass through unchanged.
  for (const Case& c : {Case{"/data/runs/run1.dlis", "<strong>Input Source: </strong>run1.dlis<br>\n"},
                        Case{"\\\\.\\Tape0", "<strong>Input Source:</strong>\\\\.\\Tape0<br>\n"},
                        Case{"run1.dlis", "<strong>Input Source:</strong>run1.dlis<br>\n"},
                        Case{"sim:/tapes/a&b.tap", "<strong>Input Source: </strong>a&amp;b.tap<br>\n"},
                        // The listing is Latin-1: a UTF-8 name is written as
                        // character references; bytes that are no UTF-8 stay.
                        Case{"/data/M\xC3\xBCller \xE2\x82\xAC\xF0\x9F\x9B\xA2.dlis",
                             "<strong>Input Source: </strong>M&#252;ller &#8364;&#128738;.dlis<br>\n"},
                        Case{"/data/run\xFC\xC3.dlis", "<strong>Input Source: </strong>run\xFC\xC3.dlis<br>\n"}}) {
    odl_StorageSet_t set{};
    set.path = const_cast<char*>(c.path);
    set.format = kOdlFormatDlis;
    EXPECT_NE(written([&](DluHtmlFile& w) { w.WriteFileInfo(&set); }).find(c.line), std::string::npos)
        << c.path;
  }
  // A format the writer does not know gives no output at all, not even begin and end marks.
  odl_StorageSet_t unknown{};
  unknown.format = 7;
  EXPECT_EQ(written([&](DluHtmlFile& w) { w.WriteFileInfo(&unknown); }), "");
}

// MakeFileName replaces what follows the last dot, so "a.b.c" keeps "a.b."; a name without a dot
// is replaced whole. SetFileName and the constructor take the name as given, whatever its
// extension.
TEST_F(HtmlFileTest, FileNamesTakeTheWritersExtension) {
  struct Case {
    const char* name;
    const char* path;
  };
  DluHtmlFile writer;
  for (const Case& c : {Case{"/tmp/dlu1234.tmp", "/tmp/dlu1234.html"}, Case{"a.b.c", "a.b.html"},
                        Case{"listing", "html"}, Case{"ends.", "ends.html"}}) {
    writer.MakeFileName(c.name);
    EXPECT_EQ(writer.GetFileName(), c.path) << c.name;
  }
  writer.SetFileName("other.htm");
  EXPECT_EQ(writer.GetFileName(), "other.htm");
  EXPECT_EQ(DluHtmlFile("given.html").GetFileName(), "given.html");
}

// With created false, neither the title nor the version passed in appears: the block has a fixed
// heading and the time.
TEST_F(HtmlFileTest, TheClosingBlockShowsTheEndTimeAndNoVersion) {
  EXPECT_EQ(written([&](DluHtmlFile& w) {
              w.WriteHeader("Listing aborted by user", "1.0.0", kListingTime, false);
            }),
            "<table border=\"1\" cellspacing=\"0\" width=\"100%\">\n"
            "<tr><td><table border=\"0\" width=\"100%\">\n"
            "<tr><td width=\"60%\"><font size=\"5\" face=\"Arial\"><strong>Veltrane Verification "
            "Listing</strong></font></td>\n"
            "<td><p align=\"right\">\n"
            "<font face=\"Arial\"><strong>Listing Completed:</strong>  5-MAR-1999 14:07:09</font>\n"
            "</p></td></tr></table></td></tr></table>\n");
}

// The first line is longer than the second, so any remains of the first run would show after the
// second's end.
TEST_F(HtmlFileTest, ASecondRunLeavesOnlyTheSecondListing) {
  DluHtmlFile writer(path);
  for (const char* line : {"first listing, a long line", "second"}) {
    ASSERT_TRUE(writer.Open(nullptr, {}));
    writer.WriteLine(line);
    writer.Close();
  }
  EXPECT_EQ(file_text(path),
            "<tr><td width=\"100%\"><font size=\"2\" face=\"Arial\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
            "&nbsp;&nbsp;&nbsp;second</font></td></tr></body></html>\n");
  const std::string other = (folder.path() / "other.html").string();
  // A name passed to Open takes the place of the writer's path, and GetFileName reports it from
  // then on.
  ASSERT_TRUE(writer.Open(other.c_str(), {}));
  writer.Close();
  EXPECT_EQ(writer.GetFileName(), other);
}

// The folder is absent, so the file cannot be created; the failure text is the system's own
// message.
TEST_F(HtmlFileTest, AnOutputThatCannotBeMadeFailsToOpen) {
  DluHtmlFile writer((folder.path() / "missing" / "listing.html").string());
  EXPECT_FALSE(writer.Open(nullptr, {}));
  EXPECT_TRUE(writer.Failed());
  EXPECT_EQ(writer.FailureText(), "No such file or directory");
}

// A full disk: the writes fail (at the latest when the file is flushed or
// closed), and the writer says so instead of delivering a cut listing.
TEST_F(HtmlFileTest, AFullDiskIsAFailedListing) {
  // This Linux device opens normally but refuses written data with "no space", so Open succeeds
  // and the failure can surface only later. That is why Failed is checked both before the writes
  // and after Close.
  DluHtmlFile writer("/dev/full");
  ASSERT_TRUE(writer.Open(nullptr, {}));
  EXPECT_FALSE(writer.Failed());
  writer.WriteHeader("Verification Listing", "1.0", 0, true);
  writer.WriteLine("a line");
  writer.Close();
  EXPECT_TRUE(writer.Failed());
  EXPECT_EQ(writer.FailureText(), "No space left on device");
}

TEST_F(HtmlFileTest, TextsFromTheInputAreEscaped) {
  EXPECT_EQ(written([&](DluHtmlFile& w) { w.WriteLabel("<b>&\"x\"", 0, true); }),
            "<font face=\"Arial\"><strong>&lt;b&gt;&amp;&quot;x&quot; </strong><br></font>\n");
  odl_LogicalFile_t file{};
  file.file_identifier = const_cast<char*>("A<B>");
  file.file_number = 3;
  const std::string title = written([&](DluHtmlFile& w) { w.WriteFileTitle("Channels", &file); });
  EXPECT_NE(title.find("<strong>File: A&lt;B&gt;</strong>"), std::string::npos);
  EXPECT_NE(title.find("<strong>Sequence: 3</strong>"), std::string::npos);
}

// An empty origin list still yields the title block, followed by a table whose single cell is
// empty.
TEST_F(HtmlFileTest, AFileWithoutOriginsStillGetsItsFileHeader) {
  odl_LogicalFile_t file{};
  file.file_identifier = const_cast<char*>("EMPTY");
  const std::string text = written([&](DluHtmlFile& w) { w.WriteFileOrigins({}, &file); });
  EXPECT_TRUE(text.starts_with("<! **** Write File Origins Begin **** !>\n"
                               "<! **** Write File Title Begin **** !>\n"));
  EXPECT_NE(text.find("<strong>File Header&nbsp;</strong>"), std::string::npos);
  EXPECT_TRUE(text.ends_with("<! **** Write File Title End **** !>\n"
                             "<table border=\"0\" cellspacing=\"0\" width=\"100%\">\n"
                             "<tr><td>\n</td></tr>\n"
                             "</table>\n</table>\n<! **** Write File Origins End **** !>\n"));
}

// Without an index type the row says "Index Absent" and leaves the index cells empty, but still
// shows the frame's name and the encryption mark. With one, the units follow the stop value and
// the spacing, not the start. Copy numbers show as ";1" and ";2"; the frame without one has three
// fillers after its name.
TEST_F(HtmlFileTest, FrameRowsWithoutIndexOrConversions) {
  FrameSummary absent;
  absent.frame_name = "STAT";
  absent.channel_count = 4;
  absent.encrypted = 1;
  FrameSummary recorded;
  recorded.frame_name = "F";
  recorded.frame_copy = 2;
  recorded.index_type = "ANGLE";
  recorded.index_channel = "AZI";
  recorded.index_channel_copy = 1;
  recorded.index_units = "deg";
  recorded.spacing = 0.5f;
  recorded.start = 10;
  recorded.stop = 20;
  const std::string text = written([&](DluHtmlFile& w) { w.WriteFrameSummary({absent, recorded}); });
  const std::string font = "<font size=\"2\" face=\"Arial\">\n";
  for (const std::string& piece : {
           "<td width=\"25%\">\n" + font + "Index Absent</font></td>\n<td width=\"10%\"></td>\n"
               "<td width=\"10%\"></td>\n<td width=\"15%\"></td>\n",
           "<td width=\"10%\"></td>\n<td><p align=\"right\">\n" + font +
               "STAT&nbsp;&nbsp;&nbsp;</font></p></td>\n</tr>\n",
           "<td width=\"20%\">\n" + font + "(Encrypted)</font></td>\n",
           "<td width=\"10%\">\n" + font + "10.00</font></td>\n<td width=\"10%\">\n" + font +
               "20.00 deg</font></td>\n",
           font + "0.5000 (deg) </font></p></td>\n",
           font + "AZI;1</font></p></td>\n",
           font + "F;2</font></p></td>\n</tr>\n",
       }) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  }
  // With no frames at all, a single message stands in place of the rows.
  EXPECT_EQ(written([&](DluHtmlFile& w) { w.WriteFrameSummary({}); }),
            "<! **** Write Frame Summary Begin **** !>\n"
            "<table border=\"0\" cellspacing=\"0\" width=\"100%\">\n"
            "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<font face=\"Arial\"><strong>No frame data  "
            "</strong><br></font>\n"
            "</table>\n"
            "<! **** Write Frame Summary End **** !>\n");
}

}  // namespace
}  // namespace listing_test
