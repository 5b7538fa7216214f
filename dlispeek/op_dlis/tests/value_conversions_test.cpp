/*
 * Checks the conversions between stored DLIS values and what the lister shows or binds: creation
 * times as text, value sizes by representation code, unit names and factors, software versions and
 * the index direction. Most tests are tables of cases run through one function on a bare channel
 * record or plain variables. The file-level ones build a DLIS unit or hang records on a new set by
 * hand, to show how origins and frames affect the result.
 */
#include "dlispeek/op_dlis/value_conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/value_setters.h"

namespace odl_test {
namespace {

// The unit texts on a channel are replaced by the normalising calls and released with utl_Free_,
// so they must be saved copies and not literals. Null stays null, which is a case of its own.
char* saved_or_null(const char* text) {
  return text != nullptr ? platform::utl_Save_(text, __FILE__, __LINE__) : nullptr;
}

class ValueConversionsTest : public OdlTest {};

TEST_F(ValueConversionsTest, CreationTimesAsDateTexts) {
  // Each origin of one ORIGIN set holds a creation time.
  struct Case {
    rp66::DateTime time;
    const char* text;  // null: no text
  };
  // Day, hour and minute are padded with a blank but the second with a zero, as in " 5-MAR-1999
  // 14: 7:09". A time of exactly midnight is left out, yet 0:05:00 is shown. Milliseconds are
  // dropped without rounding, and the time zone 2 leaves no trace in the text.
  const std::vector<Case> cases = {
      {{1999, 0, 3, 5, 14, 7, 9, 0}, " 5-MAR-1999 14: 7:09"},
      {{2000, 2, 12, 31, 23, 59, 59, 999}, "31-DEC-2000 23:59:59"},
      {{1987, 0, 11, 17, 0, 0, 0, 0}, "17-NOV-1987"},
      {{2001, 0, 1, 9, 0, 5, 0, 0}, " 9-JAN-2001  0: 5:00"},
      {{1900, 0, 3, 5, 14, 7, 9, 0}, nullptr},  // year 0
      {{1999, 0, 3, 0, 14, 7, 9, 0}, nullptr},  // day 0
  };
  std::vector<dlis::OriginFields> origins;
  for (size_t k = 0; k < cases.size(); ++k) {
    // Origin numbers count from 1, while the built list is read from 0 in the same order, so case
    // k is origin k + 1.
    origins.push_back(
        {.name = {static_cast<uint32_t>(k + 1), 0, "O"}, .creation_time = cases[k].time});
  }
  odl_StorageSet_t* set =
      built(dlis_unit({{file_header(), {true, dlis::kOriginType, dlis::origin_body(origins)}}}));
  odl_LogicalFile_t* file = file_at(set, 0);
  ASSERT_EQ(platform::yx_LengthList(file->origins), static_cast<int32_t>(cases.size()));
  for (size_t k = 0; k < cases.size(); ++k) {
    // shown() turns a null text into a printable one on both sides, so the cases without text need
    // no branch.
    EXPECT_EQ(shown(origin_at(file, static_cast<int32_t>(k))->creation_time), shown(cases[k].text))
        << k;
  }
}

TEST_F(ValueConversionsTest, AMonthOutsideTheYearGivesNoText) {
  // The reader makes such months January; a date set in the store may
  // still hold one.
  odl_StorageSet_t* set = built(dlis_unit({{file_header(), origin()}}));
  const int32_t context = file_at(set, 0)->context;
  int32_t status = 0;
  wellio::CRTSET(context, 5, "DATES", "DATES", 0, status);
  wellio::CRTATB(context, "WHEN", "    ", rp66::DTIME, 1, 0, status);
  wellio::CRTOBJ(context, 1, 0, "D", status);
  ASSERT_EQ(status, 0);
  // Month 3 comes first as the control: it proves that the attribute is set up properly, so that
  // the missing text for 0 and 13 is due to the month alone.
  for (int32_t month : {3, 0, 13}) {
    const int32_t parts[8] = {99, 0, month, 5, 14, 7, 9, 0};
    for (int32_t subfield = 1; subfield <= 8; ++subfield) {
      // The same object is reused, so the eight subfields are written again in each round and
      // nothing of the previous month remains.
      wellio::SETIVL(context, parts[subfield - 1], "WHEN", subfield, 1, "\"", status);
    }
    char* text = nullptr;
    odl_TimeText(&text, "WHEN", context, 1);
    EXPECT_EQ(shown(text), month == 3 ? " 5-MAR-1999 14: 7:09" : "(null)") << month;
    platform::utl_Free_(text, 1, __FILE__, __LINE__);
  }
}

TEST_F(ValueConversionsTest, ValueSizesByRepresentationCode) {
  struct Case {
    int32_t code, type, bytes, values;
  };
  odl_Channel_t channel{};
  // Bytes are the size of one value times the number of values: code 4 gives 3 values of 4 bytes,
  // 12 in all, and code 9 gives 3 of 8, 24. The integer codes 12 and 18 take 4 bytes whatever
  // their size in the file.
  for (const Case& c : {Case{2, 42, 4, 1}, Case{3, 42, 8, 2}, Case{4, 42, 12, 3}, Case{7, 43, 8, 1},
                        Case{8, 43, 16, 2}, Case{9, 43, 24, 3}, Case{10, 42, 8, 2},
                        Case{11, 43, 16, 2}, Case{12, 41, 4, 1}, Case{18, 41, 4, 1}}) {
    channel.representation_code = c.code;
    int32_t type = -1, bytes = -1, values = -1;
    odl_ChannelValueSize(&channel, &type, &bytes, &values);
    EXPECT_EQ(type, c.type) << c.code;
    EXPECT_EQ(bytes, c.bytes) << c.code;
    EXPECT_EQ(values, c.values) << c.code;
  }
  // No known code may print anything; this also makes sure that the message checked below comes
  // from code 19.
  EXPECT_EQ(output.text(), "");
  // An unknown code sets the three outputs to 0 instead of leaving them as they were, so a caller
  // sees a size of nothing and not a stale one.
  channel.representation_code = 19;
  int32_t type = -1, bytes = -1, values = -1;
  odl_ChannelValueSize(&channel, &type, &bytes, &values);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(bytes, 0);
  EXPECT_EQ(values, 0);
  EXPECT_EQ(output.text(), "DLIS_UTIL:UNKNOWN channel rep-code 19.\n");
}

TEST_F(ValueConversionsTest, UnitConversionFactors) {
  double factor = 0, offset = -1;
  uint8_t reciprocal = 9;
  // The factor leads from the second unit to the first: 10 ft times 0.3048 is 3.048 m. Going from
  // m to ft therefore divides by it.
  EXPECT_TRUE(odl_UnitConversion("m", "ft", &factor, &offset, &reciprocal));
  EXPECT_DOUBLE_EQ(factor, 0.3048);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(reciprocal, 0);
  // A frequency and a period are each other's inverse, 0.5 s being 2 Hz, so the flag asks for a
  // reciprocal on top of the factor.
  EXPECT_TRUE(odl_UnitConversion("Hz", "s", &factor, &offset, &reciprocal));
  EXPECT_EQ(reciprocal, 1);
  // The flag is still 1 from the call before; a failed lookup must clear it too.
  EXPECT_FALSE(odl_UnitConversion("m", "FEETX", &factor, &offset, &reciprocal));
  EXPECT_EQ(reciprocal, 0);
}

TEST_F(ValueConversionsTest, UnitsBecomeDlisNames) {
  struct Case {
    const char* units;
    const char* normalised;
  };
  odl_Channel_t channel{};
  // Missing units, dashes and a text that starts with a quote become an empty text, not null. A
  // name that is not known, such as "FEETX", is kept as it stands.
  for (const Case& c : {Case{nullptr, ""}, Case{"", ""}, Case{"----", ""}, Case{"\"in", ""},
                        Case{"F", "ft"}, Case{"PU", "pu"}, Case{"FEETX", "FEETX"}}) {
    channel.units = saved_or_null(c.units);
    odl_NormaliseUnits(&channel, true, false, false);
    EXPECT_EQ(shown(channel.units), c.normalised) << shown(c.units);
    // Normalising may have put a new text in the record, so the pointer is taken from there again
    // and not from what was saved.
    platform::utl_Free_(channel.units, 1, __FILE__, __LINE__);
  }
}

TEST_F(ValueConversionsTest, GaugeUnitsStayGaugeWhenAsked) {
  struct Case {
    const char* wanted;
    bool gauge;
    const char* normalised;
  };
  odl_Channel_t channel{};
  // Without the gauge flag "PSIG" loses its gauge mark and becomes "psi"; with it the name is just
  // put in lower case. A name already in DLIS form passes unchanged.
  for (const Case& c : {Case{"PSIG", true, "psig"}, Case{"KPAG", true, "kpag"},
                        Case{"PSIG", false, "psi"}, Case{"psig", true, "psig"}}) {
    channel.units = saved_or_null("F");
    channel.wanted_units = saved_or_null(c.wanted);
    odl_NormaliseUnits(&channel, false, true, c.gauge);
    EXPECT_EQ(shown(channel.wanted_units), c.normalised) << c.wanted << " " << c.gauge;
    EXPECT_STREQ(channel.units, "F");  // the units flag is clear
    platform::utl_Free_(channel.units, 1, __FILE__, __LINE__);
    platform::utl_Free_(channel.wanted_units, 1, __FILE__, __LINE__);
  }
}

TEST_F(ValueConversionsTest, VersionsOfTwoForms) {
  struct Case {
    const char* text;
    bool accepted;
    int32_t major = 0, minor = 0;
    char letter = 0;
    int32_t build = 0;
  };
  // "9C0-123" reads as major 9, letter C, minor 0, build 123, and text after the build is ignored,
  // as in "7X3-8beta". Refused are a major number that is missing or has three digits, a missing
  // dash or build, and a build too large for 32 bits. "9A0-123" has the same shape as the first
  // case and fails on its letter.
  for (const Case& c :
       {Case{"9C0-123", true, 9, 0, 'C', 123}, Case{"10B2-45", true, 10, 2, 'B', 45},
        Case{"7X3-8beta", true, 7, 3, 'X', 8}, Case{"9A0-123", false}, Case{"9C0123", false},
        Case{"9C0-", false}, Case{"123C0-1", false}, Case{"C0-1", false}, Case{"", false},
        Case{"9C0-99999999999", false}}) {
    int32_t major = -1, minor = -1, build = -1;
    char letter = '?';
    EXPECT_EQ(odl_ParseVersion(c.text, &major, &minor, &letter, &build), c.accepted) << c.text;
    if (c.accepted) {
      EXPECT_EQ(major, c.major) << c.text;
      EXPECT_EQ(minor, c.minor) << c.text;
      EXPECT_EQ(letter, c.letter) << c.text;
      EXPECT_EQ(build, c.build) << c.text;
    } else {
      EXPECT_EQ(major, -1) << c.text;  // the outputs are left alone
    }
  }
}

TEST_F(ValueConversionsTest, WantedUnitsOnlyWhenTheyDiffer) {
  EXPECT_EQ(odl_WantedUnits("ft", "m"), "ft");
  // A lone quote stands for "no conversion". It is also the answer when either unit is missing,
  // since nothing can be converted then.
  EXPECT_EQ(odl_WantedUnits("m", "m"), "\"");
  EXPECT_EQ(odl_WantedUnits("", "m"), "\"");
  EXPECT_EQ(odl_WantedUnits("ft", nullptr), "\"");
}

TEST_F(ValueConversionsTest, FileUnitsWithTheVersionCheck) {
  // Two origins: the older software's gets no gauge units.
  const std::vector<DlisRecord> records = {
      file_header(),
      {true, dlis::kOriginType,
       set_body("ORIGIN", {"VERSION"},
                {{{1, 0, "OLD"}, {text("9C0-123")}}, {{2, 0, "NEW"}, {text("10B2-45")}}})},
      {true, dlis::kChannelType,
       set_body("CHANNEL", kChannelLabels,
                {channel_object({1, 0, "P"}, rp66::FSINGL, "F"),
                 channel_object({2, 0, "P"}, rp66::FSINGL, "F")})},
      {true, dlis::kFrameType,
       set_body("FRAME", kFrameLabels,
                {frame_object({1, 0, "A"}, {{1, 0, "P"}}, std::nullopt, std::nullopt),
                 frame_object({2, 0, "B"}, {{2, 0, "P"}}, std::nullopt, std::nullopt)})},
  };
  odl_StorageSet_t* set = built(dlis_unit({records}));
  odl_LogicalFile_t* file = file_at(set, 0);
  // Both channels are named "P" and differ only in their origin number, so each must be reached
  // through the frame of its own origin.
  odl_Channel_t* old_channel = channel_at(frame_at(origin_at(file, 0), 0), 0);
  odl_Channel_t* new_channel = channel_at(frame_at(origin_at(file, 1), 0), 0);
  ASSERT_NE(old_channel, nullptr);
  ASSERT_NE(new_channel, nullptr);
  for (odl_Channel_t* c : {old_channel, new_channel}) c->wanted_units = saved_or_null("PSIG");
  // With the version check on, 9C0-123 counts as older software and 10B2-45 as newer. The same
  // wanted "PSIG" thus becomes "psi" under the first origin and "psig" under the second.
  odl_NormaliseFileUnits(file, true, true, true, true);
  EXPECT_STREQ(old_channel->units, "ft");
  EXPECT_STREQ(old_channel->wanted_units, "psi");
  EXPECT_STREQ(new_channel->wanted_units, "psig");
}

TEST_F(ValueConversionsTest, TheFirstDecidingFrameGivesTheDirection) {
  struct Frame {
    float spacing;
    const char* direction;
  };
  struct Case {
    std::vector<Frame> frames;
    double direction;
  };
  // A spacing other than 0 decides by its sign, even against the direction text: 2 with
  // "DECREASING" gives 1. With spacing 0 the text decides, and an unknown or missing one passes
  // the question to the next frame. In the second case frame two answers -1, so the 0.5 of frame
  // three is never weighed.
  const std::vector<Case> cases = {
      {{{0, "INCREASING"}}, 1.0},
      {{{0, nullptr}, {0, "DECREASING"}, {0.5f, nullptr}}, -1.0},
      {{{0, "SIDEWAYS"}, {2, "DECREASING"}}, 1.0},
      {{{-0.1f, "INCREASING"}}, -1.0},
      {{{0, nullptr}}, 0.0},
  };
  for (const Case& c : cases) {
    odl_StorageSet_t* set = dlu_NewStorageSet();
    auto* origin = odl_NewRecord<odl_Origin_t>(__FILE__, __LINE__);
    // The origin and its frames are hung on the set by hand, without reading a file, so each case
    // holds nothing but the two fields that matter.
    file_at(set, 0)->origins =
        platform::yx_List(&platform::Int32L_yx, {platform::yx_ToDatum(origin)});
    origin->frames = platform::yx_CreateList(&platform::Int32L_yx, 5);
    for (const Frame& f : c.frames) {
      auto* frame = odl_NewRecord<odl_Frame_t>(__FILE__, __LINE__);
      frame->spacing = f.spacing;
      frame->direction = saved_or_null(f.direction);
      origin->frames = platform::yx_AddToList(origin->frames, platform::yx_ToDatum(frame));
    }
    platform::StandardOutputCapture printed;
    EXPECT_EQ(odl_ComputeDirection(set), c.direction);
    // The message belongs to the undecided result alone; a direction of 1 or -1 must print
    // nothing.
    EXPECT_EQ(printed.text(),
              c.direction == 0.0 ? "%ODL-COMPDIR: Could not compute direction.\n" : "");
    odl_FreeStorageSet(set);
  }
}

}  // namespace
}  // namespace odl_test
