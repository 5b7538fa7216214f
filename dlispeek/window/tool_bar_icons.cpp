/*
 * Maps a command id to a tool bar icon. Pictures the style already has are taken from it, so they
 * follow the platform's look, while the tape, printer and refresh-all icons are painted by helpers
 * that each start from the same transparent square.
 */
#include "dlispeek/window/tool_bar_icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

#include "dlispeek/frame_commands.h"

namespace ids = dlispeek_commands;

namespace {

constexpr int kSide = 16;

QPixmap blank() {
  QPixmap picture(kSide, kSide);
  // A new QPixmap holds uninitialised pixels, so without this fill, garbage would show around the
  // shapes.
  picture.fill(Qt::transparent);
  return picture;
}

// A tape cassette: the case, its window and the two reels.
QIcon tape_icon() {
  QPixmap picture = blank();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(90, 90, 90));
  // The half-pixel offsets centre the one-pixel pen on whole pixels: the left edge at 0.5 fills
  // column 0 and the right edge at 15.5 fills column 15, which keeps straight lines sharp under
  // antialiasing.
  painter.drawRoundedRect(QRectF(0.5, 3.5, 15, 10), 1.5, 1.5);
  painter.setBrush(QColor(230, 230, 230));
  painter.drawRect(QRectF(3.5, 5.5, 9, 4));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(5.5, 7.5), 1.5, 1.5);
  painter.drawEllipse(QPointF(10.5, 7.5), 1.5, 1.5);
  return QIcon(picture);
}

// A printer: the paper above, the body, the tray below.
QIcon printer_icon() {
  QPixmap picture = blank();
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4.5, 0.5, 7, 6));
  painter.setBrush(QColor(160, 160, 160));
  painter.drawRect(QRectF(0.5, 6.5, 15, 6));
  painter.setBrush(Qt::white);
  // Painted after the body because the two overlap from y 10.5 to 12.5, and the tray must stay in
  // front.
  painter.drawRect(QRectF(3.5, 10.5, 9, 5));
  painter.setPen(QColor(0, 160, 0));
  painter.drawPoint(13, 8);
  return QIcon(picture);
}

// Refresh All: the refresh picture twice, one behind the other.
QIcon refresh_all_icon(const QStyle& style) {
  const QPixmap single = style.standardIcon(QStyle::SP_BrowserReload).pixmap(11, 11);
  QPixmap picture = blank();
  QPainter painter(&picture);
  painter.drawPixmap(0, 0, single);
  // The offset uses the pixmap's real size, since an icon may supply a smaller one than requested.
  // At 11 by 11 the second copy starts at (5, 5) and ends flush with the bottom right corner.
  painter.drawPixmap(kSide - single.width(), kSide - single.height(), single);
  return QIcon(picture);
}

}  // namespace

QIcon ToolBarIcon(const QStyle& style, int id) {
  switch (id) {
    case ids::kOpen:
      return style.standardIcon(QStyle::SP_DialogOpenButton);
    case ids::kOpenTape:
      return tape_icon();
    case ids::kSaveAs:
      return style.standardIcon(QStyle::SP_DialogSaveButton);
    case ids::kOptions:
      return style.standardIcon(QStyle::SP_FileDialogDetailedView);
    case ids::kRefreshCurrent:
      return style.standardIcon(QStyle::SP_BrowserReload);
    case ids::kRefreshAll:
      return refresh_all_icon(style);
    case ids::kPrint:
      return printer_icon();
    case ids::kAbout:
      return style.standardIcon(QStyle::SP_MessageBoxInformation);
    case ids::kContextHelp:
      return style.standardIcon(QStyle::SP_TitleBarContextHelpButton);
    default:
      // An id without a picture gets a null icon, which callers can detect with isNull().
      return QIcon();
  }
}
