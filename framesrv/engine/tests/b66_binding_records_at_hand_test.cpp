// Records taken at hand: a whole one-segment record at the read offset of
// the visible record in hand is taken without the general search, and
// everything else is left to the search. Debug builds check every record
// taken at hand against the search on the same bytes, field by field (the
// binding's own check); these cases give it the records at hand and the
// ones it must leave, and check what reading gives for each.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/binding_test_support.h"

namespace framesrv {
namespace {
namespace records_at_hand {

namespace dlis = testsupport::dlis;
using test::counted_body;
using testsupport::Bytes;

// What reading gives for one record.
struct Found {
  // Holds all that is compared for a record. at_hand says which path found it, so a record with
  // the right bytes still fails its case when it came by the other path.
  uint8_t type = 0;
  bool explicitly_formatted = false;
  bool encrypted = false;
  bool at_hand = false;
  uint32_t file_sequence_number = 0;
  int64_t first_segment_offset = 0;
  Bytes body;

  // The comparison takes in all members, the body byte by byte and the at_hand flag too.
  bool operator==(const Found&) const = default;
};

// A failed comparison prints records through this. The type is widened to int so that it prints as
// a number and not as a character, and the body shows by its size alone: two records that differ
// just in body bytes print alike.
std::ostream& operator<<(std::ostream& out, const Found& f) {
  return out << "type " << int{f.type} << (f.explicitly_formatted ? " EFLR" : " IFLR")
             << (f.encrypted ? " encrypted" : "") << (f.at_hand ? " at hand" : "") << " file "
             << f.file_sequence_number << " at " << f.first_segment_offset << " body of "
             << f.body.size();
}

// Every record to the end of the data, each body read whole.
std::vector<Found> read_all(b66_Binding& binding, int32_t checksum) {
  std::vector<Found> found;
  for (;;) {
    // A fresh descriptor for each call. The checksum wish goes in before the call, and the type
    // and format flags are read from it afterwards.
    b66_RecordDescriptor d;
    d.checksum = checksum;
    if (binding.NextLogicalRecord(&d) == 0) return found;
    Found f{d.type,
            d.explicitly_formatted != 0,
            d.encrypted != 0,
            binding.FoundAtHand(),
            binding.QryFileSequenceNumber(),
            0,
            {}};
    // The address is asked for before the body is read, while the record just found is still at
    // its start. A record may go on in the next visible record, as type 5 does below.
    b66_VirtualAddress va;
    binding.QryCurrentLogicalRecordVA(&va);
    f.first_segment_offset = va.first_segment_offset;
    Bytes chunk(4096);
    int32_t end = 0;
    uint32_t left = 0;
    // The end flag closes the loop, not the number of bytes got. An empty body still needs one
    // call, and so does an encrypted record, for which no bytes are expected.
    while (end == 0) {
      const uint32_t got = binding.ReadLogicalRecordBytes(chunk.data(), 4096, 0, &left, &end);
      f.body.insert(f.body.end(), chunk.begin(), chunk.begin() + got);
    }
    found.push_back(f);
  }
}

class BindingRecordsAtHand : public test::BindingTest {};

TEST_F(BindingRecordsAtHand, RecordsAtHandAndThoseLeftToTheSearchReadAsWritten) {
  // The 33-byte body is odd on purpose of the offsets: its V1 segment of 4 + 33 = 37 bytes takes
  // 38, which moves what follows to an even offset.
  const Bytes b1 = counted_body(20, 1);
  const Bytes b2 = counted_body(33, 2);
  const Bytes b3 = counted_body(12, 3);
  // Attributes 0 set neither the predecessor nor the successor bit, so this is a whole record in
  // one segment, and an IFLR.
  const auto plain = [](uint8_t type, const Bytes& body, dlis::SegmentOptions o = {}) {
    return dlis::segment(0, type, body, o);
  };
  // The version is set on the lambda's own copy of the options, after the caller's choices. The
  // type is fixed at 0, so V2 records are told apart by offset and body.
  const auto v2 = [](const Bytes& body, dlis::SegmentOptions o = {}) {
    o.version = 2;
    return dlis::segment(0, 0, body, o);
  };
  struct Case {
    const char* what;
    Bytes unit;
    int32_t checksum;
    // The last two numbers before each body are the file sequence number and the offset of the
    // first segment within its visible record. The fourth member is false for the first record
    // taken from a visible record when reading enters that one anew.
    std::vector<Found> expected;
    // The ids reported to the parent, in order and complete. A damaged segment costs one notice
    // and the rest of its visible record: with type 2 damaged, type 3 behind it is not expected
    // either, and reading goes on at the next visible record. A lone continuation costs no notice.
    std::vector<uint32_t> notices;
  };
  // Offsets in the first case: the V1 visible record header takes 4 bytes, so type 1 is at 4. Its
  // segment is 4 + 20 = 24 bytes, which puts type 2 at 28. That one has 4 + 33 + 2 for the
  // trailing length = 39, made 40, and type 3 is at 68. In V2 the first segment is at 12, and with
  // 6 + 20 + 4 = 30 bytes the next is at 42.
  const std::vector<Case> cases = {
      {"records at hand, the last of a visible record, one in the next",
       dlis::storage_unit(1, {dlis::visible_record({plain(1, b1), plain(2, b2, {.trailing_length = true}),
                                      plain(3, b3, {.pad = 4})}),
                dlis::visible_record({dlis::segment(dlis::kExplicitlyFormatted, 4, b1)})}),
       0,
       {{1, false, false, false, 1, 4, b1},
        {2, false, false, true, 1, 28, b2},
        {3, false, false, true, 1, 68, b3},
        {4, true, false, false, 1, 4, b1}},
       {}},
      {"V2 with trailers, a file sequence number 0",
       dlis::storage_unit(2, {dlis::visible_record_v2({v2(b1, {.trailing_length = true}), v2(b2, {.pad = 7})},
                                        {.file_sequence_number = 0}),
                dlis::visible_record_v2({v2(b3)}, {.file_sequence_number = 5})}),
       0,
       {{0, false, false, false, 0, 12, b1},
        {0, false, false, true, 0, 42, b2},
        {0, false, false, false, 5, 12, b3}},
       {}},
      {"a record of two segments at hand, one spanning visible records",
       dlis::storage_unit(1, {dlis::visible_record({plain(1, b1), dlis::segment(dlis::kSuccessor, 2, b2),
                                      dlis::segment(dlis::kPredecessor, 2, b3),
                                      dlis::segment(dlis::kSuccessor, 5, b1)}),
                dlis::visible_record({dlis::segment(dlis::kPredecessor, 5, b2), plain(6, b3)})}),
       0,
       {{1, false, false, false, 1, 4, b1},
        {2, false, false, true, 1, 28, [&] {
           // The bodies of both segments are joined in order. The at-hand flag is expected here
           // although the record has two segments: what counts for it is that the record starts in
           // the visible record already in hand.
           Bytes body = b2;
           body.insert(body.end(), b3.begin(), b3.end());
           return body;
         }()},
        {5, false, false, true, 1, 82, [&] {
           // The second segment lies in the next visible record, whose header must not show up in
           // the body. It takes 38 bytes there, so type 6 starts at 4 + 38 = 42 and is at hand,
           // because reading this record has already brought that visible record in.
           Bytes body = b1;
           body.insert(body.end(), b2.begin(), b2.end());
           return body;
         }()},
        {6, false, false, true, 1, 42, b3}},
       {}},
      {"an encrypted record and one with a checksum between records at hand",
       dlis::storage_unit(1, {dlis::visible_record({plain(1, b1), dlis::segment(dlis::kEncryption, 2, b2),
                                      plain(3, b3, {.checksum = true}), plain(4, b1)})}),
       1,
       {{1, false, false, false, 1, 4, b1},
        {2, false, true, true, 1, 28, {}},
        {3, false, false, true, 1, 66, b3},
        {4, false, false, true, 1, 84, b1}},
       {}},
      {"a bad checksum asked for is left to the search, which loses the rest",
       dlis::storage_unit(1, {dlis::visible_record({plain(1, b1), plain(2, b2, {.checksum = true,
                                                                   .checksum_value = 1}),
                                      plain(3, b3)}),
                dlis::visible_record({plain(4, b3)})}),
       1,
       {{1, false, false, false, 1, 4, b1}, {4, false, false, false, 1, 4, b3}},
       {B66::ChecksumError}},
      {"damaged segment headers: a length past the end, too short, a pad count too large",
       dlis::storage_unit(1, {dlis::visible_record({plain(1, b1), plain(2, b2, {.length = 400}), plain(3, b3)}),
                dlis::visible_record({plain(4, b1), plain(5, b3, {.length = 10})}),
                dlis::visible_record({plain(6, b2), plain(7, b3, {.pad_bytes = Bytes{0, 0, 90}}),
                                      plain(8, b1)}),
                dlis::visible_record({plain(9, b3)})}),
       0,
       {{1, false, false, false, 1, 4, b1},
        {4, false, false, false, 1, 4, b1},
        {6, false, false, false, 1, 4, b2},
        {9, false, false, false, 1, 4, b3}},
       {B66::BadSegmentLength, B66::BadSegmentLength, B66::BadSegmentLength}},
      {"a lone continuation is passed over before a record at hand",
       dlis::storage_unit(1, {dlis::visible_record({plain(1, b1), dlis::segment(dlis::kPredecessor, 2, b2),
                                      plain(3, b3)})}),
       0,
       {{1, false, false, false, 1, 4, b1}, {3, false, false, true, 1, 66, b3}},
       {}},
  };
  for (const Case& c : cases) {
    // Each case has a binding of its own, so no read position or flag carries over from the case
    // before.
    std::unique_ptr<b66_Binding> binding = reader_of(c.unit);
    // Dropped after opening and before reading, so the ids compared below come from reading this
    // case alone.
    parent_.clear();
    EXPECT_EQ(read_all(*binding, c.checksum), c.expected) << c.what;
    EXPECT_EQ(parent_.ids(), c.notices) << c.what;
    // The end of the data is no record found, and stays the end.
    EXPECT_FALSE(binding->FoundAtHand()) << c.what;
    // A second call past the end must again answer 0 and not begin anew.
    b66_RecordDescriptor d;
    EXPECT_EQ(binding->NextLogicalRecord(&d), 0) << c.what;
  }
}

// Rereading gives the same record once more by the search, and after that the flag returns for the
// record behind it.
TEST_F(BindingRecordsAtHand, ARecordGivenAgainIsTheSearchsAndTheNextIsAtHand) {
  const Bytes unit =
      dlis::storage_unit(1, {dlis::visible_record({dlis::segment(0, 1, counted_body(14, 1)),
                                                   dlis::segment(0, 2, counted_body(16, 2)),
                                                   dlis::segment(0, 3, counted_body(18, 3))})});
  std::unique_ptr<b66_Binding> binding = reader_of(unit);
  b66_RecordDescriptor d;
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  // Needed as the starting point: the false expected after the reread proves something just
  // because the same record was at hand the first time.
  ASSERT_TRUE(binding->FoundAtHand());
  EXPECT_EQ(binding->WholeBodyAtHand(), 16u);
  // The next call gives type 2 again instead of moving on to type 3.
  binding->RereadLogicalRecord();
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  EXPECT_EQ(d.type, 2);
  EXPECT_FALSE(binding->FoundAtHand());
  ASSERT_EQ(binding->NextLogicalRecord(&d), 1);
  EXPECT_EQ(d.type, 3);
  EXPECT_TRUE(binding->FoundAtHand());
  EXPECT_EQ(binding->WholeBodyAtHand(), 18u);
  // The pointer comes without a length. The 18 is the size WholeBodyAtHand has just given, and the
  // bytes are copied out before the binding is used again.
  const uint8_t* at = binding->TakeWholeBodyAtHand(1);
  EXPECT_EQ(Bytes(at, at + 18), counted_body(18, 3));
}

// Coming into a new unit is like coming into a new visible record: the flag is false for its first
// record and true for the one behind it.
TEST_F(BindingRecordsAtHand, TheFirstRecordOfAUnitTheCallbackOpensIsTheSearchs) {
  const Bytes b1 = counted_body(20, 1);
  const Bytes b2 = counted_body(22, 2);
  test::NextUnit next{write_unit(
      "second.dlis", dlis::storage_unit(1, {dlis::visible_record({dlis::segment(0, 3, b1),
                                                                  dlis::segment(0, 4, b2)})}))};
  std::unique_ptr<b66_Binding> binding = make_binding();
  const b66_EndOfUnitCallback callback{test::open_next_unit, &next};
  // The callback has to be in place before reading reaches the end of the first unit, or reading
  // would stop there.
  binding->SetEndOfUnitCallback(&callback);
  open_existing(*binding, write_unit("first.dlis",
                                     dlis::storage_unit(
                                         1, {dlis::visible_record({dlis::segment(0, 1, b1),
                                                                   dlis::segment(0, 2, b2)})})));
  // Offsets start again in the second unit: 4, then 4 + 4 + 20 = 28, as in the first.
  const std::vector<Found> expected = {{1, false, false, false, 1, 4, b1},
                                       {2, false, false, true, 1, 28, b2},
                                       {3, false, false, false, 2, 4, b1},
                                       {4, false, false, true, 2, 28, b2}};
  EXPECT_EQ(read_all(*binding, 0), expected);
  // One call at the end of the first unit, which opens the second, and one at the end of the
  // second, after which reading ends.
  EXPECT_EQ(next.calls, 2);
}

}  // namespace records_at_hand
}  // namespace
}  // namespace framesrv
