// The typed channel getters and GETLSC on the current frame of DLIS and LIS
// frame types: their checks and failure trailer, subfields, units and
// conversions, element runs, the LIS pseudo-channel and samples, and texts
// piece by piece.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/rp66_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/text_segments.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/lis_frame_files.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr uint8_t kFsing1 = 3;  // a value and its error, two 4-byte reals
const std::string kLongText = std::string(100, 'A') + std::string(100, 'B') + std::string(100, 'C');

// Slots of the getters' DLIS frame type.
enum GetterSlot : int32_t {
  kTimeSlot = 1,   // FSINGL "s": 2
  kArraySlot,      // FSINGL "cm", 5 elements: 0.25 -0.25 3 4 -999.25
  kPairSlot,       // FSING1, 3 elements: (1, 0.1) (2, 0.2) (3, 0.3)
  kSlownessSlot,   // FSINGL "us/ft", 2 elements: 100 0
  kNameSlot,       // OBNAME: (1, 0, "ABC")
  kTextSlot,       // ASCII: 300 characters
};

Bytes getter_frame_body() {
  Bytes body = test::frame_record_head("F1", 1);
  rp66::put_fsingl(body, 2.0F);
  for (const float v : {0.25F, -0.25F, 3.0F, 4.0F, -999.25F}) rp66::put_fsingl(body, v);
  for (const float v : {1.0F, 0.1F, 2.0F, 0.2F, 3.0F, 0.3F}) rp66::put_fsingl(body, v);
  for (const float v : {100.0F, 0.0F}) rp66::put_fsingl(body, v);
  rp66::put_obname(body, {1, 0, "ABC"});
  rp66::put_ascii(body, kLongText);
  return body;
}

// One getter call as text: status, number of values, the values.
struct GetterOutcome {
  int32_t status = -1;
  int32_t number = -1;
  std::vector<std::string> values{};
};

using GetterCall = std::function<GetterOutcome(int32_t lu, int32_t ftid, int32_t slot,
                                               int32_t first, int32_t count, int32_t subfield,
                                               std::string_view units)>;
struct GetterMember {
  std::string name;
  GetterCall call;
};

template <class T>
std::vector<std::string> first_values(const std::vector<T>& values, int32_t number) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < number && i < static_cast<int32_t>(values.size()); ++i) {
    std::ostringstream out;
    out << values[static_cast<std::size_t>(i)];
    texts.push_back(out.str());
  }
  return texts;
}

template <class T, auto Getter>
GetterOutcome numeric_getter(int32_t lu, int32_t ftid, int32_t slot, int32_t first, int32_t count,
                             int32_t subfield, std::string_view units) {
  std::vector<T> values(16);
  GetterOutcome o;
  o.number = 77;
  Getter(lu, ftid, slot, first, count, subfield, units, values.data(), o.number, o.status);
  o.values = first_values(values, o.number);
  return o;
}

GetterOutcome text_getter(int32_t lu, int32_t ftid, int32_t slot, int32_t first, int32_t count,
                          int32_t subfield, std::string_view units) {
  std::vector<char> chars(16 * 24, '#');
  GetterOutcome o;
  o.number = 77;
  FMGCCH(lu, ftid, slot, first, count, subfield, units, TextArray(chars.data(), 24, 16), o.number,
         o.status);
  for (int32_t i = 0; i < o.number && i < 16; ++i) {
    std::string text(chars.data() + 24 * i, 24);
    text.erase(text.find_last_not_of(' ') + 1);
    o.values.push_back(text);
  }
  return o;
}

constexpr auto get_integers = numeric_getter<int32_t, FMGICH>;
constexpr auto get_reals = numeric_getter<float, FMGRCH>;
constexpr auto get_doubles = numeric_getter<double, FMGDCH>;
constexpr auto get_logicals = numeric_getter<int32_t, FMGLCH>;

std::vector<GetterMember> getter_members() {
  return {{"FMGICH", get_integers},
          {"FMGRCH", get_reals},
          {"FMGDCH", get_doubles},
          {"FMGLCH", get_logicals},
          {"FMGCCH", text_getter}};
}

class ChannelGettersTest : public test::LisFrameTest {
 protected:
  void SetUp() override {
    test::LisFrameTest::SetUp();
    lu_ = read_unit(test::DlisUnitSpec{
        .channels = {{.name = {1, 0, "TIME"}, .units = "s"},
                     {.name = {1, 0, "ARR"}, .units = "cm", .dimension = {5}, .element_limit = {5}},
                     {.name = {1, 0, "PAIR"}, .code = kFsing1, .dimension = {3}, .element_limit = {3}},
                     {.name = {1, 0, "DT"}, .units = "us/ft", .dimension = {2}, .element_limit = {2}},
                     {.name = {1, 0, "NAME"}, .code = rp66::OBNAME},
                     {.name = {1, 0, "TXT"}, .code = rp66::ASCII}},
        .frames = {{.name = {1, 0, "F1"},
                    .channels = {{1, 0, "TIME"}, {1, 0, "ARR"}, {1, 0, "PAIR"}, {1, 0, "DT"},
                                 {1, 0, "NAME"}, {1, 0, "TXT"}}}},
        .frame_records = {getter_frame_body()}});
    ft_ = ftid_of(lu_, "F1");
  }
  void read_frame() {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(lu_, ftid, number, status);
    ASSERT_EQ(status, 0);
    test::signalled.clear();
  }
  // The trailer signalled under the getter's name for the slot.
  void expect_trailer(const std::string& routine, int32_t slot) const {
    const std::vector<test::Signalled> trailers = test::signals(frame_codes::kErrorGettingValues);
    ASSERT_EQ(trailers.size(), 1u) << routine;
    EXPECT_EQ(trailers[0].routine, routine);
    EXPECT_EQ(trailers[0].args, (std::vector<std::string>{std::to_string(lu_), std::to_string(ft_),
                                                           std::to_string(slot)}));
  }

  int32_t lu_ = -1;
  int32_t ft_ = -1;
};

TEST_F(ChannelGettersTest, EveryMemberChecksAlike) {
  read_frame();
  const int32_t record = frame_word(test::descriptor_of(lu_, ft_), fd_words::kCurrentRecord);
  for (const GetterMember& m : getter_members()) {
    SCOPED_TRACE(m.name);
    // A count of 0: nothing read, the record's cursor where it was.
    const int32_t cursor = at(record, lr_words::kCursorPosition);
    GetterOutcome o = m.call(lu_, ft_, kArraySlot, 1, 0, 0, "\"");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.number, 0);
    EXPECT_EQ(at(record, lr_words::kCursorPosition), cursor);
    // Past the last element: the count cut, a warning, status 0.
    test::signalled.clear();
    o = m.call(lu_, ft_, kArraySlot, 3, 10, 0, "\"");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.number, 3);
    const std::vector<test::Signalled> cut = test::signals(frame_codes::kMaxElementsTooLarge);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].args, (std::vector<std::string>{std::to_string(lu_), std::to_string(ft_), "10",
                                                      "2", "3"}));
    // First element 0: the failure, the trailer, the number left.
    test::signalled.clear();
    o = m.call(lu_, ft_, kArraySlot, 0, 1, 0, "\"");
    EXPECT_EQ(o.status, frame_codes::kInvalidFirstElement);
    EXPECT_EQ(o.number, 77);
    expect_trailer(m.name, kArraySlot);
    // Subfield 2 of a simple code.
    test::signalled.clear();
    o = m.call(lu_, ft_, kArraySlot, 1, 1, 2, "\"");
    EXPECT_EQ(o.status, kStatusInvalidSubfield);
    expect_trailer(m.name, kArraySlot);
    // A slot past the channels.
    test::signalled.clear();
    o = m.call(lu_, ft_, 7, 1, 1, 0, "\"");
    EXPECT_EQ(o.status, frame_codes::kIllegalSlot);
    // Subfield 0 of an OBNAME: the identifier.
    o = m.call(lu_, ft_, kNameSlot, 1, 1, 0, "\"");
    if (m.name == "FMGCCH") {
      EXPECT_EQ(o.status, 0);
      EXPECT_EQ(o.values, (std::vector<std::string>{"ABC"}));
    }
    // FSING1 subfield 2: the errors, 8 bytes apart.
    o = m.call(lu_, ft_, kPairSlot, 1, 3, 2, "\"");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.number, 3);
  }
}

TEST_F(ChannelGettersTest, NoFrameYetIsFrameNotOpen) {
  for (const GetterMember& m : getter_members()) {
    test::signalled.clear();
    const GetterOutcome o = m.call(lu_, ft_, kTimeSlot, 1, 1, 0, "\"");
    EXPECT_EQ(o.status, frame_codes::kFrameNotOpen) << m.name;
    EXPECT_EQ(o.number, 77) << m.name;
    expect_trailer(m.name, kTimeSlot);
  }
}

TEST_F(ChannelGettersTest, ValuesInTheUnitsAsked) {
  read_frame();
  // Nearest integers of converted values, halves away from zero.
  EXPECT_EQ(get_integers(lu_, ft_, kArraySlot, 1, 2, 0, "mm").values,
            (std::vector<std::string>{"3", "-3"}));
  // No absent-value marker: -999.25 converts like any value.
  EXPECT_EQ(get_reals(lu_, ft_, kArraySlot, 5, 1, 0, "mm").values,
            (std::vector<std::string>{"-9992.5"}));
  EXPECT_EQ(get_doubles(lu_, ft_, kArraySlot, 3, 2, 0, "m").values,
            (std::vector<std::string>{"0.03", "0.04"}));
  // The channel's own unit and the double quote read as stored.
  EXPECT_EQ(get_reals(lu_, ft_, kArraySlot, 1, 1, 0, "cm").values,
            (std::vector<std::string>{"0.25"}));
  // FSING1's errors, converted element by element.
  const GetterOutcome errors = get_doubles(lu_, ft_, kPairSlot, 1, 3, 2, "\"");
  EXPECT_EQ(errors.values, (std::vector<std::string>{"0.1", "0.2", "0.3"}));
  // A slowness in a velocity unit: reciprocals, 0 staying 0.
  const GetterOutcome speed = get_doubles(lu_, ft_, kSlownessSlot, 1, 2, 0, "ft/s");
  EXPECT_EQ(speed.status, 0);
  ASSERT_EQ(speed.number, 2);
  EXPECT_NEAR(std::stod(speed.values[0]), 10000.0, 1e-6);
  EXPECT_EQ(speed.values[1], "0");
  const GetterOutcome speed_text = text_getter(lu_, ft_, kSlownessSlot, 1, 2, 0, "ft/s");
  EXPECT_EQ(speed_text.number, 2);
  EXPECT_NEAR(std::stod(speed_text.values[0]), 10000.0, 1e-3);
  EXPECT_EQ(std::stod(speed_text.values[1]), 0.0);
  // Metres from seconds: the units' failure and the trailer.
  test::signalled.clear();
  const GetterOutcome metres = get_reals(lu_, ft_, kTimeSlot, 1, 1, 0, "m");
  EXPECT_EQ(metres.status, unit_codes::kDifferentGroups);
  EXPECT_EQ(metres.number, 77);
  expect_trailer("FMGRCH", kTimeSlot);
  // Logical values are never converted: a warning, the values as stored.
  test::signalled.clear();
  const GetterOutcome logical = get_logicals(lu_, ft_, kArraySlot, 1, 2, 0, "mm");
  EXPECT_EQ(logical.status, 0);
  EXPECT_EQ(test::signals(frame_codes::kLogicalUnits).size(), 1u);
}

TEST_F(ChannelGettersTest, LongTextsComePieceByPiece) {
  read_frame();
  char buffer[128];
  FixedText text(buffer);
  std::vector<int32_t> characters;
  std::vector<std::string> pieces;
  for (const int32_t start : {1, 129, 257, 301}) {
    int32_t count = -1;
    int32_t length = -1;
    int32_t status = -1;
    GETLSC(lu_, ft_, kTextSlot, 0, 1, start, count, text, length, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(length, 300);
    characters.push_back(count);
    pieces.emplace_back(text.view());
  }
  EXPECT_EQ(characters, (std::vector<int32_t>{128, 128, 44, 0}));
  EXPECT_EQ(pieces[0], kLongText.substr(0, 128));
  EXPECT_EQ(pieces[1], kLongText.substr(128, 128));
  EXPECT_EQ(pieces[2], kLongText.substr(256) + std::string(84, ' '));
  EXPECT_EQ(pieces[3], std::string(128, ' '));
  // A number formatted as text, its length without trailing blanks.
  int32_t count = -1;
  int32_t length = -1;
  int32_t status = -1;
  GETLSC(lu_, ft_, kArraySlot, 0, 4, 1, count, text, length, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::stod(std::string(text.trimmed())), 4.0);
  EXPECT_EQ(length, static_cast<int32_t>(text.trimmed().size()));
  // A start before the text is refused, not read.
  test::signalled.clear();
  GETLSC(lu_, ft_, kTextSlot, 0, 1, 0, count, text, length, status);
  EXPECT_EQ(status, frame_codes::kInvalidFirstElement);
  EXPECT_EQ(count, 0);
  expect_trailer("GETLSC", kTextSlot);
}

// The index-channel LIS file, with a channel of four characters.
class LisChannelGettersTest : public test::LisFrameTest {};

TEST_F(LisChannelGettersTest, LisValuesTextsAndThePseudoChannel) {
  std::vector<testsupport::lis::DatumSpec> specs = test::index_channel_channels();
  testsupport::lis::DatumSpec tags = test::lis_channel("TAGS");
  tags.representation_code = testsupport::lis::LIS65;
  specs.push_back(tags);
  Bytes record = test::index_channel_record(100.75F, 1, 1);
  const Bytes letters = testsupport::text_bytes("WXYZ");
  record.insert(record.end(), letters.begin(), letters.end());
  const int32_t lu = lis_unit(test::lis_frame_unit(test::index_channel_entries(), specs, {record}));
  const int32_t f1 = lis_ftid(lu, 1);
  const int32_t f4 = lis_ftid(lu, 4);
  int32_t ftid = 0;
  int32_t number = 0;
  int32_t status = -1;
  while (ftid != f1) {
    NXTFRM(lu, ftid, number, status);
    ASSERT_EQ(status, 0);
  }
  // Elements of a LIS alphanumeric channel are one character each.
  const GetterOutcome letters_got = text_getter(lu, f1, 2, 2, 3, 0, "\"");
  EXPECT_EQ(letters_got.values, (std::vector<std::string>{"X", "Y", "Z"}));
  char buffer[8];
  FixedText text(buffer);
  int32_t count = -1;
  int32_t length = -1;
  GETLSC(lu, f1, 2, 0, 4, 1, count, text, length, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(text.trimmed(), "Z");
  // The pseudo-channel: one value, the index, whatever the count; as text
  // too.
  const GetterOutcome index = get_reals(lu, f4, 1, 1, 1, 0, "\"");
  EXPECT_EQ(index.number, 1);
  EXPECT_EQ(index.values, (std::vector<std::string>{"100.75"}));
  const GetterOutcome in_inches = get_doubles(lu, f4, 1, 1, 1, 0, "in");
  EXPECT_EQ(in_inches.values, (std::vector<std::string>{"1209"}));
  GETLSC(lu, f4, 1, 0, 1, 1, count, text, length, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::stod(std::string(text.view().substr(0, static_cast<std::size_t>(count)))), 100.75);
  const GetterOutcome index_text = text_getter(lu, f4, 1, 1, 1, 0, "\"");
  EXPECT_EQ(std::stod(index_text.values.at(0)), 100.75);
}

}  // namespace
}  // namespace wellio
