/*
 * Compares the bodies of the standard sets, file header, origin, channel and frame, with bytes
 * written out by hand. Each body is a set component, a template of attribute labels and codes, and
 * then objects whose attributes follow the template's order. The origin set of version 1 is long,
 * so its expected bytes are put together with Eflr instead. The tests fix which values are
 * written, which are left out as absent, and what defaults an object gets.
 */
#include "testsupport/dlis_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "testsupport/eflr.h"

namespace testsupport::dlis {
namespace {

// Joins hex and text pieces in order, so an expected body can be laid out one component to a line.
Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) put_bytes(out, p);
  return out;
}

TEST(DlisSets, FileHeaderHasTheStandardFixedLayout) {
  Bytes body = file_header_body(7, "ABC", {1, 0, "1"});
  // In these dumps F0 opens a set, 34 a template attribute with label and code, 70 an object, and
  // 21 an attribute that gives only its value. Texts carry their length in front: 0x41 is 65, the
  // three letters and 62 blanks.
  Bytes expected = joined({
      from_hex("F0 0B"), text_bytes("FILE-HEADER"),
      from_hex("34 0F"), text_bytes("SEQUENCE-NUMBER"), from_hex("14"),
      from_hex("34 02"), text_bytes("ID"), from_hex("14"),
      from_hex("70 01 00 01"), text_bytes("1"),
      from_hex("21 0A"), text_bytes("         7"),
      from_hex("21 41"), text_bytes("ABC" + std::string(62, ' ')),
  });
  EXPECT_EQ(body, expected);
  // Readers take the two values from these body offsets.
  EXPECT_EQ(std::string(body.begin() + 43, body.begin() + 53), "         7");
  EXPECT_EQ(std::string(body.begin() + 55, body.begin() + 58), "ABC");
  // 13 bytes for the set, 18 and 5 for the template and 5 for the object name make 41. The values
  // then take 2 + 10 and 2 + 65, so they start at 43 and 55 and the body ends at 120.
  EXPECT_EQ(body.size(), 120u);
}

TEST(DlisSets, V2FileHeaderToKnownBytes) {
  Bytes body = file_header_body_v2(
      {.name = {5, 0, "FILE-HEADER"}, .sequence_number = 7, .id = "ABC", .further_number = 1});
  // Unlike the version 1 header, the sequence number is a four-byte number and the ID takes only
  // its own length, so there are no fixed offsets. The three closing zeros mark the
  // content-standard attributes as absent.
  Bytes expected = joined({
      from_hex("F4 05 0B"), text_bytes("FILE-HEADER"), from_hex("00 00 00 01"),
      from_hex("34 0F"), text_bytes("SEQUENCE-NUMBER"), from_hex("11"),
      from_hex("34 02"), text_bytes("ID"), from_hex("14"),
      from_hex("34 12"), text_bytes("END-OF-STORAGE-SET"), from_hex("1A"),
      from_hex("34 15"), text_bytes("CONTENT-STANDARD-CODE"), from_hex("11"),
      from_hex("30 10"), text_bytes("CONTENT-STANDARD"),
      from_hex("30 18"), text_bytes("CONTENT-STANDARD-EDITION"),
      from_hex("70 05 00 0B"), text_bytes("FILE-HEADER"),
      from_hex("21 00 00 00 07"),
      from_hex("21 03"), text_bytes("ABC"),
      from_hex("21 00"),
      from_hex("00 00 00"),
  });
  EXPECT_EQ(to_hex(body), to_hex(expected));
}

TEST(DlisSets, V2OriginHasASchemaCodeOrAnAbsentOne) {
  // The copy number 300 is over 127 and takes two bytes with the top bit set: 0x8000 + 0x012C
  // gives 81 2C. The second origin sets only its name, so it shows the defaults: empty texts, 1
  // for both numbers, and a schema code written as absent (00) instead of zero.
  Bytes body = origin_body_v2(3, {{.name = {3, 300, "O"},
                                   .file_id = "F",
                                   .file_set_name = "S",
                                   .file_set_number = 2,
                                   .file_number = 4,
                                   .file_type = "T",
                                   .schema_code = 9},
                                  {.name = {4, 0, "P"}}});
  Bytes expected = joined({
      from_hex("F0 03 06"), text_bytes("ORIGIN"),
      from_hex("34 07"), text_bytes("FILE-ID"), from_hex("14"),
      from_hex("34 0D"), text_bytes("FILE-SET-NAME"), from_hex("13"),
      from_hex("34 0F"), text_bytes("FILE-SET-NUMBER"), from_hex("11"),
      from_hex("34 0B"), text_bytes("FILE-NUMBER"), from_hex("11"),
      from_hex("34 09"), text_bytes("FILE-TYPE"), from_hex("13"),
      from_hex("34 0D"), text_bytes("CREATION-TIME"), from_hex("15"),
      from_hex("34 0B"), text_bytes("SCHEMA-CODE"), from_hex("11"),
      from_hex("70 03 81 2C 01"), text_bytes("O"),
      from_hex("21 01"), text_bytes("F"),
      from_hex("21 01"), text_bytes("S"),
      from_hex("21 00 00 00 02"),
      from_hex("21 00 00 00 04"),
      from_hex("21 01"), text_bytes("T"),
      from_hex("21 64 21 01 00 00 00 00 00"),
      from_hex("21 00 00 00 09"),
      from_hex("70 04 00 01"), text_bytes("P"),
      from_hex("21 00"),
      from_hex("21 00"),
      from_hex("21 00 00 00 01"),
      from_hex("21 00 00 00 01"),
      from_hex("21 00"),
      from_hex("21 64 21 01 00 00 00 00 00"),
      from_hex("00"),
  });
  EXPECT_EQ(to_hex(body), to_hex(expected));
}

TEST(DlisSets, ChannelSetToKnownBytes) {
  // One dimension value fits the template's count of one and is written under 21; {2, 3} must
  // state its count, hence 29 02 02 03. The empty unit is still a present value, a text of length
  // zero (21 00).
  Bytes body = channel_body({{{1, 0, "GR"}, "Gamma", rp66::FSINGL, "gAPI", {1}},
                             {{1, 0, "IM"}, "Image", rp66::SNORM, "", {2, 3}}});
  Bytes expected = joined({
      from_hex("F0 07"), text_bytes("CHANNEL"),
      from_hex("34 09"), text_bytes("LONG-NAME"), from_hex("14"),
      from_hex("34 13"), text_bytes("REPRESENTATION-CODE"), from_hex("0F"),
      from_hex("34 05"), text_bytes("UNITS"), from_hex("1B"),
      from_hex("34 09"), text_bytes("DIMENSION"), from_hex("12"),
      from_hex("70 01 00 02"), text_bytes("GR"),
      from_hex("21 05"), text_bytes("Gamma"),
      from_hex("21 02"),
      from_hex("21 04"), text_bytes("gAPI"),
      from_hex("21 01"),
      from_hex("70 01 00 02"), text_bytes("IM"),
      from_hex("21 05"), text_bytes("Image"),
      from_hex("21 0D"),
      from_hex("21 00"),
      from_hex("29 02 02 03"),
  });
  EXPECT_EQ(to_hex(body), to_hex(expected));
}

TEST(DlisSets, FrameSetToKnownBytes) {
  // The channel list states its count even for a single channel (29 01). An empty index type
  // becomes an absent attribute (00), where an empty channel unit is kept as an empty text.
  Bytes body = frame_body({{{1, 0, "F1"}, {{1, 0, "DEP"}, {1, 0, "GR"}}, "BOREHOLE-DEPTH"},
                           {{1, 0, "F2"}, {{1, 0, "GR"}}, ""}});
  Bytes expected = joined({
      from_hex("F0 05"), text_bytes("FRAME"),
      from_hex("34 08"), text_bytes("CHANNELS"), from_hex("17"),
      from_hex("34 0A"), text_bytes("INDEX-TYPE"), from_hex("13"),
      from_hex("70 01 00 02"), text_bytes("F1"),
      from_hex("29 02 01 00 03"), text_bytes("DEP"), from_hex("01 00 02"), text_bytes("GR"),
      from_hex("21 0E"), text_bytes("BOREHOLE-DEPTH"),
      from_hex("70 01 00 02"), text_bytes("F2"),
      from_hex("29 01 01 00 02"), text_bytes("GR"),
      from_hex("00"),
  });
  EXPECT_EQ(to_hex(body), to_hex(expected));
}

TEST(DlisSets, OriginSetCarriesItsTemplateAndOneObjectPerOrigin) {
  OriginFields first;
  first.file_id = "F";
  first.file_set_name = "SET";
  first.file_set_number = 200;
  first.well_name = "W";
  OriginFields second;
  second.name = {2, 0, "2"};
  Bytes body = origin_body({first, second});

  Eflr expected;
  expected.set("ORIGIN");
  // The order matters: objects carry no labels, so a value belongs to the template entry at its
  // own position.
  const std::pair<const char*, rp66::RepCode> kTemplate[] = {
      {"FILE-ID", rp66::ASCII},       {"FILE-SET-NAME", rp66::IDENT}, {"FILE-SET-NUMBER", rp66::UVARI},
      {"FILE-NUMBER", rp66::UVARI},   {"FILE-TYPE", rp66::IDENT},     {"PRODUCT", rp66::ASCII},
      {"CREATION-TIME", rp66::DTIME}, {"WELL-NAME", rp66::ASCII},     {"COMPANY", rp66::ASCII}};
  for (const auto& [label, code] : kTemplate) {
    expected.attribute({.label = label, .representation_code = code});
  }
  // The first byte counts years from 1900: 0x64 is 100.
  const Bytes creation = from_hex("64 21 01 00 00 00 00 00");  // 2000-01-01 GMT
  // The values follow the template one by one. Texts start with their length, as in 03 53 45 54
  // for SET, and 200 is too large for a one-byte UVARI, so it becomes 80 C8.
  expected.object({1, 0, "1"})
      .attribute({.value = from_hex("01 46")})
      .attribute({.value = from_hex("03 53 45 54")})
      .attribute({.value = from_hex("80 C8")})
      .attribute({.value = from_hex("01")})
      .attribute({.value = from_hex("00")})
      .attribute({.value = from_hex("00")})
      .attribute({.value = creation})
      .attribute({.value = from_hex("01 57")})
      .attribute({.value = from_hex("00")});
  // Only the name was set, so this object shows the defaults: 00 for an empty text and 01 for both
  // numbers. The attributes are still written, not marked absent.
  expected.object({2, 0, "2"})
      .attribute({.value = from_hex("00")})
      .attribute({.value = from_hex("00")})
      .attribute({.value = from_hex("01")})
      .attribute({.value = from_hex("01")})
      .attribute({.value = from_hex("00")})
      .attribute({.value = from_hex("00")})
      .attribute({.value = creation})
      .attribute({.value = from_hex("00")})
      .attribute({.value = from_hex("00")});
  EXPECT_EQ(to_hex(body), to_hex(expected.bytes()));
}

}  // namespace
}  // namespace testsupport::dlis
