#pragma once
// The storage-unit labels. Version 1, 80 bytes, all ASCII:
//
//   bytes  0-3   storage-unit sequence number, right-justified behind blanks
//          4-8   DLIS version, "V1.00"
//          9-14  storage-unit structure, "RECORD"
//         15-19  maximum visible-record length, right-justified behind blanks
//         20-79  storage-set identifier, blank-padded
//
// Version 2, 128 bytes, all ASCII:
//
//   bytes  0-3   storage-unit sequence number, right-justified behind blanks
//          4-8   version, "V2.00"
//          9-14  storage-unit structure, "RECORD" or "FIXREC"
//         15-18  binding edition, "B1", blank-padded
//         19-28  maximum visible-record length, right-justified; blank for
//                none (65536)
//         29-38  producer code, right-justified; blank for none
//         39-49  creation date ("12-Jan-2001"), blank-padded
//         50-61  a twelve-character text, blank-padded
//         62-67  reserved, blanks
//         68-127 storage-set identifier, blank-padded

#include <cstdint>
#include <string_view>
#include <vector>

#include "testsupport/bytes.h"

namespace testsupport::dlis {

Bytes storage_unit_label(int sequence_number = 1, std::string_view version = "V1.00",
                         std::string_view structure = "RECORD", int max_record_length = 8192,
                         std::string_view set_identifier = "Default Storage Set");

struct LabelV2 {
  int sequence_number = 1;
  std::string_view version = "V2.00";
  std::string_view structure = "RECORD";
  std::string_view binding_edition = "B1";
  int64_t max_record_length = 8192;  // negative: the field is left blank
  int64_t producer_code = -1;        // negative: the field is left blank
  std::string_view creation_date = "";
  std::string_view twelve_character_field = "";
  std::string_view set_identifier = "Default Storage Set";
};

Bytes storage_unit_label_v2(const LabelV2& label = {});

// A storage unit of version 1 or 2: its label (8192-byte visible records,
// the default storage-set identifier), then the visible records.
Bytes storage_unit(int version, const std::vector<Bytes>& visible_records);

}  // namespace testsupport::dlis
