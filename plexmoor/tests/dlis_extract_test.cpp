// The DLIS extract: names of the files it writes, whole copies, the
// frame-by-frame copy under a filter or an index interval, the frame types
// it leaves out, and what it refuses.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "plexmoor/tests/plexmoor_fixtures.h"
#include "testsupport/file_size_limit.h"

namespace plexmoor {
namespace {

using test::FileContents;
using test::LogicalFile;
using test::PlexmoorTest;
using test::read_back;
using Names = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

// Each test writes a storage set into the fixture's folder, sets the options on app_, runs
// ExtractDlisBatch and reads the result back to compare it with the input. The call takes the
// input, the id of one logical file or an empty string for all, the output, whether to use the
// index interval, and whether the output is a whole file name and not a folder. It returns 1 on
// success and 0 on failure. Outputs mostly go to a folder of their own, so a test can check that a
// failed run left it empty.
class ExtractTest : public PlexmoorTest {
 protected:
  ExtractTest() { std::filesystem::create_directory(folder_.path() / "out"); }

  std::string out() const { return folder() + "out/"; }

  // The frames of the one frame type of the one logical file extracted.
  Rows frames_of(const std::string& path) {
    const std::vector<FileContents> files = read_back(path);
    // Any other shape is recorded as a failure here, so a caller that expects no rows can't pass
    // on an output that is missing a file or a frame type.
    if (files.size() != 1 || files[0].frames.size() != 1) {
      ADD_FAILURE() << path;
      return {};
    }
    return files[0].frames[0].rows;
  }
};

TEST_F(ExtractTest, EveryLogicalFileBecomesAStorageSetNamedByItsId) {
  const std::string input = write_unit(
      "x.dlis", test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2", 100000)}));
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 1);
  const std::string enough = "Have enough disk space to write output file.\n";
  // The dot of an id becomes an underscore, so A.1 gives A_1, and the extension is that of the
  // input.
  EXPECT_EQ(printed(), enough + "The input file " + input + " extracted to " + out() +
                           "A_1.dlis.\n" + enough + "The input file " + input + " extracted to " +
                           out() + "B_2.dlis.\n");
  const std::vector<FileContents> in = read_back(input);
  ASSERT_EQ(in.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string name = out() + (i == 0 ? "A_1.dlis" : "B_2.dlis");
    const std::vector<FileContents> extracted = read_back(name);
    ASSERT_EQ(extracted.size(), 1u) << name;
    FileContents expected = in[i];
    // Each extracted file is the first of its storage set.
    expected.sequence = 1;
    EXPECT_EQ(extracted[0], expected) << name;
    EXPECT_EQ(marker_state(name), rww::kComplete) << name;
  }
}

TEST_F(ExtractTest, ATapeInputGivesDlisFiles) {
  const std::string input = write_tape(
      "in.tap", test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2")}));
  app_.m_bInputOnDisk = 0;
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 1) << printed();
  // A tape has no extension to carry over, so these names end in .DLIS in capitals.
  EXPECT_EQ(read_back(out() + "A_1.DLIS").size(), 1u);
  EXPECT_EQ(read_back(out() + "B_2.DLIS").size(), 1u);
}

TEST_F(ExtractTest, OneFileToATapeWhichIsUnloadedAfterwards) {
  const std::string input = write_unit(
      "x.dlis", test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2")}));
  const std::string tape = "sim:" + path_of("out.tap");
  app_.m_bOutputOnDisk = 0;
  // For a tape the third argument is the device itself, not a folder, and no line about disk space
  // is printed.
  EXPECT_EQ(app_.ExtractDlisBatch(input, "B.2", tape, false, false), 1) << printed();
  EXPECT_EQ(printed(), "The input file " + input + " extracted to " + tape + ".\n");
  const std::vector<FileContents> extracted = read_back(tape);
  ASSERT_EQ(extracted.size(), 1u);
  EXPECT_EQ(extracted[0].id, "B.2");
  EXPECT_FALSE(has_file("out.tap_smf"));
}

TEST_F(ExtractTest, OnlyTheNamedFile) {
  const std::string input =
      write_unit("x.dlis", test::storage_unit({test::depth_log(1, "A.1"), test::depth_log(2, "B.2"),
                                               test::depth_log(3, "C.3")}));
  // The id is matched without regard to case or blanks, so " b. 2" finds B.2.
  EXPECT_EQ(app_.ExtractDlisBatch(input, " b. 2", out(), false, false), 1);
  EXPECT_EQ(std::filesystem::directory_iterator(out())->path().filename(), "B_2.dlis");
  EXPECT_EQ(read_back(out() + "B_2.dlis").at(0).id, "B.2");

  // A file the input does not hold is a failure.
  console_.str("");
  EXPECT_EQ(app_.ExtractDlisBatch(input, "D.4", out(), false, false), 0);
  // The message stands alone, without the line about disk space: the run ends before it begins an
  // output.
  EXPECT_EQ(printed(), "Requested logical file not on Storage Unit!\n");
}

TEST_F(ExtractTest, NamesStayInTheOutputFolderAndNeverNameTheInput) {
  // An id that climbs out of the folder, and one that names the input.
  const std::string input = write_unit(
      "A_1.dlis", test::storage_unit({test::depth_log(1, "../../x"), test::depth_log(2, "A.1")}));
  // The output folder is the input's own, so names can collide with it. In "../../x" each of the
  // six dots and slashes becomes an underscore, which leaves ______x. A.1 would give A_1.dlis, the
  // input itself, so an "a" is added before the extension.
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", folder(), false, false), 1) << printed();
  EXPECT_TRUE(has_file("______x.dlis"));
  EXPECT_TRUE(has_file("A_1a.dlis"));
  EXPECT_EQ(read_back(input).size(), 2u);

  // The whole output file as given; a name without an extension gets its
  // "a" at the end.
  const std::string bare = write_unit("bare", test::storage_unit({test::depth_log(1, "ONE")}));
  // The last argument makes the third a complete file name, here the input's own, so the output
  // becomes "barea".
  EXPECT_EQ(app_.ExtractDlisBatch(bare, "", bare, false, true), 1);
  EXPECT_EQ(read_back(bare + "a").size(), 1u);
}

TEST_F(ExtractTest, AnExistingOutputIsNotOverwritten) {
  const std::string input = write_unit("x.dlis", test::storage_unit({test::depth_log(1, "A.1")}));
  const std::string existing = folder_.write("out/A_1.dlis", {1, 2, 3}).string();
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 0);
  EXPECT_EQ(printed(),
            "The output file " + existing + " already exists and will not be overwritten.\n");
  EXPECT_EQ(testsupport::read_file(existing), (testsupport::Bytes{1, 2, 3}));
  // A refused file must not be taken for an unfinished output of this run.
  EXPECT_EQ(marker_state(existing), rww::kComplete);
}

// A depth log in 0.1 in from 2400 ft to 4400 ft by 100 ft; decreasing: the
// same frames from the bottom up.
LogicalFile interval_log(bool decreasing) {
  // There are 120 units of 0.1 in to a foot: 288000 is 2400 ft, a step of 12000 is 100 ft, and 21
  // rows end at 2400 + 20 * 100 = 4400 ft.
  LogicalFile file = test::depth_log(1, "LOG", 288000, 12000, 21);
  if (decreasing) {
    std::reverse(file.frames[0].rows.begin(), file.frames[0].rows.end());
    // The sign of the spacing gives the direction of the index, so it has to change together with
    // the order of the rows.
    file.frames[0].spacing = -12000;
  }
  return file;
}

TEST_F(ExtractTest, AnIntervalWritesTheFramesInsideItInEitherDirection) {
  for (const bool decreasing : {false, true}) {
    // The limits are given in both orders, and a start greater than the stop must select the same
    // frames.
    for (const auto& [start, stop] : {std::pair{2500.0f, 4000.0f}, std::pair{4000.0f, 2500.0f}}) {
      SCOPED_TRACE(std::to_string(decreasing) + " " + std::to_string(start));
      const LogicalFile log = interval_log(decreasing);
      const std::string input = write_unit("log.dlis", test::storage_unit({log}));
      // An existing output is refused, so each pass has to remove the one before it.
      std::filesystem::remove(out() + "LOG.dlis");
      app_.m_fStartIndex = start;
      app_.m_fStopIndex = stop;
      EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), true, false), 1) << printed();
      Rows expected;
      for (const std::vector<double>& row : log.frames[0].rows) {
        // Both ends count as inside. From 2500 to 4000 ft by 100 ft that is 1500 / 100 + 1 = 16
        // rows, in the order of the log.
        if (row[0] / 120 >= 2500 && row[0] / 120 <= 4000) expected.push_back(row);
      }
      ASSERT_EQ(expected.size(), 16u);
      EXPECT_EQ(frames_of(out() + "LOG.dlis"), expected);
    }
  }
  // Meters: 762 m to 1219.2 m is 2500 ft to 4000 ft.
  const std::string input = write_unit("log.dlis", test::storage_unit({interval_log(false)}));
  std::filesystem::remove(out() + "LOG.dlis");
  app_.m_bFeet = 0;
  app_.m_fStartIndex = 762.0f;
  // 4000 ft is 1219.2 m. The extra 0.1 m keeps rounding in the conversion from dropping the last
  // frame, and is far too little to reach the next one at 4100 ft.
  app_.m_fStopIndex = 1219.3f;
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), true, false), 1);
  EXPECT_EQ(frames_of(out() + "LOG.dlis").size(), 16u);
}

TEST_F(ExtractTest, AnIntervalOutsideTheLogWritesNoFrames) {
  const std::string input = write_unit("log.dlis", test::storage_unit({interval_log(false)}));
  app_.m_fStartIndex = 9000;
  app_.m_fStopIndex = 9500;
  // An interval that misses the log, which runs from 2400 to 4400 ft, is no failure: the run
  // returns 1 and still writes the file, with its frame type but no rows.
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), true, false), 1);
  EXPECT_EQ(printed(),
            "Have enough disk space to write output file.\n"
            " 3 channels matched filter selection.\n"
            "No frames found within specified index interval.\n");
  EXPECT_TRUE(frames_of(out() + "LOG.dlis").empty());
}

TEST_F(ExtractTest, AnIntervalOverAFileWithoutFramesEndsTheRun) {
  LogicalFile empty = test::depth_log(1, "EMPTY");
  // Only the frame types go; the four channels stay as static data.
  empty.frames.clear();
  const std::string input =
      write_unit("x.dlis", test::storage_unit({empty, test::depth_log(2, "LOG")}));
  app_.m_fStartIndex = 2500;
  app_.m_fStopIndex = 4000;
  // The file without frames comes first and ends the whole run, so LOG, which has frames inside
  // the interval, is not extracted either.
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), true, false), 0);
  EXPECT_EQ(printed(),
            "Have enough disk space to write output file.\n"
            "No Frame data to process.\nAbort - no data in interval.\n");
  EXPECT_TRUE(std::filesystem::is_empty(out()));

  // Without an interval its static data are copied.
  console_.str("");
  app_.m_nFilterKind = kBasicFilter;
  EXPECT_EQ(app_.ExtractDlisBatch(input, "EMPTY", out(), false, false), 1);
  EXPECT_EQ(
      printed(),
      "Have enough disk space to write output file.\nNo Frame data to process.\nCopy static data.\n"
      "The input file " +
          input + " extracted to " + out() + "EMPTY.dlis.\n");
  // With no frames to rewrite, the filter is not applied: CALI is still here, though the Basic
  // filter drops it from a log that has frames.
  EXPECT_EQ(read_back(out() + "EMPTY.dlis").at(0).objects.at("CHANNEL"),
            (Names{"TDEP", "GR", "CALI", "SP"}));
}

TEST_F(ExtractTest, FrameTypesOfNoUseAreLeftOut) {
  // With the Basic filter: MAIN keeps DEPT, GR and CALI; PAIR only TDEP and
  // TIME; SOLO only its index; NONE nothing; LONE, without an index type,
  // its one channel.
  LogicalFile file{1, "SET"};
  for (const char* name : {"DEPT", "GR", "CALI", "TDEP", "TIME", "IDX", "NOIX"}) {
    // These channels all carry the property that the Basic filter looks for. RAW, added below
    // without it, is the only one that the filter itself removes.
    file.channels.push_back({name, "0.1 in", testsupport::rp66::FDOUBL, {"372-BASIC"}});
  }
  file.channels.push_back({"RAW", "mV", testsupport::rp66::FDOUBL});
  file.frames = {
      {"MAIN", {"DEPT", "GR", "CALI"}, "BOREHOLE-DEPTH", 60, "0.1 in", {{1, 2, 3}, {4, 5, 6}}},
      {"PAIR", {"TIME", "TDEP", "RAW"}, "TIME", 60, "0.1 in", {{1, 2, 3}}},
      {"SOLO", {"IDX", "RAW"}, "BOREHOLE-DEPTH", 60, "0.1 in", {{1, 2}}},
      {"NONE", {"RAW"}, "BOREHOLE-DEPTH", 60, "0.1 in", {{1}}},
      {"LONE", {"NOIX", "RAW"}, "", 60, "0.1 in", {{7, 8}, {9, 10}}}};
  const std::string input = write_unit("set.dlis", test::storage_unit({file}));
  app_.m_nFilterKind = kBasicFilter;
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 1) << printed();
  EXPECT_EQ(
      printed(),
      "Have enough disk space to write output file.\n 3 channels matched filter selection.\n");
  const std::vector<FileContents> extracted = read_back(out() + "SET.dlis");
  ASSERT_EQ(extracted.size(), 1u);
  EXPECT_EQ(extracted[0].objects.at("FRAME"), (Names{"MAIN", "LONE"}));
  ASSERT_EQ(extracted[0].frames.size(), 2u);
  EXPECT_EQ(extracted[0].frames[0].channels, (Names{"DEPT", "GR", "CALI"}));
  EXPECT_EQ(extracted[0].frames[0].rows, (Rows{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(extracted[0].frames[1].channels, Names{"NOIX"});
  // The frames are rewritten without RAW's value: {7, 8} becomes {7} and {9, 10} becomes {9}.
  EXPECT_EQ(extracted[0].frames[1].rows, (Rows{{7}, {9}}));
}

TEST_F(ExtractTest, FramesGoToTheirOwnFrameTypeWhateverItsSpacing) {
  // Two frame types of one spacing, their frames in turn.
  LogicalFile file = test::depth_log(1, "TWO", 300000, 60, 4);
  file.channels.push_back({"DEPT", "0.1 in", testsupport::rp66::FDOUBL, {"372-BASIC"}});
  file.channels.push_back({"TENS", "lbf", testsupport::rp66::FSINGL, {"372-BASIC"}});
  file.frames.push_back({"SECOND",
                         {"DEPT", "TENS"},
                         "BOREHOLE-DEPTH",
                         60,
                         "0.1 in",
                         {{300000, 1}, {300060, 2}, {300120, 3}}});
  const std::string input = write_unit("two.dlis", test::storage_unit({file}));
  // The rows lie near 300000 / 120 = 2500 ft, so this interval holds them all. It is there to make
  // the extract copy frame by frame, not the file whole.
  app_.m_fStartIndex = 1;
  app_.m_fStopIndex = 9000;
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), true, false), 1) << printed();
  const std::vector<FileContents> extracted = read_back(out() + "TWO.dlis");
  const std::vector<FileContents> in = read_back(input);
  ASSERT_EQ(extracted.size(), 1u);
  EXPECT_EQ(extracted[0].frames, in[0].frames);
}

TEST_F(ExtractTest, TheFilterKeepsItsChannelsAndTheIndexComesOutBasic) {
  LogicalFile log = test::depth_log(1, "LOG");
  // The index is given a property that the Basic filter does not match. It must be kept all the
  // same, since the frames need it, and come out marked 372-BASIC.
  log.channels[0].properties = {"372-CUSTOMER"};
  log.channels[3].properties = {"372-BASIC"};
  const std::string input = write_unit("log.dlis", test::storage_unit({log}));
  app_.m_nFilterKind = kBasicFilter;
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 1) << printed();
  const std::vector<FileContents> extracted = read_back(out() + "LOG.dlis");
  ASSERT_EQ(extracted.size(), 1u);
  ASSERT_EQ(extracted[0].frames.size(), 1u);
  EXPECT_EQ(extracted[0].frames[0].channels, (Names{"TDEP", "GR", "SP"}));
  EXPECT_EQ(extracted[0].properties.at("TDEP"), Names{"372-BASIC"});
  Rows expected;
  for (const std::vector<double>& row : log.frames[0].rows)
    expected.push_back({row[0], row[1], row[3]});
  EXPECT_EQ(extracted[0].frames[0].rows, expected);
}

TEST_F(ExtractTest, AFileListMatchingNothingEndsTheRun) {
  const std::string input = write_unit("log.dlis", test::storage_unit({test::depth_log(1, "LOG")}));
  app_.m_nFilterKind = kFileListFilter;
  // The names are set directly, without reading a list file. The log has no RHOB, so nothing
  // matches; unlike an interval without frames, this fails the run and leaves no output.
  app_.m_filterNames = {"RHOB"};
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 0);
  EXPECT_EQ(
      printed(),
      "Have enough disk space to write output file.\nNo matching channels found in filter file!\n" +
          input + " will not be written.");
  EXPECT_TRUE(std::filesystem::is_empty(out()));
}

TEST_F(ExtractTest, AnOutputTheDiskCannotHoldFailsTheExtract) {
  const std::string input =
      write_unit("x.dlis", test::storage_unit({test::depth_log(1, "LONG", 300000, 600, 5000)}));
  // The start value is neither of the call's results, so the check for 0 below can't pass by
  // default.
  int result = -1;
  {
    // 5000 frames of four channels need at least 20000 bytes, even at one byte a value, so the
    // output can't fit in 16384. The inner block ends the limit before the checks run; the input
    // is written before it begins.
    testsupport::FileSizeLimit limit(16384);
    result = app_.ExtractDlisBatch(input, "", out(), false, false);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(printed().find("extracted to"), std::string::npos) << printed();
  EXPECT_TRUE(left_nothing(out() + "LONG.dlis"));
}

TEST_F(ExtractTest, AnInputThatDoesNotOpen) {
  const std::string input =
      folder_.write("text.dlis", {'n', 'o', 't', ' ', 'D', 'L', 'I', 'S'}).string();
  // Bytes that are no DLIS and a path that does not exist get the same pair of messages. The
  // console is not cleared between the two calls, so both pairs are compared at once.
  EXPECT_EQ(app_.ExtractDlisBatch(input, "", out(), false, false), 0);
  EXPECT_EQ(app_.ExtractDlisBatch(path_of("missing.dlis"), "", out(), false, false), 0);
  EXPECT_EQ(printed(),
            "error - failed to open input device.\nThe input file " + input +
                " does not open as a storage set.\nerror - failed to open input device.\n"
                "The input file " +
                path_of("missing.dlis") + " does not open as a storage set.\n");
}

// A damaged CHANNEL whose DIMENSION claims 100 million samples makes its
// frame claim 400 MB. The file holds none of that: the copy's buffers take
// memory only for the bytes its records bring.
TEST_F(ExtractTest, AFrameThatClaimsHugeSamplesCostsNoMemoryItsFileDoesNotHold) {
  LogicalFile log = test::depth_log(1, "HUGE");
  // Only the declared dimension changes; the rows keep the values they had, so the file itself
  // stays small.
  log.channels[1].dimension = 100'000'000;
  const std::string input = write_unit("huge.dlis", test::storage_unit({log}));
  // The process's peak so far: the extract may raise it by little.
  const auto peak_kb = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  // ru_maxrss is a high-water mark that never falls, and Linux gives it in kB. It is read after
  // the input is written, so that the cost of building the input is not counted against the
  // extract.
  const long before = peak_kb();
  for (const bool byInterval : {false, true}) {
    SCOPED_TRACE(byInterval);
    // Without this the second pass could be refused for the output of the first, and would then
    // measure nothing.
    std::filesystem::remove(out() + "HUGE.dlis");
    app_.m_fStartIndex = 2500.0f;
    app_.m_fStopIndex = 4000.0f;
    // The result is not checked: the test is about memory, whether or not the extract succeeds.
    app_.ExtractDlisBatch(input, "", out(), byInterval, false);
    // The limit is 100 MB, a quarter of what one frame claims, so a single buffer filled to the
    // claimed size would break it. Both passes are measured from the same starting peak, so their
    // growth adds up.
    EXPECT_LT(peak_kb() - before, 100 * 1024) << "kB more at most, " << printed();
  }
}

}  // namespace
}  // namespace plexmoor
