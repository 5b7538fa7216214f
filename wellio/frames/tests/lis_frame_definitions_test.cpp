// LIS frame descriptors and frame maps of FRAME and CHANNEL objects in the
// store, and the data format specifications WRTFRM writes through the LIS
// writer.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using test::StoredAttribute;

// A CHANNEL object of a LIS frame.
struct LisChannel {
  // Becomes the identifier of the CHANNEL object, and is also used in the name the frame refers to
  // the channel by.
  std::string name;
  // Representation code. A channel of code 68 takes 4 bytes per element in these tests, so the
  // default channel fills 4 bytes of a frame.
  int32_t code = 68;
  // On an ordinary LIS input the last dimension counts samples, so the default gives one element
  // with one sample; on output and in LIS frame mode both dimensions count as elements.
  std::vector<int32_t> dimension{1, 1};
  // Left empty, no UNITS attribute is stored at all, and the map entry of such a channel then
  // holds units 0.
  std::string units{};
  // Zero-based byte offset among the channels; the map holds one-based positions, so offset 4
  // becomes position 5 when no external index precedes the channels.
  int32_t offset = 0;
  bool artificial = false;
};

// Fixture that stores a FRAME object with its channels and then takes it through the two steps
// under test: SFDLCR makes the descriptor from the attributes, and SFELCR adds the map of its
// channels. The second step needs the descriptor of the first, so tests stop at a descriptor of 0
// before asking for a map. Statuses start at -1, which lets a call that leaves its status alone
// show up as a failure.
class LisFramesTest : public test::FrameTest {
 protected:
  // The FRAME object "1" with its channels and these attributes in the file
  // at the block; a block on it.
  static int32_t lis_frame(int32_t file, const std::vector<LisChannel>& channels,
                           const std::vector<StoredAttribute>& attributes) {
    int32_t status = -1;
    const int32_t origin = IGTDOR(file, status);
    const int32_t channel_set = channel_set_in(file);
    std::vector<rp66::ObName> names;
    for (const LisChannel& c : channels) {
      std::vector<StoredAttribute> values = {
          {.label = "REPRESENTATION-CODE", .values = {c.code}},
          {.label = "OFFSET-IN-FRAME", .values = {c.offset}},
          {.label = "ARTIFICIAL-CHANNEL", .values = {int32_t{c.artificial ? 1 : 0}}}};
      StoredAttribute dimension{.label = "DIMENSION"};
      // The dimensions are appended one by one because their number varies with the channel, from
      // one in the output record test to two elsewhere.
      for (const int32_t v : c.dimension) dimension.values.push_back(v);
      values.push_back(dimension);
      if (!c.units.empty()) values.push_back({.label = "UNITS", .values = {c.units}});
      stored_object(channel_set, origin, c.name, values);
      // The reference must repeat the origin and identifier the object was stored under, with copy
      // number 0, or the frame would not lead to this channel.
      names.push_back({static_cast<uint32_t>(origin), 0, c.name});
    }
    // The identifier is fixed at "1", which is why the expected message arguments below carry "1"
    // for the frame. The object has to exist before store_channels can attach the channel names,
    // and the order of those names is the order of the map entries.
    const int32_t frame = stored_object(frame_set_in(file), origin, "1", attributes);
    test::store_channels(frame, names);
    return frame;
  }
  // SFDLCR of the FRAME object at the block on the LU.
  static int32_t lis_descriptor(int32_t frame, int32_t lu, int32_t& status) {
    int32_t descriptor = 0;
    SFDLCR(frame, test::lu_descriptor_of(lu), descriptor, status);
    return descriptor;
  }
  // SFELCR of the descriptor on the LU.
  static int32_t lis_map(int32_t lu, int32_t descriptor) {
    int32_t status = -1;
    SFELCR(test::lu_descriptor_of(lu), descriptor, status);
    return status;
  }

  // A LIS input LU and its file, and one in LIS frame mode.
  int32_t input_file = -1;
  // Opening the LU also fills input_file, so tests call this in a statement of its own before they
  // pass input_file to lis_frame.
  int32_t input_lu() { return lis_input_unit(&input_file); }
  int32_t frame_mode_lu() { return lis_input_unit(&input_file, open_modes::kModeBit800); }
};

// Two channels of 4 bytes each at offsets 0 and 4, which exactly fill the FRAME-SIZE of 8 that
// most input tests give.
const std::vector<LisChannel> kTwoChannels = {{.name = "DEPT", .offset = 0},
                                              {.name = "GR", .offset = 4}};

// Without an INDEX-STYLE the index is an index channel. SFDLCR can't know its code yet and leaves
// -1; SFELCR fills it in from channel 1 once the channels are read.
TEST_F(LisFramesTest, TheIndexIsTheFirstChannelUnlessSaidOtherwise) {
  const int32_t lu = input_lu();
  const int32_t frame = lis_frame(input_file, kTwoChannels,
                                  {{.label = "FRAME-SIZE", .values = {int32_t{8}}},
                                   {.label = "INDEX-TYPE", .values = {std::string("VERTICAL-DEPTH")}}});
  int32_t status = -1;
  const int32_t d = lis_descriptor(frame, lu, status);
  ASSERT_NE(d, 0) << status;
  EXPECT_EQ(status, 0);
  // The whole word is compared, so an additional flag would fail the test too. No SPACING is
  // given, hence kNoSpacing.
  EXPECT_EQ(frame_word(d, fd_words::kFlags),
            fd_flags::kLis | fd_flags::kIndexChannel | fd_flags::kNoSpacing);
  // A frame without any INDEX-TYPE gets the same 7, as the cases of IndexStylesTypesAndUnits show.
  EXPECT_EQ(frame_word(d, fd_words::kIndexType), 7);
  EXPECT_EQ(frame_word(d, fd_words::kIndexCode), -1);
  EXPECT_EQ(frame_word(d, fd_words::kHeaderBytes), 0);
  EXPECT_EQ(frame_word(d, fd_words::kSamples), 1);
  EXPECT_EQ(frame_word(d, fd_words::kFrameSize), 8);
  EXPECT_EQ(frame_word(d, fd_words::kEncodedNameHandle), 0) << "LIS frames have no encoded name";
  EXPECT_TRUE(test::signalled.empty()) << "a type of its own is taken silently";
  ASSERT_EQ(lis_map(lu, d), 0);
  EXPECT_EQ(frame_word(d, fd_words::kIndexCode), 68) << "the first channel's";
  EXPECT_EQ(frame_word(d, fd_words::kIndexInternalCode), 42);
  // Input channels lie at their offsets in the frame.
  EXPECT_EQ(frame_word(test::subfield_of(test::entry_of(d, 2), 1), sf_words::kPosition), 5);
  EXPECT_EQ(frame_word(d, fd_words::kFrameSize), 8) << "input: FRAME-SIZE stands";
}

// The external index of code 68 takes 4 bytes ahead of the channels, and channel offsets count
// from behind it. GR at offset 0 therefore starts at 0 + 4 + 1 = 5 and SP at 4 + 4 + 1 = 9.
TEST_F(LisFramesTest, AnExternalIndexPrecedesTheChannels) {
  const int32_t lu = input_lu();
  const int32_t frame =
      lis_frame(input_file, {{.name = "GR", .offset = 0}, {.name = "SP", .offset = 4}},
                {{.label = "FRAME-SIZE", .values = {int32_t{8}}},
                 {.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}},
                 {.label = "INDEX-REPRESENTATION-CODE", .values = {int32_t{68}}},
                 {.label = "INDEX-TYPE", .values = {std::string("BOREHOLE-DEPTH")}}});
  int32_t status = -1;
  const int32_t d = lis_descriptor(frame, lu, status);
  ASSERT_NE(d, 0) << status;
  EXPECT_TRUE(descriptor_flagged(d, fd_flags::kExternalIndex));
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kIndexChannel));
  EXPECT_EQ(frame_word(d, fd_words::kHeaderBytes), 4);
  EXPECT_EQ(frame_word(d, fd_words::kIndexType), 1);
  // Known before the map is made, unlike the code of an index channel, because it comes from
  // INDEX-REPRESENTATION-CODE.
  EXPECT_EQ(frame_word(d, fd_words::kIndexCode), 68);
  ASSERT_EQ(lis_map(lu, d), 0);
  EXPECT_EQ(frame_word(test::subfield_of(test::entry_of(d, 1), 1), sf_words::kPosition), 5);
  EXPECT_EQ(frame_word(test::subfield_of(test::entry_of(d, 2), 1), sf_words::kPosition), 9);
  EXPECT_EQ(frame_word(d, fd_words::kIndexCode), 68) << "not the first channel's";
}

// With an external index there is no channel to take the code from, so a missing
// INDEX-REPRESENTATION-CODE is a failure already in SFDLCR. It returns 0, leaves no descriptor on
// the LU and signals once, with the frame identifier and the LU number as arguments.
TEST_F(LisFramesTest, AnExternalIndexNeedsItsCode) {
  const int32_t lu = input_lu();
  const int32_t frame =
      lis_frame(input_file, kTwoChannels,
                {{.label = "FRAME-SIZE", .values = {int32_t{8}}},
                 {.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}}});
  int32_t status = -1;
  EXPECT_EQ(lis_descriptor(frame, lu, status), 0);
  EXPECT_TRUE(is_failure(status));
  EXPECT_TRUE(test::descriptors_of(lu).empty());
  ASSERT_EQ(test::signals(frame_codes::kDescriptorNotMade).size(), 1u);
  EXPECT_EQ(test::signals(frame_codes::kDescriptorNotMade)[0].args,
            (std::vector<std::string>{"1", std::to_string(lu)}));
  EXPECT_EQ(test::signals(frame_codes::kDescriptorNotMade)[0].routine, "SFDLCR");
}

TEST_F(LisFramesTest, IndexStylesTypesAndUnits) {
  struct Case {
    const char* what;
    std::vector<StoredAttribute> attributes;
    int32_t type;
    int32_t flags;
    // Code of the one signal expected, or 0 when the case expects none.
    int32_t reported;
  };
  const Case cases[] = {
      {"time", {{.label = "INDEX-TYPE", .values = {std::string("TIME")}}}, 3,
       fd_flags::kIndexChannel, 0},
      {"an index channel", {{.label = "INDEX-STYLE", .values = {std::string("INDEX-CHANNEL")}}}, 7,
       fd_flags::kIndexChannel, 0},
      {"an unknown style", {{.label = "INDEX-STYLE", .values = {std::string("SIDEWAYS")}}}, 7,
       fd_flags::kIndexChannel, frame_codes::kBadIndexStyle},
  };
  // An unknown INDEX-STYLE is reported but doesn't stop the descriptor: the frame is treated as if
  // it had an index channel.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t lu = input_lu();
    std::vector<StoredAttribute> attributes = c.attributes;
    // Each case needs a FRAME-SIZE, since SFDLCR makes no descriptor for an input frame without
    // one.
    attributes.push_back({.label = "FRAME-SIZE", .values = {int32_t{8}}});
    // Cleared after the LU is opened, so that signals of earlier cases and of the opening don't
    // count.
    test::signalled.clear();
    int32_t status = -1;
    const int32_t d = lis_descriptor(lis_frame(input_file, kTwoChannels, attributes), lu, status);
    ASSERT_NE(d, 0);
    EXPECT_EQ(frame_word(d, fd_words::kIndexType), c.type);
    // Masked to the two index flags, because the descriptor carries others as well, such as kLis.
    EXPECT_EQ(frame_word(d, fd_words::kFlags) & (fd_flags::kIndexChannel | fd_flags::kExternalIndex),
              c.flags);
    EXPECT_EQ(test::signals(c.reported).size(), c.reported == 0 ? 0u : 1u);
    int32_t done = -1;
    RETDLU(lu, done);
  }
}

TEST_F(LisFramesTest, TheSpacingIsKeptInTheIndexUnits) {
  const int32_t lu = input_lu();
  const int32_t frame =
      lis_frame(input_file, kTwoChannels,
                {{.label = "FRAME-SIZE", .values = {int32_t{8}}},
                 {.label = "INDEX-STYLE", .values = {std::string("EXTERNAL-INDEX")}},
                 {.label = "INDEX-REPRESENTATION-CODE", .values = {int32_t{73}}},
                 {.label = "INDEX-UNITS", .values = {std::string("FT")}},
                 {.label = "SPACING", .values = {-0.5}, .units = "m"}});
  int32_t status = -1;
  const int32_t d = lis_descriptor(frame, lu, status);
  ASSERT_NE(d, 0) << status;
  EXPECT_NEAR(frame_double(d, fd_words::kSpacing), -0.5 / 0.3048, 1e-9);
  EXPECT_EQ(frame_word(d, fd_words::kSpacingUnits), frame_word(d, fd_words::kIndexUnits));
  EXPECT_LT(frame_word(d, fd_words::kIndexUnits), 0) << "a LIS unit";
  // The direction is derived from the spacing, and this negative one gives 1.
  EXPECT_EQ(frame_word(d, fd_words::kDirection), 1);
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kNoSpacing));
  EXPECT_EQ(frame_word(d, fd_words::kHeaderBytes), 4);
}

// Separates what SFDLCR refuses from what SFELCR refuses. A missing FRAME-SIZE prevents the
// descriptor, while one of 0 or below lets it be made and fails the map. A sample count that is
// missing or 0 becomes 1; a count of 4 without SPACING is kept but reported.
TEST_F(LisFramesTest, SamplesAndFrameSizesOfAnInput) {
  struct Case {
    const char* what;
    std::vector<StoredAttribute> attributes;
    int32_t samples;
    bool made;
    // Looked at only when a descriptor was made.
    int32_t map_status;
    int32_t reported;
  };
  const Case cases[] = {
      {"no samples given", {{.label = "FRAME-SIZE", .values = {int32_t{8}}}}, 1, true, 0, 0},
      {"0 samples",
       {{.label = "FRAME-SIZE", .values = {int32_t{8}}},
        {.label = "ORIGINAL-NUMBER-OF-SAMPLES", .values = {int32_t{0}}}},
       1, true, 0, 0},
      {"samples without spacing",
       {{.label = "FRAME-SIZE", .values = {int32_t{8}}},
        {.label = "ORIGINAL-NUMBER-OF-SAMPLES", .values = {int32_t{4}}}},
       4, true, 0, frame_codes::kSpacingNotSpecified},
      {"frame size 0", {{.label = "FRAME-SIZE", .values = {int32_t{0}}}}, 1, true,
       frame_codes::kFrameSizeZero, frame_codes::kFrameSizeZero},
      {"a negative frame size", {{.label = "FRAME-SIZE", .values = {int32_t{-4}}}}, 1, true,
       frame_codes::kFrameSizeZero, frame_codes::kFrameSizeZero},
      {"no frame size", {}, 1, false, 0, frame_codes::kDescriptorNotMade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t lu = input_lu();
    test::signalled.clear();
    int32_t status = -1;
    const int32_t d = lis_descriptor(lis_frame(input_file, kTwoChannels, c.attributes), lu, status);
    EXPECT_EQ(d != 0, c.made) << status;
    if (d != 0) {
      EXPECT_EQ(frame_word(d, fd_words::kSamples), c.samples);
      EXPECT_EQ(lis_map(lu, d), c.map_status);
      // A map handle must be present exactly when SFELCR succeeded; a failed map leaves 0 in the
      // descriptor.
      EXPECT_EQ(frame_word(d, fd_words::kMapHandle) != 0, c.map_status == 0);
    }
    std::vector<int32_t> reported;
    for (const test::Signalled& s : test::signalled) {
      // Signals of other facilities are left out, so the comparison below demands exactly the
      // expected frame signal, or none.
      if (facility_of(s.code) == 6) reported.push_back(s.code);
    }
    EXPECT_EQ(reported, c.reported == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.reported});
    int32_t done = -1;
    RETDLU(lu, done);
  }
}

// WAVE has dimensions {4, 2}. On a plain input the 2 counts samples, leaving 4 elements in 1
// dimension, 16 bytes per sample. In LIS frame mode and on output both dimensions count: 8
// elements, 32 bytes. The FRAME-SIZE of 36 suits either reading, as 4 + 2 * 16 and 4 + 32 are
// equal.
TEST_F(LisFramesTest, TheLastDimensionIsTheSamplesOnInput) {
  struct Case {
    const char* what;
    int mode;  // 0 input, 1 input in LIS frame mode, 2 output
    int32_t elements;
    int32_t dimensions;
  };
  for (const Case& c : {Case{"input", 0, 4, 1}, Case{"LIS frame mode", 1, 8, 2}, Case{"output", 2, 8, 2}}) {
    SCOPED_TRACE(c.what);
    int32_t lu = 0;
    if (c.mode == 2) {
      lu = lis_output_unit("out.lis");
      // The output file goes into input_file as well, so that the code below builds its frame the
      // same way in all three modes.
      input_file = new_file(lu, 1, "MAIN");
    } else {
      lu = c.mode == 1 ? frame_mode_lu() : input_lu();
    }
    const int32_t frame = lis_frame(
        input_file, {{.name = "DEPT"}, {.name = "WAVE", .dimension = {4, 2}, .offset = 4}},
        {{.label = "FRAME-SIZE", .values = {int32_t{36}}}});
    int32_t status = -1;
    const int32_t d = lis_descriptor(frame, lu, status);
    ASSERT_NE(d, 0) << status;
    EXPECT_EQ(descriptor_flagged(d, fd_flags::kLisFrameMode), c.mode == 1);
    EXPECT_EQ(descriptor_flagged(d, fd_flags::kOutput), c.mode == 2);
    EXPECT_EQ(lis_map(lu, d), 0);
    const int32_t e = test::entry_of(d, 2);
    EXPECT_EQ(frame_word(e, fm_words::kElements), c.elements);
    EXPECT_EQ(frame_word(e, fm_words::kDimensionCount), c.dimensions);
    // The limits equal the actual counts, as the channels give no limits of their own.
    EXPECT_EQ(frame_word(e, fm_words::kMaximumElements), c.elements);
    EXPECT_EQ(frame_word(e, fm_words::kElementLimitCount), c.dimensions);
    EXPECT_EQ(frame_word(e, fm_words::kChannelSize), 4 * c.elements);
    if (c.mode == 2) {
      EXPECT_EQ(frame_word(d, fd_words::kFrameSize), 4 + 32) << "output: the channels' sizes";
      EXPECT_EQ(frame_word(test::subfield_of(e, 1), sf_words::kPosition), 5);
    }
    int32_t done = -1;
    CLSSU(lu, 0, done);
    RETDLU(lu, done);
  }
}

// The expected counts agree with the LIS record layout. A block of 1024 less a 4-byte physical
// record header and a 2-byte logical record header leaves 1018 bytes, so 509 fits twice and 9 *
// 113 = 1017 just fits. The three optional trailer fields take 2 bytes each and leave 1012, which
// holds only 8 frames of 113. A frame of 2000, larger than the block, still counts as 1.
TEST_F(LisFramesTest, FramesPerOutputRecord) {
  struct Case {
    int32_t frame_size;
    int32_t lu_flags;  // of 0x1, 0x2, 0x4
    int32_t frames;
  };
  constexpr int32_t kAllThree = lu_flags::kLisRecordNumbers | lu_flags::kLisFileNumbers | lu_flags::kChecksums;
  for (const Case c : {Case{100, 0, 10}, Case{2000, 0, 1}, Case{113, 0, 9}, Case{113, kAllThree, 8},
                       Case{1018, 0, 1}, Case{509, 0, 2}}) {
    SCOPED_TRACE(std::to_string(c.frame_size) + " " + std::to_string(c.lu_flags));
    const int32_t lu = lis_output_unit("out.lis");
    const int32_t ld = test::lu_descriptor_of(lu);
    // Clears all three trailer flags before setting those of the case, whatever the LU was opened
    // with; its other flags stay. This comes before SFELCR works out the frames per record.
    at(ld, lu_words::kFlags) = (at(ld, lu_words::kFlags) & ~kAllThree) | c.lu_flags;
    // The expected counts hold for this block size only.
    ASSERT_EQ(device_control_of(ld)[device_words::kBlockSize], 1024);
    const int32_t file = new_file(lu, 1, "MAIN");
    const int32_t frame =
        lis_frame(file, {{.name = "DATA", .code = 66, .dimension = {c.frame_size}}}, {});
    int32_t status = -1;
    const int32_t d = lis_descriptor(frame, lu, status);
    ASSERT_NE(d, 0);
    EXPECT_EQ(lis_map(lu, d), 0);
    // No FRAME-SIZE is stored here: on output the size is summed from the channels, and code 66
    // takes one byte per element.
    EXPECT_EQ(frame_word(d, fd_words::kFrameSize), c.frame_size);
    EXPECT_EQ(frame_word(d, fd_words::kFramesPerRecord), c.frames);
    int32_t done = -1;
    CLSSU(lu, 0, done);
    RETDLU(lu, done);
  }
}

// One SFELCR call reports both bad channels, NONE for its zero elements and ODD for its code 90,
// and returns the status of the illegal code. The partly built map is given up, so the descriptor
// is left without one.
TEST_F(LisFramesTest, ChannelsAFrameCannotHold) {
  const int32_t lu = input_lu();
  const int32_t frame =
      lis_frame(input_file, {{.name = "DEPT", .units = "F", .artificial = true},
                             {.name = "NONE", .dimension = {0, 1}, .offset = 4},
                             {.name = "ODD", .code = 90, .offset = 4}},
                {{.label = "FRAME-SIZE", .values = {int32_t{8}}}});
  int32_t status = -1;
  const int32_t d = lis_descriptor(frame, lu, status);
  ASSERT_NE(d, 0);
  // Drops what SFDLCR signalled, so that only signals of the map are examined.
  test::signalled.clear();
  EXPECT_EQ(lis_map(lu, d), frame_codes::kIllegalChannelCode);
  EXPECT_EQ(frame_word(d, fd_words::kMapHandle), 0) << "discarded";
  const std::vector<test::Signalled> zero = test::signals(frame_codes::kInputZeroElements);
  ASSERT_EQ(zero.size(), 1u);
  // The last argument is the channel's number in the frame, whereas the illegal code message below
  // ends with the code itself.
  EXPECT_EQ(zero[0].args, (std::vector<std::string>{std::to_string(lu), "1", "2"}));
  const std::vector<test::Signalled> illegal = test::signals(frame_codes::kIllegalChannelCode);
  ASSERT_EQ(illegal.size(), 1u);
  EXPECT_EQ(illegal[0].args, (std::vector<std::string>{std::to_string(lu), "1", "90"}));
  EXPECT_EQ(test::pool_faults(), "");
}

// Both channels are stored as artificial, but the flag is honoured for channel 1 alone. With no
// INDEX-UNITS in the frame, the index units are taken from that channel's UNITS, held as a
// negative word for a LIS unit.
TEST_F(LisFramesTest, TheFirstChannelMayBeArtificial) {
  const int32_t lu = input_lu();
  const int32_t frame =
      lis_frame(input_file, {{.name = "DEPT", .units = "F", .artificial = true},
                             {.name = "GR", .offset = 4, .artificial = true}},
                {{.label = "FRAME-SIZE", .values = {int32_t{8}}}});
  int32_t status = -1;
  const int32_t d = lis_descriptor(frame, lu, status);
  ASSERT_EQ(lis_map(lu, d), 0);
  EXPECT_EQ(frame_word(test::entry_of(d, 1), fm_words::kFlags), fm_flags::kArtificial);
  EXPECT_EQ(frame_word(test::entry_of(d, 2), fm_words::kFlags), 0) << "the first slot only";
  EXPECT_LT(frame_word(test::entry_of(d, 1), fm_words::kUnits), 0) << "LIS units";
  EXPECT_EQ(frame_word(test::entry_of(d, 2), fm_words::kUnits), 0);
  EXPECT_EQ(frame_word(d, fd_words::kIndexUnits), frame_word(test::entry_of(d, 1), fm_words::kUnits));
}

// Neither SFDLCR nor SFELCR is called here: IGTFT reaches the LIS descriptor from the LU and the
// object name of the frame, and FMGCHN then finds GR as channel 2.
TEST_F(LisFramesTest, LisFrameTypesAreNamedLikeDlisOnes) {
  const int32_t lu = input_lu();
  lis_frame(input_file, kTwoChannels, {{.label = "FRAME-SIZE", .values = {int32_t{8}}}});
  int32_t status = -1;
  const int32_t ftid = IGTFT(lu, IGTDOR(input_file, status), 0, "1", status);
  ASSERT_EQ(ftid, 1) << status;
  EXPECT_TRUE(descriptor_flagged(test::descriptor_of(lu, ftid), fd_flags::kLis));
  EXPECT_EQ(FMGCHN(lu, ftid, -1, -1, "GR", status), 2);
}

// The format is checked before the other arguments matter. The file block is no FRAME object and 1
// is no descriptor obtained from SFDLCR, yet all three routines answer kOnlyOnFormat.
TEST_F(LisFramesTest, DlisLusAreRefused) {
  const int32_t out = output_unit("out.dlis");
  const int32_t ld = test::lu_descriptor_of(out);
  const int32_t file = new_file(out, 1, "MAIN");
  int32_t descriptor = -1;
  int32_t status = -1;
  SFDLCR(file, ld, descriptor, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  // Set to 0 even on refusal; it went in as -1.
  EXPECT_EQ(descriptor, 0);
  SFELCR(ld, 1, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  WRTFRM(file, out, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  std::vector<std::string> routines;
  for (const test::Signalled& s : test::signals(record_layer_codes::kOnlyOnFormat)) {
    routines.push_back(s.routine);
    // The arguments are the refusing routine's own name and the format it needs.
    EXPECT_EQ(s.args, (std::vector<std::string>{s.routine, "LIS"}));
  }
  EXPECT_EQ(routines, (std::vector<std::string>{"SFDLCR", "SFELCR", "WRTFRM"}));
}

// The identifiers of the FRAME objects W764 was handed, with the LU.
std::vector<std::string> specifications_written;

// Installed as W764 to record each call as identifier@LU, for instance "4@" followed by the LU
// number. It ends with status 0 whatever CGTOID returned, so the caller sees a successful write.
void note_specification(const int32_t& context, const int32_t& lu, int32_t& status) {
  TextBuffer<16> identifier;
  CGTOID(identifier.text_arg(), context, status);
  specifications_written.push_back(std::string(identifier.trimmed()) + "@" + std::to_string(lu));
  status = 0;
}

TEST_F(LisFramesTest, OneSpecificationIsWrittenPerFrameObject) {
  install_lis_writer_routines({.W764 = note_specification});
  const int32_t out = lis_output_unit("out.lis");
  const int32_t file = new_file(out, 1, "MAIN");
  const int32_t frame = lis_frame(file, kTwoChannels, {});
  int32_t status = -1;
  // A second FRAME object in the same set. The new context leaves the block of the first object
  // for the WRTSET call below.
  stored_object(new_context(frame), IGTDOR(file, status), "4", {});
  WRTFRM(file, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(specifications_written,
            (std::vector<std::string>{"1@" + std::to_string(out), "4@" + std::to_string(out)}));
  // The set writer hands a FRAME set to it.
  specifications_written.clear();
  // The block stands on one object, but the whole set is written, so both specifications appear
  // again.
  WRTSET(frame, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(specifications_written.size(), 2u);
}

// With no W764 installed, WRTFRM finds the FRAME set but has nothing to hand it to, and answers
// kNotWritableHere.
TEST_F(LisFramesTest, WithoutTheLisWriterNothingIsWritten) {
  const int32_t out = lis_output_unit("out.lis");
  const int32_t file = new_file(out, 1, "MAIN");
  lis_frame(file, kTwoChannels, {});
  int32_t status = -1;
  WRTFRM(file, out, status);
  EXPECT_EQ(status, readwrite_codes::kNotWritableHere);
  // A file without FRAME set has nothing to write.
  const int32_t empty = new_file(out, 2, "EMPTY");
  // The writer is still not installed, yet the status is kSetNotFound, so the search for the set
  // comes before the question of who writes it.
  WRTFRM(empty, out, status);
  EXPECT_EQ(status, store_codes::kSetNotFound);
}

}  // namespace
}  // namespace wellio
