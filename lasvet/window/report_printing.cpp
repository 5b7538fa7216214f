/*
 * Prints text line by line: each line is measured as wrapped, moved to a new page if it no longer
 * fits, and drawn below the one before.
 */
#include "lasvet/window/report_printing.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <algorithm>

#include "lasvet/rules/rules_texts.h"
#include "platform/ui/qt_text.h"

namespace lasvet {

void printText(QPrinter& printer, const std::string& text, const std::string& fontName, int fontSize) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // Set after begin, which resets the painter; the metrics below are then this font's on the
  // printer.
  painter.setFont(QFont(platform::ui::to_qt(fontName), fontSize));
  // The painter's origin is the printable area's corner.
  const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  const int lineHeight = painter.fontMetrics().lineSpacing();
  int top = 0;
  size_t start = 0;
  // With <=, an empty rest still counts as a line: "A" with its CR LF has size 3, so start 3 sets
  // one blank line.
  while (start <= text.size()) {
    size_t end = text.find(texts::kCrLf, start);
    if (end == std::string::npos) end = text.size();
    const QString line = platform::ui::to_qt(text.substr(start, end - start));
    const QRect needed =
        painter.boundingRect(QRect(0, 0, page.width(), page.height()), Qt::TextWrapAnywhere, line);
    const int height = std::max(lineHeight, needed.height());
    // On a page 100 high, lines of 30 fit at 0, 30 and 60, and 90 + 30 starts a new page. At top 0
    // no page is begun, so an overlong line leaves no blank page before it.
    if (top > 0 && top + height > page.height()) {
      printer.newPage();
      top = 0;
    }
    painter.drawText(QRect(0, top, page.width(), height), Qt::TextWrapAnywhere, line);
    top += height;
    start = end + texts::kCrLf.size();
  }
  painter.end();
}

std::string QtReportPrinter::defaultPrinterName() {
  return platform::ui::from_qt(QPrinterInfo::defaultPrinterName());
}

void QtReportPrinter::print(const std::string& text, const std::string& fontName, int fontSize) {
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  printText(printer, text, fontName, fontSize);
}

}  // namespace lasvet
