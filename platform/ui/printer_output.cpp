#include "platform/ui/printer_output.h"

#include <QtGui/QPaintEngine>
#include <QtPrintSupport/QPrinter>

#include "platform/ui/print_file.h"
#include "platform/ui/qt_text.h"

namespace platform::ui {

std::optional<std::string> PrintAsChosen(QPrinter& printer, const std::vector<std::string>& inputs,
                                         const std::function<void(QPrinter&)>& render) {
  const QString chosen = printer.outputFileName();
  if (chosen.isEmpty()) {
    render(printer);
    return std::nullopt;
  }
  const std::string target = path_from_qt(chosen);
  const std::optional<std::string> failure = PrintToFile(inputs, target, [&printer, &render](const std::string& pages) {
    printer.setOutputFileName(path_to_qt(pages));
    render(printer);
  });
  // The dialog offers the user's name again next time.
  printer.setOutputFileName(chosen);
  if (failure) return target + ": " + *failure;
  return std::nullopt;
}

void ProposePrintFile(QPrinter& printer, const std::string& path) {
  // A name ending in ".pdf" turns the printer into a PDF writer; the
  // native format puts the system's printer back.
  printer.setOutputFileName(path_to_qt(path));
  printer.setOutputFormat(QPrinter::NativeFormat);
}

bool PaintsPreviewPages(const QPrinter& printer) {
  // While the preview makes its pages the printer paints into pictures;
  // a printer or a PDF file is painted by an engine of another type.
  const QPaintEngine* engine = printer.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Picture;
}

std::optional<std::string> PaintPreviewRequest(QPrinter& printer, const std::vector<std::string>& inputs,
                                               const std::function<void(QPrinter&)>& render) {
  if (PaintsPreviewPages(printer)) {
    render(printer);
    return std::nullopt;
  }
  return PrintAsChosen(printer, inputs, render);
}

PrintOrder ChosenPrintOrder(const QPrinter& printer, int64_t page_count) {
  PrintOrder order;
  if (PaintsPreviewPages(printer)) {
    order.pages = {0, page_count};
    return order;
  }
  const bool ranged = printer.printRange() == QPrinter::PageRange;
  order.pages =
      ChosenPages(page_count, ranged ? printer.fromPage() : 0, ranged ? printer.toPage() : 0);
  order.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
  order.collate = printer.collateCopies();
  order.last_page_first = printer.pageOrder() == QPrinter::LastPageFirst;
  return order;
}

}  // namespace platform::ui
