// The converters' storage-unit opening: names (quoted, tapes, lists of
// input names), the open parameters, the format an input must have, its
// label in the log, the start of each output, and the next unit of an
// input set after the one that ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/tests/scoped_environment.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/bytes.h"
#include "testsupport/temp_folder.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/option_driver.h"
#include "wellio/convert/output_file.h"
#include "wellio/convert/lis_headers_out.h"
#include "wellio/convert/storage_unit_open.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio::test {
namespace {

using platform::test_support::ScopedEnvironment;

constexpr int32_t kEndOfSetCode = record_io_codes::kEndOfStorageSet;

// The lines of a text file.
std::vector<std::string> lines_of_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A DLIS unit of a storage set: its label, then files of the given numbers
// (FILE-HEADER "MAIN" and an ORIGIN each).
dlis::DlisFile unit_of_set(int sequence, const std::string& set_id,
                           const std::vector<uint32_t>& files) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label(sequence, set_id);
  for (const uint32_t number : files) {
    unit.logical_file(number);
    unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(number, "MAIN"));
    unit.eflr(dlis::kOriginType, origin_with_names());
  }
  return unit;
}

class StorageUnitOpenTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    int32_t status = -1;
    log_unit_ = GETFLU(status);
    ASSERT_TRUE(open_unit_file(log_unit_, path_of("open.log").c_str()));
    converter_state().logUnit = log_unit_;
  }
  void TearDown() override {
    close_unit_file(log_unit_);
    ConvertTest::TearDown();
  }

  std::vector<std::string> log_lines() const { return lines_of_file(folder.path() / "open.log"); }
  // The lines logged since the last call.
  std::vector<std::string> new_log_lines() {
    std::vector<std::string> lines = log_lines();
    std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(lines_seen_),
                                   lines.end());
    lines_seen_ = lines.size();
    return fresh;
  }

  // CVOPEN on a new LU of the mode (input without 0x100 and 0x200) with
  // the name as the state block's input or output name; the status.
  int32_t open_named(std::string_view name, int32_t& lu, int32_t mode) {
    ConverterState& state = converter_state();
    int32_t status = -1;
    GETDLU(lu, mode, status);
    const bool output = (mode & (open_modes::kLisOutput | open_modes::kDlisOutput)) != 0;
    (output ? state.outputName : state.inputName).text_arg().assign(name);
    state.inputBlockSize = 16384;
    state.outputBlockSize = 1024;
    CVOPEN(lu, mode, status);
    return status;
  }
  // Reads the LU's records until a read fails; that status.
  static int32_t read_to_the_end(int32_t lu) {
    int32_t status = 0;
    for (int k = 0; k < 1000 && !is_failure(status); ++k) {
      int32_t type = 0;
      int32_t explicit_flag = 0;
      int32_t encrypted = 0;
      LUREAD(lu, type, explicit_flag, encrypted, status);
    }
    return status;
  }
  // The sequence number of the next logical file the LU opens.
  static int32_t next_file_number(int32_t lu) {
    int32_t file = -1;
    int32_t status = -1;
    ALLACX(-1, file, status);
    int32_t sequence = 0;
    TextBuffer<65> name;
    OPNFIL(file, lu, "*", "*", sequence, name.text_arg(), status);
    return sequence;
  }
  static void release(int32_t lu) {
    int32_t status = -1;
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
  // An output closed as the converters close it: it takes its name.
  static void release_output(int32_t lu) {
    int32_t status = -1;
    CLSSU(lu, 0, status);
    finish_output(!is_failure(status));
    RETDLU(lu, status);
  }

  int32_t log_unit_ = -1;
  std::size_t lines_seen_ = 0;
};

TEST_F(StorageUnitOpenTest, QuotedNamesOpenTheFileInside) {
  const std::string path = write("a.dlis", input_unit({{}})).string();
  for (const std::string& name : {"\"" + path + "\"", "\"" + path, path, "\"" + path + " \""}) {
    int32_t lu = 0;
    EXPECT_EQ(open_named(name, lu, 0), 0) << name;
    EXPECT_EQ(lu_row(lu)->format, 2) << name;
    const std::vector<std::string> lines = new_log_lines();
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_EQ(lines[0], " Opened input Storage Unit " + path) << name;
    release(lu);
  }
}

struct RefusedName {
  std::string name;
  int32_t status;
  std::vector<std::string> lines;
};

TEST_F(StorageUnitOpenTest, NamesThatOpenNothing) {
  const std::string missing = path_of("missing.dlis");
  write("empty.list", {});
  const std::string blank_first = write("blank.list", Bytes{' ', ' ', '\n', 'x', '\n'}).string();
  const RefusedName cases[] = {
      {"", kEndOfSetCode, {" %CVOPEN-E Storage Unit name is blank"}},
      {"\"", kEndOfSetCode, {" %CVOPEN-E Storage Unit name is blank"}},
      {missing, kEndOfSetCode, {" %CVOPEN-E Cannot open Storage Unit:", "           " + missing}},
      {"@" + path_of("no.list"), 3, {" %CVOPEN-E Cannot open indirect input file list"}},
      {"@", 3, {" %CVOPEN-E Cannot open indirect input file list"}},
      {"@" + path_of("empty.list"), 3, {" %CVOPEN-E List of input SU names is empty"}},
      {"@" + blank_first, kEndOfSetCode, {" %CVOPEN-E Storage Unit name is blank"}},
  };
  for (const RefusedName& c : cases) {
    int32_t lu = 0;
    EXPECT_EQ(open_named(c.name, lu, 0), c.status) << c.name;
    EXPECT_EQ(new_log_lines(), c.lines) << c.name;
    // The LU stays the caller's; a list that gave no name is closed again.
    EXPECT_NE(lu_row(lu)->descriptor, 0);
    if (c.status == 3) {
      EXPECT_EQ(converter_state().indirectListUnit, 0);
    }
    release(lu);
  }
}

TEST_F(StorageUnitOpenTest, ListNamesTheFirstUnitAndStaysOpen) {
  const std::string first = write("one.dlis", input_unit({{}})).string();
  const std::string list = "@" + path_of("units.list");
  // Each line a name as it stands: no shell, no expansion ("$HOME" and
  // "*" are characters of a file name), a CR before the line end dropped.
  write("units.list", [&] {
    const std::string text = first + "\r\n$HOME/*.dlis\n";
    return Bytes(text.begin(), text.end());
  }());
  int32_t lu = 0;
  EXPECT_EQ(open_named(list, lu, 0), 0);
  EXPECT_EQ(new_log_lines()[0], " Opened input Storage Unit " + first);
  EXPECT_GE(converter_state().indirectListUnit, 50);
  release(lu);
}

// A listed name is read whole, as deep as a folder may be; a line longer
// than a path may be is refused with its number and the list, and nothing
// is opened for it.
TEST_F(StorageUnitOpenTest, ListedNamesAreReadWholeAndALongerLineIsRefused) {
  std::filesystem::path deep = path_of("");
  for (int level = 0; level < 3; ++level) deep /= std::string(100, static_cast<char>('a' + level));
  std::filesystem::create_directories(deep);
  const std::string unit = (deep / "one.dlis").string();
  ASSERT_GT(unit.size(), 300u);
  testsupport::write_file(unit, input_unit({{}}));
  write("deep.list", testsupport::text_bytes(unit + "\n"));
  int32_t lu = 0;
  EXPECT_EQ(open_named("@" + path_of("deep.list"), lu, 0), 0);
  EXPECT_EQ(new_log_lines()[0], " Opened input Storage Unit " + unit);
  release(lu);

  const std::string list = write("long.list", testsupport::text_bytes(std::string(4096, 'n') + "\n" + unit + "\n")).string();
  EXPECT_EQ(open_named("@" + list, lu, 0), 3);
  EXPECT_EQ(new_log_lines(),
            std::vector<std::string>{" %CVOPEN-E A name of the list of input SU names is longer than a path may be "
                                     "(4095 bytes): line 1 of " + list});
  EXPECT_EQ(converter_state().indirectListUnit, 0);
  release(lu);
}

struct InputFormatCase {
  int32_t direction;
  bool lis_unit;
  int32_t status;
  std::string line;
};

TEST_F(StorageUnitOpenTest, InputMustHaveTheFormatOfTheDirection) {
  write("in.dlis", input_unit({{}}));
  write("in.lis", two_file_unit().bytes());
  const InputFormatCase cases[] = {
      {0, false, 0, " Opened input Storage Unit " + path_of("in.dlis")},
      {0, true, kEndOfSetCode, " %CVOPEN-E Input Storage Unit is not DLIS"},
      {1, true, 0, " Opened input Storage Unit " + path_of("in.lis")},
      {1, false, kEndOfSetCode, " %CVOPEN-E Input Storage Unit is not LIS"},
  };
  for (const InputFormatCase& c : cases) {
    converter_state().direction = c.direction;
    int32_t lu = 0;
    EXPECT_EQ(open_named(path_of(c.lis_unit ? "in.lis" : "in.dlis"), lu, 0), c.status);
    const std::vector<std::string> lines = new_log_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.line);
    // A LIS input logs no label.
    if (c.direction == 1 && c.status == 0) {
      EXPECT_EQ(lines.size(), 1u);
    }
    release(lu);
  }
}

TEST_F(StorageUnitOpenTest, DlisLabelIsLoggedAndItsIdentifierKept) {
  for (const int sequence : {1, 2}) {
    const std::string path =
        write("set.dlis", unit_of_set(sequence, "SET A", {1}).bytes()).string();
    int32_t lu = 0;
    EXPECT_EQ(open_named(path, lu, 0), 0);
    std::vector<std::string> expected = {
        " Opened input Storage Unit " + path,
        "     Sequence Number      :     " + std::to_string(sequence),
        "     ID                   : SET A", "     Version              : V1.00",
        "     Maximum Record Length:  1024"};
    // A first unit other than 1 still opens, with the warning.
    if (sequence == 2) {
      expected.insert(expected.begin(),
                      " %CVOPEN-W First Storage Unit Sequence Number     2 is missing or out of "
                      "order");
    }
    EXPECT_EQ(new_log_lines(), expected);
    EXPECT_EQ(converter_state().inputStorageSetId.trimmed(), "SET A");
    release(lu);
  }
}

TEST_F(StorageUnitOpenTest, OpenParametersCarryTheExtraFlagsAndBlockSize) {
  ConverterState& state = converter_state();
  state.inputOpenOptions = 0x10000000;
  state.outputOpenOptions = 0x2;
  int32_t in = 0;
  ASSERT_EQ(open_named(write("in.dlis", input_unit({{}})).string(), in, 0), 0);
  int32_t out = 0;
  ASSERT_EQ(open_named(path_of("out.lis"), out, open_modes::kLisOutput), 0);
  const auto words = [](int32_t lu) {
    const LuRow* row = lu_row(lu);
    return std::vector<int32_t>(row->openParameters, row->openParameters + 6);
  };
  EXPECT_EQ(words(in), (std::vector<int32_t>{0x38000000, 16384, 0, 0, 0, 0}));
  EXPECT_EQ(words(out), (std::vector<int32_t>{0x28000002, 1024, 0, 0, 0, 0}));
  release(in);
  release(out);
}

struct DensityCase {
  std::string name;  // "TAPE0:" stands for an image; any other is a disk file
  int32_t requested;
  int32_t word;
  int32_t kept;
  std::string warning;
};

TEST_F(StorageUnitOpenTest, OutputTapeDensity) {
  const std::string unsupported = " unsupported.  Using 1600";
  const DensityCase cases[] = {
      {"TAPE0:", 6250, 6250, 6250, ""},
      {"TAPE0:", 800, 800, 800, ""},
      {"TAPE0:", 1600, 1600, 1600, ""},
      {"TAPE0:", 3200, 0, 1600, " %CVOPEN-W Requested tape density  3200" + unsupported},
      {"TAPE0:", 0, 0, 1600, " %CVOPEN-W Requested tape density     0" + unsupported},
      {path_of("out.lis"), 3200, 0, 3200, ""},
  };
  // An input being read (the option driver opens the output after the
  // input's first file): the headers are written with the open.
  converter_state().inputContext = new_context();
  int k = 0;
  for (const DensityCase& c : cases) {
    ScopedEnvironment drive("VELTRANE_TAPE0",
                            "sim:" + path_of("out" + std::to_string(++k) + ".tap"));
    converter_state().tapeDensity = c.requested;
    int32_t lu = 0;
    EXPECT_EQ(open_named(c.name, lu, open_modes::kLisOutput), 0) << c.name << " " << c.requested;
    EXPECT_EQ(lu_row(lu)->openParameters[2], c.word) << c.requested;
    EXPECT_EQ(converter_state().tapeDensity, c.kept);
    std::vector<std::string> expected;
    if (!c.warning.empty()) expected.push_back(c.warning);
    expected.push_back(" Opened output Storage Unit " + c.name);
    EXPECT_EQ(new_log_lines(), expected);
    release(lu);
    if (c.name == "TAPE0:") {
      // The reel and tape headers went to the tape.
      EXPECT_GT(std::filesystem::file_size(path_of("out" + std::to_string(k) + ".tap")), 200u);
    }
  }
}

TEST_F(StorageUnitOpenTest, NoLogUnitGetsNothing) {
  converter_state().logUnit = -1;
  int32_t lu = 0;
  EXPECT_EQ(open_named("", lu, 0), kEndOfSetCode);
  EXPECT_EQ(open_named(path_of("missing.dlis"), lu, 0), kEndOfSetCode);
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(console.text().find("CVOPEN"), std::string::npos);
}

TEST_F(StorageUnitOpenTest, OneOpenPerUnit) {
  const std::string path = write("in.dlis", input_unit({{.number = 1}, {.number = 2}})).string();
  int32_t lu = 0;
  ASSERT_EQ(open_named(path, lu, 0), 0);
  new_log_lines();
  int32_t status = -1;
  CVOPEN(lu, 0, status);
  EXPECT_EQ(status, 3);
  EXPECT_TRUE(new_log_lines().empty());
  // The unit open stays as it was: its files are read from the first.
  EXPECT_EQ(next_file_number(lu), 1);
  release(lu);
}

TEST_F(StorageUnitOpenTest, DlisOutputGetsItsLabel) {
  int32_t lu = 0;
  ASSERT_EQ(open_named(path_of("out.dlis"), lu, open_modes::kDlisOutput), 0);
  EXPECT_EQ(new_log_lines(),
            std::vector<std::string>{" Opened output Storage Unit " + path_of("out.dlis")});
  release_output(lu);
  const Bytes bytes = file_bytes("out.dlis");
  ASSERT_GE(bytes.size(), 80u);
  const Bytes label(bytes.begin(), bytes.begin() + 80);
  EXPECT_EQ(label, dlis::storage_unit_label(1, "V1.00", "RECORD", 1024, "LIS to DLIS Conversion"));
}

// A name longer than its field is refused whole: what the field keeps of
// it (here the name of another file, the blanks after it being no part of
// a name) is neither opened nor replaced, and no file is made.
TEST_F(StorageUnitOpenTest, OutputNameLongerThanItsFieldOpensNothing) {
  const std::string other = write("other.dlis", testsupport::text_bytes("another file\n")).string();
  const std::string name = other + std::string(kUnitNameLength, ' ') + "x.dlis";
  assign_output_name(name);
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, open_modes::kDlisOutput, status);
  CVOPEN(lu, open_modes::kDlisOutput, status);
  EXPECT_EQ(status, kEndOfSetCode);
  EXPECT_EQ(new_log_lines(), (std::vector<std::string>{" %CVOPEN-E Cannot open Storage Unit:",
                                                       "           " + other + "...: File name too long"}));
  release_output(lu);
  EXPECT_EQ(file_bytes("other.dlis"), testsupport::text_bytes("another file\n"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"open.log", "other.dlis"}));
}

// With an input being read the headers are written at once; without one
// (the entry points open the output first) they wait, written once, with
// the storage-set identifier known by then.
TEST_F(StorageUnitOpenTest, LisOutputGetsReelOneAndItsHeaders) {
  for (const bool input_read : {true, false}) {
    SCOPED_TRACE(input_read);
    converter_state().inputContext = input_read ? new_context() : -1;
    converter_state().inputStorageSetId.text_arg().assign("SET AT OPEN");
    converter_state().lisReelNumber = 7;
    int32_t lu = 0;
    ASSERT_EQ(open_named(path_of("out.lis"), lu, open_modes::kLisOutput), 0);
    EXPECT_EQ(converter_state().lisReelNumber, 1);
    converter_state().inputStorageSetId.text_arg().assign("LATER SET");
    for (int k = 0; k < 2; ++k) {
      int32_t status = -1;
      WriteDueLisHeaders(lu, status);
      EXPECT_EQ(status, 0);
    }
    release_output(lu);
    const std::vector<LisRecord> records = lis_records_of(file_bytes("out.lis"));
    std::vector<int> types;
    for (const LisRecord& r : records) types.push_back(r.type);
    EXPECT_EQ(types, (std::vector<int>{132, 130}));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].body.substr(28, 8), input_read ? "SET AT O" : "LATER SE");
  }
}

// Without a handler the set ends with its unit; a further call on the LU
// then opens the next unit of the list, and one more finds none.
TEST_F(StorageUnitOpenTest, FurtherCallAfterTheEndOpensTheNextUnit) {
  const std::string one = write("one.dlis", unit_of_set(1, "SET A", {1, 2}).bytes()).string();
  const std::string two = write("two.dlis", unit_of_set(2, "SET A", {3}).bytes()).string();
  const std::string list = one + "\n" + two + "\n";
  write("units.list", Bytes(list.begin(), list.end()));
  int32_t lu = 0;
  ASSERT_EQ(open_named("@" + path_of("units.list"), lu, 0), 0);
  int32_t status = -1;
  EXPECT_EQ(read_to_the_end(lu), kEndOfSetCode);
  new_log_lines();

  CVOPEN(lu, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(new_log_lines(),
            (std::vector<std::string>{
                " Opened input Storage Unit " + two, "     Sequence Number      :     2",
                "     ID                   : SET A", "     Version              : V1.00",
                "     Maximum Record Length:  1024"}));
  EXPECT_EQ(next_file_number(lu), 3);

  EXPECT_EQ(read_to_the_end(lu), kEndOfSetCode);
  CVOPEN(lu, 0, status);
  EXPECT_EQ(status, kEndOfSetCode);
  EXPECT_TRUE(new_log_lines().empty());
  EXPECT_EQ(converter_state().indirectListUnit, 0);
  release(lu);
}

// ---- Storage sets of several units through the option driver ----------------

class InputSetTest : public ConvertTest {
 protected:
  // DLDRV over the input into out.lis, `files` files to convert; the status.
  int32_t drive(const std::string& input, int32_t files, const std::string& alternate = "",
                int32_t further_tapes = 0) {
    TextBuffer<255> log_name(path_of("driver.log"));
    int32_t status = -1;
    DLDRV(input, 16384, alternate, "", further_tapes, files, 0, 0, path_of("out.lis"), 1024, "", "",
          1600, 0, 1, 0, log_name.text_arg(), "", status);
    return status;
  }
  std::vector<std::string> converted_files() const { return lis_file_names("out.lis"); }
  std::string driver_log() const { return text_of("driver.log"); }
  // The blocks of a unit on a tape image.
  void record_on_tape(const std::string& name, const dlis::DlisFile& unit) {
    platform::SimTape tape(path_of(name));
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& b : unit.blocks()) {
      ASSERT_TRUE((b.mark ? tape.write_file_marks(1) : tape.write_block(b.data)).ok());
    }
    tape.close();
  }
};

TEST_F(InputSetTest, ListGoesOnWithItsNextUnitAndEndsWithIt) {
  const std::string one = write("one.dlis", unit_of_set(1, "SET A", {1, 2}).bytes()).string();
  // A name as it stands: nothing in it is expanded.
  const std::string two = write("$HOME two*.dlis", unit_of_set(2, "SET A", {3}).bytes()).string();
  const std::string list = one + "\n" + two + "\n";
  write("units.list", Bytes(list.begin(), list.end()));
  EXPECT_EQ(drive("@" + path_of("units.list"), 5), 0);
  EXPECT_EQ(converted_files(),
            (std::vector<std::string>{"MAIN  .001", "MAIN  .002", "MAIN  .003"}));
  const std::string log = driver_log();
  EXPECT_NE(
      log.find(" Opened input Storage Unit " + two + "\n" + "     Sequence Number      :     2\n"),
      std::string::npos)
      << log;
  // The second unit is no first unit: no warning for its number.
  EXPECT_EQ(log.find("First Storage Unit"), std::string::npos) << log;
  // The list ended: closed and its unit given back.
  EXPECT_EQ(converter_state().indirectListUnit, 0);
}

TEST_F(InputSetTest, SingleUnitHasNoNextUnit) {
  write("one.dlis", unit_of_set(1, "SET A", {1, 2}).bytes());
  EXPECT_EQ(drive(path_of("one.dlis"), 5), 0);
  EXPECT_EQ(converted_files(), (std::vector<std::string>{"MAIN  .001", "MAIN  .002"}));
}

TEST_F(InputSetTest, NextTapeIsReadOnTheAlternateDriveWhileTapesRemain) {
  record_on_tape("one.tap", unit_of_set(1, "SET T", {1, 2}));
  record_on_tape("two.tap", unit_of_set(2, "SET T", {3}));
  ScopedEnvironment first("VELTRANE_TAPE0", "sim:" + path_of("one.tap"));
  ScopedEnvironment second("VELTRANE_TAPE1", "sim:" + path_of("two.tap"));
  EXPECT_EQ(drive("TAPE0:", 5, "TAPE1:", 1), 0);
  EXPECT_EQ(converted_files(),
            (std::vector<std::string>{"MAIN  .001", "MAIN  .002", "MAIN  .003"}));
  EXPECT_NE(driver_log().find(" Opened input Storage Unit TAPE1:\n"), std::string::npos);
  EXPECT_EQ(converter_state().furtherInputTapes, 0);
}

TEST_F(InputSetTest, NoFurtherTapeEndsTheSetWithTheFirst) {
  record_on_tape("one.tap", unit_of_set(1, "SET T", {1, 2}));
  record_on_tape("two.tap", unit_of_set(2, "SET T", {3}));
  ScopedEnvironment first("VELTRANE_TAPE0", "sim:" + path_of("one.tap"));
  ScopedEnvironment second("VELTRANE_TAPE1", "sim:" + path_of("two.tap"));
  EXPECT_EQ(drive("TAPE0:", 5, "TAPE1:", 0), 0);
  EXPECT_EQ(converted_files(), (std::vector<std::string>{"MAIN  .001", "MAIN  .002"}));
  EXPECT_EQ(driver_log().find("TAPE1:"), std::string::npos);
}

TEST_F(InputSetTest, NextUnitThatCannotBeOpenedEndsTheSet) {
  const std::string one = write("one.dlis", unit_of_set(1, "SET A", {1}).bytes()).string();
  const std::string list = one + "\n" + path_of("gone.dlis") + "\n";
  write("units.list", Bytes(list.begin(), list.end()));
  EXPECT_EQ(drive("@" + path_of("units.list"), 3), 0);
  EXPECT_EQ(converted_files(), std::vector<std::string>{"MAIN  .001"});
  EXPECT_NE(driver_log().find(" %CVOPEN-E Cannot open Storage Unit:\n           " +
                              path_of("gone.dlis") + "\n"),
            std::string::npos)
      << driver_log();
}

}  // namespace
}  // namespace wellio::test
