/*
 * Checks that activating the image fails until yx_Init has run, and that a later activation
 * succeeds despite the earlier failure. Success fills the dictionary with the same atoms that
 * binding the names gives, and lets an ODL message be sent as text.
 */
#include "dlispeek/image.h"

#include <gtest/gtest.h>

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/odl_messages.h"
#include "platform/utilbase/standard_output.h"
#include "platform/valtypes/atoms.h"

namespace {

TEST(Image, ActivationMakesTheOdlMessagesSendableAndBindsTheDictionary) {
  // valtypes starts first; before it the names have no atoms.
  EXPECT_EQ(platform::pkg_ActivateImage(&dlispeek_image), platform::kUtlGenericFailure);
  platform::yx_Init();
  ASSERT_EQ(platform::pkg_ActivateImage(&dlispeek_image), platform::kUtlSuccess);
  EXPECT_STREQ(dlispeek_image.name, "main");
  EXPECT_EQ(odl_atom_dictionary_.atoms[odl_atoms::kBasic], platform::yx_BindAtom("BASIC"));
  EXPECT_EQ(odl_atom_dictionary_.atoms[odl_atoms::k372Proprietary],
            platform::yx_BindAtom("372-PROPRIETARY"));

  // The capture must be in place before the message is sent, or its text would go to the real
  // output.
  platform::StandardOutputCapture output;
  platform::nuq_Send(ODL_FrameReadErrors, 3);
  EXPECT_EQ(output.text(),
            "%ODL-I-FrameReadErrors, 3 error(s) were encountered during reading of frame data.\n");
}

}  // namespace
