#include "wellio/foundation/string_items.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/pointer_value_access.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_item_index.h"
#include "wellio/foundation/string_space.h"
#include "wellio/foundation/tests/pool_test_support.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/wildcard_pattern.h"

namespace wellio {
namespace {

using namespace pool_layout;
namespace codes = memory_codes;
namespace texts = report_texts;
using pool_check::message_line;
using pool_check::report_line;
using pool_check::walk_pool;

class StringItems : public pool_check::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    layout(4000);
  }

  // Text space lives on the heap until its group is dropped.
  void TearDown() override {
    for (int32_t group = 0; group < pool()[kGroupEntries]; ++group) {
      CMFRCH(chunk_head(group));
      CMFRCH(long_head(group));
    }
  }

  int32_t store(std::string_view text, int32_t group = 1, int32_t length = -1) {
    int32_t si = 0;
    int32_t status = -1;
    MMALSH(pool(), text, length, 0, group, 0, si, status);
    EXPECT_TRUE(status == 0 || status == codes::kSiAllocationExtended) << status;
    return si;
  }

  // MMALSH's status for a text (found: kDuplicateString).
  int32_t store_status(std::string_view text, int32_t group) {
    int32_t si = 0;
    int32_t status = -1;
    MMALSH(pool(), text, -1, 0, group, 0, si, status);
    return status;
  }

  std::string read(int32_t si, int32_t length = 300) {
    std::string result(static_cast<std::size_t>(length), '#');
    int32_t count = -1;
    int32_t status = -1;
    MMGSVL(FixedText(result), pool(), si, count, status);
    return result.substr(0, static_cast<std::size_t>(std::max(count, 0)));
  }

  int32_t& link(int32_t si) { return pool()[entry_index(pool()[kSiTable], 3, si / kSiChainUnit)]; }
  int32_t& chunk_head(int32_t group) { return pool()[pool()[kChunkHeads] + group]; }
  int32_t& long_head(int32_t group) { return pool()[pool()[kLongHeads] + group]; }

  // Drops a group as the static-data store does when it clears a file.
  void drop_group(int32_t group) {
    CMFRCH(chunk_head(group));
    chunk_head(group) = 0;
    CMFRCH(long_head(group));
    long_head(group) = 0;
    int32_t status = -1;
    MMFRSK(pool(), group, status);
    EXPECT_EQ(status, 0);
  }
};

TEST_F(StringItems, ABlankTextHasHandleZero) {
  const struct {
    std::string_view text;
    int32_t length;
  } cases[] = {{"    ", -1}, {"", -1}, {"ABC", 0}};
  for (const auto& c : cases) {
    int32_t si = 99;
    int32_t status = -1;
    MMALSH(pool(), c.text, c.length, 0, 1, 0, si, status);
    EXPECT_EQ(si, 0);
    EXPECT_EQ(status, codes::kBlankString);
  }
  int32_t count = -1;
  int32_t status = -1;
  char result[3] = {'#', '#', '#'};
  MMGSVL(FixedText(result), pool(), 0, count, status);
  EXPECT_EQ(std::string(result, 3), "   ");
  EXPECT_EQ(count, 0);
  EXPECT_EQ(status, codes::kBlankString);
  EXPECT_EQ(MMGSIZ(pool(), 0, status), 0);
  int32_t length = -1, where = 0;
  MMGSLA(pool(), 0, length, where, status);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(where, -1);
}

TEST_F(StringItems, TheSameTextTwiceGivesTheSameHandle) {
  int32_t first = 0, second = 0, status = -1;
  MMALSH(pool(), "PRESSUR   ", -1, 0, 1, 0, first, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first % kSiChainUnit, HSHSTR("PRESSUR", 7, pool()[kBuckets]));
  EXPECT_EQ(first / kSiChainUnit, 1);
  MMALSH(pool(), "PRESSUR", 7, 0, 1, 0, second, status);
  EXPECT_EQ(second, first);
  EXPECT_EQ(status, codes::kDuplicateString);
  EXPECT_NE(store("PRESSUR", 2), first);  // another group, another item
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(StringItems, FourCharactersAreHeldInlineFiveInAChunk) {
  int32_t four = store("ABCD");
  int32_t five = store("ABCDE");
  EXPECT_EQ(read(four), "ABCD");
  EXPECT_EQ(read(five), "ABCDE");

  EXPECT_EQ(link(four) & (kSiOutside | kSiGroupBits), 1);
  EXPECT_EQ(link(five) & (kSiOutside | kSiGroupBits), kSiOutside | 1);
  int32_t length = 0, where = 0, status = -1;
  MMGSLA(pool(), four, length, where, status);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pool() + where), 4), "ABCD");
  MMGSLA(pool(), five, length, where, status);
  EXPECT_EQ(length, 5);
  char text[5];
  PVGETC(where, 5, 0, 5, FixedText(text));  // the address word is a pointer value
  EXPECT_EQ(std::string(text, 5), "ABCDE");

  // The group's chunk: 5 bytes used, the rest free.
  ASSERT_NE(chunk_head(1), 0);
  EXPECT_EQ(PVGETI(chunk_head(1), 3), 5);
  EXPECT_EQ(PVGETI(chunk_head(1), 4), kChunkTextBytes - 5);
  EXPECT_EQ(walk_pool(pool()), "");
}

// A text of 5 to 255 characters is reached through its chunk: storing it
// registers no word of its own, whether its chunk's word is small enough to
// be kept with the text's place or not (the item then keeps a word of its
// own); every text reads back, MMGSLA gives a word that reaches it, and
// dropping the group's chain gives back every word.
TEST_F(StringItems, ShortTextsInChunksAreReachedThroughTheirChunk) {
  for (const int32_t words_before : {0, 131072}) {
    SCOPED_TRACE(words_before);
    layout(20000);
    // Words registered ahead, so that the chunk's own word comes after them.
    std::vector<char> places(static_cast<std::size_t>(words_before));
    std::vector<int32_t> ahead;
    for (char& place : places) ahead.push_back(register_pointer_value(&place, 1));
    const std::size_t registered = registered_pointer_values();

    std::vector<std::pair<int32_t, std::string>> items;
    for (int k = 0; k < 300; ++k) {
      const std::string text = "text number " + std::to_string(k * 7919);
      items.emplace_back(store(text, 2), text);
    }
    EXPECT_EQ(registered_pointer_values(), registered + (words_before == 0 ? 1 : 301));
    for (const auto& [si, text] : items) EXPECT_EQ(read(si, static_cast<int32_t>(text.size())), text);
    int32_t length = 0, where = 0, status = -1;
    MMGSLA(pool(), items[5].first, length, where, status);
    EXPECT_EQ(length, static_cast<int32_t>(items[5].second.size()));
    char text[32];
    PVGETC(where, length, 0, length, FixedText(text, length));
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), items[5].second);
    EXPECT_EQ(walk_pool(pool()), "");

    drop_group(2);
    EXPECT_EQ(registered_pointer_values(), registered);
    for (const int32_t word : ahead) release_pointer_value(word);
  }
}

TEST_F(StringItems, LongTextsGetABlockOfWholeWords) {
  const std::string text256(256, 'L');
  const std::string text257 = std::string(256, 'M') + "N";
  int32_t si256 = 0, si257 = 0, status = -1;
  MMALSH(pool(), text256, -1, 0, 3, 0, si256, status);
  EXPECT_EQ(status, 0);
  MMALSH(pool(), text257, -1, 0, 3, 0, si257, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(MMGSIZ(pool(), si256, status), 256);
  EXPECT_EQ(MMGSIZ(pool(), si257, status), 260);
  EXPECT_EQ(link(si257) & (kSiLong | kSiOutside | kSiGroupBits), kSiLong | kSiOutside | 3);
  EXPECT_EQ(read(si256), text256);
  EXPECT_EQ(read(si257), text257 + std::string(3, '\0'));

  // Both blocks hang in the group's list: the first names the last.
  ASSERT_NE(long_head(3), 0);
  int32_t second = PVGETI(long_head(3), 0);
  EXPECT_EQ(PVGETI(long_head(3), 1), second);
  EXPECT_EQ(PVGETI(second, 2), long_head(3));
  EXPECT_EQ(PVGETI(second, 0), 0);
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(StringItems, LongItemsAreWrittenIntoAndGrow) {
  int32_t si = 0, status = -1;
  MMPLS(pool(), "HEAD", 8, 2, 0, 1, 4, si, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(MMGSIZ(pool(), si, status), 8);
  const int32_t kept = si;

  MMPLS(pool(), "TAIL", 0, 2, 0, 11, 4, si, status);  // beyond the block: it grows to 16
  EXPECT_EQ(status, 0);
  EXPECT_EQ(si, kept);
  EXPECT_EQ(MMGSIZ(pool(), si, status), 16);
  EXPECT_EQ(read(si), std::string("HEAD\0\0\0\0\0\0TAIL\0\0", 16));

  int32_t short_item = store("SHORT");
  MMPLS(pool(), "X", 0, 2, 0, 1, 1, short_item, status);
  EXPECT_EQ(status, codes::kBadSiReference);
  EXPECT_EQ(console.text(), report_line(codes::kBadSiReference, "MMPLS", texts::kBadSiReference,
                                        {short_item / kSiChainUnit}));
  EXPECT_EQ(read(short_item), "SHORT");

  MMPLS(pool(), "X", 0, 2, 0, 1, 0, si, status);
  EXPECT_EQ(status, codes::kBlankString);
  EXPECT_EQ(si, 0);
}

TEST_F(StringItems, ReadingIntoShortAndLongResults) {
  int32_t si = store("ABCDEFGH");
  char shorter[5];
  int32_t count = 0, status = -1;
  MMGSVL(FixedText(shorter), pool(), si, count, status);
  EXPECT_EQ(std::string(shorter, 5), "ABCDE");
  EXPECT_EQ(count, 5);
  EXPECT_EQ(status, codes::kStringTruncated);
  EXPECT_EQ(console.text(), "");  // set without a message

  char longer[10];
  MMGSVL(FixedText(longer), pool(), si, count, status);
  EXPECT_EQ(std::string(longer, 10), "ABCDEFGH  ");
  EXPECT_EQ(status, 0);
}

TEST_F(StringItems, PartsOfATextAndFewerCharactersThanAsked) {
  int32_t si = store("ABCDEF");
  struct Case {
    int32_t first;
    int32_t count;
    const char* expected;
    int32_t code;
  };
  const Case cases[] = {
      {3, 10, "CDEF      ", codes::kFewerCharacters},
      {2, 3, "BCD       ", 0},
      {6, 1, "F         ", 0},
      {7, 1, "          ", codes::kFewerCharacters},
      {0, 2, "          ", codes::kFewerCharacters},
      {1, 0, "##########", codes::kBlankString},  // nothing copied
  };
  for (const Case& c : cases) {
    std::string result(10, '#');
    int32_t length = 0, status = -1;
    MMGLS(pool(), si, c.first, c.count, FixedText(result), length, status);
    EXPECT_EQ(result, c.expected) << c.first << " " << c.count;
    EXPECT_EQ(status, c.code) << c.first << " " << c.count;
    EXPECT_EQ(length, 6);
  }
}

TEST_F(StringItems, LookUpsOfLongTextsUseTheirFirst255Characters) {
  const std::string text = std::string(255, 'T') + std::string(45, 'U');
  int32_t si = store(text, 1, 255);
  int32_t status = -1;
  EXPECT_EQ(MMGSH(pool(), text, 0, -1, 1, status), si);
  EXPECT_EQ(status, codes::kStringTruncated);
  EXPECT_NE(console.text().find("STRING TRUNCATED TTTT"), std::string::npos);

  const int32_t bucket = MMGSH(pool(), "ABSENT", 0, -1, 1, status);
  EXPECT_EQ(status, codes::kBadSiReference);
  EXPECT_EQ(bucket, HSHSTR("ABSENT", 6, pool()[kBuckets]));
  EXPECT_EQ(MMGSH(pool(), "  ", 0, -1, 1, status), 0);
  EXPECT_EQ(status, codes::kBlankString);
}

// The comparison of texts ends at a NUL, the bucket's hash does not: a
// text equal to a stored one up to a NUL but hashed into another bucket is
// not that item, and storing it makes an item of its own.
TEST_F(StringItems, TextsEqualUpToANulInOtherBucketsAreItemsOfTheirOwn) {
  const std::string first("AB\0CDEFG", 8);
  const std::string second("AB\0WXYZV", 8);
  const int32_t buckets = pool()[kBuckets];
  ASSERT_NE(HSHSTR(first, 8, buckets), HSHSTR(second, 8, buckets));
  const int32_t si = store(first, 1, 8);
  int32_t status = -1;
  EXPECT_EQ(MMGSH(pool(), second, 0, 8, 1, status), HSHSTR(second, 8, buckets));
  EXPECT_EQ(status, codes::kBadSiReference);
  const int32_t other = store(second, 1, 8);
  EXPECT_NE(other, si);
  EXPECT_EQ(other % kSiChainUnit, HSHSTR(second, 8, buckets));
  EXPECT_EQ(MMGSH(pool(), first, 0, 8, 1, status), si);
  EXPECT_EQ(MMGSH(pool(), second, 0, 8, 1, status), other);
}

// Texts of one length whose first eight characters agree share a bucket;
// equal up to a NUL they are one item, wherever the NUL falls among the
// index's groups of eight characters and however long the last group is.
TEST_F(StringItems, TextsEqualUpToANulInOneBucketAreOneItem) {
  for (const std::size_t length : {9, 15, 16, 17, 23, 24, 31}) {
    for (std::size_t nul = 8; nul < length; ++nul) {
      std::string first(length, 'X');
      for (std::size_t k = 0; k < nul; ++k) first[k] = static_cast<char>('A' + k % 26);
      first[nul] = '\0';
      std::string second = first;
      for (std::size_t k = nul + 1; k < length; ++k) second[k] = 'Y';
      std::string other = first;
      other[nul - 1] = '#';
      const auto n = static_cast<int32_t>(length);
      const int32_t group = 1 + static_cast<int32_t>(nul % 3);
      const int32_t si = store(first, group, n);
      int32_t status = -1;
      EXPECT_EQ(MMGSH(pool(), second, 0, n, group, status), si) << length << " " << nul;
      EXPECT_EQ(status, 0);
      EXPECT_NE(MMGSH(pool(), other, 0, n, group, status), si) << length << " " << nul;
      drop_group(group);
    }
  }
}

TEST_F(StringItems, PatternLookUpsStopAtAWildcard) {
  int32_t si = store("AB*");
  int32_t status = -1;
  EXPECT_EQ(SMMGSH(pool(), "AB*", 0, -1, 1, status), 0);
  EXPECT_EQ(status, codes::kBadSiReference);

  SETWLD("*", " ", status);
  SETWLD("?", " ", status);
  EXPECT_EQ(SMMGSH(pool(), "AB*", 0, -1, 1, status), si);
  EXPECT_EQ(status, 0);
  reset_wildcards();
  EXPECT_EQ(SMMGSH(pool(), "ABCDEF", 0, -1, 1, status), HSHPAT("ABCDEF", 6, pool()[kBuckets]));
  EXPECT_EQ(status, codes::kBadSiReference);
}

// HSHPAT answers 0 for a pattern and for a text of bucket 0 alike; the
// look-up told them apart by the answer alone and never found such a text.
TEST_F(StringItems, PatternLookUpsFindATextOfBucketZero) {
  std::string text;
  for (int32_t k = 0; text.empty() && k < 100000; ++k) {
    const std::string candidate = "T" + std::to_string(k);
    if (HSHSTR(candidate, -1, pool()[kBuckets]) == 0) text = candidate;
  }
  ASSERT_FALSE(text.empty());
  const int32_t si = store(text);
  int32_t status = -1;
  EXPECT_EQ(SMMGSH(pool(), text, 0, -1, 1, status), si);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(MMGSH(pool(), text, 0, -1, 1, status), si);
  // Absent, it gives the bare bucket as MMGSH does.
  EXPECT_EQ(SMMGSH(pool(), text, 0, -1, 2, status), 0);
  EXPECT_EQ(status, codes::kBadSiReference);
}

TEST_F(StringItems, FreedItemsAreReportedAndTheirEntriesComeBackAfterAPurge) {
  int32_t kept = store("KEEP", 1);
  int32_t a = store("GONE1", 2);
  int32_t b = store("GONE", 2);
  drop_group(2);

  int32_t status = -1;
  EXPECT_EQ(MMGSIZ(pool(), a, status), -1);
  EXPECT_EQ(status, codes::kSiIsFree);
  int32_t count = 0;
  char result[8];
  MMGSVL(FixedText(result), pool(), b, count, status);
  EXPECT_EQ(status, codes::kSiIsFree);
  EXPECT_EQ(console.text(),
            report_line(codes::kSiIsFree, "MMGSIZ", texts::kSiIsFree, {a / kSiChainUnit}) +
                report_line(codes::kSiIsFree, "MMGSVL", texts::kSiIsFree, {b / kSiChainUnit}));
  EXPECT_EQ(read(kept), "KEEP");
  EXPECT_EQ(walk_pool(pool()), "");

  // Until the purge the freed items stay in their chains: the same text makes
  // a new item.
  int32_t again = store("GONE", 2);
  EXPECT_NE(again / kSiChainUnit, b / kSiChainUnit);

  MMPURG(pool(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(walk_pool(pool()), "");
  const int32_t reused = store("NEW", 5) / kSiChainUnit;
  EXPECT_TRUE(reused == a / kSiChainUnit || reused == b / kSiChainUnit) << reused;
  EXPECT_EQ(read(again), "GONE");
}

TEST_F(StringItems, BadHandlesAndGroups) {
  int32_t status = -1;
  const int32_t beyond = 65 * kSiChainUnit;
  EXPECT_EQ(MMGSIZ(pool(), beyond, status), -1);
  EXPECT_EQ(status, codes::kBadSiReference);
  EXPECT_EQ(MMGSIZ(pool(), -beyond, status), -1);
  EXPECT_EQ(status, codes::kBadSiReference);

  int32_t si = 7;
  MMALSH(pool(), "GROUPLESS", -1, 0, 50, 0, si, status);  // 50 group tables entries
  EXPECT_EQ(status, codes::kReportSevere);
  EXPECT_EQ(si, 7);
  MMALSH(pool(), "NEG", -1, 0, -1, 0, si, status);
  EXPECT_EQ(status, codes::kReportSevere);
  EXPECT_EQ(console.text(),
            report_line(codes::kBadSiReference, "MMGSIZ", texts::kBadSiReference, {65}) +
                report_line(codes::kBadSiReference, "MMGSIZ", texts::kBadSiReference, {-65}) +
                report_line(codes::kReportSevere, "MMALSH", texts::kBadStringGroup, {50}) +
                report_line(codes::kReportSevere, "MMALSH", texts::kBadStringGroup, {-1}));
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(StringItems, TheItemTableAndTheChunksGrow) {
  std::vector<std::pair<int32_t, std::string>> items;
  for (int k = 0; k < 70; ++k) {
    std::string text = std::to_string(k) + std::string(250, static_cast<char>('A' + k % 26));
    items.emplace_back(store(text, 4), text.substr(0, 255));
  }
  EXPECT_EQ(pool()[kSiEntries], 96);
  EXPECT_NE(console.text().find(message_line(codes::kSiAllocationExtended, "MMALSH", {96})),
            std::string::npos);
  // The grown table's entries past the 70th are handed out when asked for
  // and not written before: words that would read as a live item of three
  // characters read as a free entry until then.
  EXPECT_EQ(pool()[kSiUntouched], 26);
  for (int32_t e = 71; e <= 96; ++e) {
    int32_t* entry = pool() + entry_index(pool()[kSiTable], 3, e);
    entry[0] = 4;
    entry[1] = 3;
    entry[2] = 0x434241;
  }
  int32_t status = -1;
  EXPECT_EQ(MMGSIZ(pool(), 80 * kSiChainUnit, status), -1);
  EXPECT_EQ(status, codes::kSiIsFree);
  for (int k = 70; k < 97; ++k) {
    std::string text = "T" + std::to_string(k);
    items.emplace_back(store(text, 4), text);
    EXPECT_EQ(items.back().first / kSiChainUnit, k + 1);
  }
  EXPECT_EQ(pool()[kSiEntries], 144);
  for (const auto& [si, text] : items) EXPECT_EQ(read(si), text);
  // 70 texts of 252 to 253 characters fill one chunk and start a second.
  EXPECT_NE(PVGETI(chunk_head(4), 0), 0);
  EXPECT_EQ(walk_pool(pool()), "");
}

// Entries past 262,143 take the handles whose low bits lie at or above the
// bucket count: with 8,191 buckets one a row of 8,192, the first at
// 1 x 8192 + 8191. They are read, found, freed and reclaimed like the rest.
TEST_F(StringItems, ItemsBeyondTheFirstLevel) {
  words.assign(3000000, 0);
  words[kBuckets] = 8191;
  int32_t status = -1;
  MMINI(pool(), 3000000, status);
  ASSERT_EQ(status, 0);
  auto text = [](int k) {
    std::string t;
    for (int n = 0; n < 4; ++n, k /= 36) t += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[k % 36];
    return t;
  };
  constexpr int kBeyond = 1000;
  constexpr int kItems = kFirstLevelItems + kBeyond;
  std::vector<int32_t> items;
  for (int k = 0; k < kItems; ++k) items.push_back(store(text(k), k < kFirstLevelItems ? 1 : 2));
  EXPECT_EQ(std::set<int32_t>(items.begin(), items.end()).size(), std::size_t{kItems});
  EXPECT_EQ(items[kFirstLevelItems], 1 * kSiChainUnit + 8191);
  EXPECT_EQ(items[kItems - 1], kBeyond * kSiChainUnit + 8191);
  for (int k : {0, kFirstLevelItems - 1, kFirstLevelItems, kItems - 1}) {
    EXPECT_EQ(read(items[k]), text(k));
    EXPECT_EQ(MMGSH(pool(), text(k), 0, -1, k < kFirstLevelItems ? 1 : 2, status), items[k]);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(walk_pool(pool()), "");

  drop_group(2);
  EXPECT_EQ(MMGSIZ(pool(), items[kItems - 1], status), -1);
  EXPECT_EQ(status, codes::kSiIsFree);
  MMPURG(pool(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(walk_pool(pool()), "");
  std::set<int32_t> reused;
  for (int k = 0; k < kBeyond; ++k) reused.insert(store("R" + std::to_string(k), 3));
  EXPECT_EQ(reused, std::set<int32_t>(items.begin() + kFirstLevelItems, items.end()));
  EXPECT_EQ(read(items[kItems - 1]).substr(0, 1), "R");
  EXPECT_EQ(walk_pool(pool()), "");
}

// Names that share their first 8 characters share a bucket; each keeps its
// own item through storing, looking up, a dropped group and a purge.
TEST_F(StringItems, NamesSharingALongPrefixStayApart) {
  layout(60000);
  constexpr int kNames = 1500;
  auto name = [](int k) { return "WELL-SITE-LOGGING-CHANNEL-" + std::to_string(1000000 + k); };
  std::vector<int32_t> items;
  for (int k = 0; k < kNames; ++k) items.push_back(store(name(k), 1 + k % 2));
  const int32_t bucket = items[0] % kSiChainUnit;
  std::set<int32_t> distinct(items.begin(), items.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kNames));
  int32_t status = -1;
  for (int k = 0; k < kNames; ++k) {
    ASSERT_EQ(items[k] % kSiChainUnit, bucket);
    ASSERT_EQ(MMGSH(pool(), name(k), 0, -1, 1 + k % 2, status), items[k]) << name(k);
    ASSERT_EQ(status, 0);
    int32_t again = 0;
    MMALSH(pool(), name(k), -1, 0, 1 + k % 2, 0, again, status);
    ASSERT_EQ(again, items[k]);
    ASSERT_EQ(status, codes::kDuplicateString);
    // The same text in the other group is another item, not yet stored.
    ASSERT_EQ(MMGSH(pool(), name(k), 0, -1, 2 - k % 2, status), bucket);
    ASSERT_EQ(status, codes::kBadSiReference);
  }

  drop_group(2);
  MMPURG(pool(), status);
  ASSERT_EQ(status, 0);
  for (int k = 0; k < kNames; ++k) {
    const int32_t found = MMGSH(pool(), name(k), 0, -1, 1 + k % 2, status);
    if (k % 2 == 0) {
      ASSERT_EQ(found, items[k]);
      ASSERT_EQ(read(found), name(k));
    } else {
      ASSERT_EQ(found, bucket);
      ASSERT_EQ(status, codes::kBadSiReference);
    }
  }
  const int32_t stored_again = store(name(1), 2);
  EXPECT_EQ(MMGSH(pool(), name(1), 0, -1, 2, status), stored_again);
  EXPECT_EQ(read(stored_again), name(1));
  EXPECT_EQ(walk_pool(pool()), "");
}

// A short item's bucket and index hash come from one reading of its text;
// they must be what HSHSTR and the index's own hash give, for texts of
// every length around the eight characters the bucket hashes, with leading
// blanks, NULs, small letters and bytes above 127.
TEST_F(StringItems, ItemsOfEveryLengthAndCharacterLieInTheirTextsBucket) {
  std::vector<std::string> texts;
  for (std::size_t length = 1; length <= 18; ++length) {
    std::string upper(length, ' ');
    for (std::size_t k = 0; k < length; ++k) upper[k] = static_cast<char>('A' + k);
    texts.push_back(upper);
    std::string lower = upper;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    texts.push_back(lower);
    std::string high = upper;
    high[length - 1] = static_cast<char>(0xE9);
    texts.push_back(high);
    if (length >= 2) texts.push_back(" " + upper.substr(1));
  }
  texts.push_back(std::string("A\0", 2));
  texts.push_back(std::string("\0ABCDEFGHIJ", 11));
  texts.push_back(std::string("ABCDEFG\0", 8));
  texts.push_back("   THREE BLANKS FIRST");
  texts.push_back("       SEVEN");
  texts.push_back("        EIGHT");
  texts.push_back(std::string(255, 'Z'));
  const int32_t buckets = pool()[kBuckets];
  for (const int32_t group : {1, 2}) {
    for (const std::string& text : texts) {
      const auto n = static_cast<int32_t>(text.size());
      const StringItemIndex::Key key{text, group};
      const StringItemIndex::Hashes hashes = StringItemIndex::hashes_of(key, buckets);
      EXPECT_EQ(hashes.index, StringItemIndex::hash_of(key)) << text;
      EXPECT_EQ(hashes.bucket, HSHSTR(text, n, buckets)) << text;
      int32_t status = -1;
      EXPECT_EQ(MMGSH(pool(), text, 0, n, group, status), HSHSTR(text, n, buckets)) << text;
      EXPECT_EQ(status, codes::kBadSiReference);
      const int32_t si = store(text, group, n);
      EXPECT_EQ(si % kSiChainUnit, HSHSTR(text, n, buckets)) << text;
      EXPECT_EQ(MMGSH(pool(), text, 0, n, group, status), si) << text;
      EXPECT_EQ(status, 0);
      EXPECT_EQ(read(si), text);
    }
  }
  EXPECT_EQ(walk_pool(pool()), "");
}

// An entry added where the look-up that missed it stopped is found as one
// added the usual way: entries crowding a few hashes (their probes running
// into each other's), each missed then added, some with another entry
// added, the table grown or the freed entries dropped between the miss and
// the add; the same entry added twice under its hash is given twice.
TEST(StringItemIndexProbe, EntriesAddedWhereTheirMissEndedAreFound) {
  enum class Between { nothing, another_entry, growth, drop };
  const Between cases[] = {Between::nothing, Between::another_entry, Between::growth,
                           Between::drop,    Between::another_entry, Between::nothing};
  StringItemIndex index;
  const auto hash_of_entry = [](int32_t entry) { return static_cast<uint32_t>(entry % 5) * 3u; };
  const auto found = [&index](uint32_t hash) {
    std::multiset<int32_t> entries;
    auto candidates = index.candidates(hash);
    for (int32_t e = candidates.next(); e != 0; e = candidates.next()) entries.insert(e);
    return entries;
  };
  std::set<int32_t> added;
  std::map<int32_t, uint32_t> others;  // entry, hash
  int32_t other = 100000;
  for (int32_t entry = 1; entry <= 400; ++entry) {
    const Between between = cases[static_cast<std::size_t>(entry) % std::size(cases)];
    const uint32_t hash = hash_of_entry(entry);
    auto missed = index.candidates(hash);
    for (int32_t e = missed.next(); e != 0; e = missed.next()) ASSERT_NE(e, entry);
    switch (between) {
      case Between::nothing:
        break;
      case Between::another_entry:
        // Under the same hash: it takes the slot the miss stopped at.
        ++other;
        index.add(hash, other);
        others[other] = hash;
        break;
      case Between::growth:
        for (const std::size_t slots = index.slot_count(); index.slot_count() == slots;) {
          ++other;
          index.add(hash_of_entry(other), other);
          others[other] = hash_of_entry(other);
        }
        break;
      case Between::drop:
        index.forget_free([&others](int32_t e) { return others.count(e) != 0; });
        others.clear();
        break;
    }
    index.add_after_miss(missed, entry);
    added.insert(entry);
  }
  for (const int32_t entry : added) {
    EXPECT_EQ(found(hash_of_entry(entry)).count(entry), 1u) << entry;
  }
  for (const auto& [entry, hash] : others) EXPECT_EQ(found(hash).count(entry), 1u) << entry;
  // Added twice: the index keeps both, as the usual add does.
  auto missed = index.candidates(7u);
  while (missed.next() != 0) {
  }
  index.add_after_miss(missed, 900);
  auto again = index.candidates(7u);
  while (again.next() != 0) {
  }
  index.add_after_miss(again, 900);
  EXPECT_EQ(found(7u).count(900), 2u);
}

// A text found once is found again without being hashed: texts of every
// length, in two groups, stored and then asked for twice more give the
// first handle, as MMGSH does; a text kept as found answers for no other
// text that falls in its place, and none after its group is freed, even
// when another text of its length and group takes its entry.
TEST_F(StringItems, TextsFoundAgainGiveTheirFirstHandle) {
  for (const int32_t group : {1, 2}) {
    std::vector<std::size_t> lengths{63, 64, 65, 128, 254, 255};
    for (std::size_t length = 1; length <= 24; ++length) lengths.push_back(length);
    for (const std::size_t length : lengths) {
      std::string text(length, ' ');
      for (std::size_t k = 0; k < length; ++k) text[k] = static_cast<char>('A' + (k * 7 + length) % 26);
      const auto n = static_cast<int32_t>(length);
      const int32_t si = store(text, group, n);
      for (int again = 0; again < 2; ++again) {
        int32_t found = 0;
        int32_t status = -1;
        MMALSH(pool(), text, n, 0, group, 0, found, status);
        EXPECT_EQ(found, si) << length;
        EXPECT_EQ(status, codes::kDuplicateString) << length;
      }
      int32_t status = -1;
      EXPECT_EQ(MMGSH(pool(), text, 0, n, group, status), si) << length;
      EXPECT_EQ(read(si), text);
    }
  }

  // Texts of one length, first and last character and group share a place.
  struct Step {
    const char* text;
    bool stored;  // a new item, not one found
  };
  const Step steps[] = {{"AXB", true}, {"AXB", false}, {"AXB", false}, {"AYB", true},
                        {"AYB", false}, {"AXB", false}, {"AYB", false}, {"AZB", true}};
  std::map<std::string, int32_t> handles;
  for (const Step& step : steps) {
    int32_t si = 0;
    int32_t status = -1;
    MMALSH(pool(), step.text, -1, 0, 3, 0, si, status);
    EXPECT_EQ(status == codes::kDuplicateString, !step.stored) << step.text << " " << status;
    if (step.stored) handles[step.text] = si;
    EXPECT_EQ(si, handles[step.text]) << step.text;
    EXPECT_EQ(read(si), step.text);
  }

  // Freed, purged, and the entry taken by another text of the same length
  // and group: the text kept as found is stored anew.
  const int32_t gone = store("GONE1", 4);
  EXPECT_EQ(store_status("GONE1", 4), codes::kDuplicateString);
  drop_group(4);
  int32_t status = -1;
  MMPURG(pool(), status);
  const int32_t other = store("GONE2", 4);
  ASSERT_EQ(other / kSiChainUnit, gone / kSiChainUnit);
  int32_t again = 0;
  MMALSH(pool(), "GONE1", -1, 0, 4, 0, again, status);
  EXPECT_TRUE(status == 0 || status == codes::kSiAllocationExtended) << status;
  EXPECT_NE(again / kSiChainUnit, gone / kSiChainUnit);
  EXPECT_EQ(read(again), "GONE1");
  EXPECT_EQ(read(other), "GONE2");
  EXPECT_EQ(walk_pool(pool()), "");
}

// An object's name is hashed and its place in the index asked for before
// the object's records are made, and stored after them: MMALSH of the
// expected text gives what MMALSH of the text gives (handle, status, report,
// the text read back) for every kind of text, in a pool of its own laid out
// alike.
TEST_F(StringItems, AnExpectedTextIsStoredAsTheTextItselfIs) {
  const std::string long_text(300, 'L');
  const struct {
    std::string_view text;
    int32_t length;
    int32_t identifier;
    int32_t group;
  } cases[] = {
      {"    ", -1, 0, 1},        // blank
      {"ABC", 0, 0, 1},          // no characters asked for
      {"ABCD", -1, 0, 1},        // held in the entry
      {"TENSION  ", -1, 0, 1},   // in a chunk, its trailing blanks left out
      {"TENSION", -1, 0, 1},     // found by the look-up
      {"TENSION", 7, 0, 1},      // found as found before
      {"TENSION", 7, 0, 2},      // another group
      {"NAME REST", -1, 1, 1},   // an identifier ends at its blank
      {"KEPT", 9, 0, 1},         // a length beyond the text
      {long_text, -1, 0, 1},     // a long item, stored by MMPLS
      {"GROUPLESS", -1, 0, 50},  // a group outside the pool's tables
      {"NEG", -1, 0, -1},
  };
  std::vector<int32_t> other_words(words.size(), 0);
  int32_t status = -1;
  MMINI(other_words.data(), static_cast<int32_t>(other_words.size()), status);
  ASSERT_EQ(status, 0);
  for (const auto& c : cases) {
    const std::size_t before = console.text().size();
    int32_t si = 0;
    MMALSH(pool(), c.text, c.length, c.identifier, c.group, 0, si, status);
    const int32_t plain_status = status;
    const std::string plain_report = console.text().substr(before);
    int32_t expected_si = 0;
    MMALSH(other_words.data(),
           expect_text(other_words.data(), c.text, c.length, c.identifier, c.group), expected_si,
           status);
    EXPECT_EQ(expected_si, si) << c.text;
    EXPECT_EQ(status, plain_status) << c.text;
    EXPECT_EQ(console.text().substr(before + plain_report.size()), plain_report) << c.text;
    if (si > 0) {
      std::string kept(300, '#');
      int32_t count = -1;
      MMGSVL(FixedText(kept), other_words.data(), expected_si, count, status);
      EXPECT_EQ(kept.substr(0, static_cast<std::size_t>(std::max(count, 0))), read(si)) << c.text;
    }
  }
  EXPECT_EQ(walk_pool(other_words.data()), "");
  for (int32_t group = 0; group < other_words[kGroupEntries]; ++group) {
    CMFRCH(other_words[other_words[kChunkHeads] + group]);
    CMFRCH(other_words[other_words[kLongHeads] + group]);
  }
  forget_string_item_index(other_words.data());
}

// Before the pool grows it purges, and a purge walks the hash chains only
// when they hold an item marked free, a link outside the table or a chain
// without end; the chains are first read many at a time to find out. What
// the walk must find it finds wherever it lies: at the end of a long chain
// in a bucket far past the first few, among chains of every length.
class PurgedChains : public StringItems {
 protected:
  void SetUp() override {
    StringItems::SetUp();
    layout(30000);
    // A chain of 40 items sharing their first eight characters and length
    // (one bucket), its first item the deepest; and texts in many buckets.
    for (int k = 0; k < 40; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "ZQXJWVKY%04d", k);
      chain_.push_back(store(text, k == 0 ? 2 : 1));
    }
    for (int k = 0; k < 300; ++k) store("T" + std::to_string(k * 7919), 1);
    const int32_t bucket = chain_.front() % kSiChainUnit;
    ASSERT_EQ(chain_.back() % kSiChainUnit, bucket);
    int32_t chains_before = 0;
    for (int32_t b = 0; b < bucket; ++b) {
      if (pool()[pool()[kHashTable] + b] / kSiChainUnit != 0) ++chains_before;
    }
    ASSERT_GT(chains_before, 16);
    reports_before_ = console.text().size();
  }

  // What the console shows since the set-up.
  std::string reports() { return console.text().substr(reports_before_); }

  int32_t entry(int32_t si) const { return si / kSiChainUnit; }
  std::vector<int32_t> chain_;  // handles, oldest (deepest) first
  std::size_t reports_before_ = 0;
};

TEST_F(PurgedChains, AnItemFreedDeepInALateChainIsReclaimed) {
  drop_group(2);
  int32_t status = -1;
  MMPURG(pool(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool()[kFreeSi], entry(chain_.front()));
  EXPECT_EQ(walk_pool(pool()), "");
  for (std::size_t k = 1; k < chain_.size(); ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "ZQXJWVKY%04d", static_cast<int>(k));
    EXPECT_EQ(read(chain_[k]), text);
  }
  EXPECT_EQ(entry(store("NEWTEXT", 1)), entry(chain_.front()));
}

TEST_F(PurgedChains, NothingFreedLeavesThePoolAsItWas) {
  int32_t status = -1;
  MMPURG(pool(), status);  // the free blocks put in order once
  const std::vector<int32_t> before = words;
  MMPURG(pool(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(words, before);
  EXPECT_EQ(reports(), "");
}

TEST_F(PurgedChains, ALinkOutOfTheTableOrAChainWithoutEndDeepInALateChainIsFatal) {
  ERSTOP(0);
  const std::vector<int32_t> healthy = words;
  // The deepest item's link: past the table, then back to the chain's head.
  for (const int32_t next : {handed_out_items(pool()) + 1, entry(chain_.back())}) {
    words = healthy;
    int32_t& deepest = link(chain_.front());
    deepest = (deepest & kSiLowBits) | next * kSiChainUnit;
    int32_t status = -1;
    MMPURG(pool(), status);
    EXPECT_EQ(status, codes::kReportFatal) << next;
  }
  EXPECT_EQ(reports(), report_line(codes::kReportFatal, "MMPURG", texts::kWildLoop140) +
                           report_line(codes::kReportFatal, "MMPURG", texts::kWildLoop140));
}

// Texts of every length stored file after file in one group (the group
// freed and purged between files, as a clearing does), beside a group that
// stays: each file's texts are new items, found again with their handles; a
// freed text is found no more. A clearing gives the freed items' slots
// back; the next file's first growth lays the index out for as many items
// as the last file had, at once.
TEST_F(StringItems, TextsOfEveryLengthAcrossFilesAndPurges) {
  layout(60000);
  const auto text_of = [](std::size_t length, int file) {
    std::string text(length, ' ');
    for (std::size_t k = 0; k < length; ++k) {
      text[k] = static_cast<char>('A' + (k * 7 + length + static_cast<std::size_t>(file)) % 26);
    }
    return text;
  };
  std::vector<std::pair<int32_t, std::string>> kept;
  for (std::size_t length = 1; length <= 255; length += 32) {
    kept.emplace_back(store(text_of(length, 9), 1), text_of(length, 9));
  }
  std::size_t slots_after_first_file = 0;
  std::vector<std::string> freed;
  for (const int file : {0, 1, 0, 2}) {
    std::vector<std::pair<int32_t, std::string>> items;
    std::set<std::size_t> slot_counts{string_item_index(pool()).slot_count()};
    for (std::size_t length = 1; length <= 255; ++length) {
      const std::string text = text_of(length, file);
      items.emplace_back(store(text, 2), text);
      slot_counts.insert(string_item_index(pool()).slot_count());
    }
    // After the first file the index grows once, to its size then.
    if (slots_after_first_file != 0) {
      EXPECT_EQ(slot_counts.size(), 2u) << file;
    }
    if (slots_after_first_file == 0) {
      slots_after_first_file = string_item_index(pool()).slot_count();
    }
    EXPECT_EQ(string_item_index(pool()).slot_count(), slots_after_first_file) << file;
    for (const auto& [si, text] : items) {
      int32_t status = -1;
      EXPECT_EQ(MMGSH(pool(), text, 0, static_cast<int32_t>(text.size()), 2, status), si)
          << file << " " << text.size();
      int32_t again = 0;
      MMALSH(pool(), text, -1, 0, 2, 0, again, status);
      EXPECT_EQ(again, si) << file << " " << text.size();
      EXPECT_EQ(status, codes::kDuplicateString);
      EXPECT_EQ(read(si), text);
    }
    for (const auto& [si, text] : kept) {
      int32_t status = -1;
      EXPECT_EQ(MMGSH(pool(), text, 0, static_cast<int32_t>(text.size()), 1, status), si)
          << file << " " << text.size();
    }
    drop_group(2);
    for (const auto& [si, text] : items) {
      int32_t status = -1;
      MMGSH(pool(), text, 0, static_cast<int32_t>(text.size()), 2, status);
      EXPECT_EQ(status, codes::kBadSiReference) << file << " " << text.size();
    }
    EXPECT_LT(string_item_index(pool()).slot_count(), slots_after_first_file) << file;
    int32_t status = -1;
    MMPURG(pool(), status);
    EXPECT_EQ(status, 0);
  }
  for (const auto& [si, text] : kept) EXPECT_EQ(read(si), text);
  EXPECT_EQ(walk_pool(pool()), "");
}

// A group's chunks filled past one chunk, freed and taken again, while
// another group's chain and a long item that grows (moving its block) come
// between: every text reads back as stored.
TEST_F(StringItems, ChunksFilledFreedAndTakenAgain) {
  layout(60000);
  int32_t long_item = 0;
  int32_t status = -1;
  MMPLS(pool(), std::string(300, 'L'), 300, 7, 0, 1, 300, long_item, status);
  ASSERT_EQ(status, 0);
  int32_t long_length = 300;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::pair<int32_t, std::string>> items;
    for (int k = 0; k < 140; ++k) {
      const std::size_t length = 5 + static_cast<std::size_t>(k * 37 + round) % 251;
      const std::string text = (std::to_string(round) + "-" + std::to_string(k) +
                                std::string(length, static_cast<char>('a' + k % 26)))
                                   .substr(0, 255);
      items.emplace_back(store(text, 5), text);
      const std::string other = "OTHER" + std::to_string(round * 1000 + k);
      items.emplace_back(store(other, 6), other);
      if (k % 20 == 0) {
        long_length += 500;
        MMPLS(pool(), std::string(500, 'M'), 0, 7, 0, long_length - 499, 500, long_item, status);
        ASSERT_EQ(status, 0);
      }
    }
    EXPECT_NE(PVGETI(chunk_head(5), 0), 0) << round;  // a second chunk
    for (const auto& [si, text] : items) EXPECT_EQ(read(si), text) << round;
    drop_group(5);
    MMPURG(pool(), status);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(StringItems, TextsInObjectWords) {
  int32_t oh = 0, status = -1;
  MMALOH(pool(), 3, kOhLocked, oh, status);
  MMPCVL(pool(), oh, 1, "DEPTH   ", -1, 1, 1, status);
  EXPECT_EQ(status, 0);  // the string routine's status, after the lock warning
  EXPECT_EQ(console.text(),
            report_line(codes::kWriteToLockedOh, "MMPCVL", texts::kWriteToLockedOh, {oh, 1}));
  std::string result(8, '#');
  int32_t count = 0;
  MMGCVL(FixedText(result), pool(), oh, 1, count, status);
  EXPECT_EQ(result, "DEPTH   ");
  EXPECT_EQ(count, 5);

  const std::string long_text(300, 'Q');
  MMPCVL(pool(), oh, 2, long_text, 300, 1, 0, status);
  const int32_t long_item = MMGIVL(pool(), oh, 2, status);
  EXPECT_EQ(MMGSIZ(pool(), long_item, status), 300);
  MMPCVL(pool(), oh, 2, "RR" + long_text, 302, 1, 0, status);  // written into the same item
  EXPECT_EQ(MMGIVL(pool(), oh, 2, status), long_item);
  EXPECT_EQ(MMGSIZ(pool(), long_item, status), 304);

  MMGCVL(FixedText(result), pool(), oh, 3, count, status);
  EXPECT_EQ(status, codes::kBadOffset);
}

TEST_F(StringItems, ARandomLifeKeepsThePoolWhole) {
  layout(60000);
  std::mt19937 random(7340033);
  std::map<int32_t, std::pair<int32_t, std::string>> live;  // handle: group, text
  auto random_text = [&]() {
    int32_t n = std::uniform_int_distribution<int32_t>(1, 300)(random);
    if (n > 40 && n < 256) n %= 12;  // mostly short texts
    std::string text;
    for (int32_t k = 0; k < std::max(n, 1); ++k) {
      text += static_cast<char>('A' + std::uniform_int_distribution<int>(0, 3)(random));
    }
    return text;
  };

  for (int step = 0; step < 6000; ++step) {
    int action = std::uniform_int_distribution<int>(0, 99)(random);
    int32_t group = std::uniform_int_distribution<int32_t>(0, 7)(random);
    int32_t status = 0;
    if (action < 80) {
      std::string text = random_text();
      int32_t si = 0;
      MMALSH(pool(), text, -1, 0, group, 0, si, status);
      ASSERT_FALSE(is_failure(status)) << status;
      if (text.size() <= 255 && live.count(si) != 0) {
        ASSERT_EQ(status, codes::kDuplicateString);
        ASSERT_EQ(live[si], std::make_pair(group, text));
      }
      live[si] = {group, text};
    } else if (action < 95) {
      drop_group(group);
      std::erase_if(live, [&](const auto& item) { return item.second.first == group; });
    } else {
      MMPURG(pool(), status);
      ASSERT_EQ(status, 0);
    }

    if (step % 100 == 0) {
      ASSERT_EQ(walk_pool(pool()), "") << "step " << step;
      for (const auto& [si, item] : live) {
        std::string text = read(si, 400);
        if (item.second.size() > 255) text.resize(item.second.size());  // block tail
        ASSERT_EQ(text, item.second) << "item " << si;
      }
    }
  }
}

}  // namespace
}  // namespace wellio
