/*
 * Checks that pointer changes and file opening reach the run state's host and the system's opener.
 * A recording host and a fake opener take their places, and the tests compare what the two
 * recorded. A ScopedHost has to be alive during the calls; the last test sets none up, and so
 * meets the batch host.
 */
#include "lasvet/rules/window_actions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/recording_host.h"
#include "platform/files/temp_files.h"
#include "platform/shell/tests/fake_opener.h"

namespace {

using namespace lasvet;
using lasvet::test_support::RecordingHost;
using lasvet::test_support::ScopedHost;

TEST(WindowActions, ThePointerGoesToTheHost) {
  RecordingHost host;
  ScopedHost scoped(host);
  setMousePointer(kHourglassPointer);
  setMousePointer(kDefaultPointer);
  EXPECT_EQ(host.pointers, (std::vector<int16_t>{11, 0}));
}

TEST(WindowActions, WithoutAnAssociatedProgramTheHostShowsTheOpenWithChoice) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("open").ok());
  platform::test_support::FakeOpener opener(temp.path());
  const std::string las = temp.path() + "/well.las";
  platform::test_support::write_text_file(las, "~Version\r\n");
  RecordingHost host;
  ScopedHost scoped(host);

  struct Case {
    const char* exit;
    bool choiceShown;
  };
  // Exits 3 and 4 count as a missing association. Exit 1 is a failure too, but must not bring up
  // the choice.
  const Case cases[] = {{"0", false}, {"3", true}, {"4", true}, {"1", false}};
  for (const Case& c : cases) {
    opener.exit_with(c.exit);
    // Cleared for each case, or the choice recorded for "3" would still be there for "1".
    host.openWithChoices.clear();
    shellOpenFile(las);
    EXPECT_EQ(host.openWithChoices, c.choiceShown ? std::vector<std::string>{las} : std::vector<std::string>{})
        << c.exit;
  }
  // A refused file is no missing association.
  host.openWithChoices.clear();
  shellOpenFile(temp.path() + "/missing.las");
  EXPECT_TRUE(host.openWithChoices.empty());
  // Four entries for the four exits: the missing file never got as far as the opener.
  EXPECT_EQ(opener.arguments(), std::vector<std::string>(4, las));
}

TEST(WindowActions, TheBatchHostStaysSilent) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("open").ok());
  platform::test_support::FakeOpener opener(temp.path());
  // An exit that makes a recording host show the choice, so the batch host is really put to the
  // test.
  opener.exit_with("3");
  const std::string las = temp.path() + "/well.las";
  platform::test_support::write_text_file(las, "~Version\r\n");
  // Makes sure that no host set by an earlier test is still in place.
  ASSERT_EQ(runState().host, &batchHost());
  shellOpenFile(las);
  EXPECT_EQ(opener.arguments(), std::vector<std::string>{las});
}

}  // namespace
