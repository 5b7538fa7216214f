#pragma once
// LIS inputs with a data format specification and frames for the
// LIS-to-DLIS frame tests (fixture-builder bytes), and the frames of the
// DLIS output read back through NXTFRM and the getters.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wellio/convert/tests/lis_to_dlis_setup.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/readwrite/file_reading.h"

namespace wellio::test {

// ---- LIS inputs ----------------------------------------------------------------

// A data format specification with the index as first channel: up/down
// flag 255 (increasing), the spacing in feet.
inline Bytes index_first_dfsr(float spacing, const std::vector<lisf::DatumSpec>& channels) {
  return lisf::dfsr_body({{lisf::kUpDownFlagEntry, lisf::LIS66, {255}},
                          lis_spacing_entry(spacing),
                          lis_text_entry(lisf::kFrameSpacingUnitsEntry, "F   ")},
                         channels);
}

// The channels of a file: DEPT (LIS 68 or 73, feet) first, then each
// channel as (name, samples), one LIS 68 value a sample.
inline std::vector<lisf::DatumSpec> depth_and(const std::vector<std::pair<std::string, int>>& others,
                                              uint8_t index_code = lisf::LIS68) {
  std::vector<lisf::DatumSpec> specs = {lis_channel("DEPT", 1, 1, "F")};
  specs[0].representation_code = index_code;
  for (const auto& [name, samples] : others) {
    specs.push_back(lis_channel(name, 1, static_cast<uint8_t>(samples)));
  }
  return specs;
}

// The value a test file gives sample s (from 0) of channel c (from 1) in
// LIS frame f (from 0): exact in LIS 68.
inline float sample_value(int f, int c, int s) { return static_cast<float>(f * 100 + c * 10 + s); }

// LIS frames first..first+count-1 of a file whose channels after the index
// have these sample counts: index start + f x spacing, then the samples.
struct FrameRun {
  double start = 1000.0;
  double spacing = 1.0;
  std::vector<int> samples;  // per channel after the index
  uint8_t indexCode = lisf::LIS68;
};
inline Bytes frames_record(const FrameRun& run, int first, int count) {
  Bytes body;
  for (int f = first; f < first + count; ++f) {
    const double index = run.start + f * run.spacing;
    if (run.indexCode == lisf::LIS73) {
      lisf::put_lis73(body, static_cast<int32_t>(index));
    } else {
      lisf::put_lis68(body, static_cast<float>(index));
    }
    for (std::size_t c = 0; c < run.samples.size(); ++c) {
      for (int s = 0; s < run.samples[c]; ++s) {
        lisf::put_lis68(body, sample_value(f, static_cast<int>(c) + 1, s));
      }
    }
  }
  return body;
}

// A file's static records, its data format specification and `records`
// data records of `per_record` frames each.
inline LisInputFile frames_file(const FrameRun& run, const std::vector<lisf::DatumSpec>& specs,
                                int records, int per_record, LisRecords before = {}) {
  LisInputFile file{.name = "MAIN  .001", .records = std::move(before), .data = false};
  file.records.push_back({lisf::kDataFormatSpecificationType, index_first_dfsr(static_cast<float>(run.spacing), specs)});
  for (int r = 0; r < records; ++r) {
    file.records.push_back({lisf::kNormalDataType, frames_record(run, r * per_record, per_record)});
  }
  return file;
}

// ---- The DLIS output's frames -------------------------------------------------

// The CHANNELS of a FRAME object of the file: "NAME/copy" each.
inline std::vector<std::string> frame_channels(int32_t file, std::string_view frame) {
  std::vector<std::string> names;
  const int32_t block = object_in(file, "FRAME", frame);
  if (block < 0) return names;
  int32_t status = 0;
  const int32_t count = IGTCT(block, "CHANNELS", status);
  for (int32_t k = 1; k <= count; ++k) {
    TextBuffer<255> name;
    CGTVL(name.text_arg(), block, "CHANNELS", 3, "\"", k, status);
    const int32_t copy = IGTVL(block, "CHANNELS", 2, "\"", k, status);
    names.push_back(std::string(name.trimmed()) + "/" + std::to_string(copy));
  }
  return names;
}

struct DlisFrame {
  std::string frameType;      // the FRAME object's name
  std::vector<double> values; // every slot's elements, the index first
};

// What NXTFRM met in the output's first file: "F<name>" for a frame, a set
// among the frames as its type, first object's name, TYPE (MESSAGE) and
// TEXT, "EOD" for an end-of-data record.
struct DlisFrameReading {
  std::vector<std::string> events;
  std::vector<DlisFrame> frames;
  std::vector<DlisFrame> of(const std::string& frame_type) const {
    std::vector<DlisFrame> kept;
    for (const DlisFrame& f : frames) {
      if (f.frameType == frame_type) kept.push_back(f);
    }
    return kept;
  }
};

// Every slot's elements of the current frame, as stored but the index
// (slot 1) in `index_units`.
inline std::vector<double> frame_values(int32_t lu, int32_t ftid, std::string_view index_units) {
  std::vector<double> values;
  for (int32_t slot = 1;; ++slot) {
    int32_t count = 0;
    int32_t elements = 0;
    int32_t status = 0;
    FMGNCH(lu, ftid, slot, count, elements, status);
    if (severity_of(status) > 2 || elements < 1) break;
    std::vector<double> v(static_cast<std::size_t>(elements));
    int32_t number = 0;
    FMGDCH(lu, ftid, slot, 1, elements, 0, slot == 1 ? index_units : "\"", v.data(), number,
           status);
    values.insert(values.end(), v.begin(), v.begin() + std::max(number, 0));
  }
  return values;
}

// Reads the first logical file of the unit on `lu` to its end, the index
// of each frame in `index_units` (as stored unless given).
inline DlisFrameReading read_dlis_frames(int32_t lu, std::string_view index_units = "\"") {
  DlisFrameReading reading;
  const int32_t file = next_logical_file(lu);
  if (file < 0) return reading;
  int32_t status = 0;
  std::map<int32_t, std::string> names;
  int32_t frames = -1;
  ALLACX(file, frames, status);
  SFNSET(frames, "*", "FRAME", 2, status);
  for (SINOBJ(frames, status); status == 0; SNXOBJ(frames, 0, status)) {
    TextBuffer<255> id;
    int32_t ignored = 0;
    CGTOID(id.text_arg(), frames, ignored);
    const int32_t ftid = IGTFT(lu, IGTOOR(frames, ignored), IGTOCN(frames, ignored), id.trimmed(), ignored);
    names[ftid] = std::string(id.trimmed());
  }
  for (int rounds = 0; rounds < 100000; ++rounds) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(lu, ftid, number, status);
    if (!is_failure(status)) {
      reading.events.push_back("F" + names[ftid]);
      reading.frames.push_back({names[ftid], frame_values(lu, ftid, index_units)});
    } else if (status == frame_codes::kEndOfData) {
      reading.events.emplace_back("EOD");
    } else if (status == frame_codes::kEflrMet) {
      int32_t set = -1;
      ALLACX(file, set, status);
      RDGDB(set, lu, status);
      TextBuffer<255> type;
      CGTTYP(type.text_arg(), set, status);
      std::string event(type.trimmed());
      INIOBJ(set, status);
      if (status == 0) {
        TextBuffer<255> id;
        CGTOID(id.text_arg(), set, status);
        event += " " + std::string(id.trimmed());
        if (event.starts_with("MESSAGE")) event += " " + header_value(set, "TYPE");
        event += " " + header_value(set, "TEXT");
      }
      reading.events.push_back(event);
    } else {
      break;
    }
  }
  return reading;
}

}  // namespace wellio::test
