// Set records damaged inside their bodies, read through templates, objects
// and attributes: every read ends with its sets or with a thrown id, never
// a crash or a read past a buffer, and the storage set reads its first
// logical file again afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

class DamagedSets : public test::ObjectsTest {};

// Everything the members of the set hold, asked for once: what the set
// came to, as text.
std::string touch_every_value(r66_Set& set) {
  r66_SetDescriptor descriptor;
  set.GetDescriptor(&descriptor);
  std::string shape = std::string(descriptor.type) + ":";
  std::vector<SetMember*> members{set.GetTemplate()};
  for (int32_t index = 0; index < set.GetObjectCount(); ++index) {
    members.push_back(set.GetObjectAt(index));
  }
  for (SetMember* member : members) {
    shape += " " + std::to_string(member->GetAttributeCount());
    for (int32_t index = 0; index < member->GetAttributeCount(); ++index) {
      r66_Attribute* attribute = member->GetAttributeAt(index);
      r66_AttrDesc desc;
      if (attribute->GetDesc(&desc) != 0) {
        shape += "/" + std::to_string(desc.Count) + "." + std::to_string(desc.RP66Repcode);
      }
      if (attribute->GetValues() != nullptr) attribute->CheckValues();
    }
  }
  return shape;
}

// The sets of the unit's first logical file, as text.
std::vector<std::string> read_first_file(r66_LogicalFile& file) {
  std::vector<std::string> shapes;
  for (r66_Set* set : test::read_sets(file)) shapes.push_back(touch_every_value(*set));
  return shapes;
}

TEST_F(DamagedSets, EndWithTheirSetsOrAnIdAndTheUnitReadsOn) {
  const std::vector<test::RecordSpec> records = test::two_logical_files(1);
  const testsupport::Bytes intact = test::fixture_unit(records, 1, 8192).bytes();
  // The bodies of the first logical file's three set records.
  const testsupport::Bytes first_set = test::fixture_body(records[1], 1);
  const testsupport::Bytes last_set = test::fixture_body(records[3], 1);
  const auto begin = std::search(intact.begin(), intact.end(), first_set.begin(), first_set.end());
  const auto end = std::search(intact.begin(), intact.end(), last_set.begin(), last_set.end());
  ASSERT_NE(begin, intact.end());
  ASSERT_NE(end, intact.end());
  const auto from = static_cast<std::size_t>(begin - intact.begin());
  const auto span = static_cast<std::size_t>(end - begin) + last_set.size();

  open_storage_set(write_unit("intact.dlis", intact), kReadShared);
  auto* intact_file = session_->OpenNextLogicalFile();
  ASSERT_NE(intact_file, nullptr);
  const std::vector<std::string> intact_sets = read_first_file(*intact_file);
  ASSERT_EQ(intact_sets.size(), 3u);

  std::mt19937 random(4511);
  int completed = 0;
  int stopped = 0;
  int differing = 0;
  for (int round = 0; round < 150; ++round) {
    testsupport::Bytes damaged = intact;
    const int flips = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < flips; ++k) {
      damaged[from + random() % span] = static_cast<uint8_t>(random());
    }
    new_session();
    parent_.clear();
    open_storage_set(write_unit("damaged.dlis", damaged), kReadShared);
    try {
      auto* file = session_->OpenNextLogicalFile();
      ASSERT_NE(file, nullptr) << round;
      const std::vector<std::string> sets = read_first_file(*file);
      EXPECT_LE(sets.size(), 3u) << round;
      if (sets != intact_sets) ++differing;
      ++completed;
    } catch (const e66_Exception&) {
      ++stopped;
    }
    // The storage set is read again from its start.
    session_->Rewind();
    r66_LogicalFile* again = session_->OpenNextLogicalFile();
    ASSERT_NE(again, nullptr) << round;
    r66_FileHeaderDescriptor header;
    again->GetHeader(&header);
    EXPECT_EQ(header.sequence_number, 1u) << round;
  }
  EXPECT_EQ(completed + stopped, 150);
  // The damage shows: sets of other shapes, or ids.
  EXPECT_GT(differing + stopped, 75);
}

}  // namespace
}  // namespace framesrv
