/*
 * Builds EFLR bodies through chained calls on Eflr and compares them, as hex text, with bytes
 * worked out by hand. Components come out in the order of the calls, so a chain reads as set,
 * template, object, then the object's values. One test follows a whole body; the other two run
 * tables of single components.
 */
#include "testsupport/eflr.h"

#include <gtest/gtest.h>

namespace testsupport::dlis {
namespace {

TEST(Eflr, SetTemplateAndObjectToKnownBytes) {
  Bytes dimension;
  rp66::put_uvari(dimension, 1);
  Eflr body;
  body.set("CHANNEL", "C")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "DIMENSION",
                  .count = 1,
                  .representation_code = rp66::UVARI,
                  .value = dimension})
      .attribute({.label = "TOOL",
                  .representation_code = rp66::IDENT,
                  .value = rp66::encode(rp66::IDENT, {"XYZ"}),
                  .invariant = true})
      .object({1, 0, "GR"})
      .attribute({.value = rp66::encode(rp66::ASCII, {"Gamma"})})
      .absent_attribute()
      .attribute({.count = 2, .units = "in", .value = rp66::encode(rp66::UVARI, {2, 3})});
  // The top three bits of a component's first byte are its role, and the low five tell which
  // fields follow: 0x10 label, 0x08 count, 0x04 code, 0x02 units, 0x01 value. So 0x3D is 0x20 for
  // an attribute plus 0x1D for label, count, code and value.
  EXPECT_EQ(to_hex(body.bytes()),
            // set: type and name
            "F8 07 43 48 41 4E 4E 45 4C 01 43 "
            // template: label and code
            "34 09 4C 4F 4E 47 2D 4E 41 4D 45 14 "
            // label, count, code, value
            "3D 09 44 49 4D 45 4E 53 49 4F 4E 01 12 01 "
            // invariant: label, code, value
            "55 04 54 4F 4F 4C 13 03 58 59 5A "
            // object 1, 0, "GR"
            "70 01 00 02 47 52 "
            // value only
            "21 05 47 61 6D 6D 61 "
            // absent
            "00 "
            // count, units, value
            "2B 02 02 69 6E 02 03");
}

TEST(Eflr, SetComponentsCarryTheirRoleAndFormatBits) {
  struct Case {
    Eflr body;
    const char* expected;
  };
  // For sets, 0x10 marks a type and 0x08 a name: 0xD8 is the role 0xC0 with both.
  Case cases[] = {
      {Eflr().set("AB"), "F0 02 41 42"},
      {Eflr().set(std::nullopt), "E0"},
      {Eflr().set(std::nullopt, "N"), "E8 01 4E"},
      {Eflr().redundant_set("AB"), "B0 02 41 42"},
      {Eflr().replacement_set("AB", "N"), "D8 02 41 42 01 4E"},
      {Eflr().attribute({}), "20"},
      {Eflr().attribute({.invariant = true}), "40"},
      {Eflr().raw({0x80, 0x01}), "80 01"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_hex(c.body.bytes()), c.expected);
}

TEST(Eflr, V2SetsCarryATaggedTypeAndAFurtherNumber) {
  struct Case {
    Eflr body;
    const char* expected;
  };
  // Bit 0x04 marks the further number, four bytes with the high byte first. The tag stands before
  // the type and is left out with it. Copy number 130 is above 127, so it takes two bytes, 80 82.
  Case cases[] = {
      {Eflr().set_v2({.tag = 1, .type = "AB"}), "F0 01 02 41 42"},
      {Eflr().set_v2({.tag = 0, .type = "AB", .name = "N", .further_number = 7}),
       "FC 00 02 41 42 01 4E 00 00 00 07"},
      {Eflr().set_v2({.role = kRedundantSetRole, .further_number = 1}), "A4 00 00 00 01"},
      {Eflr().object_v2({3, 130, "X"}), "70 03 80 82 01 58"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_hex(c.body.bytes()), c.expected);
}

}  // namespace
}  // namespace testsupport::dlis
