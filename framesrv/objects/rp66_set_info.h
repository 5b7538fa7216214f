#pragma once
// Rp66SetInfo: the type of one set of a logical file, made by
// Rp66File::GetSetDescs and owned by the caller.

#include <cstdint>
#include <string>

#include "framesrv/engine/export.h"

namespace framesrv {

class FRAMESRV_API Rp66SetInfo {
 public:
  Rp66SetInfo() = default;
  virtual ~Rp66SetInfo() = default;

  int32_t GetType(std::string& type) const {
    type = type_;
    return 1;
  }

 private:
  friend class Rp66File;

  void SetType(const char* type) { type_ = type; }

  std::string type_;
};

}  // namespace framesrv
