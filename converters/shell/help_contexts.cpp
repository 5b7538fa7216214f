#include "converters/shell/help_contexts.h"

#include <span>

namespace converters {

namespace {

struct HelpRemap {
  uint32_t asked;
  uint32_t shown;
};

// The frame's minimize, maximize and close buttons and its top dock bar (the
// toolbar's topic), the same in both programs.
constexpr HelpRemap kFrameRemaps[] = {
    {0x40008, 0x1EF02},
    {0x40009, 0x1EF03},
    {0x40014, 0x1EF06},
    {0x5E81B, 0x5E800},
};

constexpr HelpRemap kTolisRemaps[] = {
    {0x20064, 0x1E140},  // About dialog: the About command
    {0x20082, 0x18025},  // Options dialog: the Options command
    {0x20087, 0x18032},  // Select Input Tape dialog: the Tape Input command
    {0x20089, 0x18033},  // Startup dialog: the Show Startup Dialog command
    {0x1042F, 0x18033},  // the Startup dialog's Help button, the same
};

constexpr HelpRemap kTodlisRemaps[] = {
    {0x10408, 0x1801B},  // the start-up dialog's Help button: Show Startup Dialog
    {0x20087, 0x1801B},  // the start-up dialog, the same
    {0x20064, 0x1E140},  // About dialog: the About command
    {0x20083, 0x18005},  // Options dialog: the Options command
    {0x20086, 0x1801A},  // Select Input Tape dialog: the Tape Input command
};

uint32_t remapped(std::span<const HelpRemap> program_remaps, uint32_t asked) {
  for (std::span<const HelpRemap> remaps : {program_remaps, std::span<const HelpRemap>(kFrameRemaps)}) {
    for (const HelpRemap& remap : remaps) {
      if (remap.asked == asked) return remap.shown;
    }
  }
  return asked;
}

}  // namespace

uint32_t TolisHelpContext(uint32_t asked) { return remapped(kTolisRemaps, asked); }

uint32_t TodlisHelpContext(uint32_t asked) { return remapped(kTodlisRemaps, asked); }

}  // namespace converters
