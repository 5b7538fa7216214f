/*
 * Renders the icon at five sizes and adds each to a new icon twice, as it is and painted at
 * reduced opacity.
 */
#include "platform/ui/faded_icon.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace platform::ui {

namespace {

// How much of the normal picture the disabled one keeps.
constexpr double kDisabledOpacity = 0.3;

}  // namespace

QIcon with_faded_disabled_look(const QIcon& icon) {
  QIcon faded;
  for (int size : {16, 22, 24, 32, 48}) {
    const QPixmap normal = icon.pixmap(size, QIcon::Normal);
    QPixmap disabled(normal.size());
    // Without the same ratio, a picture with ratio 2 would fill only a quarter of the copy.
    disabled.setDevicePixelRatio(normal.devicePixelRatio());
    disabled.fill(Qt::transparent);
    QPainter painter(&disabled);
    painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(0, 0, normal);
    painter.end();
    faded.addPixmap(normal, QIcon::Normal);
    faded.addPixmap(disabled, QIcon::Disabled);
  }
  return faded;
}

}  // namespace platform::ui
