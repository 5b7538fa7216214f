/*
 * Opens a storage unit through wellio and walks its logical files until no further one can be
 * opened. For each file it first collects the object names of the ORIGIN, CHANNEL and FRAME sets,
 * then reads the frames as rows of doubles. The walk over the FRAME objects also records which
 * identifier belongs to which name, so it has to come before the frames are read. The results
 * compare by value, so the contents of two units can be checked against each other.
 */
#pragma once
// A DLIS storage unit read back through wellio, the suite's other reader:
// the object names of a logical file's sets and every frame of each frame
// type as doubles, as wellio delivers them.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/startup/library_startup.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"

namespace plexmoor::test {

struct WellioFile {
  std::map<std::string, std::vector<std::string>> objects;         // set type: object names
  std::map<std::string, std::vector<std::vector<double>>> frames;  // frame type: frames
  bool operator==(const WellioFile&) const = default;
};

// The logical files of the unit at `path`, in order.
inline std::vector<WellioFile> read_with_wellio(const std::string& path) {
  using namespace wellio;
  // A function-local static runs the library start-up once per process, however many units are
  // read, and keeps its result for later calls.
  static const bool started = [] {
    int32_t status = 0;
    LISINI(kQuietStartUp, status);
    return !is_failure(status);
  }();
  // Fatal gtest assertions cannot be used in a function that returns a value, so a failure is
  // recorded here and the reading goes on.
  EXPECT_TRUE(started);
  std::vector<WellioFile> files;
  int32_t status = 0;
  int32_t lu = 0;
  GETDLU(lu, 0, status);
  std::array<int32_t, 6> parameters = {0x28000000, 16384, 6250, 128, 128, 2};
  int32_t format = 0;
  OPENSU(lu, parameters.data(), path, "", format, status);
  EXPECT_EQ(format, 2) << path;
  while (format == 2) {
    int32_t file = -1;
    ALLACX(-1, file, status);
    int32_t sequence = 0;
    TextBuffer<65> name;
    OPNFIL(file, lu, "*", "*", sequence, name.text_arg(), status);
    // A failed opening ends the walk, and the accessor allocated for this attempt is given back
    // first.
    if (is_failure(status)) {
      DEAACX(file, status);
      break;
    }
    int32_t last = 0;
    RDFILE(file, lu, 1, last, status);
    WellioFile& contents = files.emplace_back();
    std::map<int32_t, std::string> frame_names;
    for (const char* type : {"ORIGIN", "CHANNEL", "FRAME"}) {
      std::vector<std::string>& names = contents.objects[type];
      int32_t set = -1;
      ALLACX(file, set, status);
      FNDSET(set, "*", type, 2, status);
      for (INIOBJ(set, status); status == 0; NXTOBJ(set, 1, status)) {
        TextBuffer<255> id;
        int32_t ignored = 0;
        CGTOID(id.text_arg(), set, ignored);
        names.emplace_back(id.trimmed());
        if (std::string_view(type) == "FRAME") {
          const int32_t ftid =
              IGTFT(lu, IGTOOR(set, ignored), IGTOCN(set, ignored), id.trimmed(), ignored);
          frame_names[ftid] = names.back();
          // The bare lookup creates an empty entry, so a frame type without frames still counts in
          // a comparison.
          contents.frames[names.back()];
        }
      }
      DEAACX(set, status);
    }
    for (;;) {
      int32_t ftid = 0;
      int32_t number = 0;
      NXTFRM(lu, ftid, number, status);
      if (is_failure(status)) break;
      std::vector<double>& row = contents.frames[frame_names[ftid]].emplace_back();
      // The number of channels is not asked for: slots are tried from 1 until one gives an error
      // or no elements. The values of all slots are joined in slot order into one flat row.
      for (int32_t slot = 1;; ++slot) {
        int32_t count = 0;
        int32_t elements = 0;
        int32_t s = 0;
        FMGNCH(lu, ftid, slot, count, elements, s);
        if (severity_of(s) > 2 || elements < 1) break;
        std::vector<double> values(static_cast<std::size_t>(elements));
        int32_t got = 0;
        FMGDCH(lu, ftid, slot, 1, elements, 0, "\"", values.data(), got, s);
        // Only the values delivered are kept, and a negative count is taken as none.
        row.insert(row.end(), values.begin(), values.begin() + std::max(got, 0));
      }
    }
    DEAACX(file, status);
  }
  CLSSU(lu, 0, status);
  RETDLU(lu, status);
  return files;
}

}  // namespace plexmoor::test
