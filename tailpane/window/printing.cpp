#include "tailpane/window/printing.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cmath>

#include "platform/ui/printer_output.h"
#include "tailpane/print_layout.h"
#include "tailpane/window/text_view_widget.h"

namespace tailpane {

namespace {

// The guides reach this far in device pixels, past any page.
constexpr qreal kGuideLength = 10000;
constexpr qreal kScreenDotsPerInch = 96.0;

}  // namespace

QRectF print_area(Build build, const QRectF& paper, const QRectF& printable) {
  const QRectF page(0, 0, printable.width(), printable.height());
  if (build != Build::tailpane98) return page;
  // Margins of twice the unprintable edge, measured from the paper's edge;
  // the painter's origin is already one edge in.
  const qreal x = printable.left() - paper.left();
  const qreal y = printable.top() - paper.top();
  return QRectF(x, y, paper.width() - 4 * x, paper.height() - 4 * y);
}

void print_text(QPrinter& printer, const TextBuffer& text, const QFont& font, Build build,
                bool preview) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
  const QRectF area = print_area(build, paper, printable);
  // The view's font at the printer's resolution: pixels of the screen
  // become points.
  QFont printing_font = font;
  if (font.pixelSize() > 0)
    printing_font.setPointSizeF(font.pixelSize() * 72.0 / kScreenDotsPerInch);
  painter.setFont(printing_font);
  const QFontMetricsF metrics(printing_font, &printer);
  const qreal height = std::max<qreal>(metrics.lineSpacing(), 1);
  const int64_t lines_per_page = std::max<int64_t>(static_cast<int64_t>(area.height() / height), 1);
  // Measured as the view measures its pieces, in the printer's pixels.
  const auto piece_width =
      static_cast<int64_t>(metrics.horizontalAdvance(QString(kLinePieceBytes, QLatin1Char('x'))));
  const PrintLayout layout(text, lines_per_page, piece_width,
                           static_cast<int64_t>(std::ceil(area.width())));
  // The dialog's page range, copies and order count on paper; the preview
  // shows every page once, in order.
  const platform::ui::PrintOrder order =
      platform::ui::ChosenPrintOrder(printer, layout.page_count());
  for (int64_t printed = 0; printed < order.printed_count(); ++printed) {
    const int64_t page = order.page_at(printed);
    if (printed > 0) printer.newPage();
    if (preview && build == Build::tailpane98) {
      const qreal x = printable.left() - paper.left();
      const qreal y = printable.top() - paper.top();
      QPen dotted(painter.pen().color(), 0, Qt::DotLine);
      painter.save();
      painter.setPen(dotted);
      // Lines at the margins, given in the paper's coordinates.
      for (qreal top : {2 * y, paper.height() - 2 * y})
        painter.drawLine(QPointF(-x, top - y), QPointF(kGuideLength, top - y));
      for (qreal left : {2 * x, paper.width() - 2 * x})
        painter.drawLine(QPointF(left - x, -y), QPointF(left - x, kGuideLength));
      painter.restore();
    }
    painter.save();
    painter.setClipRect(area);
    const IndexRange lines = layout.lines_of(page);
    for (int64_t line = lines.begin; line < lines.end; ++line) {
      const qreal baseline =
          area.top() + static_cast<qreal>(line - lines.begin) * height + metrics.ascent();
      for (const PlacedPiece& piece : layout.pieces_of(line)) {
        painter.drawText(QPointF(area.left() + static_cast<qreal>(piece.left), baseline),
                         shown_text(text.line_text(line), piece));
      }
    }
    painter.restore();
  }
  painter.end();
}

}  // namespace tailpane
