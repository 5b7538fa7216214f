#pragma once
// Printing through a QPrinter as its print dialog left it: to a printer,
// or, when the user named a file, to that file by the rule of
// print_file.h (never over an input or a file of the user's, only complete
// pages under the name).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/print_order.h"

class QPrinter;

namespace platform::ui {

// Prints the pages `render` paints on the printer it is given. The text to
// show ("<file>: <reason>") when nothing was put under the named file.
std::optional<std::string> PrintAsChosen(QPrinter& printer, const std::vector<std::string>& inputs,
                                         const std::function<void(QPrinter&)>& render);

// Before a print dialog: `path` stands in its file field for a print to a
// file, while the system's printer stays the dialog's choice.
void ProposePrintFile(QPrinter& printer, const std::string& path);

// For a print preview's paint request: the preview's own pages are painted
// as they are; the preview's Print (which asks for a printer or a file
// itself) goes through PrintAsChosen.
// Whether `printer` is painting a print preview's pages on screen, not
// pages for a printer or a file: what is drawn for the screen only (guides)
// goes on these alone.
bool PaintsPreviewPages(const QPrinter& printer);

std::optional<std::string> PaintPreviewRequest(QPrinter& printer, const std::vector<std::string>& inputs,
                                               const std::function<void(QPrinter&)>& render);

// The order to paint `page_count` laid-out pages in, as the print dialog
// left `printer`: its page range, and its copies where the printer makes
// none itself, collated or not, the last page first when asked. A
// preview's pages show each page once, in order.
PrintOrder ChosenPrintOrder(const QPrinter& printer, int64_t page_count);

}  // namespace platform::ui
