// Walking and searching the store: the edge cases of every level as one
// table (each case starts a fresh block at given cursors, takes one step and
// compares all seven words of the block), the names a free block is reported
// under, and references that name nothing the store holds.

#include <gtest/gtest.h>

#include <functional>

#include "wellio/foundation/object_handles.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace walks_and_searches_test {

using test::cursor;
using test::Cursors;
namespace cw = context_words;

// The sample store of these tests:
//   DLIS LU  file 1 "FIRST FILE": ORIGIN (origins 2, 3); CHANNEL C1 (A, B, C;
//            objects A1 origin 3, B1 origin 2 with B absent); PARAMETER P1
//            (A; P); CHANNEL C2 (A; C); TOOL T1 (A; T); TOOL T2 (A; none)
//            file 2 "SECOND": ORIGIN (2); CHANNEL C1 (A; D)
//   LIS LU   file 1 "LIS FILE": ORIGIN (2)
class WalksAndSearchesTest : public test::StoreTest {
 protected:
  // Builds the sample store through one block per file, whose cursors move on with each set or
  // object made. A cursor therefore has to be saved right after its entity is made, before the
  // next call moves the block on. The order of the calls is also the order in which the walks must
  // find the entities.
  void SetUp() override {
    StoreTest::SetUp();
    const int32_t first = make_file(dlis_lu, 1, "FIRST FILE");
    ASSERT_EQ(add_origin(first, 2), 0);
    ASSERT_EQ(add_origin(first, 3), 0);
    // Adding the origins has left the set cursor on the ORIGIN set; the first make_set below moves
    // it away.
    origin_set = cursor(first, cw::kSet);
    f1 = cursor(first, cw::kFile);
    // The cursor of an LU is the row of its first file, so both have the same number. The same row
    // also stands first in the file's chain of sets, which is why INISET is expected to give f1
    // and NXTSET from there the ORIGIN set.
    lu_d = f1;
    make_set(first, "CHANNEL", "C1", {"A", "B", "C"});
    c1 = cursor(first, cw::kSet);
    a1 = object_at(first, "A1", 3);
    b1 = object_at(first, "B1", 2);
    int32_t status = -1;
    // Acts on B1, which is still under the object cursor. It has to come before the next make_set.
    SETABS(first, "B", status);
    ASSERT_EQ(status, 0);
    // Follows the links from B1's first attribute block until -1, which gives the blocks of A, B
    // and C in template order. The absent B keeps its block, so the list has three entries.
    for (int32_t a = object_record(b1)[ob_words::kFirstAttribute]; a != -1;
         a = attribute_record(a)[ab_words::kNext]) {
      ab_b1.push_back(a);
    }
    make_set(first, "PARAMETER", "P1", {"A"});
    p1 = cursor(first, cw::kSet);
    p = object_at(first, "P", 2);
    make_set(first, "CHANNEL", "C2", {"A"});
    c2 = cursor(first, cw::kSet);
    c = object_at(first, "C", 2);
    make_set(first, "TOOL", "T1", {"A"});
    t1 = cursor(first, cw::kSet);
    t = object_at(first, "T", 2);
    ab_t = object_record(t)[ob_words::kFirstAttribute];
    // T2 is left without objects on purpose: it is the last set of the first file and the second
    // of its type, so it serves the cases of an empty set and of the end of the file.
    make_set(first, "TOOL", "T2", {"A"});
    t2 = cursor(first, cw::kSet);

    const int32_t second = make_file(dlis_lu, 2, "SECOND");
    ASSERT_EQ(add_origin(second, 2), 0);
    f2 = cursor(second, cw::kFile);
    make_set(second, "CHANNEL", "C1", {"A"});
    f2_c1 = cursor(second, cw::kSet);
    d = object_at(second, "D", 2);
    ab_d = object_record(d)[ob_words::kFirstAttribute];

    const int32_t lis = make_file(lis_lu, 1, "LIS FILE");
    ASSERT_EQ(add_origin(lis, 2), 0);
    // This LU has a single file, so lu_l serves both as LU cursor and as file cursor.
    lu_l = cursor(lis, cw::kFile);
    test::signalled.clear();
  }

  // Relies on add_object leaving the object cursor on the new object, which is then returned.
  int32_t object_at(int32_t context, std::string_view id, int32_t origin) {
    EXPECT_EQ(add_object(context, id, origin), 0);
    return cursor(context, cw::kObject);
  }

  // A block at the six cursors given.
  static int32_t block_at(const std::array<int32_t, 6>& at) {
    // The six cursors are LU, file, set, object, attribute and template entry, with -1 for
    // unpositioned. The status of PUTCXT is not looked at, and the tests of stale references hand
    // in rows such as 99999 on purpose.
    const int32_t context = new_context();
    int32_t status = -1;
    PUTCXT(at.data(), context, status);
    return context;
  }

  // LUs, files and sets are rows of the SDT, read through sdt_row.
  int32_t lu_d = -1, lu_l = -1, f1 = -1, f2 = -1, origin_set = -1;
  int32_t c1 = -1, p1 = -1, c2 = -1, t1 = -1, t2 = -1, f2_c1 = -1;
  // Objects and attributes are offsets into the library pool, read through object_record and
  // attribute_record, so they must not be mixed with the row numbers above.
  int32_t a1 = -1, b1 = -1, p = -1, c = -1, t = -1, d = -1, ab_t = -1, ab_d = -1;
  std::vector<int32_t> ab_b1;
};

using Step = std::function<void(int32_t context, int32_t& status)>;

// A set reader's step on an object it has made (on block `stepped`) gives
// the status and cursors of the walk's routines it stands for (on block
// `checked`, at the same cursors).
void expect_made_step_as_walk(int32_t checked, const Step& walk, int32_t stepped,
                              const Step& made) {
  // Both steps move cursors, so each works on a block of its own; on a shared block the second
  // would start where the first had stopped.
  int32_t expected = -1;
  walk(checked, expected);
  int32_t status = -1;
  made(stepped, status);
  EXPECT_EQ(status, expected);
  Cursors want = test::cursors_of(checked);
  // The first word is the number of the block itself and has to differ between the two. It is
  // replaced before the other six are compared.
  want[0] = stepped;
  EXPECT_EQ(test::cursors_of(stepped), want);
}

using EmptyStoreTest = test::StoreTest;

TEST_F(EmptyStoreTest, FindsNoLu) {
  const int32_t context = new_context();
  // With no LU in the store, FNDLU too ends in kNoNextLu, where a search that passes over existing
  // LUs ends in kLuNotFound.
  const Step steps[] = {INILU, NXTLU, SLSLU, [](int32_t x, int32_t& s) { FNDLU(x, -1, 2, s); }};
  for (const Step& step : steps) {
    int32_t status = -1;
    step(context, status);
    EXPECT_EQ(status, store_codes::kNoNextLu);
    EXPECT_EQ(test::cursors_of(context), (Cursors{context, -1, -1, -1, -1, -1, -1}));
  }
  int32_t status = -1;
  GDBFND(context, 9, "*", "*", -1, -1, "*", "*", -1, "*", -1, status);
  EXPECT_EQ(status, store_codes::kEntityNotFound);
  EXPECT_EQ(test::context_blocks_in_use(), 3);
}

struct Case {
  std::string name;
  std::array<int32_t, 6> start;
  Step step;
  int32_t status;
  // Empty braces in a case make an optional without a value, so they mean "unchanged" and not six
  // zeros. A written end needs its six cursors: std::array takes its size from the list, and a
  // shorter one would not compile.
  std::optional<std::array<int32_t, 6>> end;  // none: as it started
};

TEST_F(WalksAndSearchesTest, AMadeObjectsStepIsSnxtabThenSnxatb) {
  // B1's attributes A, B (absent) and C: from every template and AB cursor,
  // the end of the template and an unpositioned template cursor included.
  const int32_t ab0 = ab_b1[0], ab1 = ab_b1[1], ab2 = ab_b1[2];
  const std::array<int32_t, 6> starts[] = {
      {lu_d, f1, c1, b1, ab0, 1},  {lu_d, f1, c1, b1, ab1, 12}, {lu_d, f1, c1, b1, ab2, 23},
      {lu_d, f1, c1, b1, ab0, -1}, {lu_d, f1, c1, b1, -1, 1},   {lu_d, f1, c1, -1, -1, 1},
      {lu_d, f1, -1, -1, -1, -1},
  };
  // The attribute cursor moves only if the template cursor could. From entry 23, the last, SNXTAB
  // fails, SNXATB is not called, and the single step has to stop in the same way.
  const Step walk = [](int32_t x, int32_t& s) {
    SNXTAB(x, s);
    if (s == 0) SNXATB(x, s);
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(std::to_string(start[4]) + " " + std::to_string(start[5]));
    expect_made_step_as_walk(block_at(start), walk, block_at(start), step_attribute_of_made_object);
  }
}

TEST_F(WalksAndSearchesTest, AMadeObjectsFirstStepIsSinatbThenSintab) {
  // At A1 or B1 as SCRTOB leaves the cursors, from an AB and template entry
  // of either, and with the object or the set unpositioned.
  const std::array<int32_t, 6> starts[] = {
      {lu_d, f1, c1, b1, -1, -1},       {lu_d, f1, c1, a1, -1, -1},
      {lu_d, f1, c1, b1, ab_b1[2], 23}, {lu_d, f1, c1, a1, ab_b1[1], 12},
      {lu_d, f1, c1, -1, -1, -1},       {lu_d, f1, -1, -1, -1, -1},
  };
  // Both routines run here whatever the first one gives, so the status that counts is the one
  // SINTAB leaves. Without an object SINATB cannot succeed, yet the template is still tried.
  const Step walk = [](int32_t x, int32_t& s) {
    SINATB(x, s);
    SINTAB(x, s);
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(std::to_string(start[3]) + " " + std::to_string(start[4]));
    expect_made_step_as_walk(block_at(start), walk, block_at(start), first_attribute_of_made_object);
  }
}

TEST_F(WalksAndSearchesTest, EdgeCasesOfEveryLevel) {
  namespace sc = store_codes;
  const int32_t ab0 = ab_b1[0], ab1 = ab_b1[1], ab2 = ab_b1[2];
  const std::array<int32_t, 6> none = {-1, -1, -1, -1, -1, -1};
  // Builds a step from the arguments that vary; the others are wildcards, "*" for texts and -1 for
  // numbers. By the cases below, an advance of 3 goes on from the object, 4 from the attribute,
  // and 9 searches from the start. The string views are copied into the step but not their
  // characters, so literals have to be passed.
  const auto gdbfnd = [](int32_t advance, std::string_view label, std::string_view type,
                         std::string_view file) {
    return [=](int32_t x, int32_t& s) {
      GDBFND(x, advance, label, "*", -1, -1, "*", type, -1, file, -1, s);
    };
  };
  // Some cases do not end in status 0 and still move cursors, so they spell out their end. INIOBJ
  // without a set clears the attribute and template cursors but keeps the object. NXTOBJ that
  // continues into T2 stays on that empty set. NXTATB after the last attribute sets the template
  // cursor to -1 and leaves the attribute cursor. An absent attribute gives kAbsentValue, but the
  // cursors are on it. The 7 and 8 given to SLSOBJ are no real positions: they come back
  // untouched, which shows that it moves the object cursor alone.
  const std::vector<Case> cases = {
      // LUs
      {"INILU", none, INILU, 0, std::array{lu_d, -1, -1, -1, -1, -1}},
      {"NXTLU on an unpositioned block", none, NXTLU, 0, std::array{lu_d, -1, -1, -1, -1, -1}},
      {"NXTLU", {lu_d, f1, c1, a1, -1, -1}, NXTLU, 0, std::array{lu_l, -1, -1, -1, -1, -1}},
      {"NXTLU after the last", {lu_l, lu_l, -1, -1, -1, -1}, NXTLU, sc::kNoNextLu, {}},
      {"SLSLU", none, SLSLU, 0, std::array{lu_l, -1, -1, -1, -1, -1}},
      // Files
      {"INIFIL", {lu_d, f2, c1, -1, -1, -1}, INIFIL, 0, std::array{lu_d, f1, -1, -1, -1, -1}},
      {"INIFIL without an LU", none, INIFIL, sc::kLuUnpositioned, {}},
      {"NXTFIL", {lu_d, f1, c1, a1, -1, -1}, NXTFIL, 0, std::array{lu_d, f2, -1, -1, -1, -1}},
      {"NXTFIL after the last", {lu_d, f2, -1, -1, -1, -1}, NXTFIL, sc::kNoNextFile, {}},
      {"SLSFIL", {lu_d, -1, -1, -1, -1, -1}, SLSFIL, 0, std::array{lu_d, f2, -1, -1, -1, -1}},
      // Sets
      {"INISET", {lu_d, f1, t1, -1, -1, -1}, INISET, 0, std::array{lu_d, f1, f1, -1, -1, -1}},
      {"INISET without a file", {lu_d, -1, -1, -1, -1, -1}, INISET, sc::kFileUnpositioned, {}},
      {"NXTSET",
       {lu_d, f1, f1, -1, -1, -1},
       NXTSET,
       0,
       std::array{lu_d, f1, origin_set, -1, -1, -1}},
      {"NXTSET at the file's last set", {lu_d, f1, t2, -1, -1, -1}, NXTSET, sc::kNoNextSet, {}},
      {"SLSSET moves only the set cursor",
       {lu_d, f1, c1, a1, ab0, 1},
       SLSSET,
       0,
       std::array{lu_d, f1, t2, a1, ab0, 1}},
      // Objects
      {"INIOBJ", {lu_d, f1, c1, -1, -1, -1}, INIOBJ, 0, std::array{lu_d, f1, c1, a1, -1, -1}},
      {"INIOBJ on a set without objects",
       {lu_d, f1, t2, -1, -1, -1},
       INIOBJ,
       sc::kSetHasNoObjects,
       {}},
      {"INIOBJ without a set clears the attribute cursors",
       {lu_d, f1, -1, a1, ab0, 12},
       INIOBJ,
       sc::kSetUnpositioned,
       std::array{lu_d, f1, -1, a1, -1, -1}},
      {"NXTOBJ",
       {lu_d, f1, c1, a1, ab0, 1},
       [](int32_t x, int32_t& s) { NXTOBJ(x, 0, s); },
       0,
       std::array{lu_d, f1, c1, b1, -1, -1}},
      {"NXTOBJ at the set's end",
       {lu_d, f1, c1, b1, -1, -1},
       [](int32_t x, int32_t& s) { NXTOBJ(x, 0, s); },
       sc::kNoMoreObjects,
       {}},
      {"NXTOBJ continuing into the next set of the type",
       {lu_d, f1, c1, b1, -1, -1},
       [](int32_t x, int32_t& s) { NXTOBJ(x, 1, s); },
       0,
       std::array{lu_d, f1, c2, c, -1, -1}},
      {"NXTOBJ continuing into a set without objects",
       {lu_d, f1, t1, t, -1, -1},
       [](int32_t x, int32_t& s) { NXTOBJ(x, 1, s); },
       sc::kSetHasNoObjects,
       std::array{lu_d, f1, t2, -1, -1, -1}},
      {"NXTOBJ continuing with no later set of the type",
       {lu_d, f1, p1, p, -1, -1},
       [](int32_t x, int32_t& s) { NXTOBJ(x, 1, s); },
       sc::kNoMoreObjects,
       {}},
      {"SLSOBJ", {lu_d, f1, c1, -1, 7, 8}, SLSOBJ, 0, std::array{lu_d, f1, c1, b1, 7, 8}},
      // Attributes
      {"INIATB", {lu_d, f1, c1, b1, -1, -1}, INIATB, 0, std::array{lu_d, f1, c1, b1, ab0, 1}},
      {"NXTATB onto an absent attribute",
       {lu_d, f1, c1, b1, ab0, 1},
       NXTATB,
       sc::kAbsentValue,
       std::array{lu_d, f1, c1, b1, ab1, 12}},
      {"NXTATB past an absent attribute",
       {lu_d, f1, c1, b1, ab1, 12},
       NXTATB,
       0,
       std::array{lu_d, f1, c1, b1, ab2, 23}},
      {"NXTATB after the last",
       {lu_d, f1, c1, b1, ab2, 23},
       NXTATB,
       sc::kNoMoreAttributes,
       std::array{lu_d, f1, c1, b1, ab2, -1}},
      {"NXTATB without an object walks the template",
       {lu_d, f1, c1, -1, -1, 12},
       NXTATB,
       0,
       std::array{lu_d, f1, c1, -1, -1, 23}},
      {"SLSATB", {lu_d, f1, c1, b1, -1, 1}, SLSATB, 0, std::array{lu_d, f1, c1, b1, ab2, 1}},
      {"SLSTAB", {lu_d, f1, c1, -1, -1, -1}, SLSTAB, 0, std::array{lu_d, f1, c1, -1, -1, 23}},
      // LU searches
      {"FNDLU any, mode 0, unpositioned", none, [](int32_t x, int32_t& s) { FNDLU(x, -1, 0, s); },
       0, std::array{lu_d, -1, -1, -1, -1, -1}},
      {"FNDLU of the LU at the cursor keeps the lower cursors",
       {lu_d, f1, c1, a1, -1, -1},
       [this](int32_t x, int32_t& s) { FNDLU(x, dlis_lu, 0, s); },
       0,
       {}},
      {"FNDLU mode 1 never tests the first LU",
       none,
       [this](int32_t x, int32_t& s) { FNDLU(x, dlis_lu, 1, s); },
       sc::kLuNotFound,
       {}},
      {"FNDLU mode 1 finds a later LU", none,
       [this](int32_t x, int32_t& s) { FNDLU(x, lis_lu, 1, s); }, 0,
       std::array{lu_l, -1, -1, -1, -1, -1}},
      // File searches
      {"FNDFIL any, mode 2",
       {lu_d, f2, f2_c1, d, -1, -1},
       [](int32_t x, int32_t& s) { FNDFIL(x, -1, "*", 2, s); },
       0,
       std::array{lu_d, f1, -1, -1, -1, -1}},
      {"FNDFIL is case-sensitive",
       {lu_d, -1, -1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDFIL(x, -1, "first file", 2, s); },
       sc::kFileNotFound,
       {}},
      {"FNDFIL by number and pattern",
       {lu_d, f1, -1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDFIL(x, 2, "SEC*", 0, s); },
       0,
       std::array{lu_d, f2, -1, -1, -1, -1}},
      // Set searches
      {"FNDSET of a type no set has",
       {lu_d, f1, c1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDSET(x, "*", "ZONE", 0, s); },
       sc::kSetNotFound,
       {}},
      {"FNDSET by a name pattern",
       {lu_d, f1, -1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDSET(x, "c*", "*", 2, s); },
       0,
       std::array{lu_d, f1, c1, -1, -1, -1}},
      {"FNDSET mode 1 starts after the cursor",
       {lu_d, f1, c1, a1, -1, -1},
       [](int32_t x, int32_t& s) { FNDSET(x, "C*", "*", 1, s); },
       0,
       std::array{lu_d, f1, c2, -1, -1, -1}},
      {"FNDSET of the type at the cursor",
       {lu_d, f1, c1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDSET(x, "*", "\"", 1, s); },
       0,
       std::array{lu_d, f1, c2, -1, -1, -1}},
      {"FNDSET with a blank type",
       {lu_d, f1, c1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDSET(x, "*", "  ", 2, s); },
       sc::kNotValidIdent,
       {}},
      // Object searches
      {"FNDOBJ by origin",
       {lu_d, f1, c1, a1, -1, -1},
       [](int32_t x, int32_t& s) { FNDOBJ(x, "*", -1, 2, 1, 0, s); },
       0,
       std::array{lu_d, f1, c1, b1, -1, -1}},
      {"FNDOBJ by origin continuing into the next set of the type",
       {lu_d, f1, c1, b1, -1, -1},
       [](int32_t x, int32_t& s) { FNDOBJ(x, "*", -1, 2, 1, 1, s); },
       0,
       std::array{lu_d, f1, c2, c, -1, -1}},
      {"FNDOBJ on a set without objects",
       {lu_d, f1, t2, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDOBJ(x, "*", -1, -1, 1, 0, s); },
       sc::kSetHasNoObjects,
       {}},
      {"FNDOBJ not found",
       {lu_d, f1, c1, a1, -1, -1},
       [](int32_t x, int32_t& s) { FNDOBJ(x, "zz", -1, -1, 0, 2, s); },
       sc::kObjectNotFound,
       {}},
      {"FNDOBJ of the identifier at the cursor",
       {lu_d, f1, c1, b1, -1, -1},
       [](int32_t x, int32_t& s) { FNDOBJ(x, "\"", -1, -1, 0, 2, s); },
       0,
       std::array{lu_d, f1, c1, b1, -1, -1}},
      // Attribute searches
      {"FNDATB of an absent attribute",
       {lu_d, f1, c1, b1, -1, -1},
       [](int32_t x, int32_t& s) { FNDATB(x, "b", 2, s); },
       sc::kAbsentValue,
       std::array{lu_d, f1, c1, b1, ab1, 12}},
      {"FNDATB in the template",
       {lu_d, f1, c1, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDATB(x, "C", 2, s); },
       0,
       std::array{lu_d, f1, c1, -1, -1, 23}},
      {"FNDATB not found",
       {lu_d, f1, c1, b1, ab0, 1},
       [](int32_t x, int32_t& s) { FNDATB(x, "Z", 2, s); },
       sc::kAttributeNotFound,
       {}},
      // Searches of the whole store
      {"GDBFND the next object with the label",
       {lu_d, f1, c1, a1, -1, -1},
       gdbfnd(3, "A", "CHANNEL", "*"),
       0,
       std::array{lu_d, f1, c1, b1, ab0, 1}},
      {"GDBFND on the set's last object",
       {lu_d, f1, c1, b1, ab0, 1},
       gdbfnd(3, "A", "CHANNEL", "*"),
       sc::kEntityNotFound,
       {}},
      {"GDBFND on the template's last attribute",
       {lu_d, f1, c1, b1, ab2, 23},
       gdbfnd(4, "*", "*", "*"),
       sc::kEntityNotFound,
       {}},
      {"GDBFND the next attribute",
       {lu_d, f1, c1, b1, ab0, 1},
       gdbfnd(4, "*", "*", "*"),
       0,
       std::array{lu_d, f1, c1, b1, ab1, 12}},
      {"GDBFND from the start", none, gdbfnd(9, "A", "TOOL", "*"), 0,
       std::array{lu_d, f1, t1, t, ab_t, 1}},
      {"GDBFND in a named file", none, gdbfnd(9, "A", "CHANNEL", "SECOND"), 0,
       std::array{lu_d, f2, f2_c1, d, ab_d, 1}},
      {"GDBFND of a label nowhere",
       {lu_d, f1, c1, a1, -1, -1},
       gdbfnd(9, "Q", "*", "*"),
       sc::kEntityNotFound,
       {}},
  };
  for (const Case& k : cases) {
    const int32_t context = block_at(k.start);
    // Counted after the case's own block is taken. A step that takes further blocks for its search
    // has to give them back, on failure as on success, or the count below would differ.
    const int32_t in_use = test::context_blocks_in_use();
    int32_t status = -1;
    k.step(context, status);
    EXPECT_EQ(status, k.status) << k.name;
    // The block's own number goes first; the six cursors of the end, or of the start where the
    // case names no end, follow it.
    Cursors expected{context};
    const std::array<int32_t, 6> end = k.end.value_or(k.start);
    std::copy(end.begin(), end.end(), expected.begin() + 1);
    EXPECT_EQ(test::cursors_of(context), expected) << k.name;
    EXPECT_EQ(test::context_blocks_in_use(), in_use) << k.name;
    // Frees the block only after the comparisons, since this overwrites the status. Without it the
    // table would hold one more block for each case.
    DEAACX(context, status);
  }
}

// Changes links and flags in the store directly and then walks over them. The parts share one
// store, so each of the first three puts its row back before the next begins.
TEST_F(WalksAndSearchesTest, LinksTheWalksTreatAsEnds) {
  int32_t status = -1;
  // A file row that links to itself is the LU's last file.
  sdt_row(f2)[row_words::kNextFile] = f2;
  const int32_t x = block_at({lu_d, f2, -1, -1, -1, -1});
  NXTFIL(x, status);
  EXPECT_EQ(status, store_codes::kNoNextFile);
  EXPECT_EQ(cursor(x, cw::kFile), f2);
  // No file has number 7, so the search has to run through the whole chain: f1, f2, and f2 again
  // by its own link. Unless that link is taken as the end, the search would not come to one.
  FNDFIL(x, 7, "*", 2, status);
  EXPECT_EQ(status, store_codes::kFileNotFound);
  sdt_row(f2)[row_words::kNextFile] = -1;

  // The set after a file's last set belongs to the next file.
  sdt_row(t2)[row_words::kNextSet] = f2_c1;
  // T2 now links to C1 of the second file. NXTSET has to notice the change of file and stay on T2,
  // or a walk over one file's sets would run on into the next file.
  const int32_t y = block_at({lu_d, f1, t2, -1, -1, -1});
  NXTSET(y, status);
  EXPECT_EQ(status, store_codes::kNoNextSet);
  EXPECT_EQ(cursor(y, cw::kSet), t2);
  sdt_row(t2)[row_words::kNextSet] = -1;

  // An LU entry marked free holds no file.
  sdt_row(lu_l)[row_words::kFlags] |= row_flags::kFree;
  const int32_t z = block_at({lu_l, -1, -1, -1, -1, -1});
  INIFIL(z, status);
  EXPECT_EQ(status, store_codes::kNoFileForTape);
  EXPECT_EQ(cursor(z, cw::kFile), -1);
  // Takes back the one flag and leaves the row's other flags as they are.
  sdt_row(lu_l)[row_words::kFlags] &= ~row_flags::kFree;

  // An object without ABs: INIATB gives SINTAB's status.
  object_record(c)[ob_words::kFirstAttribute] = -1;
  const int32_t w = block_at({lu_d, f1, c2, c, -1, -1});
  INIATB(w, status);
  EXPECT_EQ(status, 0);
  // The block shows both halves of INIATB: no attribute block was found, so that cursor is -1,
  // while the template cursor stands on the first entry, 1.
  EXPECT_EQ(test::cursors_of(w), (Cursors{w, lu_d, f1, c2, c, -1, 1}));
  // SINATB by itself does report the missing attribute blocks, and it also clears the template
  // cursor that INIATB had set.
  SINATB(w, status);
  EXPECT_EQ(status, store_codes::kNoMoreAttributes);
  EXPECT_EQ(cursor(w, cw::kTemplate), -1);
}

TEST_F(WalksAndSearchesTest, AFreeBlockIsInvalidUnderTheWalksNames) {
  struct Named {
    Step step;
    const char* routine;
  };
  // The name in the signal is not always that of the routine called: SINFIL reports as INIFIL and
  // SINOBJ as INIOBJ. The other ten use their own.
  const Named walks[] = {
      {SINLU, "SINLU"},   {SINFIL, "INIFIL"},
      {SINSET, "SINSET"}, {SINOBJ, "INIOBJ"},
      {SINATB, "SINATB"}, {SINTAB, "SINTAB"},
      {SNXLU, "SNXLU"},   {SNXFIL, "SNXFIL"},
      {SNXSET, "SNXSET"}, {[](int32_t x, int32_t& s) { SNXOBJ(x, 1, s); }, "SNXOBJ"},
      {SNXATB, "SNXATB"}, {SNXTAB, "SNXTAB"},
  };
  const int32_t context = block_at({lu_d, f1, c1, b1, ab_b1[0], 1});
  int32_t status = -1;
  DEAACX(context, status);
  // Read after the block is freed, so the comparison in the loop is against what a free block
  // holds: a refused walk must not write into it.
  const Cursors before = test::cursors_of(context);
  for (const Named& n : walks) {
    test::signalled.clear();
    n.step(context, status);
    EXPECT_EQ(status, store_codes::kInvalidContext) << n.routine;
    // Compares the whole list, so exactly one signal is allowed, without arguments. A second one
    // from a routine further down would fail here.
    EXPECT_EQ(test::signalled,
              (std::vector<test::Signalled>{{store_codes::kInvalidContext, n.routine, {}}}));
    EXPECT_EQ(test::cursors_of(context), before);
  }
  // A number outside the table, for the last steps too.
  for (Step step : {Step(SLSSET), Step(SLSOBJ), Step(SLSATB), Step(SLSTAB), Step(SINLU)}) {
    step(store_state().context_blocks, status);
    EXPECT_EQ(status, store_codes::kInvalidContext);
  }
}

TEST_F(WalksAndSearchesTest, StaleReferencesEndInAStatus) {
  int32_t status = -1;
  struct Stale {
    std::string name;
    std::array<int32_t, 6> start;
    Step step;
    int32_t status;
  };
  TemplateWords sh;
  ASSERT_TRUE(template_of(sdt_row(c1), sh));
  // The offset of C1's template words within the pool. It lies inside the pool but starts no
  // object, so a check of the range alone would let it through.
  const int32_t not_a_record = static_cast<int32_t>(sh.words - library_pool());
  // A bad row number, for a set or a file, ends in kBadSetIndex. A bad object, attribute or
  // template cursor ends in kInvalidContext, whether it lies beyond the pool, points at a record
  // of another kind, or falls between two entries, as 5 does between 1 and 12.
  const Stale cases[] = {
      {"a set row beyond the SDT",
       {lu_d, f1, 99999, -1, -1, -1},
       SNXSET,
       store_codes::kBadSetIndex},
      {"a file row beyond the SDT", {lu_d, -7, -1, -1, -1, -1}, SNXFIL, store_codes::kBadSetIndex},
      {"an object cursor on a template",
       {lu_d, f1, c1, not_a_record, -1, -1},
       [](int32_t x, int32_t& s) { SNXOBJ(x, 0, s); },
       store_codes::kInvalidContext},
      {"an attribute cursor on an object",
       {lu_d, f1, c1, b1, a1, 1},
       SNXATB,
       store_codes::kInvalidContext},
      {"a template cursor between entries",
       {lu_d, f1, c1, -1, -1, 5},
       SNXTAB,
       store_codes::kInvalidContext},
      {"an object cursor beyond the pool",
       {lu_d, f1, c1, kLibraryPoolWords + 5, -1, -1},
       [](int32_t x, int32_t& s) { FNDOBJ(x, "*", -1, -1, 0, 0, s); },
       store_codes::kInvalidContext},
      {"a set cursor beyond the SDT, searched",
       {lu_d, f1, 4000, -1, -1, -1},
       [](int32_t x, int32_t& s) { FNDSET(x, "*", "*", 1, s); },
       store_codes::kBadSetIndex},
  };
  for (const Stale& k : cases) {
    const int32_t context = block_at(k.start);
    const Cursors before = test::cursors_of(context);
    k.step(context, status);
    EXPECT_EQ(status, k.status) << k.name;
    // The bad cursor itself stays in the block too: the steps report it and do not reset it.
    EXPECT_EQ(test::cursors_of(context), before) << k.name;
  }
  // An object freed behind a block's back.
  const int32_t held = block_at({lu_d, f1, t1, t, -1, -1});
  // Frees T by its own handle while the block still has its offset, so the cursor now points at
  // memory that is no longer an object.
  MMDEOH(library_pool(), object_record(t)[ob_words::kOwnHandle], status);
  INIATB(held, status);
  EXPECT_EQ(status, 0);  // SINTAB's, which looks at no object
  SINATB(held, status);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  // The getter for the origin has to notice the freed object as well: it gives -1 and the status,
  // not a number left in the old memory.
  EXPECT_EQ(IGTOOR(held, status), -1);
  EXPECT_EQ(status, store_codes::kInvalidContext);
}

TEST_F(WalksAndSearchesTest, RepeatedStoreSearchesKeepTheBlocksInUse) {
  const int32_t context = new_context();
  const int32_t in_use = test::context_blocks_in_use();
  int32_t status = 0;
  std::vector<int32_t> objects;
  // The first search starts from the beginning with 9, the later ones go on from the object found
  // with 3. In C1 the object A1 has origin 3 and is passed over, and B1 has origin 2 and is found.
  // It is the last object of its set, so the second search fails and ends the loop.
  for (int32_t advance = 9; status == 0; advance = 3) {
    GDBFND(context, advance, "A", "*", -1, 2, "*", "*", -1, "*", -1, status);
    if (status == 0) objects.push_back(cursor(context, cw::kObject));
    // Checked after the failing search as well, since a block kept by each call would add up over
    // a long series of searches.
    EXPECT_EQ(test::context_blocks_in_use(), in_use);
  }
  EXPECT_EQ(status, store_codes::kEntityNotFound);
  // Advancing by objects stops at the end of the first set found.
  EXPECT_EQ(objects, (std::vector<int32_t>{b1}));
  // The search that failed has left the block on the last object found.
  EXPECT_EQ(cursor(context, cw::kObject), b1);
}

TEST_F(WalksAndSearchesTest, BlankKeysAreSignalledWithTheirText) {
  const int32_t context = block_at({lu_d, f1, c1, b1, -1, -1});
  int32_t status = -1;
  struct Blank {
    Step step;
    const char* routine;
  };
  // An empty text counts as blank just as one or two spaces do. For GDBFND the blank key is the
  // set type, while its label is a valid one.
  const Blank cases[] = {
      {[](int32_t x, int32_t& s) { FNDSET(x, " ", "*", 2, s); }, "FNDSET"},
      {[](int32_t x, int32_t& s) { FNDOBJ(x, "", -1, -1, 0, 2, s); }, "FNDOBJ"},
      {[](int32_t x, int32_t& s) { FNDATB(x, "  ", 2, s); }, "FNDATB"},
      {[](int32_t x, int32_t& s) { GDBFND(x, 3, "A", "*", -1, -1, "*", " ", -1, "*", -1, s); },
       "GDBFND"},
  };
  for (const Blank& b : cases) {
    test::signalled.clear();
    b.step(context, status);
    EXPECT_EQ(status, store_codes::kNotValidIdent) << b.routine;
    // One signal per call, under the name of the routine that was called. For GDBFND this means
    // that no search it makes on the way adds a signal of its own.
    ASSERT_EQ(test::signalled.size(), 1u);
    EXPECT_EQ(test::signalled[0].code, store_codes::kNotValidIdent);
    EXPECT_EQ(test::signalled[0].routine, b.routine);
  }
  // The cases share one block, so this single comparison at the end shows that none of the four
  // refusals moved a cursor.
  EXPECT_EQ(test::cursors_of(context), (Cursors{context, lu_d, f1, c1, b1, -1, -1}));
}

}  // namespace walks_and_searches_test
}  // namespace wellio
