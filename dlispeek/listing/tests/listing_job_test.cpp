/*
 * Runs listing jobs on small DLIS inputs built in memory and compares what they do with exact
 * expected text. Records are written to the test's private folder, a DluSekLister reads them in a
 * process layer at given channel and parameter levels, and RecordingWriter turns its calls into
 * lines of text. The checks then look at those lines, the posted reports, the captured output or
 * the error listing. Tests that run one lister twice hold the writer and lister themselves,
 * because a lister can keep its model between runs. The last tests replace the frame read used by
 * the scan, so their fixture has to put it back.
 */
#include "dlispeek/listing/listing_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dlispeek/listing/tests/listing_setup.h"
#include "dlispeek/op_dlis/frame_scan.h"

namespace listing_test {
namespace {

// Frame data of a frame type the file does not define: each is one scan
// error.
std::vector<DlisRecord> ghost_frames(int count) {
  std::vector<DlisRecord> records;
  // The count runs from 1 so that it can serve as the frame number too: a count of 3 gives frames
  // 1, 2 and 3, and a count of 0 gives an empty list.
  for (int k = 1; k <= count; ++k) records.push_back(frame_data({1, 0, "GHOST"}, k, {1, 2}));
  return records;
}

// The first list is taken by value, so the caller's own records stay as they were. The added
// records come last, which puts ghost frames after the good frames of a file.
std::vector<DlisRecord> joined(std::vector<DlisRecord> records, const std::vector<DlisRecord>& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

// A logical file of three origins with the company, well and field names
// given, and a frame of origin 1.
std::vector<DlisRecord> three_origin_file(const std::string& third_field) {
  std::vector<DlisRecord> records = two_channel_file({{10, 1}}, "THREE");
  // Index 1 is the place of the origin record, directly after the file header, so this swaps one
  // origin for three and leaves the channels and frames alone. Entries without a field name take
  // the helper's default, which the tests see as FIELD-X. The third origin's field is thus the one
  // name that can differ.
  records[1] = origins({{}, {.origin = 2}, {.origin = 3, .field = third_field}});
  return records;
}

// Adds to ListingTest a short way from logical files to recorded calls. The input goes into the
// test's folder, beside the error listing.
class ListingJobTest : public ListingTest {
 protected:
  std::string input(const std::string& name, const Bytes& bytes) {
    return folder.write(name, bytes).string();
  }
  // The calls of a job on a DLIS input of the logical files given.
  std::vector<std::string> listed(const std::vector<std::vector<DlisRecord>>& files,
                                  int32_t channels, int32_t parameters) {
    // The input name is the same for each call, so a test that lists two inputs does so one after
    // the other. The lister of the first is gone by then, as it lives just for the statement that
    // runs it.
    return recorded(input("input.dlis", dlis_unit(files)), channels, parameters);
  }
};

// Keeps the order of the calls and drops the operation name, so "WriteFileTitle Channels | MAIN"
// becomes "Channels | MAIN".
std::vector<std::string> titles_of(const std::vector<std::string>& calls) {
  std::vector<std::string> titles;
  for (const std::string& call : calls_of(calls, "WriteFileTitle ")) {
    titles.push_back(call.substr(std::string("WriteFileTitle ").size()));
  }
  return titles;
}

TEST_F(ListingJobTest, TheLevelsChooseTheSections) {
  // The File Header of each file is WriteFileOrigins' own.
  const std::string set = input("set.dlis", dlis_storage_set());
  struct Case {
    int32_t channels;
    int32_t parameters;
    std::vector<std::string> main;    // sections of the first file
    std::vector<std::string> repeat;  // of the second, which has no parameters or XNAM entries
  };
  // Levels 0/0 leave the two summaries. Parameter level 1 adds Well Site Data, and level 2 adds
  // Parameters too; channel level 1 adds Channels. XNAM Tables appear as soon as either level is
  // above 0, which is why both 0/1 and 1/0 have them. The order inside each list matters, since
  // the titles are compared as a sequence.
  for (const Case& c : {
           Case{0, 0, {"Frame Summary", "Error Summary"}, {"Frame Summary", "Error Summary"}},
           Case{0, 1,
                {"Well Site Data", "XNAM Tables", "Frame Summary", "Error Summary"},
                {"Frame Summary", "Error Summary"}},
           Case{1, 0,
                {"XNAM Tables", "Channels", "Frame Summary", "Error Summary"},
                {"Channels", "Frame Summary", "Error Summary"}},
           Case{2, 2,
                {"Well Site Data", "Parameters", "XNAM Tables", "Channels", "Frame Summary",
                 "Error Summary"},
                {"Channels", "Frame Summary", "Error Summary"}},
       }) {
    std::vector<std::string> expected;
    // All sections of MAIN are expected before the first one of REPEAT: the job finishes one
    // logical file before it starts the next.
    for (const std::string& section : c.main) expected.push_back(section + " | MAIN");
    for (const std::string& section : c.repeat) expected.push_back(section + " | REPEAT");
    const std::vector<std::string> calls = recorded(set, c.channels, c.parameters);
    EXPECT_EQ(titles_of(calls), expected) << c.channels << "/" << c.parameters;
    // WriteFileOrigins sends no title, so it is counted separately: one call for each of the two
    // files, whatever the levels.
    EXPECT_EQ(calls_of(calls, "WriteFileOrigins").size(), 2u);
  }
}

TEST_F(ListingJobTest, AListingOpensOnceAndClosesWithItsStatus) {
  const std::vector<std::string> calls =
      recorded(input("set.dlis", dlis_storage_set()), 0, 0);
  // Stops the test before the fixed indexes below could reach past the end of a short list.
  ASSERT_GE(calls.size(), 4u);
  // The texts after Open are the name, company, field, well, service order, date, API number and
  // unique well id. An absent one is written as (null), so a value in the wrong place shows up as
  // a shifted text.
  EXPECT_EQ(calls[0], "Open (null) ACME FIELD-X WELL-A (null) 5-MAR-1999 (null) (null)");
  // The day is padded to two places, hence the two spaces before "5-MAR". The closing header has
  // the same time because the clock is fixed.
  EXPECT_EQ(calls[1], "WriteHeader Verification Listing | 1.0.0 |  5-MAR-1999 14:07:09 | created");
  EXPECT_EQ(calls[2], "WriteFileInfo Golden Set");
  EXPECT_EQ(calls[calls.size() - 2],
            "WriteHeader Verification Listing | 1.0.0 |  5-MAR-1999 14:07:09 | closing");
  EXPECT_EQ(calls.back(), "Close");
  EXPECT_EQ(calls_of(calls, "Open").size(), 1u);
  // The static data is reported once for the whole input, but the frame scan once per logical
  // file, so a set of two files gives two equal scan reports before the final one.
  EXPECT_EQ(reports.reports(), (std::vector<Report>{{WM_DLU_STATIC_SCAN, nullptr, 1},
                                                    {WM_DLU_FRAME_SCAN, nullptr, 1},
                                                    {WM_DLU_FRAME_SCAN, nullptr, 1},
                                                    {WM_DLU_LIST_DONE, nullptr, 1}}));
}

TEST_F(ListingJobTest, TheWellTextsAreTextsOfTheFirstOrigin) {
  const std::vector<std::string> calls = listed(
      {{file_header(), origin(1), parameters({parameter_object(1, "CN", number(5)),
                                              parameter_object(1, "WN", text("W")),
                                              parameter_object(1, "UWID", text("U-1"))})}},
      0, 0);
  // CN holds the number 5, not a text, so the company stays (null) although the parameter exists.
  // W lands in the third text after the name and U-1 in the last.
  EXPECT_EQ(calls[0], "Open (null) (null) (null) W (null) (null) (null) U-1");
}

TEST_F(ListingJobTest, NamesAllOriginsShareAreShownInTheFirstOnly) {
  // All three origins agree on company, well and field, so the texts of origins 2 and 3 are left
  // out.
  EXPECT_EQ(calls_of(listed({three_origin_file("FIELD-X")}, 0, 0), "WriteFileOrigins"),
            std::vector<std::string>{
                "WriteFileOrigins THREE | 1 ACME WELL-A FIELD-X (null) (null) | 2 (null) (null) "
                "(null) (null) (null) | 3 (null) (null) (null) (null) (null)"});
  // One different field is enough to show all the names again. Company and well are repeated for
  // origins 2 and 3 although they still agree.
  EXPECT_EQ(calls_of(listed({three_origin_file("FIELD-Y")}, 0, 0), "WriteFileOrigins"),
            std::vector<std::string>{
                "WriteFileOrigins THREE | 1 ACME WELL-A FIELD-X (null) (null) | 2 ACME WELL-A "
                "FIELD-X (null) (null) | 3 ACME WELL-A FIELD-Y (null) (null)"});
}

TEST_F(ListingJobTest, ToolsAndProcessesAreNamedInTheFileHeader) {
  const std::vector<std::string> calls =
      recorded(input("set.dlis", dlis_storage_set()), 0, 0);
  // The last two texts of an origin are its tools, joined by a comma, and its processes. Origin 1
  // has two tools and one process; origin 2 has neither. Index 0 picks the first logical file.
  EXPECT_EQ(calls_of(calls, "WriteFileOrigins")[0],
            "WriteFileOrigins MAIN | 1 ACME WELL-A FIELD-X GammaMax, CAL SMOOTH | 2 (null) (null) "
            "(null) (null) (null)");
}

TEST_F(ListingJobTest, ParametersAreListedOnceUnderTheirToolOrTheSystem) {
  const std::vector<std::string> calls =
      recorded(input("set.dlis", dlis_storage_set()), 0, 2);
  const auto first = std::find(calls.begin(), calls.end(), "WriteFileTitle Parameters | MAIN");
  ASSERT_NE(first, calls.end());
  // Cuts out the calls from the section's title up to, but not including, the next EndSection, so
  // calls of later sections cannot affect the comparison.
  const std::vector<std::string> section(first, std::find(first, calls.end(), "EndSection"));
  // GAIN and OFFSETS appear under the tool and the process and are missing from the system group.
  // This relies on RecordingWriter setting kOdlListed on what it is given. Origin 2 is reduced to
  // BS, CN and TDD, the parameters that differ from origin 1.
  EXPECT_EQ(section, (std::vector<std::string>{
                         "WriteFileTitle Parameters | MAIN",
                         "WriteLabel Origin: 1 | 1",
                         "WriteLabel GammaMax: Gamma ray tool | 2 rule",
                         "WriteParameters GAIN",
                         "WriteLabel SMOOTH: Smoothing | 2 rule",
                         "WriteParameters OFFSETS",
                         "WriteLabel System and Miscellaneous | 2 rule",
                         "WriteParameters AHD BS CLAB CN COUN DATE DFT DLAB FLEV FN MHD R1 R3 "
                         "SO_MODE TLAB WN",
                         "WriteLabel Origin: 2  (Data differences compared to Origin 1) | 1",
                         "WriteLabel System and Miscellaneous | 2 rule",
                         "WriteParameters BS CN TDD",
                     }));
}

TEST_F(ListingJobTest, AnOriginWhoseParametersAllBelongToToolsNotesNoDifferences) {
  // GAIN is the origin's one parameter, and the hand-made TOOL set names it as a parameter of GRT.
  // Once it is listed under the tool, nothing remains for the system group, and the note takes its
  // place.
  const std::vector<std::string> calls = listed(
      {{file_header(), origin(1), parameters({parameter_object(1, "GAIN", number(4))}),
        {true, dlis::kStaticType,
         set_body("TOOL", kToolLabels,
                  {{{1, 0, "GRT"}, {std::nullopt, std::nullopt, names({{1, 0, "GAIN"}}), std::nullopt}}})}}},
      0, 2);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "WriteLabel  No parameter differences noted. | 3"),
            calls.end());
  EXPECT_EQ(calls_of(calls, "WriteParameters"), std::vector<std::string>{"WriteParameters GAIN"});
}

TEST_F(ListingJobTest, ChannelsAreListedUnderTheirToolsAndTheRestUnderTheSystem) {
  const std::vector<std::string> calls =
      recorded(input("set.dlis", dlis_storage_set()), 1, 0);
  const auto first = std::find(calls.begin(), calls.end(), "WriteFileTitle Channels | MAIN");
  ASSERT_NE(first, calls.end());
  const std::vector<std::string> section(first, std::find(first, calls.end(), "EndSection"));
  // The number in WriteSpacing is that of the frame's channels in the group: 1 for GR alone, 2 for
  // DEPT and WAVE. The label of origin 2 says nothing of differences, unlike that of the
  // parameters, since its channels are listed in full.
  EXPECT_EQ(section, (std::vector<std::string>{
                         "WriteFileTitle Channels | MAIN",
                         "WriteLabel Origin: 1 | 1",
                         "WriteLabel GammaMax: Gamma ray tool | 2 rule",
                         "WriteSpacing MAIN 1",
                         "WriteChannels 1 | GR",
                         "WriteLabel CAL | 2 rule",
                         "WriteSpacing MAIN 1",
                         "WriteChannels 1 | CALI",
                         "WriteLabel SMOOTH: Smoothing | 2 rule",
                         "WriteSpacing MAIN 1",
                         "WriteChannels 1 | TENS",
                         "WriteLabel System and Miscellaneous | 2 rule",
                         "WriteSpacing MAIN 2",
                         "WriteChannels 1 | DEPT WAVE",
                         "WriteLabel Origin: 2 | 1",
                         "WriteLabel System and Miscellaneous | 2 rule",
                         "WriteSpacing TIMED 2",
                         "WriteChannels 1 | TEMP TIME",
                     }));
}

TEST_F(ListingJobTest, TheErrorSummaryCountsTheScanErrors) {
  // The two good frames add no error and the three ghost frames add one each, giving 3. The second
  // file has none, so its own line shows that the count does not carry over from the file before.
  const std::vector<std::string> calls =
      listed({joined(two_channel_file({{10, 1}, {9.5, 2}}), ghost_frames(3)),
              two_channel_file({{1, 1}}, "CLEAN", 2)},
             0, 0);
  // wellio's reason for each error comes first, from the error listing.
  EXPECT_EQ(calls_of(calls, "WriteLine"),
            (std::vector<std::string>{"WriteLine %FIO-E-FMREAD, UNIDENTIFIED FDATA RECORD LU 1 ORIG 1 CNT 0 ID GHOST", "WriteLine %FIO-E-FMREAD, UNIDENTIFIED FDATA RECORD LU 1 ORIG 1 CNT 0 ID GHOST", "WriteLine %FIO-E-FMREAD, UNIDENTIFIED FDATA RECORD LU 1 ORIG 1 CNT 0 ID GHOST",
                                      "WriteLine 3 error(s) encountered during frame scan.",
                                      "WriteLine No errors detected in file."}));
}

// wellio's warnings of a file (here its channels' DIMENSION without an
// ELEMENT-LIMIT) are in its Error Summary, which then never says the file
// is clean; the same file with its limits is.
TEST_F(ListingJobTest, WellioWarningsOfAFileAreInItsErrorSummary) {
  const std::vector<std::string> calls =
      listed({file_without_element_limits(), two_channel_file({{1, 1}}, "LIMITED", 2)}, 0, 0);
  // The two warnings stand alone for the first file: they are not scan errors, so no count follows
  // them. The last line belongs to LIMITED.
  EXPECT_EQ(calls_of(calls, "WriteLine"),
            (std::vector<std::string>{
                "WriteLine %FIO-W-SFECRE, BAD ELEMENT LIMIT VALUES FOR CHANNEL DEPT LU 1 FT 1",
                "WriteLine %FIO-W-SFECRE, BAD ELEMENT LIMIT VALUES FOR CHANNEL GR LU 1 FT 1",
                "WriteLine No errors detected in file."}));
}

TEST_F(ListingJobTest, WithoutAnErrorListingTheSummarySaysWhy) {
  RecordingWriter writer;
  const std::unique_ptr<DluSekLister> lister =
      lister_of(input("one.dlis", dlis_unit({two_channel_file({{10, 1}})})), writer, 0, 0);
  // Replaces the path that lister_of has set, and must come before the run. The folder "missing"
  // does not exist, so the error listing cannot be created there, while the input beside it can
  // still be read.
  lister->SetErrorListPath((folder.path() / "missing" / "errors.log").c_str());
  run(*lister);
  // The explanation is the one line written. The file has no errors, yet the summary does not
  // claim so when there was no listing to collect them in.
  EXPECT_EQ(calls_of(writer.calls, "WriteLine"),
            std::vector<std::string>{
                "WriteLine Input directory is read-only -- Could not create error listing. (Copy "
                "file to writeable directory to get error listing.)"});
}

TEST_F(ListingJobTest, ARefreshListsTheKeptModelAgain) {
  // The first file has a scan error, the second none: each keeps its own
  // Error Summary, and no input is read again.
  RecordingWriter writer;
  // The lister holds a pointer to the writer across both runs, so the writer is declared first and
  // is destroyed last.
  const std::unique_ptr<DluSekLister> lister =
      lister_of(input("set.dlis", dlis_storage_set()), writer, 2, 1);
  run(*lister);
  const std::vector<std::string> first = writer.calls;
  const std::string read_once = output.text();
  // The recorder appends to its list, so without this the second run's calls would follow the
  // first's and the comparison would fail.
  writer.calls.clear();
  run(*lister);
  // The recorder marks the channels it lists. Equal calls therefore also show that marks from the
  // first run hide no channel in the second.
  EXPECT_EQ(writer.calls, first);
  // The captured text grows with each message, so an unchanged text means that the second run
  // printed nothing, not even that the input was opened.
  EXPECT_EQ(output.text(), read_once);
  EXPECT_EQ(calls_of(first, "WriteLine"),
            (std::vector<std::string>{"WriteLine %FIO-E-FMREAD, UNIDENTIFIED FDATA RECORD LU 1 ORIG 1 CNT 0 ID GHOST",
                                      "WriteLine 1 error(s) encountered during frame scan.",
                                      "WriteLine No errors detected in file."}));
  // Index 1 is the call for origin 2. The recorder writes the table's keys and leaves out the
  // values.
  EXPECT_EQ(calls_of(first, "WriteWSD")[1],
            "WriteWSD Origin: 2  (Data differences compared to Origin 1) | BS 0 | TDD 0");
}

TEST_F(ListingJobTest, AFailingWriterEndsTheListingWithListingError) {
  RecordingWriter writer;
  // The writer clears this when it throws, so the closing calls and the second run below are not
  // stopped again.
  writer.throw_at = "WriteChannels";
  const std::unique_ptr<DluSekLister> lister =
      lister_of(input("set.dlis", dlis_storage_set()), writer, 1, 0);
  run(*lister);
  ASSERT_GE(writer.calls.size(), 3u);
  // A call is noted before it throws, so the failing call is third from the end, followed by the
  // closing header and Close. The listing is thus still ended properly, under a title that tells
  // of the failure.
  EXPECT_EQ(writer.calls[writer.calls.size() - 3], "WriteChannels 1 | GR");
  EXPECT_EQ(writer.calls[writer.calls.size() - 2],
            "WriteHeader Listing Error | 1.0.0 |  5-MAR-1999 14:07:09 | closing");
  EXPECT_EQ(writer.calls.back(), "Close");
  EXPECT_NE(output.text().find("%ODL-F-DluPLQ, A software error has occured in Listing Utility."),
            std::string::npos);
  EXPECT_EQ(reports.reports().back(), (Report{WM_DLU_LIST_DONE, nullptr, 1}));
  // The exception must not leave the lock held, as the next run is a different process and could
  // not release it.
  EXPECT_EQ(odl_Lock->owner, 0);
  EXPECT_EQ(odl_Lock->count, 0u);

  // The model went with the failure: the next run reads the input again.
  writer.calls.clear();
  run(*lister);
  EXPECT_EQ(writer.calls.back(), "Close");
  EXPECT_EQ(writer.calls[writer.calls.size() - 2],
            "WriteHeader Verification Listing | 1.0.0 |  5-MAR-1999 14:07:09 | closing");
  const std::string opened = "%ODL-I-Input, " + folder.path().string() + "/set.dlis opened";
  const std::string text = output.text();
  // Searches for a second message, starting one character after the first. If there were none at
  // all, npos + 1 wraps to 0 and the search still ends in npos, so the check fails in that case
  // too.
  EXPECT_NE(text.find(opened, text.find(opened) + 1), std::string::npos);
}

TEST_F(ListingJobTest, AWriterThatCannotOpenGetsNothingElse) {
  RecordingWriter writer;
  writer.open_result = false;
  run(*lister_of(input("set.dlis", dlis_storage_set()), writer, 2, 2));
  // After a refused Open there is no header and no Close, even at levels that would list all
  // sections.
  EXPECT_EQ(writer.calls.size(), 1u);
  EXPECT_EQ(calls_of(writer.calls, "Open").size(), 1u);
  // The first file is still scanned, and the job reports its end.
  EXPECT_NE(output.text().find("FrameReadErrors"), std::string::npos);
  EXPECT_EQ(reports.reports().back(), (Report{WM_DLU_LIST_DONE, nullptr, 1}));
}

TEST_F(ListingJobTest, AnInputThatCannotBeOpenedListsNothing) {
  const std::vector<std::string> calls = recorded((folder.path() / "absent.dlis").string(), 2, 2);
  EXPECT_TRUE(calls.empty());
  // The static scan is reported before the input proves to be absent, and the end is reported too,
  // so whoever waits for the job is told. No frame scan comes between them.
  EXPECT_EQ(reports.reports(), (std::vector<Report>{{WM_DLU_STATIC_SCAN, nullptr, 1},
                                                    {WM_DLU_LIST_DONE, nullptr, 1}}));
}

// A logical file whose static data cannot be read: a set record that is
// no set.
std::vector<DlisRecord> unreadable_file(const std::string& id, uint32_t sequence) {
  return {file_header(id, sequence), origin(), {true, dlis::kOriginType, Bytes{0x00}}};
}

TEST_F(ListingJobTest, ALaterFileThatCannotBeReadEndsTheListingWithItsErrors) {
  const std::vector<std::string> calls =
      listed({two_channel_file({{10, 1}}), unreadable_file("BAD", 2)}, 0, 0);
  ASSERT_GE(calls.size(), 5u);
  // The first file is complete, as its EndSection comes before the errors. The closing header
  // keeps the ordinary title, so the two error lines are what tells a reader that a file is
  // missing.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
            (std::vector<std::string>{
                "EndSection", "WriteLine %RD-E-RDFILE, NEXT COMPONENT MUST BE A SET",
                "WriteLine Unable to read static information from file",
                "WriteHeader Verification Listing | 1.0.0 |  5-MAR-1999 14:07:09 | closing",
                "Close"}));
  EXPECT_EQ(calls_of(calls, "WriteFileOrigins").size(), 1u);
  EXPECT_NE(output.text().find("%ODL-E-StaticReadErr, Failure reading static data from file.\n"),
            std::string::npos);
}

TEST_F(ListingJobTest, AFirstFileThatCannotBeReadListsNothing) {
  // The second file is sound but is not listed either: the job ends at the first file, before the
  // writer is opened.
  EXPECT_TRUE(listed({unreadable_file("BAD", 1), two_channel_file({{10, 1}}, "MAIN", 2)}, 2, 2).empty());
  EXPECT_NE(output.text().find("%ODL-E-StaticReadErr"), std::string::npos);
  EXPECT_EQ(reports.reports().back(), (Report{WM_DLU_LIST_DONE, nullptr, 1}));
  // With no open writer to show them, the errors are found in the error listing on disk. They are
  // the same two lines that a failing later file puts into the listing.
  EXPECT_EQ(testsupport::read_file(error_listing),
            testsupport::text_bytes("%RD-E-RDFILE, NEXT COMPONENT MUST BE A SET\n"
                                    "Unable to read static information from file\n"));
}

// Frame reads for the scan: a severe failure at once, or wellio's own read
// after which the listing is asked to stop.
void severe_read(const int32_t&, int32_t& frame_type, int32_t&, int32_t& status) {
  // The frame number is left as the caller had it; the status alone tells of the failure.
  frame_type = 0;
  status = 0x50DB4;  // "ERROR READING LOGICAL RECORD", severity 4
}

// The scan takes plain functions, which cannot capture a lister, so read_and_stop finds it here.
// It has to be set before a run that uses that read.
DluSekLister* stopped_lister = nullptr;

void read_and_stop(const int32_t& lu, int32_t& frame_type, int32_t& number, int32_t& status) {
  // The real read comes first, so the scan gets a valid result and the stop request is the one
  // thing that differs from a normal run.
  wellio::NXTFRM(lu, frame_type, number, status);
  stopped_lister->Abort();
}

class StoppedListingTest : public ListingJobTest {
 protected:
  void TearDown() override {
    // The replaced read is not tied to a lister and would stay in place for the tests that follow,
    // so it is reset before the rest of the fixture is taken down.
    odl_SetScanReads({});
    ListingJobTest::TearDown();
  }
};

TEST_F(StoppedListingTest, ASevereReadErrorEndsTheListingAfterItsFile) {
  odl_SetScanReads({.next_frame = severe_read});
  const std::vector<std::string> calls = recorded(input("set.dlis", dlis_storage_set()), 0, 0);
  EXPECT_EQ(calls_of(calls, "WriteFileOrigins").size(), 1u);
  // The failed read counts as one error. The four lines before it, two for each of the frame types
  // 1 and 2, come from fetching channel values without an open frame and are not part of that
  // count.
  EXPECT_EQ(calls_of(calls, "WriteLine"),
            (std::vector<std::string>{"WriteLine %FIO-E-FMGRCH, FRAME NOT OPEN LU 1 FT 1",
                                      "WriteLine %FIO-E-FMGRCH, ERROR GETTING CHANNEL VALUE(S) LU 1 FT 1 SLOT 1",
                                      "WriteLine %FIO-E-FMGRCH, FRAME NOT OPEN LU 1 FT 2",
                                      "WriteLine %FIO-E-FMGRCH, ERROR GETTING CHANNEL VALUE(S) LU 1 FT 2 SLOT 1",
                                      "WriteLine 1 error(s) encountered during frame scan."}));
  EXPECT_EQ(calls[calls.size() - 2],
            "WriteHeader Listing aborted by severe read error | 1.0.0 |  5-MAR-1999 14:07:09 | "
            "closing");
  EXPECT_NE(output.text().find("%ODL-E-ScanAbort"), std::string::npos);
}

TEST_F(StoppedListingTest, AStoppedListingEndsAfterItsFile) {
  odl_SetScanReads({.next_frame = read_and_stop});
  RecordingWriter writer;
  const std::unique_ptr<DluSekLister> lister =
      lister_of(input("set.dlis", dlis_storage_set()), writer, 0, 0);
  // Must be set before the run, since the first frame read already uses it.
  stopped_lister = lister.get();
  run(*lister);
  // The set has two files, but the stop asked for while the first is scanned takes effect before
  // the second begins.
  EXPECT_EQ(calls_of(writer.calls, "WriteFileOrigins").size(), 1u);
  EXPECT_EQ(writer.calls[writer.calls.size() - 2],
            "WriteHeader Listing aborted by user | 1.0.0 |  5-MAR-1999 14:07:09 | closing");
  // A refresh lists what the stopped run listed, to its end.
  writer.calls.clear();
  run(*lister);
  EXPECT_EQ(calls_of(writer.calls, "WriteFileOrigins").size(), 1u);
  // The ordinary title shows that the stop request does not outlast its run. The replaced read is
  // still in place and would ask for a stop again, so the refresh cannot have scanned frames anew;
  // it lists the one file that was kept.
  EXPECT_EQ(writer.calls[writer.calls.size() - 2],
            "WriteHeader Verification Listing | 1.0.0 |  5-MAR-1999 14:07:09 | closing");
}

}  // namespace
}  // namespace listing_test
