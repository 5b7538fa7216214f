#pragma once
// What every raise and every direct throw in framesrv throws: the 32-bit
// message id, 0 and 1 included. It is the only exception that leaves the
// library; its type is exported so that programs catch it across the library
// boundary.

#include <cstdint>

#include "framesrv/engine/export.h"

namespace framesrv {

class FRAMESRV_API e66_Exception final {
 public:
  explicit e66_Exception(uint32_t id) noexcept : id_(id) {}
  uint32_t id() const noexcept { return id_; }

 private:
  uint32_t id_;
};

}  // namespace framesrv
