/*
 * Checks the helpers that turn log records into the texts, summaries and comparisons of a listing:
 * number and value formatting, index range conversion, and parameter tables. The tests build
 * records by hand, with HandOrigin for parameters and HandFrame for frames, call a helper and
 * compare the result with literals. Unit conversion also writes messages, so those tests read
 * `output` to see that a message came or that none did. HandFrame frees its own channel list,
 * whereas the tables returned by DiffParameterTables are freed by the test.
 */
#include "dlispeek/listing/listing_utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dlispeek/listing/tests/listing_setup.h"

namespace listing_test {
namespace {

class ListingUtilitiesTest : public OdlTest {};

TEST_F(ListingUtilitiesTest, NumbersGetTheDecimalsOfTheirSize) {
  struct Case {
    double value;
    const char* text;
  };
  // The cases lie on both sides of a change of notation: 99999.9 still has one decimal, while
  // 100000 switches to an exponent with three, 1.000E+05. Below 1 the decimals grow as the value
  // shrinks, so 0.05 gives 0.0500 and 0.005 gives 0.00500, but 0.0005 is written without trailing
  // zeros.
  for (const Case& c :
       {Case{0, "0.0"}, Case{1.5, "1.50"}, Case{0.05, "0.0500"}, Case{0.0005, "0.0005"},
        Case{123456.7, "1.235E+05"}, Case{100000, "1.000E+05"}, Case{99999.9, "99999.9"},
        Case{12.34, "12.3"}, Case{-2.5, "-2.50"}, Case{0.5, "0.500"}, Case{0.005, "0.00500"},
        Case{0.00012345, "0.000123"}, Case{-1e-7, "-1E-07"}}) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
  }
}

TEST_F(ListingUtilitiesTest, ValueTextsByKind) {
  HandOrigin origin;
  odl_Parameter_t* text = origin.text("LITH", "Sandstone");
  HandOrigin::with_units(text, "m");  // the text alone, without its units
  odl_Parameter_t* integers = origin.integer("COUNTS", 0, "ft");
  // The record starts as a single integer with units; kind and list then replace the value, and
  // the units stay to be printed after the first element, 7 (ft).
  integers->value_kind = kOdlValueIntegers;
  integers->value.list = platform::yx_List(&platform::Int32L_yx, {7, 8, 9});
  integers->dimension = platform::yx_List(&platform::Int32L_yx, {3});
  odl_Parameter_t* texts = origin.absent("NAMES");
  texts->value_kind = kOdlValueTexts;
  texts->value.list = platform::yx_CreateList(&platform::StringL_yx, 2);
  for (const char* name : {"first", "second"}) {
    char* copy = saved(name);
    // The copy is freed straight after it is added, so the list has to hold its own text for the
    // FormatValueText call further down.
    texts->value.list = platform::yx_AddToList(texts->value.list, platform::yx_ToDatum(copy));
    platform::utl_Free_(copy, 1, __FILE__, __LINE__);
  }
  odl_Parameter_t* floats = origin.real("OFFS", 0, "in");
  floats->value_kind = kOdlValueFloats;
  // One element under a dimension of [2,2]: the text shows the dimension as given and reads just
  // the first element, so the two need not agree here.
  floats->value.list =
      platform::yx_List(&platform::Float32L_yx, {platform::yx_Float32ToDatum(0.25f)});
  floats->dimension = platform::yx_List(&platform::Int32L_yx, {2, 2});
  odl_Parameter_t* empty_list = origin.absent("NONE");
  empty_list->value_kind = kOdlValueIntegers;
  // A list that is present but has no elements still gets the whole sentence, ending after the
  // colon; an absent value gives an empty text instead.
  empty_list->value.list = platform::yx_CreateList(&platform::Int32L_yx, 1);
  odl_Parameter_t* real_double = origin.absent("DEEP");
  real_double->value_kind = kOdlValueDouble;
  // At this size one decimal is kept. 10450.25 lies exactly halfway between 10450.2 and 10450.3,
  // and the expected text takes the even digit.
  real_double->value.real_double = 10450.25;

  struct Case {
    const odl_Parameter_t* parameter;
    std::string text;
  };
  for (const Case& c : {
           Case{text, "Sandstone"},
           Case{integers, "Dimension: [3] First element value: 7 (ft)"},
           Case{texts, "Dimension: [Absent] First element value: first"},
           Case{floats, "Dimension: [2,2] First element value: 0.250 (in)"},
           Case{empty_list, "Dimension: [Absent] First element value: "},
           Case{origin.integer("GAIN", -40, "dB"), "-40 (dB)"},
           Case{origin.real("BS", 8.5f, "in"), "8.50 (in)"},
           Case{origin.real("RATIO", 0.5f), "0.500"},
           Case{real_double, "10450.2"},
           Case{origin.absent("AHD"), ""},
       }) {
    EXPECT_EQ(FormatValueText(c.parameter), c.text) << c.parameter->name;
  }
}

TEST_F(ListingUtilitiesTest, DimensionTexts) {
  platform::yx_List_t* one = platform::yx_List(&platform::Int32L_yx, {1});
  platform::yx_List_t* two = platform::yx_List(&platform::Int32L_yx, {3, 4});
  platform::yx_List_t* none = platform::yx_CreateList(&platform::Int32L_yx, 1);
  // The flag decides whether a lone dimension of 1 is worth a text: without it the answer is no
  // value, with it "1". An empty list gives an empty text, which callers can tell from the missing
  // value that a null list gives even with the flag set.
  EXPECT_EQ(FormatDimension(one, false), std::nullopt);
  EXPECT_EQ(FormatDimension(one, true), "1");
  EXPECT_EQ(FormatDimension(two, false), "3,4");
  EXPECT_EQ(FormatDimension(none, false), "");
  EXPECT_EQ(FormatDimension(nullptr, true), std::nullopt);
  for (platform::yx_List_t* list : {one, two, none}) platform::yx_DeleteList(list);
}

TEST_F(ListingUtilitiesTest, TimeStampsAreLocalTimes) {
  // The day is padded with a blank to two places. 978307199 is the last second of 2000 in UTC, so
  // the second expectation holds only where local time equals UTC.
  EXPECT_EQ(FormatTimeStamp(kListingTime), " 5-MAR-1999 14:07:09");
  EXPECT_EQ(FormatTimeStamp(978307199), "31-DEC-2000 23:59:59");
}

TEST_F(ListingUtilitiesTest, TextEqualityTreatsNullAsItsOwnText) {
  // Two nulls are equal, but null and an empty text are not, so an absent text stays distinct from
  // a blank one. Trailing blanks count too.
  EXPECT_TRUE(StringsEqual(nullptr, nullptr));
  EXPECT_FALSE(StringsEqual(nullptr, ""));
  EXPECT_FALSE(StringsEqual("A", nullptr));
  EXPECT_TRUE(StringsEqual("ACME", "ACME"));
  EXPECT_FALSE(StringsEqual("ACME", "ACME "));
}

// A frame record of texts that live as long as the test.
struct HandFrame {
  // The range runs from 1000 down to 900 whatever the arguments say, which lets a test vary type,
  // spacing and units independently of it. The casts only satisfy the record's char* fields; the
  // literals must not be written to.
  HandFrame(const char* type, float spacing, const char* channel_units) {
    index.name = const_cast<char*>("DEPT");
    index.copy = 2;
    index.units = const_cast<char*>(channel_units);
    frame.name = const_cast<char*>("MAIN");
    frame.copy = 1;
    frame.index_type = const_cast<char*>(type);
    frame.spacing = spacing;
    frame.spacing_units = const_cast<char*>("ft");
    frame.first_index = 1000;
    frame.last_index = 900;
    // The index channel comes first in the list. The entries point at this object's own members,
    // so a HandFrame has to stay where it was built and must not be copied.
    frame.channels = platform::yx_List(
        &platform::Int32L_yx, {platform::yx_ToDatum(&index), platform::yx_ToDatum(&other)});
  }
  ~HandFrame() { platform::yx_DeleteList(frame.channels); }
  odl_Channel_t index{};
  odl_Channel_t other{};
  odl_Frame_t frame{};
};

TEST_F(ListingUtilitiesTest, ADepthFrameIsSummarisedInMetresAndFeet) {
  // 1000 ft is 304.8 m and 900 ft is 274.32 m. The alternate range keeps feet, so its start is
  // 1000 again.
  HandFrame going_up("BOREHOLE-DEPTH", -0.5f, "ft");
  const std::optional<FrameSummary> summary = MakeFrameSummary(&going_up.frame, false);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->frame_name, "MAIN");
  EXPECT_EQ(summary->frame_copy, 1);
  EXPECT_EQ(summary->direction, "up");
  EXPECT_EQ(summary->index_channel, "DEPT");
  EXPECT_EQ(summary->index_channel_copy, 2);
  EXPECT_EQ(summary->index_units, "ft");
  EXPECT_EQ(summary->channel_count, 2);
  EXPECT_EQ(summary->converted_units, "m");
  EXPECT_FLOAT_EQ(summary->converted_start, 304.8f);
  EXPECT_FLOAT_EQ(summary->converted_stop, 274.32f);
  EXPECT_EQ(summary->alternate_units, "ft");
  EXPECT_FLOAT_EQ(summary->alternate_start, 1000);

  // The range still falls from 1000 to 900, yet the direction is "down": it follows the sign of
  // the spacing, not the order of the two ends. The LIS flag turns the unit names into capitals.
  HandFrame going_down("VERTICAL-DEPTH", 0.5f, "FT");
  const std::optional<FrameSummary> lis = MakeFrameSummary(&going_down.frame, true);
  ASSERT_TRUE(lis);
  EXPECT_EQ(lis->direction, "down");
  EXPECT_EQ(lis->converted_units, "M");
  EXPECT_EQ(lis->alternate_units, "FT");
  EXPECT_FLOAT_EQ(lis->converted_start, 304.8f);

  // LIS writes feet "F", which DLIS units would read as farad.
  HandFrame in_f("BOREHOLE-DEPTH", 0.5f, "F");
  const std::optional<FrameSummary> lis_f = MakeFrameSummary(&in_f.frame, true);
  ASSERT_TRUE(lis_f);
  EXPECT_EQ(lis_f->converted_units, "M");
  EXPECT_FLOAT_EQ(lis_f->converted_start, 304.8f);
  EXPECT_EQ(lis_f->alternate_units, "FT");
  EXPECT_FLOAT_EQ(lis_f->alternate_start, lis_f->start);
  // Reading F as farad would have failed to convert to metres and left a message here.
  EXPECT_EQ(output.text(), "");
}

TEST_F(ListingUtilitiesTest, TimeAndOtherIndexes) {
  // 1000 ms becomes 1 s and 900 ms becomes 0.9 s. A time index has no direction, although its
  // spacing is positive, and no alternate units.
  HandFrame timed("TIME", 250, "ms");
  const std::optional<FrameSummary> time = MakeFrameSummary(&timed.frame, false);
  ASSERT_TRUE(time);
  EXPECT_EQ(time->direction, "");
  EXPECT_EQ(time->converted_units, "s");
  EXPECT_FLOAT_EQ(time->converted_start, 1.0f);
  EXPECT_FLOAT_EQ(time->converted_stop, 0.9f);
  EXPECT_EQ(time->alternate_units, std::nullopt);

  HandFrame lis_timed("TIME", 250, "MS");
  const std::optional<FrameSummary> lis_time = MakeFrameSummary(&lis_timed.frame, true);
  ASSERT_TRUE(lis_time);
  EXPECT_EQ(lis_time->converted_units, "S");
  EXPECT_FLOAT_EQ(lis_time->converted_start, 1.0f);
  EXPECT_FLOAT_EQ(lis_time->converted_stop, 0.9f);
  EXPECT_EQ(output.text(), "");

  // A radial drift is a length and so is converted to metres; an angular drift has nothing to
  // convert to, but keeps its index channel.
  HandFrame drift("RADIAL-DRIFT", 1, "in");
  EXPECT_EQ(MakeFrameSummary(&drift.frame, false)->converted_units, "m");
  HandFrame angle("ANGULAR-DRIFT", 1, "deg");
  const std::optional<FrameSummary> other = MakeFrameSummary(&angle.frame, false);
  EXPECT_EQ(other->direction, "");
  EXPECT_EQ(other->converted_units, std::nullopt);
  EXPECT_EQ(other->index_channel, "DEPT");

  // Without an index type the first channel is not taken as the index, even though the list still
  // starts with DEPT, and no conversion is tried, so nothing is printed.
  HandFrame unindexed(nullptr, 1, "in");
  const std::optional<FrameSummary> none = MakeFrameSummary(&unindexed.frame, false);
  EXPECT_EQ(none->index_type, std::nullopt);
  EXPECT_EQ(none->index_channel, "");
  EXPECT_EQ(none->index_channel_units, std::nullopt);
  EXPECT_EQ(output.text(), "");
}

TEST_F(ListingUtilitiesTest, AnAbsentIndexRangeHasNoSummary) {
  HandFrame frame("BOREHOLE-DEPTH", 1, "m");
  // One absent end is enough to drop the summary; last_index is still 900.
  frame.frame.first_index = kOdlAbsentIndex;
  EXPECT_EQ(MakeFrameSummary(&frame.frame, false), std::nullopt);
}

TEST_F(ListingUtilitiesTest, UnitsThatCannotBeConvertedAreNamedAndDropped) {
  HandFrame timed("TIME", 1, "furlong");
  const std::optional<FrameSummary> summary = MakeFrameSummary(&timed.frame, false);
  ASSERT_TRUE(summary);
  // A failed conversion clears only the converted units; the summary itself and its original start
  // remain usable. The message gives the wanted unit first, then the one found.
  EXPECT_EQ(summary->converted_units, std::nullopt);
  EXPECT_EQ(summary->start, 1000);
  EXPECT_EQ(output.text(), "Units conversion error. Out Units:s: from :furlong:\n");
}

TEST_F(ListingUtilitiesTest, AReciprocalRangeNeverDividesByZero) {
  FrameSummary summary;
  summary.index_channel_units = "s";
  summary.start = 2;
  summary.stop = 4;
  summary.converted_units = "Hz";
  // Seconds to hertz is a reciprocal: 2 s gives 1 / 2 = 0.5 Hz and 4 s gives 0.25 Hz.
  ConvertIndexRange(summary);
  EXPECT_EQ(summary.converted_units, "Hz");
  EXPECT_FLOAT_EQ(summary.converted_start, 0.5f);
  EXPECT_FLOAT_EQ(summary.converted_stop, 0.25f);

  // The same summary is used again with its units still set to Hz, so the zero start alone causes
  // the refusal. Clearing the units is how the caller learns that the converted range does not
  // hold.
  summary.start = 0;
  ConvertIndexRange(summary);
  EXPECT_EQ(summary.converted_units, std::nullopt);
  EXPECT_EQ(output.text(), "Units conversion error. Out Units:Hz: from :s:\n");
}

TEST_F(ListingUtilitiesTest, ValuesDifferByKindAndValue) {
  HandOrigin origin;
  odl_Parameter_t* ten = origin.integer("A", 10);
  odl_Parameter_t* also_ten = origin.integer("B", 10);
  odl_Parameter_t* eleven = origin.integer("C", 11);
  odl_Parameter_t* text = origin.text("D", "x");
  odl_Parameter_t* same_text = origin.text("E", "x");
  odl_Parameter_t* real = origin.real("F", 1.5f);
  odl_Parameter_t* same_real = origin.real("G", 1.5f);
  odl_Parameter_t* absent = origin.absent("H");
  odl_Parameter_t* also_absent = origin.absent("I");
  odl_Parameter_t* list = origin.absent("J");
  list->value_kind = kOdlValueIntegers;
  list->value.list = platform::yx_List(&platform::Int32L_yx, {1});
  // The names A and B differ, so a name plays no part in the comparison.
  EXPECT_FALSE(ValuesDiffer(ten, also_ten));
  EXPECT_TRUE(ValuesDiffer(ten, eleven));
  EXPECT_FALSE(ValuesDiffer(text, same_text));
  EXPECT_FALSE(ValuesDiffer(real, same_real));
  EXPECT_TRUE(ValuesDiffer(ten, real));
  EXPECT_FALSE(ValuesDiffer(absent, also_absent));
  // A list differs even from itself: lists are not compared element by element, and the answer
  // leans towards listing the parameter.
  EXPECT_TRUE(ValuesDiffer(list, list));
}

// The keys of a table, in the order they were entered.
std::vector<std::string> keys_of(const platform::utl_FastHash* table) {
  std::vector<std::string> keys;
  const char* key = nullptr;
  void* value = nullptr;
  // The walk starts at -1 and gets -1 back when the table is exhausted. Keys are copied into
  // strings, so the result does not depend on the table afterwards.
  for (int32_t at = platform::utl_FastHashNext(table, -1, &key, &value); at != -1;
       at = platform::utl_FastHashNext(table, at, &key, &value)) {
    keys.emplace_back(key);
  }
  return keys;
}

TEST_F(ListingUtilitiesTest, OriginsDifferByValueAndByWhatTheFirstLacks) {
  HandOrigin first(1), other(2);
  first.text("CN", "ACME");
  first.real("BS", 8.5f, "in");
  first.text("ONLY", "first");
  odl_Parameter_t* company = other.text("CN", "ACME");
  odl_Parameter_t* bit = other.real("BS", 6.0f, "in");
  other.text("NEW", "second");
  // Called for its effect, the result being unused, and only after the last parameter has been
  // added.
  first.table();
  other.table();
  // Twice, as a refresh lists the same model again.
  for (int run = 0; run < 2; ++run) {
    platform::utl_FastHash* differences = DiffParameterTables(&first.origin, &other.origin);
    // BS is there because 8.5 and 6.0 differ, NEW because the first origin lacks it. ONLY is
    // missing from the result: what the second origin lacks is not a difference. A key is the
    // name, a blank and the copy number.
    EXPECT_EQ(keys_of(differences), (std::vector<std::string>{"BS 0", "NEW 0"})) << run;
    platform::utl_FastHashDelete(differences);
    // Equal parameters of the second origin are flagged so that a later listing can pass over
    // them, and differing ones are left clear. The second run starts with the flag already set on
    // CN and must reach the same result.
    EXPECT_EQ(company->listed_flags & kOdlListedOrHidden, kOdlListedOrHidden);
    EXPECT_EQ(bit->listed_flags & kOdlListedOrHidden, 0);
  }
  HandOrigin without(3);
  platform::utl_FastHash* none = DiffParameterTables(&first.origin, &without.origin);
  EXPECT_EQ(keys_of(none), std::vector<std::string>{});
  platform::utl_FastHashDelete(none);
}

TEST_F(ListingUtilitiesTest, ParametersAreLookedUpWithCopyZero) {
  HandOrigin origin;
  odl_Parameter_t* first = origin.text("CN", "ACME");
  odl_Parameter_t* second = origin.text("CN", "Other");
  // Set before the first table() call, so that both parameters named CN are told apart by copy
  // when the table is made.
  second->copy = 1;
  EXPECT_EQ(LookupParameter(origin.table(), "CN"), first);
  EXPECT_EQ(LookupParameter(origin.table(), "WN"), nullptr);
  EXPECT_EQ(LookupParameter(nullptr, "CN"), nullptr);
}

TEST_F(ListingUtilitiesTest, AGroupIsPresentWithAnyOfItsMnemonics) {
  HandOrigin origin;
  EXPECT_EQ(FindWsdGroup(0, origin.table()), std::nullopt);
  origin.text("FVEL", "1.2");
  ASSERT_TRUE(FindWsdGroup(2, origin.table()));
  // FVEL alone makes the group present, but the answer is the group's full list of mnemonics,
  // starting with DFT, which this origin does not have.
  EXPECT_EQ(FindWsdGroup(2, origin.table())->front(), std::string("DFT"));
  HandOrigin level;
  level.real("FLEV", 12);
  EXPECT_TRUE(FindWsdGroup(2, level.table()));
  EXPECT_FALSE(FindWsdGroup(0, level.table()));
  EXPECT_FALSE(FindWsdGroup(5, level.table()));
  // A negative group number is answered with no group.
  EXPECT_FALSE(FindWsdGroup(-1, level.table()));
}

TEST_F(ListingUtilitiesTest, NamesSortByTheirBytes) {
  HandOrigin origin;
  for (const char* name : {"b", "\xe9t\xe9", "B", "a", "ab"}) origin.text(name, "");
  SortByName<odl_Parameter_t>(origin.origin.parameters);
  std::vector<std::string> names;
  for (const odl_Parameter_t* parameter : odl_Records<odl_Parameter_t>(origin.origin.parameters)) {
    names.emplace_back(parameter->name);
  }
  // Bytes are compared as unsigned: B is 0x42, a is 0x61 and \xe9 comes last. Compared as signed
  // characters, \xe9 would be negative and sort first.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "ab", "b", "\xe9t\xe9"}));
}

}  // namespace
}  // namespace listing_test
