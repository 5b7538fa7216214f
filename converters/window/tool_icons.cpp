/*
 * Supplies the converters' toolbar icons and the program icon. A toolbar icon comes from the
 * desktop theme where it has one, otherwise from the widget style or a small picture painted here;
 * cut, copy and paste come ready-made from the shared edit icons. The program icon depends only on
 * the output extension in the traits.
 */
#include "converters/window/tool_icons.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

#include <functional>
#include <string_view>

#include "platform/ui/edit_icons.h"
#include "platform/ui/program_identity.h"

namespace converters {

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kAccent(0, 96, 192);

// Runs draw on a 16 by 16 canvas, so the callers' coordinates are pixels from 0 to 16. QPixmap
// needs a running GUI application, so the pictures are made on call and not as static objects.
QIcon drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(16, 16);
  // A new pixmap holds undefined pixels until it is filled.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return QIcon(pixmap);
}

QIcon magnifier(bool plus) {
  return drawn([plus](QPainter& painter) {
    painter.setPen(QPen(kInk, 1.5));
    painter.setBrush(QColor(220, 235, 255));
    // The lens spans 2 to 11 on both axes. Its rim crosses the diagonal near 9.7, so the handle
    // starting at 10 meets it.
    painter.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    painter.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
    painter.setPen(QPen(kAccent, 1.5));
    // The horizontal bar is drawn for both icons and alone reads as a minus; the upright crosses
    // it at the lens centre to make a plus.
    painter.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (plus) painter.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
  });
}

QIcon cassette() {
  return drawn([](QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(90, 90, 90));
    // With a pen one pixel wide, edges at half coordinates cover whole pixels and stay sharp under
    // antialiasing.
    painter.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
    painter.setBrush(kPaper);
    painter.drawEllipse(QPointF(5, 8), 2, 2);
    painter.drawEllipse(QPointF(11, 8), 2, 2);
  });
}

}  // namespace

QIcon ToolBarIcon(ToolIcon icon, const QStyle& style) {
  // The fallback is an argument, so it is built on every call, even when the theme has the named
  // icon.
  const auto themed = [](const char* name, const QIcon& fallback) {
    return QIcon::fromTheme(QLatin1String(name), fallback);
  };
  switch (icon) {
    case ToolIcon::options:
      return themed("document-properties", style.standardIcon(QStyle::SP_FileDialogDetailedView));
    case ToolIcon::disk_input:
      return themed("document-open", style.standardIcon(QStyle::SP_DialogOpenButton));
    case ToolIcon::tape_input:
      return themed("media-tape", cassette());
    case ToolIcon::convert:
      return themed("media-playback-start", style.standardIcon(QStyle::SP_MediaPlay));
    case ToolIcon::stop:
      return themed("media-playback-pause", style.standardIcon(QStyle::SP_MediaPause));
    case ToolIcon::abort:
      return themed("process-stop", style.standardIcon(QStyle::SP_BrowserStop));
    case ToolIcon::cut:
      return platform::ui::cut_icon();
    case ToolIcon::copy:
      return platform::ui::copy_icon();
    case ToolIcon::paste:
      return platform::ui::paste_icon();
    case ToolIcon::remove_rows:
      return themed("edit-delete", style.standardIcon(QStyle::SP_TrashIcon));
    case ToolIcon::alias_info:
      return themed("dialog-information", style.standardIcon(QStyle::SP_FileDialogInfoView));
    case ToolIcon::view_log:
      return themed("text-x-generic", style.standardIcon(QStyle::SP_FileIcon));
    case ToolIcon::verify:
      return themed("document-print-preview", style.standardIcon(QStyle::SP_DialogApplyButton));
    case ToolIcon::zoom_in:
      return themed("zoom-in", magnifier(true));
    case ToolIcon::zoom_out:
      return themed("zoom-out", magnifier(false));
    case ToolIcon::about:
      return themed("help-about", style.standardIcon(QStyle::SP_MessageBoxInformation));
    case ToolIcon::context_help:
      return themed("help-contextual", style.standardIcon(QStyle::SP_DialogHelpButton));
    // Leaves the switch for the null icon below, as does a value that matches no case.
    case ToolIcon::none:
      break;
  }
  return QIcon();
}

QIcon ProgramIcon(const ProgramTraits& traits) {
  // The match is exact and case-sensitive: "lis" gives DL, while "LIS", ".lis" or another
  // extension gives LD.
  const bool writes_lis = std::string_view(traits.output_extension) == "lis";
  return writes_lis ? platform::ui::lettered_program_icon(QStringLiteral("DL"), QColor(0, 84, 166))
                    : platform::ui::lettered_program_icon(QStringLiteral("LD"), QColor(0, 122, 72));
}

}  // namespace converters
