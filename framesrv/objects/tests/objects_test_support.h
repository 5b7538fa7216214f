#pragma once
// Helpers of the object-model tests: stand-ins for the logical files and
// sets that the logical files' layer will make (a session that opens and
// makes them, a logical file and a set that keep their children in plain
// lists), a session whose messages a recording parent keeps, storage sets
// opened through the storage-set and storage-unit objects, and a set's
// record read and written the way that layer will do it.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/tests/storage_set_test_support.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_storage_set.h"
#include "framesrv/objects/r66_storage_unit.h"
#include "framesrv/objects/r66_template.h"
#include "platform/tape/sim_tape.h"

namespace framesrv::test {

class TestSet;

// A logical file as the logical files' layer will make it, reduced to what
// the session, sets and set members ask of it.
class TestLogicalFile : public r66_LogicalFile {
 public:
  TestLogicalFile(r66_Session* session, const r66_FileHeaderDescriptor& header, uint32_t origin)
      : r66_LogicalFile(session), header_(header), origin_(origin) {
    session->OnChildAttached(this, kClassLogicalFile);
  }
  ~TestLogicalFile() override;

  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;

  int32_t StateQuery() override { return 0; }
  void StateNotice(int32_t) override {}

  int32_t GetHeader(r66_FileHeaderDescriptor* out) override {
    *out = header_;
    return 1;
  }
  // Writes a FILE-HEADER set of the header's sequence number (a logical
  // file begins on the outputs), as the layer's Write(0) and Write(1) do.
  void Write(int32_t withSets) override {
    writes.push_back(withSets);
    f66_Component c;
    c.kind = F66_FILE_HEADER;
    c.set.type_present = 1;
    copy_text(c.set.type, "FILE-HEADER");
    c.set.sequence_number = header_.sequence_number;
    WriteComponent(&c);
    c = {};
    c.kind = F66_END_OF_LR;
    WriteComponent(&c);
    GetSession()->SetLastWrittenLogicalFile(this);
  }
  r66_Object* FindObject(const char* type, const e66_OBNAME* name) override;
  r66_Object* FindOriginObject(uint32_t origin) override;
  r66_Object* GetFileHeaderObject() override { return file_header_object; }
  r66_Object* GetDefiningOriginObject() override { return defining_origin_object; }
  uint32_t NextCopyNumber() override { return next_copy++; }
  void ForgetInSets(r66_Base* object) override { forgotten.push_back(object); }

  const r66_FileHeaderDescriptor& header() const { return header_; }
  uint32_t origin() const { return origin_; }
  const std::vector<TestSet*>& sets() const { return sets_; }

  std::vector<int32_t> writes;
  std::vector<r66_Base*> forgotten;
  r66_Object* file_header_object = nullptr;
  r66_Object* defining_origin_object = nullptr;
  uint32_t next_copy = 0;
  // The component OpenLogicalFileAt was given.
  f66_Component opened_at;

 private:
  r66_FileHeaderDescriptor header_;
  uint32_t origin_;
  std::vector<TestSet*> sets_;
};

// A set as the logical files' layer will make it: a descriptor, a template
// made with it, objects in attachment order, a filter of refused names.
class TestSet : public r66_Set {
 public:
  explicit TestSet(TestLogicalFile* file, const char* type = "CHANNEL") : r66_Set(file) {
    std::snprintf(descriptor_.type, sizeof descriptor_.type, "%s", type);
    component.kind = F66_SET;
    component.descriptor.explicitly_formatted = 1;
    component.descriptor.type = 3;
    component.set.type_present = 1;
    copy_text(component.set.type, type);
    file->OnChildAttached(this, kClassSet);
    new r66_Template(this);
  }
  // A set of the set component read.
  TestSet(TestLogicalFile* file, const f66_Component& read) : TestSet(file, read.set.type) {
    component = read;
  }
  ~TestSet() override {
    while (!objects_.empty()) delete objects_.back();
    if (r66_LogicalFile* file = GetLogicalFile(); file != nullptr) {
      file->OnChildDetached(this, kClassSet);
    }
    delete template_;
  }

  int32_t OnChildAttached(e66_Root* child, int32_t code) override {
    if (code == kClassTemplate && template_ == nullptr) {
      template_ = static_cast<r66_Template*>(child);
      return 1;
    }
    if (code != kClassObject) return 0;
    objects_.push_back(static_cast<r66_Object*>(child));
    return 1;
  }
  int32_t OnChildDetached(e66_Root* child, int32_t code) override {
    if (code == kClassTemplate && child == template_) {
      template_ = nullptr;
      return 1;
    }
    if (code != kClassObject) return 0;
    for (auto at = objects_.begin(); at != objects_.end(); ++at) {
      if (*at == child) {
        objects_.erase(at);
        return 1;
      }
    }
    return 0;
  }

  int32_t StateQuery() override { return state; }
  // Keeps the notices; throws the id set in throw_on_notice.
  void StateNotice(int32_t code) override {
    notices.push_back(code);
    if (throw_on_notice.has_value()) throw e66_Exception(*throw_on_notice);
  }

  int32_t GetDescriptor(r66_SetDescriptor* out) override {
    if (!descriptor_valid) return 0;
    *out = descriptor_;
    return 1;
  }
  r66_Template* GetTemplate() override { return template_; }
  int32_t GetObjectCount() override { return static_cast<int32_t>(objects_.size()); }
  r66_Object* GetObjectAt(int32_t index) override {
    return index >= 0 && index < GetObjectCount() ? objects_[static_cast<std::size_t>(index)]
                                                  : nullptr;
  }
  r66_Object* FindObject(const r66_NameRecord* name) override {
    for (r66_Object* object : objects_) {
      if (object->NameEquals(name) != 0) return object;
    }
    return nullptr;
  }
  int32_t FilterObject(const r66_NameRecord* name) override {
    for (const std::string& refused : refused_names) {
      if (refused == name->identifier) return 0;
    }
    return 1;
  }
  int32_t IsOfType(int32_t, const char* type) override {
    return type != nullptr && std::strcmp(type, descriptor_.type) == 0 ? 1 : 0;
  }

  const char* type() const { return descriptor_.type; }

  // The set component the set is written with.
  f66_Component component;
  bool descriptor_valid = true;
  int32_t state = 1;
  std::vector<int32_t> notices;
  std::optional<uint32_t> throw_on_notice;
  std::vector<std::string> refused_names;

 private:
  r66_SetDescriptor descriptor_;
  r66_Template* template_ = nullptr;
  std::vector<r66_Object*> objects_;
};

inline TestLogicalFile::~TestLogicalFile() {
  while (!sets_.empty()) delete sets_.back();
  if (r66_Session* session = GetSession(); session != nullptr) {
    session->OnChildDetached(this, kClassLogicalFile);
  }
}

inline int32_t TestLogicalFile::OnChildAttached(e66_Root* child, int32_t code) {
  if (code != kClassSet) return 0;
  sets_.push_back(static_cast<TestSet*>(static_cast<r66_Set*>(child)));
  return 1;
}

inline int32_t TestLogicalFile::OnChildDetached(e66_Root* child, int32_t code) {
  if (code != kClassSet) return 0;
  for (auto at = sets_.begin(); at != sets_.end(); ++at) {
    if (static_cast<r66_Set*>(*at) == child) {
      sets_.erase(at);
      return 1;
    }
  }
  return 0;
}

inline r66_Object* TestLogicalFile::FindObject(const char* type, const e66_OBNAME* name) {
  for (TestSet* set : sets_) {
    if (type != nullptr && set->IsOfType(-1, type) == 0) continue;
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      if (set->GetObjectAt(index)->NameEquals(name) != 0) return set->GetObjectAt(index);
    }
  }
  return nullptr;
}

inline r66_Object* TestLogicalFile::FindOriginObject(uint32_t origin) {
  for (TestSet* set : sets_) {
    if (set->IsOfType(-1, "ORIGIN") == 0) continue;
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_NameRecord name;
      if (set->GetObjectAt(index)->GetObname(&name) != 0 && name.origin == origin) {
        return set->GetObjectAt(index);
      }
    }
  }
  return nullptr;
}

// A session whose logical files are the stand-ins above: each FILE-HEADER
// read opens a new one, each new one for writing is made from its header.
class TestSession : public r66_Session {
 public:
  std::vector<TestLogicalFile*> opened;

 protected:
  r66_LogicalFile* OpenLogicalFileAt(f66_Component* c) override {
    r66_FileHeaderDescriptor header;
    header.sequence_number = c->set.sequence_number;
    auto* file = new TestLogicalFile(this, header, 0);
    file->opened_at = *c;
    opened.push_back(file);
    return file;
  }
  r66_LogicalFile* MakeLogicalFile(const r66_FileHeaderDescriptor* header,
                                   uint32_t origin) override {
    return new TestLogicalFile(this, *header, origin);
  }
};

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
inline char* engine_text(const char* text) {
  const std::size_t length = std::strlen(text);
  auto* block = static_cast<char*>(e66_AllocValues(nullptr, ASCII, 0, length + 1));
  std::memcpy(block, text, length + 1);
  return block;
}

inline r66_FileHeaderDescriptor header_numbered(uint32_t sequence, const char* id = "ID") {
  r66_FileHeaderDescriptor header;
  header.sequence_number = sequence;
  std::snprintf(header.id, sizeof header.id, "%s", id);
  return header;
}

// Writes a set record as the logical files' layer will: the set
// component, the template, each object, the end of the record.
inline void write_set_record(TestSet& set) {
  f66_Component c = set.component;
  set.WriteComponent(&c);
  r66_WriteTemplate(set.GetTemplate());
  for (int32_t index = 0; index < set.GetObjectCount(); ++index) {
    set.GetObjectAt(index)->WriteObject();
  }
  c = kind_only(F66_END_OF_LR);
  set.WriteComponent(&c);
}

// Reads the next set record of the storage set into a new set of the file,
// as the layer's set reader will: the next explicitly formatted record of
// the logical file, its set component, its template, then its objects.
// Null when no set record follows.
inline TestSet* read_set_record(TestLogicalFile& file) {
  f66_Component c;
  if (file.ReadComponent(&c, F66_EFLR) != 1 || file.ReadComponent(&c, F66_SET) != 1) {
    return nullptr;
  }
  auto* set = new TestSet(&file, c);
  r66_MakeTemplate(set, set->GetTemplate());
  for (;;) {
    f66_Component object;
    if (set->ReadComponent(&object, F66_OBJECT) != 1) break;
    r66_MakeObject(set, &object, nullptr, 0);
  }
  return set;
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
    session_ = std::make_unique<TestSession>();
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

  // The session's logical file for sets made in memory (made on first use),
  // and a new set of it.
  TestLogicalFile* file() {
    if (file_ == nullptr) {
      const r66_FileHeaderDescriptor header = header_numbered(1);
      file_ = static_cast<TestLogicalFile*>(session_->NewLogicalFile(&header, 1));
    }
    return file_;
  }
  TestSet* new_set(const char* type = "CHANNEL") { return new TestSet(file(), type); }

  std::unique_ptr<TestSession> session_;

 private:
  TestLogicalFile* file_ = nullptr;
};

}  // namespace framesrv::test
