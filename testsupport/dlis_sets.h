#pragma once
// Bodies of the sets every DLIS logical file starts with, ready for
// `DlisFile::eflr`. Each carries a small template of the standard attributes;
// for anything else build the set with `Eflr`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/bytes.h"
#include "testsupport/rp66_codes.h"

namespace testsupport::dlis {

// FILE-HEADER in its standard fixed layout: set component with type only,
// template SEQUENCE-NUMBER and ID (label and ASCII code), the object, then
// SEQUENCE-NUMBER as ASCII of 10 characters (the number right-justified) and
// ID as ASCII of 65 characters (blank-padded). With an object identifier of
// one character the sequence number starts at body offset 43 and the ID at 55
// (0-based), where readers take them from.
Bytes file_header_body(uint32_t sequence_number, std::string_view id,
                       const rp66::ObName& name = {1, 0, "1"});

struct OriginFields {
  rp66::ObName name{1, 0, "1"};
  std::string file_id{};
  std::string file_set_name{};
  uint32_t file_set_number = 1;
  uint32_t file_number = 1;
  std::string file_type{};
  std::string product{};
  rp66::DateTime creation_time{2000, 2, 1, 1, 0, 0, 0, 0};
  std::string well_name{};
  std::string company{};
  // RP66 V2 only; none: an absent attribute. (PRODUCT, WELL-NAME and
  // COMPANY are RP66 V1 only.)
  std::optional<uint32_t> schema_code{};
};

// ORIGIN with FILE-ID, FILE-SET-NAME, FILE-SET-NUMBER, FILE-NUMBER, FILE-TYPE,
// PRODUCT, CREATION-TIME, WELL-NAME, COMPANY; one object per entry.
Bytes origin_body(const std::vector<OriginFields>& origins);

// RP66 V2 FILE-HEADER: set component of type FILE-HEADER (TIDENT, its tag
// the object's origin, and the further number when given), template
// SEQUENCE-NUMBER (ULONG), ID (ASCII), END-OF-STORAGE-SET (STATUS),
// CONTENT-STANDARD-CODE (ULONG), CONTENT-STANDARD and
// CONTENT-STANDARD-EDITION (labels alone: IDENT), the object (V2 name),
// then the values of SEQUENCE-NUMBER, ID and END-OF-STORAGE-SET and three
// absent attributes.
struct FileHeaderV2Fields {
  rp66::ObName name{1, 0, "FILE-HEADER"};
  uint32_t sequence_number = 1;
  std::string id{};
  uint8_t end_of_storage_set = 0;
  std::optional<uint32_t> further_number{};
};
Bytes file_header_body_v2(const FileHeaderV2Fields& fields);

// RP66 V2 ORIGIN (type tag `tag`) with FILE-ID, FILE-SET-NAME,
// FILE-SET-NUMBER, FILE-NUMBER (ULONG), FILE-TYPE, CREATION-TIME and
// SCHEMA-CODE (ULONG); one object (V2 name) per entry.
Bytes origin_body_v2(uint32_t tag, const std::vector<OriginFields>& origins);

struct ChannelFields {
  rp66::ObName name{};
  std::string long_name{};
  uint8_t representation_code = rp66::FDOUBL;
  std::string units{};
  std::vector<uint32_t> dimension{1};
};

// CHANNEL with LONG-NAME, REPRESENTATION-CODE, UNITS, DIMENSION; DIMENSION
// carries its count when it has more than one element.
Bytes channel_body(const std::vector<ChannelFields>& channels);

struct FrameFields {
  rp66::ObName name{};
  std::vector<rp66::ObName> channels{};
  std::string index_type{};  // empty: an absent-attribute component
};

// FRAME with CHANNELS (OBNAME, with its count) and INDEX-TYPE.
Bytes frame_body(const std::vector<FrameFields>& frames);

}  // namespace testsupport::dlis
