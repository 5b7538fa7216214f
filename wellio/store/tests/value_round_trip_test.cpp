// Every representation code the store takes, each subfield of the
// compound ones: one element stored through the object setters and through
// the template setters, and read back through the typed getters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/representation_codes.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

using test::kStored;
namespace codes = store_codes;

// One subfield of one code, and the internal code of its values.
struct CodeSubfield {
  int32_t code;
  int32_t subfield;
  int32_t internal;
};

// Every code the store takes (the one-byte codes by three of them) with
// each of its subfields; the internal compound code holds no value of its
// own and is left out.
std::vector<CodeSubfield> every_code_subfield() {
  // Entries come out ordered by code and then by subfield, so the subfields of one code stand
  // together.
  std::vector<CodeSubfield> all;
  std::vector<int32_t> codes_taken;
  for (int32_t code = 1; code <= kLastTableCode; ++code) codes_taken.push_back(code);
  for (int32_t code : {128, 200, 255}) codes_taken.push_back(code);
  for (int32_t code : codes_taken) {
    // Numbers up to kLastTableCode that RPISVL turns down are passed over, so gaps in the
    // numbering need no list here.
    if (!RPISVL(code)) continue;
    const RepCodeRow* row = rep_code_row(code);
    // A code without a table row counts as one subfield: it still gets an entry, and the null row
    // is not read.
    const int32_t subfields = row == nullptr ? 1 : row->subfields;
    for (int32_t subfield = 1; subfield <= subfields; ++subfield) {
      int32_t status = 0;
      // The subfield's own representation code comes first and is then mapped to an internal one.
      // That internal code later picks the value, the setter and the getter, so the three switches
      // below have to agree on it.
      const int32_t internal = RPGIRP(IGSFRC(code, subfield, status), 0, status);
      if (internal != kInternalCompound) all.push_back({code, subfield, internal});
    }
  }
  return all;
}

// The label depends on the code alone, so the subfields of a code share one attribute: code 23
// gives "C23" whatever the subfield.
std::string round_trip_label(const CodeSubfield& c) { return "C" + std::to_string(c.code); }

// The value stored into a subfield, as a number or as text; the template's
// differ from the objects'. ORIGIN subfields hold the file's origin.
struct RoundTripValue {
  // One of the two members carries the value and the other stays 0 or empty, when stored as well
  // as when read back. The test can therefore compare both without asking for the kind.
  double number;
  std::string text;
};

// An integer in subfield 2 is 10 + 3 * 2 = 16 for the object and 23 for the template. A shift of 7
// is no multiple of 3, so no integer of an object equals a template integer of another subfield.
RoundTripValue round_trip_value(const CodeSubfield& c, bool in_template) {
  constexpr int32_t kOriginCode = 22;
  int32_t status = 0;
  // Object and template both get 2 here, so for origins the status of the read is what tells the
  // two sources apart.
  if (IGSFRC(c.code, c.subfield, status) == kOriginCode) return {2, ""};
  const int32_t shift = in_template ? 7 : 0;
  switch (c.internal) {
    case kInternalInteger:
      return {static_cast<double>(10 + 3 * c.subfield + shift), ""};
    case kInternalReal:
      // Quarters, and the eighths used for doubles, are exact in binary, so the narrowing to float
      // loses nothing and the test can compare for equality.
      return {0.25 + c.subfield + shift, ""};
    case kInternalDouble:
      return {1000.125 + c.subfield + shift, ""};
    case kInternalLogical:
      return {in_template ? 0.0 : 1.0, ""};
    default:
      // Gives texts such as "T23S3" for the object and "P23S3" for the template. They are in upper
      // case because identifier codes raise what the setters are given, and lower case would not
      // read back the same.
      return {0, (in_template ? "P" : "T") + std::to_string(c.code) + "S" + std::to_string(c.subfield)};
  }
}

// For a template value the context must be a block on the set, otherwise one on an object. The
// status is left for the caller to check.
void store_round_trip(int32_t context, const CodeSubfield& c, bool in_template, int32_t& status) {
  const RoundTripValue v = round_trip_value(c, in_template);
  const std::string label = round_trip_label(c);
  switch (c.internal) {
    case kInternalInteger:
      in_template ? CRTIVL(context, static_cast<int32_t>(v.number), label, c.subfield, 1, kStored, status)
                  : SETIVL(context, static_cast<int32_t>(v.number), label, c.subfield, 1, kStored, status);
      return;
    case kInternalReal:
      in_template ? CRTRVL(context, static_cast<float>(v.number), label, c.subfield, 1, kStored, status)
                  : SETRVL(context, static_cast<float>(v.number), label, c.subfield, 1, kStored, status);
      return;
    case kInternalDouble:
      in_template ? CRTDVL(context, v.number, label, c.subfield, 1, kStored, status)
                  : SETDVL(context, v.number, label, c.subfield, 1, kStored, status);
      return;
    case kInternalLogical:
      in_template ? CRTLVL(context, static_cast<int32_t>(v.number), label, c.subfield, 1, kStored, status)
                  : SETLVL(context, static_cast<int32_t>(v.number), label, c.subfield, 1, kStored, status);
      return;
    default:
      in_template ? CRTCVL(context, v.text, label, c.subfield, 1, kStored, status)
                  : SETCVL(context, v.text, label, c.subfield, 1, kStored, status);
      return;
  }
}

// The element read back, as the stored value was given.
RoundTripValue read_round_trip(int32_t context, const CodeSubfield& c, int32_t& status) {
  const std::string label = round_trip_label(c);
  switch (c.internal) {
    case kInternalInteger:
      return {static_cast<double>(IGTVL(context, label, c.subfield, kStored, 1, status)), ""};
    case kInternalReal:
      return {RGTVL(context, label, c.subfield, kStored, 1, status), ""};
    case kInternalDouble:
      return {DGTVL(context, label, c.subfield, kStored, 1, status), ""};
    case kInternalLogical:
      return {static_cast<double>(LGTVL(context, label, c.subfield, kStored, 1, status)), ""};
    default: {
      // The texts stored are a few characters long ("P23S3" has five), well within the 40.
      TextBuffer<40> text;
      CGTVL(text.text_arg(), context, label, c.subfield, kStored, 1, status);
      return {0, std::string(text.trimmed())};
    }
  }
}

class ValueRoundTripTest : public test::ValueTest {};

// All stores are done before the first read, so a subfield that overwrote a neighbour, or a
// template value that reached the object, shows up as a wrong value.
TEST_F(ValueRoundTripTest, EveryCodeAndSubfieldThroughObjectsAndTemplates) {
  const std::vector<CodeSubfield> all = every_code_subfield();
  // Guards against a pass without checks: if the list came out short or empty, the loops below
  // would have little or nothing to compare.
  ASSERT_GT(all.size(), 60U);
  const int32_t set = value_set({});
  int32_t status = -1;
  for (const CodeSubfield& c : all) {
    // The attribute is made once, at subfield 1; the further subfields are stored into that same
    // attribute.
    if (c.subfield > 1) continue;
    CRTATB(set, round_trip_label(c), " ", c.code, 1, 0, status);
    ASSERT_EQ(status, 0) << c.code;
  }
  // OWN gets a value for each entry. TEMPLATE is never stored into, so its reads have to fall back
  // to the template.
  const int32_t own = object_of(set, "OWN");
  const int32_t reads_template = object_of(set, "TEMPLATE");
  for (const CodeSubfield& c : all) {
    store_round_trip(own, c, false, status);
    EXPECT_EQ(status, 0) << c.code << "." << c.subfield;
    store_round_trip(set, c, true, status);
    EXPECT_EQ(status, 0) << c.code << "." << c.subfield << " template";
  }
  for (const CodeSubfield& c : all) {
    for (const bool in_template : {false, true}) {
      const RoundTripValue expected = round_trip_value(c, in_template);
      const RoundTripValue got = read_round_trip(in_template ? reads_template : own, c, status);
      // The status names the source of the value: 0 for the object's own, kTemplateValue for one
      // taken from the template.
      EXPECT_EQ(status, in_template ? codes::kTemplateValue : 0)
          << c.code << "." << c.subfield << (in_template ? " template" : "");
      EXPECT_EQ(got.number, expected.number) << c.code << "." << c.subfield;
      EXPECT_EQ(got.text, expected.text) << c.code << "." << c.subfield;
    }
  }
  // kTemplateValue is returned but not signalled: the list stays empty although half of the reads
  // gave that status.
  EXPECT_TRUE(test::signalled.empty());
}

}  // namespace
}  // namespace wellio
