/*
 * Asks wellio what a disk file or tape holds and, when it is DLIS, for the name of its first
 * logical file. Control runs straight down: a check that a tape drive is free, the start of the
 * library, a logical unit, the open, then one branch chosen by status and format. The result text
 * is set to success at the start and each failure overwrites it, so a branch that leaves it alone
 * reports success. Once a logical unit is assigned, the branch taken must release it before the
 * final drive check and the return.
 */
#include "converters/tolis/storage_set_probe.h"

#include <cstdint>

#include "converters/shell/output_names.h"
#include "converters/tolis/tolis_texts.h"
#include "platform/tape/tape_names.h"
#include "wellio/startup/library_startup.h"

namespace tolis {

namespace {

// LISINI's refusal of a second start: the library runs already (a
// conversion, or another probe object, started it).
constexpr int32_t kLibraryAlreadyStarted = 858498;
constexpr int32_t kInputUnit = 128;
constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFormat = 2;
// Close options: rewind a tape, unload it, a plain disk file.
constexpr int32_t kRewindOnClose = 0x8000000;
constexpr int32_t kUnloadOnClose = 0x200000;
constexpr int32_t kDiskClose = 0x100000;
constexpr int32_t kFileNameLength = 65;

// The low three bits of a status rank it; callers here treat 2 and above as failure.
// kLibraryAlreadyStarted ranks as 2 (858498 = 8 * 107312 + 2), so the start has to compare it by
// value.
int32_t severity(int32_t status) { return status & 7; }

// Whether the drive can be had: opened for reading without sharing, and
// closed again (loaded first when asked).
bool drive_free(const std::string& path, bool load) {
  platform::TapeResult result;
  // The local handle closes the drive when the function returns, so a caller can go on to open the
  // same path through wellio.
  std::unique_ptr<platform::TapeDevice> drive = platform::open_tape_device(path, platform::TapeMode::read, result);
  if (drive == nullptr) return false;
  if (load) drive->prepare(platform::TapePreparation::load);
  return true;
}

std::string without_trailing_blanks(const std::string& text) {
  // For "RUN1  " the last non-blank is at 3 and four characters are kept; text that is blank
  // throughout, or empty, finds none and gives an empty string.
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

std::string StorageSetProbe::ProbeStorageSet(const std::string& path, std::string& result) {
  result = texts::kProbeSuccess;
  std::string identifier;
  const bool tape = converters::IsTapeDevice(path);
  if (tape && !drive_free(path, false)) {
    result = texts::kTapeInUse;
    return identifier;
  }
  int32_t status = 0;
  if (!library_started_) {
    wellio_.LISINI(wellio::kQuietStartUp, status);
    // A failed start leaves library_started_ false, so the next probe by this object tries again.
    if (status != 0 && status != kLibraryAlreadyStarted) {
      result = texts::kLibraryNotStarted;
      return identifier;
    }
    library_started_ = true;
  }
  int32_t lu = 1;
  wellio_.GETDLU(lu, kInputUnit, status);
  if (severity(status) >= 2) {
    result = texts::kNoLogicalUnit;
    return identifier;
  }

  int32_t parameters[] = {0x28000000, 0x4000, 6250, 128, 128, 2};
  int32_t format = 0;
  wellio_.OPENSU(lu, parameters, path, std::string_view(), format, status);
  const bool opened = status == 0;
  int32_t ignored = 0;
  // The order matters: the unit is closed before it is returned. These calls write to `ignored`,
  // so the open's `status` stays as it was.
  const auto release = [&](int32_t close_option, bool clear_store) {
    if (clear_store) wellio_.CLRGDB(ignored);
    wellio_.CLSSU(lu, close_option, ignored);
    wellio_.RETDLU(lu, ignored);
  };
  // This test has to precede the one for any non-zero status, which would otherwise take failures
  // too: a status of 3 stops here, while 1 or 8 (rank 0) falls to the next branch.
  if (severity(status) >= 2) {
    release(tape ? kRewindOnClose : kDiskClose, false);
    result = texts::kStorageSetNotRead;
  } else if (status != 0) {
    result = texts::kStorageSetNotOpened;
    release(kUnloadOnClose, true);
  } else if (format == kLisFormat) {
    result = texts::kLisFound;
    release(kUnloadOnClose, true);
  } else if (format == kDlisFormat) {
    // The string is sized beforehand because FixedText is given it as the place for the name; the
    // padding that remains is trimmed below.
    std::string name(kFileNameLength, ' ');
    int32_t sequence = 0;
    wellio_.OPNFIL(0, lu, "*", "*", sequence, wellio::FixedText(name), ignored);
    identifier = without_trailing_blanks(name);
    release(kRewindOnClose, true);
  } else {
    result = texts::kUnknownFileType;
    release(kUnloadOnClose, true);
  }

  // This comes after the release because drive_free wants the drive without sharing. It loads the
  // tape again, which the branches closing with kUnloadOnClose had unloaded.
  if (opened && tape && !drive_free(path, true)) result = texts::kTapeInUse;
  return identifier;
}

}  // namespace tolis
