/*
 * Opens tape drives and tells what a tape holds from the sizes of its first two blocks, for most
 * formats confirmed by a test of their bytes. Both OpenTapeDrive overloads end in prepared(),
 * which loads the tape, polls the status and switches the block mode when asked. ProbeTapeFormat
 * needs an open drive: it reads through probe_read, hands both blocks to classify and stores the
 * first one's size in the one shared variable, where GetProbeBlockSize finds it until the next
 * probe. The block tests need no drive.
 */
#include "converters/tape/tape_module.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/tape/tape_names.h"
#include "wellio/record_io/tape_parameters.h"

namespace converters {

namespace {

// How often the drive's status is asked while it answers media changed or
// bus reset.
constexpr int kStatusCalls = 100;
// The buffer of each probe read; a longer block is a failed read.
constexpr size_t kProbeBufferSize = 16384;

// Of the probe's one thread; atomic only so that a reader elsewhere is no
// data race.
std::atomic<int> last_probe_block_size{0};

// `at` becomes the offset of the first match, or the block's size when there is none, so it is an
// index only after a true answer.
bool holds(std::span<const uint8_t> block, std::string_view text, size_t& at) {
  auto found = std::search(block.begin(), block.end(), text.begin(), text.end());
  at = static_cast<size_t>(found - block.begin());
  return found != block.end();
}

bool holds(std::span<const uint8_t> block, std::string_view text) {
  size_t at = 0;
  return holds(block, text, at);
}

bool is_tar_number_field(std::span<const uint8_t> field) {
  size_t used = 0;
  while (used < field.size() && field[used] != '\0') {
    if (field[used] != ' ' && !(field[used] >= '0' && field[used] <= '9')) return false;
    ++used;
  }
  if (used == field.size()) return true;
  // A field that begins with NUL is refused, and after the first NUL nothing but NULs may follow:
  // "1750" and eight NULs pass, "1750", a NUL and "7" do not.
  return used > 0 && std::all_of(field.begin() + used, field.end(), [](uint8_t byte) { return byte == '\0'; });
}

// The bytes of one probe read: a count, 0 for a file mark or the end of the
// recorded data, nothing for a failed read.
std::optional<size_t> probe_read(platform::TapeDevice& drive, std::vector<uint8_t>& buffer) {
  platform::TapeResult result = drive.read_block(buffer);
  if (result.ok()) return result.count;
  if (result.code == platform::TapeCode::file_mark || result.code == platform::TapeCode::end_of_data) return 0;
  return std::nullopt;
}

// No size pair stands in two of these tests, so their order does not affect the answer. Tar and NT
// backup are judged by the first block, VMS backup by the second, DLIS by whichever is not empty.
TapeFormat classify(std::span<const uint8_t> first, std::span<const uint8_t> second) {
  const size_t a = first.size();
  const size_t b = second.size();
  if ((a == 1024 && b == 1024) || (a == 10240 && b == 10240)) {
    return IsTarHeader(first) ? TapeFormat::tar : TapeFormat::unknown;
  }
  if (a == 80 && b == 80) return IsVmsBackupLabel(second) ? TapeFormat::vms_backup : TapeFormat::unknown;
  if (a == 0 && b == 80) return IsDlisTapeLabel(second) ? TapeFormat::dlis : TapeFormat::unknown;
  if (a == 80 && b == 0) return IsDlisTapeLabel(first) ? TapeFormat::dlis : TapeFormat::unknown;
  if (a == 0 && b == 0) return TapeFormat::empty;
  // 16384 is also kProbeBufferSize: with a smaller buffer this block would be a failed read and
  // never get here.
  if ((a == 512 && b == 512) || (a == 16384 && b == 0)) {
    return IsNtBackupHeader(first) ? TapeFormat::nt_backup : TapeFormat::unknown;
  }
  if ((a == 136 && b == 136) || (a == 132 && b == 132)) return TapeFormat::lis;
  return TapeFormat::unknown;
}

// The steps after opening: load, let the drive settle, variable blocks.
std::unique_ptr<platform::TapeDevice> prepared(std::unique_ptr<platform::TapeDevice> drive, bool variable_blocks) {
  if (drive == nullptr) return nullptr;
  // Neither this answer nor those of the status calls stop the opening; a drive still not ready
  // shows at the caller's next operation.
  drive->prepare(platform::TapePreparation::load);
  platform::TapeStatus status;
  platform::ask_until_settled(kStatusCalls, [&] { return drive->get_status(status); });
  // Both calls answer 0 for failure. The block size is set only on a drive that takes variable
  // blocks, and 0 is the size that selects them.
  if (variable_blocks &&
      (wellio::dls_TapeVariableBlock(*drive) == 0 || wellio::dls_SetTapeBlockSize(*drive, 0) == 0)) {
    drive->close();
    return nullptr;
  }
  return drive;
}

}  // namespace

std::unique_ptr<platform::TapeDevice> OpenTapeDrive(std::string_view device_path, bool variable_blocks) {
  platform::TapeResult result;
  return prepared(platform::open_tape_device(device_path, platform::TapeMode::read, result), variable_blocks);
}

std::unique_ptr<platform::TapeDevice> OpenTapeDrive(std::unique_ptr<platform::TapeDevice> drive,
                                                    bool variable_blocks) {
  if (drive == nullptr || !drive->open(platform::TapeMode::read).ok()) return nullptr;
  return prepared(std::move(drive), variable_blocks);
}

platform::TapeResult RewindTape(platform::TapeDevice& drive) { return drive.rewind(); }

platform::TapeResult UnloadTape(platform::TapeDevice& drive) {
  return drive.prepare(platform::TapePreparation::unload);
}

TapeFormat ProbeTapeFormat(platform::TapeDevice& drive) {
  // Each block has its own buffer because classify needs the bytes of both.
  std::vector<uint8_t> first(kProbeBufferSize);
  std::vector<uint8_t> second(kProbeBufferSize);
  drive.rewind();
  const std::optional<size_t> first_size = probe_read(drive, first);
  const std::optional<size_t> second_size = probe_read(drive, second);
  // The spans are cut to the bytes read, so the buffers' zero filling is never tested. One failed
  // read is enough for unknown, whatever the other gave.
  const TapeFormat format =
      first_size && second_size
          ? classify(std::span(first).first(*first_size), std::span(second).first(*second_size))
          : TapeFormat::unknown;
  last_probe_block_size = static_cast<int>(first_size.value_or(0));
  drive.rewind();
  return format;
}

int GetProbeBlockSize() { return last_probe_block_size; }

bool IsTarHeader(std::span<const uint8_t> block) {
  constexpr size_t kSizeField = 124;
  constexpr size_t kTimeField = 136;
  constexpr size_t kFieldLength = 12;
  // The time field ends last, at 136 + 12 = 148 bytes; a shorter block would put subspan out of
  // range.
  if (block.size() < kTimeField + kFieldLength) return false;
  return is_tar_number_field(block.subspan(kTimeField, kFieldLength)) &&
         is_tar_number_field(block.subspan(kSizeField, kFieldLength));
}

bool IsVmsBackupLabel(std::span<const uint8_t> block) {
  return (holds(block, ".FLD") || holds(block, ".BCK")) && holds(block, "VMSBACKUP");
}

bool IsDlisTapeLabel(std::span<const uint8_t> block) {
  // The maximum record length stands 7 characters after "RECORD" begins.
  constexpr size_t kLengthOffset = 7;
  constexpr size_t kLengthDigits = 4;
  size_t record = 0;
  if (!holds(block, "1V1.00") || !holds(block, "RECORD", record)) return false;
  // In "1V1.00RECORD 8192" RECORD begins at 6, so the length stands at 13 to 16 and the block
  // needs 17 bytes. `record` is set by the search above, which runs only once the version was
  // found.
  if (record + kLengthOffset + kLengthDigits > block.size()) return false;
  std::span<const uint8_t> digits = block.subspan(record + kLengthOffset, kLengthDigits);
  // Read as a decimal number is: blanks, then the digits up to the first
  // other character.
  size_t at = 0;
  while (at < digits.size() && digits[at] == ' ') ++at;
  // Four digits at most, so the number cannot overflow; "819x" reads as 819 and is refused.
  int length = 0;
  for (; at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; ++at) length = length * 10 + (digits[at] - '0');
  return length == 1024 || length == 8192;
}

bool IsNtBackupHeader(std::span<const uint8_t> block) {
  constexpr std::string_view kMark = "TAPE";
  return block.size() >= kMark.size() && std::equal(kMark.begin(), kMark.end(), block.begin());
}

void CopyCompactBlanks(char* destination, const char* source, size_t size) {
  if (size == 0) return;
  // The cast keeps bytes above 127 from reaching std::isspace as negative values, for which it is
  // undefined.
  auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (*source != '\0' && is_space(*source)) ++source;
  size_t written = 0;
  // One place stays free for the NUL. With size 4, "  A   BC" becomes "A B": blank and B fill
  // places 1 and 2, and C is dropped.
  while (*source != '\0' && written + 1 < size) {
    if (is_space(*source)) {
      // The blank is written as soon as a run begins, so white space at the end of the source
      // leaves one blank in the copy.
      destination[written++] = ' ';
      while (*source != '\0' && is_space(*source)) ++source;
    } else {
      destination[written++] = *source++;
    }
  }
  destination[written] = '\0';
}

}  // namespace converters
