/*
 * Checks that atoms identify texts by content and case, outlive the caller's text, and can be kept
 * in a typed list. Most checks need yx_Init to have run first. The table cannot be taken down
 * again, so the test of the unstarted state needs a process in which nothing has called yx_Init.
 */
#include "platform/valtypes/atoms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Atoms, OneTextBindsOneAtom) {
  platform::yx_Init();
  platform::yx_Init();  // once is enough; again does nothing
  std::string text = "372-BASIC";
  const platform::yx_Atom basic = platform::yx_BindAtom(text.c_str());
  // Reusing the string's storage shows that the atom does not depend on it: the first text must
  // still bind to the same atom.
  text = "372-CUSTOMER";  // the caller's text may change or go
  EXPECT_EQ(platform::yx_BindAtom("372-BASIC"), basic);
  EXPECT_NE(platform::yx_BindAtom(text.c_str()), basic);
  EXPECT_NE(platform::yx_BindAtom("372-basic"), basic);
  EXPECT_STREQ(platform::yx_AtomText(basic), "372-BASIC");
  // An empty text is a text like others and gets an atom; only a null one gives null.
  EXPECT_NE(platform::yx_BindAtom(""), nullptr);
  EXPECT_EQ(platform::yx_BindAtom(nullptr), nullptr);
}

TEST(Atoms, NoAtomBeforeValtypesIsStarted) {
  EXPECT_EQ(platform::yx_BindAtom("CHANNEL"), nullptr);
  EXPECT_STREQ(platform::yx_AtomText(nullptr), "");
}

TEST(Atoms, AnAtomListHoldsAtoms) {
  platform::yx_Init();
  // Room for 1 and three appends force the list to grow, so the loop has to keep the returned
  // pointer.
  platform::yx_List_t* list = platform::yx_CreateAtomList(1);
  for (const char* property : {"372-BASIC", "AVERAGED", "FILTERED"}) {
    list = platform::yx_AddToAtomList(list, platform::yx_BindAtom(property));
  }
  EXPECT_EQ(list->type, &platform::yx_AtomL_yx);
  EXPECT_EQ(platform::yx_LengthList(list), 3);
  EXPECT_EQ(platform::yx_DatumToAtom(platform::yx_Nth(list, 2)), platform::yx_BindAtom("FILTERED"));
  platform::yx_List_t* single = platform::yx_List(
      &platform::yx_AtomL_yx, {platform::yx_AtomToDatum(platform::yx_BindAtom("X"))});
  EXPECT_EQ(platform::yx_LengthList(single), 1);
  // Deleting a list leaves its atoms alone, because the atom type counts no references.
  platform::yx_DeleteList(single);
  platform::yx_DeleteList(list);
}

}  // namespace
