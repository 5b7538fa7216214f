#include "converters/view/tape_readiness.h"

#include <memory>

#include "converters/shell/shell_texts.h"
#include "platform/tape/tape_names.h"

namespace converters {

namespace {

// How often the status is asked while the drive answers media changed or
// bus reset.
constexpr int kStatusCalls = 100;

bool waiting_for_tape(platform::TapeCode code) {
  return code == platform::TapeCode::no_medium || code == platform::TapeCode::not_ready;
}

}  // namespace

bool PrepareTapeDrive(const std::string& device, platform::ui::MessageBoxes& boxes) {
  platform::TapeResult opened;
  std::unique_ptr<platform::TapeDevice> drive =
      platform::open_tape_device(device, platform::TapeMode::read, opened);
  if (drive == nullptr) {
    boxes.warn(kTapeNotOpened);
    return false;
  }
  platform::TapeStatus status;
  const auto ask = [&] {
    return platform::ask_until_settled(kStatusCalls, [&] { return drive->get_status(status); });
  };
  // Only the user ends this wait: each round is one answer of theirs.
  for (platform::TapeResult answer = ask(); waiting_for_tape(answer.code); answer = ask()) {
    if (boxes.show(kTapeNotReady, std::string(), platform::ui::BoxButtons::retry_cancel,
                   platform::ui::BoxIcon::warning) != platform::ui::BoxAnswer::retry) {
      return false;
    }
  }
  const bool loaded = drive->prepare(platform::TapePreparation::load).ok();
  static_cast<void>(drive->close());
  return loaded;
}

}  // namespace converters
