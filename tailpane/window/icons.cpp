/*
 * Paints the program's small pictures with QPainter instead of loading image files. The helpers
 * draw shapes in a 16 x 16 coordinate box, and drawn runs a drawing function on a fresh
 * transparent pixmap. The public functions combine the helpers, scaling the painter first when the
 * pixmap is larger than the box. Shapes painted later cover earlier ones, so the order of calls
 * decides what lies in front.
 */
#include "tailpane/window/icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <functional>

#include "tailpane/viewer_commands.h"

namespace tailpane {

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kAccent(0, 96, 192);

// Calls `draw` once before returning, so a lambda passed in may capture locals. It must hold a
// function, as an empty one throws when called.
QPixmap drawn(int size, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(size, size);
  // A new QPixmap has undefined contents, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

// A page of text with its lines, in a 16 x 16 box moved by (x, y).
void page(QPainter& painter, qreal x, qreal y, qreal width = 10, qreal height = 13) {
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(kPaper);
  // The half pixel offset centres the one pixel pen on whole pixels at scale 1, which keeps the
  // edges sharp under antialiasing.
  painter.drawRect(QRectF(x + 0.5, y + 0.5, width, height));
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  // Text lines stop short of the lower edge: with y = 0 and height 13 they fall at 3.5, 5.5, 7.5,
  // 9.5 and 11.5, while height 7 leaves room for two.
  for (qreal line = y + 3.5; line < y + height - 1; line += 2)
    painter.drawLine(QPointF(x + 2.5, line), QPointF(x + width - 1.5, line));
}

// Here x is the arrow's centre and y its top. The shape is 8 wide and 8 high, so (11.5, 7.5) fills
// 7.5 to 15.5 both ways, the lower right corner of the box.
void down_arrow(QPainter& painter, qreal x, qreal y) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  QPainterPath arrow;
  arrow.moveTo(x - 1.5, y);
  arrow.lineTo(x + 1.5, y);
  arrow.lineTo(x + 1.5, y + 4);
  arrow.lineTo(x + 4, y + 4);
  arrow.lineTo(x, y + 8);
  arrow.lineTo(x - 4, y + 4);
  arrow.lineTo(x - 1.5, y + 4);
  arrow.closeSubpath();
  painter.drawPath(arrow);
}

// Unlike the arrow, the cross is placed by its upper left corner and is 5 units wide and high.
void cross(QPainter& painter, qreal x, qreal y) {
  painter.setPen(QPen(QColor(192, 0, 0), 2));
  painter.drawLine(QPointF(x, y), QPointF(x + 5, y + 5));
  painter.drawLine(QPointF(x + 5, y), QPointF(x, y + 5));
}

void magnifier(QPainter& painter, qreal x, qreal y) {
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(QColor(220, 235, 255));
  painter.drawEllipse(QPointF(x + 5, y + 5), 4, 4);
  painter.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
  // The handle starts 3 right and 3 down of the centre, about 4.24 away, just outside the lens of
  // radius 4.
  painter.drawLine(QPointF(x + 8, y + 8), QPointF(x + 12, y + 12));
}

void window_frame(QPainter& painter, QRectF rect) {
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(kPaper);
  painter.drawRect(rect);
  // The caption band goes on after the frame and starts half a unit inside its left and top edges,
  // leaving part of the outline visible.
  painter.fillRect(QRectF(rect.left() + 0.5, rect.top() + 0.5, rect.width() - 0.5, 2.5), kAccent);
}

void letter(QPainter& painter, const QString& text, QColor color) {
  painter.setPen(QPen(color, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  QFont font = painter.font();
  // A pixel size keeps the letter inside the 13 unit circle whatever the screen's resolution.
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, text);
}

}  // namespace

QIcon program_icon() {
  QIcon icon;
  // The same drawing is repeated at scales 1, 2 and 3, so the larger icons are painted at full
  // detail instead of being stretched from 16 pixels.
  for (int size : {16, 32, 48}) {
    icon.addPixmap(drawn(size, [size](QPainter& painter) {
      painter.scale(size / 16.0, size / 16.0);
      page(painter, 1, 0, 11, 14);
      down_arrow(painter, 11.5, 7.5);
    }));
  }
  return icon;
}

QIcon command_icon(int id) {
  // The switch just picks the drawing; painting happens once, after it.
  std::function<void(QPainter&)> draw;
  switch (id) {
    case ids::kOpen:
      draw = [](QPainter& painter) {
        painter.setPen(QPen(kInk, 1));
        painter.setBrush(QColor(240, 200, 90));
        painter.drawRect(QRectF(1.5, 4.5, 13, 9));
        painter.drawRect(QRectF(1.5, 2.5, 5, 2));
      };
      break;
    case ids::kUpdate:
      draw = [](QPainter& painter) {
        page(painter, 1, 1);
        down_arrow(painter, 11.5, 7.5);
      };
      break;
    case ids::kUpdateAll:
      draw = [](QPainter& painter) {
        page(painter, 0, 0, 9, 11);
        page(painter, 3, 3, 9, 11);
        down_arrow(painter, 12, 7.5);
      };
      break;
    case ids::kClose:
      draw = [](QPainter& painter) {
        page(painter, 1, 1);
        cross(painter, 9.5, 9.5);
      };
      break;
    case ids::kCloseAll:
      draw = [](QPainter& painter) {
        page(painter, 0, 0, 9, 11);
        page(painter, 3, 3, 9, 11);
        cross(painter, 9.5, 9.5);
      };
      break;
    case ids::kSaveAs:
      draw = [](QPainter& painter) {
        painter.setPen(QPen(kInk, 1));
        painter.setBrush(kAccent);
        painter.drawRect(QRectF(1.5, 1.5, 13, 13));
        painter.setBrush(kPaper);
        painter.drawRect(QRectF(4.5, 1.5, 7, 5));
        painter.drawRect(QRectF(3.5, 9.5, 9, 5));
      };
      break;
    case ids::kSearch:
      draw = [](QPainter& painter) {
        magnifier(painter, 2, 2);
        down_arrow(painter, 3.5, 9);
      };
      break;
    case ids::kFind:
      draw = [](QPainter& painter) {
        page(painter, 0, 0);
        magnifier(painter, 4, 3);
      };
      break;
    case ids::kCopy:
      draw = [](QPainter& painter) {
        page(painter, 0, 0, 9, 11);
        page(painter, 5, 4, 9, 11);
      };
      break;
    case ids::kCascade:
      draw = [](QPainter& painter) {
        window_frame(painter, QRectF(0.5, 0.5, 10, 8));
        window_frame(painter, QRectF(5.5, 6.5, 10, 8));
      };
      break;
    case ids::kTileHorizontal:
      draw = [](QPainter& painter) {
        window_frame(painter, QRectF(0.5, 0.5, 15, 7));
        window_frame(painter, QRectF(0.5, 8.5, 15, 7));
      };
      break;
    case ids::kTileVertical:
      draw = [](QPainter& painter) {
        window_frame(painter, QRectF(0.5, 0.5, 7, 15));
        window_frame(painter, QRectF(8.5, 0.5, 7, 15));
      };
      break;
    case ids::kPrint:
      draw = [](QPainter& painter) {
        page(painter, 4, 0, 8, 7);
        painter.setPen(QPen(kInk, 1));
        painter.setBrush(QColor(180, 180, 180));
        // The body covers the foot of the upper sheet, and the lower sheet is then painted over
        // the body.
        painter.drawRect(QRectF(0.5, 6.5, 15, 6));
        painter.setBrush(kPaper);
        painter.drawRect(QRectF(3.5, 10.5, 9, 5));
      };
      break;
    case ids::kAbout:
      draw = [](QPainter& painter) { letter(painter, QStringLiteral("i"), kAccent); };
      break;
    case ids::kContextHelp:
      draw = [](QPainter& painter) { letter(painter, QStringLiteral("?"), kInk); };
      break;
    default:
      // Leaves before drawn, since `draw` is still empty here.
      return QIcon();
  }
  return QIcon(drawn(16, draw));
}

QPixmap about_frame(int index) {
  // A page with a hand that sweeps round it, one sixteenth of a turn a frame.
  return drawn(32, [index](QPainter& painter) {
    // Doubles the 16 unit box to fill the 32 pixel pixmap.
    painter.scale(2, 2);
    page(painter, 2, 1, 12, 14);
    // The remainder wraps the index, so 16 draws the same hand as 0.
    const double angle = 2 * M_PI * (index % kAboutFrames) / kAboutFrames;
    painter.setPen(QPen(kAccent, 1.5, Qt::SolidLine, Qt::RoundCap));
    // The angle runs clockwise from the top because y grows downwards: frame 0 ends at (8, 3) and
    // frame 4, a quarter turn, at (13, 8).
    painter.drawLine(QPointF(8, 8), QPointF(8 + 5 * std::sin(angle), 8 - 5 * std::cos(angle)));
  });
}

}  // namespace tailpane
