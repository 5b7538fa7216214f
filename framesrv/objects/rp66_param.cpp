/*
 * Holds the parameter's value as one variant and converts it at the edges: typed setters wrap
 * their argument and pass it to the variant overload, while typed getters convert the stored
 * variant afresh and leave it unchanged. Getters return 1 even for a parameter that was not found
 * or has no value, so callers tell those cases by Found and AbsentValue.
 */
#include "framesrv/objects/rp66_param.h"

#include "framesrv/objects/rp66_holders.h"

namespace framesrv {

Rp66Param::Rp66Param() = default;

Rp66Param::Rp66Param(const std::string& name) : name_(name) {}

// Defined here because the header only forward-declares pRp66Param, and unique_ptr needs the
// complete type to delete it.
Rp66Param::~Rp66Param() = default;

int32_t Rp66Param::GetUnits(std::string& units) const {
  units = units_;
  return 1;
}

int32_t Rp66Param::GetRepcode(Rp66Repcode& type) const {
  type = type_;
  return 1;
}

int32_t Rp66Param::GetObname(std::string& text) const {
  text = name_text_;
  return 1;
}

void Rp66Param::SetValue(int value) { SetValue(platform::Variant::i4(value)); }

void Rp66Param::SetValue(long value) {
  SetValue(platform::Variant::i4(static_cast<int32_t>(value)));
}

// Widening is exact, so 0.1f is kept as about 0.100000001, not 0.1.
void Rp66Param::SetValue(float value) { SetValue(platform::Variant::r8(value)); }

void Rp66Param::SetValue(double value) { SetValue(platform::Variant::r8(value)); }

void Rp66Param::SetValue(const std::string& value) { SetValue(platform::Variant::text(value)); }

// Null becomes an empty text and still counts as a modification.
void Rp66Param::SetValue(const char* value) {
  SetValue(platform::Variant::text(value != nullptr ? value : ""));
}

void Rp66Param::SetValue(const platform::Variant& value) {
  value_ = value;
  modified_ = 1;
}

int32_t Rp66Param::GetValue(int& value) const {
  value = Rp66OleVarToInt(value_);
  return 1;
}

int32_t Rp66Param::GetValue(float& value) const {
  value = Rp66OleVarToFloat(value_);
  return 1;
}

int32_t Rp66Param::GetValue(double& value) const {
  value = Rp66OleVarToDouble(value_);
  return 1;
}

int32_t Rp66Param::GetValue(std::string& value) const {
  Rp66OleVarToCString(value, value_);
  return 1;
}

int32_t Rp66Param::GetValue(platform::Variant& value) const {
  value = value_;
  return 1;
}

}  // namespace framesrv
