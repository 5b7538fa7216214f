#include "framesrv/engine/e66_codec.h"

#include "framesrv/engine/e66_codec_frame.h"

namespace framesrv {
namespace {

// The argument checks of both entry points: 1 when the call may go on, else
// the message. The code checks come after the buffer checks and take
// precedence over them.
uint32_t argument_message(const void* input, const void* output, int32_t inputCode,
                          int32_t outputCode) {
  uint32_t message = 1;
  if (output == nullptr) {
    message = E66::NoOutputBuffer;
  } else if (input == nullptr) {
    message = E66::NoInputBuffer;
  }
  if (inputCode < 1 || inputCode >= kRepcodeCount) {
    message = E66::InvalidInputRepcode;
  } else if (outputCode < 1 || outputCode >= kRepcodeCount) {
    message = E66::InvalidOutputRepcode;
  }
  return message;
}

// Runs the codec of the external code; the status reports FewerElements
// whenever fewer elements than asked were converted, an argument failure
// with a nonzero count included.
int32_t run_codec(e66_Root* ctx, int32_t direction, void* input, int32_t inputCode, uint32_t count,
                  void* output, uint32_t available, int32_t outputCode, int32_t padWidth,
                  int32_t version, e66_ConvertStatus* status) {
  e66_ConvertStatus own{};
  if (status == nullptr) status = &own;
  set_status(status, 0, 0, 0, 1);
  int32_t result = 0;
  const uint32_t message = argument_message(input, output, inputCode, outputCode);
  if (message != 1) {
    status->message = message;
  } else {
    const int32_t external = direction == kDecode ? inputCode : outputCode;
    result = repcode_info(external).codec(ctx, inputCode, direction, input, output, available,
                                          count, outputCode, padWidth, version, status);
  }
  if (status->elements < count) status->message = E66::FewerElements;
  return result;
}

}  // namespace

int32_t e66_Decode(e66_Root* ctx, const void* input, uint32_t inputLength, int32_t inputCode,
                   uint32_t count, void* output, int32_t outputCode, int32_t version,
                   e66_ConvertStatus* status) {
  // Decoding never writes its input; the codecs share one signature with
  // encoding, whose date records are corrected in place.
  return run_codec(ctx, kDecode, const_cast<void*>(input), inputCode, count, output, inputLength,
                   outputCode, 0, version, status);
}

int32_t e66_Encode(e66_Root* ctx, void* input, int32_t inputCode, uint32_t count, void* output,
                   uint32_t outputRoom, int32_t outputCode, int32_t padWidth, int32_t version,
                   e66_ConvertStatus* status) {
  return run_codec(ctx, kEncode, input, inputCode, count, output, outputRoom, outputCode, padWidth,
                   version, status);
}

}  // namespace framesrv
