// Component descriptors and fields of the current record, read and written
// one at a time, and the unpositioning of a context's cursors.

#include "wellio/readwrite/record_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/cursor_reset.h"
#include "wellio/readwrite/in_place_components.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace layer_codes = record_layer_codes;

// The reading tests put a hand-made body into a record and take its components off in order. The
// writing tests build a record with the routines, close the file, and compare the bytes read back
// with the expected ones. Each read or write continues where the last one stopped, so the calls
// must follow the order of the fields in the record.
class RecordComponentsTest : public test::ReaderTest {};

// Every descriptor byte read through GETCD, against the role its top three
// bits name and the format its other bits give.
TEST_F(RecordComponentsTest, EveryDescriptorByteReads) {
  struct Descriptor {
    int32_t byte;
    int32_t role;
    int32_t format;
  };
  // The top three bits choose the role and the rest the format: 0xE8 is 111 01000, so role 0 with
  // 0x80, and 0x70 is 011 10000, so role 4 with 0x20.
  const Descriptor named[] = {
      {0xF8, 0, 0xC0}, {0xF0, 0, 0x40}, {0xE8, 0, 0x80}, {0xE0, 0, 0},    {0xD0, 6, 0x40},
      {0xA8, 5, 0x80}, {0x80, -1, 0},   {0x9F, -1, 0},   {0x70, 4, 0x20}, {0x60, 4, 0},
      {0x5F, 3, 0x1F}, {0x3F, 2, 0x1F}, {0x21, 2, 0x01}, {0x00, 1, 0},    {0x1F, 1, 0},
  };
  Bytes body;
  // The byte at offset n has the value n, so the n-th read gives the decoding of descriptor n.
  for (int32_t byte = 0; byte < 256; ++byte) body.push_back(static_cast<uint8_t>(byte));
  const int32_t lu = reading_record(body);
  std::vector<std::pair<int32_t, int32_t>> read(256);
  for (auto& [role, format] : read) {
    int32_t status = -1;
    GETCD(lu, role, format, status);
    ASSERT_EQ(status, 0);
  }
  for (const Descriptor& d : named) {
    EXPECT_EQ(read[static_cast<std::size_t>(d.byte)], std::make_pair(d.role, d.format)) << d.byte;
  }
  // With top bits 100 the low five bits are dropped, and the read still succeeds: the loop above
  // asserted status 0 for these bytes too.
  for (int32_t byte = 0x80; byte <= 0x9F; ++byte) {
    EXPECT_EQ(read[static_cast<std::size_t>(byte)], std::make_pair(-1, 0)) << byte;
  }
  // At the end of the record: END OF RECORD, role and format 0.
  int32_t role = 7;
  // Starts at 7, as role does, so that the zeros expected below show GETCD wrote both.
  int32_t format = 7;
  int32_t status = -1;
  GETCD(lu, role, format, status);
  EXPECT_EQ(status, layer_codes::kEndOfRecord);
  EXPECT_EQ(role, 0);
  EXPECT_EQ(format, 0);
}

// Every descriptor byte read in place gives what GETCD gives, and both give
// the role of its top three bits and the format word of its other bits.
TEST_F(RecordComponentsTest, EveryDescriptorByteReadsAlikeInPlaceAndThroughGetcd) {
  const auto expected = [](int32_t byte) {
    // The two bits change places in significance: the lower one, 0x08, becomes 0x80 and the higher
    // one, 0x10, becomes 0x40. For 0xD0 only 0x10 is set, which gives role 6 with 0x40.
    const int32_t set_format = ((byte & 0x08) != 0 ? 0x80 : 0) | ((byte & 0x10) != 0 ? 0x40 : 0);
    switch (byte >> 5) {
      case 7: return std::make_pair(0, set_format);
      case 6: return std::make_pair(6, set_format);
      case 5: return std::make_pair(5, set_format);
      case 4: return std::make_pair(-1, 0);
      // Just one bit counts for this role, and it moves from 0x10 to 0x20, so 0x7F gives (4, 0x20)
      // and 0x6F gives (4, 0).
      case 3: return std::make_pair(4, (byte & 0x10) != 0 ? 0x20 : 0);
      case 2: return std::make_pair(3, byte & 0x1F);
      case 1: return std::make_pair(2, byte & 0x1F);
      default: return std::make_pair(1, 0);
    }
  };
  Bytes body;
  for (int32_t byte = 0; byte < 256; ++byte) body.push_back(static_cast<uint8_t>(byte));
  for (const bool in_place : {false, true}) {
    // Each pass needs a record of its own, since reading 256 descriptors uses one up.
    const int32_t lu = reading_record(body);
    int32_t ld = 0;
    int32_t status = -1;
    const int32_t record = current_record_of(lu, "GETCD", ld, status);
    ASSERT_NE(record, 0);
    InPlaceComponents components(ld, record);
    for (int32_t byte = 0; byte < 256; ++byte) {
      // No descriptor decodes to -7, so a result left unwritten cannot pass for a real one.
      std::pair<int32_t, int32_t> read{-7, -7};
      if (in_place) {
        ASSERT_TRUE(components.descriptor(read.first, read.second)) << byte;
      } else {
        GETCD(lu, read.first, read.second, status);
        ASSERT_EQ(status, 0);
      }
      EXPECT_EQ(read, expected(byte)) << byte << (in_place ? " in place" : " through GETCD");
    }
  }
}

TEST_F(RecordComponentsTest, DescriptorsWrittenFromRoleAndFormat) {
  struct Written {
    int32_t role;
    int32_t format;
    uint8_t byte;
  };
  // Role 2 keeps the low five bits of the format: 0xE5 becomes 0x05, and with 0x20 for the role
  // the byte is 0x25. Role 4 looks at 0x20 alone, so 0x1F adds nothing to 0x60. Roles -1, 1 and 9
  // all give a zero byte.
  const Written cases[] = {
      {0, 0xC0, 0xF8}, {0, 0x40, 0xF0}, {6, 0x80, 0xC8}, {5, 0xC0, 0xB8}, {4, 0x20, 0x70},
      {4, 0x1F, 0x60}, {3, 0x1F, 0x5F}, {2, 0x1F, 0x3F}, {2, 0xE5, 0x25}, {-1, 0xFF, 0x00},
      {1, 0x1F, 0x00}, {9, 0x1F, 0x00},
  };
  const int32_t lu = open_output("descriptors.dlis");
  int32_t status = -1;
  LUCREA(lu, dlis::kChannelType, 1, 0, status);
  ASSERT_EQ(status, 0);
  Bytes expected;
  for (const Written& w : cases) {
    PUTCD(lu, w.role, w.format, status);
    // Roles -1 and 9 also return 0, so a caller cannot tell from the status that its role was
    // written as a zero byte.
    EXPECT_EQ(status, 0);
    expected.push_back(w.byte);
  }
  // The record has to be written out and the LU closed before the same file is opened again for
  // reading.
  LUWRIT(lu, status);
  CLSSU(lu, 0, status);
  const int32_t in = open_path(folder.path() / "descriptors.dlis");
  int32_t type = 0;
  int32_t explicit_flag = 0;
  int32_t encrypted = 0;
  LUREAD(in, type, explicit_flag, encrypted, status);
  // Four places to spare, so that surplus bytes in the record raise the count and fail the
  // comparison instead of going unseen.
  std::vector<int32_t> bytes(expected.size() + 4);
  int32_t count = 0;
  LUGBBL(in, static_cast<int32_t>(bytes.size()), count, bytes.data(), status);
  // LUGBBL gives one byte per integer, so the values are narrowed, and the unused tail beyond
  // count is left out.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + count), expected);
}

TEST_F(RecordComponentsTest, FieldsReadAsTheirCodes) {
  dlis::Eflr body;
  body.set("CHANNEL", "SET-1")
      .attribute({.label = "LONG-NAME", .count = 300, .representation_code = 20, .units = "m/s"})
      .object({2, 7, "GR"});
  const int32_t lu = reading_record(body.bytes());
  int32_t role = 0;
  int32_t format = 0;
  int32_t status = -1;
  TextBuffer<255> text;
  GETCD(lu, role, format, status);
  EXPECT_EQ(std::make_pair(role, format), std::make_pair(0, 0xC0));
  GETST(lu, text.text_arg(), status);
  EXPECT_EQ(text.trimmed(), "CHANNEL");
  CGCSN(lu, text.text_arg(), status);
  EXPECT_EQ(text.trimmed(), "SET-1");
  GETCD(lu, role, format, status);
  // Label, count, code and units are present, giving 0x10, 0x08, 0x04 and 0x02, together 0x1E. Bit
  // 0x01 is clear because the attribute carries no value.
  EXPECT_EQ(std::make_pair(role, format), std::make_pair(2, 0x1E));
  CGCAL(lu, text.text_arg(), status);
  EXPECT_EQ(text.trimmed(), "LONG-NAME");
  int32_t count = 0;
  IGCAC(lu, count, status);
  // 300 does not fit in one byte, so this also covers a count stored in a longer form.
  EXPECT_EQ(count, 300);
  TextBuffer<10> name;
  CGCAR(lu, name.text_arg(), status);
  EXPECT_EQ(name.trimmed(), "ASCII");
  CGCAU(lu, text.text_arg(), status);
  EXPECT_EQ(text.trimmed(), "m/s");
  GETCD(lu, role, format, status);
  EXPECT_EQ(std::make_pair(role, format), std::make_pair(4, 0x20));
  int32_t origin = 0;
  int32_t copy = 0;
  IGCOR(lu, origin, status);
  IGCCN(lu, copy, status);
  CGCID(lu, text.text_arg(), status);
  EXPECT_EQ(origin, 2);
  EXPECT_EQ(copy, 7);
  EXPECT_EQ(text.trimmed(), "GR");
  EXPECT_EQ(status, 0);
  // The identifier was the last field, so a further read must report the end of the record.
  IGCOR(lu, origin, status);
  EXPECT_EQ(status, layer_codes::kEndOfRecord);
}

TEST_F(RecordComponentsTest, FieldsWrittenAsTheirCodes) {
  const int32_t lu = open_output("fields.dlis");
  int32_t status = -1;
  LUCREA(lu, dlis::kChannelType, 1, 0, status);
  // The format announces the fields that follow, here a type and a name. The next two calls must
  // write exactly those, in that order, or the record would not match its descriptor.
  PUTCD(lu, 0, 0xC0, status);
  CPCST(lu, "CHANNEL", status);
  CPCSN(lu, "SET-1", status);
  PUTCD(lu, 2, 0x1E, status);
  CPCAL(lu, "LONG-NAME", status);
  IPCAC(lu, 300, status);
  IPCAR(lu, 20, status);
  CPCAU(lu, "m/s", status);
  PUTCD(lu, 4, 0x20, status);
  IPCOR(lu, 2, status);
  IPCCN(lu, 7, status);
  CPCID(lu, "GR", status);
  EXPECT_EQ(status, 0);
  LUWRIT(lu, status);
  CLSSU(lu, 0, status);

  dlis::Eflr expected;
  // The same set the reading test takes apart, encoded here by the test's own builder, so that the
  // routines are checked against bytes they did not produce.
  expected.set("CHANNEL", "SET-1")
      .attribute({.label = "LONG-NAME", .count = 300, .representation_code = 20, .units = "m/s"})
      .object({2, 7, "GR"});
  const int32_t in = open_path(folder.path() / "fields.dlis");
  int32_t type = 0;
  int32_t explicit_flag = 0;
  int32_t encrypted = 0;
  LUREAD(in, type, explicit_flag, encrypted, status);
  std::vector<int32_t> bytes(expected.bytes().size() + 4);
  int32_t count = 0;
  LUGBBL(in, static_cast<int32_t>(bytes.size()), count, bytes.data(), status);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + count), expected.bytes());
}

TEST_F(RecordComponentsTest, CodeNames) {
  struct Named {
    uint8_t code;
    std::string_view name;
    int32_t status;
  };
  // Code 200 gets a name made from its number and status 0, while 99 gets an empty name and an
  // error status.
  const Named cases[] = {
      {1, "FSHORT", 0}, {27, "UNITS", 0}, {200, "RPC200", 0}, {99, "", kStatusIllegalRepCode}};
  Bytes body;
  for (const Named& c : cases) body.push_back(c.code);
  const int32_t lu = reading_record(body);
  for (const Named& c : cases) {
    // The starting text shows that the refused code 99 clears the name and does not leave the old
    // one.
    TextBuffer<10> name("junk");
    int32_t status = -1;
    CGCAR(lu, name.text_arg(), status);
    // The code is widened to int because a uint8_t would print as a character.
    EXPECT_EQ(name.trimmed(), c.name) << int{c.code};
    EXPECT_EQ(status, c.status) << int{c.code};
  }
}

// Every member of the family refuses a LIS LU under its own name (the code
// name reader under IGCAR's), and the descriptor routines check the LU.
TEST_F(RecordComponentsTest, LisLusAndBadLusAreRefused) {
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, 0, status);
  // The format is set straight in the LU's row, so the refusals can be tested without opening a
  // file.
  lu_row(lu)->format = 1;
  int32_t role = 0;
  int32_t format = 0;
  int32_t value = 0;
  TextBuffer<20> text;
  GETCD(lu, role, format, status);
  EXPECT_EQ(status, layer_codes::kOnlyOnFormat);
  PUTCD(lu, 0, 0, status);
  IGCOR(lu, value, status);
  CGCAR(lu, text.text_arg(), status);
  CPCAU(lu, "m", status);
  const std::vector<test::Signalled> refusals = test::signals(layer_codes::kOnlyOnFormat);
  ASSERT_EQ(refusals.size(), 5u);
  // In the order of the calls above, because the signals are compared by position.
  const std::vector<std::string> names = {"GETCD", "PUTCD", "IGCOR", "IGCAR", "CPCAU"};
  for (std::size_t k = 0; k < names.size(); ++k) {
    EXPECT_EQ(refusals[k].routine, names[k]);
    EXPECT_EQ(refusals[k].args, (std::vector<std::string>{names[k], "DLIS"}));
  }
  GETCD(33, role, format, status);
  EXPECT_EQ(status, 331476);
  // This test obtained a single LU, so the number after it was not handed out here. It is refused
  // with another code than LU 33.
  PUTCD(lu + 1, 0, 0, status);
  EXPECT_EQ(status, 331492);
}

TEST_F(RecordComponentsTest, CursorsUnpositionedByLevel) {
  namespace cw = context_words;
  const int32_t context = new_context();
  auto fill = [&] {
    int32_t* block = context_block(context);
    // Each cursor word gets a value of its own, 10 for the first up to 60 for the sixth, so a -1
    // shows exactly which word was cleared.
    for (int32_t w = cw::kLu; w <= cw::kTemplate; ++w) block[w] = 10 * w;
  };
  auto cursors = [&] {
    const int32_t* block = context_block(context);
    return std::vector<int32_t>(block + cw::kLu, block + cw::kTemplate + 1);
  };
  struct Level {
    int32_t level;
    std::vector<int32_t> after;
  };
  // Levels do not follow the order of the words: level 0 clears the third, 1 the first, 2 the
  // second, 3 the fourth and 4 the fifth. Levels 5 and -1 change nothing and still return 0, and
  // none of those listed touches the sixth.
  const Level levels[] = {
      {0, {10, 20, -1, 40, 50, 60}}, {1, {-1, 20, 30, 40, 50, 60}}, {2, {10, -1, 30, 40, 50, 60}},
      {3, {10, 20, 30, -1, 50, 60}}, {4, {10, 20, 30, 40, -1, 60}}, {5, {10, 20, 30, 40, 50, 60}},
      {-1, {10, 20, 30, 40, 50, 60}},
  };
  for (const Level& l : levels) {
    // Filled again for every level, otherwise the -1 of an earlier level would still be there.
    fill();
    int32_t status = -1;
    UNPOSC(context, l.level, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cursors(), l.after) << l.level;
  }
  fill();
  int32_t status = -1;
  UNPOS(context, status);
  // Unlike the single levels, UNPOS clears all six words, the template's included.
  EXPECT_EQ(cursors(), std::vector<int32_t>(6, -1));

  // Two kinds of bad context are tried: one given back with DEAACX before use, and a number far
  // out of range. Each must be signalled once, under the name of the routine called.
  int32_t freed = new_context();
  DEAACX(freed, status);
  UNPOSC(freed, 0, status);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  UNPOS(100000, status);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  const std::vector<test::Signalled> invalid = test::signals(store_codes::kInvalidContext);
  ASSERT_EQ(invalid.size(), 2u);
  EXPECT_EQ(invalid[0].routine, "UNPOSC");
  EXPECT_EQ(invalid[1].routine, "UNPOS");
}

}  // namespace
}  // namespace wellio
