#pragma once
// Helpers of the device tests: a parent that records the messages raised and
// notified below it, access and label records, and fixture units.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/engine_test_support.h"
#include "framesrv/engine/v66_device.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"

namespace framesrv::test {

// One message as it reached the parent's hook: its id and its text.
struct Message {
  uint32_t id;
  std::string text;
};

// A parent whose hook keeps every message offered below it, and keeps it
// off standard error.
class RecordingParent : public Node {
 public:
  RecordingParent() : Node(nullptr) { SetMessageHook(&RecordingParent::record, this); }

  const std::vector<Message>& messages() const { return messages_; }
  std::vector<uint32_t> ids() const {
    std::vector<uint32_t> out;
    for (const Message& m : messages_) out.push_back(m.id);
    return out;
  }
  void clear() { messages_.clear(); }

 private:
  static int32_t record(e66_Root*, uint32_t id, va_list arguments, void* self) {
    char text[1000] = {};
    va_list copy;
    va_copy(copy, arguments);
    e66_ExpandMessage(text, sizeof text, id, copy);
    va_end(copy);
    static_cast<RecordingParent*>(self)->messages_.push_back({id, text});
    return 0;
  }

  std::vector<Message> messages_;
};

// The fixture of the device tests: the message tables registered, a parent
// that records messages, a private folder.
class DeviceTest : public testing::Test {
 protected:
  void SetUp() override { register_message_tables(); }

  RecordingParent parent_;
  testsupport::TempFolder folder_;
};

// Everything Read delivers until the end of the data, in reads of `step`.
inline testsupport::Bytes read_all(v66_VirtualDevice& device, uint32_t step = 64) {
  testsupport::Bytes all;
  testsupport::Bytes chunk(step);
  for (;;) {
    const uint32_t got = device.Read(chunk.data(), step);
    all.insert(all.end(), chunk.begin(), chunk.begin() + got);
    if (got < step) return all;
  }
}

// The id a call threw, or 0 when it threw none.
template <typename Call>
uint32_t thrown_id(Call&& call) {
  try {
    call();
  } catch (const e66_Exception& thrown) {
    return thrown.id();
  }
  return 0;
}

inline v66_DeviceAccess access_record(const std::string& name, const char* driver, int32_t mode,
                                      FILE* stream = nullptr) {
  v66_DeviceAccess access{};
  std::snprintf(access.name, sizeof access.name, "%s", name.c_str());
  std::snprintf(access.driverType, sizeof access.driverType, "%s", driver);
  access.accessMode = mode;
  access.structure = kStructureUnknown;
  access.stream = stream;
  return access;
}

// A label record for PutSUL: every field as given, texts empty.
inline v66_StorageUnitLabel label_record(int32_t major, int32_t sequence, int32_t edition,
                                         int32_t format, uint32_t longest, const char* identifier) {
  v66_StorageUnitLabel label{};
  label.sequenceNumber = sequence;
  label.majorVersion = major;
  label.formatEdition = edition;
  label.bindingEdition = 1;
  label.recordFormat = format;
  label.maxRecordLength = longest;
  label.producerCode = -1;
  std::snprintf(label.storageSetId, sizeof label.storageSetId, "%s", identifier);
  return label;
}

// What a tape image holds, item by item: a mark, or a block's bytes.
inline std::vector<testsupport::Block> tape_items(const std::string& image) {
  platform::SimTape tape(image);
  EXPECT_TRUE(tape.open(platform::TapeMode::read).ok());
  std::vector<testsupport::Block> items;
  testsupport::Bytes buffer(70000);
  for (;;) {
    const platform::TapeResult result = tape.read_block(buffer);
    if (result.code == platform::TapeCode::file_mark) {
      items.push_back(testsupport::file_mark());
    } else if (result.ok()) {
      items.push_back(testsupport::data_block(
          testsupport::Bytes(buffer.begin(), buffer.begin() + result.count)));
    } else {
      return items;
    }
  }
}

inline testsupport::Bytes joined(std::initializer_list<testsupport::Bytes> parts) {
  testsupport::Bytes out;
  for (const testsupport::Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A small V1 unit: the label and two visible records of a few segments.
inline testsupport::dlis::DlisFile v1_unit(std::size_t longest = 256) {
  using namespace testsupport;
  dlis::DlisFile file({.max_visible_record_length = longest});
  file.label(1, "FIXTURE SET").eflr(0, dlis::file_header_body(1, "MAIN")).iflr(0, Bytes(300, 0x5a));
  return file;
}

// A V2 visible record: its length (4 bytes), FF 02, and `body` bytes of
// `fill` (a hand-made one; the builder writes V1 records).
inline testsupport::Bytes v2_visible_record(uint32_t body, uint8_t fill = 0x33) {
  using namespace testsupport;
  Bytes out;
  put_be32(out, body + 6);
  put_u8(out, 0xFF);
  put_u8(out, 2);
  out.insert(out.end(), body, fill);
  return out;
}

}  // namespace framesrv::test
