// The batch LIS pipelines: the extract of a set's files into sets of their
// own, on disk and tape, picture files, names and refusals; the combine of
// single sets into one, with its renumbering; and the round trip of a
// combine and an extract, record for record.

#include <gtest/gtest.h>

#include <filesystem>

#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/tests/scripted_wellio.h"
#include "testsupport/file_size_limit.h"

namespace plexmoor {
namespace {

using test::LisLogicalFile;
using test::LisRecord;
using test::LisTest;
namespace lis = testsupport::lis;

// Printed once for each output file on disk before it is written, so the expected texts below
// repeat it for each output.
constexpr char kEnough[] = "Have enough disk space to write output file.\n";

// Outputs go to a folder "out" of their own, apart from the inputs, so a test can tell that a run
// left nothing by finding that folder empty.
class LisPipelineTest : public LisTest {
 protected:
  LisPipelineTest() { std::filesystem::create_directory(folder_.path() / "out"); }

  // Without a name this gives the folder itself with its closing slash, the form the extract takes
  // as its destination.
  std::string out(const std::string& name = "") const { return folder() + "out/" + name; }
  std::string two_files() const {
    return write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"),
                                               test::lis_depth_log("REPEAT.002", 2000)}));
  }
  // The names of the files of a set, through the layer.
  std::vector<std::string> file_names(const std::string& path) {
    // A layer of its own reads the set back, so the names come from the file headers in the output
    // and not from the names of the files on disk.
    CLisStorageSet layer(app_);
    std::string comment;
    std::string origin;
    std::string service;
    std::vector<std::string> names;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns one.
    EXPECT_EQ(layer.OpenInputSet(path, 1, 1, comment, origin, service), 1) << comment;
    // Each round reads one file header and then skips the rest of that file, which brings the next
    // header up. The list ends at the first header that is not read with "success", or when a skip
    // fails.
    for (;;) {
      std::string status;
      std::string date;
      std::string type;
      std::string subLevel;
      const std::string name = layer.ReadNextFileHeader(1, status, date, type, subLevel);
      if (status != "success") break;
      names.push_back(name);
      std::string error;
      if (layer.SkipFile(1, error) == 0) break;
    }
    layer.CloseInputSet(1);
    return names;
  }
};

// With no file name given, the extract takes every file of the set. An output's name is the file's
// name without its blanks and with an underscore for the period, and it keeps the input's
// extension: "MAIN  .001" becomes MAIN_001.lis.
TEST_F(LisPipelineTest, AnExtractWritesEachFileAsASetOfItsOwn) {
  const std::string in = two_files();
  EXPECT_EQ(app_.ExtractLisBatch(in, "", out()), 1) << printed();
  EXPECT_EQ(printed(),
            kEnough + ("Successfully extracted " + out("MAIN_001.lis") + " from " + in + ".\n") +
                kEnough +
                ("Successfully extracted " + out("REPEAT_002.lis") + " from " + in + ".\n"));
  const std::vector<LisRecord> input = test::lis_records_of_file(in);
  for (const char* name : {"MAIN  .001", "REPEAT.002"}) {
    std::string file = name;
    file = file.substr(0, 4) == "MAIN" ? "MAIN_001.lis" : "REPEAT_002.lis";
    const std::vector<LisRecord> output = test::lis_records_of_file(out(file));
    // Ten records: reel and tape header, then the file's header, CONS table, TOOL table, format
    // specification, frames and trailer, then tape and reel trailer.
    ASSERT_EQ(output.size(), 10u) << file;
    // The input's reel header's service name, origin and comment; the
    // file's date on the tape header.
    EXPECT_EQ(output[0].type, 132);
    EXPECT_EQ(output[0].body.substr(0, 6), "SERVIC");
    EXPECT_EQ(output[0].body.substr(22, 4), "ORIG");
    EXPECT_EQ(output[0].body.substr(52, 9), "A COMMENT");
    EXPECT_EQ(output[1].type, 130);
    // The input's own reel and tape headers are dated 97/03/05 and its file headers 97/03/06, so
    // this date can only have come from the file header.
    EXPECT_EQ(output[1].body.substr(12, 8), "97/03/06");
    // The file's own six records must come through unchanged; only the reel and tape records
    // around them are written anew.
    EXPECT_EQ(test::lis_file_records(output, name), test::lis_file_records(input, name));
    EXPECT_EQ(output[8].type, 131);
    EXPECT_EQ(output[9].type, 133);
    EXPECT_EQ(marker_state(out(file)), rww::kComplete);
  }
}

// The name asked for is compared with blanks left out and without regard to case: "repeat.002"
// finds "REPEAT.002", and "MAIN.001" finds "MAIN  .001". The header in the output still holds the
// name with its blanks.
TEST_F(LisPipelineTest, AnExtractOfOneFileTakesItsNameWithoutBlanksInAnyCase) {
  const std::string in = two_files();
  EXPECT_EQ(app_.ExtractLisBatch(in, "repeat.002", out()), 1) << printed();
  EXPECT_FALSE(std::filesystem::exists(out("MAIN_001.lis")));
  EXPECT_EQ(file_names(out("REPEAT_002.lis")), std::vector<std::string>{"REPEAT.002"});
  // Empties the captured console, so that the text shown on a failure is from the second run
  // alone.
  console_.str("");
  EXPECT_EQ(app_.ExtractLisBatch(in, "MAIN.001", out()), 1) << printed();
  EXPECT_EQ(file_names(out("MAIN_001.lis")), std::vector<std::string>{"MAIN  .001"});
}

TEST_F(LisPipelineTest, AnExtractOfAFileTheSetDoesNotHoldFails) {
  EXPECT_EQ(app_.ExtractLisBatch(two_files(), "OTHER.003", out()), 0);
  // The whole printed text is compared, so no message about disk space may come before it: the run
  // fails without starting an output.
  EXPECT_EQ(printed(), "The requested file was not on the Storage Unit!\n");
  EXPECT_TRUE(std::filesystem::is_empty(out()));
}

TEST_F(LisPipelineTest, AnExtractOfASetWithoutAFileHeaderFails) {
  // A file of one record, which stands where the reel, tape and file
  // headers belong: nothing of it is extracted, and the run says it
  // failed, naming the input and why.
  struct Case {
    uint8_t type;
    testsupport::Bytes body;
    // The reason the message gives behind its colon; it differs with the kind of record that
    // stands in the headers' place.
    const char* why;
  };
  const Case cases[] = {
      {lis::kWellsiteDataType,
       lis::table_body({lis::table_type_component("CONS"), lis::row_component("WN"),
                        lis::text_component("VALU", "15/9-F-15")}),
       "no file header record was found before its end"},
      {lis::kNormalDataType, testsupport::Bytes(16, 0), "its first file header could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    console_.str("");
    lis::LisFile unit({.max_physical_record_length = 1024});
    unit.record(c.type, c.body);
    const std::string in = write_lis("in.lis", unit);
    EXPECT_EQ(app_.ExtractLisBatch(in, "", out()), 0) << printed();
    EXPECT_TRUE(std::filesystem::is_empty(out()));
    EXPECT_NE(printed().find("The input file " + in + " holds no logical file: " + c.why + ".\n"),
              std::string::npos)
        << printed();
  }
}

TEST_F(LisPipelineTest, APictureFileGetsHeadersButNoTrailers) {
  // The sub level "PICT", a blank file type and the missing file trailer set this file apart from
  // a plain depth log.
  LisLogicalFile picture = test::lis_depth_log("PICTUR.001");
  picture.subLevel = "PICT";
  picture.fileType = "  ";
  picture.trailer = false;
  // Followed by another file, and last in a set without trailers.
  for (const bool followed : {true, false}) {
    SCOPED_TRACE(followed);
    // Both rounds write the same output name, and an extract refuses a file that already exists,
    // so the first round's output has to go.
    std::filesystem::remove_all(out());
    std::filesystem::create_directory(out());
    console_.str("");
    std::vector<LisLogicalFile> files = {picture};
    if (followed) files.push_back(test::lis_depth_log("REPEAT.002"));
    // The flag also decides the set's own trailers: in the second round the input ends right
    // behind the picture file's mark.
    const std::string in = write_lis("in.lis", test::lis_unit(files, followed));
    EXPECT_EQ(app_.ExtractLisBatch(in, "", out()), 1) << printed();
    // Searching backward from position 0 can match only at the start, so this asks that the
    // printed text begin with the notice.
    EXPECT_EQ(
        printed().rfind(
            "LIS encapsulated QVF, no File Headers/Trailers written. " + std::string(kEnough), 0),
        0u);
    const std::vector<LisRecord> output = test::lis_records_of_file(out("PICTUR_001.lis"));
    // Seven records: the reel and tape header, then the file's header, two tables, format
    // specification and frames. No file, tape or reel trailer follows.
    ASSERT_EQ(output.size(), 7u);
    EXPECT_EQ(output[0].type, 132);
    EXPECT_EQ(output[1].type, 130);
    // The input has no trailer for this file, so its records are taken up to the next file header,
    // or to the end of the input in the second round.
    EXPECT_EQ(std::vector<LisRecord>(output.begin() + 2, output.end()),
              test::lis_file_records(test::lis_records_of_file(in), "PICTUR.001"));
    EXPECT_EQ(marker_state(out("PICTUR_001.lis")), rww::kComplete);
    if (followed) {
      // The file behind the picture gets all ten records, trailers included: leaving them out
      // holds for the picture file alone.
      EXPECT_EQ(test::lis_records_of_file(out("REPEAT_002.lis")).size(), 10u);
    }
  }
}

TEST_F(LisPipelineTest, AnExtractNeverWritesItsInputOrAnExistingFile) {
  // The input is named as its file's output would be: the output gets an
  // "a" before its extension.
  const std::string in =
      write_lis("MAIN_001.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  EXPECT_EQ(app_.ExtractLisBatch(in, "", folder()), 1) << printed();
  EXPECT_EQ(file_names(path_of("MAIN_001a.lis")), std::vector<std::string>{"MAIN  .001"});

  console_.str("");
  // Now MAIN_001.lis is the input and MAIN_001a.lis is there from the first run. No further name
  // is tried; the extract fails.
  EXPECT_EQ(app_.ExtractLisBatch(in, "", folder()), 0);
  EXPECT_EQ(printed(), "The output file " + path_of("MAIN_001a.lis") +
                           " already exists and will not be overwritten.\n");
}

TEST_F(LisPipelineTest, ANameFromTheFileCannotLeaveTheOutputFolder) {
  const std::string in = write_lis("in.lis", test::lis_unit({test::lis_depth_log("../x/.001")}));
  EXPECT_EQ(app_.ExtractLisBatch(in, "", out()), 1) << printed();
  EXPECT_EQ(file_names(out("___x__001.lis")), std::vector<std::string>{"../x/.001"});
}

TEST_F(LisPipelineTest, AnExtractFromATapeAndOntoATape) {
  const std::string tape = write_tape(
      "in.tap",
      test::lis_unit({test::lis_depth_log("MAIN  .001"), test::lis_depth_log("REPEAT.002", 2000)}));
  // This flag makes the extract read its input as a tape. The outputs are still disk files, here
  // with the extension .LIS in capitals instead of the input's .tap.
  app_.m_bInputOnDisk = 0;
  EXPECT_EQ(app_.ExtractLisBatch(tape, "", out()), 1) << printed();
  EXPECT_EQ(file_names(out("MAIN_001.LIS")), std::vector<std::string>{"MAIN  .001"});
  EXPECT_EQ(file_names(out("REPEAT_002.LIS")), std::vector<std::string>{"REPEAT.002"});

  // One file onto a blank tape.
  testsupport::write_file(path_of("out.tap"), {});
  app_.m_bInputOnDisk = 1;
  app_.m_bOutputOnDisk = 0;
  const std::string outTape = "sim:" + path_of("out.tap");
  // A file name is given because the two-file input would otherwise ask for two sets on the one
  // tape.
  EXPECT_EQ(app_.ExtractLisBatch(two_files(), "REPEAT.002", outTape), 1) << printed();
  EXPECT_EQ(file_names(outTape), std::vector<std::string>{"REPEAT.002"});
  // An output on tape gets no marker file beside it, unlike one on disk.
  EXPECT_FALSE(std::filesystem::exists(path_of("out.tap_smf")));
}

TEST_F(LisPipelineTest, AFailedTrailerFailsTheExtractAndItsOutput) {
  test::FailingOutputWellio wellio;
  // Only the writing of the trailers is made to fail, so the headers and the file's records have
  // been written by then. An output without its trailers must not stay behind.
  wellio.trailerStatus = lis_status::kEndOfStructureNotWritten;
  app_.SetWellio(wellio);
  EXPECT_EQ(app_.ExtractLisBatch(two_files(), "", out()), 0);
  EXPECT_NE(printed().find("Error writing trailers to Output Device\n"), std::string::npos);
  EXPECT_TRUE(left_nothing(out("MAIN_001.lis")));
  EXPECT_TRUE(left_nothing(out("REPEAT_002.lis")));
}

TEST_F(LisPipelineTest, AnOutputThatRefusesTheCopiedRecordsFailsTheExtractAndItsOutput) {
  test::LisLogicalFile file = test::lis_depth_log("MAIN  .001");
  // Brings the file from 5 to 400 frames of 8 bytes, 3200 bytes in all. That is more than one
  // physical record of 1024 bytes holds, so the data is large beside the headers.
  for (int k = 5; k < 400; ++k) file.depths.push_back(file.depths[0] + 0.5f * k);
  const std::string in = write_lis("in.lis", test::lis_unit({file}));
  // A first run without a limit shows that this input extracts well and gives the full size of the
  // output, from which the limit is taken.
  ASSERT_EQ(app_.ExtractLisBatch(in, "", out()), 1) << printed();
  const std::uintmax_t whole = std::filesystem::file_size(out("MAIN_001.lis"));
  // Left in place, this file would make the second run fail for already existing, and the limit
  // would never be reached.
  std::filesystem::remove(out("MAIN_001.lis"));
  console_.str("");
  {
    // The headers fit; the records the copy gathers do not.
    testsupport::FileSizeLimit limit(whole / 2);
    EXPECT_EQ(app_.ExtractLisBatch(in, "", out()), 0);
  }
  EXPECT_NE(printed().find("Error copying Logical Record!\n"), std::string::npos) << printed();
  EXPECT_TRUE(left_nothing(out("MAIN_001.lis")));
}

// The first file's trailer in a TIF record of no known type, a second reel
// after it: the reader then gave that file's header again and again, and
// the extract went round the first file for ever, writing and removing
// its output.
TEST_F(LisPipelineTest, AnExtractEndsWhenTheInputGivesAFailedFileAgain) {
  // Two reels of one file each, every record cut short.
  lis::LisFile unit({.max_physical_record_length = 1024});
  for (const char* reel : {"1", "2"}) {
    const std::string number(reel);
    unit.record(lis::kReelHeaderType, testsupport::text_bytes("REEL HEADER " + number))
        .record(lis::kTapeHeaderType, testsupport::text_bytes("TAPE HEADER " + number))
        .mark()
        .record(lis::kFileHeaderType, testsupport::text_bytes("    FILE HEADER " + number))
        .record(lis::kFileTrailerType, testsupport::text_bytes("FILE TRAILER " + number))
        .mark();
  }
  unit.record(lis::kTapeTrailerType, testsupport::text_bytes("TAPE TRAILER"))
      .record(lis::kReelTrailerType, testsupport::text_bytes("REEL TRAILER"));
  testsupport::Bytes bytes = testsupport::tif(unit.blocks());
  // TIF headers: type, previous and next offsets (32-bit little-endian);
  // a LIS physical record's logical record type follows its 4-byte header.
  auto le32_at = [&bytes](std::size_t at) {
    return static_cast<std::size_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                    bytes[at + 3] << 24);
  };
  std::size_t trailer = 0;
  // Follows the next offsets, 8 bytes into each TIF header, to the first file trailer. The type is
  // tested first because only a record of type 0 carries data to look into. In such a record the
  // LIS type byte lies behind the 12-byte TIF header and the 4-byte physical record header.
  while (le32_at(trailer) != 0 || bytes[trailer + 12 + 4] != lis::kFileTrailerType) {
    trailer = le32_at(trailer + 8);
  }
  // Changes the low byte of the record's type from 0 to 123; the offsets stay whole, so the chain
  // of records can still be followed past it.
  bytes[trailer] = 123;
  const std::string in = folder_.write("in.lis", bytes).string();
  // That this call returns at all is the main point; it must also report failure and leave neither
  // an output nor a changed input.
  EXPECT_EQ(app_.ExtractLisBatch(in, "", out()), 0);
  EXPECT_NE(printed().find("Could not extract " + out("FILEH.lis") + " from " + in + ".\n"),
            std::string::npos)
      << printed();
  EXPECT_TRUE(std::filesystem::is_empty(out()));
  EXPECT_EQ(testsupport::read_file(in), bytes);
}

// ---- The combine ----

TEST_F(LisPipelineTest, ACombineRenumbersAFileNumberedBelowTheOneBefore) {
  // The second file's number 2 is not above the 3 before it, so it becomes 3 + 1 = 4. The first
  // file keeps its number, and a message tells of the change.
  write_lis("a.lis", test::lis_unit({test::lis_depth_log("MAIN  .003")}));
  write_lis("b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002", 3000)}));
  // The output lies in the folder "out", not among the files the pattern names as inputs.
  const std::string combined = out("combined.lis");
  EXPECT_EQ(app_.CombineLisBatch(folder() + "*.lis", combined), 1) << printed();
  EXPECT_EQ(printed(),
            kEnough + ("Successfully wrote " + path_of("a.lis") + " to " + combined + ".\n") +
                kEnough + ("Input FileName " + path_of("b.lis") + " file number changed to 4.\n") +
                ("Successfully wrote " + path_of("b.lis") + " to " + combined + ".\n"));
  EXPECT_EQ(file_names(combined), (std::vector<std::string>{"MAIN  .003", "MAIN  .004"}));
  const std::vector<LisRecord> records = test::lis_records_of_file(combined);
  // Two files of six records each between the reel and tape headers and the tape and reel
  // trailers: 2 + 12 + 2 = 16. The inputs' own reel and tape records are not carried over.
  ASSERT_EQ(records.size(), 16u);
  // The first two and last two records, here 0, 1, 14 and 15, carry the combine's own service
  // name, origin and comment instead of the inputs' "SERVIC" and "ORIG".
  for (const std::size_t header :
       {std::size_t{0}, std::size_t{1}, records.size() - 2, records.size() - 1}) {
    EXPECT_EQ(records[header].body.substr(0, 6), "VRK   ");
    EXPECT_EQ(records[header].body.substr(22, 4), "KESP");
    EXPECT_EQ(records[header].body.substr(52, 34), "Processed by the Veltrane Plexmoor");
  }
  EXPECT_EQ(marker_state(combined), rww::kComplete);
}

TEST_F(LisPipelineTest, ACombineThenAnExtractGiveTheFilesBackRecordForRecord) {
  // The numbers already rise, 1, 2, 3, so the combine has nothing to renumber and the records can
  // be compared as they are.
  const std::vector<LisLogicalFile> files = {test::lis_depth_log("MAIN  .001"),
                                             test::lis_depth_log("REPEAT.002", 2000),
                                             test::lis_depth_log("OTHER .003", 3000)};
  std::vector<std::vector<LisRecord>> inputs;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string in = write_lis("in" + std::to_string(i) + ".lis", test::lis_unit({files[i]}));
    inputs.push_back(test::lis_file_records(test::lis_records_of_file(in), files[i].name));
  }
  // The extension .set keeps the output apart from the inputs' pattern, and it comes back in the
  // names of the files extracted from this set.
  const std::string combined = path_of("combined.set");
  ASSERT_EQ(app_.CombineLisBatch(folder() + "in*.lis", combined), 1) << printed();
  ASSERT_EQ(app_.ExtractLisBatch(combined, "", out()), 1) << printed();
  const std::vector<LisRecord> set = test::lis_records_of_file(combined);
  const char* outputs[] = {"MAIN_001.set", "REPEAT_002.set", "OTHER_003.set"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Compared after the combine as well as after the extract, so a difference shows which of the
    // two steps made it.
    EXPECT_EQ(test::lis_file_records(set, files[i].name), inputs[i]) << files[i].name;
    EXPECT_EQ(test::lis_file_records(test::lis_records_of_file(out(outputs[i])), files[i].name),
              inputs[i])
        << outputs[i];
  }
}

TEST_F(LisPipelineTest, ACombineRefusesWhatItCannotDo) {
  write_lis("one.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  write_lis("exists.set", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  write_lis("two.lis", test::lis_unit({test::lis_depth_log("MAIN  .002")}));
  // Each case fails one check: no match, a single match, and two matches with an output that
  // exists. The last pattern finds one.lis and two.lis, enough inputs, so only the existing output
  // can stop it.
  const struct {
    std::string pattern;
    std::string output;
    std::string printed;
  } cases[] = {
      {folder() + "*.none", out("a.set"),
       "No filenames could be retrieved from wildcard string supplied!\n"},
      {folder() + "one.lis", out("a.set"),
       "Must have at least 2 input files to create a output storage set!\n"},
      {folder() + "*.lis", path_of("exists.set"),
       "The output file " + path_of("exists.set") +
           " already exists and will not be overwritten.\n"},
  };
  for (const auto& c : cases) {
    console_.str("");
    EXPECT_EQ(app_.CombineLisBatch(c.pattern, c.output), 0) << c.pattern;
    EXPECT_EQ(printed(), c.printed);
  }
  EXPECT_FALSE(std::filesystem::exists(out("a.set")));
  // The existing set must still hold its one file, untouched by the refused combine.
  EXPECT_EQ(file_names(path_of("exists.set")), std::vector<std::string>{"MAIN  .001"});
}

TEST_F(LisPipelineTest, ACombineLeavesOutAnInputThatIsNoLisSetAndFails) {
  write_lis("a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  // A DLIS unit under a .lis name: the pattern takes it, and only its content gives it away. It
  // stands between two good sets, so the run meets it with one input already copied.
  write_unit("b.lis", test::storage_unit({test::depth_log(1, "MAIN")}));
  write_lis("c.lis", test::lis_unit({test::lis_depth_log("MAIN  .003")}));
  const std::string combined = out("combined.lis");
  EXPECT_EQ(app_.CombineLisBatch(folder() + "*.lis", combined), 0);
  EXPECT_NE(printed().find("DLIS - not LIS, file found!\nCould not open input file " +
                           path_of("b.lis") + "!"),
            std::string::npos)
      << printed();
  // The combine went on with the next input, but failed: nothing is left.
  EXPECT_TRUE(left_nothing(combined));
}

TEST_F(LisPipelineTest, ACombineCopiesAnInputWhoseFileHeaderIsTooShortToNameIt) {
  // Headers of 12 bytes: the file header holds no name the reader can take.
  // The file is copied as the window and the extract copy it, and takes
  // the number expected, having none.
  lis::LisFile unit({.max_physical_record_length = 1024});
  for (const uint8_t type : {lis::kReelHeaderType, lis::kTapeHeaderType, lis::kFileHeaderType,
                             lis::kFileTrailerType, lis::kTapeTrailerType, lis::kReelTrailerType}) {
    unit.record(type, testsupport::Bytes(12, ' '));
  }
  write_lis("a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  const std::string b = write_lis("b.lis", unit);
  const std::string combined = out("combined.lis");
  EXPECT_EQ(app_.CombineLisBatch(folder() + "*.lis", combined), 1) << printed();
  // The file before it has number 1, so 2 is expected. The message names the input's path, and the
  // combine still counts as a success.
  EXPECT_NE(printed().find("Input FileName " + b + " file number changed to 2.\nSuccessfully wrote " + b +
                           " to " + combined + ".\n"),
            std::string::npos)
      << printed();
  EXPECT_TRUE(std::filesystem::exists(combined));
  EXPECT_TRUE(left_nothing_beside(combined));
}

TEST_F(LisPipelineTest, AFailedCloseFailsTheCombine) {
  write_lis("a.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")}));
  write_lis("b.lis", test::lis_unit({test::lis_depth_log("MAIN  .002")}));
  test::FailingOutputWellio wellio;
  // Both inputs are good and their numbers rise, so the close is the one thing made to fail. A set
  // that could not be closed is treated as failed and removed, although its files were copied.
  wellio.closeStatus = lis_status::kBadLu;
  app_.SetWellio(wellio);
  EXPECT_EQ(app_.CombineLisBatch(folder() + "*.lis", out("combined.lis")), 0);
  EXPECT_NE(printed().find("Error closing Output Storage Set!\n"), std::string::npos);
  EXPECT_TRUE(left_nothing(out("combined.lis")));
}

}  // namespace
}  // namespace plexmoor
