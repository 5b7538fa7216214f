/*
 * Turns two tape drive calls into 1 or 0 answers, asking for the parameters until the drive
 * settles but setting the block size just once.
 */
#include "wellio/record_io/tape_parameters.h"

namespace wellio {

int32_t dls_TapeVariableBlock(platform::TapeDevice& tape) {
  platform::DriveParameters parameters;
  platform::TapeResult result =
      platform::ask_until_settled(101, [&] { return tape.get_drive_parameters(parameters); });
  return result.ok() && parameters.variable_blocks ? 1 : 0;
}

int32_t dls_SetTapeBlockSize(platform::TapeDevice& tape, uint32_t block_size) {
  return tape.set_block_size(block_size).ok() ? 1 : 0;
}

}  // namespace wellio
