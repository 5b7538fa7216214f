/*
 * Ties todlis's window together: one table of texts, menus and help ids goes to the shared
 * ConverterProgram base, and the view does the grid work. At start, parsed command-line items
 * become view state in a fixed order: mode, tapes, then the input row, because AddInputRow reads
 * the mode and the disk or tape choice while it names the output.
 */
#include "converters/todlis/todlis_program.h"

#include <iterator>

#include "converters/help/converter_help_books.h"
#include "converters/shell/help_contexts.h"
#include "converters/shell/output_names.h"
#include "converters/todlis/command_ids.h"
#include "converters/todlis/todlis_texts.h"

namespace todlis {

const converters::ProgramTraits& TodlisWindowTraits() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const converters::ProgramTraits traits{
      .title = texts::kTitle,
      .output_extension = texts::kDlisExtension,
      .menu = {std::begin(texts::kMenu), std::end(texts::kMenu)},
      .tool_bar = converters::ConverterToolBar(ids::kViewCommands, 0),
      .panes = {"", texts::kModePaneSample, converters::kCapsPane, converters::kNumPane,
                converters::kScrollPane},
      .startup_switch = ids::kShowStartupDialog,
      .help_topics = {ids::kTechnicalSupport, ids::kGettingStarted, ids::kTutorial},
      .help_context = converters::TodlisHelpContext,
      .help_book = converters::TodlisHelpBook,
      .exit_waits_for_conversion = false,
      .about_caption = texts::kAboutCaption,
      .startup_caption = texts::kStartupCaption,
      .startup_welcome = texts::kStartupWelcome,
      .startup_advice = texts::kStartupAdvice,
      .startup_help_context = 0x10408,
      .select_tape_help_context = 0x20086,  // dialog 134
      .about_help_context = 0x20064,        // dialog 100
      .options = {.caption = texts::kOptionsCaption,
                  .device_group = texts::kOutputDeviceGroup,
                  .mode_group = texts::kOutputModeGroup},
  };
  return traits;
}

// The view uses profile_, which belongs to the base and is therefore ready before view_ is built.
TodlisWindow::TodlisWindow(converters::ViewHost& host, std::ostream& console,
                           WellioRoutines& wellio, const CTodlisCommandLineInfo& commandLine)
    : ConverterProgram(TodlisWindowTraits(), host, platform::registry::Profile(texts::kTitle)),
      commandLine_(commandLine),
      view_(host, profile_, console, wellio) {}

void TodlisWindow::Start() {
  if (commandLine_.itemsSeen == 0) {
    StartWithoutParameters();
    return;
  }
  // Without the mode switch the view keeps the mode it has; separate output is not forced.
  if (commandLine_.combined != 0) view_.SetCommandLineOptions(true);
  const bool input_tape = converters::IsTapeDevice(commandLine_.lisInput);
  const bool output_tape = converters::IsTapeDevice(commandLine_.dlisOutput);
  if (input_tape || output_tape) {
    view_.SetCommandLineTapes(input_tape, commandLine_.lisInput, output_tape,
                              commandLine_.dlisOutput);
  }
  // A command line with just a mode or tapes ends here without a row.
  if (commandLine_.lisInput.empty()) return;
  // True, so a combined output takes its name from this row.
  bool first_file = true;
  view_.AddInputRow(commandLine_.lisInput, commandLine_.dlisOutput, first_file);
}

}  // namespace todlis
