#pragma once
// Bodies of LIS information records (types 34 and 42) and of type-47
// records.
//
// Information record: component blocks one after the other. A component
// block is its type (73 the table type, 0 the start of a row, 69 a value of
// the row), representation code, size (the number of value bytes),
// category, a 4-character mnemonic, 4 characters of units, then the value.
//
// Type-47 record: a 4-character identifier, a form byte, the size of each
// T block (LIS 79), the size of the M block (one byte), the M block, then
// the T blocks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/bytes.h"
#include "testsupport/lis_codes.h"

namespace testsupport::lis {

// Component block types.
enum ComponentType : uint8_t {
  kRowComponent = 0,
  kValueComponent = 69,
  kTableTypeComponent = 73,
};

struct Component {
  uint8_t type = kValueComponent;
  uint8_t representation_code = LIS65;
  std::string mnemonic{};  // 4
  std::string units{};     // 4
  Bytes value{};
  uint8_t category = 0;
  std::optional<uint8_t> size{};  // written in place of the value's length
};

Bytes component_block(const Component& component);
// The blocks one after the other.
Bytes table_body(const std::vector<Component>& components);

// The common components: a table type "TYPE" (code 65, 4 characters), a
// row named by a text "MNEM" (code 65), a text value (code 65, its length
// as it stands) and a LIS 68 value.
Component table_type_component(const std::string& type);
Component row_component(const std::string& name);
Component text_component(const std::string& mnemonic, const std::string& text,
                         const std::string& units = "");
Component real_component(const std::string& mnemonic, float value, const std::string& units = "");

struct Type47Fields {
  std::string identifier{};  // 4
  uint8_t form = 0;
  int16_t t_size = 0;
  uint8_t m_size = 0;
  Bytes m_block{};                // as given, whatever m_size says
  std::vector<Bytes> t_blocks{};  // as given
};

Bytes type47_body(const Type47Fields& fields);

}  // namespace testsupport::lis
