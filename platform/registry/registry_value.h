#pragma once
// A value of the registry: a text or a 32-bit number, each keeping its type.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::registry {

enum class ValueType { text, number };

struct Value {
  ValueType type = ValueType::text;
  std::string text;     // when type is text: any bytes, empty included
  uint32_t number = 0;  // when type is number

  static Value of_text(std::string_view text) { return {ValueType::text, std::string(text), 0}; }
  static Value of_number(uint32_t number) { return {ValueType::number, {}, number}; }

  friend bool operator==(const Value&, const Value&) = default;
};

}  // namespace platform::registry
