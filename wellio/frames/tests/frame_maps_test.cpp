// DLIS frame maps: elements and limits, codes and subfields, the byte
// position of every subfield in frames the fixture builder writes, variable
// sizes, growing a map with its bindings kept, and the channels that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "wellio/foundation/object_handles.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/record_io/lu_records.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// Reports of the frame layer's facility, in order.
std::vector<int32_t> frame_layer_reports() {
  std::vector<int32_t> codes;
  // Signals from other facilities are skipped, so a test can compare the whole sequence of codes
  // exactly.
  for (const test::Signalled& s : test::signalled) {
    if (facility_of(s.code) == 6) codes.push_back(s.code);
  }
  return codes;
}

class FrameMapsTest : public test::FrameTest {
 protected:
  // The LU of a unit whose frame F1 has these channels; the map built, its
  // FTID in `ftid` and FMBFMP's status in `status`.
  int32_t map_of(const std::vector<test::ChannelSpec>& channels, int32_t& ftid, int32_t& status,
                 const std::vector<Bytes>& frames = {}) {
    // The frame names the channels in the order given, so the first one gets slot 1, the second
    // slot 2 and so on.
    test::FrameSpec frame{.name = {1, 0, "F1"}, .index_type = "BOREHOLE-DEPTH"};
    for (const test::ChannelSpec& c : channels) frame.channels.push_back(c.name);
    const int32_t lu =
        read_unit({.channels = channels, .frames = {frame}, .frame_records = frames});
    ftid = ftid_of(lu, "F1");
    // The unit holds a single frame type, so its FTID is 1.
    EXPECT_EQ(ftid, 1);
    FMBFMP(lu, ftid, status);
    return lu;
  }
};

// One channel's DIMENSION and ELEMENT-LIMIT, with the map entry and the number of warnings they
// should lead to.
struct ElementsCase {
  const char* what;
  std::vector<int64_t> dimension;
  std::vector<int64_t> element_limit;
  // The product of the dimensions, or 0 when there are none: {2, 3} gives 6.
  int32_t elements;
  int32_t dimension_count;
  // The product of the limits that are present, or 0 without any. It is kept apart from `elements`
  // and does not affect the channel's size.
  int32_t maximum;
  int32_t limit_count;
  int warnings;  // "BAD ELEMENT LIMIT VALUES FOR CHANNEL %C1 LU %I2 FT %I3"
};

TEST_F(FrameMapsTest, ElementsAndTheirLimits) {
  // A limit above its dimension passes without a warning, as 5 over 2 does, while 3 under 4 is
  // warned of. With limits {4} for dimensions {2, 3} the maximum is 4 against 6 elements, and that
  // channel is warned of twice.
  const ElementsCase cases[] = {
      {"an array", {2, 3}, {2, 3}, 6, 2, 6, 2, 0},
      {"no DIMENSION", {}, {}, 0, 0, 0, 0, 0},
      {"no ELEMENT-LIMIT", {2}, {}, 2, 1, 0, 0, 1},
      {"fewer limits than dimensions", {2, 3}, {4}, 6, 2, 1, 1, 2},
      {"a larger limit", {2}, {5}, 2, 1, 5, 1, 0},
      {"a smaller limit", {4}, {3}, 4, 1, 3, 1, 1},
  };
  std::vector<test::ChannelSpec> channels;
  // The names C0, C1 and so on carry the case's index, so that a warning can be traced back to its
  // case by the channel it names.
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    channels.push_back({.name = {1, 0, "C" + std::to_string(k)},
                        .dimension = cases[k].dimension,
                        .element_limit = cases[k].element_limit});
  }
  int32_t ftid = 0;
  int32_t status = -1;
  const int32_t lu = map_of(channels, ftid, status);
  // Bad limits are only warnings: the map is built with all the channels, and the status keeps the
  // last warning instead of 0.
  EXPECT_EQ(status, frame_codes::kBadElementLimit) << "the last warning";
  const int32_t d = test::descriptor_of(lu, ftid);
  ASSERT_EQ(frame_word(d, fd_words::kChannelCount), static_cast<int32_t>(std::size(cases)));
  std::vector<std::string> warned;
  for (const test::Signalled& s : test::signals(frame_codes::kBadElementLimit)) {
    // The arguments follow the message text: the channel, the LU, then the FTID.
    warned.push_back(s.args.at(0));
    EXPECT_EQ(s.args.at(1), std::to_string(lu));
    EXPECT_EQ(s.args.at(2), std::to_string(ftid));
  }
  // Summed from the dimensions alone: 6 + 0 + 2 + 6 + 2 + 4 = 20 elements of 4 bytes make a frame
  // of 80 bytes.
  int32_t frame_size = 0;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const ElementsCase& c = cases[k];
    SCOPED_TRACE(c.what);
    // Slots count from 1, the cases from 0.
    const int32_t e = test::entry_of(d, static_cast<int32_t>(k) + 1);
    EXPECT_EQ(frame_word(e, fm_words::kSlot), static_cast<int32_t>(k) + 1);
    EXPECT_EQ(frame_word(e, fm_words::kElements), c.elements);
    EXPECT_EQ(frame_word(e, fm_words::kDimensionCount), c.dimension_count);
    EXPECT_EQ(frame_word(e, fm_words::kMaximumElements), c.maximum);
    EXPECT_EQ(frame_word(e, fm_words::kElementLimitCount), c.limit_count);
    EXPECT_EQ(frame_word(e, fm_words::kElementSize), 4);
    EXPECT_EQ(frame_word(e, fm_words::kChannelSize), 4 * c.elements);
    frame_size += 4 * c.elements;
    // Counted per channel, because one channel can be warned of more than once and the total alone
    // would not show which.
    EXPECT_EQ(std::count(warned.begin(), warned.end(), channels[k].name.identifier), c.warnings);
  }
  EXPECT_EQ(frame_word(d, fd_words::kFrameSize), frame_size);
}

// Every subfield's position, checked against the bytes of a frame the
// fixture builder writes: the channel values sit where the map says.
// A CHANNEL object whose DIMENSION and ELEMENT-LIMIT components give their
// values without a count (RP66's default count, 1): one value each.
TEST_F(FrameMapsTest, ACountLeftToItsDefaultStillHoldsItsValues) {
  dlis::Eflr channels;
  // The template gives each attribute a label and a representation code but no count, and the
  // object below gives none either.
  channels.set("CHANNEL", "CHANNELS")
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI});
  // Attributes match the template by position, so these three are the code FSINGL, the dimension 5
  // and the limit 5.
  channels.object({1, 0, "W"})
      .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{rp66::FSINGL}})})
      .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{5}})})
      .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{5}})});
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1);
  // RP66 wants the file header first in a logical file and the origin next. The channels then
  // stand before the frame that refers to them.
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  unit.eflr(dlis::kOriginType, test::origin_set({{}}));
  unit.eflr(dlis::kChannelType, channels.bytes());
  unit.eflr(dlis::kFrameType, test::frame_set({{.name = {1, 0, "F1"}, .channels = {{1, 0, "W"}}}}));
  const int32_t lu = read_unit(unit.bytes());
  const int32_t ftid = ftid_of(lu, "F1");
  int32_t status = -1;
  FMBFMP(lu, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(frame_layer_reports().empty());  // no "BAD ELEMENT LIMIT VALUES ..."
  const test::ChannelDefinition w = test::channel_definition(lu, ftid, 1);
  // One dimension of five elements: the default count gives the number of values, and the value
  // itself gives the size. Taking the missing count as 0 would leave the channel without elements.
  EXPECT_EQ(w.dimensions, 1);
  EXPECT_EQ(w.elements, 5);
  EXPECT_EQ(w.limits, 1);
  EXPECT_EQ(w.maximum, 5);
  // Five FSINGL elements of 4 bytes each.
  EXPECT_EQ(frame_word(test::descriptor_of(lu, ftid), fd_words::kFrameSize), 20);
}

TEST_F(FrameMapsTest, PositionsLieOnTheValuesOfAFrameRecord) {
  // The codes differ in width, so an error in one channel's size would shift the channels after
  // it. The sizes are 8, 24, 2, 8 and 1 bytes, 43 in all; behind a 6-byte header the channels
  // start at positions 7, 15, 39, 41 and 49.
  const std::vector<test::ChannelSpec> channels = {
      {.name = {1, 0, "DEPT"}, .code = rp66::FDOUBL, .units = "m"},
      {.name = {1, 0, "GR"}, .code = rp66::FSINGL, .dimension = {2, 3}, .element_limit = {2, 3}},
      {.name = {1, 0, "SN"}, .code = rp66::SNORM},
      {.name = {1, 0, "TIME"}, .code = rp66::DTIME},
      {.name = {1, 0, "FLAG"}, .code = rp66::USHORT}};
  Bytes values;
  std::vector<Bytes> expected;
  // Encodes a value once and uses the bytes both for the frame and for the comparison. The calls
  // must follow the order of `channels`, because `expected` is indexed by slot.
  auto value = [&](rp66::RepCode code, const std::vector<rp66::Element>& elements) {
    const Bytes bytes = rp66::encode(code, elements);
    expected.push_back(bytes);
    values.insert(values.end(), bytes.begin(), bytes.end());
  };
  value(rp66::FDOUBL, {1000.5});
  value(rp66::FSINGL, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
  value(rp66::SNORM, {int64_t{-7}});
  value(rp66::DTIME, {rp66::DateTime{2001, 2, 3, 4, 5, 6, 7, 800}});
  value(rp66::USHORT, {int64_t{9}});
  const Bytes frame = dlis::frame_data_body({1, 0, "F1"}, 5, values);

  int32_t ftid = 0;
  int32_t status = -1;
  const int32_t lu = map_of(channels, ftid, status, {frame});
  ASSERT_EQ(status, 0);
  const int32_t d = test::descriptor_of(lu, ftid);
  // The frame's name takes 5 bytes and the frame number 5 a single one. The number is a UVARI,
  // which needs two bytes from 128 on, so a larger number here would move the values in the
  // record.
  EXPECT_EQ(frame_word(d, fd_words::kHeaderBytes), 6) << "01 00 02 F 1, then the frame number";
  EXPECT_EQ(frame_word(d, fd_words::kFrameSize), static_cast<int32_t>(values.size()));

  int32_t type = -1;
  int32_t explicit_flag = -1;
  int32_t encrypted = -1;
  // LUREAD has to move to the record before LUGBBL can fetch its bytes; type 0 is RP66's frame
  // data.
  LUREAD(lu, type, explicit_flag, encrypted, status);
  ASSERT_EQ(type, 0);
  // The buffer takes one byte per word. The 8 spare words let a record that is too long show up in
  // `count`.
  std::vector<int32_t> record(frame.size() + 8);
  int32_t count = 0;
  LUGBBL(lu, static_cast<int32_t>(record.size()), count, record.data(), status);
  ASSERT_EQ(count, static_cast<int32_t>(frame.size()));

  for (int32_t slot = 1; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    const int32_t e = test::entry_of(d, slot);
    const Bytes& bytes = expected[static_cast<std::size_t>(slot - 1)];
    EXPECT_EQ(frame_word(e, fm_words::kChannelSize), static_cast<int32_t>(bytes.size()));
    // The channel starts at its first subfield, so this position is the base from which offsets
    // into the expected bytes are taken.
    const int32_t first = frame_word(test::subfield_of(e, 1), sf_words::kPosition);
    for (int32_t s = 1; s <= frame_word(e, fm_words::kSubfieldCount); ++s) {
      const int32_t sub = test::subfield_of(e, s);
      EXPECT_EQ(frame_word(sub, sf_words::kNumber), s);
      EXPECT_EQ(frame_word(sub, sf_words::kEntry), e);
      EXPECT_EQ(frame_word(sub, sf_words::kPositionCopy), frame_word(sub, sf_words::kPosition));
      // The record's bytes at each subfield's position are those of the
      // value as far into it as the position is into the channel.
      const int32_t at_record = frame_word(sub, sf_words::kPosition) - 1;
      // Positions count from 1 at the start of the record. GR's first subfield, at position 15, is
      // therefore record[14] and byte 0 of its value.
      const int32_t in_value = at_record - (first - 1);
      // A subfield with size 0 still has the byte at its position compared.
      for (int32_t b = 0; b < std::max(int32_t{frame_word(sub, sf_words::kSize)}, 1); ++b) {
        EXPECT_EQ(record[static_cast<std::size_t>(at_record + b)],
                  bytes[static_cast<std::size_t>(in_value + b)])
            << "subfield " << s << " byte " << b;
      }
    }
  }
  // DTIME: eight subfields in eight bytes; the month shares the time zone's
  // byte.
  const int32_t time = test::entry_of(d, 4);
  // The counts agree only because two things cancel out: the time zone and month share one byte,
  // while the milliseconds take two.
  EXPECT_EQ(frame_word(time, fm_words::kSubfieldCount), 8);
  EXPECT_EQ(frame_word(time, fm_words::kElementSize), 8);
  EXPECT_EQ(frame_word(test::subfield_of(time, 3), sf_words::kPosition),
            frame_word(test::subfield_of(time, 2), sf_words::kPosition));
  // The day follows the year and the shared byte, so it lies at offset 2. Hour, minute and second
  // take 3 to 5, which puts the milliseconds at 6.
  EXPECT_EQ(frame_word(test::subfield_of(time, 4), sf_words::kOffsetInElement), 2);
  EXPECT_EQ(frame_word(test::subfield_of(time, 8), sf_words::kOffsetInElement), 6);
  // The index takes its units from the first channel. The check against 0 below keeps two unset
  // words from passing as equal.
  EXPECT_EQ(frame_word(d, fd_words::kIndexUnits), frame_word(test::entry_of(d, 1), fm_words::kUnits));
  EXPECT_NE(frame_word(d, fd_words::kIndexUnits), 0);
}

TEST_F(FrameMapsTest, AVariableSizeChannelMarksEverySubfieldAfterIt) {
  int32_t ftid = 0;
  int32_t status = -1;
  // Fixed and variable channels alternate, so that every combination of being variable and
  // following a variable one occurs.
  const int32_t lu = map_of({{.name = {1, 0, "DEPT"}},
                             {.name = {1, 0, "NAME"}, .code = rp66::IDENT},
                             {.name = {1, 0, "GR"}},
                             {.name = {1, 0, "NOTE"}, .code = rp66::ASCII}},
                            ftid, status);
  ASSERT_EQ(status, 0);
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_TRUE(descriptor_flagged(d, fd_flags::kVariableSize));
  // NAME in slot 2 is the first channel without a fixed size, and its only subfield is number 1.
  // Positions after it depend on the length of the value in each frame.
  EXPECT_EQ(frame_word(d, fd_words::kFirstVariableChannel), 2);
  EXPECT_EQ(frame_word(d, fd_words::kFirstVariableSubfield), 1);
  // The first variable subfield is not marked as following one; GR is marked although its own size
  // is fixed, and NOTE carries both flags.
  const int32_t subfield_flags[] = {0, sf_flags::kVariableSize, sf_flags::kAfterVariable,
                                    sf_flags::kVariableSize | sf_flags::kAfterVariable};
  // The entry's flag tells only about the channel itself, so GR has none here even though its
  // subfield is marked.
  const int32_t entry_flags[] = {0, fm_flags::kOneVariable, 0, fm_flags::kOneVariable};
  // A variable subfield has size 0 in the map, because its length is known only from the value.
  const int32_t sizes[] = {4, 0, 4, 0};
  for (int32_t slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const int32_t e = test::entry_of(d, slot);
    const int32_t sub = test::subfield_of(e, 1);
    const std::size_t k = static_cast<std::size_t>(slot - 1);
    EXPECT_EQ(frame_word(sub, sf_words::kFlags), subfield_flags[k]);
    EXPECT_EQ(frame_word(e, fm_words::kFlags), entry_flags[k]);
    EXPECT_EQ(frame_word(sub, sf_words::kSize), sizes[k]);
  }
}

// CHANNELS grows on an output unit before its frames are written: the map
// keeps slots 1 to 3, and the channel variables bound to them follow it when
// it moves.
TEST_F(FrameMapsTest, AGrowingMapKeepsItsSlotsAndBindings) {
  const int32_t out = output_unit("out.dlis");
  int32_t origin = 0;
  const int32_t file = new_file(out, 1, "MAIN", &origin);
  const int32_t channels = channel_set_in(file);
  std::vector<rp66::ObName> names;
  // All five channels are stored at the start, but the frame first names only three of them, so
  // that its CHANNELS can grow later.
  for (const char* name : {"C1", "C2", "C3", "C4", "C5"}) {
    stored_object(channels, origin, name,
                  {{.label = "REPRESENTATION-CODE", .values = {int32_t{2}}},
                   {.label = "DIMENSION", .values = {int32_t{1}}},
                   {.label = "ELEMENT-LIMIT", .values = {int32_t{1}}}});
    names.push_back({static_cast<uint32_t>(origin), 0, name});
  }
  const int32_t frames = frame_set_in(file);
  const int32_t frame = stored_object(frames, origin, "F", {});
  test::store_channels(frame, {names.begin(), names.begin() + 3});
  int32_t status = -1;
  const int32_t ftid = IGTFT(out, origin, 0, "F", status);
  ASSERT_EQ(ftid, 1) << status;
  FMBFMP(out, ftid, status);
  ASSERT_EQ(status, 0);
  const int32_t d = test::descriptor_of(out, ftid);
  ASSERT_EQ(frame_word(d, fd_words::kChannelCount), 3);
  EXPECT_TRUE(descriptor_flagged(d, fd_flags::kOutput));
  const int32_t old_map = frame_word(d, fd_words::kMap);

  // A block right behind the map, so that it cannot grow where it is.
  const int32_t map_end = old_map + (3 * fm_words::kWords + 2) / 3 * 3;
  // Blocks of three words are made until one starts right at the map's end, which is three entries
  // of kWords words rounded up to a multiple of three. The bound of 10000 turns a miss into a
  // failed assertion instead of an endless loop.
  bool blocked = false;
  for (int k = 0; k < 10000 && !blocked; ++k) {
    int32_t handle = 0;
    blocked = make_record(3, 0, handle, status) == map_end;
  }
  ASSERT_TRUE(blocked);

  // A channel variable bound to each slot, as channel-variable definition
  // chains them on the subfield.
  std::vector<int32_t> bindings;
  // The link runs both ways: the record names its subfield, and the subfield names the record. A
  // move of the map changes the subfield's place but not the record's, so the record's word has to
  // be corrected and the subfield's word carried over.
  for (int32_t slot = 1; slot <= 3; ++slot) {
    int32_t handle = 0;
    const int32_t record = make_record(28, 0, handle, status);
    frame_word(record, cv_words::kHandle) = handle;
    const int32_t sub = test::subfield_of(test::entry_of(d, slot), 1);
    frame_word(record, cv_words::kSubfield) = sub;
    frame_word(sub, sf_words::kBindings) = record;
    frame_word(sub, sf_words::kBindingCount) = 1;
    bindings.push_back(record);
  }
  // This word refers into the map as well, so it must follow the move along with the bindings.
  frame_word(d, fd_words::kLastBoundEntry) = test::entry_of(d, 3);

  test::store_channels(frame, names);
  // Building again with five names in CHANNELS makes the existing map grow from three entries to
  // five.
  FMBFMP(out, ftid, status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(frame_word(d, fd_words::kChannelCount), 5);
  // Without a move, the checks below would pass on links that never had to be corrected.
  ASSERT_NE(frame_word(d, fd_words::kMap), old_map) << "the map moved";
  EXPECT_EQ(frame_word(d, fd_words::kMapCapacity), 5);
  // entry_of is asked again here, so it yields slot 3 in the new map and not the old place.
  EXPECT_EQ(frame_word(d, fd_words::kLastBoundEntry), test::entry_of(d, 3));
  for (int32_t slot = 1; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    // The slots are looked up by identifier, with -1 for the two numbers before it. This shows
    // that the old channels kept slots 1 to 3 and the new ones were added behind them.
    EXPECT_EQ(FMGCHN(out, ftid, -1, -1, names[static_cast<std::size_t>(slot - 1)].identifier, status),
              slot);
    const int32_t e = test::entry_of(d, slot);
    const int32_t sub = test::subfield_of(e, 1);
    EXPECT_EQ(frame_word(sub, sf_words::kEntry), e);
    // Each channel is one 4-byte FSINGL and positions count from 1, so slot 4 starts at 4 * 3 + 1
    // = 13 past the header.
    EXPECT_EQ(frame_word(sub, sf_words::kPosition), 4 * (slot - 1) + 1 + frame_word(d, fd_words::kHeaderBytes));
    // Only the first three slots were bound before the map grew.
    if (slot <= 3) {
      EXPECT_EQ(frame_word(sub, sf_words::kBindings), bindings[static_cast<std::size_t>(slot - 1)]);
      EXPECT_EQ(frame_word(bindings[static_cast<std::size_t>(slot - 1)], cv_words::kSubfield), sub);
    }
  }
  EXPECT_EQ(frame_word(d, fd_words::kFrameSize), 20);
  // The bindings go with the map.
  FEDECO(out, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frame_word(d, fd_words::kLastBoundEntry), 0);
  // This list is reset to -1, whereas the last bound entry above goes back to 0.
  EXPECT_EQ(frame_word(d, fd_words::kTransferListA), -1);
  EXPECT_EQ(test::pool_faults(), "");
}

// A CHANNELS count beyond the values held builds the channels there are.
TEST_F(FrameMapsTest, ChannelsCountedButNotHeldEndTheMap) {
  const int32_t out = output_unit("out.dlis");
  int32_t origin = 0;
  const int32_t file = new_file(out, 1, "MAIN", &origin);
  const int32_t channels = channel_set_in(file);
  stored_object(channels, origin, "C1", {{.label = "REPRESENTATION-CODE", .values = {int32_t{2}}}});
  const int32_t frame = stored_object(frame_set_in(file), origin, "F", {});
  test::store_channels(frame, {{static_cast<uint32_t>(origin), 0, "C1"}});
  int32_t status = -1;
  // Raises the count alone: CHANNELS now claims three values but holds one.
  SSTCT(frame, "CHANNELS", 3, status);
  ASSERT_EQ(status, 0);
  const int32_t ftid = IGTFT(out, origin, 0, "F", status);
  FMBFMP(out, ftid, status);
  // The shortage is reported in the status, but the map is kept with what could be built, unlike
  // the failures in the next test.
  EXPECT_EQ(status, frame_codes::kChannelsMissing);
  EXPECT_EQ(frame_word(test::descriptor_of(out, ftid), fd_words::kChannelCount), 1);
  // The capacity follows the count of 3 that CHANNELS claims, while the channel count above
  // follows the one channel found.
  EXPECT_EQ(frame_word(test::descriptor_of(out, ftid), fd_words::kMapCapacity), 3);
}

// A unit whose frame F1 cannot be mapped, with the exact reports of the frame layer that FMBFMP
// should give.
struct FailureCase {
  const char* what;
  test::DlisUnitSpec unit;
  // In the order signalled: the cause, where it has a report of its own, then the set, then the
  // channel. A frame without CHANNELS never gets to a channel, so its list ends with the set.
  std::vector<int32_t> reports;
  std::string set_named;  // by "ERROR PROCESSING SET %C3 LU %I1 FT %I2"
};

TEST_F(FrameMapsTest, AFailingChannelDiscardsTheMap) {
  // The sizes sit right at the limits. 65536 * 65536 is 2^32 elements. 65536 * 8192 is 2^29
  // elements, which at 4 bytes each make 2^31 bytes, one more than a signed 32-bit word holds.
  // 65536 * 4096 gives 2^30 bytes, which fits for one channel, but two of them bring the frame to
  // 2^31.
  const FailureCase cases[] = {
      {"a CHANNEL object missing",
       {.channels = {{.name = {1, 0, "DEPT"}}},
        .frames = {{.channels = {{1, 0, "DEPT"}, {1, 0, "GONE"}}}}},
       {frame_codes::kChannelObjectMissing, frame_codes::kErrorInSet, frame_codes::kErrorInChannel},
       "CHANNEL"},
      {"a copy number not there",
       {.channels = {{.name = {1, 0, "DEPT"}}}, .frames = {{.channels = {{1, 1, "DEPT"}}}}},
       {frame_codes::kChannelObjectMissing, frame_codes::kErrorInSet, frame_codes::kErrorInChannel},
       "CHANNEL"},
      {"elements past 32 bits",
       {.channels = {{.name = {1, 0, "DEPT"}},
                     {.name = {1, 0, "BIG"}, .dimension = {65536, 65536}, .element_limit = {1, 1}}},
        .frames = {{.channels = {{1, 0, "DEPT"}, {1, 0, "BIG"}}}}},
       {frame_codes::kErrorInSet, frame_codes::kErrorInChannel},
       "CHANNEL"},
      {"a channel past 32 bits",
       {.channels = {{.name = {1, 0, "A"}, .dimension = {65536, 8192}, .element_limit = {65536, 8192}}},
        .frames = {{.channels = {{1, 0, "A"}}}}},
       {frame_codes::kErrorInSet, frame_codes::kErrorInChannel},
       "CHANNEL"},
      {"a frame past 32 bits",
       {.channels = {{.name = {1, 0, "A"}, .dimension = {65536, 4096}, .element_limit = {65536, 4096}},
                     {.name = {1, 0, "B"}, .dimension = {65536, 4096}, .element_limit = {65536, 4096}}},
        .frames = {{.channels = {{1, 0, "A"}, {1, 0, "B"}}}}},
       {frame_codes::kErrorInSet, frame_codes::kErrorInChannel},
       "CHANNEL"},
      {"no CHANNELS", {.channels = {{.name = {1, 0, "DEPT"}}}, .frames = {{}}},
       {frame_codes::kErrorInSet},
       "FRAME"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t lu = read_unit(c.unit);
    const int32_t ftid = ftid_of(lu, "F1");
    ASSERT_GT(ftid, 0);
    // Drops what earlier cases and the reading of this unit signalled, since the reports are
    // compared as a complete list.
    test::signalled.clear();
    int32_t status = -1;
    FMBFMP(lu, ftid, status);
    EXPECT_TRUE(is_failure(status)) << status;
    const int32_t d = test::descriptor_of(lu, ftid);
    // No part of a map stays behind, not even where DEPT was in order and a later channel failed.
    EXPECT_EQ(frame_word(d, fd_words::kMapHandle), 0);
    EXPECT_EQ(frame_layer_reports(), c.reports);
    // The third argument is the message's %C3: CHANNEL when a channel is at fault, FRAME when the
    // frame itself has no CHANNELS.
    EXPECT_EQ(test::signals(frame_codes::kErrorInSet).at(0).args.at(2), c.set_named);
    // Checked within the loop, so that a fault in the pool is laid to the case that caused it.
    EXPECT_EQ(test::pool_faults(), "");
    // The next use tries again, and fails the same way.
    EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, "DEPT", status), -1);
    EXPECT_TRUE(is_failure(status));
    int32_t done = -1;
    CLSSU(lu, 0, done);
    RETDLU(lu, done);
  }
}

}  // namespace
}  // namespace wellio
