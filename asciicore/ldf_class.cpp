/*
 * Holds one output description in memory and lets a client check it, list its parts, change them
 * and write it back. Validate, GetStepRate and the list getters call read_description before they
 * answer, so a client can ask for content right after Open; the setters, the properties and Write
 * work on description_ as it stands. List methods funnel through hand_out and take_in, properties
 * through get and put. The return value reports only null pointers, while the outcome of the
 * operation itself travels in hr.
 */
#include "asciicore/ldf_class.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "asciicore/asciicore_texts.h"
#include "asciicore/ldf_interface.h"
#include "asciicore/output_description.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_table.h"
#include "platform/com/com_object.h"
#include "platform/files/file.h"

namespace asciicore {
namespace {

using platform::E_INVALIDARG;
using platform::E_POINTER;
using platform::HRESULT;
using platform::S_OK;

// The most entries a list handed out can count (its count is a short).
constexpr size_t kLongestList = INT16_MAX;

class Ldf final : public platform::ComObject<IasciioutLDF> {
 public:
  using ComObject::ComObject;

  // The name is stored before any check, so it replaces the earlier one even when hr reports a
  // failure. After an empty name, Write has no target and answers E_INVALIDARG; after a name that
  // cannot be opened, Write can still create that file. The rest of description_ is not reset
  // here.
  HRESULT Open(const std::string& LDFFileName, HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    description_.file_name = LDFFileName;
    if (LDFFileName.empty()) {
      *hr = E_INVALIDARG;
      return S_OK;
    }
    platform::File file;
    *hr = file.open(LDFFileName, platform::OpenMode::read).ok() ? S_OK : platform::E_UNEXPECTED;
    return S_OK;
  }

  // Open keeps nothing but the name, so there is nothing to release, and description_ stays usable
  // afterwards.
  HRESULT Close(HRESULT* hr) override { return answer(hr, S_OK); }

  HRESULT Validate(std::string* ErrorMessage, int16_t* ErrorCount) override {
    if (ErrorMessage == nullptr || ErrorCount == nullptr) return E_POINTER;
    read_description(description_);
    // The stored counter itself is raised, not a copy. If the read found 0 errors and both lists
    // are empty, the first call reports 1 and the second 2. The text is not touched, so a count
    // above 0 can come with no message of its own.
    if (description_.constants.empty() && description_.curves.empty()) {
      ++description_.errors.count;
    }
    // A count past a short's range stays at its greatest: never 0 or less.
    *ErrorCount = static_cast<int16_t>(std::min<int32_t>(description_.errors.count, INT16_MAX));
    *ErrorMessage = description_.errors.text;
    return S_OK;
  }

  HRESULT Write(HRESULT* hr) override { return answer(hr, write_description(description_)); }

  HRESULT GetParameters(int16_t* ParamCount, platform::UnknownList* ParamInterfaceArray,
                        HRESULT* hr) override {
    // The pointer to member picks the list. Its type must match that of the output argument, or
    // the template does not compile.
    return hand_out(&OutputDescription::constants, ParamCount, ParamInterfaceArray, hr);
  }
  HRESULT GetChannels(int16_t* ChannelCount, platform::UnknownList* ChannelInterfaceArray,
                      HRESULT* hr) override {
    return hand_out(&OutputDescription::curves, ChannelCount, ChannelInterfaceArray, hr);
  }
  HRESULT GetComments(int16_t* ComSize, std::vector<std::string>* CommentArray,
                      HRESULT* hr) override {
    return hand_out(&OutputDescription::comments, ComSize, CommentArray, hr);
  }
  HRESULT GetOther(int16_t* OtherSize, std::vector<std::string>* OtherCommentArray,
                   HRESULT* hr) override {
    return hand_out(&OutputDescription::other_lines, OtherSize, OtherCommentArray, hr);
  }
  HRESULT GetLDFOnlyComments(int16_t* LOSize, std::vector<std::string>* LOCommentArray,
                             HRESULT* hr) override {
    return hand_out(&OutputDescription::ldf_only_comments, LOSize, LOCommentArray, hr);
  }

  HRESULT SetParameters(int16_t Count, const platform::UnknownList& ParamArray,
                        HRESULT* hr) override {
    return take_in(Count, ParamArray, description_.constants, hr);
  }
  HRESULT SetChannels(int16_t Count, const platform::UnknownList& ChannelArray,
                      HRESULT* hr) override {
    return take_in(Count, ChannelArray, description_.curves, hr);
  }
  HRESULT SetComments(int16_t ComSize, const std::vector<std::string>& CommentArray,
                      HRESULT* hr) override {
    return take_in(ComSize, CommentArray, description_.comments, hr);
  }
  HRESULT SetOther(int16_t OtherSize, const std::vector<std::string>& OtherCommentArray,
                   HRESULT* hr) override {
    return take_in(OtherSize, OtherCommentArray, description_.other_lines, hr);
  }
  HRESULT SetLDFOnlyComments(int16_t LOSize, const std::vector<std::string>& LOCommentArray,
                             HRESULT* hr) override {
    return take_in(LOSize, LOCommentArray, description_.ldf_only_comments, hr);
  }

  HRESULT GetStepRate(double* Spacing, std::string* Units, const int16_t* WhichOne,
                      int16_t* TotalSteps, bool* HasIndex, double* StartIndex, double* StopIndex,
                      HRESULT* hr) override {
    if (Spacing == nullptr || Units == nullptr || TotalSteps == nullptr || HasIndex == nullptr ||
        StartIndex == nullptr || StopIndex == nullptr || hr == nullptr) {
      return E_POINTER;
    }
    read_description(description_);
    StepZones& steps = description_.steps;
    // A missing default step is filled in and kept, so a later Write sees it too. The units have
    // to be settled first, because the spacing is looked up by them.
    if (steps.default_spacing == 0) {
      if (steps.units.empty()) steps.units = kUnitFeet;
      steps.default_spacing = default_spacing_for(steps.units);
    }
    // Slot 0 is not a zone of its own. With a count of 3, zones 1 and 2 give their own spacing and
    // start, while -1, 0, 3 or a null pointer give the default spacing and an absent start. The
    // stop is absent in each case, as zones hold only a start.
    const int32_t zone = WhichOne == nullptr ? 0 : *WhichOne;
    *HasIndex = zone >= 1 && zone < steps.count;
    *Spacing = *HasIndex ? steps.spacings[zone] : steps.default_spacing;
    *StartIndex = *HasIndex ? steps.starts[zone] : kAbsentValue;
    *StopIndex = kAbsentValue;
    // The trimmed units are stored as well as returned, so a client that hands them back to
    // SetStepRate passes its exact comparison.
    steps.units = trim(steps.units);
    *Units = steps.units;
    *TotalSteps = static_cast<int16_t>(steps.count);
    *hr = S_OK;
    return S_OK;
  }

  // HasIndex and StopIndex are not used: a zone's start says it all.
  HRESULT SetStepRate(double Spacing, const std::string& Units, int16_t WhichOne, bool,
                      double StartIndex, double, HRESULT* hr) override {
    if (hr == nullptr) return E_POINTER;
    StepZones& steps = description_.steps;
    // Only 0 has a meaning of its own: it empties the list and may change the units. Any other
    // number, 1 or 7 alike, adds to the current list and is not used as a position. An empty Units
    // leaves the stored units alone.
    if (WhichOne == 0) {
      if (!Units.empty()) steps.units = Units;
      if (steps.units.empty() && steps.default_spacing != 0) steps.units = kUnitFeet;
      steps.count = 0;
    }
    // The zone goes in before the units are compared, so E_INVALIDARG in hr does not mean that the
    // list is unchanged.
    steps.insert(Spacing, StartIndex);  // a full list drops the zone
    *hr = Units != steps.units ? E_INVALIDARG : S_OK;
    return S_OK;
  }

  HRESULT SetODFInfo(const std::string& ODFName, HRESULT* hr) override {
    // Checked before the read, so a null hr leaves description_ as it was.
    if (hr == nullptr) return E_POINTER;
    *hr = read_old_description(description_, ODFName);
    return S_OK;
  }

  // The cast brings the widened field back to a short; -1 for "not set" survives the round trip.
  HRESULT get_Canadian(int16_t* value) override {
    return get(value, static_cast<int16_t>(description_.canadian));
  }
  HRESULT put_Canadian(int16_t value) override { return put(description_.canadian, value); }
  HRESULT get_Format(std::string* value) override { return get(value, description_.format); }
  HRESULT put_Format(const std::string& value) override { return put(description_.format, value); }
  HRESULT get_IsLDF(int32_t* value) override { return get(value, description_.is_ldf); }
  HRESULT get_ODFAllowWrap(int32_t* value) override { return get(value, description_.allow_wrap); }
  HRESULT put_ODFAllowWrap(int32_t value) override { return put(description_.allow_wrap, value); }
  HRESULT get_IndexPrecision(std::string* value) override {
    return get(value, description_.index_precision);
  }
  HRESULT put_IndexPrecision(const std::string& value) override {
    return put(description_.index_precision, value);
  }
  HRESULT get_DesiredDirection(std::string* value) override {
    return get(value, description_.desired_direction);
  }
  HRESULT put_DesiredDirection(const std::string& value) override {
    return put(description_.desired_direction, value);
  }
  HRESULT get_WriteOrigins(int32_t* value) override {
    return get(value, description_.write_origins);
  }
  HRESULT put_WriteOrigins(int32_t value) override {
    return put(description_.write_origins, value);
  }
  HRESULT get_ShowAbsentValues(int32_t* value) override {
    return get(value, description_.show_absent_values);
  }
  HRESULT put_ShowAbsentValues(int32_t value) override {
    return put(description_.show_absent_values, value);
  }

 private:
  // Keeps the two results apart: E_POINTER is returned for a null hr, anything else is reported
  // through it.
  static HRESULT answer(HRESULT* hr, HRESULT outcome) {
    if (hr == nullptr) return E_POINTER;
    *hr = outcome;
    return S_OK;
  }

  // Two type parameters let the interface's type differ from the field's, with the assignment
  // converting.
  template <class Value, class Held>
  static HRESULT get(Value* value, const Held& held) {
    if (value == nullptr) return E_POINTER;
    *value = held;
    return S_OK;
  }

  template <class Held, class Value>
  static HRESULT put(Held& held, const Value& value) {
    held = value;
    return S_OK;
  }

  // A list after the read, with its count; at most a short's worth.
  template <class List>
  HRESULT hand_out(List OutputDescription::*list, int16_t* count, List* out, HRESULT* hr) {
    // Tested before the read, so a call with a null pointer does not touch the file.
    if (count == nullptr || out == nullptr || hr == nullptr) return E_POINTER;
    read_description(description_);
    const List& held = description_.*list;
    // The cap makes the cast to a short lossless: of 40000 entries the first 32767 are handed out,
    // with that count. Read errors do not show in hr, which is S_OK here; Validate reports them.
    const size_t size = std::min(held.size(), kLongestList);
    out->assign(held.begin(), held.begin() + static_cast<ptrdiff_t>(size));
    *count = static_cast<int16_t>(size);
    *hr = S_OK;
    return S_OK;
  }

  // The list becomes the first `count` entries given (as many as there are).
  template <class List>
  static HRESULT take_in(int16_t count, const List& given, List& list, HRESULT* hr) {
    if (hr == nullptr) return E_POINTER;
    // Negative counts must become 0 before the cast, since -1 as a size_t would be huge and select
    // the whole array. With 3 entries given, a count of 5 takes 3, 2 takes the first 2, and -1
    // empties the list.
    const size_t size = std::min(static_cast<size_t>(std::max<int16_t>(count, 0)), given.size());
    list.assign(given.begin(), given.begin() + static_cast<ptrdiff_t>(size));
    *hr = S_OK;
    return S_OK;
  }

  OutputDescription description_;
};

}  // namespace

// Ldf is local to this source file, so other code obtains one through this function.
HRESULT make_ldf(platform::ServerModule& module, const platform::Guid& iid, void** object) {
  return platform::make_object<Ldf>(iid, object, module);
}

}  // namespace asciicore
