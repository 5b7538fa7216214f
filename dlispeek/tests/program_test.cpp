// The program run as a process, as a user meets it: batch lists written
// to HTML and QVF outputs, the refusals and failures (each one line on
// standard error naming the list line, the path and the reason), an input
// cut short, the usage, and a listing cut short by a full temporary folder.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "converters/shell/tests/program_process.h"
#include "dlispeek/tests/app_fixtures.h"
#include "testsupport/fixtures.h"
#include "testsupport/program_run.h"

namespace dlispeek_test {
namespace {

struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};

class ProgramTest : public AppTest {
 protected:
  // The program run with these words in the test's folder.
  ProgramRun run(std::vector<std::string> words) {
    testsupport::StartedProgram started = start(std::move(words), folder.path());
    return finish(started);
  }
  // Starts the program with these words in the folder `where`. Runs
  // started one after the other run at the same time.
  static testsupport::StartedProgram start(std::vector<std::string> words, const std::filesystem::path& where) {
    words.insert(words.begin(), DLISPEEK_PROGRAM);
    return testsupport::start_program(words, where.string());
  }
  // Waits for a started run: its exit status and what it printed.
  static ProgramRun finish(testsupport::StartedProgram& started) {
    const testsupport::ProgramRun run = started.wait();
    return {run.status, run.out, run.err};
  }
  void write_list(const std::string& text, const std::filesystem::path& where) const {
    testsupport::write_file(where / "list.txt", testsupport::Bytes(text.begin(), text.end()));
  }
  void write_list(const std::string& text) const { write_list(text, folder.path()); }
  // Writes each case's input (its `input` name, its `bytes`) and a list
  // that lists each to its name with ".html", and runs the list.
  template <class Case>
  ProgramRun list_each(const std::vector<Case>& cases) {
    std::string list;
    for (const Case& c : cases) {
      input(c.input, c.bytes);
      list += c.input + " " + c.input + ".html\n";
    }
    write_list(list);
    return run({"-os", "list.txt"});
  }
  // Lists `bytes` alone as "bad.dlis" to "bad.html": the batch ends with 1,
  // says `said` of the input on standard error, saves the listing and leaves
  // the input as it was. The listing's text.
  std::string list_failing(const testsupport::Bytes& bytes, const std::string& said) {
    input("bad.dlis", bytes);
    write_list("bad.dlis bad.html\n");
    const ProgramRun listed = run({"-os", "list.txt"});
    EXPECT_EQ(listed.code, 1);
    EXPECT_EQ(listed.err, "dlispeek: list.txt, line 1: bad.dlis: " + said + "\n");
    EXPECT_NE(listed.out.find("dlispeek: bad.dlis listed to bad.html\n"), std::string::npos) << listed.out;
    EXPECT_TRUE(testsupport::read_file(path_of("bad.dlis")) == bytes);
    return file_text(path_of("bad.html"));
  }
  // The names in the folder besides the inputs and the list.
  static std::vector<std::string> left_over(const std::filesystem::path& where, const std::vector<std::string>& inputs) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      const std::string name = entry.path().filename().string();
      if (name == "config" || name == "list.txt" ||
          std::find(inputs.begin(), inputs.end(), name) != inputs.end()) {
        continue;
      }
      names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A LIS unit up to the header of its first logical file "MAIN  .001",
// after a reel and a tape header.
testsupport::lis::LisFile lis_unit_to_its_first_file() {
  namespace lis = testsupport::lis;
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001"}));
  return unit;
}

bool is_html_listing(const std::string& text) { return text.find("Verification Listing") != std::string::npos; }

// The sample's first visible record (from byte 80) begins with the first
// logical file's FILE-HEADER (124 bytes); its second logical file begins at
// this byte.
constexpr size_t kDemoFirstRecordAt = 80;
constexpr size_t kDemoFileHeaderSize = 124;
constexpr size_t kDemoSecondFileAt = 1288;

// The sample without its first FILE-HEADER (the visible record's length
// told), up to byte `end` of the sample.
testsupport::Bytes without_first_file_header(const testsupport::Bytes& demo, size_t end) {
  testsupport::Bytes bytes(demo.begin(), demo.begin() + static_cast<std::ptrdiff_t>(end));
  const size_t header = kDemoFirstRecordAt + 4;
  bytes.erase(bytes.begin() + header, bytes.begin() + header + kDemoFileHeaderSize);
  const size_t length = (size_t{bytes[kDemoFirstRecordAt]} << 8 | bytes[kDemoFirstRecordAt + 1]) - kDemoFileHeaderSize;
  bytes[kDemoFirstRecordAt] = static_cast<uint8_t>(length >> 8);
  bytes[kDemoFirstRecordAt + 1] = static_cast<uint8_t>(length);
  return bytes;
}

TEST_F(ProgramTest, ABatchListEndsWithZeroOnlyWhenEveryPairWasSaved) {
  const std::string lis = input("run1.lis", testsupport::unencapsulated(listing_test::lis_reel()));
  const std::string dlis = input("run2.dlis", listing_test::whole_dlis_storage_set());
  write_list(lis + " " + path_of("run1.html") + "\n\"" + dlis + "\" " + path_of("run2.qvf") + "\n");
  ProgramRun listed = run({"-os", path_of("list.txt")});
  EXPECT_EQ(listed.code, 0);
  EXPECT_EQ(listed.err, "");
  // One line a pair, as it is saved.
  const std::string first = "dlispeek: " + lis + " listed to " + path_of("run1.html") + "\n";
  const std::string second = "dlispeek: " + dlis + " listed to " + path_of("run2.qvf") + "\n";
  EXPECT_LT(listed.out.find(first), listed.out.find(second));
  EXPECT_NE(listed.out.find(second), std::string::npos);
  EXPECT_TRUE(is_html_listing(file_text(path_of("run1.html"))));
  EXPECT_EQ(file_text(path_of("run2.qvf")).rfind("%PDF", 0), 0u);

  // Our own listings are replaced by a later run.
  std::filesystem::remove(path_of("run1.html"));
  std::filesystem::copy_file(path_of("run2.qvf"), path_of("run1.html"));
  std::filesystem::copy_file(path_of("run2.qvf"), path_of("again.html"));
  write_list(dlis + " " + path_of("again.html") + "\n" + lis + " " + path_of("run1.html") + "\n");
  listed = run({"-os", path_of("list.txt"), "-h"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_TRUE(is_html_listing(file_text(path_of("again.html"))));
  EXPECT_TRUE(is_html_listing(file_text(path_of("run1.html"))));

  write_list(dlis + " " + path_of("again.html") + "\n" + path_of("missing.dlis") + " " + path_of("missing.html") + "\n");
  listed = run({"-os", path_of("list.txt"), "-h"});
  EXPECT_EQ(listed.code, 1);
  EXPECT_EQ(listed.err, "dlispeek: " + path_of("list.txt") + ", line 2: " + path_of("missing.dlis") +
                            ": the input does not exist\n");
  EXPECT_FALSE(std::filesystem::exists(path_of("missing.html")));
}

// The bundled sample lists clean: wellio warns of nothing, and its files'
// Error Summaries say so. A file wellio warns of has the warnings in its
// Error Summary as well as on standard output.
TEST_F(ProgramTest, TheListingsErrorSummaryHoldsWhatWellioWarnedOf) {
  const testsupport::Bytes sample = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  input("demo.dlis", sample);
  input("unlimited.dlis", odl_test::dlis_unit({listing_test::file_without_element_limits()}));
  write_list("demo.dlis demo.html\nunlimited.dlis unlimited.html\n");
  const ProgramRun listed = run({"-os", "list.txt"});
  EXPECT_EQ(listed.code, 0);
  EXPECT_EQ(listed.err, "");
  const size_t demo_listed = listed.out.find("dlispeek: demo.dlis listed to demo.html\n");
  ASSERT_NE(demo_listed, std::string::npos);
  EXPECT_EQ(listed.out.substr(0, demo_listed).find("%FIO-"), std::string::npos) << listed.out;
  const std::string warning = "%FIO-W-SFECRE, BAD ELEMENT LIMIT VALUES FOR CHANNEL DEPT LU 1 FT 1";
  EXPECT_NE(listed.out.find(warning, demo_listed), std::string::npos) << listed.out;

  const std::string demo = file_text(path_of("demo.html"));
  size_t clean_files = 0;
  for (size_t at = 0; (at = demo.find("No errors detected in file.", at)) != std::string::npos; ++at) ++clean_files;
  EXPECT_EQ(clean_files, 2u);  // MAIN.1 and REPEAT.2
  EXPECT_EQ(demo.find("%FIO-"), std::string::npos);
  const std::string unlimited = file_text(path_of("unlimited.html"));
  EXPECT_NE(unlimited.find(warning), std::string::npos);
  EXPECT_EQ(unlimited.find("No errors detected in file."), std::string::npos);
  EXPECT_TRUE(testsupport::read_file(path_of("demo.dlis")) == sample);
}

// A copy that stopped half-way is listed as far as it goes, and the batch
// says where the file ends and ends with 1: the listing alone would pass
// for one of a whole file.
TEST_F(ProgramTest, AnInputCutShortIsListedAndSaidToBeCut) {
  testsupport::Bytes cut = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  cut.resize(1200);
  const std::string listing = list_failing(cut,
                                           "the input is cut short: it ends at byte 1200, inside a record from byte "
                                           "1088 to 1288; its listing shows what comes before");
  EXPECT_TRUE(is_html_listing(listing));
}

// A LIS file cut between two records before the trailer of its logical
// file lost that file's end: whole records, read as the end of the data.
TEST_F(ProgramTest, ALisInputWithoutItsFileTrailerIsListedAndSaidToBeCut) {
  namespace lis = testsupport::lis;
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  const size_t header_at = unit.bytes().size();
  unit.record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001"}));
  const testsupport::Bytes untrailed = unit.bytes();
  input("untrailed.lis", untrailed);
  write_list("untrailed.lis untrailed.html\n");
  const ProgramRun listed = run({"-os", "list.txt"});
  EXPECT_EQ(listed.code, 1);
  EXPECT_EQ(listed.err, "dlispeek: list.txt, line 1: untrailed.lis: the input is cut short: it ends at byte " +
                            std::to_string(untrailed.size()) +
                            " without the trailer of its last logical file, which begins at byte " +
                            std::to_string(header_at) + "; its listing shows what comes before\n");
  EXPECT_NE(listed.out.find("dlispeek: untrailed.lis listed to untrailed.html\n"), std::string::npos) << listed.out;
  EXPECT_TRUE(testsupport::read_file(path_of("untrailed.lis")) == untrailed);
}

// A LIS file that lost its end is said to be cut short whatever stands
// around its records: zeros between them, one to three zeros at its end,
// a TIF framing; the same file with its end, and zeros after it, is listed
// without a word. One list, one run: each line says its own.
TEST_F(ProgramTest, ALisInputThatLostItsEndIsSaidToBeCutThroughPaddingAndFraming) {
  namespace lis = testsupport::lis;
  const auto unit_with_trailer = [](bool trailer) {
    lis::LisFile unit = lis_unit_to_its_first_file();
    if (trailer) unit.record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .001"}));
    return unit;
  };
  const auto padded_between = [](const lis::LisFile& unit, size_t zeros, size_t zeros_at_end = 0) {
    testsupport::Bytes bytes;
    for (const testsupport::Block& block : unit.blocks()) {
      bytes.insert(bytes.end(), block.data.begin(), block.data.end());
      bytes.insert(bytes.end(), zeros, 0);
    }
    bytes.insert(bytes.end(), zeros_at_end, 0);
    return bytes;
  };
  struct Case {
    std::string input;
    testsupport::Bytes bytes;
    bool cut;
  };
  const std::vector<Case> cases = {
      {"padded.lis", padded_between(unit_with_trailer(false), 4), true},
      {"zeros.lis", padded_between(unit_with_trailer(false), 0, 3), true},
      {"framed.tif", testsupport::tif(unit_with_trailer(false).blocks()), true},
      {"whole.lis", padded_between(unit_with_trailer(true), 0, 3), false},
  };
  const ProgramRun listed = list_each(cases);
  EXPECT_EQ(listed.code, 1);
  for (size_t line = 0; line < cases.size(); ++line) {
    const Case& c = cases[line];
    const std::string said = "dlispeek: list.txt, line " + std::to_string(line + 1) + ": " + c.input +
                             ": the input is cut short: it ends at byte " + std::to_string(c.bytes.size()) +
                             " without the trailer of its last logical file";
    EXPECT_EQ(listed.err.find(said) != std::string::npos, c.cut) << c.input << "\n" << listed.err;
    EXPECT_TRUE(testsupport::read_file(path_of(c.input)) == c.bytes) << c.input;
  }
  EXPECT_NE(listed.out.find("dlispeek: whole.lis listed to whole.lis.html\n"), std::string::npos) << listed.out;
}

// An input whose readers pass some of it over is listed as far as they
// read it, and the batch says what was passed over and ends with 1: zeros
// between a LIS file's records (the reader takes them for records too
// small to be valid), bytes of a DLIS visible record that are no segment,
// frame records stored encrypted. One list, one run.
TEST_F(ProgramTest, ADamagedInputIsListedAndSaidToBeDamaged) {
  namespace lis = testsupport::lis;
  lis::LisFile unit = lis_unit_to_its_first_file();
  unit.record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .001"}));
  // The zeros begin after the reel header.
  const size_t first_gap = unit.blocks().front().data.size();
  testsupport::Bytes padded;
  for (const testsupport::Block& block : unit.blocks()) {
    padded.insert(padded.end(), block.data.begin(), block.data.end());
    padded.insert(padded.end(), 4, 0);
  }
  testsupport::Bytes bytes_after = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  // Five bytes after the segments of the visible record from byte 1088
  // (200 bytes), its length taking them in.
  bytes_after.insert(bytes_after.begin() + 1288, 5, 0);
  bytes_after[1089] = 205;
  testsupport::Bytes encrypted = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  encrypted[724 + 2] |= 0x10;  // the first frame data record's segment
  struct Case {
    std::string input;
    testsupport::Bytes bytes;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"padded.lis", padded, "the zeros from byte " + std::to_string(first_gap) +
                                 " stand between two records, where a record's header belongs"},
      {"bytes.dlis", bytes_after, "the 5 bytes from byte 1288, inside the visible record from byte 1088, are no segment"},
      {"encrypted.dlis", encrypted, "1 of its frame data records, the first at byte 724, are encrypted and cannot be read"},
  };
  const ProgramRun listed = list_each(cases);
  EXPECT_EQ(listed.code, 1);
  for (size_t line = 0; line < cases.size(); ++line) {
    const Case& c = cases[line];
    const std::string said = "dlispeek: list.txt, line " + std::to_string(line + 1) + ": " + c.input +
                             ": the input is damaged: " + c.said + "; its listing shows what could be read\n";
    EXPECT_NE(listed.err.find(said), std::string::npos) << c.input << "\n" << listed.err;
    EXPECT_NE(listed.out.find("dlispeek: " + c.input + " listed to " + c.input + ".html\n"), std::string::npos)
        << listed.out;
    EXPECT_TRUE(testsupport::read_file(path_of(c.input)) == c.bytes) << c.input;
  }
}

// A LIS file whose frame data records come before any data format
// specification of their logical file: no frame of them can be read, so
// the listing lacks them. The batch says so, the listing's Error Summary
// too, and the run does not end as a clean one. Rows: the DFSR
// after the data, and none at all.
TEST_F(ProgramTest, ALisInputWhoseFramesComeBeforeItsDfsrIsSaidToBeReadWithErrors) {
  namespace lis = testsupport::lis;
  const auto unit_with = [](bool dfsr_after) {
    lis::LisFile unit = lis_unit_to_its_first_file();
    testsupport::Bytes data;
    for (float depth : {1200.0f, 1200.5f}) {
      lis::put_lis68(data, depth);
      lis::put_lis68(data, 40);
    }
    unit.record(lis::kNormalDataType, data);
    if (dfsr_after) {
      unit.record(lis::kDataFormatSpecificationType,
                  lis::dfsr_body({}, {{.mnemonic = "DEPT", .units = "FT"}, {.mnemonic = "GR", .units = "GAPI"}}))
          .record(lis::kNormalDataType, data);
    }
    unit.record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .001"}));
    return unit.bytes();
  };
  struct Case {
    std::string input;
    testsupport::Bytes bytes;
  };
  const std::vector<Case> cases = {{"after.lis", unit_with(true)}, {"none.lis", unit_with(false)}};
  const ProgramRun listed = list_each(cases);
  EXPECT_EQ(listed.code, 1);
  for (size_t line = 0; line < cases.size(); ++line) {
    const Case& c = cases[line];
    const std::string said = "dlispeek: list.txt, line " + std::to_string(line + 1) + ": " + c.input +
                             ": the input was read with errors (see its listing's Error Summary); its listing shows "
                             "what could be read\n";
    EXPECT_NE(listed.err.find(said), std::string::npos) << c.input << "\n" << listed.err;
    EXPECT_NE(listed.out.find("dlispeek: " + c.input + " listed to " + c.input + ".html\n"), std::string::npos)
        << listed.out;
    const std::string listing = file_text(path_of(c.input + ".html"));
    EXPECT_NE(listing.find("1 error(s) encountered during frame scan."), std::string::npos) << c.input;
    EXPECT_NE(listing.find("MISSING DATA FORMAT SPECIFICATION"), std::string::npos) << c.input;
    EXPECT_TRUE(testsupport::read_file(path_of(c.input)) == c.bytes) << c.input;
  }
}

// An output in a folder no file can be made in is refused with the
// system's reason before its input is listed, an HTML and a QVF one alike
// (the QVF one was said not written, without a reason). Run as a user the
// folder's permissions bind.
TEST_F(ProgramTest, AnOutputInAFolderNoFileCanBeMadeInIsRefusedWithTheReason) {
  input("in.dlis", testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis"));
  converters_test::make_read_only_folder(folder.path() / "ro");
  write_list("in.dlis ro/out.html\nin.dlis ro/out.qvf\n");
  std::string program = DLISPEEK_PROGRAM;
  std::vector<std::string> words = {"-os", "list.txt"};
  if (!converters_test::run_as_unprivileged_user(program, words, folder.path())) {
    GTEST_SKIP() << "no user but root can run the program here";
  }
  words.insert(words.begin(), program);
  testsupport::StartedProgram started = testsupport::start_program(words, folder.path().string());
  const ProgramRun refused = finish(started);
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err,
            "dlispeek: list.txt, line 1: ro/out.html: the output cannot be written: Permission denied\n"
            "dlispeek: list.txt, line 2: ro/out.qvf: the output cannot be written: Permission denied\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "ro"));
  EXPECT_TRUE(testsupport::read_file(path_of("in.dlis")) == testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis"));
}

// A DLIS input whose first logical file has no FILE-HEADER: its reader
// starts at the next logical file's, so the listing lacks the first file;
// the batch says so and does not end as a clean run.
TEST_F(ProgramTest, ADlisInputWhoseFirstFileHasNoFileHeaderIsListedFromTheNextFile) {
  const testsupport::Bytes demo = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  const std::string listing =
      list_failing(without_first_file_header(demo, demo.size()),
                   "the input is DLIS, but its first logical file has no FILE-HEADER; its listing begins at the next "
                   "logical file");
  EXPECT_NE(listing.find("REPEAT.2"), std::string::npos);
  EXPECT_EQ(listing.find("MAIN.1"), std::string::npos);
}

// A DLIS input whose second logical file does not open (its FILE-HEADER is
// followed by a set that is no ORIGIN): the listing holds the first file
// and ends saying why the rest is missing; the batch does not end as a
// clean run.
TEST_F(ProgramTest, ADlisInputWhoseNextFileDoesNotOpenSaysItsListingEndsThere) {
  testsupport::Bytes demo = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  // The second file's first set after its FILE-HEADER: "ORIGIN" from this byte.
  constexpr size_t kSecondOriginTypeAt = kDemoSecondFileAt + 4 + 124 + 4 + 2;
  ASSERT_EQ(std::string(demo.begin() + kSecondOriginTypeAt, demo.begin() + kSecondOriginTypeAt + 6), "ORIGIN");
  demo[kSecondOriginTypeAt + 5] = 'X';
  const std::string listing =
      list_failing(demo, "the input was read with errors (see its listing's Error Summary); its listing shows what "
                         "could be read");
  EXPECT_NE(listing.find("MAIN.1"), std::string::npos);
  EXPECT_EQ(listing.find("REPEAT.2"), std::string::npos);
  EXPECT_NE(listing.find("Unable to open the next logical file; the rest of the input is not listed"),
            std::string::npos);
}

// Files of the reader test suite (when VELTRANE_TESTDATA names its
// folder) that give no listing, each said as what its reader found.
TEST_F(ProgramTest, ReaderSuiteFilesThatGiveNoListingSayWhy) {
  const char* root = std::getenv("VELTRANE_TESTDATA");
  const std::filesystem::path suite =
      root == nullptr ? std::filesystem::path() : std::filesystem::path(root) / "dlis-lis-reader-suite";
  if (suite.empty() || !std::filesystem::exists(suite)) GTEST_SKIP() << "no reader test suite";
  struct Case {
    const char* file;
    std::string said;
  };
  const std::vector<Case> cases = {
      {"chap2/small.dlis", "the input is DLIS, but its first logical file has no FILE-HEADER; it gives no listing"},
      {"chap3/implicit/fdata-vr-aligned.dlis",
       "the input is DLIS, but its first logical file has no FILE-HEADER; it gives no listing"},
      {"chap2/nondlis.txt", "the input is not a DLIS or LIS file or storage set"},
      {"chap2/missing-sul.dlis",
       "the input is DLIS, but no logical file of it could be opened for reading; it gives no listing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string input = (suite / c.file).string();
    const testsupport::Bytes bytes = testsupport::read_file(input);
    write_list("\"" + input + "\" out.html\n");
    const ProgramRun listed = run({"-os", "list.txt"});
    EXPECT_EQ(listed.code, 1);
    EXPECT_EQ(listed.err, "dlispeek: list.txt, line 1: " + input + ": " + c.said + "\n");
    EXPECT_FALSE(std::filesystem::exists(path_of("out.html")));
    EXPECT_TRUE(testsupport::read_file(input) == bytes);
  }
}

// A value the reader cannot take inside a set (a channel's representation
// code 99): the listing shows what could be read, with the reader's errors
// in its Error Summary, and the batch does not end as a clean run.
TEST_F(ProgramTest, AnInputReadWithErrorsIsListedAndSaidToBeReadWithErrors) {
  testsupport::Bytes damaged = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  const std::string gr = "\x02GR!\x04gAPI!";  // GR's name and units; its code follows
  const auto at = std::search(damaged.begin(), damaged.end(), gr.begin(), gr.end()) - damaged.begin();
  ASSERT_EQ(damaged[static_cast<size_t>(at) + gr.size()], 2);
  damaged[static_cast<size_t>(at) + gr.size()] = 99;
  const std::string listing = list_failing(damaged,
                                           "the input was read with errors (see its listing's Error Summary); its "
                                           "listing shows what could be read");
  EXPECT_NE(listing.find("ILLEGAL REPRESENTATION CODE 99"), std::string::npos);
}

// Names the input holds (its storage set's, its logical files') reach the
// terminal with their control bytes escaped, in the reader's messages too.
TEST_F(ProgramTest, NamesFromTheInputArePrintedWithTheirControlBytesEscaped) {
  testsupport::Bytes named = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  const auto at = [&named](const std::string& text) {
    return static_cast<size_t>(std::search(named.begin(), named.end(), text.begin(), text.end()) - named.begin());
  };
  named[at("VELTRANE DEMO SET") + 8] = 0x07;  // the label's set name
  named[at("MAIN.1") + 4] = 0x1B;             // the first file header's name
  input("named.dlis", named);
  write_list("named.dlis named.html\n");
  const ProgramRun listed = run({"-os", "list.txt"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_NE(listed.out.find("FILE-ID: MAIN\\x1B1 of SSet VELTRANE\\x07DEMO SET on LU 1\n"), std::string::npos)
      << listed.out;
  EXPECT_NE(listed.out.find("Storage Set VELTRANE\\x07DEMO SET closed"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find_first_of(std::string("\x07\x1B")), std::string::npos) << listed.out;
}

// Each failure leaves the input as it was and no output, ends with 1 and
// says on standard error where, which path and why. Every case runs in a
// folder of its own, all at once: a batch answers two seconds after its
// end (the lister's pause before it answers the quit), so one after the
// other they would wait that long each.
TEST_F(ProgramTest, EveryRefusalAndFailureSaysWhereWhatAndWhy) {
  const testsupport::Bytes bytes = listing_test::dlis_storage_set();
  const std::string other = "<p>someone's page</p>\n";
  const std::vector<std::string> inputs = {"in.dlis",   "page.html",  "link.html",    "folder.dlis", "empty.dlis",
                                           "text.dlis", "label.dlis", "headless.dlis", "unlisted.dlis"};
  // The sample's first visible record without its mark, cut inside it:
  // damaged, and no listing comes of it.
  testsupport::Bytes unlisted = testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis");
  unlisted[82] = 0;
  unlisted.resize(300);
  const std::string text = "no listing in here\n";
  // The sample's label alone; its first logical file without its
  // FILE-HEADER, alone.
  const testsupport::Bytes label(unlisted.begin(), unlisted.begin() + 80);
  const testsupport::Bytes headless = without_first_file_header(testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis"),
                                                                kDemoSecondFileAt);
  struct Case {
    const char* name;
    std::optional<std::string> list;  // none: no list written
    std::vector<std::string> words;   // "{L}" the list
    std::string error;                // standard error, "{L}" the list
  };
  const std::vector<Case> cases = {
      // A refused output passes its pair over; a missing input ends the
      // batch there.
      {"refused outputs, then a missing input",
       "in.dlis in.dlis\n\n in.dlis link.html\nin.dlis page.html\nin.dlis no/such/out.html\n"
       "gone.dlis out.html\nin.dlis never.html\n",
       {"-os", "{L}", "-h"},
       "dlispeek: {L}, line 1: in.dlis: the output is the input; the input is left as it is\n"
       "dlispeek: {L}, line 3: link.html: the output is the input; the input is left as it is\n"
       "dlispeek: {L}, line 4: page.html: the output exists and is no listing of dlispeek; it is left as it is\n"
       "dlispeek: {L}, line 5: no/such/out.html: the output's folder does not exist\n"
       "dlispeek: {L}, line 6: gone.dlis: the input does not exist\n"},
      // A TAB is no separator: the line names an input with a TAB in its
      // name and no output. It is passed over, said, and the batch goes on.
      {"a line whose input and output a TAB separates", "in.dlis\tout.html\ngone.dlis out.html\n",
       {"-os", "{L}"},
       "dlispeek: {L}, line 1: in.dlis\\x09out.html: the line names no output: a TAB is no separator between the "
       "input and the output (put blanks between them); the line is passed over\n"
       "dlispeek: {L}, line 2: gone.dlis: the input does not exist\n"},
      // The line alone: passing it over ends the batch with 1.
      {"a line whose quote is not closed", "\"in.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: in.dlis out.html: the line names no output: a quote (\") is not closed, so the "
       "rest of the line is one path; the line is passed over\n"},
      {"an output of another extension", "in.dlis out.txt\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: out.txt: the output is neither HTML (.html, .htm) nor QVF (.qvf), so nothing "
       "would be written\n"},
      {"the input is a folder", "folder.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: folder.dlis: the input is a folder\n"},
      // An input that gives no listing is named with what its reader
      // found, in either kind of listing.
      {"an empty input, listed as HTML", "empty.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: empty.dlis: the input is not a DLIS or LIS file or storage set\n"},
      {"an empty input, listed as QVF", "empty.dlis out.qvf\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: empty.dlis: the input is not a DLIS or LIS file or storage set\n"},
      {"a text", "text.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: text.dlis: the input is not a DLIS or LIS file or storage set\n"},
      {"a DLIS label and nothing after it", "label.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: label.dlis: the input is DLIS, but holds no logical file after its storage unit "
       "label; it gives no listing\n"},
      {"a DLIS file whose one logical file has no FILE-HEADER", "headless.dlis out.qvf\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: headless.dlis: the input is DLIS, but its first logical file has no FILE-HEADER; "
       "it gives no listing\n"},
      // A damaged input that gives no listing says so once: no line says
      // what its listing would show.
      {"a damaged input that gives no HTML listing", "unlisted.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: unlisted.dlis: the input is damaged: the header of the visible record from byte 80 "
       "does not hold the mark 0xFF and the version 1; it gives no listing\n"},
      {"a damaged input that gives no QVF listing", "unlisted.dlis out.qvf\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: unlisted.dlis: the input is damaged: the header of the visible record from byte 80 "
       "does not hold the mark 0xFF and the version 1; it gives no listing\n"},
      // A path with control bytes (escape sequences, a carriage return, a
      // NUL, a bell) or bytes that are no UTF-8 is shown escaped, so the
      // line moves no cursor and ends with its one line end; UTF-8 stays.
      {"an input named with control bytes",
       std::string("gone\x1b[2J\rX\x07\xff\xc3\xa9.dlis out.html\n"), {"-os", "{L}"},
       "dlispeek: {L}, line 1: gone\\x1B[2J\\x0DX\\x07\\xFF\xc3\xa9.dlis: the input does not exist\n"},
      {"an output named with a NUL and a C1 control",
       std::string("in.dlis out\0\xc2\x9b.txt\n", 19), {"-os", "{L}"},
       "dlispeek: {L}, line 1: out\\x00\\xC2\\x9B.txt: the output is neither HTML (.html, .htm) nor QVF (.qvf), "
       "so nothing would be written\n"},
      // A NUL ends a name where the system reads it: the listing would go
      // to the name before it, not to the one printed.
      {"an input named with a NUL", std::string("in.dlis\0x out.html\n", 19), {"-os", "{L}"},
       "dlispeek: {L}, line 1: in.dlis\\x00x: the name holds a NUL byte, which no file's name can hold\n"},
      {"an output named with a NUL", std::string("in.dlis out\0x.html\n", 19), {"-os", "{L}"},
       "dlispeek: {L}, line 1: out\\x00x.html: the name holds a NUL byte, which no file's name can hold\n"},
      // A name the system cannot look at is no output that exists.
      {"an output named longer than a name may be", "in.dlis " + std::string(300, 'x') + ".html\n",
       {"-os", "{L}"}, "dlispeek: {L}, line 1: " + std::string(300, 'x') + ".html: File name too long\n"},
      {"the list is missing", std::nullopt, {"-os", "{L}"},
       "dlispeek: {L}: the list does not open: No such file or directory\n"},
      {"the list is a folder", std::nullopt, {"-os", "folder.dlis"}, "dlispeek: folder.dlis: the list is a folder\n"},
      // A tape image named as a tape ("sim:PATH") is a file like any input.
      {"a missing tape image", "sim:gone.tap out.html\nin.dlis never.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: sim:gone.tap: the tape image gone.tap does not exist\n"},
      {"a tape image that is a folder", "sim:folder.dlis out.html\n", {"-os", "{L}"},
       "dlispeek: {L}, line 1: sim:folder.dlis: the tape image folder.dlis is a folder\n"},
      {"-os without a list", std::nullopt, {"-os"},
       "dlispeek: -os names no list file\ndlispeek: see dlispeek --help\n"},
      {"an unknown switch", std::nullopt, {"-os", "{L}", "-x"},
       "dlispeek: unknown switch or extra word: -x\ndlispeek: see dlispeek --help\n"},
      {"a second list", std::nullopt, {"-os", "{L}", "more.txt"},
       "dlispeek: unknown switch or extra word: more.txt\ndlispeek: see dlispeek --help\n"},
      {"the capital OS is no batch flag", std::nullopt, {"-OS", "{L}"},
       "dlispeek: unknown switch or extra word: -OS\ndlispeek: see dlispeek --help\n"},
  };
  const auto case_folder = [this](size_t k) { return folder.path() / ("case" + std::to_string(k)); };
  std::vector<testsupport::StartedProgram> started;
  for (size_t k = 0; k < cases.size(); ++k) {
    const std::filesystem::path where = case_folder(k);
    std::filesystem::create_directory(where);
    testsupport::write_file(where / "in.dlis", bytes);
    testsupport::write_file(where / "page.html", testsupport::Bytes(other.begin(), other.end()));
    std::filesystem::create_symlink("in.dlis", where / "link.html");
    std::filesystem::create_directory(where / "folder.dlis");
    testsupport::write_file(where / "empty.dlis", {});
    testsupport::write_file(where / "unlisted.dlis", unlisted);
    testsupport::write_file(where / "text.dlis", testsupport::Bytes(text.begin(), text.end()));
    testsupport::write_file(where / "label.dlis", label);
    testsupport::write_file(where / "headless.dlis", headless);
    if (cases[k].list) write_list(*cases[k].list, where);
    std::vector<std::string> words;
    for (const std::string& word : cases[k].words) words.push_back(word == "{L}" ? "list.txt" : word);
    started.push_back(start(words, where));
  }
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    const ProgramRun failed = finish(started[k]);
    EXPECT_EQ(failed.code, 1);
    std::string error = c.error;
    for (size_t at; (at = error.find("{L}")) != std::string::npos;) error.replace(at, 3, "list.txt");
    EXPECT_EQ(failed.err, error);
    EXPECT_EQ(failed.out.find("successful"), std::string::npos);
    EXPECT_TRUE(testsupport::read_file(case_folder(k) / "in.dlis") == bytes);
    EXPECT_EQ(file_text(case_folder(k) / "page.html"), other);
    EXPECT_EQ(left_over(case_folder(k), inputs), std::vector<std::string>{});
  }
}

// Ctrl-C while an input is being listed: the listings saved whole stay,
// and the temporary folder of the listing in progress goes with its files.
// The second input is a tape image that is a named pipe nobody writes to:
// its reader waits, the way a tape drive's does, so the program is caught
// with that listing in progress and no other thread making files.
TEST_F(ProgramTest, CtrlCLeavesNoTemporaryFolder) {
  input("in.dlis", testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis"));
  ASSERT_EQ(mkfifo(path_of("pipe.tap").c_str(), 0600), 0);
  write_list("in.dlis out0.html\nsim:pipe.tap out1.html\n");
  const std::filesystem::path temp = folder.path() / "temp";
  std::filesystem::create_directory(temp);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with("TMPDIR=")) environment.emplace_back(*entry);
  }
  environment.push_back("TMPDIR=" + temp.string());
  testsupport::StartedProgram started = testsupport::start_program(
      {DLISPEEK_PROGRAM, "-os", "list.txt"}, folder.path().string(), {.environment = environment, .blocked_signals = {}});
  // What the temporary folder holds (a listing's files may go meanwhile).
  const auto left_in_temp = [&temp] {
    std::vector<std::string> left;
    std::error_code gone;
    for (std::filesystem::recursive_directory_iterator entry(temp, gone), end; !gone && entry != end;
         entry.increment(gone)) {
      left.push_back(entry->path().string());
    }
    return left;
  };
  // The first listing saved, the second one's folder and files made.
  while (!(std::filesystem::exists(path_of("out0.html")) && left_in_temp().size() >= 2) && !started.ended()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(started.signal(SIGINT));
  const testsupport::ProgramRun interrupted = started.wait();
  EXPECT_EQ(interrupted.status, 130) << interrupted.err;
  EXPECT_EQ(left_in_temp(), std::vector<std::string>{});
  EXPECT_TRUE(is_html_listing(file_text(path_of("out0.html"))));
  EXPECT_FALSE(std::filesystem::exists(path_of("out1.html")));
}

TEST_F(ProgramTest, TheHelpSwitchesPrintTheUsage) {
  for (const char* help : {"--help", "-h", "/?"}) {
    SCOPED_TRACE(help);
    const ProgramRun asked = run({help});
    EXPECT_EQ(asked.code, 0);
    EXPECT_EQ(asked.out.rfind("usage: dlispeek -os LIST [-h|-p]", 0), 0u);
    EXPECT_EQ(asked.out.back(), '\n');
    EXPECT_EQ(asked.err, "");
  }
}

// A disk that fills (here a file-size limit) cuts the listing, or the QVF
// listing saved from it: the batch writes no output and says why.
TEST_F(ProgramTest, AListingCutShortIsNoOutput) {
  input("in.dlis", listing_test::dlis_storage_set());
  struct Case {
    std::string output;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"out.html", "the listing could not be written in full: File too large"},
      {"out.qvf", "the QVF listing was not written: File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    write_list("in.dlis " + c.output + "\n");
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 4096;
    // The child inherits the limit, and SIGXFSZ ignored makes a write past
    // it fail with EFBIG instead of ending the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction old_action {};
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old_action), 0);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ProgramRun cut = run({"-os", "list.txt"});
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    ASSERT_EQ(sigaction(SIGXFSZ, &old_action, nullptr), 0);
    EXPECT_EQ(cut.code, 1);
    EXPECT_EQ(cut.err, "dlispeek: list.txt, line 1: " + c.output + ": " + c.reason + "\n");
    EXPECT_FALSE(std::filesystem::exists(path_of(c.output)));
  }
}

}  // namespace
}  // namespace dlispeek_test
