// The options dialog's extensions: read with their defaults, checked for
// letters at every change, written as they stand.

#include "asciiout/extension_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciiout/tests/window_fixtures.h"
#include "platform/registry/profile.h"

namespace asciiout_test {
namespace {

using asciiout::ExtensionOptions;

// Exercises the options dialog's model for the tab, comma and space extensions, from typed text to
// stored setting to output name. A change is checked and kept in the object, and reaches the
// profile when Save is called; a newly built object reads it back from there. The file table takes
// its extension from the same settings, according to the strip's style.
class ExtensionOptionsTest : public WindowTest {
 protected:
  platform::registry::Profile settings() const { return platform::registry::Profile("DLIS to ASCII"); }
};

TEST_F(ExtensionOptionsTest, LettersPassAndAnythingElseWarnsAtEachChange) {
  ExtensionOptions options(window_.boxes);
  EXPECT_EQ(options.Text(ExtensionOptions::kTab), "xls");
  EXPECT_EQ(options.Text(ExtensionOptions::kComma), "csv");
  EXPECT_EQ(options.Text(ExtensionOptions::kSpace), "prn");
  options.OnTextChanged(ExtensionOptions::kTab, "TXT");
  EXPECT_TRUE(window_.boxes.texts().empty());
  // The whole text is checked at each change, so "d1t" warns again for the digit already in "d1".
  // A warning doesn't undo the change: the text stays as typed.
  options.OnTextChanged(ExtensionOptions::kSpace, "d1");
  options.OnTextChanged(ExtensionOptions::kSpace, "d1t");
  EXPECT_EQ(window_.boxes.texts(), (std::vector<std::string>(2, "Only letters allowed in extension")));
  EXPECT_EQ(options.Text(ExtensionOptions::kSpace), "d1t");
}

TEST_F(ExtensionOptionsTest, OkWritesTheTextsAndAnEmptyOneShowsItsDefaultNextTime) {
  {
    ExtensionOptions options(window_.boxes);
    options.OnTextChanged(ExtensionOptions::kTab, "TXT");
    options.OnTextChanged(ExtensionOptions::kComma, "");
    options.Save();
  }
  EXPECT_EQ(settings().get_string("Settings", "TabFileExtension", ""), "TXT");
  // The fallback "missing" tells a stored empty text from no entry at all.
  EXPECT_EQ(settings().get_string("Settings", "CommaFileExtension", "missing"), "");
  const ExtensionOptions again(window_.boxes);
  EXPECT_EQ(again.Text(ExtensionOptions::kTab), "TXT");
  // An empty stored text is replaced by the default on reading, though the profile still holds it
  // empty.
  EXPECT_EQ(again.Text(ExtensionOptions::kComma), "csv");
  // What the file table names its outputs with.
  frame().FileTableStrip().SetStyle(false, "SSTAB");
  EXPECT_EQ(table().GetOutputExtension(), "TXT");
}

}  // namespace
}  // namespace asciiout_test
