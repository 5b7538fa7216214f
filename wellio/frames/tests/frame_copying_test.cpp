// Frames copied from an input frame type into an output one (CPYFRM): the
// runs the copy records make, the refusals, files that read back equal to
// their source, and copy records whose source descriptor went away.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_copying.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/tests/frame_writing_setup.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_walks.h"

namespace wellio {
namespace {

using testsupport::Bytes;
using test::ChannelSpec;

// A DLIS channel of the copy tests: its code and dimension.
struct CopyChannel {
  std::string name;
  uint8_t code = rp66::FSINGL;
  // Used as both DIMENSION and ELEMENT-LIMIT of the channel, and as the number of values each
  // frame holds for it.
  int64_t elements = 1;
};

// What a copy record says, for comparing.
struct CopyRun {
  // Counted from 1 in the destination's map, not the source's. With a source channel left out or a
  // destination channel put in front, the two sides number the same channel differently.
  int32_t first_slot = 0;
  int32_t channels = 0;
  // The bytes one frame gives to the whole run, or 0 when they change from frame to frame and no
  // fixed size can be recorded.
  int32_t bytes = 0;
  int32_t flags = 0;
  // Lets a whole vector of runs be compared in one expectation, so number, order and content of
  // the copy records are checked together.
  bool operator==(const CopyRun&) const = default;
};

// Found by GoogleTest through argument-dependent lookup, so a failed comparison prints slots and
// sizes instead of raw bytes.
void PrintTo(const CopyRun& r, std::ostream* out) {
  *out << "{slot " << r.first_slot << ", " << r.channels << " channels, " << r.bytes
       << " bytes, flags " << r.flags << "}";
}

// Fixture that makes an input unit of known values, an output file holding copies of its sets, and
// the copy between them. Since input and output frame bodies come from the same generator, the
// tests can compare the written frames with freshly generated ones byte for byte.
class FrameCopyingTest : public test::FrameWritingTest {
 protected:
  // The values of frame k: reals k * 100 + channel * 10 + element; texts of
  // a length that changes from frame to frame.
  static Bytes copy_frame_values(const std::vector<CopyChannel>& channels, int k) {
    Bytes values;
    for (std::size_t c = 0; c < channels.size(); ++c) {
      std::vector<rp66::Element> elements;
      for (int64_t e = 1; e <= channels[c].elements; ++e) {
        if (channels[c].code == rp66::IDENT) {
          // The length runs from 1 to 5 and the letter is the channel's index from A. Frame 1,
          // second channel, first element: 1 + (1 + 1) % 5 = 3 letters, "BBB".
          elements.emplace_back(std::string(static_cast<std::size_t>(1 + (k + e) % 5), 'A' + static_cast<char>(c)));
        } else {
          // The channel index starts at 0 and the element at 1, so frame 2, second channel, third
          // element is 200 + 10 + 3 = 213. A value therefore tells which frame, channel and
          // element it came from when a copy goes astray.
          elements.emplace_back(static_cast<double>(k * 100 + static_cast<int>(c) * 10 + e));
        }
      }
      testsupport::put_bytes(values, rp66::encode(static_cast<rp66::RepCode>(channels[c].code), elements));
    }
    return values;
  }
  static std::vector<Bytes> copy_frame_bodies(const std::vector<CopyChannel>& channels, int frames) {
    std::vector<Bytes> bodies;
    for (int k = 1; k <= frames; ++k) {
      // The object name and the frame number are part of the body. A copy equals these bodies only
      // if the output frame type is also F1 and its frames are numbered from 1 without gaps.
      bodies.push_back(dlis::frame_data_body({1, 0, "F1"}, static_cast<uint32_t>(k),
                                             copy_frame_values(channels, k)));
    }
    return bodies;
  }

  // An input LU on a unit of frame type "F1" of these channels and frames;
  // `file` gets a block on its file.
  int32_t copy_source(const std::vector<CopyChannel>& channels, int frames, int32_t* file) {
    test::DlisUnitSpec spec;
    test::FrameSpec frame{.name = {1, 0, "F1"}};
    for (const CopyChannel& c : channels) {
      spec.channels.push_back({.name = {1, 0, c.name},
                               .code = c.code,
                               .dimension = {c.elements},
                               .element_limit = {c.elements}});
      // The frame lists its channels in the order of the vector, which is the order
      // copy_frame_values lays their values down; the two must stay alike or the records no longer
      // fit the map.
      frame.channels.push_back({1, 0, c.name});
    }
    spec.frames = {frame};
    spec.frame_records = copy_frame_bodies(channels, frames);
    spec.end_of_data = rp66::ObName{1, 0, "F1"};
    return read_unit(spec, file);
  }

  // A DLIS output LU on "out.dlis" whose one file holds copies of the input
  // file's sets after its FILE-HEADER; a block on the new file.
  int32_t copy_destination(int32_t input_file, int32_t& out) {
    out = output_unit("out.dlis");
    const int32_t file = new_context();
    int32_t status = -1;
    CRTFHS(file, out, 1, "MAIN", status);
    EXPECT_EQ(status, 0);
    // A second block on the same file, so that the copying moves this one and the caller gets back
    // `file` as CRTFHS left it.
    const int32_t destination = new_context(file);
    const int32_t walker = new_context(input_file);
    SINSET(walker, status);
    // The walk steps before its first copy and stops at the first status that is not 0. SINSET's
    // own status is overwritten by the first step.
    for (SNXSET(walker, status); status == 0; SNXSET(walker, status)) {
      int32_t copied = -1;
      CPYSET(walker, destination, "\"", -77, copied);
      EXPECT_EQ(copied, 0);
    }
    // Whatever was signalled while setting up is dropped here, because the tests count signals
    // exactly and must see only those of the copy itself.
    test::signalled.clear();
    return file;
  }

  // A block on the object of that type and name in the file.
  static int32_t object_in(int32_t file, std::string_view type, std::string_view name) {
    // Each call takes a new block, so finding an object never moves the block the caller passed
    // in. A failed search is reported but the block is still returned.
    const int32_t block = new_context(file);
    int32_t status = -1;
    FNDSET(block, "*", type, 2, status);
    EXPECT_EQ(status, 0) << type;
    FNDOBJ(block, name, -1, -1, 1, 2, status);
    EXPECT_EQ(status, 0) << name;
    return block;
  }

  // The file's CHANNEL object of that name made a channel of one element.
  static void one_element_in(int32_t file, std::string_view name) {
    // To have an effect on a copy this must run before the destination's frame map is built, which
    // is why the tests call it from the hook that copy_of runs ahead of CPYFRM.
    const int32_t channel = object_in(file, "CHANNEL", name);
    int32_t status = -1;
    SETIVL(channel, 1, "DIMENSION", 0, 1, "\"", status);
    SETIVL(channel, 1, "ELEMENT-LIMIT", 0, 1, "\"", status);
    EXPECT_EQ(status, 0);
  }

  static std::vector<CopyRun> runs_of(int32_t lu, int32_t ftid) {
    std::vector<CopyRun> runs;
    // Follows the chain from the descriptor to a next word of 0. A frame type without copy records
    // gives an empty vector, which the refusal tests rely on.
    for (int32_t copy = frame_word(test::descriptor_of(lu, ftid), fd_words::kCopyRecords); copy != 0;
         copy = frame_word(copy, fc_words::kNext)) {
      runs.push_back({frame_word(copy, fc_words::kFirstSlot), frame_word(copy, fc_words::kChannels),
                      frame_word(copy, fc_words::kBytes), frame_word(copy, fc_words::kFlags)});
    }
    return runs;
  }

  // The whole copy: source, destination, CPYFRM (its status), the file's
  // sets written. The destination FTID.
  struct Copy {
    int32_t in = 0;
    int32_t in_file = -1;
    int32_t in_ftid = 0;
    int32_t out = 0;
    int32_t out_file = -1;
    int32_t out_ftid = -1;
    // Holds only what CPYFRM returned inside copy_of. Tests that fill a Copy by hand keep a status
    // of their own, and this one then stays -1.
    int32_t status = -1;
  };
  // Reads the next input frame and writes an output frame: the write's
  // status, or the read's when it failed.
  static int32_t copy_next_frame(const Copy& c) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(c.in, ftid, number, status);
    // Only failures end the call early; a read that returns a mere warning has still opened a
    // frame, which the write then takes its bytes from.
    if (is_failure(status)) return status;
    FMWRIT(c.out, c.out_ftid, status);
    return status;
  }
  // One output frame written while its source frame is not open: "FRAME NOT
  // OPEN" naming the source, and the open frame discarded.
  static void expect_write_refused_as_not_open(const Copy& c) {
    int32_t status = -1;
    FMWRIT(c.out, c.out_ftid, status);
    EXPECT_EQ(status, frame_codes::kFrameNotOpen);
    // Exactly one signal is expected, so the caller must not have left an earlier one of this code
    // in the log. The arguments are the source's LU and FTID, not the destination's, although it
    // is the write that fails.
    const std::vector<test::Signalled> refused = test::signals(frame_codes::kFrameNotOpen);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].args, (std::vector<std::string>{std::to_string(c.in), std::to_string(c.in_ftid)}));
    EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1);
  }
  // The statuses of the writes that failed, every input frame copied.
  static std::vector<int32_t> copy_every_frame(const Copy& c) {
    std::vector<int32_t> failures;
    // The bound only keeps a reader that never reports an end from looping forever; the normal way
    // out is the failing read below.
    for (int k = 0; k < 100000; ++k) {
      int32_t ftid = 0;
      int32_t number = 0;
      int32_t status = -1;
      NXTFRM(c.in, ftid, number, status);
      // Every read failure counts as the end of the data and is not returned. Frames lost through
      // a bad read therefore show only when the caller compares the written bodies.
      if (is_failure(status)) break;
      FMWRIT(c.out, c.out_ftid, status);
      if (is_failure(status)) failures.push_back(status);
    }
    return failures;
  }

  Copy copy_of(const std::vector<CopyChannel>& channels, int frames,
               void (*before)(Copy&) = nullptr) {
    Copy c;
    c.in = copy_source(channels, frames, &c.in_file);
    c.in_ftid = ftid_of(c.in, "F1");
    c.out_file = copy_destination(c.in_file, c.out);
    // The hook runs when both files and their objects exist but before CPYFRM reads them, so a
    // test can alter channels on either side and see the copy react.
    if (before != nullptr) before(c);
    // The status is kept and not checked, because some callers want a refusal. CPYFRM has to come
    // before WRTFIL: once the FRAME set is written, its CHANNELS can no longer be changed and the
    // copy would be refused.
    CPYFRM(c.in, c.in_ftid, c.out, c.out_ftid, c.status);
    int32_t status = -1;
    WRTFIL(c.out_file, c.out, status);
    EXPECT_EQ(status, 0);
    return c;
  }
};

TEST_F(FrameCopyingTest, EnabledChannelsInARowAreOneRunAndTheFileReadsBackEqual) {
  const std::vector<CopyChannel> channels = {{"A"}, {"B", rp66::FSINGL, 3}, {"C", rp66::FDOUBL}, {"D"}};
  // 200 frames: the frame numbers of both sides grow to two bytes at 128.
  const Copy c = copy_of(channels, 200);
  ASSERT_EQ(c.status, 0);
  ASSERT_GT(c.out_ftid, 0);
  // Four neighbouring channels of fixed size make one record: A 4 bytes, B 3 x 4 = 12, C 8 and D
  // 4, together 28 from slot 1.
  EXPECT_EQ(runs_of(c.out, c.out_ftid), (std::vector<CopyRun>{{1, 4, 4 + 12 + 8 + 4, 0}}));
  EXPECT_TRUE(descriptor_flagged(test::descriptor_of(c.out, c.out_ftid), fd_flags::kCopyDestination));
  EXPECT_TRUE(descriptor_flagged(test::descriptor_of(c.in, c.in_ftid), fd_flags::kCopySource));
  EXPECT_TRUE(copy_every_frame(c).empty());
  EXPECT_EQ(frame_bodies(c.out), copy_frame_bodies(channels, 200));
}

TEST_F(FrameCopyingTest, ACopiedFileReadsBackEqualAcrossAChannelUpdate) {
  // B grows from two elements to three at frame 4; its UPDATE set stands
  // among the frames, before frame 4's record.
  std::vector<Bytes> bodies;
  for (int k = 1; k <= 6; ++k) {
    Bytes values;
    rp66::put_fsingl(values, static_cast<float>(k));
    // Frames 1 to 3 hold four reals (16 bytes), frames 4 to 6 five (20 bytes). Frame 4 is 4, 41,
    // 42, 43, -4. If the run kept its old size, C's value would be cut off or taken from B's third
    // element.
    for (int e = 1; e <= (k < 4 ? 2 : 3); ++e) rp66::put_fsingl(values, static_cast<float>(10 * k + e));
    rp66::put_fsingl(values, static_cast<float>(-k));
    bodies.push_back(dlis::frame_data_body({1, 0, "F1"}, static_cast<uint32_t>(k), values));
  }
  Copy c;
  // B starts with DIMENSION 2 but ELEMENT-LIMIT 4, which leaves it room to grow to three elements
  // by the update. The 3 in update_sets is the number of frame records that precede the set.
  c.in = read_unit(
      test::DlisUnitSpec{
          .channels = {{.name = {1, 0, "A"}},
                       {.name = {1, 0, "B"}, .dimension = {2}, .element_limit = {4}},
                       {.name = {1, 0, "C"}}},
          .frames = {{.name = {1, 0, "F1"}, .channels = {{1, 0, "A"}, {1, 0, "B"}, {1, 0, "C"}}}},
          .frame_records = bodies,
          .end_of_data = rp66::ObName{1, 0, "F1"},
          .update_sets = {{3, test::update_set({{.frame_types = {{1, 0, "F1"}},
                                                 .frame_numbers = {4},
                                                 .old_values = {2},
                                                 .new_values = {3}}})}}},
      &c.in_file);
  c.in_ftid = ftid_of(c.in, "F1");
  c.out_file = copy_destination(c.in_file, c.out);
  int32_t status = -1;
  CPYFRM(c.in, c.in_ftid, c.out, c.out_ftid, status);
  ASSERT_EQ(status, 0);
  WRTFIL(c.out_file, c.out, status);
  ASSERT_EQ(status, 0);
  int updates = 0;
  for (int k = 1; k <= 6; ++k) {
    int32_t ftid = 0;
    int32_t number = 0;
    // At the update this call returns kUpdateMet in place of a frame, so the loop has to deal with
    // the set and then call it again to get frame 4.
    NXTFRM(c.in, ftid, number, status);
    if (status == frame_codes::kUpdateMet) {
      // The UPDATE set read into the input file, copied into the output
      // file and written there among the frames.
      ++updates;
      RDGDB(c.in_file, c.in, status);
      ASSERT_LE(severity_of(status), 2);
      const int32_t update = new_context(c.in_file);
      FNDSET(update, "*", "UPDATE", 2, status);
      ASSERT_EQ(status, 0);
      const int32_t copied = new_context(c.out_file);
      CPYSET(update, copied, "\"", -77, status);
      ASSERT_EQ(status, 0);
      // The set is written before frame 4 is read and written, so the output has it at the same
      // place among the frames, and both sides describe B with three elements by the time frame 4
      // is copied.
      WRTSET(copied, c.out, status);
      ASSERT_EQ(status, 0);
      NXTFRM(c.in, ftid, number, status);
    }
    ASSERT_LE(severity_of(status), 2) << k;
    FMWRIT(c.out, c.out_ftid, status);
    ASSERT_LE(severity_of(status), 2) << k;
  }
  EXPECT_EQ(updates, 1);
  // The destination's own map has followed the update; without that it would still expect two
  // elements while the source gives three.
  EXPECT_EQ(test::channel_definition(c.out, c.out_ftid, 2).elements, 3);
  EXPECT_EQ(frame_bodies(c.out), bodies);
}

TEST_F(FrameCopyingTest, ADisabledChannelLeavesTwoRuns) {
  const std::vector<CopyChannel> channels = {{"A"}, {"B"}, {"C"}, {"D"}};
  Copy c;
  c.in = copy_source(channels, 3, &c.in_file);
  c.in_ftid = ftid_of(c.in, "F1");
  int32_t status = -1;
  // C is disabled in the source before CPYFRM chooses the channels. Its CHANNEL object is still
  // among the sets copied to the output, but the output frame type does not list it.
  ENBLOB(object_in(c.in_file, "CHANNEL", "C"), 0, status);
  ASSERT_EQ(status, 0);
  c.out_file = copy_destination(c.in_file, c.out);
  CPYFRM(c.in, c.in_ftid, c.out, c.out_ftid, status);
  ASSERT_EQ(status, 0);
  WRTFIL(c.out_file, c.out, status);
  // A and B are neighbours in both frames and share a run of 8 bytes. Between B and D the source
  // has C's 4 bytes, which have to be skipped, so D starts a second run. D is slot 3 here, though
  // it is the source's fourth channel.
  EXPECT_EQ(runs_of(c.out, c.out_ftid), (std::vector<CopyRun>{{1, 2, 8, 0}, {3, 1, 4, 0}}));
  EXPECT_EQ(test::channel_definition(c.out, c.out_ftid, 3).name, "D");
  EXPECT_TRUE(copy_every_frame(c).empty());
  std::vector<Bytes> expected;
  for (int k = 1; k <= 3; ++k) {
    // D keeps its own values: channel 3 of the source.
    Bytes values = copy_frame_values({{"A"}, {"B"}}, k);
    // Built by hand because copy_frame_values numbers channels by their place in the vector: given
    // A, B and D it would make D 100k + 21, while the source holds 100k + 31.
    testsupport::put_bytes(values, rp66::encode(rp66::FSINGL, {static_cast<double>(k * 100 + 3 * 10 + 1)}));
    expected.push_back(dlis::frame_data_body({1, 0, "F1"}, static_cast<uint32_t>(k), values));
  }
  EXPECT_EQ(frame_bodies(c.out), expected);
}

TEST_F(FrameCopyingTest, ADestinationChannelOfFewerElementsClosesItsRun) {
  const std::vector<CopyChannel> channels = {{"A"}, {"B", rp66::FSINGL, 3}, {"C"}};
  // The destination's B takes the first of the source's three values.
  const Copy c = copy_of(channels, 2, [](Copy& copy) { one_element_in(copy.out_file, "B"); });
  ASSERT_EQ(c.status, 0);
  // The first run ends with B's first value, 4 + 4 = 8 bytes. B's other two values follow in the
  // source only, so C cannot be moved in the same stretch and gets a run of its own.
  EXPECT_EQ(runs_of(c.out, c.out_ftid), (std::vector<CopyRun>{{1, 2, 8, 0}, {3, 1, 4, 0}}));
  EXPECT_TRUE(copy_every_frame(c).empty());
  std::vector<Bytes> expected;
  for (int k = 1; k <= 2; ++k) {
    // Frame 1 becomes 101, 111, 121: the source's 112 and 113 are left out.
    expected.push_back(dlis::frame_data_body(
        {1, 0, "F1"}, static_cast<uint32_t>(k),
        rp66::encode(rp66::FSINGL, {static_cast<double>(k * 100 + 1), static_cast<double>(k * 100 + 11),
                                    static_cast<double>(k * 100 + 21)})));
  }
  EXPECT_EQ(frame_bodies(c.out), expected);
}

TEST_F(FrameCopyingTest, ADestinationChannelOfAnotherCodeIsRefused) {
  const Copy c = copy_of({{"A"}, {"B"}}, 1, [](Copy& copy) {
    int32_t status = -1;
    SETIVL(object_in(copy.out_file, "CHANNEL", "B"), rp66::FDOUBL, "REPRESENTATION-CODE", 0, 1, "\"",
           status);
    EXPECT_EQ(status, 0);
  });
  EXPECT_EQ(c.status, frame_codes::kDestinationDiffers);
  const std::vector<test::Signalled> refused = test::signals(frame_codes::kDestinationDiffers);
  ASSERT_EQ(refused.size(), 1u);
  // The last argument is the place of the offending channel in the frame, B being the second.
  EXPECT_EQ(refused[0].args, (std::vector<std::string>{std::to_string(c.out), std::to_string(c.out_ftid), "2"}));
  // A matches and could have formed a run, but a refused copy leaves no records at all, so nothing
  // half built can be used by a later write.
  EXPECT_TRUE(runs_of(c.out, c.out_ftid).empty());
  EXPECT_FALSE(descriptor_flagged(test::descriptor_of(c.out, c.out_ftid), fd_flags::kCopyDestination));
}

TEST_F(FrameCopyingTest, WritingWithoutAnOpenSourceFrameDropsTheFrame) {
  const Copy c = copy_of({{"A"}}, 1);
  ASSERT_EQ(c.status, 0);
  // No input frame has been read yet, so the run has no current source frame to take its bytes
  // from.
  expect_write_refused_as_not_open(c);
  EXPECT_TRUE(frame_bodies(c.out).empty());
}

TEST_F(FrameCopyingTest, CopyingIntoTheSameFrameObjectTwiceIsRefused) {
  Copy c;
  c.in = copy_source({{"A"}}, 1, &c.in_file);
  c.in_ftid = ftid_of(c.in, "F1");
  c.out_file = copy_destination(c.in_file, c.out);
  int32_t status = -1;
  CPYFRM(c.in, c.in_ftid, c.out, c.out_ftid, status);
  ASSERT_EQ(status, 0);
  // Starts from a value CPYFRM would not give, so the -1 below proves that a refusal sets the
  // output FTID and does not just leave it alone.
  int32_t again = 7;
  CPYFRM(c.in, c.in_ftid, c.out, again, status);
  EXPECT_EQ(status, frame_codes::kDescriptorBuilt);
  EXPECT_EQ(again, -1);
  const std::vector<test::Signalled> refused = test::signals(frame_codes::kDescriptorBuilt);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].args, (std::vector<std::string>{std::to_string(c.out), "F1"}));
  // Once the FRAME set is written, its CHANNELS cannot change any more.
  WRTFIL(c.out_file, c.out, status);
  int32_t ignored = 0;
  // While the descriptor exists CPYFRM would stop at kDescriptorBuilt again. It is taken away so
  // that the next call gets as far as the written FRAME set.
  FDDEC(c.out, c.out_ftid, ignored);
  CPYFRM(c.in, c.in_ftid, c.out, again, status);
  EXPECT_EQ(status, readwrite_codes::kAlreadyWritten);
}

TEST_F(FrameCopyingTest, SourceChannelsWithoutTheirObjectsOrNoneEnabledAreRefused) {
  Copy c;
  c.in = copy_source({{"A"}}, 1, &c.in_file);
  c.in_ftid = ftid_of(c.in, "F1");
  c.out_file = copy_destination(c.in_file, c.out);
  const int32_t frame = object_in(c.in_file, "FRAME", "F1");
  // Changed after the sets were copied, so only the source's frame names Z, for which no CHANNEL
  // object exists. The signal gives Z's name and its place, 2.
  test::store_channels(frame, {{1, 0, "A"}, {1, 0, "Z"}});
  int32_t status = -1;
  CPYFRM(c.in, c.in_ftid, c.out, c.out_ftid, status);
  EXPECT_EQ(status, frame_codes::kChannelObjectMissing);
  std::vector<test::Signalled> refused = test::signals(frame_codes::kChannelObjectMissing);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].args, (std::vector<std::string>{"Z", "2", std::to_string(c.in), std::to_string(c.in_ftid)}));
  // Cutting CHANNELS back to one entry removes Z, so the missing object no longer stops the copy
  // first. With A then disabled, nothing is left to copy.
  SETCT(frame, "CHANNELS", 1, status);
  ENBLOB(object_in(c.in_file, "CHANNEL", "A"), 0, status);
  CPYFRM(c.in, c.in_ftid, c.out, c.out_ftid, status);
  EXPECT_EQ(status, frame_codes::kNoChannelsEnabled);
  refused = test::signals(frame_codes::kNoChannelsEnabled);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].args, (std::vector<std::string>{std::to_string(c.in), std::to_string(c.in_ftid)}));
  EXPECT_EQ(c.out_ftid, -1);
}

TEST_F(FrameCopyingTest, UnitsOfTwoFormatsOrOfTheWrongDirectionsAreRefused) {
  int32_t in_file = -1;
  const int32_t in = copy_source({{"A"}}, 1, &in_file);
  const int32_t in_ftid = ftid_of(in, "F1");
  const int32_t lis_out = lis_output_unit("out.lis");
  int32_t ftid = 7;
  int32_t status = -1;
  CPYFRM(in, in_ftid, lis_out, ftid, status);
  EXPECT_EQ(status, kStatusCannotCopy);
  EXPECT_EQ(ftid, -1);
  const std::vector<test::Signalled> refused = test::signals(kStatusCannotCopy);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].args, (std::vector<std::string>{"CPYFRM", "DLIS", std::to_string(in), "LIS",
                                                       std::to_string(lis_out)}));
  // From here on the directions are wrong. In the last call the formats differ as well, yet the
  // status is the one about direction, so that check comes before the comparison of formats.
  CPYFRM(in, in_ftid, in, ftid, status);
  EXPECT_EQ(status, record_io_codes::kNotOnInput);
  CPYFRM(lis_out, 1, in, ftid, status);
  EXPECT_EQ(status, record_io_codes::kNotOnOutput);
}


TEST_F(FrameCopyingTest, AVariableSizeChannelIsARunOfItsOwnMeasuredAtEachFrame) {
  const std::vector<CopyChannel> channels = {{"A"}, {"N", rp66::IDENT, 2}, {"B", rp66::FSINGL, 2}};
  const Copy c = copy_of(channels, 20);
  ASSERT_EQ(c.status, 0);
  // N has no fixed size, so its record says 0 bytes and it is measured at each frame. B is always
  // 8 bytes but lies behind N, so its start moves on both sides. An IDENT is a length byte and its
  // text: in frame 1 N takes 4 + 5 = 9 bytes and B starts at offset 13, in frame 2 it takes 5 + 6
  // = 11 and B starts at 15.
  EXPECT_EQ(runs_of(c.out, c.out_ftid),
            (std::vector<CopyRun>{{1, 1, 4, 0},
                                  {2, 1, 0, fc_flags::kVariableChannel},
                                  {3, 1, 8, fc_flags::kSourceVaries | fc_flags::kDestinationVaries}}));
  EXPECT_TRUE(copy_every_frame(c).empty());
  EXPECT_EQ(frame_bodies(c.out), copy_frame_bodies(channels, 20));
}

TEST_F(FrameCopyingTest, AVariableSizeChannelOfFewerElementsTakesItsFirstValues) {
  const std::vector<CopyChannel> channels = {{"N", rp66::IDENT, 3}, {"B"}};
  const Copy c = copy_of(channels, 6, [](Copy& copy) { one_element_in(copy.out_file, "N"); });
  ASSERT_EQ(c.status, 0);
  EXPECT_TRUE(copy_every_frame(c).empty());
  std::vector<Bytes> expected;
  for (int k = 1; k <= 6; ++k) {
    // Only the first of three texts is kept, with length 1 + (k + 1) % 5, for example one letter
    // in frame 4. The other two must still be measured in the source, since B's value is found
    // only behind them.
    Bytes values = rp66::encode(rp66::IDENT, {std::string(static_cast<std::size_t>(1 + (k + 1) % 5), 'A')});
    testsupport::put_bytes(values, rp66::encode(rp66::FSINGL, {static_cast<double>(k * 100 + 11)}));
    expected.push_back(dlis::frame_data_body({1, 0, "F1"}, static_cast<uint32_t>(k), values));
  }
  EXPECT_EQ(frame_bodies(c.out), expected);
}

TEST_F(FrameCopyingTest, AppendedChannelsFollowTheDestinationsOwn) {
  Copy c;
  c.in = copy_source({{"A"}, {"B"}}, 3, &c.in_file);
  c.in_ftid = ftid_of(c.in, "F1");
  c.out_file = copy_destination(c.in_file, c.out);
  // The destination's F1 begins with a channel of its own.
  int32_t status = -1;
  const int32_t x = new_object(object_in(c.out_file, "CHANNEL", "A"), 1, "X");
  SETIVL(x, rp66::FDOUBL, "REPRESENTATION-CODE", 0, 1, "\"", status);
  SETIVL(x, 1, "DIMENSION", 0, 1, "\"", status);
  SETIVL(x, 1, "ELEMENT-LIMIT", 0, 1, "\"", status);
  const int32_t frame = object_in(c.out_file, "FRAME", "F1");
  // Empties the CHANNELS copied from the source before X is stored, so that A and B can only come
  // back through CPYFRA.
  SETCT(frame, "CHANNELS", 0, status);
  test::store_channels(frame, {{1, 0, "X"}});
  c.out_ftid = ftid_of(c.out, "F1");
  ASSERT_GT(c.out_ftid, 0);
  // The destination's map is built with X alone in slot 1 before the copy appends to it. CPYFRM
  // would refuse a frame type that already has its descriptor; CPYFRA works on one.
  FMBFMP(c.out, c.out_ftid, status);
  ASSERT_EQ(status, 0);
  CPYFRA(c.in, c.in_ftid, c.out, c.out_ftid, status);
  ASSERT_EQ(status, 0);
  // A and B take slots 2 and 3 behind X. X belongs to no run: its value comes from the variable
  // bound below.
  EXPECT_EQ(runs_of(c.out, c.out_ftid), (std::vector<CopyRun>{{2, 2, 8, 0}}));
  WRTFIL(c.out_file, c.out, status);
  ASSERT_EQ(status, 0);
  double own = 0.0;
  DFCGVR(c.out, c.out_ftid, -1, -1, "X", 0, &own, "\"", 1, 1, nullptr, 43, 1, 0, status);
  ASSERT_EQ(status, 0);
  for (int k = 1; k <= 3; ++k) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(c.in, ftid, number, status);
    ASSERT_LE(severity_of(status), 2);
    // Has to be set before FMWRIT, which takes X from the bound variable at the time of the write
    // and A and B from the open source frame.
    own = -k;
    FMWRIT(c.out, c.out_ftid, status);
    ASSERT_EQ(status, 0);
  }
  std::vector<Bytes> expected;
  for (int k = 1; k <= 3; ++k) {
    Bytes values = rp66::encode(rp66::FDOUBL, {static_cast<double>(-k)});
    testsupport::put_bytes(values, copy_frame_values({{"A"}, {"B"}}, k));
    expected.push_back(dlis::frame_data_body({1, 0, "F1"}, static_cast<uint32_t>(k), values));
  }
  EXPECT_EQ(frame_bodies(c.out), expected);
}

TEST_F(FrameCopyingTest, RunsWhoseFrameMapsWentAreBuiltAgainBeforeTheirNextCopy) {
  const std::vector<CopyChannel> channels = {{"A"}, {"B", rp66::FSINGL, 2}};
  const Copy c = copy_of(channels, 4);
  ASSERT_EQ(c.status, 0);
  for (int k = 1; k <= 4; ++k) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(c.in, ftid, number, status);
    ASSERT_LE(severity_of(status), 2);
    // The destination's map goes between the read and the write. FMWRIT has to build both the map
    // and the run again, and the check after the write finds the run as it was, with no flag left.
    if (k == 2) FEDECO(c.out, c.out_ftid, status);
    if (k == 3) {
      // The source's map goes under its current frame; the copy builds it
      // again.
      FEDECO(c.in, c.in_ftid, status);
      // Losing the source's map does not remove the copy record; it is only marked, and the next
      // write clears the mark after rebuilding.
      EXPECT_EQ(runs_of(c.out, c.out_ftid)[0].flags, fc_flags::kRebuild);
    }
    FMWRIT(c.out, c.out_ftid, status);
    ASSERT_EQ(status, 0) << k;
    EXPECT_EQ(runs_of(c.out, c.out_ftid), (std::vector<CopyRun>{{1, 2, 12, 0}})) << k;
  }
  EXPECT_EQ(frame_bodies(c.out), copy_frame_bodies(channels, 4));
}

TEST_F(FrameCopyingTest, ARangeOutsideTheMapOrCuttingARunIsRefused) {
  // X is left out: two runs, A-B and C-D.
  const Copy c = copy_of({{"A"}, {"B"}, {"X"}, {"C"}, {"D"}}, 1, [](Copy& copy) {
    int32_t status = -1;
    ENBLOB(object_in(copy.in_file, "CHANNEL", "X"), 0, status);
    EXPECT_EQ(status, 0);
  });
  ASSERT_EQ(c.status, 0);
  const std::vector<CopyRun> runs = runs_of(c.out, c.out_ftid);
  // The destination has four slots, A and B in 1-2, C and D in 3-4. X's bytes in the source keep
  // the two runs apart.
  ASSERT_EQ(runs, (std::vector<CopyRun>{{1, 2, 8, 0}, {3, 2, 8, 0}}));
  const int32_t source = test::descriptor_of(c.in, c.in_ftid);
  const int32_t destination = test::descriptor_of(c.out, c.out_ftid);
  struct Range {
    int32_t first;
    int32_t last;
    int32_t status;
  };
  constexpr int32_t kRefused = frame_codes::kInvalidCopyRange;
  // In turn: a start before slot 1, an end before the start, an end beyond slot 4, a range that
  // cuts both runs, and one that cuts the first. The last two cover whole runs, one or both, and
  // are accepted.
  for (const Range r : {Range{0, 1, kRefused}, Range{2, 1, kRefused}, Range{4, 5, kRefused},
                        Range{2, 3, kRefused}, Range{1, 1, kRefused}, Range{3, 4, 0}, Range{1, 4, 0}}) {
    test::signalled.clear();
    int32_t status = -1;
    CFRBLD(source, destination, r.first, r.last, status);
    EXPECT_EQ(status, r.status) << r.first << "-" << r.last;
    if (status != 0) {
      const std::vector<test::Signalled> refused = test::signals(frame_codes::kInvalidCopyRange);
      ASSERT_EQ(refused.size(), 1u);
      EXPECT_EQ(refused[0].args, (std::vector<std::string>{std::to_string(c.out), std::to_string(c.out_ftid),
                                                           std::to_string(r.first), std::to_string(r.last)}));
      // A refused range must leave the existing records untouched, not drop them before finding
      // the fault.
      EXPECT_EQ(runs_of(c.out, c.out_ftid), runs);
    }
  }
  // Building a range again replaces its records; after both accepted calls there are still two
  // runs, neither doubled nor merged.
  EXPECT_EQ(runs_of(c.out, c.out_ftid), runs);
}

TEST_F(FrameCopyingTest, ARunThatCannotBeBuiltAgainFailsEveryWriteAndStays) {
  const Copy c = copy_of({{"A"}, {"B", rp66::FSINGL, 2}}, 3);
  ASSERT_EQ(c.status, 0);
  ASSERT_EQ(copy_next_frame(c), 0);
  int32_t status = -1;
  // The source's B shrinks under the run: its map built again has one
  // element where the destination wants two.
  SETIVL(object_in(c.in_file, "CHANNEL", "B"), 1, "DIMENSION", 0, 1, "\"", status);
  // The changed DIMENSION takes effect only when the map is built from the objects again, so the
  // present map is dropped. The destination's B keeps its two elements.
  FEDECO(c.in, c.in_ftid, status);
  for (int k = 2; k <= 3; ++k) {
    test::signalled.clear();
    EXPECT_EQ(copy_next_frame(c), frame_codes::kDestinationDiffers) << k;
    EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1) << k;
    // The failed rebuild leaves the record as it was, still marked, so the following write tries
    // again and fails the same way instead of copying with stale sizes.
    EXPECT_EQ(runs_of(c.out, c.out_ftid), (std::vector<CopyRun>{{1, 2, 12, fc_flags::kRebuild}})) << k;
  }
  EXPECT_EQ(frame_bodies(c.out).size(), 1u);
}

TEST_F(FrameCopyingTest, ARunWhoseSourceChannelIsGoneFailsItsWrite) {
  const Copy c = copy_of({{"A"}, {"B"}}, 2);
  ASSERT_EQ(c.status, 0);
  ASSERT_EQ(copy_next_frame(c), 0);
  // The source's map built again without B.
  const int32_t frame = object_in(c.in_file, "FRAME", "F1");
  int32_t status = -1;
  // Cuts the source's CHANNELS to A alone, while the run still covers two channels. That gives
  // kReportError, not the kDestinationDiffers of a channel that exists but does not fit.
  SETCT(frame, "CHANNELS", 1, status);
  FEDECO(c.in, c.in_ftid, status);
  EXPECT_EQ(copy_next_frame(c), frame_codes::kReportError);
  EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1);
  EXPECT_EQ(frame_bodies(c.out).size(), 1u);
}

// How a copy source goes away under its copy destination.
struct GoneSource {
  // Also becomes the suffix of the test's name, so it must be unique among the ways and made of
  // letters, digits and underscores only.
  const char* how;
  // A plain function pointer, which the lambdas below convert to because they capture nothing. It
  // gets both the LU and the file block, and each way uses the one it needs.
  void (*remove)(int32_t lu, int32_t file);
  // The next unit opened takes the source's LU number again.
  bool number_again = false;
};

void PrintTo(const GoneSource& g, std::ostream* out) { *out << g.how; }

// Adds the way of removal as a parameter to the copying fixture, so each way goes through the same
// steps and checks.
class FreedCopySourceTest : public FrameCopyingTest,
                            public ::testing::WithParamInterface<GoneSource> {};

TEST_P(FreedCopySourceTest, AWriteThatNeedsItIsRefusedAndTheFrameDropped) {
  const std::vector<CopyChannel> channels = {{"A"}, {"B"}};
  const Copy c = copy_of(channels, 3);
  ASSERT_EQ(c.status, 0);
  ASSERT_EQ(copy_next_frame(c), 0);
  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  // Frame 2 is open when the source goes away, the moment at which a record still pointing at the
  // old descriptor would read from released storage.
  NXTFRM(c.in, ftid, number, status);
  GetParam().remove(c.in, c.in_file);
  for (const int32_t copy : {frame_word(test::descriptor_of(c.out, c.out_ftid), fd_words::kCopyRecords)}) {
    // The record stays in the destination's chain, but its link to the source is cut and the flag
    // says why. A write can therefore refuse without following the link.
    EXPECT_EQ(frame_word(copy, fc_words::kSource), 0);
    EXPECT_NE(frame_word(copy, fc_words::kFlags) & fc_flags::kSourceFreed, 0);
  }
  // The same LU and FTID may name a new frame type now, with a current
  // frame of its own: the copy never reads it.
  const int32_t again = copy_source({{"A"}, {"B"}}, 3, nullptr);
  const int32_t again_ftid = ftid_of(again, "F1");
  if (GetParam().number_again) {
    ASSERT_EQ(again, c.in);
    EXPECT_EQ(again_ftid, c.in_ftid);
  }
  // Opens a frame in the new unit. If the copy looked its source up again by LU and FTID, it could
  // find this frame and write its values without any error.
  NXTFRM(again, ftid, number, status);
  EXPECT_LE(severity_of(status), 2);
  test::signalled.clear();
  // Still names the LU and FTID of the source that is gone, and still discards the output frame,
  // even where a new unit now has the same numbers.
  expect_write_refused_as_not_open(c);
  EXPECT_EQ(frame_bodies(c.out).size(), 1u);
  EXPECT_EQ(test::pool_faults(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FreedCopySourceTest,
    ::testing::Values(GoneSource{"FileCleared",
                                 [](int32_t, int32_t file) {
                                   int32_t status = -1;
                                   CLRFIL(file, status);
                                   EXPECT_EQ(status, 0);
                                 }},
                      GoneSource{"UnitReleased",
                                 [](int32_t lu, int32_t) {
                                   int32_t status = -1;
                                   RETDLU(lu, status);
                                   EXPECT_EQ(status, 0);
                                 },
                                 true},
                      GoneSource{"DescriptorsDropped",
                                 [](int32_t lu, int32_t) {
                                   int32_t status = -1;
                                   FMDEC(lu, status);
                                   EXPECT_EQ(status, 0);
                                 }}),
    [](const ::testing::TestParamInfo<GoneSource>& info) { return std::string(info.param.how); });

}  // namespace
}  // namespace wellio
