// asciiout's main window as its tests open it: a private configuration and
// home folder, scripted message boxes and file choosers, its three child
// frames tiled in a window of 1000 x 800.

#pragma once

#include "asciiout/window/asciiout_window.h"
#include "platform/files/tests/scoped_environment.h"
#include "testsupport/fixtures.h"

namespace asciiout_test {

struct OpenedWindow {
  OpenedWindow() {
    window.SetDialogServices(boxes, choosers);
    window.resize(1000, 800);
    window.show();
    window.Tile();
  }

  testsupport::TempFolder folder;
  platform::test_support::ScopedEnvironment config{"VELTRANE_CONFIG_ROOT",
                                                   folder.path().string() + "/config"};
  platform::test_support::ScopedEnvironment home{"HOME", folder.path().string()};
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  platform::ui::CommandTable commands;
  asciiout::AsciioutWindow window{commands, asciiout::AsciicoreObjects()};
};

}  // namespace asciiout_test
