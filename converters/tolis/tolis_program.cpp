/*
 * Describes the converter's window to the shared program frame and takes the steps of its opening.
 * The traits are a table of constants that the constructor hands to the base class, together with
 * the settings profile; the view is then built on the same host and profile. Start either follows
 * the path without parameters or feeds the parsed command line into the view, options first, then
 * tapes, then the input row.
 */
#include "converters/tolis/tolis_program.h"

#include <iterator>

#include "converters/help/converter_help_books.h"
#include "converters/shell/help_contexts.h"
#include "converters/shell/output_names.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tolis_texts.h"

namespace tolis {

// Built on the first call and kept until the program ends, so the reference the constructor passes
// to its base never dangles.
const converters::ProgramTraits& TolisWindowTraits() {
  // The named initializers must stand in the order in which ProgramTraits declares its fields, or
  // this does not compile. In panes, the entries at index 1, 2 and 3 are block size, format and
  // output mode, the positions where the view's texts such as "8192", "TIF" and "Comb" appear.
  static const converters::ProgramTraits traits{
      .title = texts::kTitle,
      .output_extension = "lis",
      .menu = {std::begin(texts::kMenu), std::end(texts::kMenu)},
      .tool_bar = converters::ConverterToolBar(ids::kViewCommands, ids::kViewAliasInfo),
      .panes = {"", texts::kLargeBlocksPane, texts::kLisPane, texts::kModePaneSample,
                converters::kCapsPane, converters::kNumPane, converters::kScrollPane},
      .startup_switch = ids::kShowStartupDialog,
      .help_topics = {ids::kTechnicalSupport, ids::kGettingStarted, ids::kTutorial},
      .help_context = converters::TolisHelpContext,
      .help_book = converters::TolisHelpBook,
      .exit_waits_for_conversion = true,
      .about_caption = texts::kAboutCaption,
      .startup_caption = texts::kStartupCaption,
      .startup_welcome = texts::kStartupWelcome,
      .startup_advice = texts::kStartupAdvice,
      .startup_help_context = 0x1042F,
      .select_tape_help_context = 0x20087,  // dialog 135
      .about_help_context = 0x20064,        // dialog 100
      .options = {.caption = texts::kOptionsCaption,
                  .device_group = texts::kOutputDeviceGroup,
                  .mode_group = texts::kOutputModeGroup,
                  .block_size_group = texts::kBlockSizeGroup,
                  .small_blocks = texts::kSmallBlocksPane,
                  .large_blocks = texts::kLargeBlocksPane,
                  .format_group = texts::kFormatGroup,
                  .lis_format = texts::kLisPane,
                  .tif_format = texts::kTifChoice,
                  .alias_group = texts::kAliasGroup,
                  .select_alias = texts::kSelectAliasButton,
                  .alias_name = texts::kAliasNameLabel},
      .alias_info = {.caption = texts::kAliasInfoCaption,
                     .creation = texts::kAliasCreationLabel,
                     .channels = texts::kUnmappedChannelsLabel,
                     .advice = texts::kAliasHelpAdvice},
  };
  return traits;
}

// The base class is constructed before the members, which is why view_ can already take profile_
// from it. The command line is copied, so the caller's may go away; wellio is held on to and may
// not.
TolisWindow::TolisWindow(converters::ViewHost& host, std::ostream& console, WellioRoutines& wellio,
                         const CTolisCommandLineInfo& commandLine)
    : ConverterProgram(TolisWindowTraits(), host, platform::registry::Profile(texts::kTitle)),
      commandLine_(commandLine),
      view_(host, profile_, console, wellio) {}

void TolisWindow::Start() {
  if (commandLine_.paramsSeen == 0) {
    StartWithoutParameters();
    return;
  }
  // Must come before AddInputRow, which names the output by these options: x.dlis gives x.lis,
  // with tif x.tap, and with tif and combined DLIStoLIS.tap.
  view_.SetCommandLineOptions(commandLine_.aliasPath, commandLine_.tif != 0,
                              commandLine_.largeBlocks != 0, commandLine_.combined != 0);
  const bool input_tape = converters::IsTapeDevice(commandLine_.dlisInput);
  const bool output_tape = converters::IsTapeDevice(commandLine_.lisOutput);
  if (input_tape || output_tape) {
    view_.SetCommandLineTapes(input_tape, commandLine_.dlisInput, output_tape,
                              commandLine_.lisOutput);
  }
  // Options and tapes given without an input still hold; the grid just starts without a row.
  if (commandLine_.dlisInput.empty()) return;
  bool first_file = true;
  // Zero means that no row was added. This box comes on top of one the view may have shown itself,
  // such as the one for an invalid DLIS file.
  if (view_.AddInputRow(commandLine_.dlisInput, commandLine_.lisOutput, first_file) == 0) {
    host_.Boxes().tell(texts::kNotAddedBefore + commandLine_.dlisInput + texts::kNotAddedAfter);
  }
}

}  // namespace tolis
