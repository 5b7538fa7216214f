/*
 * Holds the title in one string shared by the whole process and passes the icon straight to Qt.
 * The drawing half stands apart: it turns letters and a colour into an icon that a caller can hand
 * back to the setter.
 */
#include "platform/ui/program_identity.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>

namespace platform::ui {
namespace {

std::string& stored_title() {
  static std::string title;
  return title;
}

QPixmap lettered_tile(int size, const QString& letters, const QColor& colour) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // At size 32 the edge is 2 and the rectangle runs from 1 to 31: the pen straddles the outline,
  // so the half-edge inset keeps it inside the pixmap.
  const qreal edge = size / 16.0;
  painter.setPen(QPen(colour.darker(140), edge));
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(edge / 2, edge / 2, size - edge, size - edge), 3 * edge, 3 * edge);
  QFont font = painter.font();
  font.setBold(true);
  // Two letters get smaller type to share the width: at size 16, 7 pixels against 10 for one.
  font.setPixelSize(letters.size() > 1 ? size * 7 / 16 : size * 10 / 16);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, letters);
  return pixmap;
}

}  // namespace

void set_program_identity(const std::string& title, const QIcon& icon) {
  stored_title() = title;
  QApplication::setWindowIcon(icon);
}

const std::string& program_title() { return stored_title(); }

QIcon lettered_program_icon(const QString& letters, const QColor& colour) {
  QIcon icon;
  for (int size : {16, 32, 48}) icon.addPixmap(lettered_tile(size, letters, colour));
  return icon;
}

}  // namespace platform::ui
