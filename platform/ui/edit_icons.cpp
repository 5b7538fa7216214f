/*
 * Builds three 16 by 16 tool bar icons, each from a theme name and a function that paints a
 * substitute. The substitute is painted on every call, even when the theme has the picture,
 * because it is passed along as the fallback. Painting on a pixmap needs the Qt GUI application to
 * exist already.
 */
#include "platform/ui/edit_icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <functional>

namespace platform::ui {
namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kAccent(0, 96, 192);

QIcon themed_or_drawn(const char* theme_name, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return QIcon::fromTheme(QLatin1String(theme_name), QIcon(pixmap));
}

void page(QPainter& painter, const QRectF& rect) {
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(kPaper);
  // Callers give corners at half pixels: a 1-wide pen centred on 1.5 covers just pixel 1, so
  // antialiasing does not blur the edge.
  painter.drawRect(rect);
}

}  // namespace

QIcon cut_icon() {
  return themed_or_drawn("edit-cut", [](QPainter& painter) {
    painter.setPen(QPen(kInk, 1.5));
    painter.drawLine(QPointF(4, 2), QPointF(11, 11));
    painter.drawLine(QPointF(12, 2), QPointF(5, 11));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kAccent, 1.5));
    painter.drawEllipse(QPointF(4, 12.5), 2.5, 2.5);
    painter.drawEllipse(QPointF(12, 12.5), 2.5, 2.5);
  });
}

QIcon copy_icon() {
  return themed_or_drawn("edit-copy", [](QPainter& painter) {
    page(painter, QRectF(1.5, 1.5, 8, 10));
    // Painted second, so its paper hides the first page's lower right corner.
    page(painter, QRectF(6.5, 4.5, 8, 10));
  });
}

QIcon paste_icon() {
  return themed_or_drawn("edit-paste", [](QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(200, 160, 100));
    painter.drawRect(QRectF(2.5, 2.5, 9, 12));
    painter.setBrush(kAccent);
    painter.drawRect(QRectF(5.5, 1.5, 3, 2));
    page(painter, QRectF(7.5, 6.5, 7, 8));
  });
}

}  // namespace platform::ui
