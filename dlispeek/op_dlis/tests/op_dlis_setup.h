#pragma once
// Test helpers of the static-data layer: the start-up the lister thread
// does (valtypes, the program's image, wellio, the ODL lock), DLIS sets of
// any type and LIS units built with the fixture builder, and storage-set
// records opened on them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dlispeek/image.h"
#include "dlispeek/op_dlis/logical_unit_io.h"
#include "dlispeek/op_dlis/model_build.h"
#include "dlispeek/op_dlis/model_records.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/step_interface.h"
#include "platform/tape/sim_tape.h"
#include "platform/utilbase/image.h"
#include "platform/utilbase/standard_output.h"
#include "platform/utilbase/texts.h"
#include "platform/valtypes/atoms.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/startup/library_startup.h"

namespace odl_test {

using testsupport::Bytes;
namespace rp66 = testsupport::rp66;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;

// What the lister thread starts before any listing: valtypes, the image
// (message table and atom dictionary), wellio with its catalogue message
// 279 hidden, and the ODL lock. Once per process.
inline void start_layer() {
  static const bool started = [] {
    platform::yx_Init();
    platform::pkg_ActivateImage(&dlispeek_image);
    int32_t status = 0;
    wellio::LISINI(wellio::kQuietStartUp, status);
    wellio::MODLVL(0x61173, -1, status);
    odl_Lock = odl_SemCreate();
    return true;
  }();
  (void)started;
}

// ---- DLIS sets ----

// A value of an object's attribute: its code, elements and units.
struct Value {
  uint8_t code = rp66::ASCII;
  std::vector<rp66::Element> elements{};
  std::string units{};
  Bytes raw{};  // elements already encoded (codes the encoder lacks); count from `count`
  uint32_t count = 0;
};
using Cell = std::optional<Value>;  // none: an absent attribute

struct Object {
  rp66::ObName name;
  std::vector<Cell> values;  // one per template label, in order
};

// A set of any type: the template's labels, then each object with a value
// (or an absent component) per label.
inline Bytes set_body(const std::string& type, const std::vector<std::string>& labels,
                      const std::vector<Object>& objects) {
  dlis::Eflr body;
  body.set(type);
  for (const std::string& label : labels) body.attribute({.label = label});
  for (const Object& object : objects) {
    body.object(object.name);
    for (const Cell& cell : object.values) {
      if (!cell) {
        body.absent_attribute();
        continue;
      }
      const bool raw = !cell->raw.empty();
      dlis::Attribute attribute{
          .count = raw ? cell->count : static_cast<uint32_t>(cell->elements.size()),
          .representation_code = cell->code,
          .value = raw ? cell->raw
                       : rp66::encode(static_cast<rp66::RepCode>(cell->code), cell->elements)};
      if (!cell->units.empty()) attribute.units = cell->units;
      body.attribute(attribute);
    }
  }
  return body.bytes();
}

inline Value text(const std::string& value) { return {rp66::ASCII, {value}}; }
inline Value ident(const std::string& value) { return {rp66::IDENT, {value}}; }
inline Value number(int64_t value, uint8_t code = rp66::UVARI) { return {code, {value}}; }
inline Value real(double value, const std::string& units = "") {
  return {rp66::FSINGL, {value}, units};
}
inline Value names(const std::vector<rp66::ObName>& objects) {
  std::vector<rp66::Element> elements(objects.begin(), objects.end());
  return {rp66::OBNAME, elements};
}

// A DLIS unit whose logical files each hold the records given (type and
// body; the frame data of `frames` after the sets).
struct DlisRecord {
  bool explicitly_formatted = true;
  uint8_t type = 0;
  Bytes body;
};
inline Bytes dlis_unit(const std::vector<std::vector<DlisRecord>>& files,
                       const std::string& set_identifier = "Default Storage Set") {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, set_identifier);
  uint32_t number = 0;
  for (const std::vector<DlisRecord>& records : files) {
    unit.logical_file(++number);
    for (const DlisRecord& record : records) {
      if (record.explicitly_formatted) {
        unit.eflr(record.type, record.body);
      } else {
        unit.iflr(record.type, record.body);
      }
    }
  }
  return unit.bytes();
}

// A tape image of the blocks (records and marks) at `path`; its name for
// the layer is "sim:" and the path.
inline std::string tape_image(const std::filesystem::path& path,
                              const std::vector<testsupport::Block>& blocks) {
  platform::SimTape tape(path.string());
  EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
  for (const testsupport::Block& block : blocks) {
    EXPECT_TRUE((block.mark ? tape.write_file_marks(1) : tape.write_block(block.data)).ok());
  }
  tape.close();
  return "sim:" + path.string();
}

// ---- Storage sets ----

// A storage-set record for the path, with one empty logical-file record,
// as the listing makes it.
inline odl_StorageSet_t* new_set(const std::string& path) {
  odl_StorageSet_t* set = dlu_NewStorageSet();
  set->path = platform::utl_Save_(path.c_str(), __FILE__, __LINE__);
  return set;
}

inline odl_LogicalFile_t* file_at(const odl_StorageSet_t* set, int32_t index) {
  return static_cast<odl_LogicalFile_t*>(platform::yx_NthList(set->logical_files, index));
}
inline odl_Origin_t* origin_at(const odl_LogicalFile_t* file, int32_t index) {
  return static_cast<odl_Origin_t*>(platform::yx_NthList(file->origins, index));
}
inline odl_Frame_t* frame_at(const odl_Origin_t* origin, int32_t index) {
  return static_cast<odl_Frame_t*>(platform::yx_NthList(origin->frames, index));
}
inline odl_Channel_t* channel_at(const odl_Frame_t* frame, int32_t index) {
  return static_cast<odl_Channel_t*>(platform::yx_NthList(frame->channels, index));
}
template <typename Record>
Record* record_at(const platform::yx_List_t* list, int32_t index) {
  return static_cast<Record*>(platform::yx_NthList(list, index));
}

inline std::string shown(const char* text) { return text != nullptr ? text : "(null)"; }

// A test with the layer started, a private folder and the standard output
// captured; frees the storage sets it opened (closing them first).
class OdlTest : public ::testing::Test {
 protected:
  void SetUp() override { start_layer(); }
  void TearDown() override {
    for (odl_StorageSet_t* set : sets_) odl_CloseAndFree(set, true);
  }

  // A set on a file of these bytes, opened with its first logical file
  // read and built with every flag; asserts each step.
  odl_StorageSet_t* built(const Bytes& bytes, const std::string& name = "input.dlis",
                          const platform::yx_List_t* extra_types = nullptr) {
    odl_StorageSet_t* set = opened(bytes, name);
    EXPECT_TRUE(set->open);
    EXPECT_TRUE(odl_OpenNextFile(set));
    EXPECT_TRUE(dlu_ReadNextFile(set, extra_types));
    return set;
  }
  // A set on a file of these bytes, opened (or not).
  odl_StorageSet_t* opened(const Bytes& bytes, const std::string& name = "input.dlis") {
    odl_StorageSet_t* set = kept(new_set(folder.write(name, bytes)));
    odl_OpenStorageSet(set);
    return set;
  }
  odl_StorageSet_t* kept(odl_StorageSet_t* set) {
    sets_.push_back(set);
    return set;
  }

  testsupport::TempFolder folder;
  platform::StandardOutputCapture output;

 private:
  std::vector<odl_StorageSet_t*> sets_;
};

}  // namespace odl_test
