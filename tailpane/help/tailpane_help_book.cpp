#include "tailpane/help/tailpane_help_book.h"

namespace tailpane {

platform::ui::HelpBook TailpaneHelpBook() {
  return platform::ui::HelpBook("tailpane.html",
                                {
                                    {0x18014, "technical-support"},  // Technical Support
                                    {0x18018, "getting-started"},    // Getting Started
                                    {0x18019, "tutorial"},           // Tutorial
                                    {0x20080, "main-window"},        // F1 without a file window
                                    {0x20081, "file-windows"},       // F1 in a file window
                                    {0x1E140, "about"},              // the About dialog
                                    {0x20086, "options-dialog"},     // the options sheet, Update page
                                    {0x2009F, "options-dialog"},     // the options sheet, Search page
                                    {0x20604, "find-dialog"},        // the Find dialog
                                    {0x1EF02, "main-window"},        // minimise
                                    {0x1EF03, "main-window"},        // maximise
                                    {0x1EF06, "main-window"},        // close
                                    {0x5E800, "toolbar"},            // the tool bar
                                });
}

}  // namespace tailpane
