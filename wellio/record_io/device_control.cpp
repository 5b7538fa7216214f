#include "wellio/record_io/device_control.h"

#include <new>

#include "platform/handles/handle_table.h"

namespace wellio {
namespace {

platform::HandleTable<std::shared_ptr<FileControlBlock>>& file_control_blocks() {
  static platform::HandleTable<std::shared_ptr<FileControlBlock>> table;
  return table;
}

}  // namespace

int32_t routine_slot(int32_t event) {
  for (int32_t k = 0; k < 10; ++k) {
    if (event == (1 << k)) return device_words::kFirstSlot + 2 * k;
  }
  return -1;
}

int32_t new_file_control_block() {
  try {
    return file_control_blocks().add(std::make_shared<FileControlBlock>());
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

FileControlBlock* file_control_block(int32_t handle) {
  std::shared_ptr<FileControlBlock>* block = file_control_blocks().find(handle);
  return block == nullptr ? nullptr : block->get();
}

FileControlBlock* file_control_block_of(const int32_t* device_control) {
  return file_control_block(device_control[device_words::kFileControl]);
}

void free_file_control_block(int32_t handle) {
  // An output freed open (or closed by a routine of its own) still hands on
  // what was gathered for it: nothing given to a write is dropped unsaid.
  FileControlBlock* fcb = file_control_block(handle);
  if (fcb != nullptr && fcb->isInput == 0 && fcb->stream.is_open()) (void)write_gathered_block(*fcb);
  file_control_blocks().remove(handle);
}

}  // namespace wellio
