#pragma once
// Printing a rich-text document (a browser view's page): laid out on the
// printer's pages with margins of 2 cm and each page's number at its foot,
// as Qt's own document printing does, but painted in the order the print
// dialog asked for (print_order.h), which Qt's printing ignores.

class QPrinter;
class QTextDocument;

namespace platform::ui {

void PrintTextDocument(QPrinter& printer, const QTextDocument& document);

}  // namespace platform::ui
