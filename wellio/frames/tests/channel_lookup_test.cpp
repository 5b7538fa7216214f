// Channels found by name and by slot, and a frame type's index definition.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;

// DEPT, then GR twice (copies 0 and 1), then a long name without units.
test::DlisUnitSpec lookup_unit(std::string index_type = "BOREHOLE-DEPTH") {
  // The spacing is in feet while the index channel DEPT is in metres, so an index definition read
  // from this frame shows whether the spacing was converted.
  test::FrameSpec frame{.name = {1, 0, "F1"},
                        .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}, {1, 1, "GR"}, {1, 0, "LONGCHANNELNAME"}},
                        .index_type = std::move(index_type),
                        .spacing = 0.5,
                        .spacing_units = "ft"};
  // The second GR has 3 elements but an element limit of 4, so a mix-up of its element count and
  // its maximum shows.
  return {.channels = {{.name = {1, 0, "DEPT"}, .code = rp66::FDOUBL, .units = "m"},
                       {.name = {1, 0, "GR"}, .units = "gAPI"},
                       {.name = {1, 1, "GR"}, .dimension = {3}, .element_limit = {4}},
                       {.name = {1, 0, "LONGCHANNELNAME"}, .code = rp66::SLONG}},
          .frames = {frame}};
}

class ChannelLookupTest : public test::FrameTest {
 protected:
  // The base fixture is set up before a unit is read. The frame type must get number 1 because the
  // tests use 2 as a number that does not exist; if the assertion fails, the test body does not
  // run.
  void SetUp() override {
    FrameTest::SetUp();
    lu = read_unit(lookup_unit());
    ftid = ftid_of(lu, "F1");
    ASSERT_EQ(ftid, 1);
  }
  int32_t lu = 0;
  int32_t ftid = 0;
};

TEST_F(ChannelLookupTest, NamesAreFoundInSlotOrder) {
  struct Case {
    int32_t origin;
    int32_t copy;
    const char* name;
    int32_t slot;
  };
  // An origin or copy of -1 matches any. GR with both open fits slots 2 and 3 and gives 2, the
  // lower; asking for copy 1 passes over slot 2 and gives 3.
  const Case cases[] = {{-1, -1, "GR", 2}, {1, -1, "GR", 2}, {-1, 1, "GR", 3}, {1, 1, "GR", 3},
                        {-1, -1, "DEPT", 1}, {-1, -1, "LONGCHANNELNAME", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.copy));
    int32_t status = -1;
    EXPECT_EQ(FMGCHN(lu, ftid, c.origin, c.copy, c.name, status), c.slot);
    EXPECT_EQ(status, 0);
  }
  EXPECT_NE(frame_word(test::descriptor_of(lu, ftid), fd_words::kMapHandle), 0)
      << "built by the first look-up";
}

TEST_F(ChannelLookupTest, ANameNotInTheFrameIsReported) {
  struct Case {
    int32_t origin;
    int32_t copy;
    const char* name;
  };
  // Case matters; "SN" is no name of the file at all; the others are the
  // file's but not with that copy or origin.
  for (const Case c : {Case{-1, -1, "gr"}, Case{-1, -1, "SN"}, Case{-1, 2, "GR"}, Case{2, -1, "GR"}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the count of one below means one report per failed look-up
    // and not a running total.
    test::signalled.clear();
    int32_t status = -1;
    EXPECT_EQ(FMGCHN(lu, ftid, c.origin, c.copy, c.name, status), -1);
    EXPECT_EQ(status, frame_codes::kChannelNotFound);
    const std::vector<test::Signalled> reported = test::signals(frame_codes::kChannelNotFound);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].routine, "SFMGCN");
    // The report carries the copy asked for but not the origin: the look-up of GR with origin 2 is
    // reported with copy -1.
    EXPECT_EQ(reported[0].args, (std::vector<std::string>{std::to_string(lu), std::to_string(ftid),
                                                          c.name, std::to_string(c.copy)}));
  }
}

TEST_F(ChannelLookupTest, ASlotGivesTheChannelsDefinition) {
  const test::ChannelDefinition gr = test::channel_definition(lu, ftid, 2);
  EXPECT_EQ(gr.status, 0);
  EXPECT_EQ(gr.units, "gAPI");
  const test::ChannelDefinition copy = test::channel_definition(lu, ftid, 3);
  // FSINGL is expected although lookup_unit names no code for this channel.
  EXPECT_EQ(std::vector<int32_t>({copy.origin, copy.copy, copy.code}),
            std::vector<int32_t>({1, 1, rp66::FSINGL}));
  EXPECT_EQ(copy.name, "GR");
  // One dimension of 3 elements, and one limit whose maximum is 4.
  EXPECT_EQ(std::vector<int32_t>({copy.dimensions, copy.elements, copy.limits, copy.maximum}),
            std::vector<int32_t>({1, 3, 1, 4}));

  // A name longer than the argument is cut; one shorter is blank-padded.
  int32_t origin = 0;
  int32_t copy_number = 0;
  TextBuffer<8> name;
  int32_t code = 0;
  TextBuffer<8> units;
  int32_t counts[4] = {};
  int32_t status = -1;
  // Slot 4's name has 15 characters and the buffer holds 8, so LONGCHAN is left. The call for slot
  // 1 reuses the same buffers, so its blanks also prove that nothing of the longer name remains
  // behind DEPT.
  FMGCHI(lu, ftid, 4, origin, copy_number, name.text_arg(), code, units.text_arg(), counts[0],
         counts[1], counts[2], counts[3], status);
  EXPECT_EQ(name.view(), "LONGCHAN");
  EXPECT_EQ(code, rp66::SLONG);
  FMGCHI(lu, ftid, 1, origin, copy_number, name.text_arg(), code, units.text_arg(), counts[0],
         counts[1], counts[2], counts[3], status);
  EXPECT_EQ(name.view(), "DEPT    ");
  EXPECT_EQ(units.view(), "m       ");
}

TEST_F(ChannelLookupTest, AChannelWithoutUnitsIsANotice) {
  const test::ChannelDefinition c = test::channel_definition(lu, ftid, 4);
  EXPECT_EQ(c.status, frame_codes::kNoUnits);
  // A status other than 0 need not be a failure: the severity tells, and here it is 0, with the
  // rest of the definition filled in.
  EXPECT_EQ(severity_of(c.status), 0);
  EXPECT_EQ(c.units, "");
  EXPECT_EQ(c.elements, 1) << "all else given";
  const std::vector<test::Signalled> reported = test::signals(frame_codes::kNoUnits);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].args,
            (std::vector<std::string>{std::to_string(lu), std::to_string(ftid), "4"}));
}

TEST_F(ChannelLookupTest, SlotsOutsideTheMapAreRefused) {
  // The frame has four channels, so valid slots run from 1 to 4; 0 and 5 are the nearest values
  // outside.
  for (const int32_t slot : {0, 5, -1}) {
    SCOPED_TRACE(slot);
    test::signalled.clear();
    const test::ChannelDefinition c = test::channel_definition(lu, ftid, slot);
    EXPECT_EQ(c.status, frame_codes::kIllegalSlot);
    // A -9 in each of these means that the refused call left its outputs unwritten.
    EXPECT_EQ(std::vector<int32_t>({c.origin, c.copy, c.code, c.elements}),
              std::vector<int32_t>({-9, -9, -9, -9}))
        << "nothing given";
    ASSERT_EQ(test::signals(frame_codes::kIllegalSlot).size(), 1u);
    EXPECT_EQ(test::signals(frame_codes::kIllegalSlot)[0].routine, "FMGCHI");
    EXPECT_EQ(test::signals(frame_codes::kIllegalSlot)[0].args.at(2), std::to_string(slot));
    int32_t dimensions = 0;
    int32_t elements = 0;
    int32_t status = -1;
    FMGNCH(lu, ftid, slot, dimensions, elements, status);
    EXPECT_EQ(status, frame_codes::kIllegalSlot);
    // The signals were not cleared after FMGCHI's refusal, so FMGNCH's own report is the last in
    // the list.
    EXPECT_EQ(test::signals(frame_codes::kIllegalSlot).back().routine, "FMGNCH");
  }
  int32_t dimensions = 0;
  int32_t elements = 0;
  int32_t status = -1;
  // A valid slot after the refused ones: the count given is the dimension's 3, not the limit's 4.
  FMGNCH(lu, ftid, 3, dimensions, elements, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dimensions, 1);
  EXPECT_EQ(elements, 3);
}

TEST_F(ChannelLookupTest, AnUnknownFrameTypeGivesNothing) {
  int32_t status = -1;
  EXPECT_EQ(FMGCHN(lu, 2, -1, -1, "GR", status), -1);
  EXPECT_EQ(status, frame_codes::kFrameTypeNotFound);
  // A bad unit number is told apart from a bad frame type: unit 40 gives the record layer's code,
  // while frame type 2 on a good unit gives the frame layer's.
  EXPECT_EQ(FMGCHN(40, 1, -1, -1, "GR", status), -1);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  FMBFMP(lu, 2, status);
  EXPECT_EQ(status, frame_codes::kFrameTypeNotFound);
  EXPECT_EQ(test::index_definition(lu, 2).status, frame_codes::kFrameTypeNotFound);
}

TEST_F(ChannelLookupTest, TheIndexDefinition) {
  // The index channel DEPT is in metres, the spacing given in feet.
  const test::IndexDefinition index = test::index_definition(lu, ftid);
  EXPECT_EQ(index.status, 0);
  EXPECT_EQ(index.channels, 4);
  EXPECT_EQ(index.type, 1);
  EXPECT_EQ(index.direction, 255);
  // Half a foot is 0.5 * 0.3048 = 0.1524 in the index channel's metres; the tolerance allows for
  // rounding in the conversion.
  EXPECT_NEAR(index.spacing, 0.5 * 0.3048, 1e-12);
  EXPECT_EQ(index.encrypted, 0);
  // Origin, copy, name, code and units are those of DEPT, the first channel in the frame's list.
  EXPECT_EQ(index.origin, 1);
  EXPECT_EQ(index.copy, 0);
  EXPECT_EQ(index.name, "DEPT");
  EXPECT_EQ(index.code, rp66::FDOUBL);
  EXPECT_EQ(index.units, "m");
}

// No unit is read in a shared setup here, because each test needs a file of its own.
class FrameIndexTest : public test::FrameTest {};

// Channel names as the file spells them, lower-case letters and all: the
// frame finds its CHANNEL objects through CHANNELS, and a look-up finds
// each by its own spelling only.
TEST_F(FrameIndexTest, ChannelsOfAnyCaseAreFoundThroughTheirFrame) {
  // The names gr and GR share origin 1 and copy 0, so only their case separates them; a look-up
  // that ignored case would give slot 2 for both.
  test::FrameSpec frame{.name = {1, 0, "F1"},
                        .channels = {{1, 0, "Depth"}, {1, 0, "gr"}, {1, 0, "GR"}},
                        .index_type = "BOREHOLE-DEPTH"};
  const int32_t lu = read_unit(test::DlisUnitSpec{
      .channels = {{.name = {1, 0, "Depth"}, .code = rp66::FDOUBL, .units = "m"},
                   {.name = {1, 0, "gr"}, .units = "gAPI"},
                   {.name = {1, 0, "GR"}, .dimension = {2}}},
      .frames = {frame}});
  const int32_t ftid = ftid_of(lu, "F1");
  struct Case {
    const char* name;
    int32_t slot;
    int32_t elements;
    const char* units;
  };
  // Element counts and units differ between gr and GR, so a right slot that led to the wrong
  // CHANNEL object would still be noticed.
  for (const Case& c : {Case{"Depth", 1, 1, "m"}, Case{"gr", 2, 1, "gAPI"}, Case{"GR", 3, 2, ""}}) {
    SCOPED_TRACE(c.name);
    int32_t status = -1;
    EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, c.name, status), c.slot);
    EXPECT_EQ(status, 0);
    const test::ChannelDefinition found = test::channel_definition(lu, ftid, c.slot);
    EXPECT_EQ(found.name, c.name);
    EXPECT_EQ(found.elements, c.elements);
    EXPECT_EQ(found.units, c.units);
  }
  int32_t status = -1;
  // DEPTH differs from the stored Depth in case alone and must not be found.
  EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, "DEPTH", status), -1);
  EXPECT_EQ(status, frame_codes::kChannelNotFound);
  const test::IndexDefinition index = test::index_definition(lu, ftid);
  EXPECT_EQ(index.status, 0);
  EXPECT_EQ(index.name, "Depth");
  EXPECT_EQ(index.units, "m");
}

TEST_F(FrameIndexTest, AFrameWithoutIndexTypeHasNoIndexChannel) {
  test::DlisUnitSpec unit = lookup_unit("");
  // With the spacing taken out as well, the definition has none to convert and gives 0.0.
  unit.frames[0].spacing.reset();
  const int32_t lu = read_unit(unit);
  const test::IndexDefinition index = test::index_definition(lu, ftid_of(lu, "F1"));
  EXPECT_EQ(index.status, 0);
  EXPECT_EQ(index.channels, 4);
  EXPECT_EQ(index.type, 6);
  EXPECT_EQ(index.direction, 0);
  EXPECT_EQ(index.spacing, 0.0);
  // Copy 0 is a real copy number, as DEPT's shows, so the absence of an index channel is told by
  // -1 and not by 0.
  EXPECT_EQ(std::vector<int32_t>({index.origin, index.copy, index.code}),
            std::vector<int32_t>({-1, -1, -1}));
  EXPECT_EQ(index.name, "");
  EXPECT_EQ(index.units, "");
}

}  // namespace
}  // namespace wellio
