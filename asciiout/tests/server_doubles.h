/*
 * Stands in for the units, DLIS, LAS and convert objects, so that a test picks the answers and
 * reads back what it was asked to do without real files. Apart from the index direction call,
 * whose own result the test chooses, the calls here return S_OK, and a scripted failure travels
 * through the hr argument or the status. The doubles hang on one shared module object. The counter
 * and the convert script belong to the test: the doubles hold only a pointer or reference to them,
 * so they must outlive the double.
 */
#pragma once
// Doubles of the conversion server's classes for asciiout's tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "asciicore/asciicore.h"
#include "platform/com/com_object.h"

namespace asciiout_test {

using platform::HRESULT;
using platform::S_OK;

// The static is built on the first call, and because the function is inline the test sources that
// include this header share a single module within one program.
inline platform::ServerModule& doubles_module() {
  static platform::ServerModule module;
  return module;
}

// Units: answers a family of its own and counts the conversions asked for.
class UnitsDouble final : public platform::ComObject<asciicore::IasciioutUnits> {
 public:
  // The counter is neither owned nor reset here; it must be a valid int for as long as conversions
  // may be asked for.
  UnitsDouble(int* conversions) : ComObject(doubles_module()), conversions_(conversions) {}

  HRESULT CheckUnits(const std::string&, bool* Result) override {
    *Result = false;
    return S_OK;
  }
  // The count has to agree with the length of the list: for "S" the answer is "S" and "S2" with a
  // count of 2.
  HRESULT UnitFamily(int16_t* Count, const std::string& Unit, std::vector<std::string>* ppArray) override {
    *ppArray = {Unit, Unit + "2"};
    *Count = 2;
    return S_OK;
  }
  // Doubling, whatever the two units are, makes a converted value easy to tell from one passed
  // through: 12.5 would come back as 25.
  HRESULT UnitConvert(double InValue, const std::string&, const std::string&, double* Result) override {
    ++*conversions_;
    *Result = InValue * 2;
    return S_OK;
  }

 private:
  int* conversions_;
};

// DLIS: opens every file and answers IndexDirection with `direction_call`.
class DlisDouble final : public platform::ComObject<asciicore::IasciioutDLIS> {
 public:
  // The argument becomes the return value of get_IndexDirection itself, not something written
  // through a pointer.
  explicit DlisDouble(HRESULT direction_call) : ComObject(doubles_module()), direction_call_(direction_call) {}

  HRESULT Open(const std::string&, HRESULT* hr) override { return answer(hr); }
  HRESULT OpenL(const std::string&, int32_t* hr) override {
    *hr = 0;
    return S_OK;
  }
  HRESULT Close(HRESULT* hr) override { return answer(hr); }
  HRESULT CloseL(int32_t* hr) override {
    *hr = 0;
    return S_OK;
  }
  // Reports success but leaves the count and the list as the caller set them, so a caller sees an
  // empty answer only if it started from one.
  HRESULT GetParameters(int16_t*, platform::UnknownList*, HRESULT* hr) override { return answer(hr); }
  HRESULT GetChannels(int16_t*, platform::UnknownList*, HRESULT* hr) override { return answer(hr); }
  // Like the other getters here that only return S_OK, this writes nothing; the caller reads back
  // whatever its variable held before.
  HRESULT get_StartIndex(double*) override { return S_OK; }
  HRESULT get_StopIndex(double*) override { return S_OK; }
  // The text is written even when the chosen result is a failure, so a caller that looks at the
  // string and not at the result would still see INCREASING.
  HRESULT get_IndexDirection(std::string* pVal) override {
    *pVal = "INCREASING";
    return direction_call_;
  }
  HRESULT get_WellName(std::string*) override { return S_OK; }
  HRESULT get_CreationDate(platform::Variant*) override { return S_OK; }
  HRESULT GetTools(int16_t*, bool, std::vector<std::string>*, HRESULT* hr) override { return answer(hr); }
  HRESULT ToolString(platform::Variant*, std::string*) override { return S_OK; }
  HRESULT get_IndexType(std::string*) override { return S_OK; }
  HRESULT get_IndexUnits(std::string*) override { return S_OK; }
  HRESULT put_IndexUnits(const std::string&) override { return S_OK; }
  HRESULT GetAxis(const std::string&, int16_t*, std::string*, std::string*, bool*, std::string*, int16_t*,
                  int16_t*) override {
    return S_OK;
  }
  HRESULT Validate(std::string*, int16_t*) override { return S_OK; }
  HRESULT get_FileType(std::string*) override { return S_OK; }
  HRESULT get_Product(std::string*) override { return S_OK; }
  HRESULT get_Version(std::string*) override { return S_OK; }
  HRESULT get_FileSize(double*) override { return S_OK; }

 private:
  // Gives success both ways, as the call's result and through hr; hr is written unchecked and must
  // not be null.
  static HRESULT answer(HRESULT* hr) {
    *hr = S_OK;
    return S_OK;
  }

  HRESULT direction_call_;
};

// LAS: Fix answers `fix_hr` and writes nothing.
class LasDouble final : public platform::ComObject<asciicore::IasciioutLAS> {
 public:
  explicit LasDouble(HRESULT fix_hr) : ComObject(doubles_module()), fix_hr_(fix_hr) {}

  HRESULT Close(HRESULT* hr) override {
    *hr = S_OK;
    return S_OK;
  }
  HRESULT Open(const std::string&, HRESULT* hr) override {
    *hr = S_OK;
    return S_OK;
  }
  // The chosen result goes out through hr while the call itself returns S_OK, so code that tests
  // only the return value takes a scripted failure for success.
  HRESULT Fix(const std::string&, const std::string&, HRESULT* hr) override {
    *hr = fix_hr_;
    return S_OK;
  }

 private:
  HRESULT fix_hr_;
};

// What a ConvertDouble was told, and how it answers.
struct ConvertScript {
  // Initialize's setup.
  std::string format;
  // Stays at -7 until Initialize stores a value, which keeps a 0 that was passed apart from a call
  // that never came.
  int32_t canadian = -7;
  std::string output;
  std::string precision;
  double start = 0;
  double stop = 0;
  std::string units;
  double step = 0;
  std::string step_units;
  int32_t wrap = -7;
  double default_value = 0;
  // Written by put_ShowAbsentValues and not by Initialize; -7 means that call was not made.
  int32_t show_absents = -7;
  // SetStepRate's zones: (which, spacing, start).
  struct Zone {
    int16_t which;
    double spacing;
    double start;
  };
  // Grows by one entry for each SetStepRate call, in call order; Initialize does not empty it.
  std::vector<Zone> zones;
  bool closed = false;
  // Answers: Start's hr; Status while running, read this many times;
  // the final Status.
  HRESULT start_hr = S_OK;
  // With 2 here, the first two status reads give S_FALSE and the third gives final_status; with 0
  // the first read is already final.
  int running_reads = 0;
  HRESULT final_status = S_OK;
  // Goes on counting after the final status is reached, so it also tells how often the status was
  // read in all.
  int status_reads = 0;
  // Runs when the run is over (at Close).
  std::function<void()> on_close;
};

// What every convert double answers alike: the index and well header
// properties and the calibration calls are taken and ignored, the expected
// size is 0.
class ConvertDoubleBase : public platform::ComObject<asciicore::IasciioutConvert> {
 public:
  using ComObject::ComObject;

  HRESULT GetExpectedFileSize(int16_t* size) override {
    *size = 0;
    return S_OK;
  }
  HRESULT get_StartIndex(double*) override { return S_OK; }
  HRESULT get_StopIndex(double*) override { return S_OK; }
  HRESULT put_StopIndex(double) override { return S_OK; }
  HRESULT get_IndexUnits(std::string*) override { return S_OK; }
  HRESULT put_IndexUnits(const std::string&) override { return S_OK; }
  HRESULT get_Company(std::string*) override { return S_OK; }
  HRESULT put_Company(const std::string&) override { return S_OK; }
  HRESULT get_Well(std::string*) override { return S_OK; }
  HRESULT put_Well(const std::string&) override { return S_OK; }
  HRESULT get_Location(std::string*) override { return S_OK; }
  HRESULT put_Location(const std::string&) override { return S_OK; }
  HRESULT get_Field(std::string*) override { return S_OK; }
  HRESULT put_Field(const std::string&) override { return S_OK; }
  HRESULT get_Country(std::string*) override { return S_OK; }
  HRESULT put_Country(const std::string&) override { return S_OK; }
  HRESULT get_State(std::string*) override { return S_OK; }
  HRESULT put_State(const std::string&) override { return S_OK; }
  HRESULT get_Province(std::string*) override { return S_OK; }
  HRESULT put_Province(const std::string&) override { return S_OK; }
  HRESULT get_UWI(std::string*) override { return S_OK; }
  HRESULT put_UWI(const std::string&) override { return S_OK; }
  HRESULT get_County(std::string*) override { return S_OK; }
  HRESULT put_County(const std::string&) override { return S_OK; }
  HRESULT EnableCalData(int16_t) override { return S_OK; }
  HRESULT AddCalibration(int16_t* errors) override {
    *errors = 0;
    return S_OK;
  }
};

// Convert: notes its setup and runs nothing; its Status is 1 for the
// script's reads, then the final status.
class ConvertDouble final : public ConvertDoubleBase {
 public:
  // The script is dereferenced at once, so it must not be null. Two doubles given the same script
  // would share its counters and zones.
  explicit ConvertDouble(ConvertScript* script) : ConvertDoubleBase(doubles_module()), s_(*script) {}

  // Nothing is launched and the read counter is not reset; a failing start_hr is seen only through
  // hr.
  HRESULT Start(HRESULT* hr) override {
    *hr = s_.start_hr;
    return S_OK;
  }
  HRESULT Abort(HRESULT* hr) override {
    *hr = S_OK;
    return S_OK;
  }
  // Keeps only the named arguments; the first string and the lists with their counts are dropped,
  // so a test cannot check them through the script. A second call overwrites the first.
  HRESULT Initialize(const std::string&, const std::string& Format, int32_t Canadian,
                     const std::string& Output_FileName, const std::string& Precision, double Start, double Stop,
                     const std::string& Units, double StepRate, const std::string& StepRateUnits, int16_t,
                     const platform::UnknownList&, int16_t, const platform::UnknownList&, int16_t,
                     const std::vector<std::string>&, int16_t, const std::vector<std::string>&, int32_t AllowWrap,
                     double DefaultValue, HRESULT* hr) override {
    s_.format = Format;
    s_.canadian = Canadian;
    s_.output = Output_FileName;
    s_.precision = Precision;
    s_.start = Start;
    s_.stop = Stop;
    s_.units = Units;
    s_.step = StepRate;
    s_.step_units = StepRateUnits;
    s_.wrap = AllowWrap;
    s_.default_value = DefaultValue;
    *hr = S_OK;
    return S_OK;
  }
  HRESULT get_CurrentIndex(double*) override { return S_OK; }
  // The counter is compared before it is raised: with running_reads 1, the first read compares 0 <
  // 1 and gives S_FALSE, the second compares 1 < 1 and gives final_status.
  HRESULT get_Status(HRESULT* pVal) override {
    *pVal = s_.status_reads++ < s_.running_reads ? platform::S_FALSE : s_.final_status;
    return S_OK;
  }
  HRESULT Close() override {
    s_.closed = true;
    // The flag is set first, so the callback already finds the script closed. The test for an
    // empty function is needed because calling one throws; a repeated Close runs the callback
    // again.
    if (s_.on_close) s_.on_close();
    return S_OK;
  }
  HRESULT SetStepRate(double Spacing, const std::string&, int16_t WhichOne, int32_t, double StartIndex, double,
                      HRESULT* hr) override {
    // The order follows the Zone members and not the parameters: a spacing of 0.5 for number 2
    // from 1200 is stored as {2, 0.5, 1200}.
    s_.zones.push_back({WhichOne, Spacing, StartIndex});
    *hr = S_OK;
    return S_OK;
  }
  HRESULT put_ShowAbsentValues(int32_t value) override {
    s_.show_absents = value;
    return S_OK;
  }

 private:
  ConvertScript& s_;
};

}  // namespace asciiout_test
