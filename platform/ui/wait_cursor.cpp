/*
 * Puts Qt's wait cursor on its override stack at construction and pops it at destruction.
 */
#include "platform/ui/wait_cursor.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace platform::ui {

WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace platform::ui
