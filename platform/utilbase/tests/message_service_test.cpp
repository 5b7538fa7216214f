/*
 * Checks both ways out of the message service: expansion into a heap block, and sending a finished
 * line to standard output. Test tables are registered first, then ids are looked up with arguments
 * matching their format texts. The helpers route calls through a va_list and turn the returned
 * block into a std::string, releasing it each time. Registration outlasts a single test within a
 * process, which matters to the test that expects an unregistered id.
 */
#include "platform/utilbase/message_service.h"

#include <locale.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/utilbase/heap.h"
#include "platform/utilbase/standard_output.h"

namespace {

using platform::kUtlGenericFailure;
using platform::kUtlSuccess;

// The leading hex digit of an id decides the severity letter seen in sent lines: 6 gives I, a
// gives E and e gives F. The row of nulls closes the entries.
constexpr platform::MessageEntry kEntries[] = {
    {0x60990001, "Counted", "Counted %d of %u in \"%s\".", ""},
    {0xa0990002, "Measured", "Measured %.2f m.", ""},
    {0xe0990003, "Plain", "Nothing to fill in.", ""},
    {0, nullptr, nullptr, nullptr},
};
constexpr platform::MessageTableHeader kTable = {0, "TST", "TST_", kEntries};
const platform::MessageTableRecord kRecord = {&kTable};

// Expands through the va_list interface, as a library's own printer does.
uint32_t expand_to(char** block, uint32_t id, ...) {
  va_list arguments;
  va_start(arguments, id);
  const uint32_t status = platform::nuq_VExpandMessage(id, block, arguments);
  va_end(arguments);
  return status;
}

// Expands into text and returns the status. The arguments travel on through C varargs, so they
// must be plain values such as int, unsigned, double or const char*, matching the format; a
// std::string has to be passed as c_str().
template <typename... Arguments>
uint32_t expand(uint32_t id, std::string& text, Arguments... arguments) {
  char* block = reinterpret_cast<char*>(0x1);  // must come back null on failure
  const uint32_t status = expand_to(&block, id, arguments...);
  // A failed expansion must have overwritten the bogus start address with null, otherwise this
  // would read from address 1. The marker text lets tests tell no text from an empty one.
  text = block != nullptr ? block : "<null>";
  platform::utl_Free_(block, 1, "message_service_test", __LINE__);
  return status;
}

TEST(MessageService, ExpandsTheRegisteredTextWithItsArguments) {
  EXPECT_EQ(platform::msg_RegisterTable_(&kRecord), kUtlSuccess);
  std::string text;
  EXPECT_EQ(expand(0x60990001, text, 3, 7u, "A.DLIS"), kUtlSuccess);
  EXPECT_EQ(text, "Counted 3 of 7 in \"A.DLIS\".");
  EXPECT_EQ(expand(0xe0990003, text), kUtlSuccess);
  EXPECT_EQ(text, "Nothing to fill in.");
}

// The first expectation needs a process in which kRecord has not been registered yet. After
// registration, 0xe0990004 still fails, because the table ends at 0xe0990003.
TEST(MessageService, AnIdNoTableHoldsGivesNoText) {
  std::string text;
  // Before its table is registered, then an id beside the table's.
  EXPECT_EQ(expand(0x60990001, text, 3, 7u, "A"), kUtlGenericFailure);
  EXPECT_EQ(text, "<null>");
  platform::msg_RegisterTable_(&kRecord);
  EXPECT_EQ(expand(0xe0990004, text), kUtlGenericFailure);
  EXPECT_EQ(text, "<null>");
}

// Covers the three levels at which a table can be absent: no record, a record without a header,
// and a header without entries.
TEST(MessageService, RefusesARecordWithoutATable) {
  const platform::MessageTableRecord empty = {nullptr};
  const platform::MessageTableHeader no_entries = {0, "X", "x", nullptr};
  const platform::MessageTableRecord without_entries = {&no_entries};
  EXPECT_EQ(platform::msg_RegisterTable_(nullptr), kUtlGenericFailure);
  EXPECT_EQ(platform::msg_RegisterTable_(&empty), kUtlGenericFailure);
  EXPECT_EQ(platform::msg_RegisterTable_(&without_entries), kUtlGenericFailure);
}

TEST(MessageService, RegisteringTwiceKeepsOneTable) {
  EXPECT_EQ(platform::msg_RegisterTable_(&kRecord), kUtlSuccess);
  EXPECT_EQ(platform::msg_RegisterTable_(&kRecord), kUtlSuccess);
  std::string text;
  EXPECT_EQ(expand(0xa0990002, text, 2.5), kUtlSuccess);
  EXPECT_EQ(text, "Measured 2.50 m.");
}

TEST(MessageService, ItsOwnGenericFailureHasATextWithoutRegistration) {
  std::string text;
  EXPECT_EQ(expand(kUtlGenericFailure, text), kUtlSuccess);
  EXPECT_EQ(text, "The operation could not be completed.");
}

// A 5000-character name must come through uncut, so the block has to be sized from the expanded
// text.
TEST(MessageService, ATextLongerThanAnyFixedBufferIsWhole) {
  platform::msg_RegisterTable_(&kRecord);
  const std::string long_name(5000, 'N');
  std::string text;
  EXPECT_EQ(expand(0x60990001, text, 1, 2u, long_name.c_str()), kUtlSuccess);
  EXPECT_EQ(text, "Counted 1 of 2 in \"" + long_name + "\".");
}

TEST(MessageService, NumbersIgnoreTheProgramsLocale) {
  platform::msg_RegisterTable_(&kRecord);
  // A locale with a decimal comma, where the machine has one.
  locale_t comma = static_cast<locale_t>(0);
  // Systems spell the same locale differently, so several names are tried and the first that loads
  // is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    comma = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (comma != static_cast<locale_t>(0)) break;
  }
  if (comma == static_cast<locale_t>(0)) GTEST_SKIP() << "no locale with a decimal comma here";
  // uselocale changes only the calling thread, and returns the previous locale so that it can be
  // put back.
  const locale_t previous = uselocale(comma);
  std::string text;
  const uint32_t status = expand(0xa0990002, text, 2.5);
  // The old locale returns before the expectations run and before comma is freed, since a locale
  // still in use must not be freed.
  uselocale(previous);
  freelocale(comma);
  EXPECT_EQ(status, kUtlSuccess);
  EXPECT_EQ(text, "Measured 2.50 m.");
}

TEST(MessageService, ExpansionWithoutAPlaceForTheTextFails) {
  EXPECT_EQ(expand_to(nullptr, kUtlGenericFailure), kUtlGenericFailure);
}

// The caller owns the single reference, so one utl_Free_ releases the text.
TEST(MessageService, AnExpandedTextIsABlockWithOneReference) {
  char* block = nullptr;
  ASSERT_EQ(expand_to(&block, kUtlGenericFailure), kUtlSuccess);
  EXPECT_EQ(platform::utl_AddRef_(block, 0, __FILE__, __LINE__), 1);
  platform::utl_Free_(block, 1, "message_service_test", __LINE__);
}

// A line reads %FACILITY-SEVERITY-NAME, text. The facility comes from the table, so the last
// message shows UTL rather than TST, though no test registered a table for it.
TEST(MessageService, SendPrintsFacilitySeverityNameAndTheFilledText) {
  platform::msg_RegisterTable_(&kRecord);
  platform::StandardOutputCapture output;
  platform::nuq_Send(0x60990001, 3, 7u, "A.DLIS");
  platform::nuq_Send(0xa0990002, 2.5);
  platform::nuq_Send(0xe0990003);
  platform::nuq_Send(kUtlGenericFailure);
  EXPECT_EQ(output.text(),
            "%TST-I-Counted, Counted 3 of 7 in \"A.DLIS\".\n"
            "%TST-E-Measured, Measured 2.50 m.\n"
            "%TST-F-Plain, Nothing to fill in.\n"
            "%UTL-F-GenericFailure, The operation could not be completed.\n");
}

// An unknown id still prints a line, with NONAME and NOMSG in place of the names and the id as
// eight hex digits, leading zeros kept. The severity letter still follows the id: 2 gives S, while
// 0 and 8 both give W.
TEST(MessageService, SendOfAnUnknownIdSaysSo) {
  struct Case {
    uint32_t id;
    const char* line;
  };
  platform::StandardOutputCapture output;
  std::string expected;
  for (const Case& c : {Case{0x20990009, "%NONAME-S-NOMSG, Message number 20990009\n"},
                        Case{0x00990009, "%NONAME-W-NOMSG, Message number 00990009\n"},
                        Case{0x80990009, "%NONAME-W-NOMSG, Message number 80990009\n"}}) {
    platform::nuq_Send(c.id);
    expected += c.line;
  }
  EXPECT_EQ(output.text(), expected);
}

TEST(Heap, FreeingNothingIsHarmless) {
  platform::utl_Free_(nullptr, 1, "message_service_test", __LINE__);
}

}  // namespace
