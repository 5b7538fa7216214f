/*
 * Creates a Match object and a Param object through the class-object entry point, then checks that
 * Match reports success and leaves its count and list as they came in. The Param serves only as an
 * IUnknown to fill the lists.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"

namespace {

using platform::ComPtr;

TEST(MatchClass, AnswersZeroAndLeavesTheOutputAsPassed) {
  ComPtr<asciicore::IasciioutMatch> match;
  ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_Match, match),
            platform::S_OK);
  ComPtr<asciicore::IasciioutParam> param;
  ASSERT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_Param, param),
            platform::S_OK);
  ComPtr<platform::IUnknown> one;
  ASSERT_EQ(param.query(one), platform::S_OK);
  const platform::UnknownList first = {one};
  const platform::UnknownList second = {one, one};
  platform::UnknownList out = {one};

  int16_t cout = 5;
  // Starts at -1 so that the S_OK expected below proves a write by the call.
  platform::HRESULT hr = -1;
  EXPECT_EQ(match->Match(true, 1, first, 2, second, &cout, &out, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(cout, 5);
  EXPECT_EQ(out, platform::UnknownList{one});

  hr = -1;
  EXPECT_EQ(match->Match(false, 0, {}, 0, {}, nullptr, nullptr, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  // The result pointer is required, while null for the count and list passed above.
  EXPECT_EQ(match->Match(false, 0, {}, 0, {}, &cout, &out, nullptr), platform::E_POINTER);
}

}  // namespace
