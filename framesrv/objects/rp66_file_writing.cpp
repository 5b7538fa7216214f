// Rp66File: static data written and rewritten, parameters put back, and
// logical files copied record by record (runs of plain records in a visible
// record copied at the binding, below the object model).

#include <map>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_file.h"
#include "framesrv/objects/rp66_file_holder.h"
#include "framesrv/objects/rp66_library.h"

namespace framesrv {
namespace {

// The identifier of the object's name.
std::string identifier_of(const r66_Object* object) {
  r66_NameRecord name;
  object->GetObname(&name);
  return name.identifier;
}

// Lets the output's devices gather a copy's writes into large blocks while
// the copy runs. A copy that ends hands the blocks on, a failure raising as
// the write would have; one that fails tries to, and a block the file does
// not take fails the output.
class GatheredWrites {
 public:
  explicit GatheredWrites(f66_StorageSet* output) : output_(output) { gather(true); }
  ~GatheredWrites() {
    try {
      gather(false);
    } catch (const e66_Exception&) {
      // The copy fails already; the output is marked failed.
    }
  }
  GatheredWrites(const GatheredWrites&) = delete;
  GatheredWrites& operator=(const GatheredWrites&) = delete;

  void End() {
    gather(false);
    output_ = nullptr;
  }

 private:
  void gather(bool on) {
    if (output_ == nullptr) return;
    for (int32_t index = 0; index < output_->used_slots(); ++index) {
      f66_StorageSetEntry* entry = output_->entry_at(index);
      if (entry != nullptr && entry->IsOpen() != 0) entry->binding().GatherDeviceWrites(on);
    }
  }

  f66_StorageSet* output_;
};

}  // namespace

void Rp66File::WriteFileHeader() {
  if (current() != nullptr) current()->Write(0);
}

void Rp66File::WriteStaticData() {
  if (current() != nullptr) current()->Write(1);
}

void Rp66File::ReWriteFileHeader() {
  if (current() != nullptr) current()->Rewrite(0);
}

void Rp66File::SetSequenceNumber(int32_t number) {
  file_number_ = number;
  if (current() == nullptr) return;
  r66_FileHeaderDescriptor header;
  current()->GetHeader(&header);
  header.sequence_number = static_cast<uint32_t>(number);
  current()->PutHeader(&header);
}

int32_t Rp66File::PutSeqNumberAndFileId(int32_t number, const char* fileId) {
  file_number_ = number;
  r66_LogicalFile* file = current();
  if (file == nullptr) {
    if (fileId != nullptr) file_id_ = fileId;
    return 1;
  }
  r66_FileHeaderDescriptor header;
  file->GetHeader(&header);
  header.sequence_number = static_cast<uint32_t>(number);
  if (fileId != nullptr) {
    e66_CopyName(header.id, fileId, sizeof header.id - 1);
    file_id_ = header.id;
  }
  file->PutHeader(&header);
  if (fileId == nullptr) return 1;
  r66_Object* origin = file->GetDefiningOriginObject();
  if (origin == nullptr) return 1;
  // The new FILE-ID takes the length of the one it replaces, so that the
  // ORIGIN set can be rewritten in place.
  int32_t code = 0;
  int32_t length = 0;
  std::string units;
  platform::Variant present;
  holder_->GetValue(origin, kFileIdLabel, &code, units, present, &length);
  holder_->PutValue(origin, kFileIdLabel, platform::Variant::text(fileId), length);
  return RewriteSets(kOriginSetType);
}

int32_t Rp66File::RewriteSets(const char* setType) {
  caught_id_.reset();
  try {
    refuse_unless_rewritable();
    for (r66_Set* set : sets_of_type(setType)) set->Rewrite();
  } catch (const e66_Exception& thrown) {
    caught_id_ = thrown.id();
    return 0;
  }
  return 1;
}

void Rp66File::refuse_unless_rewritable() {
  // A set rewritten where the unit is not read and written in place would
  // only move the reader back to the set's record.
  if (holder_->session.IsReadWrite() == 0) e66_Raise(&holder_->session, R66::SesNotRewritable);
}

int32_t Rp66File::ReWriteParams(ParamList& params) {
  caught_id_.reset();
  try {
    refuse_unless_rewritable();
  } catch (const e66_Exception& thrown) {
    caught_id_ = thrown.id();
    return 0;
  }
  std::map<std::string, Rp66Param*> by_name;
  for (std::unique_ptr<Rp66Param>& param : params) by_name[param->name_] = param.get();
  const int32_t read = ReadSets();
  const std::optional<uint32_t> read_id = caught_id_;
  r66_LogicalFile* file = current();
  if (file == nullptr) return read;
  bool origin_changed = false;
  bool parameters_changed = false;
  // A text is written in the length it was read with.
  auto put = [this](r66_Object* object, const char* label, const Rp66Param& param) {
    holder_->PutValue(object, label, param.value_, param.text_length_);
  };
  if (r66_Object* origin = file->GetDefiningOriginObject(); origin != nullptr) {
    for (std::unique_ptr<Rp66Param>& param : params) {
      std::string label;
      LookupOriginParam(param->name_, label);
      if (label.empty() || param->modified_ == 0) continue;
      put(origin, label.c_str(), *param);
      origin_changed = true;
    }
  }
  for (r66_Set* set : sets_of_type(kParameterSetType)) {
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_Object* object = set->GetObjectAt(index);
      auto found = by_name.find(identifier_of(object));
      if (found == by_name.end() || found->second->modified_ == 0) continue;
      put(object, kValuesLabel, *found->second);
      parameters_changed = true;
    }
  }
  // The rewriting stops at the first id; the first id caught is kept.
  std::optional<uint32_t> first_id = read_id;
  bool stopped = false;
  auto rewrite = [&](bool changed, const char* type) {
    if (!changed || stopped || RewriteSets(type) == 1) return;
    stopped = true;
    if (!first_id) first_id = caught_id_;
  };
  rewrite(origin_changed, kOriginSetType);
  rewrite(parameters_changed, kParameterSetType);
  caught_id_ = first_id;
  return read == 1 && !stopped ? 1 : 0;
}

int32_t Rp66File::CopyFileA(Rp66File* output, std::atomic<int>* stop, std::atomic<int>* count) {
  r66_LogicalFile* file = current();
  if (file == nullptr || output == nullptr) return 0;
  file->GetCatchAllObject();
  b66_RecordDescriptor descriptor;
  if (file->PeekNextRecord(&descriptor) == 0) return 1;
  r66_Session& from = holder_->session;
  r66_Session& to = output->holder_->session;
  GatheredWrites gathered(to.GetStorageSet());
  int32_t copied = 1;
  while (stop == nullptr || stop->load() != 1) {
    // A record that reaches no output would be lost from the copy unseen.
    if (from.CopyRecord(&to, &descriptor) == 0) {
      copied = 0;
      break;
    }
    if (count != nullptr) count->fetch_add(1);
    // The plain frame-data records behind it in its visible record go
    // without the object model's look at each.
    if (descriptor.explicitly_formatted == 0) from.CopyPlainRecordsTo(&to, stop, count);
    if (file->PeekNextRecord(&descriptor) == 0) break;
  }
  gathered.End();
  return copied;
}

}  // namespace framesrv
