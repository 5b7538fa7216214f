#pragma once
// A new engine value array (e66_AllocValues) of one code, released with
// what its values own when an id ends the work before something takes it
// over (release), so that no array is lost on the way.

#include <cstdint>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_values.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

class r66_ValueArray {
 public:
  // count values of code, zero-filled; utilbase's generic failure on ctx
  // for a count past 32 bits.
  r66_ValueArray(e66_Root* ctx, int32_t code, uint64_t count) : ctx_(ctx), code_(code) {
    if (count > UINT32_MAX) e66_Raise(ctx, platform::kUtlGenericFailure);
    count_ = static_cast<uint32_t>(count);
    values_ = e66_AllocValues(ctx, code, count_, 0);
  }
  ~r66_ValueArray() { e66_FreeValues(ctx_, values_, code_, count_); }
  r66_ValueArray(const r66_ValueArray&) = delete;
  r66_ValueArray& operator=(const r66_ValueArray&) = delete;

  void* get() const { return values_; }
  // The element at index.
  unsigned char* at(uint64_t index) const {
    return static_cast<unsigned char*>(values_) + index * native_size(code_);
  }
  uint32_t count() const { return count_; }
  // The array, now its new owner's.
  void* release() {
    void* values = values_;
    values_ = nullptr;
    return values;
  }

 private:
  e66_Root* ctx_;
  int32_t code_;
  uint32_t count_ = 0;
  void* values_ = nullptr;
};

}  // namespace framesrv
