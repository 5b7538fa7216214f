/*
 * Checks that activating an image registers its message table and fills its atom array from its
 * names, through a binding function the test supplies. The header starts with a binder that
 * refuses and is then switched to one that works, so one header passes through failure, success
 * and a repeated call.
 */
#include "platform/utilbase/image.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/utilbase/standard_output.h"

namespace {

using platform::kUtlGenericFailure;
using platform::kUtlSuccess;

constexpr platform::MessageEntry kImageEntries[] = {
    {0x60980001, "Started", "%s started", ""},
    {0, nullptr, nullptr, nullptr},
};
constexpr platform::MessageTableHeader kImageTable = {0, "IMG", "IMG_", kImageEntries};
const platform::MessageTableRecord kImageRecord = {&kImageTable};

// Stands in for valtypes: one distinct address per text, or none at all.
std::map<std::string, char>& fake_atoms() {
  // Map nodes stay where they are as entries are added, so an address handed out for a text
  // remains valid and unique.
  static std::map<std::string, char> atoms;
  return atoms;
}
const platform::yx_AtomRecord* fake_bind(const char* text) {
  // The char's address serves only as an identity to compare and is not a real atom record.
  return reinterpret_cast<const platform::yx_AtomRecord*>(&fake_atoms()[text]);
}
const platform::yx_AtomRecord* refuse_bind(const char*) { return nullptr; }

TEST(Image, ActivationRegistersTheTableAndBindsTheDictionaryOnce) {
  const char* const names[] = {"372-BASIC", "CHANNEL", "372-BASIC"};
  // Activation writes one atom per name here, at the same index; the repeated name at 0 and 2 must
  // yield equal atoms.
  const platform::yx_AtomRecord* atoms[3] = {};
  platform::utl_AtomDictionary dictionary = {"test_dictionary_", 3, names, atoms};
  platform::utl_ImageHeader image = {"main", &kImageRecord, &dictionary, refuse_bind};

  // Without atoms to bind the activation fails and may be tried again.
  EXPECT_EQ(platform::pkg_ActivateImage(&image), kUtlGenericFailure);
  image.bind_atom = fake_bind;
  EXPECT_EQ(platform::pkg_ActivateImage(&image), kUtlSuccess);
  EXPECT_EQ(atoms[0], fake_bind("372-BASIC"));
  EXPECT_EQ(atoms[1], fake_bind("CHANNEL"));
  EXPECT_EQ(atoms[2], atoms[0]);

  platform::StandardOutputCapture output;
  // The name and text can only come from the image's table, so this line shows that activation
  // registered it.
  platform::nuq_Send(0x60980001, "dlispeek");
  EXPECT_EQ(output.text(), "%IMG-I-Started, dlispeek started\n");

  // Clearing a slot makes a second binding visible: the repeated call succeeds but must leave the
  // slot null.
  atoms[1] = nullptr;
  EXPECT_EQ(platform::pkg_ActivateImage(&image), kUtlSuccess);  // once only
  EXPECT_EQ(atoms[1], nullptr);
  EXPECT_EQ(platform::pkg_ActivateImage(nullptr), kUtlGenericFailure);
}

}  // namespace
