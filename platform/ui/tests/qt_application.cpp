// One application object for the window tests of a test program: made
// before the first test and ended after the last, on the offscreen
// platform that the test main selects.

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "platform_ui_tests";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  QApplication* application_ = nullptr;
};

testing::Environment* const qt_environment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
