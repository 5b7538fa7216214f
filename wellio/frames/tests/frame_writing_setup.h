#pragma once
// Test helpers of frame writing: output units whose FRAME and CHANNEL
// objects are made in the store (DLIS: the file's sets written, so the
// frame types belong to the current output file; LIS: the frame types made
// from the objects, their maps built), and the FDATA records of a closed
// DLIS unit.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_creation.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_writing.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/readwrite_services.h"
#include "wellio/readwrite/set_writer.h"

namespace wellio::test {

// A CHANNEL object made in the store. DLIS codes by number (2 FSINGL, 7
// FDOUBL, 15 USHORT, 19 IDENT ...); LIS ones likewise (68, 65 ...).
struct OutputChannel {
  std::string name;
  int32_t code = 2;
  std::string units{};
  std::vector<int32_t> dimension{1};
  std::vector<int32_t> element_limit{};  // DLIS; empty: DIMENSION's values
};

// A FRAME object and the names of its channels.
struct OutputFrame {
  std::string name = "F";
  std::vector<std::string> channels{};
  std::vector<StoredAttribute> attributes{};
};

class FrameWritingTest : public FrameTest {
 protected:
  // CHANNEL objects of the file at the block in a set of their own (DLIS:
  // with ELEMENT-LIMIT equal to DIMENSION; LIS: OFFSET-IN-FRAME running on),
  // and FRAME objects in another.
  static void store_frames(int32_t file, int32_t origin, bool lis,
                           const std::vector<OutputChannel>& channels,
                           const std::vector<OutputFrame>& frames) {
    const int32_t channel_set = channel_set_in(file);
    int32_t offset = 0;
    for (const OutputChannel& c : channels) {
      StoredAttribute dimension{.label = "DIMENSION"};
      int32_t elements = 1;
      for (const int32_t v : c.dimension) {
        dimension.values.push_back(v);
        elements *= v;
      }
      std::vector<StoredAttribute> values = {{.label = "REPRESENTATION-CODE", .values = {c.code}},
                                             dimension};
      if (lis) {
        values.push_back({.label = "OFFSET-IN-FRAME", .values = {offset}});
        int32_t ignored = 0;
        offset += elements * (c.code == 65 ? 1 : RPS(c.code, ignored));
      } else {
        StoredAttribute limit = dimension;
        limit.label = "ELEMENT-LIMIT";
        if (!c.element_limit.empty()) {
          limit.values.assign(c.element_limit.begin(), c.element_limit.end());
        }
        values.push_back(limit);
      }
      if (!c.units.empty()) values.push_back({.label = "UNITS", .values = {c.units}});
      stored_object(channel_set, origin, c.name, values);
    }
    const int32_t frame_set = frame_set_in(file);
    for (const OutputFrame& f : frames) {
      std::vector<StoredAttribute> attributes = f.attributes;
      if (lis) attributes.push_back({.label = "FRAME-SIZE", .values = {offset}});
      const int32_t frame = stored_object(frame_set, origin, f.name, attributes);
      std::vector<rp66::ObName> names;
      for (const std::string& c : f.channels) names.push_back({static_cast<uint32_t>(origin), 0, c});
      store_channels(frame, names);
    }
  }

  // A DLIS output LU on "out.dlis" with one logical file of these channels
  // and frames, its sets written; the FTIDs of the frames in order. `file`,
  // when given, gets a block on the file.
  std::vector<int32_t> dlis_output(int32_t& lu, const std::vector<OutputChannel>& channels,
                                   const std::vector<OutputFrame>& frames,
                                   int32_t* file_out = nullptr) {
    lu = output_unit("out.dlis");
    int32_t origin = 0;
    const int32_t file = new_file(lu, 1, "MAIN", &origin);
    if (file_out != nullptr) *file_out = file;
    store_frames(file, origin, false, channels, frames);
    int32_t status = -1;
    WRTFIL(file, lu, status);
    EXPECT_EQ(status, 0);
    std::vector<int32_t> ftids;
    for (const OutputFrame& f : frames) {
      ftids.push_back(IGTFT(lu, origin, 0, f.name, status));
      EXPECT_GT(ftids.back(), 0) << status;
    }
    signalled.clear();
    return ftids;
  }
  int32_t dlis_output(int32_t& lu, const std::vector<OutputChannel>& channels) {
    std::vector<std::string> names;
    for (const OutputChannel& c : channels) names.push_back(c.name);
    return dlis_output(lu, channels, {{.name = "F", .channels = names}}).front();
  }

  // A LIS output LU on "out.lis" (1024-byte records) with one logical file
  // of these channels and frames; the FTIDs of the frames in order, their maps built.
  std::vector<int32_t> lis_output(int32_t& lu, const std::vector<OutputChannel>& channels,
                                  const std::vector<OutputFrame>& frames) {
    lu = lis_output_unit("out.lis");
    const int32_t file = new_file(lu, 1, "MAIN");
    int32_t status = -1;
    const int32_t origin = IGTDOR(file, status);
    store_frames(file, origin, true, channels, frames);
    std::vector<int32_t> ftids;
    for (const OutputFrame& f : frames) {
      ftids.push_back(IGTFT(lu, origin, 0, f.name, status));
      EXPECT_GT(ftids.back(), 0) << status;
      FMBFMP(lu, ftids.back(), status);
      EXPECT_LE(severity_of(status), 2) << status;
    }
    signalled.clear();
    return ftids;
  }
  int32_t lis_output(int32_t& lu, const std::vector<OutputChannel>& channels,
                     const std::vector<StoredAttribute>& frame_attributes = {}) {
    std::vector<std::string> names;
    for (const OutputChannel& c : channels) names.push_back(c.name);
    return lis_output(lu, channels, {{.name = "1", .channels = names, .attributes = frame_attributes}})
        .front();
  }

  // The bodies of the FDATA records of a closed DLIS output unit.
  std::vector<Bytes> frame_bodies(int32_t lu) {
    std::vector<Bytes> bodies;
    for (const WrittenRecord& r : closed(lu, "out.dlis")) {
      if (!r.eflr && r.type == 0) bodies.push_back(r.body);
    }
    return bodies;
  }

  // The values of the only frame of a closed DLIS output unit, after the
  // frame type's name and a 1-byte frame number.
  Bytes written_values(int32_t lu, int32_t ftid) {
    const int32_t d = descriptor_of(lu, ftid);
    const auto head = static_cast<std::ptrdiff_t>(frame_word(d, fd_words::kEncodedNameLength) + 1);
    const std::vector<Bytes> bodies = frame_bodies(lu);
    EXPECT_EQ(bodies.size(), 1u);
    if (bodies.empty()) return {};
    return Bytes(bodies[0].begin() + head, bodies[0].end());
  }

  // The signals of a code.
  static int count_signals(int32_t code) {
    int n = 0;
    for (const Signalled& s : signalled) n += s.code == code ? 1 : 0;
    return n;
  }
};

}  // namespace wellio::test
