/*
 * Checks how a FontSetting reads a font from a profile and which fields it writes back. Each test
 * loads a setting, with or without values stored first, and compares the font it holds or what a
 * later save left in the profile. The fixture's private configuration root has to be set before
 * the profile is used, which the inherited SetUp does.
 */
#include "tailpane/viewer_settings.h"

#include <gtest/gtest.h>

#include "platform/registry/registry_key.h"
#include "tailpane/tests/viewer_fakes.h"

namespace {

using tailpane::FontSetting;
using tailpane::LogicalFont;

class FontSettingTest : public tailpane::test::ViewerTest {
 protected:
  // A direct open, where 0 means success, tells a missing section from one that merely lacks a
  // value; get_int would return its default for both.
  bool font_section_exists() {
    platform::registry::Key key;
    return key.open(platform::registry::Root::user, "Software\\Veltrane\\ASCII Glimmet\\Font") == 0;
  }
  platform::registry::Profile profile_{"ASCII Glimmet"};
};

TEST_F(FontSettingTest, TheDefaultsAreCourierNewOf12PixelsAndNothingUnchangedIsWritten) {
  FontSetting setting;
  setting.LoadFontSetting(profile_);
  EXPECT_EQ(setting.font(), (LogicalFont{-12, 400, 0, 0, 49, "Courier New"}));
  setting.SaveFontSetting(profile_);
  EXPECT_FALSE(font_section_exists());

  LogicalFont bold = setting.font();
  bold.weight = 700;
  setting.set_font(bold);
  setting.SaveFontSetting(profile_);
  EXPECT_EQ(profile_.get_int("Font", "Weight", 0), 700);
  EXPECT_EQ(profile_.get_int("Font", "Height", 0), 0);  // unchanged: not written
  EXPECT_EQ(profile_.get_string("Font", "FaceName", "none"), "none");
  // What was saved is the new copy: saving again writes nothing new.
  ASSERT_EQ(profile_.write_int("Font", "Weight", 100), 0);
  // The setting and its saved copy both hold 700, so the 100 stored behind their back stays. A
  // save that compared with the profile would put 700 back.
  setting.SaveFontSetting(profile_);
  EXPECT_EQ(profile_.get_int("Font", "Weight", 0), 100);
}

TEST_F(FontSettingTest, StoredValuesAreReadAndAFaceNameIsCutTo31Bytes) {
  ASSERT_EQ(profile_.write_int("Font", "Height", -16), 0);
  ASSERT_EQ(profile_.write_int("Font", "Italic", 1), 0);
  ASSERT_EQ(profile_.write_string("Font", "FaceName", std::string(40, 'F')), 0);
  FontSetting setting;
  setting.LoadFontSetting(profile_);
  // Only the height, italic flag and face name were stored; the weight of 400 and the 49 come from
  // the defaults.
  EXPECT_EQ(setting.font(), (LogicalFont{-16, 400, 1, 0, 49, std::string(31, 'F')}));
}

TEST_F(FontSettingTest, AHeightOfZeroIsNoFontAndTheRestIsNotRead) {
  ASSERT_EQ(profile_.write_int("Font", "Height", 0), 0);
  ASSERT_EQ(profile_.write_int("Font", "Weight", 700), 0);
  FontSetting setting;
  setting.LoadFontSetting(profile_);
  EXPECT_EQ(setting.font(), LogicalFont{});
  // A font chosen later is written whole.
  setting.set_font({-14, 400, 0, 0, 49, "Nimbus Mono PS"});
  setting.SaveFontSetting(profile_);
  EXPECT_EQ(profile_.get_int("Font", "Height", 0), -14);
  // The 700 stored before the load is replaced, as the 400 differs from the empty font that was
  // loaded.
  EXPECT_EQ(profile_.get_int("Font", "Weight", 0), 400);
  EXPECT_EQ(profile_.get_string("Font", "FaceName", ""), "Nimbus Mono PS");
}

}  // namespace
