#pragma once
// For window tests: looks at the modal dialog that the next call shows, once
// it is up, and ends it (the look must close it).

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace platform::ui::test_support {

template <typename Modal>
void when_shown(std::function<void(Modal&)> look) {
  QTimer::singleShot(0, [look] {
    auto* modal = dynamic_cast<Modal*>(QApplication::activeModalWidget());
    ASSERT_NE(modal, nullptr);
    look(*modal);
  });
}

// The title the window system is given for the modal dialog that `call`
// shows (no program name appended); the dialog is closed unanswered.
template <typename Modal>
QString title_shown_by(const std::function<void()>& call) {
  QString title;
  when_shown<Modal>([&title](Modal& modal) {
    title = modal.windowHandle()->title();
    modal.reject();
  });
  call();
  return title;
}

}  // namespace platform::ui::test_support
