/*
 * Checks the table that maps exception codes to lists of handlers, on small tables of its own and
 * on the library's. A table is one array of 32-bit words: size, number of codes, head of the free
 * chain, list heads, then two-word entries that move between the free chain and the lists. EDTINI
 * must come first, since it links the free chain; ADDHDL takes an entry from it and DELHDL gives
 * one back. SIGNL0 runs a list's handlers, which may themselves change the running table.
 */
#include "wellio/foundation/dispatch_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/library_handler.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/test_handlers.h"

namespace wellio {
namespace {

using test::handler;
using test::list_of;
using test::kCode;

// The size is in words. The first entry lies at word numcod + 17, as the layouts below show: 431
// codes give 448, 1 gives 18 and 10 give 27.
std::vector<int32_t> fresh_table(int32_t size, int32_t numcod) {
  std::vector<int32_t> table(static_cast<std::size_t>(size), 0);
  int32_t status = -1;
  EDTINI(table.data(), size, numcod, status);
  EXPECT_EQ(status, 0);
  return table;
}

std::vector<int32_t> free_entries(int32_t* table) {
  // EdtWords counts words from 1, so edt[3] is table[2]. Each free entry's first word holds the
  // word number of the next one, and 0 ends the chain.
  EdtWords edt(table);
  std::vector<int32_t> entries;
  for (int32_t e = edt[3]; e != 0; e = edt[e]) entries.push_back(e);
  return entries;
}

TEST(DispatchTable, LibrarySizedTableLayout) {
  std::vector<int32_t> table = fresh_table(2174, 431);
  EXPECT_EQ(table[0], 2174);
  EXPECT_EQ(table[1], 431);
  EXPECT_EQ(table[2], 448);
  std::vector<int32_t> entries = free_entries(table.data());
  // Words 448 to 2174 are 1,727 words, room for 863 entries of two; the last starts at 2172 and
  // word 2174 is left over.
  ASSERT_EQ(entries.size(), 863u);
  EXPECT_EQ(entries.front(), 448);
  EXPECT_EQ(entries.back(), 2172);
  for (int32_t word = 4; word <= 447; ++word) EXPECT_EQ(table[word - 1], 0) << word;
}

TEST(DispatchTable, SmallestTableHoldsTwoEntries) {
  std::vector<int32_t> table = fresh_table(21, 1);
  EXPECT_EQ(free_entries(table.data()), (std::vector<int32_t>{18, 20}));
}

TEST(DispatchTable, BadSizesAreFatal) {
  std::vector<int32_t> table(30, 0);
  int32_t status = 0;
  // The exit happens in the death test's child process, so this process goes on. ERSTOP with 0
  // then turns the stop off, and a bad size comes back as status 5 with the table untouched.
  EXPECT_EXIT(EDTINI(table.data(), 30, 0, status), ::testing::ExitedWithCode(2), "");

  int32_t off = 0;
  ERSTOP(off);
  test::ConsoleCapture console;
  EDTINI(table.data(), 30, 0, status);
  EXPECT_EQ(status, 5);
  EDTINI(table.data(), 20, 1, status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(console.text(),
            " %EXCEPT-F-EDTINI, BAD NUMCOD ARGUMENT 0\n"
            " %EXCEPT-F-EDTINI, BAD SIZEDT ARGUMENT 20\n");
  EXPECT_EQ(table, std::vector<int32_t>(30, 0));
}

TEST(DispatchTable, AddhdlPositions) {
  const int32_t a = handler_handle(handler<1>), b = handler_handle(handler<2>),
                added = handler_handle(handler<3>);
  // Positions count from 1, and 0 also means the front. A position past the end appends, up to 20
  // without a warning.
  const std::pair<int32_t, std::vector<int32_t>> cases[] = {
      {0, {added, a, b}}, {1, {added, a, b}}, {2, {a, added, b}}, {20, {a, b, added}}};
  for (const auto& [position, order] : cases) {
    SCOPED_TRACE(position);
    std::vector<int32_t> table = fresh_table(100, 10);
    int32_t status = -1;
    ADDHDL(table.data(), kCode, handler<1>, 0, status);
    ADDHDL(table.data(), kCode, handler<2>, 2, status);
    ADDHDL(table.data(), kCode, handler<3>, position, status);
    EXPECT_EQ(status, 0);
    // kCode prints as hex 10053, whose message number is 5; that number, not the whole code, picks
    // the list.
    EXPECT_EQ(list_of(table.data(), 5), order);
    EXPECT_TRUE(list_of(table.data(), 0).empty());
  }
}

TEST(DispatchTable, AddhdlClampsAnIllegalPositionWithAWarning) {
  std::vector<int32_t> table = fresh_table(100, 10);
  test::ConsoleCapture console;
  int32_t status = -1;
  ADDHDL(table.data(), kCode, handler<1>, 0, status);
  ADDHDL(table.data(), kCode, handler<2>, 25, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(list_of(table.data(), 5),
            (std::vector<int32_t>{handler_handle(handler<1>), handler_handle(handler<2>)}));
  EXPECT_EQ(console.text(), " %EXCEPT-W-ADDHDL, ILLEGAL LIST POSITION 25 EC 10053\n");
}

TEST(DispatchTable, AddhdlRefusesACodeBeyondTheTable) {
  std::vector<int32_t> table = fresh_table(100, 10);
  test::ConsoleCapture console;
  int32_t status = -1;
  // This code is hex D19F3, message number 415, while the table was set up for 10 codes.
  ADDHDL(table.data(), 858611, handler<1>, 0, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(console.text(), " %EXCEPT-E-ADDHDL, ILLEGAL EXCEPTION CODE D19F3\n");
}

// Table words are 32 bits wide, so they hold a handle in place of a function pointer. Handle 0
// means no handler, which lets a 0 handler word mark a deactivated entry.
TEST(DispatchTable, RegisteringARoutineTwiceGivesOneHandle) {
  EXPECT_EQ(handler_handle(handler<7>), handler_handle(handler<7>));
  EXPECT_NE(handler_handle(handler<7>), handler_handle(handler<8>));
  EXPECT_EQ(handler_of(handler_handle(handler<7>)), &handler<7>);
  EXPECT_EQ(handler_handle(nullptr), 0);
}

TEST(DispatchTable, FullLibraryTable) {
  test::start_library_signalling();
  int32_t status = -1;
  // These 862 additions leave no entry free. ADDHDL puts no limit of 20 on a list's length; that
  // limit belongs to positions and to NUMHDL's count.
  for (int32_t i = 1; i < 863; ++i) {
    ADDHDL(GETEDT(), 858611, handler<1>, 0, status);
    ASSERT_EQ(status, 0);
  }
  const std::vector<int32_t> before = list_of(GETEDT(), 415);
  test::ConsoleCapture console;
  ADDHDL(GETEDT(), 858611, handler<2>, 0, status);
  EXPECT_EQ(status, 3);
  ADDHDW(858611, handler<2>, 0, status);
  // ADDHDW goes through ADDHDL, whose name stands in both messages, and turns its status 3 into
  // 924339.
  EXPECT_EQ(status, 924339);
  EXPECT_EQ(list_of(GETEDT(), 415), before);
  EXPECT_EQ(console.text(),
            " %EXCEPT-E-ADDHDL, INSUFFICIENT SPACE IN EDT FOR NEW HANDLER EC D19F3\n"
            " %EXCEPT-E-ADDHDL, INSUFFICIENT SPACE IN EDT FOR NEW HANDLER EC D19F3\n");
}

TEST(DispatchTable, FrontsTurnStatusesIntoCodes) {
  test::start_library_signalling();
  int32_t status = -1;
  ADDHDW(kCode, handler<1>, 0, status);
  EXPECT_EQ(status, 924288);
  EXPECT_EQ(FNDHDW(kCode, handler<1>, status), 1);
  EXPECT_EQ(status, 924288);
  EXPECT_EQ(FNDHDW(kCode, handler<2>, status), -1);
  EXPECT_EQ(status, 924339);
  EXPECT_EQ(NUMHDW(kCode, status), 1);
  EXPECT_EQ(status, 924288);
  DELHDW(kCode, handler<2>, 0, status);
  // DELHDL's own code for a handler that is not listed passes through unchanged, unlike 0 and 3,
  // which the fronts replace by 924288 and 924339.
  EXPECT_EQ(status, 858707);
  DELHDW(kCode, handler<1>, 0, status);
  EXPECT_EQ(status, 924288);
}

TEST(DispatchTable, DelhdlByPositionAndByHandler) {
  const int32_t a = handler_handle(handler<1>);
  std::vector<int32_t> table = fresh_table(100, 10);
  int32_t status = -1;
  DELHDL(table.data(), kCode, handler<1>, 0, status);
  EXPECT_EQ(status, 858707);  // empty list
  ADDHDL(table.data(), kCode, handler<1>, 20, status);
  ADDHDL(table.data(), kCode, handler<2>, 20, status);
  const std::vector<int32_t> unchanged = table;

  // With a position given the handler may be null; with position 0 the handler is searched for. A
  // miss of either kind leaves the table word for word as it was.
  DELHDL(table.data(), kCode, nullptr, 3, status);
  EXPECT_EQ(status, 858707);
  DELHDL(table.data(), kCode, handler<3>, 0, status);
  EXPECT_EQ(status, 858707);
  EXPECT_EQ(table, unchanged);

  // The head word names the first entry, whose first word names the second. This must be read
  // before the deletion changes that link; a freed entry goes to the front of the free chain.
  const int32_t second_entry = EdtWords(table.data())[EdtWords(table.data())[EdtWords::head(5)]];
  DELHDL(table.data(), kCode, nullptr, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(list_of(table.data(), 5), (std::vector<int32_t>{a}));
  EXPECT_EQ(table[2], second_entry);  // first on the free chain again

  DELHDL(table.data(), kCode, handler<1>, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(list_of(table.data(), 5).empty());
  EXPECT_EQ(free_entries(table.data()).size(), 37u);
}

TEST(DispatchTable, DelhdlRefusesAnIllegalPosition) {
  std::vector<int32_t> table = fresh_table(100, 10);
  test::ConsoleCapture console;
  int32_t status = -1;
  DELHDL(table.data(), kCode, handler<1>, 21, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(console.text(), " %EXCEPT-E-DELHDL, ILLEGAL LIST POSITION 21 EC 10053\n");
}

TEST(DispatchTable, FndhdlAndNumhdl) {
  std::vector<int32_t> table = fresh_table(200, 10);
  int32_t status = -1;
  ADDHDL(table.data(), kCode, handler<1>, 20, status);
  ADDHDL(table.data(), kCode, handler<2>, 20, status);
  ADDHDL(table.data(), kCode, handler<3>, 20, status);
  EXPECT_EQ(FNDHDL(table.data(), kCode, handler<3>, status), 3);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(FNDHDL(table.data(), kCode, handler<4>, status), -1);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(NUMHDL(table.data(), kCode, status), 3);
  EXPECT_EQ(NUMHDL(table.data(), 0, status), 0);

  // Three handlers and 17 more make 20, the most NUMHDL counts. The 21st is still added, but the
  // count then becomes -1 with status 2.
  for (int i = 3; i < 20; ++i) ADDHDL(table.data(), kCode, handler<1>, 20, status);
  EXPECT_EQ(NUMHDL(table.data(), kCode, status), 20);
  EXPECT_EQ(status, 0);
  test::ConsoleCapture console;
  ADDHDL(table.data(), kCode, handler<1>, 20, status);
  EXPECT_EQ(NUMHDL(table.data(), kCode, status), -1);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(console.text(), " %EXCEPT-W-NUMHDL, TOO MANY HANDLERS IN LIST EC 10053\n");
}

// Handlers that work on the table they run from.
int32_t* running_table = nullptr;
// The handlers' signature has no place for the table or for the status of their inner call, so
// both travel through globals; a test sets running_table before it signals.
int32_t inner_status = -1;

int32_t deletes_itself(const PackedArgs&, int32_t& code, std::string_view, std::string_view,
                       const ArgWords&) {
  DELHDL(running_table, code, deletes_itself, 0, inner_status);
  return 7;
}

int32_t deactivates_itself(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                           const ArgWords&) {
  DAHDL(running_table, deactivates_itself, 0, inner_status);
  // Recorded after DAHDL, so it shows that deactivation does not break off the run in progress.
  test::calls.push_back(10);
  return 7;
}

int32_t deactivates_level_one(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                              const ArgWords&) {
  DAHDL(running_table, nullptr, 1, inner_status);
  test::calls.push_back(11);
  return 7;
}

int32_t sets_the_table_up_again(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                                const ArgWords&) {
  EDTINI(running_table, 100, 10, inner_status);
  return 7;
}

// DELHDL refuses an entry whose handler is running and leaves it listed; DAHDL is the call that
// switches off a running handler.
TEST(DispatchTable, DelhdlRefusesARunningHandler) {
  std::vector<int32_t> table = fresh_table(100, 10);
  running_table = table.data();
  int32_t status = -1;
  ADDHDL(table.data(), kCode, deletes_itself, 0, status);
  test::ConsoleCapture console;
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), kCode);
  EXPECT_EQ(inner_status, 3);
  EXPECT_EQ(console.text(), " %EXCEPT-E-DELHDL, HANDLER IS ACTIVE EC 10053\n");
  EXPECT_EQ(NUMHDL(table.data(), kCode, status), 1);
}

// Removal takes two signals. During the first, DAHDL clears the handler word but the entry stays
// linked and counted. The second meets the 0, calls nothing and returns the entry to the free
// chain, so calls still has one item and the chain is one longer.
TEST(DispatchTable, DahdlDeactivatesTheRunningHandlerUntilTheNextSignalUnlinksIt) {
  using Deactivator =
      int32_t (*)(const PackedArgs&, int32_t&, std::string_view, std::string_view, const ArgWords&);
  for (Deactivator deactivator :
       {Deactivator{deactivates_itself}, Deactivator{deactivates_level_one}}) {
    std::vector<int32_t> table = fresh_table(100, 10);
    running_table = table.data();
    int32_t status = -1;
    ADDHDL(table.data(), kCode, deactivator, 0, status);
    const std::size_t free_before = free_entries(table.data()).size();
    test::calls.clear();
    SIGNL0(table.data(), kCode, "T", " ");
    EXPECT_EQ(inner_status, 0);
    EXPECT_EQ(NUMHDL(table.data(), kCode, status), 1);  // still listed, handler word 0
    SIGNL0(table.data(), kCode, "T", " ");
    EXPECT_EQ(test::calls.size(), 1u);
    EXPECT_EQ(NUMHDL(table.data(), kCode, status), 0);
    EXPECT_EQ(free_entries(table.data()).size(), free_before + 1);
  }
}

TEST(DispatchTable, DahdlOutsideAHandler) {
  std::vector<int32_t> table = fresh_table(100, 10);
  test::ConsoleCapture console;
  int32_t status = -1;
  DAHDL(table.data(), handler<1>, 0, status);
  EXPECT_EQ(status, 3);
  DAHDL(table.data(), handler<1>, 5, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(console.text(),
            " %EXCEPT-E-DAHDL, HANDLER NOT ACTIVE\n"
            " %EXCEPT-E-DAHDL, NO ACTIVE HANDLER AT IPOS 5\n");
}

// The inner status is 0 in spite of the warning, and the first words are those of a fresh table,
// with the first free entry at 27. handler<1> stood behind the running handler and is no longer
// reached, while SIGNL0 still returns the code.
TEST(DispatchTable, EdtiniDuringASignalWarnsAndStillSetsTheTableUp) {
  std::vector<int32_t> table = fresh_table(100, 10);
  running_table = table.data();
  int32_t status = -1;
  ADDHDL(table.data(), kCode, sets_the_table_up_again, 0, status);
  ADDHDL(table.data(), kCode, handler<1>, 20, status);
  test::ConsoleCapture console;
  test::calls.clear();
  EXPECT_EQ(SIGNL0(table.data(), kCode, "T", " "), kCode);
  EXPECT_EQ(inner_status, 0);
  EXPECT_TRUE(test::calls.empty());
  EXPECT_EQ(console.text(), " %EXCEPT-W-EDTINI, THERE ARE ACTIVE HANDLERS\n");
  EXPECT_EQ(std::vector<int32_t>(table.begin(), table.begin() + 5),
            (std::vector<int32_t>{100, 10, 27, 0, 0}));
  EXPECT_TRUE(list_of(table.data(), 5).empty());
}

}  // namespace
}  // namespace wellio
