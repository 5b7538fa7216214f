// UPDATE objects completed before they are written (TIME, OLD, the frame
// layer's counts) and one update applied to the store (APPUPD).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/readwrite/update_application.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/template_values.h"
#include "wellio/store/value_getter.h"

namespace wellio {
namespace {

namespace rw_codes = readwrite_codes;
namespace gdb = store_codes;

// Works on one PARAMETER object, BS, with known values, and on an UPDATE set whose objects each
// name a target by type, origin, copy number, identifier and attribute label. Writing that set
// first completes its objects: a missing TIME is stamped, a missing OLD is fetched from the
// target, and a frame service may reject an object. APPUPD goes the other way and copies NEW into
// the target, provided the UPDATE set is marked as written. The fixture's clock is under the
// tests' control, so stamps can be compared exactly.
class UpdateSetTest : public test::OutputFileTest {
 protected:
  void SetUp() override {
    OutputFileTest::SetUp();
    parameters =
        new_set(file, "PARAMETER", "P", {{"VALUES", 2, 1, "in"}, {"NAME", 20, 1}, {"LIMIT", 2, 1}});
    int32_t status = -1;
    // Plus infinity becomes the template value of LIMIT. BS never sets LIMIT, so reading it there
    // falls back on this special value.
    SCTSPF(parameters, gdb::kTemplatePlusInfinity, "LIMIT", 0, 1, status);
    bit_size = new_object(parameters, origin, "BS");
    SETRVL(bit_size, 8.5f, "VALUES", 0, 1, "\"", status);
    SETCVL(bit_size, "BIT SIZE", "NAME", 0, 1, "\"", status);
    ASSERT_EQ(status, 0);
    updates = new_context(file);
    CRTUPS(updates, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, status);
    ASSERT_EQ(status, 0);
  }

  // An update object naming an attribute of a PARAMETER object.
  int32_t update_of(std::string_view identifier, std::string_view label,
                    std::string_view type = "PARAMETER") {
    // The counter names the objects U1, U2 and so on in the order they are made; the frame service
    // double below relies on this to pick out U2.
    const int32_t update = new_object(updates, origin, "U" + std::to_string(++updates_made_));
    int32_t status = -1;
    // OBJECT is one value of four subfields: set type, origin, copy number and identifier. The
    // target is not looked up here, so tests can also name one that does not exist.
    SETCVL(update, type, "OBJECT", 1, 1, "\"", status);
    SETIVL(update, origin, "OBJECT", 2, 1, "\"", status);
    SETIVL(update, 0, "OBJECT", 3, 1, "\"", status);
    SETCVL(update, identifier, "OBJECT", 4, 1, "\"", status);
    SETCVL(update, label, "ATTRIBUTE", 0, 1, "\"", status);
    EXPECT_EQ(status, 0);
    return update;
  }

  int32_t parameters = -1;
  int32_t bit_size = -1;
  int32_t updates = -1;
  int updates_made_ = 0;
};

// Returns the status of a read and drops the value, since the status is what tells a stored value
// from a default or a special one.
int32_t value_status(int32_t context, std::string_view label, int32_t element = 1,
                     int32_t subfield = 0) {
  int32_t units_kind = 0;
  int32_t status = -1;
  SGTVL(context, label, subfield, element, units_kind, status);
  return status;
}

TEST_F(UpdateSetTest, TimeIsStampedUnlessTheCallerSetIt) {
  const int32_t given = update_of("BS", "NAME");
  // The subfields are year since 1900, time zone, month, day, hour, minute, second and
  // millisecond, so this is 4 July 1990, 10:20:30.
  const int32_t when[] = {90, 2, 7, 4, 10, 20, 30, 0};
  int32_t status = -1;
  for (int32_t s = 1; s <= 8; ++s) SETIVL(given, when[s - 1], "TIME", s, 1, "\"", status);
  const int32_t stamped = update_of("BS", "NAME");
  WRTSET(updates, out, status);
  EXPECT_EQ(status, 0);
  // What the fixture's clock shows: 97 stands for 1997, followed by zone 0, month 3, day 5 and
  // 13:04:07.
  const int32_t now[] = {97, 0, 3, 5, 13, 4, 7, 0};
  for (int32_t s = 1; s <= 8; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(test::integer_value(given, "TIME", 1, s), when[s - 1]);
    EXPECT_EQ(test::integer_value(stamped, "TIME", 1, s), now[s - 1]);
  }
  // The stamp is written too: the record holds 1997-03-05 13:04:07.
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 1u);
  const test::Bytes stamp = testsupport::rp66::encode(
      testsupport::rp66::DTIME, {testsupport::rp66::DateTime{1997, 0, 3, 5, 13, 4, 7, 0}});
  // The stamp is searched for anywhere in the body, which spares the test from fixing the whole
  // record. Finding it shows that TIME was filled before the record was encoded and not after.
  EXPECT_NE(std::search(written[0].body.begin(), written[0].body.end(), stamp.begin(), stamp.end()),
            written[0].body.end());
}

TEST_F(UpdateSetTest, TimeOfAnotherCodeIsTheSecondsSinceTheFileWasMade) {
  const int32_t update = update_of("BS", "NAME");
  int32_t status = -1;
  // Code 17 is an unsigned integer, which cannot hold a date; the stamp then becomes an elapsed
  // time. The clock moves 90 seconds after the fixture made the file, so the value is exactly 90.
  SETRP(update, "TIME", 17, status);
  ASSERT_EQ(status, 0);
  clock.advance(std::chrono::seconds(90));
  WRTSET(updates, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::integer_value(update, "TIME"), 90);
}

// Three cases in one write: OLD takes count and both values, 8.5 and 12.25, from VALUES; it takes
// text from NAME; and an OLD the caller has filled, "MINE", is left alone.
TEST_F(UpdateSetTest, OldTakesTheValueTheAttributeHasNow) {
  int32_t status = -1;
  SETCT(bit_size, "VALUES", 2, status);
  SETRVL(bit_size, 12.25f, "VALUES", 0, 2, "\"", status);
  const int32_t update = update_of("BS", "VALUES");
  SETRP(update, "OLD", 2, status);
  const int32_t names = update_of("BS", "NAME");
  const int32_t kept = update_of("BS", "NAME");
  SETCVL(kept, "MINE", "OLD", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  WRTSET(updates, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTCT(update, "OLD", status), 2);
  EXPECT_EQ(RGTVL(update, "OLD", 0, "\"", 1, status), 8.5f);
  EXPECT_EQ(RGTVL(update, "OLD", 0, "\"", 2, status), 12.25f);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::text_value(names, "OLD"), "BIT SIZE");
  EXPECT_EQ(test::text_value(kept, "OLD"), "MINE");
}

// LIMIT has just the infinity of its template, which is not carried over: OLD keeps count 1 and
// still reads as a default. The write succeeds all the same.
TEST_F(UpdateSetTest, OldOfATemplateSpecialValueStoresNothing) {
  const int32_t update = update_of("BS", "LIMIT");
  int32_t status = -1;
  SETRP(update, "OLD", 2, status);
  WRTSET(updates, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTCT(update, "OLD", status), 1);
  EXPECT_EQ(value_status(update, "OLD"), gdb::kDefaultValue);
}

TEST_F(UpdateSetTest, NamesReadFromAnUpdateAreMatchedLiterally) {
  // "B*" names no object, though "BS" would match it as a pattern.
  const int32_t update = update_of("B*", "NAME");
  int32_t status = -1;
  // A target that is not found does not stop the write; OLD is simply left at its default.
  WRTSET(updates, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(value_status(update, "OLD"), gdb::kDefaultValue);
}

int32_t refused_object_count = 0;

// Stands in for the frame service that is called for an update object before it is written, and
// fails for U2 alone. The identifier is read from the context, so the test also depends on the
// cursor standing on the right object.
void frames_refused_for_u2(const int32_t& context, const int32_t&, int32_t& status) {
  TextBuffer<10> identifier;
  int32_t ignored = 0;
  CGTOID(identifier.text_arg(), context, ignored);
  status = identifier.trimmed() == "U2" ? rw_codes::kErrorProcessingRecord : 0;
  if (status != 0) ++refused_object_count;
}

// One failing object must not cost the whole set: U1 is still written, while U2 is disabled in the
// store, reported by origin, copy number and identifier, and missing from the record.
TEST_F(UpdateSetTest, ObjectWhoseFrameCountsFailIsLeftOut) {
  install_frame_services({.FMWRUP = frames_refused_for_u2});
  update_of("BS", "NAME");
  const int32_t refused = update_of("BS", "NAME");
  int32_t status = -1;
  WRTSET(updates, out, status);
  EXPECT_LE(severity_of(status), 2);
  EXPECT_EQ(refused_object_count, 1);
  EXPECT_FALSE(ENBLDO(refused, status));
  ASSERT_EQ(test::signals(rw_codes::kErrorProcessingRecord).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kErrorProcessingRecord)[0].routine, "GENWRT");
  ASSERT_EQ(test::signals(rw_codes::kObjectNotCreated).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kObjectNotCreated)[0].args,
            (std::vector<std::string>{std::to_string(origin), "0", "U2"}));
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 1u);
  // An identifier is encoded as its length followed by its characters. Including the length byte 2
  // makes a chance match elsewhere in the body less likely.
  const test::Bytes u2 = {0x02, 'U', '2'};
  EXPECT_EQ(std::search(written[0].body.begin(), written[0].body.end(), u2.begin(), u2.end()),
            written[0].body.end());
}

// APPUPD on the output LU, where the UPDATE set counts as written unless a
// case clears its mark.
class ApplyUpdateTest : public UpdateSetTest {
 protected:
  void SetUp() override {
    UpdateSetTest::SetUp();
    int32_t status = -1;
    // The update set counts as written to the output LU.
    PUTMKL(updates, out, status);
    ASSERT_EQ(status, 0);
  }
};

// VALUES starts with the one value 8.5. The update brings 1.5, 3.0 and 4.5, so the count must grow
// to 3 along with the values.
TEST_F(ApplyUpdateTest, NewValueReplacesTheAttributes) {
  const int32_t update = update_of("BS", "VALUES");
  int32_t status = -1;
  SETRP(update, "NEW", 2, status);
  for (int32_t e = 1; e <= 3; ++e) SETRVL(update, 1.5f * e, "NEW", 0, e, "\"", status);
  ASSERT_EQ(status, 0);
  APPUPD(update, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTCT(bit_size, "VALUES", status), 3);
  for (int32_t e = 1; e <= 3; ++e) {
    EXPECT_EQ(RGTVL(bit_size, "VALUES", 0, "\"", e, status), 1.5f * e);
  }
  // The update's own block was not moved.
  EXPECT_EQ(context_block(update)[context_words::kObject],
            context_block(new_context(update))[context_words::kObject]);
}

TEST_F(ApplyUpdateTest, SpecialFloatAndLongTextAreCopiedAsSuch) {
  const int32_t nan_update = update_of("BS", "VALUES");
  int32_t status = -1;
  SETRP(nan_update, "NEW", 2, status);
  SSTSPF(nan_update, gdb::kObjectNotANumber, "NEW", 0, 1, status);
  ASSERT_EQ(status, 0);
  APPUPD(nan_update, status);
  EXPECT_EQ(status, 0);
  // A special value shows in the status of a read, so this proves that the not-a-number was copied
  // as such and not turned into an ordinary float.
  EXPECT_EQ(value_status(bit_size, "VALUES"), gdb::kObjectNotANumber);

  std::string text;
  // The text repeats after 23 letters, so a long text copied in pieces would differ visibly if a
  // piece were lost or shifted by, say, 256 characters: 256 is not a multiple of 23.
  for (int k = 0; k < 600; ++k) text += static_cast<char>('a' + k % 23);
  const int32_t text_update = update_of("BS", "NAME");
  SETRP(text_update, "NEW", 20, status);
  SETCFVL(text_update, text, 600, "NEW", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  APPUPD(text_update, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTSL(bit_size, "NAME", 0, 1, status), 600);
  // FixedText writes into characters that already exist, so the string has its full length
  // beforehand.
  std::string copied(600, ' ');
  int32_t total = 0;
  GETLSA(bit_size, "NAME", 0, 1, 1, 600, FixedText(copied), total, status);
  EXPECT_EQ(copied, text);
}

TEST_F(ApplyUpdateTest, RefusalsLeaveTheStoreAsItWas) {
  // A snapshot of the whole PARAMETER set, compared at the end, so that a change to a different
  // attribute or object would be noticed as well.
  const std::string before = test::set_contents(parameters);
  struct Case {
    std::string type, identifier, label;
    int32_t code;
    std::vector<std::string> args;
  };
  // Each case fails one step later in the search: type, then identifier, then label. The arguments
  // name the step and the text looked for. "B*" must fail although BS would match it as a pattern.
  const Case cases[] = {
      {"NOSUCH", "BS", "VALUES", rw_codes::kUpdateTargetNotFound, {"SET", "NOSUCH"}},
      {"PARAMETER", "XX", "VALUES", rw_codes::kUpdateTargetNotFound, {"OBJECT", "XX"}},
      {"PARAMETER", "B*", "VALUES", rw_codes::kUpdateTargetNotFound, {"OBJECT", "B*"}},
      {"PARAMETER", "BS", "WEIGHT", rw_codes::kUpdateTargetNotFound, {"ATTRIBUTE", "WEIGHT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier + " " + c.label);
    test::signalled.clear();
    const int32_t update = update_of(c.identifier, c.label, c.type);
    int32_t status = -1;
    SETRVL(update, 99.0f, "NEW", 0, 1, "\"", status);
    APPUPD(update, status);
    EXPECT_EQ(status, c.code);
    ASSERT_EQ(test::signals(c.code).size(), 1u);
    EXPECT_EQ(test::signals(c.code)[0].routine, "APPUPD");
    EXPECT_EQ(test::signals(c.code)[0].args, c.args);
  }
  // Parts missing from the update.
  int32_t status = -1;
  const int32_t without_new = update_of("BS", "VALUES");
  APPUPD(without_new, status);
  EXPECT_EQ(status, rw_codes::kNoUpdatePart);
  ASSERT_EQ(test::signals(rw_codes::kNoUpdatePart).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kNoUpdatePart)[0].args, (std::vector<std::string>{"NEW"}));
  // BARE lacks NEW as well as its target, but the missing set type is the part reported.
  const int32_t without_object = new_object(updates, origin, "BARE");
  APPUPD(without_object, status);
  EXPECT_EQ(status, rw_codes::kNoUpdatePart);
  ASSERT_EQ(test::signals(rw_codes::kNoUpdatePart).size(), 2u);
  EXPECT_EQ(test::signals(rw_codes::kNoUpdatePart)[1].args, (std::vector<std::string>{"SET TYPE"}));
  EXPECT_EQ(test::set_contents(parameters), before);
}

TEST_F(ApplyUpdateTest, UnpositionedCursorsAndUnwrittenSetsAreRefused) {
  const int32_t update = update_of("BS", "VALUES");
  int32_t status = -1;
  SETRVL(update, 99.0f, "NEW", 0, 1, "\"", status);
  // This context stands on the UPDATE set but on none of its objects, so there is no update to
  // apply.
  const int32_t no_object = new_context(updates);
  APPUPD(no_object, status);
  EXPECT_EQ(status, gdb::kObjectUnpositioned);
  EXPECT_EQ(test::signals(gdb::kObjectUnpositioned).back().routine, "APPUPD");

  CLRSTW(updates, out, status);
  APPUPD(update, status);
  EXPECT_EQ(status, rw_codes::kUpdateSetNotWritten);
  EXPECT_EQ(test::signals(rw_codes::kUpdateSetNotWritten).back().args.size(), 1u);
  EXPECT_EQ(RGTVL(bit_size, "VALUES", 0, "\"", 1, status), 8.5f);
  // Writing puts the mark back, and the same update that was just refused now goes through: VALUES
  // changes from 8.5 to 99.
  WRTSET(updates, out, status);
  APPUPD(update, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RGTVL(bit_size, "VALUES", 0, "\"", 1, status), 99.0f);
}

}  // namespace
}  // namespace wellio
