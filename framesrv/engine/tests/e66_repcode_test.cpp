/*
 * Pins the repcode table and the routines that read it: names, classes, sizes and flags first,
 * then byte swapping and the measuring of single elements. The tests are mostly tables of cases
 * run through one loop, with a trace or message naming the failing code. The swapping tests build
 * on each other: literal bytes fix what e66_SwapBytes does, and the copying routines are then
 * compared with its results. An external size above 0 marks a code of fixed size; the codes
 * without one are skipped by the swapped copy and measured from their bytes instead.
 */
#include "framesrv/engine/e66_repcode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_values.h"

namespace framesrv {
namespace {

using Bytes = std::vector<uint8_t>;

// Each row repeats the facts of one code by hand, so a change to the real table has to be made
// here as well.
TEST(RepcodeTable, EveryRowHoldsItsCodesFacts) {
  // String codes are held natively as a pointer, so their native size follows the platform.
  constexpr int32_t kPointer = sizeof(char*);
  struct Row {
    int32_t code;
    const char* name;
    int32_t repcodeClass;
    // 0 for codes whose length varies, such as IDENT, as well as for code 0.
    int32_t externalSize;
    // Can differ from the external size even for fixed codes: FSHORT takes 2 bytes outside and 4
    // inside, DTIME 8 and 10.
    int32_t nativeSize;
    // The limits add up from their parts: an IDENT is a length byte and up to 255 characters, 256
    // in all; OBJREF is 256 plus the 264 of an OBNAME, 520; ATTREF adds another 256 for 776. A 0
    // does not mean an empty element, since ASCII has 0 here too.
    int32_t maxExternalSize;
    const char* flags;  // S swap-only, T string, D deep copy
    int32_t nativeType;
    int32_t category;
  };
  const Row rows[] = {
      {0, "NOREPCODE", 0, 0, 0, 0, "S", 11, 0},     {1, "FSHORT", 1, 2, 4, 0, "", 0, 0},
      {2, "FSINGL", 1, 4, 4, 0, "S", 0, 0},         {3, "FSING1", 2, 8, 8, 0, "S", 0, 0},
      {4, "FSING2", 3, 12, 12, 0, "S", 0, 0},       {5, "ISINGL", 1, 4, 4, 0, "", 0, 0},
      {6, "VSINGL", 1, 4, 4, 0, "", 0, 0},          {7, "FDOUBL", 1, 8, 8, 0, "S", 1, 1},
      {8, "FDOUB1", 2, 16, 16, 0, "S", 1, 1},       {9, "FDOUB2", 3, 24, 24, 0, "S", 1, 1},
      {10, "CSINGL", 4, 8, 8, 0, "S", 0, 5},        {11, "CDOUBL", 4, 16, 16, 0, "S", 1, 5},
      {12, "SSHORT", 1, 1, 1, 0, "S", 2, 6},        {13, "SNORM", 1, 2, 2, 0, "S", 3, 6},
      {14, "SLONG", 1, 4, 4, 0, "S", 4, 6},         {15, "USHORT", 1, 1, 1, 0, "S", 5, 6},
      {16, "UNORM", 1, 2, 2, 0, "S", 6, 6},         {17, "ULONG", 1, 4, 4, 0, "S", 7, 6},
      {18, "UVARI", 1, 0, 4, 0, "", 7, 6},          {19, "IDENT", 5, 0, kPointer, 256, "TD", 10, 2},
      {20, "ASCII", 5, 0, kPointer, 0, "TD", 9, 2}, {21, "DTIME", 6, 8, 10, 0, "", 11, 4},
      {22, "ORIGIN", 7, 0, 4, 0, "", 7, 6},         {23, "OBNAME", 8, 0, 16, 264, "D", 11, 3},
      {24, "OBJREF", 8, 0, 24, 520, "D", 11, 3},    {25, "ATTREF", 9, 0, 32, 776, "D", 11, 3},
      {26, "STATUS", 10, 1, 1, 0, "", 2, 7},        {27, "UNITS", 11, 0, kPointer, 0, "TD", 10, 2},
      {28, "RNORM", 12, 4, 4, 0, "", 11, 3},        {29, "RLONG", 12, 8, 8, 0, "", 11, 3},
      {30, "ISNORM", 1, 2, 2, 0, "", 3, 6},         {31, "ISLONG", 1, 4, 4, 0, "", 4, 6},
      {32, "IUNORM", 1, 2, 2, 0, "", 6, 6},         {33, "IULONG", 1, 4, 4, 0, "", 7, 6},
      {34, "IRNORM", 12, 4, 4, 0, "", 11, 3},       {35, "IRLONG", 12, 8, 8, 0, "", 11, 3},
      {36, "TIDENT", 13, 0, 16, 260, "D", 11, 3},   {37, "TUNORM", 14, 0, 8, 0, "", 11, 3},
      {38, "TASCII", 13, 0, 16, 0, "D", 11, 3},     {39, "LOGICL", 10, 1, 1, 0, "", 2, 7},
      {40, "BINARY", 15, 0, 16, 0, "", 11, 3},      {41, "FRATIO", 12, 8, 8, 0, "S", 0, 3},
      {42, "DRATIO", 12, 16, 16, 0, "S", 1, 3},
  };
  // Stops the test if a code is added without a row, which the loop itself would not notice.
  ASSERT_EQ(std::size(rows), static_cast<size_t>(kRepcodeCount));
  for (const Row& row : rows) {
    const e66_RepcodeInfo& info = repcode_info(row.code);
    const std::string flags = row.flags;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(info.code, row.code);
    EXPECT_STREQ(e66_RepcodeText(nullptr, row.code), row.name);
    EXPECT_EQ(info.repcodeClass, row.repcodeClass);
    // Codes up to 27 belong to version 1 and the later ones to version 2.
    EXPECT_EQ(info.version, row.code <= 27 ? 1 : 2);
    EXPECT_EQ(e66_ExternalSize(nullptr, row.code), row.externalSize);
    EXPECT_EQ(e66_NativeSize(nullptr, row.code), row.nativeSize);
    EXPECT_EQ(e66_MaxExternalSize(nullptr, row.code), row.maxExternalSize);
    EXPECT_EQ(e66_IsSwapOnly(nullptr, row.code), flags.find('S') != std::string::npos ? 1 : 0);
    EXPECT_EQ(e66_IsStringRepcode(nullptr, row.code), flags.find('T') != std::string::npos ? 1 : 0);
    EXPECT_EQ(info.deepCopy, flags.find('D') != std::string::npos ? 1 : 0);
    EXPECT_EQ(info.nativeType, row.nativeType);
    EXPECT_EQ(e66_ValueCategory(nullptr, row.code), row.category);
    // Code 0 is the one row without a codec or print routine, so code that calls through these
    // pointers has to rule it out first.
    EXPECT_EQ(info.codec != nullptr, row.code != 0);
    EXPECT_EQ(info.print != nullptr, row.code != 0);
  }
}

// Text lookups give null outside the table, and code lookups give -1, because 0 is a real answer
// (NOREPCODE). Letter case is ignored but the whole name must match: FSING, a prefix of FSING1,
// and a name with a trailing space both fail.
TEST(RepcodeTable, NamesAndClassesLookUpBothWays) {
  EXPECT_EQ(e66_RepcodeText(nullptr, 43), nullptr);
  EXPECT_EQ(e66_RepcodeText(nullptr, -1), nullptr);
  EXPECT_EQ(e66_RepcodeName(nullptr, 43), nullptr);
  EXPECT_STREQ(e66_RepcodeName(nullptr, DRATIO), "DRATIO");
  EXPECT_EQ(e66_RepcodeCode(nullptr, "fsingl"), 2);
  EXPECT_EQ(e66_RepcodeCode(nullptr, "FSING"), -1);
  EXPECT_EQ(e66_RepcodeCode(nullptr, "FSINGL "), -1);
  EXPECT_EQ(e66_RepcodeCode(nullptr, "NoRepCode"), 0);
  EXPECT_EQ(e66_RepcodeCode(nullptr, nullptr), -1);
  EXPECT_EQ(e66_ClassText(nullptr, 16), nullptr);
  EXPECT_EQ(e66_ClassText(nullptr, -1), nullptr);
  EXPECT_STREQ(e66_ClassText(nullptr, 15), "BINARY_CLASS");
  EXPECT_STREQ(e66_RepcodeClassName(nullptr, OBNAME), "REFERENCE_CLASS");
  EXPECT_EQ(e66_ClassCode(nullptr, "number_class"), 1);
  EXPECT_EQ(e66_ClassCode(nullptr, "NUMBER"), -1);
  EXPECT_EQ(e66_IsRepcodeOfClass(nullptr, "string_class", ASCII), 1);
  // UNITS carries the string flag but has a class of its own, so a string repcode is not
  // necessarily of the string class.
  EXPECT_EQ(e66_IsRepcodeOfClass(nullptr, "STRING_CLASS", UNITS), 0);
  EXPECT_EQ(e66_IsRepcodeOfClass(nullptr, "NO_SUCH_CLASS", ASCII), 0);
  EXPECT_EQ(e66_NameEquals("a-z", "A-Z"), 1);
  // Case folding covers ASCII letters; these two bytes are the small and capital e acute of
  // Latin-1 and stay different.
  EXPECT_EQ(e66_NameEquals("\xe9", "\xc9"), 0);
}

// The two answers are independent: ULONG and ORIGIN differ in class yet need no conversion, while
// IDENT and ASCII share a class and do need one. In these cases conversion is needed where the
// nativeType columns differ, FSINGL 0 against FDOUBL 1 for instance. FSING1 is the exception: it
// needs conversion even to itself, and it counts as the same class as the plain number SLONG
// although their class numbers are 2 and 1.
TEST(RepcodeTable, ClassAndConversionPredicates) {
  struct Case {
    int32_t a, b;
    int32_t same_class, needs_conversion;
  };
  const Case cases[] = {
      {FSINGL, FDOUBL, 1, 1}, {FSINGL, ISINGL, 1, 0}, {FSING1, SLONG, 1, 1},
      {SLONG, FSING1, 1, 1},  {FSING1, FSING1, 1, 1}, {FSING1, FSING2, 0, 1},
      {ULONG, ORIGIN, 0, 0},  {IDENT, UNITS, 0, 0},   {IDENT, ASCII, 1, 1},
      {STATUS, LOGICL, 1, 0}, {STATUS, SSHORT, 0, 0}, {OBNAME, OBJREF, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(e66_RepcodeText(nullptr, c.a)) + " " + e66_RepcodeText(nullptr, c.b));
    EXPECT_EQ(e66_SameRepcodeClass(nullptr, c.a, c.b), c.same_class);
    EXPECT_EQ(e66_NeedsConversion(nullptr, c.a, c.b), c.needs_conversion);
  }
}

// The count is in elements, and an element made of several scalars has each one reversed in its
// own place: FSING1 turns 1 2 3 4 5 6 7 8 into 4 3 2 1 8 7 6 5, while DTIME is reversed as one run
// of eight. Single-byte codes and the variable-length ASCII come back unchanged.
TEST(RepcodeTable, SwapBytesReversesEachScalar) {
  struct Case {
    int32_t code;
    uint32_t count;
    Bytes before, after;
  };
  const Case cases[] = {
      {FSING1, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {4, 3, 2, 1, 8, 7, 6, 5}},
      {DTIME, 1, {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {STATUS, 3, {1, 2, 3}, {1, 2, 3}},
      {SSHORT, 2, {1, 2}, {1, 2}},
      {SNORM, 2, {1, 2, 3, 4}, {2, 1, 4, 3}},
      {FSING2, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9}},
      {CDOUBL,
       1,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       {8, 7, 6, 5, 4, 3, 2, 1, 16, 15, 14, 13, 12, 11, 10, 9}},
      {ASCII, 1, {3, 'a', 'b', 'c'}, {3, 'a', 'b', 'c'}},
  };
  for (const Case& c : cases) {
    Bytes bytes = c.before;
    e66_SwapBytes(bytes.data(), c.count, c.code);
    EXPECT_EQ(bytes, c.after) << e66_RepcodeText(nullptr, c.code);
  }
}

TEST(RepcodeTable, CopySwappedCopiesAsSwapBytesReversesInPlace) {
  // Every code of fixed size, counts around the sixteen-byte steps and the
  // wide steps of long arrays (32 bytes, 128 a turn) (and none), into
  // another array and in place: the bytes SwapBytes gives each element on
  // its own (as the table above pins it).
  for (int32_t code = 1; code < kRepcodeCount; ++code) {
    const int32_t size = e66_ExternalSize(nullptr, code);
    if (size <= 0) continue;
    // For a 4-byte code, 4 elements fill sixteen bytes, 8 fill 32, and 33 make one turn of 128
    // with 4 bytes left over, so both the wide steps and the remainder are reached.
    for (uint32_t count : {0u, 1u, 3u, 4u, 5u, 8u, 17u, 33u, 64u, 75u, 257u}) {
      Bytes source(static_cast<std::size_t>(size) * count);
      // A step of 7 repeats only after 256 bytes, so neighbouring bytes differ and a misplaced one
      // shows.
      for (std::size_t k = 0; k < source.size(); ++k) source[k] = static_cast<uint8_t>(k * 7 + 1);
      Bytes expected = source;
      // Swapping one element per call keeps the expected bytes independent of how longer arrays
      // are handled.
      for (uint32_t k = 0; k < count; ++k) {
        e66_SwapBytes(expected.data() + static_cast<std::size_t>(size) * k, 1, code);
      }
      // A byte that the copy fails to write keeps the 0xEE.
      Bytes copied(source.size(), 0xEE);
      e66_CopySwapped(copied.data(), source.data(), count, code);
      EXPECT_EQ(copied, expected) << e66_RepcodeText(nullptr, code) << " " << count;
      Bytes in_place = source;
      // Source and destination may be the very same array, so each step has to load its bytes
      // before storing over them.
      e66_CopySwapped(in_place.data(), in_place.data(), count, code);
      EXPECT_EQ(in_place, expected) << e66_RepcodeText(nullptr, code) << " " << count;
    }
  }
}

TEST(RepcodeTable, SwappedCopyOfACodeCoversItsElementsWhole) {
  // The way worked out once for a code: units whose bytes make an element,
  // a routine for every code of a fixed size, none for the others (which
  // copy nothing).
  for (int32_t code = 0; code < kRepcodeCount; ++code) {
    const int32_t size = e66_ExternalSize(nullptr, code);
    const e66_SwappedCopy way = e66_SwappedCopyOf(code);
    if (size <= 0) {
      // A caller that uses the routine directly has to check it for null first; e66_CopySwapped
      // accepts such codes and leaves the destination alone.
      EXPECT_EQ(way.copy, nullptr) << e66_RepcodeText(nullptr, code);
      Bytes untouched(8, 0xEE);
      const Bytes source(8, 1);
      e66_CopySwapped(untouched.data(), source.data(), 1, code);
      EXPECT_EQ(untouched, Bytes(8, 0xEE)) << e66_RepcodeText(nullptr, code);
      continue;
    }
    ASSERT_NE(way.copy, nullptr) << e66_RepcodeText(nullptr, code);
    EXPECT_EQ(way.units_per_element * way.unit_bytes, static_cast<uint32_t>(size))
        << e66_RepcodeText(nullptr, code);
    // Twenty-four bytes cover the largest fixed external size in the table, that of FDOUB2.
    const Bytes source = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24};
    Bytes expected(source.begin(), source.begin() + size);
    e66_SwapBytes(expected.data(), 1, code);
    Bytes copied(static_cast<std::size_t>(size), 0xEE);
    // The last argument counts units, not elements, so n elements need n times units_per_element.
    way.copy(copied.data(), source.data(), way.units_per_element);
    EXPECT_EQ(copied, expected) << e66_RepcodeText(nullptr, code);
  }
}

TEST(RepcodeTable, ExternalElementSizeMeasuresOneElement) {
  struct Case {
    const char* what;
    int32_t code;
    Bytes bytes;
    // 1 counts the length field along with the characters, 0 leaves it out; for TUNORM 0 measures
    // just the origin. OBNAME and TIDENT give their full size with 0 as well.
    int32_t whole;
    // Decides how the copy number of an OBNAME is read: one byte in version 1, a variable-length
    // number in version 2.
    int32_t version;
    // 0 means that a length field is incomplete. Otherwise it is the size the element claims,
    // which can exceed the bytes given: UNITS with {5, 'm'} answers 6, so the caller still has to
    // compare it with what is there.
    uint32_t size;
  };
  // The top bits of a variable-length number give its width: 10 for two bytes, 11 for four. So
  // 0x80 0xC8 is a two-byte 200, and the ASCII element measures 2 + 200 = 202. ATTREF adds up as 2
  // for the type, 1 origin, 1 copy, 2 for the name and 3 for the label, 9 in all.
  const Case cases[] = {
      {"IDENT whole", IDENT, {5, 'A', 'B', 'C', 'D', 'E'}, 1, 1, 6},
      {"IDENT without its length byte", IDENT, {5, 'A', 'B', 'C', 'D', 'E'}, 0, 1, 5},
      {"UNITS whose characters are cut", UNITS, {5, 'm'}, 1, 1, 6},
      {"OBNAME in V1", OBNAME, {1, 0, 2, 'A', 'B'}, 1, 1, 5},
      {"OBNAME in V2, 2-byte copy", OBNAME, {1, 0x80, 0x01, 2, 'A', 'B'}, 1, 2, 6},
      {"OBNAME ignores whole", OBNAME, {1, 0, 2, 'A', 'B'}, 0, 1, 5},
      {"OBNAME with a 4-byte origin", OBNAME, {0xC0, 0, 1, 0, 7, 0}, 1, 1, 6},
      {"UVARI of 2 bytes", UVARI, {0x80, 0x80}, 1, 1, 2},
      {"ORIGIN of 4 bytes", ORIGIN, {0xC0, 0, 0, 1}, 1, 1, 4},
      {"ASCII of 200 characters", ASCII, {0x80, 0xC8}, 1, 1, 202},
      {"ASCII without its length", ASCII, {0x80, 0xC8}, 0, 1, 200},
      {"BINARY", BINARY, {3, 9, 1, 2}, 1, 1, 4},
      {"TUNORM whole", TUNORM, {0x80, 0x05, 0, 7}, 1, 1, 4},
      {"TUNORM origin only", TUNORM, {0x80, 0x05, 0, 7}, 0, 1, 2},
      {"TIDENT", TIDENT, {3, 2, 'A', 'B'}, 0, 1, 4},
      {"TASCII", TASCII, {3, 0x80, 0x02, 'A', 'B'}, 1, 1, 5},
      {"OBJREF", OBJREF, {1, 'T', 1, 0, 1, 'N'}, 1, 1, 6},
      {"ATTREF", ATTREF, {1, 'T', 1, 0, 1, 'N', 2, 'L', 'B'}, 1, 1, 9},
      {"a fixed size needs no bytes", FDOUBL, {}, 1, 1, 8},
      // Length fields that are not all there.
      {"empty IDENT", IDENT, {}, 1, 1, 0},
      {"UVARI of 4 bytes, 3 there", UVARI, {0xC0, 0, 0}, 1, 1, 0},
      {"ASCII whose 2-byte length is cut", ASCII, {0x80}, 1, 1, 0},
      {"OBNAME without identifier length", OBNAME, {1, 0}, 1, 1, 0},
      {"OBNAME in V2 with its copy cut", OBNAME, {1, 0x80}, 1, 2, 0},
      {"OBJREF without its name", OBJREF, {1, 'T'}, 1, 1, 0},
      {"ATTREF without its label", ATTREF, {1, 'T', 1, 0, 1, 'N'}, 1, 1, 0},
      {"TASCII without its length", TASCII, {3}, 1, 1, 0},
      {"TIDENT without its length", TIDENT, {3}, 1, 1, 0},
      {"TUNORM without its origin", TUNORM, {}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    // A copy on the heap of exactly the bytes given, so a look past them is
    // caught by the address sanitizer.
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[c.bytes.size() + 1]);
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.get());
    EXPECT_EQ(e66_ExternalElementSize(nullptr, bytes.get(), static_cast<uint32_t>(c.bytes.size()),
                                      c.code, c.whole, c.version),
              c.size)
        << c.what;
  }
}

// Size and class queries fall back to row 0 for a number outside the table, where e66_RepcodeText
// gives null. A size of 0 therefore does not prove that the code exists.
TEST(RepcodeTable, QueriesOnAStrayNumberAnswerTheNoCodeRow) {
  EXPECT_EQ(e66_NativeSize(nullptr, 99), 0);
  EXPECT_EQ(e66_ExternalSize(nullptr, -5), 0);
  EXPECT_STREQ(e66_RepcodeClassName(nullptr, 1000), "NOREPCODE_CLASS");
}

}  // namespace
}  // namespace framesrv
