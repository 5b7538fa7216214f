// A storage set whose reading lost records (a visible record longer than
// its label allows, whose rest is misread as further headers; a unit cut
// inside its last visible record; records outside any logical file, which
// nothing reads: before the first FILE-HEADER, behind a FILE-HEADER set
// that cannot be parsed, or behind a FILE-HEADER record whose set is of
// another type) ends as a whole one ends, with what lay before
// the damage read as it stands; the file tells the two apart, so that its
// reader does not take the end for the set's whole. The records of a
// logical file passed over on the way to the next are no loss.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

// The unit's first visible record begins behind its 80-byte label.
constexpr std::size_t kFirstRecordAt = 80;
// Small visible records: a damaged one loses a part of the unit only.
constexpr std::size_t kSmallVisibleRecord = 256;

// The visible records of a unit that holds that one record alone.
Bytes lone_record(bool explicitlyFormatted, uint8_t type, const Bytes& body) {
  dlis::DlisFile unit({.max_visible_record_length = kSmallVisibleRecord});
  unit.label(1, "API SET");
  if (explicitlyFormatted) {
    unit.eflr(type, body);
  } else {
    unit.iflr(type, body);
  }
  const Bytes bytes = unit.bytes();
  return Bytes(bytes.begin() + kFirstRecordAt, bytes.end());
}

void insert_at(Bytes& unit, std::size_t at, const Bytes& records) {
  unit.insert(unit.begin() + static_cast<std::ptrdiff_t>(at), records.begin(), records.end());
}

// A frame record of frame type "1", frame 1, four bytes of data.
const Bytes kFrameRecordBody = {0x01, 0x00, 0x01, '1', 0x01, 0x00, 0x00, 0x00, 0x00};
// A set without a type (which counts as a FILE-HEADER) whose name runs
// past the record's end.
const Bytes kUnparsableFileHeaderBody = {0xE8, 0x7F, 'X', 'X', 'X', 'X', 'X', 'X'};

struct DamageCase {
  std::string name;
  // The unit's bytes changed.
  void (*damage)(Bytes& unit);
  int files_found;
  bool damaged;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

const DamageCase kDamageCases[] = {
    {"Whole", [](Bytes&) {}, 2, false},
    // A length far above the label's maximum: the record is read to the
    // maximum, and the rest of the unit as headers that hold nothing.
    {"FirstVisibleRecordTooLong", [](Bytes& unit) { unit[kFirstRecordAt] |= 0x70; }, 2, true},
    {"CutInsideTheLastVisibleRecord", [](Bytes& unit) { unit.resize(unit.size() - 10); }, 2, true},
    // MAIN's records belong to no logical file.
    {"FirstFileHeaderTypeDamaged",
     [](Bytes& unit) {
       const std::string type = "FILE-HEADER";
       const auto at = std::search(unit.begin(), unit.end(), type.begin(), type.end());
       ASSERT_NE(at, unit.end());
       at[5] = 'X';
     },
     1, true},
    // REPEAT's FILE-HEADER record holds a set of another type now: its
    // records would pass for MAIN's.
    {"SecondFileHeaderTypeDamaged",
     [](Bytes& unit) {
       const std::string type = "FILE-HEADER";
       const auto first = std::search(unit.begin(), unit.end(), type.begin(), type.end());
       const auto at = std::search(first + 1, unit.end(), type.begin(), type.end());
       ASSERT_NE(at, unit.end());
       at[5] = 'X';
     },
     1, true},
    {"SetBeforeTheFirstFileHeader",
     [](Bytes& unit) {
       insert_at(unit, kFirstRecordAt,
                 lone_record(true, parameter_set().record_type, set_body(parameter_set(), 1)));
     },
     2, true},
    {"FrameRecordBeforeTheFirstFileHeader",
     [](Bytes& unit) { insert_at(unit, kFirstRecordAt, lone_record(false, 0, kFrameRecordBody)); },
     2, true},
    {"UnparsableFileHeaderBehindTheLastFile",
     [](Bytes& unit) {
       insert_at(unit, unit.size(), lone_record(true, 0, kUnparsableFileHeaderBody));
     },
     2, true},
};

class DamagedStorageSet : public ApiTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStorageSet, EndsAsReadAndSaysWhetherRecordsWereLost) {
  const DamageCase& c = GetParam();
  Bytes unit =
      fixture_unit(1, {FileSpec{}, FileSpec{.sequence = 2, .id = "REPEAT"}}, kSmallVisibleRecord)
          .bytes();
  c.damage(unit);
  Rp66File file;
  ASSERT_EQ(file.Open(write_unit("in.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  int files = 1;
  try {
    while (file.NextLogicalFile() == 1) ++files;
  } catch (const e66_Exception&) {
  }
  EXPECT_EQ(files, c.files_found);
  EXPECT_EQ(file.StorageSetDamaged(), c.damaged);
  file.Close();
}

INSTANTIATE_TEST_SUITE_P(Units, DamagedStorageSet, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace framesrv::api_test
