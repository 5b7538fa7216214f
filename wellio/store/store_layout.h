#pragma once
// The word layouts of the static-data store's records. Every record is an
// object of the library's memory pool; word numbers count from 0 at the
// object's first data word. -1 in a word that names a row, a record or a
// position means none.
//
// SDT row (23 words). A file row is also the row of the file's FILE-HEADER
// set, and the file row of an LU's first file is the LU's entry:
//
//    0  handle of the set's template (SH)     12  SI of the set name (-1 unnamed)
//    1  pool index of the SH                  13  next set of the file
//    2  words of the SH                       14  SI of the set type
//    3  first object (pool index of its OB)   15  logical record type
//    4  last object                           16, 17  not used (-1)
//    5  handle of the file's origin table     18  flags A (row_flags)
//    6  LU number                             19  flags B (what the row stores)
//    7  next LU's entry (LU entries only)     20  the file's last set (file rows)
//    8  file sequence number                  21, 22  LU mark bits
//    9  next file of the LU (file rows)
//   10  SI of the file name
//   11  FID of the file
//
// A set row copies words 5, 8, 10 and 11 from its file row.
//
// SH (the set's template): word 0 is the position after the last entry (1
// in an empty template); entries of 11 words follow at positions 1, 12,
// 23 ... The template is empty while word 3 (the first entry's label) is 0.
//
// OB (object, 7 words) and AB (attribute of an object, 7 words plus one
// element) below; both hold their own handle in word 0. An attribute's
// values are kept inside its AB (one element: a flag word and the element's
// words from word 6) or in a value block of `count` elements of (element
// size + 1) words.
//
// An AB holds the words values use in fewer words than a template entry: its
// code and element size lie in word 1 beside its flags, and word 6 is either
// the flag word of the element kept inside (never negative) or, once the
// attribute has a value block, minus the block's handle. The value routines
// read ABs and template entries alike through ValueHolder (value_layout.h).
//
// An element is a flag word and then the code's words (one per integer,
// real, text or logical subfield, two per double subfield; a text is the
// handle of its string item, kValueInside for no text). Element e of a value
// block starts at word (e - 1) * (element size + 1) of the block. A special
// float (infinity, NaN) is kept as a code in its subfield's first word,
// marked in the flag word.
//
// Origin table of a file: word 0 the number of entries, then 4 words an
// entry (the origin number here, the number asked for when it was
// renumbered, the LU and the file sequence number it came from).

#include <cstdint>

namespace wellio {

namespace row_words {
inline constexpr int32_t kTemplate = 0;
inline constexpr int32_t kTemplateIndex = 1;
inline constexpr int32_t kTemplateWords = 2;
inline constexpr int32_t kFirstObject = 3;
inline constexpr int32_t kLastObject = 4;
inline constexpr int32_t kOriginTable = 5;
inline constexpr int32_t kLu = 6;
inline constexpr int32_t kNextLu = 7;
inline constexpr int32_t kSequence = 8;
inline constexpr int32_t kNextFile = 9;
inline constexpr int32_t kFileName = 10;
inline constexpr int32_t kFid = 11;
inline constexpr int32_t kSetName = 12;
inline constexpr int32_t kNextSet = 13;
inline constexpr int32_t kSetType = 14;
inline constexpr int32_t kRecordType = 15;
inline constexpr int32_t kFlags = 18;
inline constexpr int32_t kContents = 19;
inline constexpr int32_t kLastSet = 20;
inline constexpr int32_t kLuMarks = 21;
inline constexpr int32_t kWords = 23;
}  // namespace row_words

// Flags A (row word 18).
namespace row_flags {
inline constexpr int32_t kCallerFlags = 0x7;  // the callers' own set flags
inline constexpr int32_t kCreationFlags = 0x6;
inline constexpr int32_t kLisSet = 0x100;
inline constexpr int32_t kDisabled = 0x800;
inline constexpr int32_t kFree = 0x1000;
}  // namespace row_flags

// Flags B (row word 19): what the row stores. Nothing tests them.
namespace row_contents {
inline constexpr int32_t kName = 0x8;
inline constexpr int32_t kType = 0x10;
inline constexpr int32_t kFileFacts = 0xE0;
}  // namespace row_contents

// The word and the bit that mark a set as written to LU 1..32: LUs 1 to 31
// in word 21, LU 32 in bit 0 of word 22.
constexpr int32_t lu_mark_word(int32_t lu) { return row_words::kLuMarks + (lu - 1) / 31; }
constexpr int32_t lu_mark_bit(int32_t lu) { return 1 << ((lu - 1) % 31); }

// Words of a template entry at position p (word p + k).
namespace entry_words {
inline constexpr int32_t kFlags = 0;
inline constexpr int32_t kLastMark = 1;  // -1 on the last entry, 0 on the others
inline constexpr int32_t kLabel = 2;
inline constexpr int32_t kUnits = 3;
inline constexpr int32_t kCode = 4;
inline constexpr int32_t kCount = 5;
inline constexpr int32_t kValueBlock = 6;
inline constexpr int32_t kElementSize = 7;
inline constexpr int32_t kValue = 8;  // the template's own element: flag word, then its words
inline constexpr int32_t kWords = 11;
}  // namespace entry_words

namespace ob_words {
inline constexpr int32_t kOwnHandle = 0;
inline constexpr int32_t kIdentifier = 1;
inline constexpr int32_t kCopy = 2;
inline constexpr int32_t kOrigin = 3;
inline constexpr int32_t kFirstAttribute = 4;
inline constexpr int32_t kNextObject = 5;
inline constexpr int32_t kFlags = 6;  // 0x80 disabled, the rest the application's
inline constexpr int32_t kWords = 7;
}  // namespace ob_words

namespace ab_words {
inline constexpr int32_t kOwnHandle = 0;
inline constexpr int32_t kFlags = 1;  // flags, code and element size (below)
inline constexpr int32_t kNext = 2;
inline constexpr int32_t kLabel = 3;
inline constexpr int32_t kUnits = 4;
inline constexpr int32_t kCount = 5;
// The element kept inside (its flag word; its words follow), or minus the
// handle of the value block.
inline constexpr int32_t kElement = 6;
inline constexpr int32_t kFixedWords = 7;
}  // namespace ab_words

// AB word 1: the attribute's flags in bits 0-15, its code in bits 16-23
// (every code the table knows is below 256), its element size in bits
// 24-30.
namespace ab_packing {
inline constexpr int32_t kFlagBits = 0xFFFF;
inline constexpr int32_t kCodeShift = 16;
inline constexpr int32_t kCodeBits = 0xFF;
inline constexpr int32_t kSizeShift = 24;
inline constexpr int32_t kSizeBits = 0x7F;
}  // namespace ab_packing

inline int32_t ab_flags(const int32_t* ab) {
  return ab[ab_words::kFlags] & ab_packing::kFlagBits;
}
inline int32_t ab_code(const int32_t* ab) {
  return (ab[ab_words::kFlags] >> ab_packing::kCodeShift) & ab_packing::kCodeBits;
}
inline int32_t ab_element_size(const int32_t* ab) {
  return (ab[ab_words::kFlags] >> ab_packing::kSizeShift) & ab_packing::kSizeBits;
}
inline void set_ab_flags(int32_t* ab, int32_t flags) {
  ab[ab_words::kFlags] =
      (ab[ab_words::kFlags] & ~ab_packing::kFlagBits) | (flags & ab_packing::kFlagBits);
}
inline void set_ab_code(int32_t* ab, int32_t code, int32_t element_size) {
  ab[ab_words::kFlags] = ab_flags(ab) |
                         ((code & ab_packing::kCodeBits) << ab_packing::kCodeShift) |
                         ((element_size & ab_packing::kSizeBits) << ab_packing::kSizeShift);
}

// Flags of an OB (word 6); the other bits are the application's.
namespace ob_flags {
inline constexpr int32_t kDisabled = 0x80;
// The application flags a copy of an object takes over.
inline constexpr int32_t kCopied = 0x78000000;
}  // namespace ob_flags

// Flags of a template entry and of an AB (the same bits serve both).
namespace attribute_flags {
inline constexpr int32_t kValueStored = 0x1;
inline constexpr int32_t kCountGiven = 0x8;
inline constexpr int32_t kOrdinaryEntry = 0x10;
inline constexpr int32_t kPresent = 0x20;
inline constexpr int32_t kInvariant = 0x40;
inline constexpr int32_t kDisabled = 0x80;
inline constexpr int32_t kDefaultCount = 0x100;
inline constexpr int32_t kTemplateCount = 0x200;
inline constexpr int32_t kDefaultCode = 0x400;
inline constexpr int32_t kTemplateCode = 0x800;
inline constexpr int32_t kDefaultUnits = 0x1000;
inline constexpr int32_t kTemplateUnits = 0x2000;
inline constexpr int32_t kLisAttribute = 0x4000;
}  // namespace attribute_flags

// Bits of an element's flag word.
namespace element_flags {
inline constexpr int32_t kSet = 0x1;
inline constexpr int32_t kSpecial = 0x8000;
inline constexpr int32_t kSpecialFirst = 0x10000;  // subfield 1; 2 and 3 follow
inline constexpr int32_t kNullFirst = 0x80000;     // subfield 1; 2 to 8 follow
inline constexpr int32_t kSpecialSubfields = 3;
inline constexpr int32_t kNullSubfields = 8;
}  // namespace element_flags

// The bit that marks subfield n as a special float, or as null (0 for a
// subfield that has none).
constexpr int32_t special_bit(int32_t subfield) {
  return subfield >= 1 && subfield <= element_flags::kSpecialSubfields
             ? element_flags::kSpecialFirst << (subfield - 1)
             : 0;
}
constexpr int32_t null_bit(int32_t subfield) {
  return subfield >= 1 && subfield <= element_flags::kNullSubfields
             ? element_flags::kNullFirst << (subfield - 1)
             : 0;
}

// The codes a special float's word holds.
namespace special_floats {
inline constexpr int32_t kPlusInfinity = 0;
inline constexpr int32_t kMinusInfinity = 1;
inline constexpr int32_t kNotANumber = 2;
}  // namespace special_floats

// An AB with neither flag is an absent attribute.
constexpr bool is_absent(int32_t ab_flags) {
  return (ab_flags & (attribute_flags::kPresent | attribute_flags::kInvariant)) == 0;
}

// In a value-block word: the value is kept inside the record itself.
inline constexpr int32_t kValueInside = -2147483647;  // 0x80000001

// An AB's value block: its handle, or kValueInside while the element lies
// inside the AB. Setting kValueInside empties the element kept inside.
inline bool ab_has_block(const int32_t* ab) { return ab[ab_words::kElement] < 0; }
inline int32_t ab_block(const int32_t* ab) {
  return ab_has_block(ab) ? -ab[ab_words::kElement] : kValueInside;
}
inline void set_ab_block(int32_t* ab, int32_t block) {
  ab[ab_words::kElement] = block == kValueInside ? 0 : -block;
}

namespace origin_words {
inline constexpr int32_t kEntries = 0;
inline constexpr int32_t kEntryWords = 4;
// Words of entry i at 1 + 4i + k.
inline constexpr int32_t kNumber = 0;
inline constexpr int32_t kAskedFor = 1;
inline constexpr int32_t kSourceLu = 2;
inline constexpr int32_t kSourceSequence = 3;
}  // namespace origin_words

// Words of a context block: its own number while in use (-1 free) and the
// cursors on LU entry, file row, set row, OB, AB and template position.
namespace context_words {
inline constexpr int32_t kNumber = 0;
inline constexpr int32_t kLu = 1;
inline constexpr int32_t kFile = 2;
inline constexpr int32_t kSet = 3;
inline constexpr int32_t kObject = 4;
inline constexpr int32_t kAttribute = 5;
inline constexpr int32_t kTemplate = 6;
inline constexpr int32_t kWords = 7;
}  // namespace context_words

// The allocation flags the store gives its objects: the SDT, the context
// table, templates and origin tables, and OBs, ABs and value blocks.
inline constexpr int32_t kTableFlags = 0x22000000;
inline constexpr int32_t kRecordFlags = 0x20000000;

// Walks along a chain of the store stop after this many steps.
inline constexpr int32_t kStoreWalkLimit = 16777216;

}  // namespace wellio
