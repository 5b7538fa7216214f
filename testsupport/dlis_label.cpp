#include "testsupport/dlis_label.h"

namespace testsupport::dlis {

Bytes storage_unit_label(int sequence_number, std::string_view version,
                         std::string_view structure, int max_record_length,
                         std::string_view set_identifier) {
  Bytes out;
  put_right_number(out, sequence_number, 4);
  put_field(out, version, 5);
  put_field(out, structure, 6);
  put_right_number(out, max_record_length, 5);
  put_field(out, set_identifier, 60);
  return out;
}

}  // namespace testsupport::dlis
