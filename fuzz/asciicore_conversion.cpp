/*
 * Drives asciicore's COM-style classes over one file in two separate steps. The load step opens
 * the file, runs the getters and hands back channel names; the conversion step wraps each name in
 * a new channel object, gives the list to a convert object and polls it until its worker stops.
 * Only the names pass between the steps, so the conversion gets the path again and shares no
 * object with the load.
 */
#include "fuzz/asciicore_conversion.h"

#include <chrono>
#include <cstddef>
#include <thread>

#include "asciicore/asciicore.h"
#include "fuzz/input_file.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"

namespace fuzz {

namespace {

using platform::ComPtr;
using platform::HRESULT;

constexpr std::size_t kMostChannels = 64;

}  // namespace

std::vector<std::string> load_with_asciicore(const std::string& path) {
  std::vector<std::string> names;
  ComPtr<asciicore::IasciioutDLIS> object;
  if (platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, object) !=
      platform::S_OK) {
    return names;
  }
  // Starts at 1, which is not S_OK, so an Open that leaves it unwritten counts as a failed load.
  HRESULT hr = 1;
  object->Open(path, &hr);
  if (hr != platform::S_OK) return names;
  std::string message;
  int16_t errors = -1;
  object->Validate(&message, &errors);
  int16_t count = 0;
  platform::UnknownList parameters;
  object->GetParameters(&count, &parameters, &hr);
  platform::UnknownList channels;
  object->GetChannels(&count, &channels, &hr);
  for (const ComPtr<platform::IUnknown>& unknown : channels) {
    ComPtr<asciicore::IasciioutChannel> channel;
    if (!unknown || unknown.query(channel) != platform::S_OK) continue;
    asciicore::tChannel record;
    channel->GetChannel(&record);
    // The cap limits the names, not the reading: with 200 channels, GetChannel still runs for all
    // 200, but only the first 64 names are kept.
    if (names.size() < kMostChannels) names.push_back(record.Name);
  }
  // The values are overwritten or dropped; these calls are here to run the getters on whatever was
  // loaded.
  double index = 0;
  object->get_StartIndex(&index);
  object->get_StopIndex(&index);
  std::string text;
  object->get_IndexDirection(&text);
  object->get_WellName(&text);
  object->get_IndexType(&text);
  object->get_IndexUnits(&text);
  object->Close(&hr);
  return names;
}

void convert_with_asciicore(const std::string& path, const std::vector<std::string>& names,
                            const std::string& style, int32_t allow_wrap) {
  platform::UnknownList list;
  std::vector<ComPtr<asciicore::IasciioutChannel>> channels;
  for (const std::string& name : names) {
    ComPtr<asciicore::IasciioutChannel> channel;
    platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_Channel, channel);
    asciicore::tChannel record;
    record.Name = name;
    record.Precision = "F10.3";
    HRESULT hr = 1;
    channel->SetChannel(&record, &hr);
    list.emplace_back(static_cast<platform::IUnknown*>(channel.get()));
    channels.push_back(std::move(channel));
  }
  ComPtr<asciicore::IasciioutConvert> object;
  if (platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_convert, object) !=
      platform::S_OK) {
    return;
  }
  HRESULT hr = 1;
  // empty_folder runs as an argument here, so an earlier conversion's output.las is gone before
  // this one is set up.
  object->Initialize(path, style, 0, empty_folder("conversion") + "/output.las", "F10.3",
                     -999.25, -999.25, "M", 0.5, "M", 0, {}, static_cast<int16_t>(list.size()), list,
                     0, {}, 0, {}, allow_wrap, -999.25, &hr);
  if (hr != platform::S_OK) return;
  object->Start(&hr);
  // Status is 1 while the worker runs.
  for (HRESULT status = 1; hr == platform::S_OK && status == 1;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    object->get_Status(&status);
  }
  object->Close();
}

}  // namespace fuzz
