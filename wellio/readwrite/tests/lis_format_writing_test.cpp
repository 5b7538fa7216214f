// The LIS data format specification written from FRAME and CHANNEL sets
// and their frame descriptor (a double of the frame layer): entry blocks
// and their codes, the terminator, samples, process indicators, refusals,
// and specifications read back into the same channels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/frame_descriptor_words.h"
#include "wellio/readwrite/lis_format_writer.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/frame_layer_double.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/object_renaming.h"
#include "wellio/store/store_codes.h"

namespace wellio {
namespace {

using test::Bytes;
using test::LisRecord;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace spec_codes = readwrite_codes;

// Builds a channel of 4 bytes per sample and leaves the representation code at DatumSpec's
// default. Two single-sample channels therefore make a frame of 8 bytes, which is where the frame
// size {0, 8} expected in entry 3 comes from.
lis::DatumSpec plain_channel(const std::string& name, uint8_t samples = 1) {
  return {.mnemonic = name,
          .service_id = "MAIN",
          .units = "F",
          .file_number = 1,
          .size = static_cast<int16_t>(4 * samples),
          .samples = samples};
}

// An entry block as written: type, code and value bytes.
struct Entry {
  int type = 0;
  int code = 0;
  Bytes value;
  // Lets whole vectors of entries be compared in one EXPECT_EQ, so a missing, extra or misplaced
  // block fails the test as surely as a wrong value.
  bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The frame
// size entry of 8 bytes prints as type 3, code 79 and the hex of its two value bytes.
void PrintTo(const Entry& e, std::ostream* out) {
  *out << e.type << "/" << e.code << " [" << testsupport::to_hex(e.value) << "]";
}

// The entry blocks of a specification's body, the terminator last, and
// where the datum blocks begin.
std::vector<Entry> entries_of(const std::string& body, std::size_t& datum_start) {
  std::vector<Entry> entries;
  std::size_t at = 0;
  // A block needs at least its three leading bytes: type, value size and code. A shorter remainder
  // ends the walk.
  while (at + 3 <= body.size()) {
    // The bytes go through uint8_t because plain char may be signed: a code or size above 127
    // would otherwise turn negative and spoil both the comparison and the step to the next block.
    const auto type = static_cast<uint8_t>(body[at]);
    const auto size = static_cast<uint8_t>(body[at + 1]);
    entries.push_back({type, static_cast<uint8_t>(body[at + 2]),
                       Bytes(body.begin() + static_cast<std::ptrdiff_t>(at + 3),
                             body.begin() + static_cast<std::ptrdiff_t>(at + 3 + size))});
    // The size byte counts the value alone, so the three leading bytes are added: an entry with a
    // 2-byte value moves the position by 5.
    at += 3 + size;
    // Type 0 is the terminator. Without this stop the datum blocks behind it would be taken for
    // more entries. The test comes after the step, so the position is already past the
    // terminator's own value.
    if (type == 0) break;
  }
  datum_start = at;
  return entries;
}

class LisFormatWritingTest : public test::LisTest {
 protected:
  void SetUp() override {
    test::LisTest::SetUp();
    test::install_frame_layer_double();
  }

  // A file read whose specification is the given one; a block on it.
  int32_t read_file(const std::vector<lis::EntryBlock>& entries,
                    const std::vector<lis::DatumSpec>& specs, int32_t mode = 0) {
    // The specification is the only record handed to the unit builder. The counter goes into the
    // name, so a test that reads or writes several units never reuses a file name.
    const int32_t lu = lis_input(
        test::lis_unit_with({{lis::kDataFormatSpecificationType, lis::dfsr_body(entries, specs)}})
            .bytes(),
        "in" + std::to_string(++units_) + ".lis", mode);
    int32_t status = -1;
    return read_static_records(lu, status);
  }

  // The file's FRAME set written to a new unit; the records of type 64.
  std::vector<std::string> written_specifications(int32_t file, int32_t* status_out = nullptr) {
    const std::string name = "out" + std::to_string(++units_) + ".lis";
    int32_t out_file = -1;
    const int32_t out = started_output(name, out_file);
    // The walk over the sets uses a context of its own, so a caller's context on the same file
    // stays where it was, while edits made through that context are still seen by the writer.
    const int32_t frames = new_context(file);
    int32_t status = -1;
    SFNSET(frames, "*", "FRAME", 2, status);
    WRTSET(frames, out, status);
    // The status handed out is that of WRTSET, taken before the unit is closed and read back. The
    // value SFNSET left has been overwritten by then.
    if (status_out != nullptr) *status_out = status;
    std::vector<std::string> bodies;
    // The records are looked at only once the unit is closed. Type 64 picks out the data format
    // specifications, so a test can assert that exactly one was written.
    for (const LisRecord& r : without_headers(closed_records(out, name))) {
      if (r.type == 64) bodies.push_back(r.body);
    }
    return bodies;
  }

  // The first FRAME object of a file; a block on it.
  static int32_t first_frame(int32_t file) {
    // The expectation is not fatal: a file without a FRAME object marks the test as failed but
    // still returns the context, and the caller's own checks then run on it.
    const int32_t block = new_context(file);
    EXPECT_TRUE(test::on_first_object(block, "FRAME"));
    return block;
  }

  // Shared by read_file and written_specifications: one read followed by one write gives in1.lis
  // and out2.lis.
  int units_ = 0;
};

// Follows one specification from input to store to output. The direction is held in the sign of
// the stored spacing, so on the way out -0.5 has to split again into entry 4 with value 1 and
// entry 8 with a positive 0.5.
TEST_F(LisFormatWritingTest, TheEntryBlocksFollowTheFrameObjectAndItsDescriptor) {
  // Up/down 1 makes the spacing -0.5 in the store.
  const int32_t file =
      read_file({{lis::kUpDownFlagEntry, lis::LIS66, {1}},
                 {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(0.5f)},
                 {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F")}},
                {plain_channel("DEPT"), plain_channel("GR")});
  int32_t status = -1;
  const std::vector<std::string> bodies = written_specifications(file, &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(bodies.size(), 1u);
  std::size_t datum_start = 0;
  const std::vector<Entry> entries = entries_of(bodies[0], datum_start);
  // The expected spacing is the magnitude alone. Text values are padded with blanks to four
  // characters, so the unit "F" comes out as "F   " in entries 9 and 14.
  const Bytes spacing = test::lis68_bytes(0.5f);
  // No DATA-REFERENCE-POINT and no ABSENT-VALUE: no entries 6, 7 and 12;
  // the index is the first channel, whose units and code are the FRAME's.
  EXPECT_EQ(entries, (std::vector<Entry>{{1, 66, {0}},
                                         {2, 66, {0}},
                                         {3, 79, {0, 8}},
                                         {4, 66, {1}},
                                         {8, 68, spacing},
                                         {9, 65, testsupport::text_bytes("F   ")},
                                         {11, 66, {10}},
                                         {13, 66, {0}},
                                         {14, 65, testsupport::text_bytes("F   ")},
                                         {15, 66, {68}},
                                         {16, 66, {1}},
                                         {0, 66, {0}}}));
  // The blocks before the terminator take 54 bytes here. The terminator adds three bytes and one
  // value byte, so the datum blocks start at the even offset 58.
  EXPECT_EQ(datum_start % 2, 0u);
  // Two channels at 40 bytes for each datum block.
  EXPECT_EQ(bodies[0].size() - datum_start, 80u);
  // The output's descriptor (made after the input's) is flagged.
  ASSERT_EQ(test::frame_double.descriptors.size(), 2u);
  // Index 0 is the descriptor made when the input was read. Its bit must stay clear, which shows
  // that writing marks the output's descriptor and not the one it copies from.
  EXPECT_EQ(test::double_word(test::frame_double.descriptors[0], 1) & 0x100, 0);
  EXPECT_NE(test::double_word(test::frame_double.descriptors[1], 1) & 0x100, 0);
}

// Drives the size entries across the limits of their codes by changing the descriptor, not the
// channels, so no frame of 32768 bytes has to be built.
TEST_F(LisFormatWritingTest, SizesTakeTheCodeTheyNeedAndTheTerminatorEvensTheBlocks) {
  struct Case {
    int32_t frame_size;
    int32_t frames_per_record;
    Entry frame_entry;
    Entry frames_entry;
  };
  // Each pair sits on a limit. 255 still fits the single byte of code 66, 256 needs the two bytes
  // of code 79, and 32768 is one more than a signed 16-bit value holds, so it takes code 73 with
  // four bytes. The frame size stays at code 79 even for 8.
  const std::vector<Case> cases = {{32767, 255, {3, 79, {0x7F, 0xFF}}, {11, 66, {0xFF}}},
                                   {32768, 256, {3, 73, {0, 0, 0x80, 0}}, {11, 79, {1, 0}}},
                                   {8, 32768, {3, 79, {0, 8}}, {11, 73, {0, 0, 0x80, 0}}}};
  for (const Case& c : cases) {
    // Replaced before the file of each turn is read, so that the descriptors made in that turn
    // carry the case's two sizes in place of those the single channel would give.
    test::frame_double.adjust = [&c](int32_t d) {
      test::double_word(d, frame_descriptor_words::kFrameSize) = c.frame_size;
      test::double_word(d, frame_descriptor_words::kFramesPerRecord) = c.frames_per_record;
    };
    // Without INDEX-UNITS (a channel without units) the blocks before the
    // terminator take an odd number of bytes.
    lis::DatumSpec channel = plain_channel("DEPT");
    channel.units = "";
    const int32_t file = read_file({}, {channel});
    const std::vector<std::string> bodies = written_specifications(file);
    ASSERT_EQ(bodies.size(), 1u);
    std::size_t datum_start = 0;
    const std::vector<Entry> entries = entries_of(bodies[0], datum_start);
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(entries[2], c.frame_entry) << c.frame_size;
    EXPECT_EQ(entries[4], c.frames_entry) << c.frames_per_record;
    EXPECT_EQ(datum_start % 2, 0u);
    // Takes the terminator's three leading bytes and its value off the datum start, leaving the
    // length of the blocks before it. With 33 bytes an empty terminator gives 36; with 36 a
    // terminator of one value byte gives 40. The second case's wider values add 2 + 1 bytes to the
    // first's, so the loop meets both forms.
    const int32_t before =
        static_cast<int32_t>(datum_start) - 3 - static_cast<int32_t>(entries.back().value.size());
    EXPECT_EQ(entries.back(), (before % 2 == 0 ? Entry{0, 66, {0}} : Entry{0, 66, {}}));
  }
}

// Compares a channel of one dimension with one of several. Both take 32 bytes in the frame, so the
// size cannot tell them apart and only the sample count shows how DIMENSION was read.
TEST_F(LisFormatWritingTest, SamplesComeFromTheLastDimensionOfAChannelOfSeveral) {
  const int32_t file =
      read_file({}, {plain_channel("DEPT"), {.mnemonic = "WAVE", .size = 32, .samples = 4}},
                open_modes::kModeBit800);
  // DEPT's DIMENSION becomes (8) alone.
  const int32_t channel = new_context(file);
  ASSERT_TRUE(test::on_first_object(channel, "CHANNEL"));
  int32_t status = -1;
  // The count is cut to one before the value is set, so no further element is left that could be
  // taken for a sample count.
  SETCT(channel, "DIMENSION", 1, status);
  SETIVL(channel, 8, "DIMENSION", 0, 1, "\"", status);
  const std::vector<std::string> bodies = written_specifications(file);
  ASSERT_EQ(bodies.size(), 1u);
  std::size_t at = 0;
  entries_of(bodies[0], at);
  ASSERT_EQ(bodies[0].size() - at, 80u);
  // Byte 34 of each block: samples; 29-30 the size.
  EXPECT_EQ(static_cast<uint8_t>(bodies[0][at + 33]), 1);
  EXPECT_EQ(static_cast<uint8_t>(bodies[0][at + 29]), 32);
  // WAVE's block starts 40 bytes after DEPT's. Its 4 samples come back from the store although its
  // size is the same as DEPT's.
  EXPECT_EQ(static_cast<uint8_t>(bodies[0][at + 40 + 33]), 4);
  EXPECT_EQ(static_cast<uint8_t>(bodies[0][at + 40 + 29]), 32);
}

TEST_F(LisFormatWritingTest, PropertiesGiveTheProcessIndicators) {
  const int32_t file = read_file({}, {plain_channel("GR")});
  const int32_t channel = new_context(file);
  ASSERT_TRUE(test::on_first_object(channel, "CHANNEL"));
  int32_t status = -1;
  // W764PI takes the LU beside the context, so it is fetched from the context and needs no output
  // unit.
  const int32_t lu = IGTLU(channel, status);
  struct Case {
    std::vector<std::string> properties;
    std::array<int32_t, 5> bytes;
    std::vector<std::string> unknown;
  };
  // The bits of all properties are combined: the four of the second case give 0x01 in the first
  // byte and 0x07 in the third. SALINITY-CORRECTED without its prefix sets no bit in either case
  // that has it, yet it is not reported as unknown, unlike NO-SUCH-THING.
  const std::vector<Case> cases = {
      {{"372-NOT-ON-DEPTH", "FILTERED", "SALINITY-CORRECTED"}, {0x18, 0, 0, 0, 0}, {}},
      {{"440-MUD-WEIGHT-CORRECTED", "AUXILIARY", "440-PROPRIETARY", "DERIVED"},
       {0x01, 0, 0x07, 0, 0},
       {}},
      {{"SALINITY-CORRECTED", "440-FORMATION-SALINITY-CORRECTED", "NO-SUCH-THING"},
       {0, 0, 0, 0x02, 0},
       {"NO-SUCH-THING"}}};
  for (const Case& c : cases) {
    // The same attribute is used for each case, so its count is set anew first; going from four
    // properties to three must not leave the fourth behind. Elements are numbered from 1, hence k
    // + 1 below.
    SETCT(channel, "PROPERTIES", static_cast<int32_t>(c.properties.size()), status);
    for (std::size_t k = 0; k < c.properties.size(); ++k) {
      SETCVL(channel, c.properties[k], "PROPERTIES", 0, static_cast<int32_t>(k + 1), "\"", status);
    }
    // Cleared after the properties are stored and before the call, so that only signals raised by
    // W764PI for this case are counted.
    signalled.clear();
    std::array<int32_t, 5> bytes{};
    W764PI(lu, channel, bytes.data(), status);
    // An unknown property does not fail the call: the status stays 0, the known properties still
    // set their bits, and the name is passed on as the signal's second argument.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(bytes, c.bytes) << c.properties.at(0);
    std::vector<std::string> unknown;
    for (const test::Signalled& s : signals(spec_codes::kUnknownProcessIndicator)) {
      unknown.push_back(s.args.at(1));
    }
    EXPECT_EQ(unknown, c.unknown);
  }
}

TEST_F(LisFormatWritingTest, ChannelsWrittenAndReadBackKeepWhatTheyHeld) {
  // Code 79 takes 2 bytes, so 16 bytes in 4 samples leave 2 elements to a sample. The channel thus
  // has more than one dimension to bring back.
  lis::DatumSpec wave = {.mnemonic = "WAVE",
                         .service_id = "MAIN",
                         .units = "US",
                         .api_codes = 45310001,
                         .file_number = 1,
                         .size = 16,
                         .samples = 4,
                         .representation_code = lis::LIS79,
                         .process_indicators = {0x10, 0x80, 0x08, 0, 0}};
  lis::DatumSpec counts = {.mnemonic = "CNT",
                           .service_id = "OTHER",
                           .service_order_number = "12345678",
                           .api_codes = 7,
                           .file_number = 3,
                           .size = 4,
                           .representation_code = lis::LIS73,
                           .process_indicators = {0x01, 0, 0x02, 0x21, 0}};
  const int32_t file = read_file({{lis::kUpDownFlagEntry, lis::LIS66, {255}},
                                  {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(6.0f)}},
                                 {plain_channel("DEPT"), wave, counts}, open_modes::kModeBit800);
  const std::vector<std::string> bodies = written_specifications(file);
  ASSERT_EQ(bodies.size(), 1u);
  // The body written becomes the only specification of a new unit, read in the same mode as the
  // first, so that a difference can come only from the writing.
  const int32_t again = lis_input(test::lis_unit_with({{lis::kDataFormatSpecificationType,
                                                        Bytes(bodies[0].begin(), bodies[0].end())}})
                                      .bytes(),
                                  "again.lis", open_modes::kModeBit800);
  int32_t status = -1;
  const int32_t file_again = read_static_records(again, status);
  const std::vector<std::string> labels = {
      "REPRESENTATION-CODE",  "UNITS",     "DIMENSION", "API-CODES", "FILE-NUMBER", "SERVICE-ID",
      "SERVICE-ORDER-NUMBER", "PROPERTIES"};
  // Turns each channel into one line of text, its name followed by the values under each label, so
  // that the two files compare as lists and the order of the channels counts too.
  const auto channels = [&labels](int32_t f) {
    std::vector<std::string> out;
    const int32_t block = new_context(f);
    int32_t walked = -1;
    // The conditional only sets the loop's starting status: 0 when there is a first CHANNEL
    // object, -1 when there is none. SNXOBJ then ends the loop with a status other than 0 once no
    // object follows.
    for (test::on_first_object(block, "CHANNEL") ? walked = 0 : walked = -1; walked == 0;
         SNXOBJ(block, 0, walked)) {
      std::string text = test::cursor_text_of(CGTOID, block);
      for (const std::string& label : labels) {
        int32_t read = -1;
        const int32_t count = IGTCT(block, label, read);
        text += " " + label + "=";
        // When the count cannot be read the label stays with nothing after it, so an attribute
        // held on one side only shows up as a difference.
        for (int32_t e = 1; read == 0 && e <= count; ++e) {
          text += (e > 1 ? "," : "") + test::text_value(block, label, e);
        }
      }
      out.push_back(text);
    }
    return out;
  };
  EXPECT_EQ(channels(file_again), channels(file));
}

// Read as a pattern, "G*" would match GR, which stands before it, and the third block would get
// GR's units and no service order number. The differing units and number make such a mix-up
// visible.
TEST_F(LisFormatWritingTest, AChannelOfTheMapIsFoundByItsNameLiterally) {
  lis::DatumSpec pattern_like = plain_channel("G*");
  pattern_like.units = "MV";
  pattern_like.service_order_number = "12345678";
  const int32_t file = read_file({}, {plain_channel("DEPT"), plain_channel("GR"), pattern_like});
  const std::vector<std::string> bodies = written_specifications(file);
  ASSERT_EQ(bodies.size(), 1u);
  std::size_t at = 0;
  entries_of(bodies[0], at);
  ASSERT_EQ(bodies[0].size() - at, 120u);
  // The third block begins at 80. The mnemonic fills its first 4 bytes; the service order number,
  // 8 bytes, starts at offset 10 with the 4 bytes of units right behind it.
  EXPECT_EQ(bodies[0].substr(at + 80, 4), "G*  ");
  EXPECT_EQ(bodies[0].substr(at + 80 + 10, 12), "12345678MV  ");
}

TEST_F(LisFormatWritingTest, RefusalsAndFailures) {
  const int32_t file = read_file({}, {plain_channel("DEPT"), plain_channel("GR")});
  int32_t status = -1;
  // A DLIS LU, and a context that is not on a FRAME set.
  const int32_t dlis_lu = output_unit("out.dlis");
  // The context is on a FRAME object here, so the format of the LU is the only thing to refuse.
  // The next call turns this round: a LIS output with a context on a CHANNEL object.
  W764(first_frame(file), dlis_lu, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  int32_t out_file = -1;
  const int32_t out = started_output("out.lis", out_file);
  const int32_t channel = new_context(file);
  ASSERT_TRUE(test::on_first_object(channel, "CHANNEL"));
  W764(channel, out, status);
  EXPECT_EQ(status, spec_codes::kNotAtSetType);
  EXPECT_EQ(signals(spec_codes::kNotAtSetType).at(0).args,
            (std::vector<std::string>{"FRAME", std::to_string(out)}));

  // A channel of the map that the CHANNEL set no longer holds by that
  // name: the record begun is dropped.
  SNXOBJ(channel, 0, status);
  // The step before has moved from DEPT to GR, so it is the second channel that loses its name.
  // The frame's map still asks for GR, and the signal's third argument, "2", gives that place.
  RNMOBJ(channel, -77, -77, "G*", status);
  signalled.clear();
  W764(first_frame(file), out, status);
  EXPECT_EQ(status, spec_codes::kChannelSubfieldError);
  EXPECT_EQ(signals(spec_codes::kErrorProcessingRecordType).size(), 1u);
  EXPECT_EQ(signals(spec_codes::kChannelSubfieldError).at(0).args.at(2), "2");

  // Without a frame layer there is no descriptor.
  test::install_frame_layer_double();
  // Empty services take the place of the double, so the writer cannot get a descriptor. The test
  // asks only for a failure, not for a certain code.
  install_frame_services({});
  W764(first_frame(file), out, status);
  EXPECT_TRUE(is_failure(status));
  // Holds for all the refused calls on this unit together: even the record begun before its second
  // channel failed leaves nothing behind the headers.
  EXPECT_EQ(without_headers(closed_records(out, "out.lis")), std::vector<LisRecord>{});
}

}  // namespace
}  // namespace wellio
