#pragma once
// Bodies of the LIS reel, tape and file headers and trailers: fixed ASCII
// fields, blank-padded, with blank gaps between them. A field text longer
// than its width throws.
//
// Reel or tape header or trailer (types 132, 130, 133, 131), 126 bytes:
//   1-6 service name, 13-20 date, 23-26 origin of data, 29-36 reel or tape
//   name, 39-40 continuation number, 43-50 previous name (headers) or next
//   name (trailers), 53-126 comments.
//
// File header or trailer (types 128, 129), 56 bytes:
//   1-10 file name, 13-18 service sub-level name, 19-26 version number,
//   27-34 date, 36-40 maximum physical record length, 43-44 file type,
//   47-56 previous file name (header) or next file name (trailer).

#include <string>

#include "testsupport/bytes.h"

namespace testsupport::lis {

struct ReelTapeFields {
  std::string service_name{};    // 6
  std::string date{};            // 8, "YY/MM/DD"
  std::string origin{};          // 4
  std::string name{};            // 8
  std::string continuation{};    // 2
  std::string neighbour_name{};  // 8: previous in a header, next in a trailer
  std::string comments{};        // 74
};

Bytes reel_tape_body(const ReelTapeFields& fields);

struct FileFields {
  std::string name{};               // 10: 6-character service name, ".", 3-digit number
  std::string sub_level{};          // 6
  std::string version{};            // 8
  std::string date{};               // 8
  std::string max_record_length{};  // 5
  std::string file_type{};          // 2
  std::string neighbour_name{};     // 10: previous in a header, next in a trailer
};

Bytes file_header_body(const FileFields& fields);

}  // namespace testsupport::lis
