/*
 * Lays out component blocks and type-47 records for tests. The functions that return a Component
 * just fill in its fields; component_block turns one into bytes and table_body joins the blocks in
 * the order given. The caller therefore decides the order of the table type, the rows and their
 * values.
 */
#include "testsupport/lis_tables.h"

#include <stdexcept>

namespace testsupport::lis {

Bytes component_block(const Component& component) {
  // The size field is one byte, so the limit holds even when `size` overrides the number written.
  if (component.value.size() > 255) throw std::invalid_argument("component value over 255 bytes");
  Bytes out{component.type, component.representation_code,
            component.size.value_or(static_cast<uint8_t>(component.value.size())),
            component.category};
  put_field(out, component.mnemonic, 4);
  put_field(out, component.units, 4);
  put_bytes(out, component.value);
  return out;
}

Bytes table_body(const std::vector<Component>& components) {
  Bytes out;
  for (const Component& component : components) put_bytes(out, component_block(component));
  return out;
}

Component table_type_component(const std::string& type) {
  Bytes value;
  put_field(value, type, 4);
  return {.type = kTableTypeComponent, .mnemonic = "TYPE", .value = value};
}

Component row_component(const std::string& name) {
  return {.type = kRowComponent, .mnemonic = "MNEM", .value = text_bytes(name)};
}

Component text_component(const std::string& mnemonic, const std::string& text,
                         const std::string& units) {
  return {.mnemonic = mnemonic, .units = units, .value = text_bytes(text)};
}

Component real_component(const std::string& mnemonic, float value, const std::string& units) {
  Bytes bytes;
  put_lis68(bytes, value);
  return {.representation_code = LIS68, .mnemonic = mnemonic, .units = units, .value = bytes};
}

Bytes type47_body(const Type47Fields& fields) {
  Bytes out;
  put_field(out, fields.identifier, 4);
  put_u8(out, fields.form);
  // Both sizes are written as given and not compared with the blocks, so a caller who wants a
  // consistent record must set them to match.
  put_lis79(out, fields.t_size);
  put_u8(out, fields.m_size);
  put_bytes(out, fields.m_block);
  for (const Bytes& block : fields.t_blocks) put_bytes(out, block);
  return out;
}

}  // namespace testsupport::lis
