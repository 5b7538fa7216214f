/*
 * Supplies what surrounds a converter's view: menus and tool bar, program-wide commands, dropped
 * files, the start without parameters and the check before closing. What differs between
 * converters comes from ProgramTraits and the view's own traits. The work on rows and options is
 * left to View(), whose IsConverting() decides whether the program may close.
 */
#include "converters/view/converter_program.h"

#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/startup_switch.h"
#include "converters/view/row_cells.h"
#include "converters/view/startup_dialog.h"

namespace converters {

namespace {

// The topic of a command is its help context.
constexpr uint32_t kCommandContextBase = 0x10000;

}  // namespace

// Fills the table from the traits. An item with id 0 is a separator, of which only the menu is
// used.
void AddMenus(platform::ui::CommandTable& commands, const ProgramTraits& traits) {
  for (const MenuItem& item : traits.menu) {
    if (item.id == 0) {
      commands.add_separator(item.menu);
      continue;
    }
    platform::ui::Command command;
    command.id = item.id;
    command.menu = item.menu;
    command.text = item.text;
    // The key list may have null slots, which are skipped; building a string from a null pointer
    // would be undefined.
    for (const char* key : item.keys) {
      if (key != nullptr) command.keys.emplace_back(key);
    }
    if (item.prompt != nullptr) command.prompt = item.prompt;
    commands.add(std::move(command));
  }
  std::vector<int> buttons;
  // Only the ids go to the table, in order, with the zeros of the separators kept.
  for (const ToolButton& button : traits.tool_bar) buttons.push_back(button.id);
  commands.set_tool_bar(std::move(buttons));
}

std::vector<ToolButton> ConverterToolBar(const ViewCommandIds& ids, int alias_info) {
  std::vector<ToolButton> buttons = {
      {ids.options, ToolIcon::options},
      {ids.disk_input, ToolIcon::disk_input},
      {ids.tape_input, ToolIcon::tape_input},
      {ids.do_conversion, ToolIcon::convert},
      {ids.stop, ToolIcon::stop},
      {ids.abort, ToolIcon::abort},
      {0, ToolIcon::none},
      {kCutCommand, ToolIcon::cut},
      {kCopyCommand, ToolIcon::copy},
      {kPasteCommand, ToolIcon::paste},
      {ids.remove_rows, ToolIcon::remove_rows},
      {0, ToolIcon::none},
  };
  // An alias_info of 0 leaves the button out. Otherwise it opens the group that view_log and
  // verify continue, so the separators fit either way.
  if (alias_info != 0) buttons.push_back({alias_info, ToolIcon::alias_info});
  buttons.insert(buttons.end(), {{ids.view_log, ToolIcon::view_log},
                                 {ids.verify, ToolIcon::verify},
                                 {0, ToolIcon::none},
                                 {ids.zoom_in, ToolIcon::zoom_in},
                                 {ids.zoom_out, ToolIcon::zoom_out},
                                 {0, ToolIcon::none},
                                 {kAboutCommand, ToolIcon::about},
                                 {kContextHelpCommand, ToolIcon::context_help}});
  return buttons;
}

ConverterProgram::ConverterProgram(const ProgramTraits& traits, ViewHost& host,
                                   platform::registry::Profile profile)
    : traits_(traits), host_(host), profile_(std::move(profile)) {
  document_.OnNewDocument();
}

std::string ConverterProgram::Caption() const {
  return document_.GetTitle() + " - " + traits_.title;
}

void ConverterProgram::RegisterCommands(platform::ui::CommandTable& commands) {
  View().RegisterCommands(commands);
  if (traits_.exit_waits_for_conversion) {
    // This only greys the Exit command. MayClose is the check that refuses a close during a
    // conversion.
    commands.on_update(kExitCommand, [this](platform::ui::CommandState& state) {
      state.enabled = !View().IsConverting();
    });
  }
  commands.on_command(kHelpTopicsCommand, [this] { host_.Help().show_contents(); });
  // No help viewer tells a context from the window: F1 and Shift+F1 open
  // the contents.
  commands.on_command(kHelpCommand, [this] { host_.Help().show_contents(); });
  commands.on_command(kContextHelpCommand, [this] { host_.Help().show_contents(); });
  for (const int topic : traits_.help_topics) {
    // topic is captured by value because the loop variable is gone by the time the command runs.
    commands.on_command(topic, [this, topic] {
      // Adding the base turns a command id into its help context: topic 0x8017 opens context
      // 0x18017.
      host_.Help().show_context(kCommandContextBase + static_cast<uint32_t>(topic));
    });
  }
  commands.on_command(traits_.startup_switch, [this] { ToggleStartupDialog(profile_); });
  // The check mark is read from the profile at each update, so it follows a change made by the
  // toggle.
  commands.on_update(traits_.startup_switch, [this](platform::ui::CommandState& state) {
    state.checked = IsStartupDialogShown(profile_);
  });
}

bool ConverterProgram::MayClose() {
  if (!View().IsConverting()) return true;
  host_.Boxes().warn(kConversionInProgress);
  return false;
}

void ConverterProgram::OnDropFiles(const std::vector<std::string>& paths) {
  // One flag serves the whole drop, so the first file the view accepts can set the combined
  // output. Files skipped for their extension don't use it up.
  bool first_file = true;
  for (const std::string& path : paths) {
    if (LowerExtension(path) != View().Traits().input_extension) continue;
    // The result is not looked at: a refused file doesn't stop the ones after it.
    View().AddInputRow(path, WithExtension(path, traits_.output_extension), first_file);
  }
}

void ConverterProgram::StartWithoutParameters() {
  // Both settings default to 1, so a fresh profile shows the dialog with opening the options
  // preselected.
  const bool show = profile_.get_int(kSettingsSection, kShowStartupDialogEntry, 1) != 0;
  const int display = profile_.get_int(kSettingsSection, kDisplayOptionsEntry, 1);
  if (show) {
    CStartupDlg dialog;
    dialog.openOptions = display;
    // Cancelling stores nothing and opens no options.
    if (!host_.RunStartupDialog(dialog)) return;
    // The profile holds the opposite of the check box: doNotShow 1 is stored as 0, and the next
    // start then takes the branch below, where the stored display choice decides alone.
    profile_.write_int(kSettingsSection, kShowStartupDialogEntry, 1 - dialog.doNotShow);
    profile_.write_int(kSettingsSection, kDisplayOptionsEntry, dialog.openOptions);
    if (dialog.openOptions != 0) View().OnOptions();
  } else if (display != 0) {
    View().OnOptions();
  }
}

}  // namespace converters
