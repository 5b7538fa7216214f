// Copies of sets, templates and objects: what is left out, how copies are
// named, how origins, codes, units and dates move between files, LUs and
// formats, and what is refused.

#include "wellio/store/store_copies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/copy_conversion.h"
#include "wellio/store/object_renaming.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/standard_sets_fixture.h"
#include "wellio/store/tests/value_fixture.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace rw = row_words;
using test::cursor;

// The helpers build small sources and destinations and hand back context blocks, which are cursors
// into the store. They work on a block made by new_context instead of moving the one passed in, so
// a test can go on using its own block after calling zone, identifiers or first_object. FINDs and
// copies made by a test itself do move its blocks, which several tests check.
class StoreCopiesTest : public test::StandardSetTest {
 protected:
  // A file of the LU made by CRTFHS with its ORIGIN object (the file's
  // defining origin); a block on the ORIGIN set.
  static int32_t file_with_origin(int32_t lu, int32_t sequence, std::string_view id) {
    const int32_t block = new_context(new_file(lu, sequence, id));
    make_origin(block);
    return block;
  }

  // A new file of the LU that holds a copy of the ORIGIN set of the file a
  // block stands in; a block on the copy.
  static int32_t file_with_copied_origins(int32_t lu, int32_t sequence, std::string_view id,
                                          int32_t source) {
    // The search for the ORIGIN set moves a block of its own, so the source block stays on the set
    // it stood on. The set has to be found before CPYSET, which copies the set its first block
    // stands on.
    const int32_t origins = new_context(source);
    int32_t status = -1;
    FNDSET(origins, "*", "ORIGIN", 2, status);
    EXPECT_EQ(status, 0);
    const int32_t block = new_context(new_file(lu, sequence, id));
    // Copying the ORIGIN set first gives the new file translations for the source's origins.
    // Without them a later copy of objects into a DLIS set is refused with kNoTranslation. The
    // quote and -77 keep the source's type and record type.
    CPYSET(origins, block, "\"", -77, status);
    EXPECT_EQ(status, 0) << id;
    return block;
  }

  // A set of type ZONE (record type 5) in the block's file with TOP and
  // BOTTOM (FSINGL, metres) and NOTE (ASCII); a block on it.
  static int32_t zones_set(int32_t file, std::string_view name = "ZONES") {
    const int32_t block = new_context(file);
    make_set(block, "ZONE", name, {}, 5);
    int32_t status = -1;
    // NOTE is created between the two numeric attributes on purpose: when it is left out of a
    // copy, BOTTOM moves from third to second place, so a copy that matched attributes by position
    // would go wrong. Only the status of the last creation is checked.
    CRTATB(block, "TOP", "m", 2, 1, 0, status);
    CRTATB(block, "NOTE", " ", 20, 1, 0, status);
    CRTATB(block, "BOTTOM", "m", 2, 1, 0, status);
    EXPECT_EQ(status, 0);
    return block;
  }

  // An object of the set a block stands on (the file's defining origin); a
  // block on it.
  static int32_t zone(int32_t set, std::string_view id, float top, std::string_view note,
                      float bottom) {
    const int32_t block = new_context(set);
    int32_t status = -1;
    // The object must exist before its values are set, since the SET calls act on the object the
    // block stands on. Subfield 0 addresses the whole value and element 1 the single element the
    // template allows.
    EXPECT_EQ(add_object(block, id, IGTDOR(block, status)), 0) << id;
    SETRVL(block, top, "TOP", 0, 1, "\"", status);
    SETCVL(block, note, "NOTE", 0, 1, "\"", status);
    SETRVL(block, bottom, "BOTTOM", 0, 1, "\"", status);
    EXPECT_EQ(status, 0);
    return block;
  }

  // The identifiers of the objects of the set a block stands on.
  static std::vector<std::string> identifiers(int32_t set) {
    std::vector<std::string> found;
    const int32_t walker = new_context(set);
    int32_t status = -1;
    // The walk ends at the first status other than 0, so a set without objects gives an empty
    // vector and not a failure. The order of the result is the order of the walk, which the tests
    // compare exactly.
    for (SINOBJ(walker, status); status == 0; SNXOBJ(walker, 0, status)) {
      found.push_back(test::cursor_text(CGTOID, walker));
    }
    return found;
  }

  // A set of type TOOL (record type 5) in the block's file, no attribute
  // yet; a block on it.
  static int32_t tool_set(int32_t file, std::string_view name) {
    const int32_t block = new_context(file);
    make_set(block, "TOOL", name, {}, 5);
    return block;
  }

  // A block on the first object of the set a block stands on.
  static int32_t first_object(int32_t set) {
    const int32_t walker = new_context(set);
    int32_t status = -1;
    // The set must hold at least one object. An empty set is reported here as a test failure, but
    // the block is still returned, without a usable object.
    SINOBJ(walker, status);
    EXPECT_EQ(status, 0);
    return walker;
  }
};

// Checks that a disabled attribute vanishes from the copied template while the remaining values
// find their place by label. The destination is in another LU, so the set's name arrives without a
// prefix.
TEST_F(StoreCopiesTest, ADisabledTemplateAttributeIsLeftOutAndObjectsAreCopiedByLabel) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  zone(zones, "Z1", 1.5f, "first", 2.5f);
  zone(zones, "Z2", 3.5f, "second", 4.5f);
  int32_t status = -1;
  // ENBLAT acts on the attribute the block stands on, so FNDATB has to come first; the 0 disables
  // NOTE in the template.
  FNDATB(zones, "NOTE", 2, status);
  ENBLAT(zones, 0, status);
  const int32_t other_lu = new_lu(open_modes::kDlisOutput);
  const int32_t destination = file_with_copied_origins(other_lu, 1, "COPY", source_file);
  CPYSET(zones, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursor_text(CGTSNM, destination), "ZONES");
  EXPECT_EQ(test::cursor_text(CGTTYP, destination), "ZONE");
  EXPECT_EQ(IGTLT(destination, status), 5);
  // After the copy the block stands on the new set but on no object, so the reads of the name,
  // type and template that follow concern the set itself.
  EXPECT_EQ(cursor(destination, cw::kObject), -1);
  EXPECT_EQ(test::template_labels(destination), (std::vector<std::string>{"TOP", "BOTTOM"}));
  EXPECT_EQ(identifiers(destination), (std::vector<std::string>{"Z1", "Z2"}));
  const int32_t z1 = first_object(destination);
  // Z1 holds 1.5, "first" and 2.5 in the source. With NOTE gone the copy has two attributes, and
  // BOTTOM must still read 2.5, not the value that was second in the source.
  EXPECT_EQ(RGTVL(z1, "TOP", 0, "\"", 1, status), 1.5f);
  EXPECT_EQ(RGTVL(z1, "BOTTOM", 0, "\"", 1, status), 2.5f);
  TextBuffer<255> units;
  CGTUT(units.text_arg(), z1, "BOTTOM", status);
  EXPECT_EQ(units.trimmed(), "m");
  // The destination LU's current file is the copy's.
  const int32_t ld = lu_row(other_lu)->descriptor;
  EXPECT_EQ(library_pool()[ld + lu_words::kFileCursor], cursor(destination, cw::kFile));
  test::expect_store_whole();
}

// A copy within one LU gets the source file's row and a dot before its name; a copy into another
// LU keeps the name. A set without a name stays without one in either the prefix or the text.
TEST_F(StoreCopiesTest, ACopyWithinOneLuIsNamedAfterTheRowOfItsFile) {
  // The LIS file takes row 0, so the DLIS source file is row 1.
  new_file(lis_lu, 1, "LIS");
  const int32_t near = file_with_origin(dlis_lu, 1, "NEAR");
  ASSERT_EQ(cursor(near, cw::kFile), 1);
  // Enough sets for the next file to lie beyond row 9.
  for (int32_t k = 0; k < 8; ++k) zones_set(near, "FILLER" + std::to_string(k));
  const int32_t far = file_with_origin(dlis_lu, 2, "FAR");
  const int32_t far_row = cursor(far, cw::kFile);
  ASSERT_GE(far_row, 10);
  const int32_t other_lu = new_lu(open_modes::kDlisOutput);
  struct Case {
    int32_t source_file;
    std::string name;
    int32_t lu;
    std::string copied;
  };
  // The source in row 1 gives "1.ZONES", and the one in far_row gives that number and ".ZONES".
  // The blank name expects an empty text, and the last case leaves the LU and so expects "KEPT"
  // unchanged.
  const Case cases[] = {{near, "ZONES", dlis_lu, "1.ZONES"},
                        {far, "ZONES", dlis_lu, std::to_string(far_row) + ".ZONES"},
                        {near, " ", dlis_lu, ""},
                        {near, "KEPT", other_lu, "KEPT"}};
  // The number is raised before each use, so the destinations get sequence numbers 11 to 14 and
  // stay clear of files 1 and 2 already in the DLIS LU.
  int32_t sequence = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copied);
    const int32_t set = zones_set(c.source_file, c.name);
    zone(set, "Z", 1, "n", 2);
    const int32_t destination =
        file_with_copied_origins(c.lu, ++sequence, "DESTINATION", c.source_file);
    int32_t status = -1;
    CPYSET(set, destination, "\"", -77, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::cursor_text(CGTSNM, destination), c.copied);
    // A nameless set must hold -1 in its name word, not a reference to a blank or prefixed text.
    // The comparison also demands the opposite for the named cases: their word must not be -1.
    EXPECT_EQ(sdt_row(cursor(destination, cw::kSet))[rw::kSetName] == -1, c.copied.empty());
  }
  test::expect_store_whole();
}

// Copying a set that has no objects reports kSetHasNoObjects and must leave the destination file
// as it was.
TEST_F(StoreCopiesTest, ASetWithoutObjectsLeavesNoNewSet) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  const int32_t destination = file_with_copied_origins(dlis_lu, 2, "COPY", source_file);
  // Both figures are taken after the ORIGIN set has been copied, because that copy adds a set too.
  // The set count alone would not show a file whose last-set word still points at a row that was
  // given up, so that word is compared as well.
  const int32_t sets_before = test::expect_store_whole().sets;
  const int32_t last_set = sdt_row(cursor(destination, cw::kFile))[rw::kLastSet];
  test::signalled.clear();
  int32_t status = -1;
  CPYSET(zones, destination, "\"", -77, status);
  EXPECT_EQ(status, store_codes::kSetHasNoObjects);
  // The condition comes back through the status alone; no signal is raised for it. The block is
  // left without a set, since there is no copy to stand on.
  EXPECT_TRUE(test::signals(store_codes::kSetHasNoObjects).empty());
  EXPECT_EQ(cursor(destination, cw::kSet), -1);
  EXPECT_EQ(sdt_row(cursor(destination, cw::kFile))[rw::kLastSet], last_set);
  EXPECT_EQ(test::expect_store_whole().sets, sets_before);
}

TEST_F(StoreCopiesTest, DateTextsHoldTwoDigitsOfTheYear) {
  struct Case {
    int32_t year;  // since 1900
    int32_t month;
    int32_t day;
    const char* text;
  };
  // Years below 100 are written as they are, left-justified in two places, so 5 gives "5 " and 0
  // gives "0 ". From 100 on the last two digits are written with a leading zero: 105 gives "05",
  // 100 gives "00" and 255 gives "55". Month and day always have two digits.
  const Case cases[] = {{97, 3, 5, "97/03/05"}, {105, 3, 17, "05/03/17"}, {5, 12, 31, "5 /12/31"},
                        {0, 1, 1, "0 /01/01"},  {100, 10, 9, "00/10/09"}, {255, 2, 29, "55/02/29"}};
  for (const Case& c : cases) {
    TextBuffer<8> text;
    lis_date_text(text.text_arg(), c.year, c.month, c.day);
    EXPECT_EQ(text.view(), c.text);
  }
}

// DTIME values turn into eight-character texts when the destination is a LIS set, both the
// defaults in the template and the values of an object.
TEST_F(StoreCopiesTest, DtimeValuesBecomeDateTextsInALisSet) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t set = new_context(source_file);
  make_set(set, "EVENTS", "E", {}, 5);
  int32_t status = -1;
  CRTATB(set, "WHEN", " ", 21, 2, 0, status);
  const int32_t dates[][3] = {{97, 3, 5}, {105, 3, 17}};
  for (int32_t e = 1; e <= 2; ++e) {
    for (int32_t s : {1, 3, 4}) {
      // Subfields 1, 3 and 4 hold year, month and day, while each row of dates has them at 0, 1
      // and 2. So subfield 1 maps to index 0, and 3 and 4 map to 1 and 2 by subtracting 2.
      // Subfield 2 is not set.
      const int32_t value = dates[e - 1][s == 1 ? 0 : s - 2];
      CRTIVL(set, value, "WHEN", s, e, "\"", status);
      ASSERT_EQ(status, 0);
    }
  }
  const int32_t event = new_context(set);
  add_object(event, "EVENT", IGTDOR(event, status));
  // The object gets a date of its own for element 2 only. Its element 1 still follows the
  // template, so the copy must read "97/03/05" there and "99/12/31" in element 2, covering both
  // sources of a value in one attribute.
  for (auto [s, value] : {std::pair{1, 99}, std::pair{3, 12}, std::pair{4, 31}}) {
    SETIVL(event, value, "WHEN", s, 2, "\"", status);
  }
  const int32_t destination = file_with_copied_origins(lis_lu, 1, "LIS COPY", source_file);
  CPYSET(set, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  // The block stands on no object after CPYSET, so these reads concern the template: its code has
  // become the LIS text code 65 and both default dates have been converted.
  EXPECT_EQ(IGTLRP(destination, "WHEN", status), 65);
  EXPECT_EQ(test::text_value(destination, "WHEN", 1), "97/03/05");
  EXPECT_EQ(test::text_value(destination, "WHEN", 2), "05/03/17");
  const int32_t copied = first_object(destination);
  EXPECT_EQ(test::text_value(copied, "WHEN", 1), "97/03/05");
  EXPECT_EQ(test::text_value(copied, "WHEN", 2), "99/12/31");
  EXPECT_EQ(IGTSL(copied, "WHEN", 0, 2, status), 8);
}

TEST_F(StoreCopiesTest, ADtimeValueWithAnUnreadableYearMakesNoDateText) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t set = new_context(source_file);
  make_set(set, "EVENTS", "E", {}, 5);
  int32_t status = -1;
  CRTATB(set, "WHEN", " ", 21, 1, 0, status);
  const int32_t event = new_context(set);
  ASSERT_EQ(add_object(event, "EVENT", IGTDOR(event, status)), 0);
  for (auto [s, value] : {std::pair{1, 99}, std::pair{3, 12}, std::pair{4, 31}}) {
    SETIVL(event, value, "WHEN", s, 1, "\"", status);
    ASSERT_EQ(status, 0);
  }
  // Only the year subfield of element 1 is made null, after all three were set; month 12 and day
  // 31 remain readable. This is the state in which a date could wrongly be put together from
  // parts.
  SETNUL(event, "WHEN", 1, 1, status);
  ASSERT_EQ(status, 0);
  const int32_t destination = file_with_copied_origins(lis_lu, 1, "LIS COPY", source_file);
  CPYSET(set, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  // No date is made up from the month and day alone ("0 /12/31"): the
  // element keeps no value.
  const int32_t copied = first_object(destination);
  // The status is read along with the text, because an empty text alone would not tell an element
  // without a value from one that holds blanks.
  int32_t read = -1;
  EXPECT_EQ(test::text_value(copied, "WHEN", 1, &read), "");
  EXPECT_EQ(read, store_codes::kDefaultValue);
}

// An origin number occurs in two places in an object: in its own name and in the first subfield of
// an OBNAME value. Both must follow the translation when the destination has renumbered that
// origin, while copy numbers and identifiers stay.
TEST_F(StoreCopiesTest, AnObnamesOriginIsTranslatedAndItsOtherSubfieldsStay) {
  const int32_t source_origins = file_with_origin(dlis_lu, 1, "SOURCE");
  ASSERT_EQ(add_object(source_origins, "THIRD", 3), 0);
  // The destination already holds origin 3, so the source's 3 is
  // renumbered there when the ORIGIN set is copied.
  const int32_t other_lu = new_lu(open_modes::kDlisOutput);
  const int32_t destination = file_with_origin(other_lu, 1, "COPY");
  ASSERT_EQ(add_object(destination, "THREE", 3), 0);
  int32_t status = -1;
  test::signalled.clear();
  CPYSET(source_origins, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(test::signals(store_codes::kOriginRenumbered).size(), 1u);
  // The third argument of the signal carries the number given in the destination. The test takes
  // it from there instead of assuming a value, and the next check confirms that the translation
  // lookup for origin 3 gives the same number.
  const int32_t renumbered = std::stoi(test::signals(store_codes::kOriginRenumbered)[0].args[2]);
  EXPECT_EQ(IGTTOR(source_origins, destination, 3, status), renumbered);

  const int32_t channels = new_context(source_origins);
  make_set(channels, "CHANNEL", "C", {}, 3);
  CRTATB(channels, "AXIS", " ", 23, 1, 0, status);
  const int32_t channel = new_context(channels);
  // The object itself has origin 3 and copy number 2. The AXIS value below refers to origin 3,
  // copy 4 and identifier "AX", with a different copy number so that the two cannot be mistaken
  // for each other in the checks.
  ASSERT_EQ(add_object(channel, "CH", 3, 2), 0);
  SETIVL(channel, 3, "AXIS", 1, 1, "\"", status);
  SETIVL(channel, 4, "AXIS", 2, 1, "\"", status);
  SETCVL(channel, "AX", "AXIS", 3, 1, "\"", status);
  CPYSET(channels, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  const int32_t copied = first_object(destination);
  EXPECT_EQ(IGTOOR(copied, status), renumbered);
  EXPECT_EQ(IGTOCN(copied, status), 2);
  EXPECT_EQ(IGTVL(copied, "AXIS", 1, "\"", 1, status), renumbered);
  EXPECT_EQ(IGTVL(copied, "AXIS", 2, "\"", 1, status), 4);
  EXPECT_EQ(test::text_value(copied, "AXIS", 1, nullptr, 3), "AX");
  test::expect_store_whole();
}

// The two templates share the label A but differ in its units, code and default value. Merging
// must leave the destination's A alone, append B with its default, and pass over C, which is
// disabled in the source.
TEST_F(StoreCopiesTest, MergingATemplateKeepsTheDestinationsOwnAttributes) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t source = tool_set(source_file, "SOURCE TOOL");
  int32_t status = -1;
  CRTATB(source, "A", "m", 2, 1, 0, status);
  CRTRVL(source, 1.0f, "A", 0, 1, "\"", status);
  CRTATB(source, "B", " ", 20, 1, 0, status);
  CRTCVL(source, "bee", "B", 0, 1, "\"", status);
  CRTATB(source, "C", " ", 2, 1, 0, status);
  FNDATB(source, "C", 2, status);
  ENBLAT(source, 0, status);

  const int32_t destination = tool_set(source_file, "DESTINATION TOOL");
  CRTATB(destination, "A", "s", 7, 1, 0, status);
  CRTDVL(destination, 9.0, "A", 0, 1, "\"", status);
  // The object is made before the merge, so that adding B also has to extend an object that
  // already exists.
  const int32_t object = new_context(destination);
  ASSERT_EQ(add_object(object, "T", IGTDOR(object, status)), 0);
  // The source block stands on attribute C at this point. CPYTPT walks the templates but must put
  // both blocks back exactly where they stood, so the cursors are recorded just before the call.
  const test::Cursors source_before = test::cursors_of(source);
  const test::Cursors destination_before = test::cursors_of(destination);
  CPYTPT(source, destination, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursors_of(source), source_before);
  EXPECT_EQ(test::cursors_of(destination), destination_before);
  EXPECT_EQ(test::template_labels(destination), (std::vector<std::string>{"A", "B"}));
  const int32_t entries = new_context(destination);
  EXPECT_EQ(IGTLRP(entries, "A", status), 7);
  EXPECT_EQ(DGTVL(entries, "A", 0, "\"", 1, status), 9.0);
  TextBuffer<255> units;
  CGTUT(units.text_arg(), entries, "A", status);
  EXPECT_EQ(units.trimmed(), "s");
  EXPECT_EQ(test::text_value(entries, "B"), "bee");
  // The destination's object has the new attribute, absent.
  IGTCT(object, "B", status);
  EXPECT_EQ(status, store_codes::kAbsentValue);
  test::expect_store_whole();
}

// The first attribute of the source is invariant and is refused because the destination has an
// object. LATER would be acceptable in itself, yet it must not be added either: the merge stops at
// the first refusal, leaving OWN as the only label.
TEST_F(StoreCopiesTest, AnAttributeTheMergeCannotAddEndsIt) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t source = tool_set(source_file, "SOURCE TOOL");
  int32_t status = -1;
  CRTATB(source, "FIXED", " ", 2, 1, 1, status);
  CRTATB(source, "LATER", " ", 2, 1, 0, status);
  const int32_t destination = tool_set(source_file, "DESTINATION TOOL");
  CRTATB(destination, "OWN", " ", 2, 1, 0, status);
  ASSERT_EQ(add_object(new_context(destination), "T", IGTDOR(destination, status)), 0);
  test::signalled.clear();
  CPYTPT(source, destination, status);
  // An invariant attribute would fix the values of the objects there.
  EXPECT_EQ(status, store_codes::kInvariantAttribute);
  ASSERT_FALSE(test::signals(store_codes::kInvariantAttribute).empty());
  // The last signal of this code must name SCPYTP; earlier ones from other routines are allowed,
  // which is why the test looks at the back of the list and not at its size.
  EXPECT_EQ(test::signals(store_codes::kInvariantAttribute).back().routine, "SCPYTP");
  EXPECT_EQ(test::template_labels(destination), std::vector<std::string>{"OWN"});
  test::expect_store_whole();
}

// When no object can be created, CPYOBB reports kSetHasNoObjects, and each object passed over is
// signalled by CPYOBJ with its identifier.
TEST_F(StoreCopiesTest, ObjectsWhoseCreationIsRefusedLeaveTheSetWithoutObjects) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  zone(zones, "Z", 1, "n", 2);
  // A set of type ORIGIN that is not of record type 1 holds ordinary
  // objects, which need an origin of the file; this file has none.
  const int32_t lis_file = new_file(lis_lu, 1, "LIS");
  const int32_t destination = new_context(lis_file);
  int32_t status = -1;
  SCRTST(destination, lis_lu, 34, "ODD", "ORIGIN", 0, status);
  ASSERT_EQ(status, 0);
  int32_t ignored = 0;
  CRTATB(destination, "TOP", " ", 68, 1, 0, ignored);
  test::signalled.clear();
  CPYOBB(zones, destination, 0, status);
  EXPECT_EQ(status, store_codes::kSetHasNoObjects);
  const std::vector<test::Signalled> skipped = test::signals(store_codes::kObjectSkipped);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].routine, "CPYOBJ");
  EXPECT_EQ(skipped[0].args[2], "Z");
  EXPECT_TRUE(identifiers(destination).empty());
  OriginTable table;
  // No entry may be left in the origin table. A LIS file with an ORIGIN object would let its last
  // one stand for the source's origin, but here there is none to use.
  ASSERT_TRUE(origin_table_of(set_row(destination), table));
  EXPECT_EQ(table.entries(), 0);
}

TEST_F(StoreCopiesTest, ADefaultTemplateCountStaysADefault) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t source = tool_set(source_file, "T");
  int32_t status = -1;
  // Code 0 and count -1 ask for the defaults, whereas GIVEN states code 2 and count 1. Both read a
  // count of 1 afterwards, so the flags are what tells them apart, and the copy must carry that
  // difference over.
  CRTATB(source, "DEFAULTED", " ", 0, -1, 0, status);
  CRTATB(source, "GIVEN", " ", 2, 1, 0, status);
  const int32_t destination = new_context(source_file);
  make_set(destination, "TOOL", "U", {"FIRST"}, 5);
  CPYTPT(source, destination, status);
  EXPECT_EQ(status, 0);
  const int32_t* defaulted = test::entry_of(destination, "DEFAULTED");
  ASSERT_NE(defaulted, nullptr);
  const int32_t default_bits = attribute_flags::kDefaultCount | attribute_flags::kDefaultCode;
  // Comparing with the whole mask demands both bits; a test for a value other than 0 would pass
  // with just one of them set.
  EXPECT_EQ(defaulted[entry_words::kFlags] & default_bits, default_bits);
  EXPECT_EQ(defaulted[entry_words::kFlags] & attribute_flags::kCountGiven, 0);
  EXPECT_EQ(defaulted[entry_words::kCount], 1);
  const int32_t* given = test::entry_of(destination, "GIVEN");
  ASSERT_NE(given, nullptr);
  EXPECT_EQ(given[entry_words::kFlags] & attribute_flags::kDefaultCount, 0);
  EXPECT_NE(given[entry_words::kFlags] & attribute_flags::kCountGiven, 0);
}

// Copying a set passes over a disabled object and still succeeds, while asking for that object
// directly through CPYOBJ is refused with a signal.
TEST_F(StoreCopiesTest, ADisabledObjectIsNotCopied) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  zone(zones, "KEPT", 1, "k", 2);
  const int32_t disabled = zone(zones, "LEFT", 3, "l", 4);
  int32_t status = -1;
  ENBLOB(disabled, 0, status);
  const int32_t destination = file_with_copied_origins(dlis_lu, 2, "COPY", source_file);
  CPYSET(zones, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(identifiers(destination), std::vector<std::string>{"KEPT"});
  test::signalled.clear();
  CPYOBJ(disabled, destination, status);
  EXPECT_EQ(status, store_codes::kObjectDisabled);
  ASSERT_EQ(test::signals(store_codes::kObjectDisabled).size(), 1u);
  // The signal's arguments name the object in full: identifier, origin and copy number. The origin
  // is read from the object, so the test does not depend on the number the fixture chose.
  EXPECT_EQ(test::signals(store_codes::kObjectDisabled)[0],
            (test::Signalled{store_codes::kObjectDisabled,
                             "CPYOBJ",
                             {"LEFT", std::to_string(IGTOOR(disabled, status)), "0"}}));
  EXPECT_EQ(identifiers(destination), std::vector<std::string>{"KEPT"});
}

TEST_F(StoreCopiesTest, CopiedObjectsKeepTheirFlagsAndStandOnTheCopy) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  const int32_t object = zone(zones, "Z", 1, "n", 2);
  int32_t status = -1;
  SETOAF(object, 0x48000001, status);
  // The destination is the set the object is already in. The copy is a second object with the same
  // identifier, so the set lists "Z" twice afterwards.
  const int32_t destination = new_context(zones);
  CPYOBJ(object, destination, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(cursor(destination, cw::kObject), cursor(object, cw::kObject));
  // The block stands on the new object with no attribute or template entry chosen; cursors left
  // from the source would point into another object.
  EXPECT_EQ(cursor(destination, cw::kAttribute), -1);
  EXPECT_EQ(cursor(destination, cw::kTemplate), -1);
  // The two high bits set above arrive in the copy, but the lowest bit, 0x1, does not.
  EXPECT_EQ(object_record(cursor(destination, cw::kObject))[ob_words::kFlags], 0x48000000);
  EXPECT_EQ(test::text_value(destination, "NOTE"), "n");
  EXPECT_EQ(identifiers(zones), (std::vector<std::string>{"Z", "Z"}));
}

// What an object's attribute reads: its code, count and units with their
// statuses, and its elements as text.
struct AttributeRead {
  int32_t code;
  // A status of 0 means the attribute holds the code or count itself; kTemplateValue means it
  // comes from the template. Equality includes the statuses, so two reads with the same code can
  // still differ.
  int32_t code_status;
  int32_t count;
  int32_t count_status;
  std::string units;
  std::vector<std::string> values;
  bool operator==(const AttributeRead&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages, where the
// struct would otherwise appear as raw bytes.
void PrintTo(const AttributeRead& r, std::ostream* out) {
  *out << "code " << r.code << "/" << r.code_status << " count " << r.count << "/"
       << r.count_status << " units " << r.units << " values";
  for (const std::string& v : r.values) *out << " " << v;
}

AttributeRead attribute_read(int32_t object, std::string_view label) {
  AttributeRead r{};
  r.code = IGTLRP(object, label, r.code_status);
  r.count = IGTCT(object, label, r.count_status);
  TextBuffer<16> units;
  int32_t status = -1;
  CGTUT(units.text_arg(), object, label, status);
  r.units = std::string(units.trimmed());
  // Elements count from 1. With a count of 0 nothing is read and the list stays empty.
  for (int32_t e = 1; e <= r.count; ++e) r.values.push_back(test::text_value(object, label, e));
  return r;
}

// The same without where the code and count come from (a copy may hold as
// its own what its source took from the template).
AttributeRead as_read(AttributeRead r) {
  r.code_status = 0;
  r.count_status = 0;
  return r;
}

// An object whose attributes took a code, a count and units of their own
// keeps them in its copy, and so does one that follows its template; a
// template changed after the objects were made changes neither.
TEST_F(StoreCopiesTest, OwnAndTemplateCharacteristicsOfAttributesAreCopiedAsTheyRead) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  zone(zones, "PLAIN", 1, "p", 2);
  const int32_t own = new_context(zones);
  int32_t status = -1;
  ASSERT_EQ(add_object(own, "OWN", IGTDOR(own, status)), 0);
  // The code and count have to be changed before the values are set: the double needs room for two
  // words, and BOTTOM has just one element until its count is raised to 3.
  SETRP(own, "TOP", 7, status);  // FDOUBL: an element of two words
  ASSERT_EQ(status, 0);
  SETUT(own, "TOP", "ft", status);
  ASSERT_EQ(status, 0);
  SETCT(own, "BOTTOM", 3, status);
  ASSERT_EQ(status, 0);
  SETDVL(own, 1234.5, "TOP", 0, 1, "\"", status);
  for (int32_t e = 1; e <= 3; ++e) SETRVL(own, 10.0F * e, "BOTTOM", 0, e, "\"", status);
  ASSERT_EQ(status, 0);
  const int32_t plain = first_object(zones);
  const std::vector<AttributeRead> expected_plain = {
      {2, store_codes::kTemplateValue, 1, store_codes::kTemplateValue, "m", {"1."}},
      {2, store_codes::kTemplateValue, 1, store_codes::kTemplateValue, "m", {"2."}}};
  const std::vector<AttributeRead> expected_own = {
      {7, 0, 1, store_codes::kTemplateValue, "ft", {"1234.5"}},
      {2, store_codes::kTemplateValue, 3, 0, "m", {"10.", "20.", "30."}}};
  // The last parameter is applied to both sides of each comparison. The source is compared in full
  // through a lambda that returns its argument; the copies go through as_read, which levels the
  // statuses.
  const auto expect_reads = [&](int32_t p, int32_t o, auto as) {
    EXPECT_EQ(as(attribute_read(p, "TOP")), as(expected_plain[0]));
    EXPECT_EQ(as(attribute_read(p, "BOTTOM")), as(expected_plain[1]));
    EXPECT_EQ(as(attribute_read(o, "TOP")), as(expected_own[0]));
    EXPECT_EQ(as(attribute_read(o, "BOTTOM")), as(expected_own[1]));
  };
  expect_reads(plain, own, [](const AttributeRead& r) { return r; });

  const int32_t destination = file_with_copied_origins(dlis_lu, 2, "COPY", source_file);
  CPYSET(zones, destination, "\"", -77, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(identifiers(destination), (std::vector<std::string>{"PLAIN", "OWN"}));
  const int32_t copied_plain = first_object(destination);
  const int32_t copied_own = new_context(destination);
  SFNOBJ(copied_own, "OWN", -1, -1, 0, 2, status);
  ASSERT_EQ(status, 0);
  expect_reads(copied_plain, copied_own, as_read);

  // The templates of both sets are changed after the objects exist: TOP to centimetres and BOTTOM
  // to code 7. PLAIN must still read 1 in "m" for TOP and code 2 for BOTTOM, so the same
  // expectations are checked again without adjustment.
  for (const int32_t set : {zones, destination}) {
    const int32_t template_block = new_context(set);
    SMDTUT(template_block, "cm", "TOP", status);
    ASSERT_EQ(status, 0);
    SMDTRP(template_block, 7, "BOTTOM", status);
    ASSERT_EQ(status, 0);
  }
  expect_reads(plain, own, [](const AttributeRead& r) { return r; });
  expect_reads(copied_plain, copied_own, as_read);
  test::expect_store_whole();
}

// Each refusal must come from CPYSET with a single signal, leave the destination block where it
// was and make no set.
TEST_F(StoreCopiesTest, SetsThatCannotBeCopiedAreRefused) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t header = new_context(source_file);
  int32_t status = -1;
  // SINSET moves the block from the ORIGIN set to the first set of the file, which is the
  // FILE-HEADER set.
  SINSET(header, status);
  const int32_t fhr = new_context(source_file);
  SCRTST(fhr, dlis_lu, 5, "H", "FHR", 0, status);
  ASSERT_EQ(status, 0);
  const int32_t disabled = zones_set(source_file, "OFF");
  ENBLST(disabled, 0, status);
  const int32_t unpositioned = new_context(source_file);
  SINSET(unpositioned, status);
  // Clearing from the set cursor on leaves a block that still has its file but stands on no set.
  walk_steps::clear_from(context_block(unpositioned), cw::kSet);
  const int32_t lis_destination = file_with_origin(lis_lu, 1, "LIS");
  const int32_t dlis_destination = file_with_origin(new_lu(open_modes::kDlisOutput), 1, "DLIS");
  struct Case {
    const char* what;
    int32_t source;
    int32_t destination;
    int32_t status;
  };
  const Case cases[] = {
      {"FILE-HEADER", header, dlis_destination, store_codes::kCannotCopyFileHeader},
      {"FHR into LIS", fhr, lis_destination, store_codes::kCannotCopyFileHeader},
      {"disabled", disabled, dlis_destination, store_codes::kSetDisabled},
      {"unpositioned", unpositioned, dlis_destination, store_codes::kSetUnpositioned}};
  const int32_t sets = test::expect_store_whole().sets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::signalled.clear();
    const test::Cursors before = test::cursors_of(c.destination);
    CPYSET(c.source, c.destination, "\"", -77, status);
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(test::signalled.size(), 1u);
    EXPECT_EQ(test::signalled[0].code, c.status);
    EXPECT_EQ(test::signalled[0].routine, "CPYSET");
    EXPECT_EQ(test::cursors_of(c.destination), before);
  }
  EXPECT_EQ(test::expect_store_whole().sets, sets);
  // An FHR set into a DLIS LU is an ordinary set.
  CPYSET(fhr, dlis_destination, "\"", -77, status);
  // The same FHR set was refused for LIS. Here it gets past that check and ends with
  // kSetHasNoObjects, simply because it was created without objects.
  EXPECT_EQ(status, store_codes::kSetHasNoObjects);
}

// The destinations are made with file_with_origin, not with a copied ORIGIN set, so no translation
// exists for the source's origin. DLIS and LIS destinations answer this differently.
TEST_F(StoreCopiesTest, AnOriginWithoutTranslation) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  const int32_t first = zone(zones, "FIRST", 1, "f", 2);
  const int32_t second = zone(zones, "SECOND", 3, "s", 4);
  int32_t status = -1;
  const int32_t source_origin = IGTOOR(first, status);

  // Into a DLIS set: refused, nothing made.
  const int32_t dlis_file = file_with_origin(new_lu(open_modes::kDlisOutput), 1, "DLIS");
  const int32_t dlis_set = zones_set(dlis_file);
  test::signalled.clear();
  CPYOBJ(first, dlis_set, status);
  EXPECT_EQ(status, store_codes::kNoTranslation);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{
                {store_codes::kNoTranslation, "CPYOBJ", {std::to_string(source_origin)}}}));
  EXPECT_TRUE(identifiers(dlis_set).empty());

  // Into a LIS set: the file's last ORIGIN object stands for the source's
  // origin from then on.
  const int32_t lis_file = file_with_origin(lis_lu, 1, "LIS");
  // Origin 40 is added after the file's defining origin and so becomes the last ORIGIN object. The
  // number shows that the last one is used and not the defining one.
  ASSERT_EQ(add_object(lis_file, "LATER", 40), 0);
  const int32_t lis_set = zones_set(lis_file);
  CPYOBJ(first, lis_set, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTOOR(lis_set, status), 40);
  OriginTable table;
  ASSERT_TRUE(origin_table_of(set_row(lis_set), table));
  const int32_t last = table.entries() - 1;
  EXPECT_EQ(table.at(last, origin_words::kNumber), 40);
  EXPECT_EQ(table.at(last, origin_words::kAskedFor), source_origin);
  EXPECT_EQ(table.at(last, origin_words::kSourceLu), dlis_lu);
  EXPECT_EQ(table.at(last, origin_words::kSourceSequence), 1);
  CPYOBJ(second, lis_set, status);
  EXPECT_EQ(IGTOOR(lis_set, status), 40);
  EXPECT_EQ(IGTTOR(first, lis_set, source_origin, status), 40);
  test::expect_store_whole();
}

TEST_F(StoreCopiesTest, TypesRecordTypesAndFlagsOfACopy) {
  const int32_t source_file = file_with_origin(dlis_lu, 1, "SOURCE");
  const int32_t zones = zones_set(source_file);
  zone(zones, "Z", 1, "n", 2);
  const int32_t lis_file = file_with_origin(lis_lu, 1, "LIS");
  const int32_t lis_zones = zones_set(lis_file, "LZ");
  zone(lis_zones, "L", 1, "n", 2);
  int32_t status = -1;
  struct Case {
    const char* what;
    int32_t source;
    int32_t source_flags;
    std::string type;
    int32_t record_type;
    std::string copied_type;
    int32_t copied_record_type;
    int32_t copied_flags;
  };
  // A quote or blanks keep the type and -77 keeps the record type; other values replace them. Flag
  // 0x1 on the source appears as 0x6 on the copy. A LIS set copied to record type 42 gets 0x6 too,
  // while record type 34 gives none.
  const Case cases[] = {{"quote", zones, 0, "\"", -77, "ZONE", 5, 0},
                        {"blank", zones, 0, "  ", -77, "ZONE", 5, 0},
                        {"new type", zones, 0, "ZONE-COPY", 34, "ZONE-COPY", 34, 0},
                        {"caller flag", zones, 0x1, "\"", -77, "ZONE", 5, 0x6},
                        {"LIS type 42", lis_zones, 0, "\"", 42, "ZONE", 42, 0x6},
                        {"LIS type 34", lis_zones, 0, "\"", 34, "ZONE", 34, 0}};
  int32_t sequence = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several cases share one source set, so the three low flags are cleared first. Otherwise the
    // 0x1 of the "caller flag" case could reach a later one.
    SDTCF(c.source, 0x7, status);
    if (c.source_flags != 0) SDTSF(c.source, c.source_flags, status);
    // The origins must come from the file the source set is in, or its object would find no
    // translation. A new LU for each case keeps the copies apart.
    const int32_t destination =
        file_with_copied_origins(new_lu(open_modes::kDlisOutput), ++sequence, "COPY",
                                 c.source == zones ? source_file : lis_file);
    CPYSET(c.source, destination, c.type, c.record_type, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::cursor_text(CGTTYP, destination), c.copied_type);
    EXPECT_EQ(IGTLT(destination, status), c.copied_record_type);
    // Passing 0 sets no flag, so the call serves to read the flags the copy has.
    EXPECT_EQ(SDTSF(destination, 0, status) & 0x7, c.copied_flags);
  }
}

// Two kinds of unit change are set side by side: PSIG needs its value shifted as well as its name
// changed, while F merely becomes "ft".
TEST_F(StoreCopiesTest, GaugeUnitsOfALisSetAreConvertedIntoTheirDlisUnits) {
  const int32_t lis_file = file_with_origin(lis_lu, 1, "LIS");
  const int32_t set = new_context(lis_file);
  make_set(set, "PRESSURES", "P", {}, 34);
  int32_t status = -1;
  CRTATB(set, "GAUGE", "PSIG", 68, 1, 0, status);
  CRTATB(set, "LENGTH", "F", 68, 1, 0, status);
  const int32_t object = new_context(set);
  ASSERT_EQ(add_object(object, "P1", IGTDOR(object, status)), 0);
  SETRVL(object, 10.0f, "GAUGE", 0, 1, "\"", status);
  SETRVL(object, 3.0f, "LENGTH", 0, 1, "\"", status);
  const int32_t destination =
      file_with_copied_origins(new_lu(open_modes::kDlisOutput), 1, "DLIS", lis_file);
  CPYSET(set, destination, "\"", -77, status);
  EXPECT_EQ(status, 0);
  const int32_t copied = first_object(destination);
  TextBuffer<255> units;
  CGTUT(units.text_arg(), copied, "GAUGE", status);
  EXPECT_EQ(units.trimmed(), "psi");
  EXPECT_EQ(IGTLRP(copied, "GAUGE", status), 2);
  // 10 psi above the atmosphere.
  EXPECT_NEAR(RGTVL(copied, "GAUGE", 0, "\"", 1, status), 24.6959f, 1e-3f);
  CGTUT(units.text_arg(), copied, "LENGTH", status);
  EXPECT_EQ(units.trimmed(), "ft");
  // Only the name of the unit changes here, so the value must be exactly 3, whereas the pressure,
  // 10 plus 14.6959, is compared with a tolerance.
  EXPECT_EQ(RGTVL(copied, "LENGTH", 0, "\"", 1, status), 3.0f);
}

}  // namespace
}  // namespace wellio
