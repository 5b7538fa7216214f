#pragma once
// The two entry points between external elements (as they stand in labels,
// segment headers and logical records) and native values, and the status
// record every codec fills.
//
// A short input or a full output is no error: the element count tells how
// far a call got. Warnings and errors travel in the status record only; the
// date validation is the one sender of a message.

#include <cstdint>

namespace framesrv {

class e66_Root;

struct e66_ConvertStatus {
  // Bytes consumed from the input and produced: external bytes on the
  // external side, native bytes on the native side. 64 bits: a count of
  // native values can take more than 4 GiB.
  uint64_t inputBytes;
  uint64_t outputBytes;
  uint32_t elements;  // converted, never more than requested
  uint32_t message;   // 1 when nothing was reported, else the last id
};

// Decodes up to `count` external elements of inputCode from inputLength
// bytes into native values of outputCode. Texts, identifiers and data
// blocks go into null slots of the output as new blocks from
// e66_AllocValues, which the caller releases (e66_FreeValues). `version` is
// the RP66 version of the data (1 or 2). `status` may be null.
int32_t e66_Decode(e66_Root* ctx, const void* input, uint32_t inputLength, int32_t inputCode,
                   uint32_t count, void* output, int32_t outputCode, int32_t version,
                   e66_ConvertStatus* status);

// Encodes up to `count` native values of inputCode as external elements of
// outputCode into outputRoom bytes. `padWidth` is the least number of
// characters of every text written (0: none). Date records are corrected in
// place where a field is out of range. `status` may be null.
int32_t e66_Encode(e66_Root* ctx, void* input, int32_t inputCode, uint32_t count, void* output,
                   uint32_t outputRoom, int32_t outputCode, int32_t padWidth, int32_t version,
                   e66_ConvertStatus* status);

}  // namespace framesrv
