/*
 * Drives the viewer through its automation methods as a client would, by name and with an optional
 * path, against a fake host that records dialogs, message boxes and window showing. An answer has
 * up to two parts: a result for the client, and work in afterwards that the caller runs once the
 * answer is given. The tests therefore look at the host both before and after running that second
 * part.
 */
#include "tailpane/automation.h"

#include <gtest/gtest.h>

#include "tailpane/tests/viewer_fakes.h"

namespace {

using tailpane::AutomationAnswer;
using tailpane::CScrivletApp;
using tailpane::test::write_file;

class AutomationTest : public tailpane::test::ViewerTest {
 protected:
  // Goes by the method's name, as a client does. It dereferences application_, so each test that
  // uses it runs make_viewer first.
  AutomationAnswer call(const std::string& method, const std::string& path = std::string()) {
    const tailpane::AutomationMethod* found = tailpane::find_automation_method(method);
    EXPECT_NE(found, nullptr) << method;
    return tailpane::call_automation(*application_, *found, path);
  }
};

TEST_F(AutomationTest, TheSevenMethodsKeepTheirOrderAndResults) {
  // Each row holds the id, the name, whether the method takes a path and whether it answers with a
  // result.
  const std::vector<std::tuple<int, std::string, bool, bool>> expected = {
      {1, "TailThisFile", true, true},  {2, "ShowWindow", false, false},
      {3, "CloseAll", false, true},     {4, "CloseFile", true, true},
      {5, "OpenFile", true, true},      {6, "HideWindow", false, false},
      {7, "ActivateWindow", true, true}};
  ASSERT_EQ(tailpane::automation_methods().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const tailpane::AutomationMethod& method = tailpane::automation_methods()[i];
    EXPECT_EQ(method.id, std::get<0>(expected[i]));
    EXPECT_EQ(method.name, std::get<1>(expected[i]));
    EXPECT_EQ(method.takes_path, std::get<2>(expected[i]));
    EXPECT_EQ(method.answers, std::get<3>(expected[i]));
  }
  // Method names are matched with regard to letter case, unlike the paths of open files.
  EXPECT_EQ(tailpane::find_automation_method("tailthisfile"), nullptr);
}

TEST_F(AutomationTest, ClientsOpenActivateAndCloseFilesByPath) {
  CScrivletApp& viewer = make_viewer();
  write_file(file("a.log"), "a\n");
  write_file(file("b.log"), "b\n");
  EXPECT_EQ(call("TailThisFile", file("a.log")).result, true);
  EXPECT_EQ(call("OpenFile", file("b.log")).result, true);
  ASSERT_EQ(viewer.windows().size(), 2u);
  // Opening an open file activates its window.
  EXPECT_EQ(call("OpenFile", file("a.log")).result, true);
  EXPECT_EQ(viewer.windows().size(), 2u);
  EXPECT_EQ(viewer.active_window()->document().path(), file("a.log"));
  EXPECT_EQ(call("ActivateWindow", file("b.log")).result, true);
  EXPECT_EQ(viewer.active_window()->document().path(), file("b.log"));
  // The window of a.log is found under A.LOG. The next call spells the name exactly and still
  // answers false, because that window is gone.
  EXPECT_EQ(call("CloseFile", file("A.LOG")).result, true);
  EXPECT_EQ(call("CloseFile", file("a.log")).result, false);
  EXPECT_EQ(call("ActivateWindow", file("a.log")).result, false);
  EXPECT_EQ(call("CloseAll").result, true);
  EXPECT_TRUE(viewer.windows().empty());
  // The false answers above are results for the client only and raise no message box.
  EXPECT_TRUE(host_.boxes.shown().empty());
}

TEST_F(AutomationTest, AnEmptyPathNamesNoWindowButOpensTheDialogAfterTheAnswer) {
  CScrivletApp& viewer = make_viewer();
  write_file(file("a.log"), "a\n");
  ASSERT_NE(viewer.OpenDocumentFile(file("a.log")), nullptr);
  EXPECT_EQ(call("CloseFile").result, false);
  EXPECT_EQ(call("ActivateWindow").result, false);
  EXPECT_EQ(viewer.windows().size(), 1u);

  AutomationAnswer answer = call("OpenFile");
  EXPECT_EQ(answer.result, true);
  // The result is already true although no chooser has been asked for; the dialog waits in
  // afterwards.
  EXPECT_TRUE(host_.choosers.requests().empty());
  ASSERT_TRUE(answer.afterwards);
  answer.afterwards();  // cancelled: still true, nothing opened
  EXPECT_EQ(host_.choosers.requests().size(), 1u);
  EXPECT_EQ(viewer.windows().size(), 1u);
  // TailThisFile treats a missing path the same way: true before any file is chosen.
  EXPECT_EQ(call("TailThisFile").result, true);
}

TEST_F(AutomationTest, AFileThatCannotBeOpenedAnswersFalseAndIsReportedAfterTheAnswer) {
  make_viewer();
  AutomationAnswer answer = call("TailThisFile", file("missing.log"));
  EXPECT_EQ(answer.result, false);
  EXPECT_TRUE(host_.boxes.shown().empty());
  ASSERT_TRUE(answer.afterwards);
  answer.afterwards();
  ASSERT_EQ(host_.boxes.shown().size(), 1u);
  // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
  // the wording after the path open.
  EXPECT_EQ(host_.boxes.shown()[0].text.rfind("Cannot open " + file("missing.log"), 0), 0u);
  // Outside a call, reports show at once again.
  application_->OpenDocumentFile(file("missing.log"));
  EXPECT_EQ(host_.boxes.shown().size(), 2u);
}

TEST_F(AutomationTest, ShowAndHideActOnTheMainWindow) {
  make_viewer();
  // A method that does not answer gives no value at all, which is different from a false result.
  EXPECT_FALSE(call("ShowWindow").result.has_value());
  ASSERT_TRUE(host_.first_showing);
  EXPECT_EQ(host_.first_showing->show_command, 5);
  EXPECT_FALSE(call("HideWindow").result.has_value());
  EXPECT_EQ(host_.hidden, 1);
  // The first showing is recorded in first_showing; this one, after the hiding, is counted in
  // shown_again instead.
  call("ShowWindow");
  EXPECT_EQ(host_.shown_again, 1);
}

}  // namespace
