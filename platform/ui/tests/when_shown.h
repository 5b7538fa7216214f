#pragma once
// For window tests: looks at the modal dialog that the next call shows, once
// it is up, and ends it (the look must close it).

#include <QtCore/QTimer>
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

}  // namespace platform::ui::test_support
