// A storage set whose reading lost records (a visible record longer than
// its label allows, whose rest is misread as further headers; a unit cut
// inside its last visible record) ends as a whole one ends, with what lay
// before the damage read as it stands; the file tells the two apart, so
// that its reader does not take the end for the set's whole.

#include <gtest/gtest.h>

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
