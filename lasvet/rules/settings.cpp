/*
 * Moves the startup settings between the settings store and the shared run state. loadSettings
 * turns the stored texts into flags and saveSettings turns the flags back into the texts that
 * loadSettings understands. Since saving writes whatever the run state holds, a save before the
 * first load would replace the stored values.
 */
#include "lasvet/rules/settings.h"

#include <cstdint>
#include <optional>
#include <string>

#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/settings_store.h"

namespace lasvet {

namespace {

std::string storedText(std::string_view name) {
  return platform::formsrt::get_setting(texts::kSettingsApplication, texts::kSettingsSection, name, "");
}

void store(std::string_view name, std::string_view value) {
  (void)platform::formsrt::save_setting(texts::kSettingsApplication, texts::kSettingsSection, name, value);
}

// The stored option as a 16-bit number: none when it does not read as one.
std::optional<int16_t> optionNumber(const std::string& text) {
  // Two steps can fail: reading the text as a number, and fitting that number into 16 bits.
  std::optional<double> number = platform::formsrt::Val(text);
  return number ? platform::formsrt::round_to_int16(*number) : std::nullopt;
}

std::string_view optionText(bool on) { return on ? texts::kOptionOn : texts::kOptionOff; }

}  // namespace

void loadSettings() {
  RunState& state = runState();
  state.lasFile = storedText(texts::kLasFileSetting);
  std::optional<int16_t> writeLog = optionNumber(storedText(texts::kWriteLogSetting));
  std::optional<int16_t> doWrap = optionNumber(storedText(texts::kDoWrapSetting));
  state.showDetails = true;
  // Each option needs both numbers to be readable: "-1" here beside an unreadable doWrap still
  // leaves writeLog off.
  state.writeLog = writeLog && doWrap && *writeLog == -1;
  state.doWrap = writeLog && doWrap && *doWrap == -1;
}

void saveSettings() {
  const RunState& state = runState();
  if (state.batchMode) return;
  store(texts::kLasFileSetting, state.lasFile);
  store(texts::kWriteLogSetting, optionText(state.writeLog));
  store(texts::kDoWrapSetting, optionText(state.doWrap));
}

}  // namespace lasvet
