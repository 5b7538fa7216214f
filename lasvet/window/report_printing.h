#pragma once
// The report on paper: the system's default printer, and the text set on
// the pages of a printer.

#include <string>

#include "lasvet/frontend/certify_window.h"

class QPrinter;

namespace lasvet {

// Sets the text's lines (ended by CR LF) on the printer's pages in the font
// given, a line too wide for the page wrapped, a new page when one is full.
void printText(QPrinter& printer, const std::string& text, const std::string& fontName, int fontSize);

class QtReportPrinter final : public ReportPrinter {
 public:
  std::string defaultPrinterName() override;
  void print(const std::string& text, const std::string& fontName, int fontSize) override;
};

}  // namespace lasvet
