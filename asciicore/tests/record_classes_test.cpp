/*
 * Drives the Param and Channel objects through their COM interfaces: each is created by way of
 * DllGetClassObject, given a whole record with SetParam or SetChannel, and read back with GetParam
 * or GetChannel. The results are compared struct against struct, so the equality of Parameter and
 * tChannel carries most of the checking. The tests cover the record of a new object, a round trip,
 * a second set over a first, and null arguments. Set calls report twice, by their return value and
 * through an HRESULT pointer, and both are looked at.
 */
#include <gtest/gtest.h>

#include <string>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"

namespace {

using asciicore::IasciioutChannel;
using asciicore::IasciioutParam;
using asciicore::Parameter;
using asciicore::tChannel;
using platform::ComPtr;
using platform::HRESULT;

ComPtr<IasciioutParam> new_param() {
  ComPtr<IasciioutParam> param;
  // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot stand in
  // a function that returns one. A failed creation is recorded and the test runs on with whatever
  // pointer came back.
  EXPECT_EQ(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_Param, param),
            platform::S_OK);
  return param;
}

ComPtr<IasciioutChannel> new_channel() {
  ComPtr<IasciioutChannel> channel;
  EXPECT_EQ(
      platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_Channel, channel),
      platform::S_OK);
  return channel;
}

// Fills the record with values unlike those of an empty one, so that a field lost on the way in or
// out shows in a comparison. A field added to Parameter needs a value here too, or the round trip
// would compare only its default.
Parameter full_parameter(const std::string& obname) {
  Parameter p;
  p.Name = "BHT";
  for (int i = 0; i < asciicore::kOtherNameCount; ++i) p.OtherName[i] = "OTHER" + std::to_string(i);
  p.RequiredUnit = "DEGF";
  p.LISUnit = "DEGC";
  p.DLISUnit = "degC";
  p.Description = "Bottom hole temperature";
  p.Precision = "F10.3";
  p.Tool = "SYSTEM";
  p.UseThisValue = true;
  p.Value = platform::Variant::r8(101.5);
  p.OBName = obname;
  p.Origin = 2;
  p.Copy = 1;
  return p;
}

tChannel full_channel(const std::string& obname) {
  tChannel c;
  c.Name = "GR";
  for (int i = 0; i < asciicore::kOtherNameCount; ++i) c.OtherName[i] = "GR" + std::to_string(i);
  c.RequiredUnit = "GAPI";
  c.LISUnit = "GAPI";
  c.DLISUnit = "gAPI";
  c.Description = "Gamma ray";
  c.Precision = "F10.2";
  c.Tool = "HNGS";
  c.Attributes = "BASIC";
  c.Dimensions = "1";
  c.Axis = "";
  c.OBName = obname;
  // Size 4 here and eClosest below differ from the -1 and eStraightLine of a new record, so
  // neither can pass by being left at its default.
  c.Size = 4;
  c.DimSize = 1;
  c.Origin = 2;
  c.Copy = 0;
  c.AveMethod = asciicore::eClosest;
  return c;
}

TEST(ParamClass, ANewObjectHoldsAnEmptyRecord) {
  ComPtr<IasciioutParam> param = new_param();
  Parameter got = full_parameter("1 0 X");  // every field overwritten
  ASSERT_EQ(param->GetParam(&got), platform::S_OK);
  EXPECT_EQ(got, Parameter());
  EXPECT_EQ(got.Name, "");
  // Index 9 needs kOtherNameCount to be at least 10.
  EXPECT_EQ(got.OtherName[9], "");
  EXPECT_FALSE(got.UseThisValue);
  EXPECT_EQ(got.Value.type(), platform::VT_EMPTY);
  EXPECT_EQ(got.Origin, 0);
  EXPECT_EQ(got.Copy, 0);
}

TEST(ChannelClass, ANewObjectHoldsSizeMinusOneAndStraightLine) {
  ComPtr<IasciioutChannel> channel = new_channel();
  tChannel got = full_channel("1 0 X");
  ASSERT_EQ(channel->GetChannel(&got), platform::S_OK);
  EXPECT_EQ(got, tChannel());
  // The comparison with tChannel() would follow a change of the struct's own defaults; these
  // literals hold the values themselves in place.
  EXPECT_EQ(got.Size, -1);
  EXPECT_EQ(got.DimSize, 0);
  EXPECT_EQ(got.Origin, 0);
  EXPECT_EQ(got.Copy, 0);
  EXPECT_EQ(got.AveMethod, asciicore::eStraightLine);
  EXPECT_EQ(got.OBName, "");
}

// OBName comes back only when it is 1 to 30 characters long.
struct ObNameCase {
  size_t length;
  bool comes_back;
};
// 30 and 31 lie on either side of the limit: a name of 31 characters comes back empty, not
// shortened to 30. For length 0 the flag makes no difference, as the expected name is empty either
// way.
constexpr ObNameCase kObNameCases[] = {{0, true}, {1, true}, {30, true}, {31, false}, {200, false}};

TEST(RecordClasses, GiveBackWhatWasSetWithObNamesUpTo30Characters) {
  for (const ObNameCase& c : kObNameCases) {
    SCOPED_TRACE(c.length);
    const std::string obname(c.length, 'O');
    const std::string comes_out = c.comes_back ? obname : "";
    HRESULT hr = -1;

    ComPtr<IasciioutParam> param = new_param();
    const Parameter set_param = full_parameter(obname);
    ASSERT_EQ(param->SetParam(&set_param, &hr), platform::S_OK);
    EXPECT_EQ(hr, platform::S_OK);
    Parameter expected_param = set_param;
    expected_param.OBName = comes_out;
    // Twice: the object keeps the long name, only what it hands out is cut.
    for (int pass = 0; pass < 2; ++pass) {
      Parameter got;
      ASSERT_EQ(param->GetParam(&got), platform::S_OK);
      EXPECT_EQ(got, expected_param);
    }

    // Back to a failing value, because the SetParam above left S_OK here and SetChannel must be
    // seen to write its own.
    hr = -1;
    ComPtr<IasciioutChannel> channel = new_channel();
    const tChannel set_channel = full_channel(obname);
    ASSERT_EQ(channel->SetChannel(&set_channel, &hr), platform::S_OK);
    EXPECT_EQ(hr, platform::S_OK);
    tChannel expected_channel = set_channel;
    expected_channel.OBName = comes_out;
    tChannel got;
    ASSERT_EQ(channel->GetChannel(&got), platform::S_OK);
    EXPECT_EQ(got, expected_channel);
  }
}

TEST(RecordClasses, ASecondSetReplacesEveryField) {
  ComPtr<IasciioutParam> param = new_param();
  ComPtr<IasciioutChannel> channel = new_channel();
  HRESULT hr = -1;
  const Parameter first_param = full_parameter("2 1 BHT");
  const tChannel first_channel = full_channel("2 0 GR");
  ASSERT_EQ(param->SetParam(&first_param, &hr), platform::S_OK);
  ASSERT_EQ(channel->SetChannel(&first_channel, &hr), platform::S_OK);
  const Parameter empty_param;
  const tChannel empty_channel;
  ASSERT_EQ(param->SetParam(&empty_param, &hr), platform::S_OK);
  ASSERT_EQ(channel->SetChannel(&empty_channel, &hr), platform::S_OK);
  // Filled with the first record, so a get that skipped empty fields would leave old values behind
  // and fail the comparison.
  Parameter got_param = first_param;
  tChannel got_channel = first_channel;
  ASSERT_EQ(param->GetParam(&got_param), platform::S_OK);
  ASSERT_EQ(channel->GetChannel(&got_channel), platform::S_OK);
  EXPECT_EQ(got_param, empty_param);
  EXPECT_EQ(got_channel, empty_channel);
}

TEST(RecordClasses, NullPointersAreRefused) {
  ComPtr<IasciioutParam> param = new_param();
  ComPtr<IasciioutChannel> channel = new_channel();
  const Parameter p = full_parameter("x");
  const tChannel c = full_channel("x");
  // 7 is neither S_OK nor E_POINTER, so the check further down shows that the refused calls left
  // the caller's result untouched.
  HRESULT hr = 7;
  EXPECT_EQ(param->GetParam(nullptr), platform::E_POINTER);
  EXPECT_EQ(param->SetParam(nullptr, &hr), platform::E_POINTER);
  // The record is good and only the result pointer is null, so the refusal has to come before
  // anything is stored; the read at the end checks that.
  EXPECT_EQ(param->SetParam(&p, nullptr), platform::E_POINTER);
  EXPECT_EQ(channel->GetChannel(nullptr), platform::E_POINTER);
  EXPECT_EQ(channel->SetChannel(nullptr, &hr), platform::E_POINTER);
  EXPECT_EQ(channel->SetChannel(&c, nullptr), platform::E_POINTER);
  EXPECT_EQ(hr, 7);
  Parameter got;
  ASSERT_EQ(param->GetParam(&got), platform::S_OK);
  EXPECT_EQ(got, Parameter());  // nothing was stored
}

}  // namespace
