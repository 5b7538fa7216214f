// What the API's frame keeps of its FRAME object, wherever the set's
// template puts each attribute: every field is the one of its label, as
// GetAttribute finds it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace frame_fields_tests {

namespace dlis = api_test::dlis;
namespace rp66 = api_test::rp66;

// Writes a DLIS file whose frames carry their attributes in three template layouts, reads it back
// through the API and checks that each value turns up under its own label. The test builds the
// channels and FRAME sets, opens the file, reads sets, channels and then frames, and flattens each
// frame into one line of text with shown(). That line must equal a hand-written one, so a
// misplaced value shows up as a text difference. Description, index type and direction are then
// compared with what GetAttribute finds in the same open file.
class FrameFields : public api_test::ApiTest {};

// Everything a frame shows of its FRAME object, as one text.
std::string shown(Rp66Frame& frame) {
  std::string out;
  // One string serves every getter, so a getter that left it alone for a missing attribute would
  // show the previous field's text: SHORT's index type would read 'Short' instead of ''.
  std::string text;
  frame.GetDescription(text);
  out += "description '" + text + "'";
  frame.GetIndexType(text);
  out += " index type '" + text + "'";
  frame.GetDirection(text);
  out += " direction '" + text + "'";
  float value = 0;
  frame.GetSpacing(value, text);
  // std::to_string prints six decimals, so 0.5 becomes "0.500000". The numbers in the test are
  // exact in single precision, which keeps the text free of rounding.
  out += " spacing " + std::to_string(value) + " '" + text + "'";
  out += " encrypted " + std::to_string(frame.GetEncrypted());
  frame.GetIndexMin(value, text);
  out += " min " + std::to_string(value) + " '" + text + "'";
  frame.GetIndexMax(value, text);
  out += " max " + std::to_string(value) + " '" + text + "'";
  out += " channels";
  // Channels come out in the order the frame lists them, not that of the CHANNEL set: BACK gives
  // "TIME DEPT" although DEPT is written first.
  for (const Rp66Channel* channel : *frame.GetChannels()) {
    channel->GetName(text);
    out += " " + text;
  }
  return out;
}

// Three FRAME sets whose templates hold the frame's attributes in other
// places (the second in reverse behind an attribute of no interest, with
// DESCRIPTION twice: the first answers; the third with only two of them,
// the others shown empty), objects that stop before the template's end or
// leave an attribute absent.
TEST_F(FrameFields, EachAttributeIsTheOneOfItsLabelWhereverTheTemplatePutsIt) {
  // These helpers set no representation code, so the value takes the one its template column
  // declares; the encoding here must match that column.
  auto ascii = [](std::string text) { return rp66::encode(rp66::ASCII, {std::move(text)}); };
  auto ident = [](std::string text) { return rp66::encode(rp66::IDENT, {std::move(text)}); };
  // Units go on the object's own attribute because the templates declare none; a frame without the
  // attribute therefore shows '' as its units.
  auto real = [](double value, const char* units) {
    return dlis::Attribute{.units = std::string(units), .value = rp66::encode(rp66::FSINGL, {value})};
  };
  auto names = [](std::vector<rp66::Element> values) {
    // The count has to be written for a list of names, since an attribute that gives none stands
    // for a single value.
    const auto count = static_cast<uint32_t>(values.size());
    return dlis::Attribute{.count = count, .value = rp66::encode(rp66::OBNAME, values)};
  };
  std::vector<dlis::ChannelFields> channels(3);
  // Origin 4 and copy 0 are repeated in the frames' CHANNELS values; all three parts of a name
  // must agree for a frame to find its channel.
  channels[0].name = {4, 0, "DEPT"};
  channels[1].name = {4, 0, "GR"};
  channels[2].name = {4, 0, "TIME"};
  dlis::Eflr in_order;
  // An object's attributes are matched to the template by position, so the values after ALL must
  // follow the labels above them one for one. The blanks that end "Depth frame  " are expected to
  // be gone when read.
  in_order.set("FRAME", "IN-ORDER")
      .attribute({.label = "DESCRIPTION", .representation_code = rp66::ASCII})
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "DIRECTION", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FSINGL})
      .attribute({.label = "ENCRYPTED", .representation_code = rp66::USHORT})
      .attribute({.label = "INDEX-MIN", .representation_code = rp66::FSINGL})
      .attribute({.label = "INDEX-MAX", .representation_code = rp66::FSINGL})
      .object({4, 0, "ALL"})
      .attribute({.value = ascii("Depth frame  ")})
      .attribute(names({rp66::ObName{4, 0, "DEPT"}, rp66::ObName{4, 0, "GR"}}))
      .attribute({.value = ident("BOREHOLE-DEPTH")})
      .attribute({.value = ident("INCREASING")})
      .attribute(real(0.5, "m"))
      .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{1}})})
      .attribute(real(100.0, "m"))
      .attribute(real(200.0, "m"))
      // CHANNELS absent, the rest left out.
      .object({4, 0, "SHORT"})
      .attribute({.value = ascii("Short")})
      .absent_attribute();
  dlis::Eflr reversed;
  // BACK's first value, 60 s, falls on INDEX-MAX and its last two on the two DESCRIPTION columns.
  // Its INDEX-MIN of 0 differs from a missing one only by the units 's'. In FRONT the empty
  // attribute holds the INDEX-MIN place, so that "S" lands on OTHER and not one column early.
  reversed.set("FRAME", "REVERSED")
      .attribute({.label = "INDEX-MAX", .representation_code = rp66::FSINGL})
      .attribute({.label = "INDEX-MIN", .representation_code = rp66::FSINGL})
      .attribute({.label = "OTHER", .representation_code = rp66::ASCII})
      .attribute({.label = "ENCRYPTED", .representation_code = rp66::USHORT})
      .attribute({.label = "SPACING", .representation_code = rp66::FSINGL})
      .attribute({.label = "DIRECTION", .representation_code = rp66::IDENT})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "DESCRIPTION", .representation_code = rp66::ASCII})
      .attribute({.label = "DESCRIPTION", .representation_code = rp66::ASCII})
      .object({4, 0, "BACK"})
      .attribute(real(60.0, "s"))
      .attribute(real(0.0, "s"))
      .attribute({.value = ascii("not shown")})
      .absent_attribute()
      .attribute(real(2.0, "s"))
      .attribute({.value = ident("DECREASING")})
      .attribute({.value = ident("TIME")})
      .attribute(names({rp66::ObName{4, 0, "TIME"}, rp66::ObName{4, 0, "DEPT"}}))
      .attribute({.value = ascii("First")})
      .attribute({.value = ascii("Second")})
      // Only the first three: the others are not there.
      .object({4, 0, "FRONT"})
      .attribute(real(9.0, "ms"))
      .attribute({})
      .attribute({.value = ascii("S")});
  dlis::Eflr sparse;
  sparse.set("FRAME", "SPARSE")
      .attribute({.label = "OTHER", .representation_code = rp66::ASCII})
      .attribute({.label = "INDEX-MAX", .representation_code = rp66::FSINGL})
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .object({4, 0, "FEW"})
      .attribute({.value = ascii("not shown")})
      .attribute(real(5.0, "m"))
      .attribute(names({rp66::ObName{4, 0, "GR"}}))
      // Only the attribute of no interest.
      .object({4, 0, "FEWER"})
      .attribute({.value = ascii("not shown")});
  dlis::DlisFile unit;
  // The order of the sets here, and of the objects in each, is the order of the rows in the
  // expected table.
  unit.label(1, "FRAMES")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "FRAMES"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(channels))
      .eflr(dlis::kFrameType, in_order.bytes())
      .eflr(dlis::kFrameType, reversed.bytes())
      .eflr(dlis::kFrameType, sparse.bytes());
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("frames.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  // Channels are read before frames because a frame's GetChannels hands out pointers to the file's
  // channel objects.
  file.ReadChannelObjects();

  // The same texts from GetAttribute by label.
  auto first_by_label = [&](const std::string& id, const char* label) {
    Rp66Repcode type = kRp66NoType;
    std::string units;
    std::vector<platform::Variant> values;
    // The lookup uses the bare identifier, so each frame's name has to be unique across the three
    // sets.
    file.GetAttribute("FRAME", id.c_str(), label, type, units, values);
    std::string text;
    // An attribute without values gives an empty text, which is also what the frame's getters show
    // for it.
    if (!values.empty()) Rp66OleVarToCString(text, values.front());
    return text;
  };
  struct Expected {
    std::string id;
    std::string shown;
  };
  // Rows are paired with frames by position alone; a new object needs its row at the same place.
  const Expected expected[] = {
      {"ALL",
       "description 'Depth frame' index type 'BOREHOLE-DEPTH' direction 'INCREASING' spacing "
       "0.500000 'm' encrypted 1 min 100.000000 'm' max 200.000000 'm' channels DEPT GR"},
      {"SHORT",
       "description 'Short' index type '' direction '' spacing 0.000000 '' encrypted 0 min "
       "0.000000 '' max 0.000000 '' channels"},
      {"BACK",
       "description 'First' index type 'TIME' direction 'DECREASING' spacing 2.000000 's' "
       "encrypted 0 min 0.000000 's' max 60.000000 's' channels TIME DEPT"},
      {"FRONT",
       "description '' index type '' direction '' spacing 0.000000 '' encrypted 0 min 0.000000 "
       "'' max 9.000000 'ms' channels"},
      {"FEW",
       "description '' index type '' direction '' spacing 0.000000 '' encrypted 0 min 0.000000 "
       "'' max 5.000000 'm' channels GR"},
      {"FEWER",
       "description '' index type '' direction '' spacing 0.000000 '' encrypted 0 min 0.000000 "
       "'' max 0.000000 '' channels"},
  };
  Rp66File::FrameList& frames = *file.ReadFrameObjects();
  // The loop indexes frames by the table's size, so a shorter list has to end the test here.
  ASSERT_EQ(frames.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    const Expected& e = expected[k];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(shown(*frames[k]), e.shown);
    std::string text;
    frames[k]->GetDescription(text);
    // Only the three text fields are checked both ways; numbers, units and channels rest on the
    // expected line above. For BACK both ways must give "First".
    EXPECT_EQ(text, first_by_label(e.id, "DESCRIPTION"));
    frames[k]->GetIndexType(text);
    EXPECT_EQ(text, first_by_label(e.id, "INDEX-TYPE"));
    frames[k]->GetDirection(text);
    EXPECT_EQ(text, first_by_label(e.id, "DIRECTION"));
  }
}

}  // namespace frame_fields_tests
}  // namespace framesrv
