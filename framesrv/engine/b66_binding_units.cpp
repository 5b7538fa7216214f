// The storage units of a binding: the first one and its continuations, the
// checks that make a later unit part of the same set, the access flags of
// the access mode, and the end-of-unit callback.

#include <cstring>
#include <string>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/v66_device_names.h"
#include "framesrv/engine/v66_registry.h"

namespace framesrv {
namespace {

// A text field of a caller's record, which need not be ended.
template <size_t N>
std::string field_text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// An identifier without its trailing blanks and control characters.
std::string without_trailing_blanks(std::string text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) < '!') text.pop_back();
  return text;
}

std::string from(const std::string& text, size_t start) {
  return start < text.size() ? text.substr(start) : std::string();
}

// Some producers begin the set identifier with the label's twelve-character
// field; the comparison of identifiers starts behind it then.
constexpr size_t kTwelve = 12;

}  // namespace

void b66_Binding::OpenStorageUnit(v66_StorageUnitLabel* label, v66_DeviceAccess* access) {
  const v66_DeviceAccess given = copy_access_record(*access);
  if (device_ != nullptr) e66_Raise(this, B66::StorageUnitIsOpen, given.name, unit_name());
  device_.reset(v66_CreateDevice(given.driverType, this));
  if (device_ == nullptr) e66_Raise(this, B66::UnknownDeviceType, given.driverType);
  if (first_unit_) {
    SetAccessFlags(access);
  } else if (given.accessMode != access_.accessMode) {
    device_.reset();
    const v66_CodeText mode(v66_AccessModeName(given.accessMode), given.accessMode);
    const v66_CodeText expected(v66_AccessModeName(access_.accessMode), access_.accessMode);
    e66_Raise(this, B66::InconsistentAccess, mode.text(), expected.text(), given.name);
  }
  // The binding writes nothing but visible records.
  if (new_unit_) access->structure = kStructureVisibleRecord;
  try {
    open_unit_on_device(label, access);
  } catch (const e66_Exception&) {
    // The failure that stopped the open is the one reported; a device that
    // also fails to close adds nothing to it.
    if (device_ != nullptr) {
      try {
        device_->Close();
      } catch (const e66_Exception&) {
      }
    }
    device_.reset();
    if (first_unit_) ClearAccessFlags();
    throw;
  }
  // An open logical file goes on in a new section on this unit.
  if (lf_open_) ++lf_section_number_;
}

void b66_Binding::open_unit_on_device(v66_StorageUnitLabel* label, v66_DeviceAccess* access) {
  device_->SetAccess(access);
  CheckContinuationLabel(label, access);
  if (new_unit_) device_->PutSUL(label);
  device_->Open();
  device_->GetAccess(access);
  device_->GetSUL(label);
  CheckLabel(label, access);
  label_ = *label;
  access_ = *access;
  ++unit_number_;
  InitStorageUnit();
  // What this binding wrote must go on in a new unit, not behind the data of
  // an existing one.
  if (record_written_ && !new_unit_) {
    e66_Raise(this, B66::IncompatibleContinuation, unit_name());
  }
}

void b66_Binding::CloseStorageUnit() {
  if (device_ == nullptr) return;
  std::unique_ptr<v66_VirtualDevice> device = std::move(device_);
  first_unit_ = false;
  forget_read_positions();
  // A failed close is passed on; the device goes all the same.
  device->Close();
}

int32_t b66_Binding::SetAccessFlags(const v66_DeviceAccess* access) {
  const int32_t mode = access->accessMode;
  readable_ = mode == kReadShared || mode == kReadLocked || mode >= kReadWriteNewShared;
  writable_ = mode >= kWriteNewShared;
  new_unit_ = mode >= kWriteNewShared && mode <= kReadWriteNewLocked;
  if (mode < kReadShared || mode > kReadWriteExistingLocked) readable_ = writable_ = false;
  return mode;
}

void b66_Binding::ClearAccessFlags() { readable_ = writable_ = new_unit_ = false; }

void b66_Binding::CheckContinuationLabel(const v66_StorageUnitLabel* label,
                                         const v66_DeviceAccess* access) {
  if (first_unit_ || !new_unit_) return;
  const v66_StorageUnitLabel& previous = label_;
  const char* name = access->name;
  if (label->majorVersion != previous.majorVersion) {
    e66_Raise(this, B66::InconsistentVersion, label->majorVersion, previous.majorVersion, name);
  }
  if (label->sequenceNumber != previous.sequenceNumber + 1) {
    e66_Raise(this, B66::SUSNOutOfOrder, label->sequenceNumber, previous.sequenceNumber + 1, name);
  }
  if (label->recordFormat != previous.recordFormat) {
    const v66_CodeText found(v66_RecordFormatName(label->recordFormat), label->recordFormat);
    const v66_CodeText expected(v66_RecordFormatName(previous.recordFormat), previous.recordFormat);
    e66_Raise(this, B66::InconsistentSUS, found.text(), expected.text(), name);
  }
  const std::string identifier = without_trailing_blanks(field_text(label->storageSetId));
  const std::string twelve = without_trailing_blanks(field_text(label->twelveCharacterField));
  std::string lead = twelve;
  lead.resize(kTwelve, ' ');
  const size_t start = !twelve.empty() && identifier.compare(0, kTwelve, lead) == 0 ? kTwelve : 0;
  const std::string found = from(identifier, start);
  const std::string expected =
      from(without_trailing_blanks(field_text(previous.storageSetId)), start);
  if (found != expected) {
    e66_Raise(this, B66::InconsistentSSID, found.c_str(), expected.c_str(), name);
  }
}

void b66_Binding::CheckLabel(const v66_StorageUnitLabel* label, const v66_DeviceAccess* access) {
  if (first_unit_) {
    // The device found no label.
    if (label->majorVersion == -1) e66_Raise(this, B66::UnknownFormat, access->name);
    return;
  }
  if (label->majorVersion != label_.majorVersion) {
    e66_Raise(this, B66::InconsistentVersion, label->majorVersion, label_.majorVersion,
              access->name);
  }
}

void b66_Binding::InitStorageUnit() {
  v66_VirtualDevice& device = device_for(kInitStorageUnitOperation);
  largest_length_ = 0;
  int64_t start[3] = {0, 0, 0};
  device.GetPosition(start);
  address_ = {};
  address_.unit_number = unit_number_;
  std::copy(std::begin(start), std::end(start), address_.device_position);
  std::copy(std::begin(start), std::end(start), append_position_);
  append_position_known_ = false;
  forget_read_positions();
  // A new unit is written from its start; an existing one is read first.
  if (writable_) append_mode_ = new_unit_;
  // A continuation keeps its lists: a visible record that did not fit on
  // the full unit is written again from the same buffer.
  if (first_unit_) {
    ResetVisibleRecordList();
    if (writable_) ResetWriteVisibleRecord();
  }
}

void b66_Binding::forget_read_positions() {
  // Visible records read from another unit are never taken again for a
  // position on this one.
  if (read_records_ == nullptr || read_records_->IsEmpty() != 0) return;
  for (uint32_t k = 0; k <= read_records_->GetLastIndex(); ++k) {
    read_records_->GetAt(k)->end_known = false;
  }
}

void b66_Binding::ResetWriteVisibleRecord() {
  write_record_ = std::make_unique<b66_VisibleRecord>(
      this, label_.majorVersion, first_block_for_label(), kVisibleRecordIncrement);
  write_offset_ = write_end_ = 0;
}

void b66_Binding::SetEndOfUnitCallback(const b66_EndOfUnitCallback* callback) {
  end_of_unit_ = callback != nullptr ? *callback : b66_EndOfUnitCallback{};
}

void b66_Binding::GetEndOfUnitCallback(b66_EndOfUnitCallback* out) const { *out = end_of_unit_; }

int32_t b66_Binding::QryDeviceBehavior(int32_t index) const {
  return device_for(kQryDeviceBehaviorOperation).QryDeviceBehavior(index);
}

}  // namespace framesrv
