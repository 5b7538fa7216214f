#pragma once
// What a converter program's window does around its view, without widgets:
// the menus, keys and tool bar of its commands, the frame's commands (help
// topics, the start-up dialog switch, Exit's enabling), the close guard,
// dropped files, the help contexts' remapping and the Startup dialog of a
// start without parameters. tolis and todlis derive from it with their
// view and their start from the command line.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "converters/shell/shell_document.h"
#include "converters/view/menu_item.h"
#include "converters/view/row_grid_view.h"
#include "converters/view/view_host.h"
#include "platform/registry/profile.h"
#include "platform/ui/command_table.h"
#include "platform/ui/help_book.h"
#include "platform/ui/help_service.h"

namespace converters {

// The labels of the Options dialog's controls that differ between the
// programs; tolis's further choices are null in todlis.
struct OptionsLabels {
  const char* caption;
  const char* device_group;
  const char* mode_group;
  const char* block_size_group = nullptr;
  const char* small_blocks = nullptr;
  const char* large_blocks = nullptr;
  const char* format_group = nullptr;
  const char* lis_format = nullptr;
  const char* tif_format = nullptr;
  const char* alias_group = nullptr;
  const char* select_alias = nullptr;
  const char* alias_name = nullptr;
};

// tolis's Alias File information dialog.
struct AliasInfoLabels {
  const char* caption = nullptr;
  const char* creation = nullptr;
  const char* channels = nullptr;
  const char* advice = nullptr;
};

struct ProgramTraits {
  const char* title;             // the application's title, "DLIS to LIS Converter"
  const char* output_extension;  // of a dropped input's output name, "lis"
  std::vector<MenuItem> menu;
  std::vector<ToolButton> tool_bar;
  std::vector<std::string> panes;  // the status bar's sample texts, pane 0 first
  int startup_switch;              // "Show Startup Dialog"
  // Technical Support, Getting Started, Tutorial: help topic 0x10000 + id.
  std::array<int, 3> help_topics;
  uint32_t (*help_context)(uint32_t asked);
  platform::ui::HelpBook (*help_book)();  // the help pages and their sections
  bool exit_waits_for_conversion;  // tolis greys Exit while converting
  // The About dialog's caption and the Startup dialog's own texts.
  const char* about_caption;
  const char* startup_caption;
  const char* startup_welcome;
  const char* startup_advice;
  uint32_t startup_help_context;
  // What F1 asks for in the dialogs without a Help button: 0x20000 + the
  // dialog's resource number, as the frame asked for a dialog's topic.
  uint32_t select_tape_help_context;
  uint32_t about_help_context;
  OptionsLabels options;
  AliasInfoLabels alias_info{};
};

// The help a window's dialogs and commands ask for, after the program's
// remapping of contexts.
class RemappedHelp : public platform::ui::HelpService {
 public:
  RemappedHelp(platform::ui::HelpService& help, uint32_t (*remap)(uint32_t))
      : help_(help), remap_(remap) {}
  void show_contents() override { help_.show_contents(); }
  void show_context(unsigned long context) override {
    help_.show_context(remap_(static_cast<uint32_t>(context)));
  }

 private:
  platform::ui::HelpService& help_;
  uint32_t (*remap_)(uint32_t);
};

// The menus, keys and tool bar of a program's table of commands.
void AddMenus(platform::ui::CommandTable& commands, const ProgramTraits& traits);

// Both programs' tool bar, tolis's with View Alias Info (`alias_info` 0:
// without).
std::vector<ToolButton> ConverterToolBar(const ViewCommandIds& ids, int alias_info);

class ConverterProgram {
 public:
  ConverterProgram(const ProgramTraits& traits, ViewHost& host,
                   platform::registry::Profile profile);
  virtual ~ConverterProgram() = default;
  ConverterProgram(const ConverterProgram&) = delete;
  ConverterProgram& operator=(const ConverterProgram&) = delete;

  virtual RowGridView& View() = 0;
  // Once the window shows: a start with parameters sets up the view from
  // them, one without shows the Startup dialog (StartWithoutParameters).
  virtual void Start() = 0;
  const ProgramTraits& Traits() const { return traits_; }
  const platform::registry::Profile& Profile() const { return profile_; }
  // The caption: the document's title, then the application's.
  std::string Caption() const;

  // The frame's and the view's handlers and enabling in `commands`, which
  // holds the program's menus (AddMenus).
  void RegisterCommands(platform::ui::CommandTable& commands);

  // The close guard: while a conversion runs the window stays, with a
  // warning; else true.
  bool MayClose();
  // Dropped files: each whose extension is the input's (in any case) is
  // added as a row, its output beside it with the output's extension.
  void OnDropFiles(const std::vector<std::string>& paths);
  // A start without parameters: the Startup dialog while "Show Startup Dlg"
  // is set, and the Options when "Display Options" asks for them.
  void StartWithoutParameters();

 protected:
  const ProgramTraits& traits_;
  ViewHost& host_;
  platform::registry::Profile profile_;
  CTolisDoc document_;
};

}  // namespace converters
