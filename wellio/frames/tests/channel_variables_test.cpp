// Binding caller storage to channels: the fronts' code checks, element
// ranges and their limits, units, overlaps, blocks, a map that grows, the
// transfer lists and scheduled range changes.

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/pending_modifications.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/store/store_clearing.h"

namespace wellio {
namespace {

namespace codes = frame_codes;

// F1 holds: A (5 elements, limit 8, feet), B (6, limit 6), N (3 elements,
// no ELEMENT-LIMIT), L (a logical STATUS in feet), C1 to C3 (metres, feet,
// metres).
test::DlisUnitSpec binding_unit_spec() {
  // The order of F1's channel list fixes the slots the tests use: A is 1, B 2, N 3, L 4 and C1 to
  // C3 are 5 to 7. A can still grow, B is at its limit, N must fall back on its elements, and the
  // mixed units of C1 to C3 break a block.
  return {.channels = {{.name = {1, 0, "A"}, .units = "ft", .dimension = {5}, .element_limit = {8}},
                       {.name = {1, 0, "B"}, .dimension = {6}, .element_limit = {6}},
                       {.name = {1, 0, "N"}, .dimension = {3}, .element_limit = {}},
                       {.name = {1, 0, "L"}, .code = rp66::STATUS, .units = "ft"},
                       {.name = {1, 0, "C1"}, .units = "m"},
                       {.name = {1, 0, "C2"}, .units = "ft"},
                       {.name = {1, 0, "C3"}, .units = "m"}},
          .frames = {{.name = {1, 0, "F1"},
                      .channels = {{1, 0, "A"}, {1, 0, "B"}, {1, 0, "N"}, {1, 0, "L"},
                                   {1, 0, "C1"}, {1, 0, "C2"}, {1, 0, "C3"}}}}};
}

// Binds caller storage to the channels of F1 and inspects the records that result. SetUp reads the
// unit and builds the map, after which the tests call DFCGVR, DFCBVR or MODCVR and follow the
// chains from the descriptor d_: bindings per subfield, pending range changes per frame type. Most
// tests stop at these records without reading a frame.
class ChannelVariablesTest : public test::FrameTest {
 protected:
  void SetUp() override {
    test::FrameTest::SetUp();
    lu_ = read_unit(binding_unit_spec());
    ftid_ = ftid_of(lu_, "F1");
    d_ = test::descriptor_of(lu_, ftid_);
    // The map first: N's missing ELEMENT-LIMIT is warned about once, here.
    int32_t status = -1;
    FMBFMP(lu_, ftid_, status);
    EXPECT_EQ(status, codes::kBadElementLimit);
    // The tests compare complete signal lists, so the warning about N must not remain in them.
    test::signalled.clear();
  }
  // The records bound to subfield 1 of a slot, in chain order.
  std::vector<int32_t> bindings_of(int32_t slot) const {
    std::vector<int32_t> found;
    // Tests that bind with subfield 0 find their records here too, under the first subfield.
    for (int32_t r = frame_word(test::subfield_of(test::entry_of(d_, slot), 1), sf_words::kBindings);
         r != 0; r = frame_word(r, cv_words::kNext)) {
      found.push_back(r);
    }
    return found;
  }
  std::vector<int32_t> signalled_codes() const {
    std::vector<int32_t> found;
    for (const test::Signalled& s : test::signalled) found.push_back(s.code);
    return found;
  }

  int32_t lu_ = 0;
  int32_t ftid_ = 0;
  int32_t d_ = 0;
  std::array<double, 16> storage_{};
  int32_t count_ = -1;
};

// One call of DFCGVR and what it must leave behind. Refused calls list the cause followed by the
// general failure code; warnings list their own code alone and still make a record.
struct BindingCase {
  const char* what;
  const char* channel;
  // 0 when the channel does not exist and there is no chain to inspect.
  int32_t slot;
  const char* units;
  int32_t first;
  int32_t count;
  int32_t code;
  int32_t skip;
  int32_t status;
  std::vector<int32_t> signals;  // codes signalled, in order
  int32_t requested;             // of the record made; -1: none made
  // Elements that a frame delivers now, which is fewer than requested while the channel is below
  // its limit.
  int32_t per_frame;
  int32_t flags;  // flags expected set among 0x1, 0x10, 0x40, 0x80, 0x100
};

TEST_F(ChannelVariablesTest, BindingsCheckCodesRangesSkipsAndUnits) {
  const int32_t kFailed = codes::kDefineVariableFailed;
  // The limit bounds the request, while the current elements bound what a frame gives. For A,
  // elements 3 to 7 fit the limit of 8, so all 5 are requested, but with 5 elements present a
  // frame fills 3, 4 and 5: 3 per frame. For B, 10 from element 1 is cut to the limit of 6.
  const std::vector<BindingCase> cases = {
      {"character code refused by the general front", "A", 1, "\"", 1, 1, 44, 1,
       codes::kInvalidDatatype, {codes::kInvalidDatatype, kFailed}, -1, 0, 0},
      {"elements 3-7 of 5 with limit 8", "A", 1, "\"", 3, 5, 42, 1, 0, {}, 5, 3,
       0x40 | 0x80 | 0x100},
      {"10 from 1 with limit 6", "B", 2, "\"", 1, 10, 42, 1, codes::kMaxElementsTooLarge,
       {codes::kMaxElementsTooLarge}, 6, 6, 0x40 | 0x80 | 0x100},
      {"no ELEMENT-LIMIT: its elements are the limit", "N", 3, "\"", 1, 3, 42, 1, 0, {}, 3, 3,
       0x40 | 0x80 | 0x100},
      {"no ELEMENT-LIMIT: a first element past them", "N", 3, "\"", 4, 1, 42, 1,
       codes::kInvalidFirstElement, {codes::kInvalidFirstElement, kFailed}, -1, 0, 0},
      {"negative skip", "B", 2, "\"", 1, 2, 42, -1, codes::kInvalidSkip,
       {codes::kInvalidSkip, kFailed}, -1, 0, 0},
      {"skip 0 with several elements on input", "B", 2, "\"", 1, 2, 42, 0, codes::kInvalidSkip,
       {codes::kInvalidSkip, kFailed}, -1, 0, 0},
      {"negative count", "B", 2, "\"", 1, -1, 42, 1, codes::kInvalidElementCount,
       {codes::kInvalidElementCount, kFailed}, -1, 0, 0},
      {"metres from feet", "A", 1, "m", 1, 1, 43, 1, 0, {}, 1, 1, 0x1 | 0x40 | 0x80},
      {"units on a logical channel", "L", 4, "m", 1, 1, 45, 1, codes::kLogicalUnits,
       {codes::kLogicalUnits}, 1, 1, 0x40 | 0x80},
      {"unknown channel", "Q", 0, "\"", 1, 1, 42, 1, codes::kChannelNotFound,
       {codes::kChannelNotFound, kFailed}, -1, 0, 0},
      {"unpacked byte code", "B", 2, "\"", 2, 2, -2, 1, 0, {}, 2, 2, 0x40},
  };
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::signalled.clear();
    int32_t status = -1;
    // The two -1 arguments stand in the places of origin and copy number, so the channel is looked
    // up by its name.
    DFCGVR(lu_, ftid_, -1, -1, c.channel, 0, storage_.data(), c.units, c.first, c.count, &count_,
           c.code, c.skip, 0, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(signalled_codes(), c.signals);
    if (c.slot == 0) continue;
    const std::vector<int32_t> records = bindings_of(c.slot);
    // A refused call must not leave a half-made record on the chain. With nothing bound, the
    // clearing at the end of the loop can be skipped.
    if (c.requested < 0) {
      EXPECT_TRUE(records.empty());
      continue;
    }
    ASSERT_EQ(records.size(), 1U);
    const int32_t r = records.front();
    EXPECT_EQ(frame_word(r, cv_words::kRequested), c.requested);
    EXPECT_EQ(frame_word(r, cv_words::kPerFrame), c.per_frame);
    // The mask 0x1D1 is the sum of the five flags named in BindingCase. A flag in the mask that a
    // row does not list must be clear, 0x10 included.
    EXPECT_EQ(frame_word(r, cv_words::kFlags) & 0x1D1, c.flags);
    EXPECT_EQ(pointer_value_bytes(frame_word(r, cv_words::kVariable), 0, 0),
              reinterpret_cast<std::byte*>(storage_.data()));
    if ((c.flags & 0x1) != 0) {
      // A is in feet and metres were asked for, so a value is multiplied by 0.3048 with no offset.
      EXPECT_NEAR(frame_double(r, cv_words::kFactor), 0.3048, 1e-12);
      EXPECT_EQ(frame_double(r, cv_words::kOffset), 0.0);
    }
    // Cleared for the next case on the same slot: the map goes, with its
    // records.
    int32_t freed = -1;
    // A record left on the slot would make the next row find two records, or report an overlap.
    // The map is then built again for the next row, whose first step drops any signals this
    // raises.
    FEDECO(lu_, ftid_, freed);
    EXPECT_EQ(freed, 0);
    FMBFMP(lu_, ftid_, freed);
  }
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(ChannelVariablesTest, TheMaximumWarningNamesTheCountAndWhatIsUsed) {
  int32_t status = -1;
  // The lower-case name finds channel B, here with its origin 1 and copy number 0 given.
  DFCGVR(lu_, ftid_, 1, 0, "b", 0, storage_.data(), "\"", 1, 10, nullptr, 42, 1, 0, status);
  ASSERT_EQ(test::signalled.size(), 1U);
  // After the unit and frame type come the count asked for (10), the slot (2) and the count used
  // (6).
  EXPECT_EQ(test::signalled[0].args,
            (std::vector<std::string>{std::to_string(lu_), std::to_string(ftid_), "10", "2", "6"}));
}

TEST_F(ChannelVariablesTest, OverlappingRangesAreBothKeptInOrder) {
  std::array<float, 4> low{};
  std::array<float, 4> high{};
  int32_t status = -1;
  // The ranges are 3 to 6 and then 1 to 4, so elements 3 and 4 go to both arrays. The overlap is a
  // warning on the second call, which still binds.
  DFCGVR(lu_, ftid_, -1, -1, "B", 0, high.data(), "\"", 3, 4, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu_, ftid_, -1, -1, "B", 0, low.data(), "\"", 1, 4, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, codes::kVariableOverlap);
  const std::vector<int32_t> records = bindings_of(2);
  ASSERT_EQ(records.size(), 2U);
  // The chain is sorted by first element, so the range bound second comes first.
  EXPECT_EQ(frame_word(records[0], cv_words::kFirstElement), 1);
  EXPECT_EQ(frame_word(records[1], cv_words::kFirstElement), 3);
  EXPECT_EQ(frame_word(test::subfield_of(test::entry_of(d_, 2), 1), sf_words::kBindingCount), 2);
  // -1 means that the transfer list has not been built since the bindings were made; SFMCVL builds
  // it from the chains.
  EXPECT_EQ(frame_word(d_, fd_words::kTransferListA), -1);
  SFMCVL(d_, status);
  EXPECT_EQ(frame_word(d_, fd_words::kTransferListACount), 2);
  EXPECT_EQ(frame_word(d_, fd_words::kTransferListA), records[0]);
  // Both bindings are on slot 2, so that entry is the last one a transfer has to visit.
  EXPECT_EQ(frame_word(d_, fd_words::kLastBoundEntry), test::entry_of(d_, 2));
}

TEST_F(ChannelVariablesTest, ABlockAcrossAUnitChangeIsRefused) {
  std::array<float, 3> block{};
  int32_t status = -1;
  // The block starts at C1, whose metres match the request, but C2 in slot 6 is in feet. One block
  // has one conversion, so it cannot run across the change.
  DFCBVR(lu_, ftid_, -1, -1, "C1", block.data(), "m", 3, 3, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, codes::kIncompatible);
  EXPECT_EQ(signalled_codes(), (std::vector<int32_t>{codes::kIncompatible, codes::kCannotBlock,
                                                     codes::kDefineVariableFailed}));
  ASSERT_GE(test::signalled.size(), 2U);
  EXPECT_EQ(test::signalled[0].args[2], "UNIT");
  EXPECT_EQ(test::signalled[0].args[3], "6");
  // The failure is found at the second channel, and the first one must not keep a record of the
  // block.
  EXPECT_TRUE(bindings_of(5).empty());
  // Units given as the channel's own are not compared: the block's
  // elements and limits are summed.
  test::signalled.clear();
  DFCBVR(lu_, ftid_, -1, -1, "C1", block.data(), "\"", 3, 3, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  // One record on the first channel stands for the whole block: 1 + 1 + 1 elements, and 3 values
  // of 4 bytes make 12 block bytes.
  const std::vector<int32_t> records = bindings_of(5);
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(frame_word(records[0], cv_words::kChannelElements), 3);
  EXPECT_EQ(frame_word(records[0], cv_words::kPerFrame), 3);
  EXPECT_EQ(frame_word(records[0], cv_words::kBlockBytes), 12);
}

TEST_F(ChannelVariablesTest, AnIndirectBindingFollowsTheCallersPointerValue) {
  std::array<float, 2> first{};
  std::array<float, 2> second{};
  // The caller's word holds the pointer value of the array. The binding is given the address of
  // the word, and the 1 before the status makes it indirect.
  int32_t word = PVLOC(std::span<float, 2>(first));
  int32_t status = -1;
  DFCGVR(lu_, ftid_, -1, -1, "B", 0, &word, "\"", 1, 2, nullptr, 42, 1, 1, status);
  EXPECT_EQ(status, 0);
  const std::vector<int32_t> records = bindings_of(2);
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(channel_variable_storage(records[0]), word);
  word = PVLOC(std::span<float, 2>(second));
  // The storage is looked up through the word at each use, so the binding follows the new value
  // without another call.
  EXPECT_EQ(channel_variable_storage(records[0]), word);
  // The range of the binding changes from frame 5 on; the storage names it.
  MODCVR(lu_, ftid_, second.data(), 2, 9, 5, status);
  EXPECT_EQ(status, codes::kMaxElementsTooLarge);
  const int32_t change = frame_word(d_, fd_words::kPendingModifications);
  ASSERT_NE(change, 0);
  EXPECT_EQ(frame_word(change, mod_words::kCount), 5);
  EXPECT_EQ(frame_word(change, mod_words::kFrameNumber), 5);
  // The word now leads to the second array, so the first no longer identifies a binding.
  MODCVR(lu_, ftid_, first.data(), 1, 1, 5, status);
  EXPECT_EQ(status, codes::kVariableNotFound);
  int32_t freed = -1;
  // Releasing the map also frees the scheduled change, which would otherwise refer to a binding
  // that is gone.
  FEDECO(lu_, ftid_, freed);
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(frame_word(d_, fd_words::kPendingModifications), 0);
  EXPECT_EQ(test::pool_faults(), "");
}

// N has no ELEMENT-LIMIT: a range change takes its 3 elements as the limit.
TEST_F(ChannelVariablesTest, ARangeChangeOfAChannelWithoutLimitTakesItsElements) {
  std::array<float, 3> n{};
  int32_t status = -1;
  DFCGVR(lu_, ftid_, -1, -1, "N", 0, n.data(), "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  // Elements 2 and 3 fit exactly. The next call asks for 5 from element 1 and is cut to 3, and the
  // last starts at element 4, past the 3 elements, and is refused.
  MODCVR(lu_, ftid_, n.data(), 2, 2, 4, status);
  EXPECT_EQ(status, 0);
  MODCVR(lu_, ftid_, n.data(), 1, 5, 6, status);
  EXPECT_EQ(status, codes::kMaxElementsTooLarge);
  MODCVR(lu_, ftid_, n.data(), 4, 1, 8, status);
  EXPECT_EQ(status, codes::kInvalidFirstElement);
  std::vector<std::pair<int32_t, int32_t>> changes;  // first element, count
  for (int32_t c = frame_word(d_, fd_words::kPendingModifications); c != 0;
       c = frame_word(c, mod_words::kNext)) {
    changes.emplace_back(frame_word(c, mod_words::kFirstElement), frame_word(c, mod_words::kCount));
  }
  // The refused change for frame 8 leaves no entry, while the cut one is kept with its reduced
  // count.
  EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {1, 3}}));
}

// Scheduled range changes come into force at their frame, in frame order,
// and each is freed once applied.
TEST_F(ChannelVariablesTest, ScheduledRangeChangesApplyWhenTheirFrameComes) {
  std::array<float, 3> n{};
  int32_t status = -1;
  DFCGVR(lu_, ftid_, -1, -1, "N", 0, n.data(), "\"", 1, 3, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  // The change for frame 6 is scheduled before the one for frame 4, so the list has to be sorted
  // by frame for the steps below to hold.
  MODCVR(lu_, ftid_, n.data(), 1, 3, 6, status);
  EXPECT_EQ(status, 0);
  MODCVR(lu_, ftid_, n.data(), 2, 2, 4, status);
  EXPECT_EQ(status, 0);
  const std::vector<int32_t> records = bindings_of(3);
  ASSERT_EQ(records.size(), 1U);
  struct Step {
    int32_t last_frame;
    int32_t first_element;
    int32_t requested;
    int32_t still_pending;
  };
  // At 3 nothing is due and both changes wait. At 5 the change for frame 4 gives elements 2 to 3,
  // and at 9 the change for frame 6 restores 1 to 3. The middle step is needed because the last
  // range equals the first.
  for (const Step& step : {Step{3, 1, 3, 2}, Step{5, 2, 2, 1}, Step{9, 1, 3, 0}}) {
    SCOPED_TRACE(step.last_frame);
    frame_word(d_, fd_words::kLastFrameNumber) = step.last_frame;
    FMACVM(d_, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frame_word(records[0], cv_words::kFirstElement), step.first_element);
    EXPECT_EQ(frame_word(records[0], cv_words::kRequested), step.requested);
    // N has 3 elements, so both ranges are filled completely and the count per frame equals the
    // count requested.
    EXPECT_EQ(frame_word(records[0], cv_words::kPerFrame), step.requested);
    int32_t pending = 0;
    for (int32_t c = frame_word(d_, fd_words::kPendingModifications); c != 0;
         c = frame_word(c, mod_words::kNext)) {
      ++pending;
    }
    EXPECT_EQ(pending, step.still_pending);
  }
  EXPECT_EQ(test::pool_faults(), "");
}

// A channel added to CHANNELS after the map was built binds: the map is
// extended.
TEST_F(ChannelVariablesTest, AChannelAddedLaterBinds) {
  const int32_t out = output_unit("out.dlis");
  int32_t origin = 0;
  const int32_t file = new_file(out, 1, "MAIN", &origin);
  const int32_t channels = channel_set_in(file);
  std::vector<rp66::ObName> names;
  for (const char* name : {"P1", "P2"}) {
    // An ELEMENT-LIMIT is given so that building the map returns 0, without the warning that N
    // causes in F1.
    stored_object(channels, origin, name,
                  {{.label = "REPRESENTATION-CODE", .values = {int32_t{2}}},
                   {.label = "DIMENSION", .values = {int32_t{1}}},
                   {.label = "ELEMENT-LIMIT", .values = {int32_t{1}}}});
    names.push_back({static_cast<uint32_t>(origin), 0, name});
  }
  const int32_t frame = stored_object(frame_set_in(file), origin, "F", {});
  // The frame lists P1 alone while the map is built, so P2 has no entry at that point.
  test::store_channels(frame, {names.begin(), names.begin() + 1});
  int32_t status = -1;
  const int32_t ftid = IGTFT(out, origin, 0, "F", status);
  FMBFMP(out, ftid, status);
  ASSERT_EQ(status, 0);
  // The stored list changes behind a map that already exists. The binding call has to notice that
  // P2 is missing from the map and add it.
  test::store_channels(frame, names);
  float value = 0.0F;
  DFCGVR(out, ftid, -1, -1, "P2", 0, &value, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frame_word(test::descriptor_of(out, ftid), fd_words::kChannelCount), 2);
}

// A file read again and again in one process, each time into new storage
// bound to its array channels with count variables: its bindings give their
// registrations of that storage back with the file, so the registry does
// not grow from one reading to the next.
TEST_F(ChannelVariablesTest, BindingsGiveTheirStorageBackWithTheFile) {
  std::vector<Bytes> frames;
  for (uint32_t n = 1; n <= 3; ++n) {
    Bytes body = test::frame_record_head("F1", n);
    // Element k of frame n holds 10n + k, so the last element of the last frame is 30 + 4 = 34.
    for (int k = 0; k < 5; ++k) rp66::put_fsingl(body, static_cast<float>(n * 10 + k));
    frames.push_back(body);
  }
  const test::DlisUnitSpec spec{
      .channels = {{.name = {1, 0, "A"}, .dimension = {5}, .element_limit = {5}}},
      .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "A"}}}},
      .frame_records = frames};
  std::vector<std::size_t> registered;
  for (int reading = 0; reading < 3; ++reading) {
    SCOPED_TRACE(reading);
    int32_t file = -1;
    const int32_t lu = read_unit(test::dlis_unit_bytes(spec), &file,
                                 "again" + std::to_string(reading) + ".dlis");
    const int32_t ftid = ftid_of(lu, "F1");
    // The storage has to live until the file is cleared, since the bindings keep registrations of
    // it up to then.
    auto values = std::make_unique<std::array<double, 5>>();
    auto count = std::make_unique<int32_t>(0);
    int32_t status = -1;
    // Code 43 goes with storage of doubles here, while the channel holds single-precision values,
    // so each one is widened on transfer.
    DFCGVR(lu, ftid, 1, 0, "A", 1, values->data(), "\"", 1, 5, count.get(), 43, 1, 0, status);
    ASSERT_EQ(status, 0);
    int32_t read = 0;
    int32_t number = 0;
    // The body is empty because NXTFRM fills the bound storage itself. The loop ends at the first
    // status other than 0, with the values of frame 3 still in place.
    for (NXTFRM(lu, read, number, status); status == 0; NXTFRM(lu, read, number, status)) {
    }
    EXPECT_EQ((*values)[4], 34.0);
    // The file is cleared first, which releases its bindings; then the unit is closed and its
    // number given back, so each reading starts from the same state.
    CLRFIL(file, status);
    EXPECT_EQ(status, 0);
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    registered.push_back(registered_pointer_values());
  }
  // The counts are compared with one another and not with a fixed number, since other parts of the
  // process may hold registrations too. A binding that kept its storage or count variable
  // registered would raise the figure at each reading.
  EXPECT_EQ(registered[2], registered[1]);
  EXPECT_EQ(registered[1], registered[0]);
}

}  // namespace
}  // namespace wellio
