#pragma once
// The LIS reel, tape and file headers and trailers as the reader cuts them
// and the writers lay them out, and the sets the store keeps them in.
//
// Reel and tape header or trailer body (126 bytes), 1-based:
//
//   field      read   written   reel header  tape header  trailers
//   1          1-6     1-12     SNAM         SNAM         SNAM
//   2         13-20   13-22     DATE         DATE         DATE
//   3         23-26   23-28     ODAT         ODAT         ODAT
//   4         29-36   29-38     RNAM         TNAM         RNAM / TNAM
//   5         39-40   39-42     RCON         TCON         RCON / TCON
//   6         43-50   43-52     PNAM         PNAM         NNAM
//   7         53-126  53-126    CMNT         CMNT         CMNT
//
// File header or trailer body (56 bytes), 1-based:
//
//   field      read   written
//   1          1-10    1-10     FNAM (bytes 11-12 written blank)
//   2         13-18   13-18     SSUB
//   3         19-26   19-26     VNUM
//   4         27-34   27-35     DATE
//   5         36-40   36-42     MPRL (written: the device's block size)
//   6         43-44   43-46     FTYP
//   7         47-56   47-56     PNAM (header) / NNAM (trailer)
//
// A field is read from its LIS width; a field is written into a slot that
// covers the field and the gap after it, so a longer value runs into the
// gap. The header sets hold the seven fields in this order with NNAM after
// PNAM (absent until the trailer is read); trailer sets hold the seven
// fields with NNAM in place of PNAM.

#include <array>
#include <cstdint>
#include <string_view>

#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/store/store_texts.h"

namespace wellio::lis_headers {

inline constexpr int32_t kFieldCount = 7;

// Where a field lies in a body, 0-based: as read, and its slot as written.
struct Slot {
  int32_t read_at;
  int32_t read_length;
  int32_t write_at;
  int32_t write_length;
};

inline constexpr std::array<Slot, kFieldCount> kReelTapeSlots = {{{0, 6, 0, 12},
                                                                  {12, 8, 12, 10},
                                                                  {22, 4, 22, 6},
                                                                  {28, 8, 28, 10},
                                                                  {38, 2, 38, 4},
                                                                  {42, 8, 42, 10},
                                                                  {52, 74, 52, 74}}};
inline constexpr std::array<Slot, kFieldCount> kFileSlots = {{{0, 10, 0, 10},
                                                              {12, 6, 12, 6},
                                                              {18, 8, 18, 8},
                                                              {26, 8, 26, 9},
                                                              {35, 5, 35, 7},
                                                              {42, 2, 42, 4},
                                                              {46, 10, 46, 10}}};

// A kind of header: its set and record type, its trailer's, its field
// labels in record order as a header holds them, the field of PNAM (a
// trailer's NNAM), its layout and its body length.
struct HeaderKind {
  std::string_view header_set;
  int32_t header_type;
  std::string_view trailer_set;
  int32_t trailer_type;
  std::array<std::string_view, kFieldCount> labels;
  int32_t neighbour;  // 0-based field of PNAM (header) and NNAM (trailer)
  const std::array<Slot, kFieldCount>* slots;
  int32_t body_length;
};

namespace texts = readwrite_texts;

inline constexpr HeaderKind kReel = {
    texts::kReelHeaderType,
    132,
    texts::kReelTrailerType,
    133,
    {texts::kServiceNameLabel, texts::kDateLabel, texts::kOriginOfDataLabel, texts::kReelNameLabel,
     texts::kReelContinuationLabel, texts::kPreviousNameLabel, texts::kCommentsLabel},
    5,
    &kReelTapeSlots,
    126};
inline constexpr HeaderKind kTape = {
    texts::kTapeHeaderType,
    130,
    texts::kTapeTrailerType,
    131,
    {texts::kServiceNameLabel, texts::kDateLabel, texts::kOriginOfDataLabel, texts::kTapeNameLabel,
     texts::kTapeContinuationLabel, texts::kPreviousNameLabel, texts::kCommentsLabel},
    5,
    &kReelTapeSlots,
    126};
inline constexpr HeaderKind kFile = {
    store_texts::kFileHeaderShortType,
    128,
    texts::kFileTrailerType,
    129,
    {texts::kFileNameLabel, texts::kSubLevelLabel, texts::kVersionLabel, texts::kDateLabel,
     texts::kMaxRecordLengthLabel, texts::kFileTypeLabel, texts::kPreviousNameLabel},
    6,
    &kFileSlots,
    56};

// Fields of the kinds by position.
inline constexpr int32_t kNameField = 3;          // RNAM, TNAM
inline constexpr int32_t kContinuationField = 4;  // RCON, TCON
inline constexpr int32_t kFileDateField = 3;
inline constexpr int32_t kFileLengthField = 4;  // MPRL

// A LIS file name as the store keeps it: the record's 10 characters without
// their leading blanks, blank-padded to 12.
inline constexpr int32_t kStoredFileNameLength = 12;

// Every field of a header or trailer set is a text of this code (character
// class, variable length), count 1, no units.
inline constexpr int32_t kHeaderTextCode = 83;

}  // namespace wellio::lis_headers
