// Opening, labelling, rewinding and closing storage units.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "testsupport/file_size_limit.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace {

namespace su_codes = storage_unit_codes;
namespace dlis = testsupport::dlis;
using test::Signalled;
using test::signalled;
using testsupport::Bytes;
using test::signals;

constexpr int32_t kDlisOutput = 0x200;
constexpr int32_t kLisOutput = 0x100;

class StorageUnitsTest : public test::StorageUnitTest {
 protected:
  // Opens a DLIS output with the block size; the parameters as written back.
  std::array<int32_t, 6> open_output(int32_t lu, int32_t block_size, const std::string& name,
                                     int32_t& status) {
    std::array<int32_t, 6> parameters = {0, block_size, 0, 0, 0, 0};
    int32_t format = -1;
    OPENSU(lu, parameters.data(), path(name).string(), "", format, status);
    EXPECT_EQ(format, 2);
    return parameters;
  }

  // A new LU with a DLIS output on `device` ("out.dlis" in the test's
  // folder, made afresh, or a device), opened with `block_size`; 0 when the
  // open failed.
  int32_t new_output(const std::string& device, int32_t block_size) {
    std::filesystem::remove(path("out.dlis"));
    const int32_t lu = new_lu(kDlisOutput);
    int32_t status = -1;
    open_output(lu, block_size, device, status);
    return status == 0 ? lu : 0;
  }

  // One record of `body` made and written on an output LU: LR2WRT's status.
  int32_t write_record(int32_t lu, const Bytes& body) {
    int32_t record = 0;
    int32_t status = -1;
    LR2CRE(ld(lu), 0, 0, 0, record, status);
    if (record == 0) {
      ADD_FAILURE() << "no record made: " << status;
      return status;
    }
    LRPPBL(ld(lu), record, static_cast<int32_t>(body.size()), body.data(), 0, status);
    LR2WRT(ld(lu), record, status);
    return status;
  }
};

struct BlockSizeCase {
  int32_t requested;
  int32_t used;
  bool reported;
};

TEST_F(StorageUnitsTest, BlockSizesFollowTheRulesAndChangesAreReported) {
  for (const BlockSizeCase& c : {BlockSizeCase{0, 1024, true},
                                 {100, 132, true},
                                 {20000, 16384, true},
                                 {1025, 1028, true},
                                 {16384, 16384, false},
                                 {132, 132, false},
                                 {-5, 1024, true}}) {
    signalled.clear();
    const int32_t lu = new_lu(kDlisOutput);
    int32_t status = -1;
    const auto parameters = open_output(lu, c.requested, "out.dlis", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(device_control_of(ld(lu))[device_words::kBlockSize], c.used) << c.requested;
    EXPECT_EQ(parameters[1], c.reported ? c.used : c.requested);
    EXPECT_EQ(lu_row(lu)->openParameters[1], c.reported ? c.used : c.requested);
    const std::vector<Signalled> reports = signals(su_codes::kUsingBlockSize);
    if (c.reported) {
      ASSERT_EQ(reports.size(), 1u) << c.requested;
      EXPECT_EQ(reports[0].args,
                (std::vector<std::string>{std::to_string(lu), std::to_string(c.used)}));
    } else {
      EXPECT_TRUE(reports.empty()) << c.requested;
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
}

TEST_F(StorageUnitsTest, ASecondOutputOpenKeepsTheFirstBlockSize) {
  const int32_t lu = new_lu(kDlisOutput);
  int32_t status = -1;
  open_output(lu, 8192, "one.dlis", status);
  CLSSU(lu, 0, status);
  signalled.clear();
  const auto parameters = open_output(lu, 1024, "two.dlis", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(device_control_of(ld(lu))[device_words::kBlockSize], 8192);
  EXPECT_EQ(parameters[1], 1024);
  EXPECT_TRUE(signals(su_codes::kUsingBlockSize).empty());
}

TEST_F(StorageUnitsTest, TheLabelWrittenWithDefaults) {
  const int32_t lu = new_lu(kDlisOutput);
  int32_t status = -1;
  open_output(lu, 8192, "labelled.dlis", status);
  WRTSUL(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
  const std::vector<Signalled> defaults = signals(su_codes::kDefaultValueUsed);
  ASSERT_EQ(defaults.size(), 2u);
  EXPECT_EQ(defaults[0].args, (std::vector<std::string>{"1", "SU Sequence Number"}));
  EXPECT_EQ(defaults[1].args, (std::vector<std::string>{"Default Storage Set", "SU Identifier"}));
  WRTSUL(lu, status);
  EXPECT_EQ(status, su_codes::kLabelAlreadyWritten);
  CLSSU(lu, 0, status);
  EXPECT_EQ(status, 0);
  std::string expected = "   1V1.00RECORD 8192Default Storage Set";
  expected.resize(80, ' ');
  const Bytes written = testsupport::read_file(path("labelled.dlis"));
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

TEST_F(StorageUnitsTest, ASequenceNumberTheLabelCannotHoldIsRefused) {
  for (int32_t sequence : {10000, -3}) {
    const int32_t lu = new_lu(kDlisOutput);
    int32_t status = -1;
    INISUL(lu, sequence, "SET", status);
    open_output(lu, 1024, "refused.dlis", status);
    WRTSUL(lu, status);
    EXPECT_EQ(status, su_codes::kValueTooLarge) << sequence;
    EXPECT_EQ(lu_row(lu)->suSequence, sequence);
    CLSSU(lu, 0, status);
    EXPECT_TRUE(testsupport::read_file(path("refused.dlis")).empty());
    RETDLU(lu, status);
  }
}

TEST_F(StorageUnitsTest, LabelRoutinesRefuseLisAndWrongLus) {
  const int32_t lu = new_lu(kLisOutput);
  int32_t status = -1;
  WRTSUL(lu, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  INISUL(lu, 1, "X", status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  int32_t sequence = 0;
  int32_t length = 0;
  TextBuffer<5> version;
  TextBuffer<6> structure;
  TextBuffer<60> identifier;
  GETSUL(lu, sequence, version.text_arg(), structure.text_arg(), length, identifier.text_arg(),
         status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  INISUL(40, 1, "X", status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  const int32_t closed = new_lu(kDlisOutput);
  WRTSUL(closed, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
}

TEST_F(StorageUnitsTest, InisulKeepsSixtyCharactersOfTheIdentifier) {
  const int32_t lu = new_lu();
  const std::string seventy(70, 'Q');
  int32_t status = -1;
  INISUL(lu, 7, seventy, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lu_row(lu)->suSequence, 7);
  EXPECT_EQ(std::string(lu_row(lu)->setIdentifier, 60), std::string(60, 'Q'));
}

TEST_F(StorageUnitsTest, OpeningADlisInputReadsItsLabel) {
  const auto file = write("set.dlis", test::three_file_set(4, "SET A").bytes());
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(file.string(), lu, status), 2);
  EXPECT_EQ(status, 0);
  EXPECT_NE(at(ld(lu), lu_words::kFlags) & lu_flags::kLabelFirst, 0);
  int32_t sequence = 0;
  int32_t length = 0;
  TextBuffer<5> version;
  TextBuffer<3> structure;
  TextBuffer<60> identifier;
  GETSUL(lu, sequence, version.text_arg(), structure.text_arg(), length, identifier.text_arg(),
         status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sequence, 4);
  EXPECT_EQ(length, 1024);
  EXPECT_EQ(version.trimmed(), "V1.00");
  EXPECT_EQ(structure.view(), "REC");
  EXPECT_EQ(identifier.trimmed(), "SET A");
  const std::vector<Signalled> cut = signals(su_codes::kTextTruncated);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].args, (std::vector<std::string>{"RECORD"}));
  // The first record was read and pushed back: the FILE-HEADER comes first.
  const test::Read first = test::lu_read(lu);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(first.explicit_flag, 1);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 1);
}

// The label's sequence number field as other writers leave it: a unit whose
// label is otherwise sound opens as DLIS, an unreadable number reading as 0;
// bytes that only look like a label in part stay refused.
TEST_F(StorageUnitsTest, TheLabelsSequenceFieldAsFound) {
  struct Case {
    const char* what;
    std::string first_bytes;  // laid over the label's start
    int32_t format;           // 0: refused as neither LIS nor DLIS
    int32_t sequence;
  };
  const std::vector<Case> cases = {
      {"digits", "  12", 2, 12},
      {"blanks before a digit", "   7", 2, 7},
      {"a letter among the digits", "P  1", 2, 0},
      {"all blanks", "    ", 2, 0},
      {"all zeros", "0000", 2, 0},
      {"a number running into the version", "12345", 0, 0},
      {"a byte above 127", std::string("\xFF  1", 4), 2, 0},
      {"a control byte", std::string("\x01  1", 4), 0, 0},
      {"a version 2 label with a letter", "P  1V2", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::DlisFile file({.max_visible_record_length = 1024});
    file.label(1, "SET A");
    test::add_dlis_file(file, 1, "FIRST");
    Bytes bytes = file.bytes();
    std::copy(c.first_bytes.begin(), c.first_bytes.end(), bytes.begin());
    const auto name = write("labelled.dlis", bytes);
    int32_t lu = 0;
    int32_t status = -1;
    ASSERT_EQ(open_input(name.string(), lu, status), c.format);
    if (c.format == 0) {
      EXPECT_EQ(status, record_layer_codes::kNeitherLisNorDlis);
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(lu_row(lu)->suSequence, c.sequence);
      EXPECT_EQ(std::string(lu_row(lu)->setIdentifier, 5), "SET A");
      const test::Read first = test::lu_read(lu);
      EXPECT_EQ(first.status, 0);
      EXPECT_EQ(first.type, 0);
      CLSSU(lu, 0, status);
    }
    RETDLU(lu, status);
  }
}

TEST_F(StorageUnitsTest, ADlisInputWithoutLabelOpensWithAWarning) {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  test::add_dlis_file(file, 1, "NOLABEL");
  const auto name = write("bare.dlis", file.bytes());
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(name.string(), lu, status), 2);
  EXPECT_EQ(status, su_codes::kNoStorageUnitLabel);
  EXPECT_NE(at(ld(lu), lu_record_words::kReadAheadHead), 0);
  const test::Read first = test::lu_read(lu);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.type, 0);
}

TEST_F(StorageUnitsTest, AFileOfNeitherFormatIsRefused) {
  const auto name = write("text.dat", Bytes(200, 'x'));
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(name.string(), lu, status), 0);
  EXPECT_EQ(status, record_layer_codes::kNeitherLisNorDlis);
  EXPECT_EQ(lu_row(lu)->format, 0);
}

struct ContinuationCase {
  std::string identifier;
  int sequence;
  int32_t warning;
  int32_t files_after;  // the file count after the new unit's first header
};

TEST_F(StorageUnitsTest, ANextUnitIsCheckedAgainstTheSetItContinues) {
  for (const ContinuationCase& c :
       {ContinuationCase{"SET A", 3, 0, 4},
        {"SET B", 3, su_codes::kSetIdentifierDiffers, 4},
        {"SET A", 1, su_codes::kSequenceNotGreater, 4},
        {"SET A", 2, 0, 1},
        // The identifier is a name: a pattern character in it is no wildcard.
        {"SET*", 3, su_codes::kSetIdentifierDiffers, 4}}) {
    signalled.clear();
    const auto first = write("first.dlis", test::three_file_set(2, "SET A").bytes());
    const auto second =
        write("second.dlis", test::three_file_set(c.sequence, c.identifier).bytes());
    int32_t lu = 0;
    int32_t status = -1;
    open_input(first.string(), lu, status);
    for (int k = 0; k < 2; ++k) SKPFIL(lu, 1, status);
    test::lu_read(lu);
    EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 3);
    CLSSU(lu, 0, status);
    std::array<int32_t, 6> parameters = test::input_parameters();
    int32_t format = 0;
    OPENSU(lu, parameters.data(), second.string(), "", format, status);
    EXPECT_EQ(format, 2);
    EXPECT_EQ(status, c.warning) << c.identifier << " " << c.sequence;
    EXPECT_EQ(test::lu_read(lu).type, 0);
    EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), c.files_after) << c.identifier << " " << c.sequence;
    EXPECT_EQ(lu_row(lu)->suSequence, c.sequence);
    RETDLU(lu, status);
  }
}

struct CloseCase {
  int32_t option;
  int32_t flags;
};

TEST_F(StorageUnitsTest, CloseOptionsBecomeDeviceFlags) {
  constexpr int32_t kMask =
      device_flags::kUnloadAtClose | device_flags::kCloseOption | device_flags::kRewindAtClose;
  for (const CloseCase& c : {CloseCase{0, 0},
                             {0x200000, 0x82},
                             {0x300000, 0x82},
                             {0x100000, 0x2},
                             {0x8000000, 0x1000},
                             {0x8200000, 0x82},
                             {0x8100000, 0x1002}}) {
    const int32_t lu = new_lu(kDlisOutput);
    int32_t status = -1;
    open_output(lu, 1024, "closed.dlis", status);
    CLSSU(lu, c.option, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(device_control_of(ld(lu))[device_words::kFlags] & kMask, c.flags) << c.option;
    EXPECT_EQ(at(ld(lu), lu_words::kFlags) & lu_flags::kUnitOpen, 0);
    EXPECT_EQ(lu_row(lu)->format, 0);
    RETDLU(lu, status);
  }
}

struct LostWriteCase {
  const char* name;
  std::string device;  // "/dev/full" refuses every write: no space left
  rlim_t file_size_limit;  // 0: none
  bool flushed_before_close;
  bool close_fails;
};

TEST_F(StorageUnitsTest, AnOutputWhoseRecordsDidNotAllReachTheFileFailsItsClose) {
  // Three records a visible record holds until the close hands it on; the
  // conversions flush an output's files first and may lose that status.
  const Bytes body(1000, 0x5A);
  for (const LostWriteCase& c :
       {LostWriteCase{"room enough", "out.dlis", 0, true, false},
        {"no space, flushed first", "/dev/full", 0, true, true},
        {"no space at the close", "/dev/full", 0, false, true},
        {"file too large, flushed first", "out.dlis", 2048, true, true},
        {"file too large at the close", "out.dlis", 2048, false, true}}) {
    SCOPED_TRACE(c.name);
    const int32_t lu = new_output(c.device, 8192);
    ASSERT_NE(lu, 0);
    int32_t status = -1;
    int32_t closed = -1;
    {
      std::optional<testsupport::FileSizeLimit> limit;
      if (c.file_size_limit != 0) limit.emplace(c.file_size_limit);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(write_record(lu, body), 0);
      if (c.flushed_before_close) SLUFLU(ld(lu), status);
      CLSSU(lu, 0, closed);
    }
    EXPECT_EQ(is_failure(closed), c.close_fails) << closed;
    if (!c.close_fails) {
      EXPECT_GT(std::filesystem::file_size(path("out.dlis")), 3 * body.size());
    }
    RETDLU(lu, status);
  }
}

// What the record layers and the device reported, besides what a test
// expects anyway: every signal after the `from`th.
std::vector<Signalled> reported_since(std::size_t from) {
  return std::vector<Signalled>(signalled.begin() + static_cast<std::ptrdiff_t>(from), signalled.end());
}

TEST_F(StorageUnitsTest, AnOutputThatRefusedARecordSaysSoOnceAndFailsEveryWriteAfterIt) {
  // Records flushed one by one, as a conversion hands its records on: the
  // first that cannot go out is reported with the system's reason; every
  // write after it fails too, without a word more.
  const Bytes body(600, 0x5A);
  for (const LostWriteCase& c : {LostWriteCase{"no space", "/dev/full", 0, true, true},
                                 {"file too large", "out.dlis", 1500, true, true}}) {
    SCOPED_TRACE(c.name);
    const int32_t lu = new_output(c.device, 1024);
    ASSERT_NE(lu, 0);
    int32_t status = -1;
    std::optional<std::size_t> first_failure;
    std::size_t reported_at_failure = 0;
    int32_t closed = -1;
    {
      std::optional<testsupport::FileSizeLimit> limit;
      if (c.file_size_limit != 0) limit.emplace(c.file_size_limit);
      for (int k = 0; k < 8; ++k) {
        const int32_t written = write_record(lu, body);
        int32_t flushed = 0;
        SLUFLU(ld(lu), flushed);
        const bool failed = is_failure(written) || is_failure(flushed);
        if (first_failure) {
          EXPECT_TRUE(failed) << "record " << k << " after the refusal";
        } else if (failed) {
          first_failure = k;
          reported_at_failure = signalled.size();
        }
      }
      ASSERT_TRUE(first_failure.has_value());
      CLSSU(lu, 0, closed);
    }
    EXPECT_TRUE(is_failure(closed)) << closed;
    EXPECT_EQ(reported_since(reported_at_failure), std::vector<Signalled>{});
    RETDLU(lu, status);
  }
}

TEST_F(StorageUnitsTest, RewindPutsADlisInputBackAtItsFirstRecord) {
  const auto file = write("set.dlis", test::three_file_set().bytes());
  int32_t lu = 0;
  int32_t status = -1;
  open_input(file.string(), lu, status);
  for (int k = 0; k < 5; ++k) test::lu_read(lu);
  REWSU(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 0);
  const test::Read first = test::lu_read(lu);
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(first.explicit_flag, 1);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 1);
}

TEST_F(StorageUnitsTest, RewindOfAnUnopenedUnitIsRefusedQuietly) {
  const int32_t lu = new_lu();
  int32_t status = -1;
  REWSU(lu, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  EXPECT_TRUE(signals(record_io_codes::kLuNotOpen).empty());
}

TEST_F(StorageUnitsTest, TheAddressAfterOpeningNamesTheRecordToBeRead) {
  const auto file = write("set.dlis", test::three_file_set().bytes());
  int32_t lu = 0;
  int32_t status = -1;
  open_input(file.string(), lu, status);
  int32_t address[4] = {};
  GETLRA(lu, address, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(address[3] & 0x10000, 0x10000);
  EXPECT_EQ(address[3] & 0xFFFF, 1);
  EXPECT_EQ(address[3] >> 24, lu);
  EXPECT_EQ(address[2] >> 16, 1);
  EXPECT_EQ(address[0], 80);  // the first visible record follows the label
  // Nothing moved: the FILE-HEADER is still the next record.
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 0);
  EXPECT_EQ(test::lu_read(lu).type, 0);
}

}  // namespace
}  // namespace wellio
