#pragma once
// Rp66Param: one PARAMETER object's first value, read from a file
// (Rp66File::ReadAllParams, ReadParams) or set by a program to be written
// back (Rp66File::ReWriteParams, which writes only modified parameters).
// The caller owns every parameter.

#include <cstdint>
#include <memory>
#include <string>

#include "framesrv/engine/export.h"
#include "framesrv/objects/rp66_functions.h"
#include "platform/com/variant.h"

namespace framesrv {

class pRp66Param;

class FRAMESRV_API Rp66Param {
 public:
  // Not found, its value absent, not modified.
  Rp66Param();
  explicit Rp66Param(const std::string& name);
  virtual ~Rp66Param();
  Rp66Param(const Rp66Param&) = delete;
  Rp66Param& operator=(const Rp66Param&) = delete;

  const char* GetName() const { return name_.c_str(); }
  void PutName(const std::string& name) { name_ = name; }
  // 1 when the last read found a PARAMETER object of the name.
  int32_t Found() const { return found_; }
  // 1 when the object had no value.
  int32_t AbsentValue() const { return absent_; }
  int32_t GetUnits(std::string& units) const;
  int32_t GetRepcode(Rp66Repcode& type) const;
  // The name as "origin copy id".
  int32_t GetObname(std::string& text) const;
  // The length of a text value as stored, before its trailing blanks were
  // removed (0 for other values).
  int32_t GetStrLength() const { return text_length_; }

  // Each stores the value and marks the parameter modified: int, long as
  // I4; float and double as R8; texts as texts; a variant as it is.
  void SetValue(int value);
  void SetValue(long value);
  void SetValue(float value);
  void SetValue(double value);
  void SetValue(const std::string& value);
  void SetValue(const char* value);
  void SetValue(const platform::Variant& value);
  int32_t IsModified() const { return modified_; }

  // The value through Rp66OleVarToInt, ...Float, ...Double, ...CString, or
  // as it is: 1.
  int32_t GetValue(int& value) const;
  int32_t GetValue(float& value) const;
  int32_t GetValue(double& value) const;
  int32_t GetValue(std::string& value) const;
  int32_t GetValue(platform::Variant& value) const;

 private:
  friend class Rp66File;

  void SetUnits(const std::string& units) { units_ = units; }
  void SetStrLength(int32_t length) { text_length_ = length; }
  void SetAbsentValue(int32_t absent) { absent_ = absent; }

  std::string name_;
  std::string name_text_;
  int32_t found_ = 0;
  int32_t absent_ = 1;
  Rp66Repcode type_ = Rp66ULong;
  std::string units_;
  platform::Variant value_;
  int32_t modified_ = 0;
  int32_t text_length_ = 0;
  std::unique_ptr<pRp66Param> holder_;
};

}  // namespace framesrv
