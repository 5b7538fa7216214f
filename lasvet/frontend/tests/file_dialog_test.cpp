// The main window's file dialog: the extension picks the filter and the
// title, and the settings a call leaves alone stay from the call before.

#include "lasvet/frontend/file_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/file_choosers.h"

namespace {

using lasvet::FileDialog;
using lasvet::FileDialogMode;

TEST(FileDialogTest, TheExtensionPicksTheFilterAndTheTitle) {
  struct Case {
    FileDialogMode mode;
    std::string extension;
    std::string keptExtension;  // as it comes back
    std::string defaultExtension;
    int filterIndex;
    std::string title;
  };
  // Each case starts where the one before left the dialog.
  const Case cases[] = {
      {FileDialogMode::open, " LAS ", "LAS", "LAS", 1, "Open Log Ascii Standard Files"},
      {FileDialogMode::open, ".txt", "txt", "txt", 5, "Open TXT File"},
      {FileDialogMode::open, "abcdef", "abc", "abc", 5, "Open TXT File"},
      {FileDialogMode::save, "rep", "rep", "rep", 3, "Save Printer Document"},
      {FileDialogMode::save, "", "*", "", 7, "Save All File"},
      {FileDialogMode::open, "a.grd", "grd", "grd", 2, "Open Log Display Template Files"},
      {FileDialogMode::open, "well.las.zon", "las.zon", "las.zon", 2, "Open Log Display Template Files"},
      {FileDialogMode::open, "EXE", "EXE", "EXE", 6, "Open EXE File"},
  };
  platform::ui::ScriptedFileChoosers choosers;
  FileDialog dialog(choosers);
  for (const Case& c : cases) {
    std::string extension = c.extension;
    EXPECT_EQ(dialog.chooseFile(c.mode, "/data", "well.las", "", extension), "") << c.extension;
    EXPECT_EQ(extension, c.keptExtension) << c.extension;
    const platform::ui::FileRequest& request = choosers.requests().back();
    EXPECT_EQ(request.default_extension, c.defaultExtension) << c.extension;
    EXPECT_EQ(request.filter_index, c.filterIndex) << c.extension;
    EXPECT_EQ(request.title, c.title) << c.extension;
    EXPECT_EQ(request.filter.rfind("Log Ascii Standard (*.las)|*.las|Log Display Template File (*.grd)|", 0), 0u);
  }
}

TEST(FileDialogTest, OpenAndSaveAnswerThePathChosen) {
  platform::ui::ScriptedFileChoosers choosers;
  FileDialog dialog(choosers);
  choosers.script_open({"/data/a.las", "/data/b.las"});
  std::string extension = "las";
  EXPECT_EQ(dialog.chooseFile(FileDialogMode::open, "", "/data/a.las", "", extension), "/data/a.las");
  EXPECT_TRUE(choosers.requests().back().must_exist);
  EXPECT_FALSE(choosers.requests().back().multiple);
  EXPECT_EQ(choosers.requests().back().file_name, "/data/a.las");

  // A title given replaces the extension's; a folder name proposes no file.
  choosers.script_save("/data/fixed.las");
  EXPECT_EQ(dialog.chooseFile(FileDialogMode::save, "/data", "/data/", "Save Repaired File As", extension),
            "/data/fixed.las");
  const platform::ui::FileRequest& request = choosers.requests().back();
  EXPECT_EQ(request.title, "Save Repaired File As");
  EXPECT_EQ(request.folder, "/data");
  EXPECT_EQ(request.file_name, "");
  // It stays for a call whose extension picks nothing.
  extension = "dat";
  EXPECT_EQ(dialog.chooseFile(FileDialogMode::open, "", "x", "", extension), "");
  EXPECT_EQ(choosers.requests().back().title, "Save Repaired File As");
}

}  // namespace
