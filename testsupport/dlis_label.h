#pragma once
// The 80-byte DLIS storage-unit label, all ASCII:
//
//   bytes  0-3   storage-unit sequence number, right-justified behind blanks
//          4-8   DLIS version, "V1.00"
//          9-14  storage-unit structure, "RECORD"
//         15-19  maximum visible-record length, right-justified behind blanks
//         20-79  storage-set identifier, blank-padded

#include <cstdint>
#include <string_view>

#include "testsupport/bytes.h"

namespace testsupport::dlis {

Bytes storage_unit_label(int sequence_number = 1, std::string_view version = "V1.00",
                         std::string_view structure = "RECORD", int max_record_length = 8192,
                         std::string_view set_identifier = "Default Storage Set");

}  // namespace testsupport::dlis
