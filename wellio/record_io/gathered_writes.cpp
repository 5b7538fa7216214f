/*
 * Collects the records of an output disk in one block and writes the block out when it is large
 * enough or when gathering is turned off. A refused write sets a lasting mark in the file control
 * block, which gather_write and write_gathered_block test first and output_refused shows to other
 * layers.
 */
#include "wellio/record_io/gathered_writes.h"

#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_messages.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;
namespace texts = record_io_texts;

constexpr std::string_view kRoutine = "dls_UnencapsWrite";

}  // namespace

int32_t gather_write(FileControlBlock& fcb, const uint8_t* data, int32_t count) {
  WriteGathering& gathering = fcb.gathering;
  if (gathering.refused) return codes::kFailure;
  gathering.block.insert(gathering.block.end(), data, data + count);
  // Records are not split at the limit: 1,048,000 bytes held plus a record of 8,192 go out as one
  // write of 1,056,192.
  if (gathering.block.size() < kGatheredWriteBytes) return 0;
  return write_gathered_block(fcb);
}

int32_t write_gathered_block(FileControlBlock& fcb) {
  WriteGathering& gathering = fcb.gathering;
  if (gathering.refused) return codes::kFailure;
  if (gathering.block.empty()) return 0;
  const platform::FileStatus write =
      fcb.stream.write(gathering.block.data(), gathering.block.size());
  // Emptied before the result is tested, so a refused block is not offered again.
  gathering.block.clear();
  if (write.ok()) return 0;
  gathering.refused = true;
  report_device(kRoutine, fcb, codes::kFailure,
                system_text_or(write, texts::kCannotWriteRecord));
  return codes::kFailure;
}

bool output_refused(const int32_t* device_control) {
  const FileControlBlock* fcb = file_control_block_of(device_control);
  return fcb != nullptr && fcb->gathering.refused;
}

void wellio_GatherWrites(const int32_t& lu, const int32_t& on, int32_t& status) {
  const int32_t descriptor = lu_check(lu, "wellio_GatherWrites", status);
  if (descriptor == 0) return;
  status = 0;
  FileControlBlock* fcb = file_control_block_of(device_control_of(descriptor));
  if (fcb == nullptr || fcb->isInput != 0 || fcb->isDisk == 0 ||
      fcb->diskFormat == disk_formats::kTif) {
    return;
  }
  // Gathering is off before the last block goes out, and stays off even if that write fails.
  fcb->gathering.on = on != 0;
  if (on == 0) status = write_gathered_block(*fcb);
}

}  // namespace wellio
