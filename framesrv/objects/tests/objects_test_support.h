#pragma once
// Helpers of the object-model tests: a session whose messages a recording
// parent keeps, storage sets opened through the storage-set and
// storage-unit objects, a logical file for sets made in memory, and the
// sets of a logical file read and written.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/engine/tests/storage_set_test_support.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_storage_set.h"
#include "framesrv/objects/r66_storage_unit.h"
#include "framesrv/objects/r66_template.h"
#include "framesrv/objects/rp66_shared.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"

namespace framesrv::test {

// The messages raised or notified below an object: its hook hands them to
// a recording parent, which keeps them off standard error.
inline int32_t forward_to_recorder(e66_Root*, uint32_t id, va_list arguments, void* recorder) {
  return static_cast<e66_Root*>(recorder)->OfferMessage(id, arguments);
}

// A descriptor of its own count, stored code and units (none for null).
inline r66_AttrDesc own_desc(uint32_t count, e66_Repcode code, const char* units,
                             const char* label = "") {
  r66_AttrDesc desc = framesrv::defaulted_desc();
  desc.CountDefault = 0;
  desc.Count = count;
  desc.RP66RepcodeDefault = 0;
  desc.RP66Repcode = code;
  desc.ValueRepcodeDefault = 0;
  if (units != nullptr) {
    desc.UnitsDefault = 0;
    std::snprintf(desc.Units, sizeof desc.Units, "%s", units);
  }
  std::snprintf(desc.Label, sizeof desc.Label, "%s", label);
  return desc;
}

// A text block from the engine, as attributes take texts.
inline char* engine_text(const char* text) { return framesrv::engine_text(nullptr, text); }

inline r66_FileHeaderDescriptor header_numbered(uint32_t sequence, const char* id = "ID") {
  r66_FileHeaderDescriptor header;
  header.sequence_number = sequence;
  std::snprintf(header.id, sizeof header.id, "%s", id);
  return header;
}

// A set descriptor of that type (and record type, origin, name).
inline r66_SetDescriptor set_descriptor(const char* type, uint8_t recordType = 0,
                                        uint32_t origin = 0, const char* name = "") {
  r66_SetDescriptor descriptor;
  std::snprintf(descriptor.type, sizeof descriptor.type, "%s", type);
  std::snprintf(descriptor.name, sizeof descriptor.name, "%s", name);
  descriptor.record.type = recordType;
  descriptor.origin = origin;
  return descriptor;
}

// The records as an RP66 V2 writer of this library makes them: each set
// with objects carries their number as its further number.
inline std::vector<RecordSpec> with_object_counts(std::vector<RecordSpec> records,
                                                  int32_t version) {
  if (version != 2) return records;
  for (RecordSpec& r : records) {
    if (r.explicitly_formatted && !r.objects.empty()) {
      r.further_number = static_cast<uint32_t>(r.objects.size());
    }
  }
  return records;
}

// Object names one after another, in the version's form.
inline testsupport::Bytes names_of(const std::vector<testsupport::rp66::ObName>& names,
                                   int32_t version) {
  testsupport::Bytes out;
  for (const testsupport::rp66::ObName& name : names) {
    if (version == 2) {
      testsupport::rp66::put_obname_v2(out, name);
    } else {
      testsupport::rp66::put_obname(out, name);
    }
  }
  return out;
}

// A set as the fixture builder writes it: template columns, then objects
// with one attribute component per column (none: an absent attribute).
struct Column {
  std::string label;
  std::optional<uint32_t> count{};
  std::optional<uint8_t> code{};
  std::optional<std::string> units{};
};
struct Row {
  testsupport::rp66::ObName name;
  std::vector<std::optional<testsupport::dlis::Attribute>> attributes;
};
struct SetSpec {
  uint8_t record_type;
  std::string type;
  std::vector<Column> columns;
  std::vector<Row> objects;
};

// The set's body in that version: in V2 the set's type carries `tag`, its
// objects their V2 names, and (countObjects) the set its object count as
// its further number, as this library writes V2 sets.
inline testsupport::Bytes set_body(const SetSpec& set, int32_t version, uint32_t tag,
                                   bool countObjects) {
  testsupport::dlis::Eflr body;
  if (version == 2) {
    body.set_v2({.tag = tag,
                 .type = set.type,
                 .further_number = countObjects ? std::optional<uint32_t>(
                                                      static_cast<uint32_t>(set.objects.size()))
                                                : std::nullopt});
  } else {
    body.set(set.type);
  }
  for (const Column& column : set.columns) {
    body.attribute({.label = column.label,
                    .count = column.count,
                    .representation_code = column.code,
                    .units = column.units});
  }
  for (const Row& row : set.objects) {
    if (version == 2) {
      body.object_v2(row.name);
    } else {
      body.object(row.name);
    }
    for (const std::optional<testsupport::dlis::Attribute>& attribute : row.attributes) {
      if (attribute) {
        body.attribute(*attribute);
      } else {
        body.absent_attribute();
      }
    }
  }
  return body.bytes();
}

// The sets of the file that follow, each read with its objects, up to the
// first record that is no set.
inline std::vector<r66_Set*> read_sets(r66_LogicalFile& file) {
  std::vector<r66_Set*> sets;
  while (r66_Set* set = file.ReadNextSet(1)) {
    set->ReadObjects();
    sets.push_back(set);
  }
  return sets;
}

// A set as text: type, name, kind and (when asked) origin, then the
// template's and each object's attributes: label, count, stored code,
// units, and (an object's) absent or the values. A template's attribute is
// written whole whether present or not: its presence is not shown.
inline std::string describe_set(r66_Set& set, bool withOrigin) {
  std::ostringstream out;
  r66_SetDescriptor descriptor;
  set.GetDescriptor(&descriptor);
  out << descriptor.type << " '" << descriptor.name << "' kind " << descriptor.kind;
  if (withOrigin) out << " origin " << descriptor.origin;
  auto attributes = [&out](const SetMember& member) {
    for (int32_t index = 0; index < member.GetAttributeCount(); ++index) {
      const r66_Attribute* attribute = member.GetAttributeAt(index);
      char label[kLongestAttributeText + 1] = "";
      char units[kLongestAttributeText + 1] = "";
      attribute->GetLabel(label);
      attribute->GetUnits(units);
      out << "\n  " << label << " " << attribute->GetCount() << " " << attribute->GetRP66Repcode()
          << " '" << units << "'";
      if (attribute->IsTemplateAttribute() == 0 && attribute->IsNotAbsent() == 0) {
        out << " absent";
      } else if (const void* values = attribute->GetValues(); values != nullptr) {
        char text[2000] = "";
        e66_PrintValue(nullptr, values, attribute->GetValueRepcode(), attribute->ValueCount(), text,
                       sizeof text, 0, 0);
        out << " = " << text;
      }
    }
  };
  attributes(*set.GetTemplate());
  for (int32_t index = 0; index < set.GetObjectCount(); ++index) {
    r66_Object* object = set.GetObjectAt(index);
    r66_NameRecord name;
    object->GetObname(&name);
    out << "\n object " << name.origin << " " << name.copy << " " << name.identifier;
    attributes(*object);
  }
  return out.str();
}

// The fixture of the object-model tests: the drivers and message tables
// registered, a session whose messages parent_ keeps, and storage sets
// opened through the storage-set and storage-unit objects.
class ObjectsTest : public StorageSetTest {
 protected:
  void SetUp() override {
    StorageSetTest::SetUp();
    new_session();
  }
  void TearDown() override { session_.reset(); }

  // A new session in place of the one there was.
  void new_session() {
    file_ = nullptr;
    session_.reset();
    session_ = std::make_unique<r66_Session>();
    session_->SetMessageHook(&forward_to_recorder, &parent_);
  }

  // A storage-set object of the session with a unit of that descriptor (and
  // label, when given), opened.
  r66_StorageSet* open_storage_set(const std::string& name, int32_t mode,
                                   const char* driver = "FILE",
                                   const v66_StorageUnitLabel* label = nullptr,
                                   const char* identifier = nullptr) {
    r66_StorageSet* storage_set = session_->NewStorageSet();
    if (identifier != nullptr) storage_set->SetIdentifier(identifier);
    const v66_DeviceAccess access = access_record(name, driver, mode);
    r66_StorageUnit* unit = storage_set->NewStorageUnit();
    unit->SetDeviceDescriptor(&access);
    if (label != nullptr) unit->PutLabel(label);
    storage_set->Open();
    return storage_set;
  }

  // A reader of the unit at path through a stream (the CONNECT driver),
  // whose positions cannot be restored. The storage set closes the stream.
  r66_StorageSet* open_stream(const std::string& path) {
    FILE* stream = std::fopen(path.c_str(), "rb");
    EXPECT_NE(stream, nullptr);
    r66_StorageSet* storage_set = session_->NewStorageSet();
    const v66_DeviceAccess access = access_record(path, "CONNECT", kReadShared, stream);
    storage_set->NewStorageUnit()->SetDeviceDescriptor(&access);
    storage_set->Open();
    return storage_set;
  }

  // A reader of the fixture unit: V1 as a disk file, V2 as a tape image.
  r66_StorageSet* open_fixture(const testsupport::dlis::DlisFile& unit, int32_t version) {
    if (version == 1) return open_storage_set(write_unit("in.dlis", unit.bytes()), kReadShared);
    const std::string image = path_of("in.tap");
    {
      platform::SimTape tape(image);
      EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
      for (const testsupport::Block& block : unit.blocks()) {
        EXPECT_TRUE((block.mark ? tape.write_file_marks(1) : tape.write_block(block.data)).ok());
      }
    }
    return open_storage_set("sim:" + image, kReadShared, "TAPE");
  }

  // A new unit written in that version: V1 to a disk file, V2 to a tape
  // image.
  r66_StorageSet* open_output(int32_t version, const char* name = "out") {
    const v66_StorageUnitLabel label = new_label(version, 1, kRecord, 8192);
    if (version == 1) {
      return open_storage_set(path_of((std::string(name) + ".dlis").c_str()), kWriteNewShared,
                              "FILE", &label, "TEST SET");
    }
    return open_storage_set("sim:" + path_of((std::string(name) + ".tap").c_str()), kWriteNewShared,
                            "TAPE", &label, "TEST SET");
  }

  // The session's logical file for sets made in memory (made on first use;
  // an RP66 V1 file of origin 1 unless the session has a version already),
  // and a new set of it.
  r66_LogicalFile* file() {
    if (file_ == nullptr) {
      if (session_->GetRP66Version() == -1) session_->SetRP66Version(1);
      const r66_FileHeaderDescriptor header = header_numbered(1);
      file_ = session_->NewLogicalFile(&header, 1);
    }
    return file_;
  }
  r66_Set* new_set(const char* type = "CHANNEL") {
    const r66_SetDescriptor descriptor = set_descriptor(type);
    return file()->NewSet(&descriptor);
  }

  std::unique_ptr<r66_Session> session_;

 private:
  r66_LogicalFile* file_ = nullptr;
};

}  // namespace framesrv::test
