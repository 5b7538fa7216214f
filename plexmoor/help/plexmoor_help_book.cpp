#include "plexmoor/help/plexmoor_help_book.h"

namespace plexmoor {

platform::ui::HelpBook PlexmoorHelpBook() {
  return platform::ui::HelpBook("plexmoor.html",
                                {
                                    {98325, "getting-started"},         // Getting Started
                                    {98326, "tutorial"},                // Tutorial
                                    {98327, "technical-support"},       // Technical Support
                                    {131202, "about"},                  // the About dialog
                                    {98346, "options-dialog"},          // Options and its dialog
                                    {98344, "tape-input-dialog"},       // Tape Input and its dialog
                                    {98342, "file-properties-dialog"},  // Display File Properties
                                    {98348, "startup-dialog"},          // the Startup dialog
                                    {126722, "main-window"},            // minimise
                                    {126723, "main-window"},            // maximise
                                    {126726, "main-window"},            // close
                                    {131200, "main-window"},            // the main window
                                    {387072, "toolbar"},                // the tool bar
                                    {123171, "editing"},                // Cut, Copy, Paste
                                });
}

}  // namespace plexmoor
