/*
 * Prints a text document by laying out a clone for the printer and painting its pages in the order
 * the print settings ask for. The steps depend on each other: the paint device sets the
 * resolution, the margin and page size then decide the page breaks, and only after that is the
 * page count right for the print order.
 */
#include "platform/ui/print_text_document.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFrame>
#include <QtPrintSupport/QPrinter>

#include <memory>

#include "platform/ui/printer_output.h"

namespace platform::ui {

namespace {

// Two centimetres in inches, about 0.79; at 600 dpi that is some 472 pixels.
constexpr qreal kMarginInches = 2 / 2.54;
// The page number sits this many points below the text's bottom margin.
constexpr qreal kPageNumberDropPoints = 5;

}  // namespace

void PrintTextDocument(QPrinter& printer, const QTextDocument& document) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  // A copy laid out for the printer: the view's own layout stays as shown.
  const std::unique_ptr<QTextDocument> pages(document.clone());
  pages->documentLayout()->setPaintDevice(&printer);
  const qreal dpi = printer.logicalDpiY();
  const qreal margin = kMarginInches * dpi;
  QTextFrameFormat frame = pages->rootFrame()->frameFormat();
  frame.setMargin(margin);
  pages->rootFrame()->setFrameFormat(frame);
  const QSizeF body(printer.width(), printer.height());
  pages->setPageSize(body);
  const QFont numberFont = pages->defaultFont();
  // The number's top edge lies 5 points below the text area, about 42 pixels at 600 dpi; the
  // ascent is added because drawText takes a baseline.
  const qreal numberBaseline = body.height() - margin +
                               QFontMetricsF(numberFont, &printer).ascent() +
                               kPageNumberDropPoints * dpi / 72.0;

  const PrintOrder order = ChosenPrintOrder(printer, pages->pageCount());
  for (int64_t printed = 0; printed < order.printed_count(); ++printed) {
    // The painter starts on the first page, so a new one is asked for only between pages.
    if (printed > 0) printer.newPage();
    const auto page = static_cast<int>(order.page_at(printed));
    // The layout is one tall strip of pages: with a body 1000 high, page 2 begins at 2000 and is
    // moved up by that much.
    const QRectF shown(0, page * body.height(), body.width(), body.height());
    painter.save();
    painter.translate(0, -shown.top());
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    // Black on paper whatever the screen's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    painter.setClipping(false);
    painter.setFont(numberFont);
    const QString number = QString::number(page + 1);
    painter.drawText(
        QPointF(body.width() - margin - painter.fontMetrics().horizontalAdvance(number),
                shown.top() + numberBaseline),
        number);
    painter.restore();
  }
}

}  // namespace platform::ui
