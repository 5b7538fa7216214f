#include "dlispeek/help/dlispeek_help_book.h"

platform::ui::HelpBook DlispeekHelpBook() {
  return platform::ui::HelpBook("dlispeek.html",
                                {
                                    {0x18004, "technical-support"},  // Technical Support
                                    {0x1800A, "getting-started"},    // Getting Started
                                    {0x1800B, "tutorial"},           // Tutorial
                                    {0x40008, "main-window"},        // minimise, shown as 126722
                                    {126722, "main-window"},
                                    {0x40009, "main-window"},  // maximise, shown as 126723
                                    {126723, "main-window"},
                                    {0x40014, "main-window"},  // close, shown as 126726
                                    {126726, "main-window"},
                                    {0x4000B, "main-window"},  // the frame, shown as 131200
                                    {131200, "main-window"},
                                    {0x20064, "about"},           // the About box (F1 in it)
                                    {0x20084, "options-dialog"},  // Listing Options
                                    {0x20086, "open-dialog"},     // Select Tape Device
                                });
}
