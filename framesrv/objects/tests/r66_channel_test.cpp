// Channel aggregates (element counts of DIMENSION and AGGREGATE, explicit
// sizes, limits, element sizes) and channel descriptors (binding, blocks,
// access modes and overlaps, ranges, target codes, size buffers).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/r66_channel_aggregates.h"
#include "framesrv/objects/tests/frame_test_support.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

using test::ChannelSpec;

// These tests cover two layers: functions that work out element counts, limits and element sizes
// from a channel's attributes, and the descriptors a frame type makes for its channels. The
// fixture builds a file, its channels and a frame, and descriptors are then bound, joined into
// blocks, and given access modes and buffers. The frame type keeps the descriptors and their read
// and write lists, so the tests also check that refused ones leave no trace there. This helper
// writes an object's name as the messages show it: origin, copy and identifier.
std::string name_text(r66_Object* object) {
  r66_NameRecord name;
  object->GetObname(&name);
  return std::to_string(name.origin) + "," + std::to_string(name.copy) + "," + name.identifier;
}

class ChannelAggregates : public test::FramesTest {};

TEST_F(ChannelAggregates, AggregateAndDimensionCounts) {
  struct Case {
    std::vector<uint32_t> values;
    uint64_t count;
    uint32_t id;
  };
  // Each level's sum is the number of entries in the next level, and the last sum is the count. In
  // {2, 1, 2, 3, 4, 5} the first level has 2 entries, 1 and 2, making 3; the next has 3 entries,
  // 3, 4 and 5, making 12. In {3, 1, 1} three entries are announced and only two follow, so it is
  // refused.
  const Case aggregates[] = {
      {{2, 3, 4}, 7, 0},
      {{1, 5}, 5, 0},
      {{1}, 1, 0},
      {{2, 1, 2, 3, 4, 5}, 12, 0},
      {{}, 0, 0},
      {{3, 1, 1}, 0, R66::DUBadAggregateArray},
      // A level of no entries named the same level for ever.
      {{1, 0, 5}, 0, R66::DUBadAggregateArray},
      {{0, 5}, 0, R66::DUBadAggregateArray},
      // A level whose sum passes 32 bits wrapped.
      {{2, 0xFFFFFFFF, 1}, 0, R66::DUBadAggregateArray},
  };
  for (const Case& c : aggregates) {
    // A throw skips the assignment inside the lambda, so refused rows keep this 0, which is what
    // their count column says.
    uint64_t count = 0;
    EXPECT_EQ(test::thrown_id([&] {
                count = AggregateCount(session_.get(), test::count_of(c.values), c.values.data());
              }),
              c.id)
        << testing::PrintToString(c.values);
    EXPECT_EQ(count, c.count) << testing::PrintToString(c.values);
  }
  EXPECT_EQ(test::thrown_id([&] { AggregateCount(session_.get(), 2, nullptr); }),
            R66::DUNullAggregateArray);
  EXPECT_EQ(parent_.messages().back().text, "Null array pointer for aggregate descriptor.");

  const std::vector<uint32_t> dimensions{2, 3};
  // No dimensions at all give 0, not the 1 of an empty product, so a caller that wants a scalar
  // has to handle that case itself.
  EXPECT_EQ(DimensionProduct(nullptr, 0, nullptr), 0u);
  EXPECT_EQ(DimensionProduct(nullptr, 2, dimensions.data()), 6u);
  // 65536 times 65536 is already 2 to the power 32, and the last factor is 0. The result must stay
  // above the 32-bit range, so the zero may not hide the overflow and make the size look small.
  const std::vector<uint32_t> huge{65536, 65536, 0};
  EXPECT_GT(DimensionProduct(nullptr, 3, huge.data()), 0xFFFFFFFFu);
  const std::vector<uint32_t> aggregate{1, 5};
  // The kind chooses the rule for the same sort of array: as an aggregate {1, 5} gives 5, and a
  // kind without a size gives 0 whatever the array holds.
  EXPECT_EQ(ElementCountOf(nullptr, kAggregateKind, 2, aggregate.data()), 5u);
  EXPECT_EQ(ElementCountOf(nullptr, kNoSizeKind, 2, dimensions.data()), 0u);
}

TEST_F(ChannelAggregates, WhatAChannelObjectSaysOfItsSamples) {
  struct Case {
    ChannelSpec spec;
    uint32_t count;
    int32_t explicit_size;
    int32_t kind;
    uint32_t max_elements;
    uint32_t max_dimensions;
    uint32_t element_size;
  };
  // Rows with limits show that these are separate from the size: B has 4 elements but may have 10.
  // C's aggregate {1, 5} gives 5 elements, and its array length 2 counts as the dimensions. ASCII
  // has no fixed element size, so E answers 0, while F answers the 6 it was given.
  const Case cases[] = {
      {{.name = "A", .dimension = {2, 3}}, 6, 0, -1, 6, 2, 4},
      {{.name = "B", .dimension = {4}, .element_limit = {10}}, 4, 0, -1, 10, 1, 4},
      // Limits from the size itself, as in RP66 V2.
      {{.name = "C", .dimension = {}, .aggregate = {1, 5}}, 5, 0, -1, 5, 2, 4},
      // Neither DIMENSION nor AGGREGATE: a scalar.
      {{.name = "D", .dimension = {}}, 1, 0, -1, 1, 1, 4},
      {{.name = "E", .code = ASCII, .dimension = {1}}, 1, 0, -1, 1, 1, 0},
      {{.name = "F", .code = ASCII, .fixed_size = 6}, 1, 0, -1, 1, 1, 6},
      // "EXPLICIT-SIZE" without DIMENSION-LIMIT: explicitly sized, of no
      // kind the frame type takes.
      {{.name = "G", .explicit_size = true}, 1, 1, -1, 1, 1, 4},
      {{.name = "H", .dimension = {3, 4}, .element_limit = {3, 4}, .dimension_limit = {3, 4},
        .explicit_size = true},
       12, 1, 0, 12, 2, 4},
  };
  r66_LogicalFile* file = read_write_file(1);
  for (const Case& c : cases) {
    r66_Object* channel = test::add_channels(file, 1, {c.spec})[0];
    // The outputs start at 99, a value no row expects, so an output that is left unwritten fails
    // the test.
    uint32_t count = 99;
    ChannelElementCount(channel, channel, &count);
    EXPECT_EQ(count, c.count) << c.spec.name;
    int32_t kind = 99;
    EXPECT_EQ(ChannelSizeKind(channel, channel, &kind), c.explicit_size) << c.spec.name;
    EXPECT_EQ(kind, c.kind) << c.spec.name;
    uint32_t max_elements = 99;
    uint32_t max_dimensions = 99;
    EXPECT_EQ(ChannelLimits(channel, channel, &max_elements, &max_dimensions), 1) << c.spec.name;
    EXPECT_EQ(max_elements, c.max_elements) << c.spec.name;
    EXPECT_EQ(max_dimensions, c.max_dimensions) << c.spec.name;
    EXPECT_EQ(ChannelElementSize(channel, channel, c.spec.code), c.element_size) << c.spec.name;
  }
  // A channel too large for 32-bit sizes is refused, not sized short.
  r66_Object* huge = test::add_channels(file, 1, {{.name = "HUGE", .dimension = {65536, 65536}}})[0];
  // 65536 times 65536 needs 33 bits and would be 0 in a 32-bit count. The call has to throw,
  // because a caller could not tell that 0 from a real answer.
  uint32_t count = 0;
  EXPECT_EQ(test::thrown_id([&] { ChannelElementCount(huge, huge, &count); }),
            platform::kUtlGenericFailure);
}

TEST_F(ChannelAggregates, RP66V2LimitsComeFromTheLimitAttributesOrTheSizeItself) {
  r66_LogicalFile* file = read_write_file(2);
  const std::vector<r66_Object*> channels = test::add_channels(
      file, 1,
      {{.name = "A", .element_limit = {10}, .dimension_limit = {3}},
       {.name = "B", .element_limit = {10}},
       {.name = "C", .dimension = {2, 3}},
       {.name = "D", .dimension = {}, .aggregate = {2, 3, 4}},
       {.name = "E", .dimension = {}}});
  // E has neither DIMENSION nor AGGREGATE: a scalar.
  const std::vector<std::vector<uint32_t>> expected{{1, 10, 3}, {0, 10, 0}, {1, 6, 2}, {1, 7, 3},
                                                    {1, 1, 1}};
  for (std::size_t k = 0; k < channels.size(); ++k) {
    // Both outputs are reset for each channel, so the 0 dimensions of B cannot be a value left
    // over from A.
    uint32_t max_elements = 0;
    uint32_t max_dimensions = 0;
    const auto answer = static_cast<uint32_t>(
        ChannelLimits(nullptr, channels[k], &max_elements, &max_dimensions));
    EXPECT_EQ((std::vector<uint32_t>{answer, max_elements, max_dimensions}), expected[k]) << k;
  }
}

class ChannelDescriptors : public test::FramesTest {
 protected:
  // A V1 frame F of the channels, in a file that reads and writes.
  r66_FrameType* frame_of(const std::vector<ChannelSpec>& specs) {
    // The channels are made before the frame, which refers to them. They stay in channels_ in the
    // order of the specs, and the frame lists them in that order, so an index into channels_ is
    // also the channel's index in the frame.
    r66_LogicalFile* file = read_write_file(1);
    channels_ = test::add_channels(file, 1, specs);
    frame_ = test::add_frame(file, 1, {.name = "F", .channels = channels_});
    return test::frame_type_of(file, frame_);
  }

  std::vector<r66_Object*> channels_;
  r66_Object* frame_ = nullptr;
};

TEST_F(ChannelDescriptors, ADescriptorIsBoundOnceToAChannelOfItsFrame) {
  r66_FrameType* type = frame_of({{.name = "A", .dimension = {2, 3}}, {.name = "B", .code = ASCII}});
  // X is in the same file but is made after the frame and not listed in it, so it can be used to
  // test a channel that does not belong.
  r66_Object* other = test::add_channels(type->GetLogicalFile(), 1, {{.name = "X"}})[0];
  r66_ChannelDescriptor* b = type->NewChannelDescriptor(channels_[1]);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetChannelIndex(), 1u);
  int32_t code = 0;
  EXPECT_EQ(b->GetRepcode(&code), 1);
  EXPECT_EQ(code, ASCII);
  EXPECT_EQ(test::thrown_id([&] { b->BindChannel(channels_[1]); }), R66::CDDescRefAlreadyValid);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to set already valid data descriptor. ");
  r66_ChannelDescriptor* unbound = type->NewChannelDescriptor();
  EXPECT_EQ(test::thrown_id([&] { unbound->BindChannel(nullptr); }), R66::CDDescRefNullObject);
  EXPECT_EQ(test::thrown_id([&] { type->NewChannelDescriptor(other); }),
            R66::CDDescRefInvalidChannel);
  EXPECT_EQ(parent_.messages().back().text, "Channel [" + name_text(other) +
                                                "] invalid for frame type [" + name_text(frame_) +
                                                "].");
  // The descriptors left: b and the unbound one.
  EXPECT_EQ(type->GetChannelDescriptorCount(), 2u);
  // Questions put to an unbound descriptor answer 0, while calls that would change it throw, each
  // with its own id.
  uint32_t count = 0;
  EXPECT_EQ(unbound->GetElementCount(&count), 0);
  EXPECT_EQ(unbound->GetMaxElementCount(&count), 0);
  EXPECT_EQ(unbound->IsExplicitlySized(), 0);
  EXPECT_EQ(test::thrown_id([&] { unbound->AddNextChannel(); }), R66::CDAddNextNoFirst);
  EXPECT_EQ(test::thrown_id([&] { unbound->SetAccessMode(kReadAccess); }),
            R66::CDAccessModeInvalidDDR);
  EXPECT_EQ(test::thrown_id([&] { unbound->SetSizeBuffer(nullptr); }), R66::CDSetSizeInvalidDDR);
  // A channel without a code binds no descriptor.
  r66_Object* no_code = channels_[0];
  // Without its code the channel cannot be described. This gives null and no throw, so callers of
  // NewChannelDescriptor must check the result; the count stays at 2, so no half-made descriptor
  // is kept.
  no_code->FindAttribute("REPRESENTATION-CODE")->DeleteValues(0, 1);
  EXPECT_EQ(type->NewChannelDescriptor(no_code), nullptr);
  EXPECT_EQ(type->GetChannelDescriptorCount(), 2u);
}

TEST_F(ChannelDescriptors, NeighboursOfOneCodeAndSizeMakeABlock) {
  r66_FrameType* type = frame_of({{.name = "A", .dimension = {2}, .element_limit = {5}},
                                  {.name = "B", .dimension = {3}},
                                  {.name = "C", .code = FDOUBL},
                                  {.name = "D", .code = ASCII},
                                  {.name = "E", .code = ASCII}});
  r66_ChannelDescriptor* a = type->NewChannelDescriptor(channels_[0]);
  // B joins because it has the same code and element size as A; the number of elements may differ.
  // C is FDOUBL, so the second call answers 0 and the block stays at two channels.
  EXPECT_EQ(a->AddNextChannel(), 1);
  EXPECT_EQ(a->AddNextChannel(), 0);
  EXPECT_EQ(a->GetChannelCount(), 2u);
  uint32_t count = 0;
  a->GetElementCount(&count);
  // The block adds up its channels: 2 and 3 elements make 5. For the maximum, A counts with its
  // limit of 5 and B, having none, with its size of 3, which makes 8.
  EXPECT_EQ(count, 5u);
  a->GetMaxElementCount(&count);
  EXPECT_EQ(count, 8u);
  EXPECT_EQ(a->GetDescribedObject(1), channels_[1]);
  // Elements of variable length make no block.
  EXPECT_EQ(type->NewChannelDescriptor(channels_[3])->AddNextChannel(), 0);
  // A range selects elements of one channel, so once a second channel has joined, the block
  // refuses it.
  EXPECT_EQ(test::thrown_id([&] { a->SetRange(0, 1); }), R66::CDModifyBlocked);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to modify range of a multi-channel block.");
}

TEST_F(ChannelDescriptors, AccessIsSetOnceAndWriteBlocksNeverOverlap) {
  r66_FrameType* type = frame_of({{.name = "A"}, {.name = "B"}, {.name = "C"}});
  r66_ChannelDescriptor* read = type->NewChannelDescriptor(channels_[1]);
  // Asking for no access answers 0 and does not use up the single setting, so the read mode on the
  // next line is accepted. After that a different mode answers 0 and the first one stays.
  EXPECT_EQ(read->SetAccessMode(kNoAccess), 0);
  EXPECT_EQ(read->SetAccessMode(kReadAccess), 1);
  EXPECT_EQ(read->SetAccessMode(kPreviewAccess), 0);
  EXPECT_EQ(read->GetAccessMode(), kReadAccess);
  // Reads may overlap.
  EXPECT_EQ(type->NewChannelDescriptor(channels_[1])->SetAccessMode(kReadAccess), 1);
  EXPECT_TRUE(parent_.messages().empty());

  r66_ChannelDescriptor* block = type->NewChannelDescriptor(channels_[0]);
  block->AddNextChannel();
  // The block covers B, which two descriptors already read. Write access is still granted, so
  // plain reads do not stand in the way of a write.
  EXPECT_EQ(block->SetAccessMode(kWriteAccess), 1);
  struct Case {
    int32_t channel;
    int32_t mode;
    bool refused;
  };
  // B lies in the block A-B; C does not.
  for (const Case& c : {Case{1, kWriteAccess, true}, Case{0, kWriteReadAccess, true},
                        Case{2, kWriteReadAccess, false}}) {
    // A new descriptor is needed for each case, since access can be set only once on each.
    r66_ChannelDescriptor* d = type->NewChannelDescriptor(channels_[c.channel]);
    EXPECT_EQ(test::thrown_id([&] { d->SetAccessMode(c.mode); }),
              c.refused ? R66::CDAccessOverlapOrConflict : 0)
        << c.channel;
  }
  EXPECT_EQ(parent_.messages().back().text, "Channel block access mode conflict or write overlap.");
  // The indexes start at 0. The write list holds the block and the descriptor of C, and the read
  // list the two readers of B and again C, which both writes and reads. The two refused
  // descriptors are in neither list.
  EXPECT_EQ(type->GetWriteList()->GetLastIndex(), 1u);
  EXPECT_EQ(type->GetReadList()->GetLastIndex(), 2u);
}

TEST_F(ChannelDescriptors, TargetCodesMustBeOfTheChannelsClass) {
  r66_FrameType* type = frame_of({{.name = "A", .code = ASCII}, {.name = "B", .code = FSINGL}});
  r66_ChannelDescriptor* text = type->NewChannelDescriptor(channels_[0]);
  r66_ChannelDescriptor* number = type->NewChannelDescriptor(channels_[1]);
  char* slots[1] = {};
  text->SetData(slots, ASCII, 0);
  // The code is checked even though the buffer is null. Text cannot become a number, so the call
  // is refused before anything is stored.
  EXPECT_EQ(test::thrown_id([&] { text->SetData(nullptr, FSINGL, 0); }),
            R66::CDSetDataInvalidConversion);
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid channel conversion, repcode \"FSINGL\" requested from \"ASCII\".");
  // The earlier buffer stays.
  EXPECT_EQ(text->GetBuffer(), slots);
  double value = 0;
  // FSINGL to FDOUBL is a conversion between numbers and is accepted, and the descriptor then
  // reports the code asked for, not the channel's own.
  number->SetData(&value, FDOUBL, 0);
  int32_t target = 0;
  EXPECT_EQ(number->GetTargetRepcode(&target), 1);
  EXPECT_EQ(target, FDOUBL);
  EXPECT_EQ(test::thrown_id([&] { number->SetSizeBuffer(nullptr); }), R66::CDNotSized);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to set size buffer for non-sized channel [" + name_text(channels_[1]) + "].");
  // A range of 1 element starting at element 1 ends at 2, but the channel has a single element, so
  // the start and the count are checked together.
  EXPECT_EQ(test::thrown_id([&] { number->SetRange(1, 1); }), R66::CDModifyOutOfRange);
  EXPECT_EQ(parent_.messages().back().text, "Requested range 2 exceeds actual range 1.");
}

}  // namespace
}  // namespace framesrv
