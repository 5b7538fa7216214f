/*
 * Builds the bodies of reel, tape and file headers and trailers by appending each field and its
 * blank gap in turn. No offsets are kept, so a change to one width or gap shifts every later
 * field.
 */
#include "testsupport/lis_headers.h"

namespace testsupport::lis {

namespace {

// A field and the blank gap behind it.
void put_slot(Bytes& out, std::string_view text, std::size_t width, std::size_t gap) {
  put_field(out, text, width);
  out.insert(out.end(), gap, ' ');
}

}  // namespace

Bytes reel_tape_body(const ReelTapeFields& f) {
  Bytes out;
  put_slot(out, f.service_name, 6, 6);
  put_slot(out, f.date, 8, 2);
  put_slot(out, f.origin, 4, 2);
  put_slot(out, f.name, 8, 2);
  put_slot(out, f.continuation, 2, 2);
  put_slot(out, f.neighbour_name, 8, 2);
  // The slots above take 52 bytes, so the comments start at byte 53 and end the body at 126.
  put_slot(out, f.comments, 74, 0);
  return out;
}

Bytes file_header_body(const FileFields& f) {
  Bytes out;
  put_slot(out, f.name, 10, 2);
  put_slot(out, f.sub_level, 6, 0);
  put_slot(out, f.version, 8, 0);
  put_slot(out, f.date, 8, 1);
  put_slot(out, f.max_record_length, 5, 2);
  put_slot(out, f.file_type, 2, 2);
  put_slot(out, f.neighbour_name, 10, 0);
  return out;
}

}  // namespace testsupport::lis
