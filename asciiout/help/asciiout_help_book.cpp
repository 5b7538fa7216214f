#include "asciiout/help/asciiout_help_book.h"

namespace asciiout {

platform::ui::HelpBook AsciioutHelpBook() {
  return platform::ui::HelpBook("asciiout.html",
                                {
                                    {98443, "technical-support"},  // Technical Support
                                    {131256, "startup-dialog"},    // the start-up dialog's Help
                                    {164001, "options-dialog"},    // the Options dialog's Help
                                    {131252, "array-dialog"},      // the array rows dialog's Help
                                    {131244, "check-dialog"},      // F1 in the reconcile result
                                    {131172, "about"},             // F1 in About
                                });
}

}  // namespace asciiout
