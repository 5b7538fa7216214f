// Writing: components assembled in the shared record buffer and written to
// every output that is open and enabled when the record closes, logical
// files opened and closed on all outputs together, and records copied
// undecoded between storage sets. A failing output keeps its own last error
// while the others go on.

#include <cstring>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/f66_storage_set.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// An exception can carry id 0; the generic failure id takes its place, so the last error kept on
// an output still names a failure.
uint32_t kept_id(const e66_Exception& thrown) {
  return thrown.id() == 0 ? platform::kUtlGenericFailure : thrown.id();
}

}  // namespace

// Maps the component to a kind, opens or closes records and logical files as that kind needs, and
// leaves the encoding to EncodeComponent. Returns 1, or 0 when closing the previous record or
// opening the new one failed on some output. The buffer must exist; otherwise SSNotOpen is raised
// before any state changes.
int32_t f66_StorageSet::WriteComponent(f66_Component* c) {
  if (buffer_ == nullptr) e66_Raise(this, F66::SSNotOpen);
  f66_RecordBuffer& b = buffer();
  b.mark = b.position;
  saved_lf_current_ = lf_current_;
  int32_t kind = c->kind;
  // Only the local kind changes: a plain set typed FILE-HEADER starts a new logical file, while
  // the caller's component keeps its kind.
  if (kind == F66_SET && c->set.type_present != 0 &&
      std::strcmp(c->set.type, kFileHeaderSetType) == 0) {
    kind = F66_FILE_HEADER;
  }
  int32_t result = 1;
  switch (kind) {
    case F66_ANY_COMPONENT:
    case F66_ANY_LR:
      e66_Raise(this, F66::InvalidComponent);
    // Nothing is opened for an EFLR here; the set component that follows opens the record.
    case F66_EFLR:
      break;
    case F66_IFLR:
      c->descriptor.explicitly_formatted = 0;
      result = open_outputs(&c->descriptor);
      // Encoding is skipped only when no output opened and something failed. With two outputs of
      // which one fails, result is 0 and outputs_opened_ is 1, so the component is still encoded
      // for the other. With no eligible output, result stays 1 and it is encoded into the buffer
      // alone.
      if (outputs_opened_ > 0 || result != 0) EncodeComponent(c);
      break;
    case F66_FILE_HEADER: {
      // If the caller has already run OpenLogicalFileOnOutputs, lf_opening_ is 1: this call then
      // closes no output and the next one returns at once, so the logical file just opened is
      // kept.
      CloseLogicalFile();
      OpenLogicalFileOnOutputs(c->set.trailing_length, c->set.sequence_number);
      c->descriptor.explicitly_formatted = 1;
      try {
        result = open_outputs(&c->descriptor);
        if (outputs_opened_ > 0 || result != 0) {
          f66_Component header = *c;
          header.kind = F66_FILE_HEADER;
          // A V1 FILE-HEADER set is written without a name.
          if (version_ == 1) header.set.name_present = 0;
          EncodeComponent(&header);
        }
      } catch (const e66_Exception&) {
        // Cleared on the failure path as well as below; left at 1, it would make the next
        // CloseLogicalFile pass over every output.
        lf_opening_ = 0;
        throw;
      }
      lf_opening_ = 0;
      break;
    }
    case F66_SET:
    case F66_REDUNDANT_SET:
    case F66_REPLACEMENT_SET:
      c->descriptor.explicitly_formatted = 1;
      result = open_outputs(&c->descriptor);
      if (outputs_opened_ > 0 || result != 0) EncodeComponent(c);
      break;
    case F66_OBJECT:
    case F66_ABSENT_ATTRIBUTE:
    case F66_ATTRIBUTE:
      // These belong to the record already open, so they are only added to the buffer; the outputs
      // get them when the record closes.
      EncodeComponent(c);
      break;
    case F66_END_OF_LF:
      CloseLogicalFile();
      break;
    case F66_END_OF_LR:
    case F66_NO_COMPONENT:
      CloseLogicalRecord();
      break;
    default:
      // An unknown kind is reported but not raised, and current_kind_ keeps its former value.
      e66_Notify(this, F66::UnknownComponent);
      return 1;
  }
  current_kind_ = kind;
  return result;
}

// Closes the previous record, then opens a new one on each enabled, open and writable entry.
// Returns 1 only if the close and every attempted open succeeded; outputs_opened_ tells how many
// opened, so callers can go on after a partial failure.
int32_t f66_StorageSet::open_outputs(const b66_RecordDescriptor* d) {
  f66_RecordBuffer& b = buffer();
  // The body of a record still open is in the buffer until the new one
  // begins: every output that has it open, a disabled one too, gets it now.
  int32_t result = close_outputs() ? 1 : 0;
  outputs_opened_ = 0;
  for (int32_t index = 0; index < used_; ++index) {
    f66_StorageSetEntry* entry = entries_[index];
    // The reader of an update is an output too; a read-only one is not.
    if (entry == nullptr || entry->IsEnabled() == 0 || entry->IsOpen() == 0 || !writable(*entry)) {
      continue;
    }
    int32_t opened = 0;
    try {
      opened = entry->OpenLogicalRecord(d);
    } catch (const e66_Exception& thrown) {
      // opened is still 0 here, so the failure also clears result, and the loop goes on to the
      // next output.
      entry->SetLastError(kept_id(thrown));
    }
    b.complete = 1;
    if (opened != 0) {
      ++outputs_opened_;
    } else {
      result = 0;
    }
  }
  // A disabling lasts for one record.
  EnableAllOutputs();
  reset_buffer();
  // Must follow the reset. Without an opened output there is no current record, and GetPosition
  // and EnsureAvailable raise NoCurrentLR.
  if (outputs_opened_ > 0) b.current_record = 1;
  return result;
}

int32_t f66_StorageSet::OpenOutputLogicalRecord(const b66_RecordDescriptor* d) {
  if (buffer_ == nullptr) e66_Raise(this, F66::SSNotOpen);
  return open_outputs(d);
}

// Tries every output even after one fails and reports failure only through the result. Call it
// before reset_buffer, which drops the body the outputs still have to write.
bool f66_StorageSet::close_outputs() {
  bool closed = true;
  for (int32_t index = 0; index < used_; ++index) {
    f66_StorageSetEntry* entry = entries_[index];
    // A reader closes nothing (every record read passes here).
    if (entry == nullptr || entry->read_only() || entry->IsOpen() == 0) continue;
    try {
      if (entry->CloseLogicalRecord() == 0) closed = false;
    } catch (const e66_Exception&) {
      closed = false;
    }
  }
  return closed;
}

void f66_StorageSet::CloseLogicalRecord() {
  const bool closed = close_outputs();
  // The reset comes before the raise, so a failed close does not leave the old body in front of
  // the next record.
  reset_buffer();
  if (!closed) e66_Raise(this, F66::GenericFailure, kCloseLogicalRecordOperation);
}

void f66_StorageSet::CloseLogicalFile() {
  bool closed = true;
  // While a logical file is being opened, the outputs already stand in the new one; closing them
  // would end it before its FILE-HEADER is written.
  if (lf_opening_ == 0) {
    for (int32_t index = 0; index < used_; ++index) {
      f66_StorageSetEntry* entry = entries_[index];
      if (entry == nullptr) continue;
      try {
        entry->CloseLogicalFile();
      } catch (const e66_Exception& thrown) {
        entry->SetLastError(kept_id(thrown));
        closed = false;
      }
    }
  }
  reset_buffer();
  if (!closed) e66_Raise(this, F66::GenericFailure, kCloseLogicalFileOperation);
}

int32_t f66_StorageSet::OpenLogicalFileOnOutputs(int32_t trailingLength, uint32_t sequenceNumber) {
  // A repeated call during the same opening changes nothing, and its arguments are ignored.
  if (lf_opening_ != 0) return lf_opening_;
  for (int32_t index = 0; index < used_; ++index) {
    f66_StorageSetEntry* entry = entries_[index];
    if (entry == nullptr || entry->IsOpen() == 0 || !writable(*entry)) continue;
    // Disabled outputs are included, unlike in open_outputs. An exception leaves the method before
    // lf_opening_ and the sequence number are set.
    entry->OpenLogicalFile(trailingLength, sequenceNumber);
  }
  sequence_number_ = sequenceNumber;
  trailing_length_ = trailingLength;
  lf_opening_ = 1;
  lf_current_ = 1;
  return 1;
}

void f66_StorageSet::CopyLogicalRecordTo(f66_StorageSet* target, const b66_RecordDescriptor* d) {
  f66_StorageSetEntry& reader = reader_or_fail();
  if (buffer_ == nullptr || buffer_->current_record == 0) e66_Raise(this, F66::NoCurrentLR);
  const int32_t sequentialOnly = reader.GetSequentialOnly();
  // A record the target assembled is written before the copy follows it.
  bool copied = target->close_outputs();
  for (int32_t index = 0; index < target->used_; ++index) {
    f66_StorageSetEntry* entry = target->entries_[index];
    if (entry == nullptr || entry->IsEnabled() == 0 || entry->IsOpen() == 0 ||
        !target->writable(*entry)) {
      continue;
    }
    try {
      // The body goes from the reader straight to each output, without being assembled in the
      // target's buffer.
      reader.CopyLogicalRecordBody(sequentialOnly, entry, d);
    } catch (const e66_Exception& thrown) {
      entry->SetLastError(kept_id(thrown));
      copied = false;
    }
  }
  target->reset_buffer();
  // Each failure was reported where it was raised.
  if (!copied) throw e66_Exception(F66::GenericFailure);
}

uint32_t f66_StorageSet::CopyPlainRecordsTo(f66_StorageSet* target, std::atomic<int>* stop,
                                            std::atomic<int>* count) {
  // Returning 0 means nothing was copied. The run must start from a current IFLR, with a reader
  // that is not also an output, as it is in an update.
  if (reader_ == nullptr || buffer_ == nullptr || buffer_->current_record == 0 ||
      current_kind_ != F66_IFLR || reader_->IsOpen() == 0 || writable(*reader_)) {
    return 0;
  }
  // The output CopyLogicalRecordTo would write to, when it is the only one.
  f66_StorageSetEntry* output = nullptr;
  for (int32_t index = 0; index < target->used_; ++index) {
    f66_StorageSetEntry* entry = target->entries_[index];
    if (entry == nullptr || entry->IsEnabled() == 0 || entry->IsOpen() == 0 ||
        !target->writable(*entry)) {
      continue;
    }
    // A second eligible output rules out the bulk copy, which writes to just one.
    if (output != nullptr) return 0;
    output = entry;
  }
  if (output == nullptr) return 0;
  try {
    return reader_->CopyPlainRecords(reader_->GetSequentialOnly(), output, stop, count);
  } catch (const e66_Exception& thrown) {
    output->SetLastError(kept_id(thrown));
    target->reset_buffer();
    throw e66_Exception(F66::GenericFailure);
  }
}

void f66_StorageSet::CopyLogicalRecordBodyFrom(const void* body, const b66_RecordDescriptor* d,
                                               uint32_t length) {
  if (length == 0) e66_Raise(this, F66::CopyFromSize);
  if (buffer_ == nullptr) e66_Raise(this, F66::SSNotOpen);
  f66_RecordBuffer& b = buffer();
  // A record assembled here before is written first, from the buffer.
  bool opened = close_outputs();
  reset_buffer();
  // Room is secured before any output opens a record, so a failed allocation leaves none open
  // without a body.
  if (b.EnsureCapacity(length) == 0) e66_Raise(this, F66::CantCreateLR);
  if (open_outputs(d) == 0) opened = false;
  // The body is copied in only now because open_outputs resets the buffer; close_outputs then
  // writes it to the outputs that did open, even if another failed.
  std::memcpy(b.data(), body, length);
  b.set_used(length);
  b.position = length;
  const bool closed = close_outputs();
  reset_buffer();
  if (!opened || !closed) {
    e66_Raise(this, F66::GenericFailure, kCopyLogicalRecordBodyFromOperation);
  }
}

void f66_StorageSet::DisableOutputs(int32_t count, const int32_t* list) {
  for (int32_t k = 0; k < count; ++k) {
    // Without a list the first count entries are meant: a count of 2 disables indexes 0 and 1. The
    // next open_outputs enables them again.
    f66_StorageSetEntry* entry = entry_at(list != nullptr ? list[k] : k);
    if (entry != nullptr) entry->SetEnabled(0);
  }
}

int32_t f66_StorageSet::EnableAllOutputs() {
  for (int32_t index = 0; index < used_; ++index) {
    if (entries_[index] != nullptr) entries_[index]->SetEnabled(1);
  }
  // The result is the number of slots, not of entries enabled.
  return slots_;
}

void f66_StorageSet::SeekAppendPosition() {
  for (int32_t index = 0; index < used_; ++index) {
    f66_StorageSetEntry* entry = entries_[index];
    if (entry == nullptr || entry->IsEnabled() == 0 || entry->IsOpen() == 0 || !writable(*entry)) {
      continue;
    }
    // An exception here ends the loop, so later outputs are not positioned.
    entry->SeekAppendPosition();
  }
}

}  // namespace framesrv
