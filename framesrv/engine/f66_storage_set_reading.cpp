// Reading: the reader's logical records into the shared buffer, fetched
// lazily, and the searches for the next component, record, set or
// FILE-HEADER that ReadComponent runs on them.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/f66_storage_set.h"

namespace framesrv {
namespace {

// What a record is fetched with when sets are searched: a set component's
// descriptor and type.
constexpr uint32_t kSetSearchFetch = 261;
constexpr uint32_t kFetchStep = 100000;

// A sequence number written as text: leading blanks, then digits (an
// optional plus sign before them); what follows the digits does not count.
// No digits, a minus sign or a number past 32 bits is no sequence number.
uint32_t number_in_text(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' ||
         *text == '\v') {
    ++text;
  }
  if (*text == '+') ++text;
  uint64_t value = 0;
  bool digits = false;
  for (; *text >= '0' && *text <= '9'; ++text) {
    digits = true;
    value = value * 10 + static_cast<uint64_t>(*text - '0');
    if (value > UINT32_MAX) return 0;
  }
  return digits ? static_cast<uint32_t>(value) : 0;
}

}  // namespace

int32_t f66_StorageSet::ReadLogicalRecordHeader(b66_RecordDescriptor* out) {
  return next_record_header(out, false);
}

int32_t f66_StorageSet::next_record_header(b66_RecordDescriptor* out, bool justReset) {
  if (reader_ == nullptr || reader_->IsEnabled() == 0 || reader_->IsOpen() == 0) return 0;
  int32_t found = 0;
  try {
    found = reader_->ReadLogicalRecordHeader(out);
  } catch (const e66_Exception&) {
    reset_buffer();
    e66_Raise(this, F66::OpenInputLRFailure);
  }
  f66_RecordBuffer& b = buffer();
  b.complete = 0;
  if (found != 0) b.KeepDescriptor(*out);
  // A buffer reset just before a record found quietly is as that reset
  // left it: nothing ran in between that could touch it.
  const bool quiet = justReset && found != 0 && reader_ != nullptr && reader_->FoundQuietly();
  if (!quiet) reset_buffer();
  if (found != 0) b.current_record = 1;
  return found;
}

uint32_t f66_StorageSet::GetLogicalRecordBytes(void* dst, uint32_t length) {
  f66_RecordBuffer& b = buffer();
  if (b.length() < length && b.complete == 0) {
    f66_StorageSetEntry& reader = reader_or_fail();
    // Only what the record holds is fetched, however much is asked for.
    const uint64_t rest = reader.GetRemainingBytes();
    reader.Fetch(static_cast<uint32_t>(std::min<uint64_t>(length - b.length(), rest)), 0);
  }
  const uint32_t count = std::min(length, b.length());
  if (count > 0) std::memcpy(dst, b.data(), count);
  return count;
}

uint64_t f66_StorageSet::GetLogicalRecordLength() {
  f66_StorageSetEntry& reader = reader_or_fail();
  f66_RecordBuffer& b = buffer();
  if (b.complete != 0) return b.length();
  if (b.length_known != 0) return b.known_length;
  const uint64_t length = b.length() + reader.GetRemainingBytes();
  // A record read stays as long as it is the current one.
  if (b.current_record != 0) {
    b.known_length = length;
    b.length_known = 1;
  }
  return length;
}

uint32_t f66_StorageSet::GetPosition() {
  if (buffer_ == nullptr || buffer_->current_record == 0) e66_Raise(this, F66::NoCurrentLR);
  return buffer_->position;
}

uint32_t f66_StorageSet::GetDataStart() {
  if (buffer_ == nullptr || buffer_->current_record == 0) e66_Raise(this, F66::NoCurrentLR);
  return buffer_->data_start;
}

void f66_StorageSet::SetPosition(uint32_t position) {
  if (buffer_ == nullptr || buffer_->length() < position) EnsureAvailable(position);
  buffer_->position = position;
}

void f66_StorageSet::EnsureAvailable(uint32_t n) {
  if (buffer_ == nullptr || buffer_->current_record == 0) e66_Raise(this, F66::NoCurrentLR);
  f66_StorageSetEntry& reader = reader_or_fail();
  f66_RecordBuffer& b = buffer();
  while (b.length() < n && b.complete == 0) {
    const uint32_t before = b.length();
    reader.Fetch(kFetchStep, 0);
    if (b.length() == before && b.complete == 0) break;
  }
  if (b.length() < n) throw e66_Exception(F66::CantPosition);
}

bool f66_StorageSet::FetchStep() {
  f66_RecordBuffer& b = buffer();
  if (b.complete == 0) reader_or_fail().Fetch(kFetchStep, 0);
  return b.complete != 0;
}

bool f66_StorageSet::fetch_more() {
  f66_RecordBuffer& b = buffer();
  if (b.complete != 0 || reader_ == nullptr) return false;
  const uint32_t before = b.length();
  try {
    reader_->Fetch(kFetchStep, 0);
  } catch (const e66_Exception&) {
    return false;
  }
  return b.length() > before;
}

int32_t f66_StorageSet::IsFileHeader() {
  f66_RecordBuffer& b = buffer();
  if (b.position >= b.length()) return 0;
  const uint8_t descriptor = b.data()[b.position];
  if (descriptor < kSetDescriptor) return 0;
  // A set without a type counts as one.
  if ((descriptor & kSetTypeFlag) == 0) return 1;
  const uint32_t at = b.position;
  ++b.position;
  f66_Ident type = {};
  uint32_t tag = 0;
  const bool decoded = version_ == 2 ? decode_tagged(&tag, type) : decode_text(IDENT, type);
  b.position = at;
  return decoded && std::strcmp(type, kFileHeaderSetType) == 0 ? 1 : 0;
}

void f66_StorageSet::note_damaged_file_header(const b66_RecordDescriptor& d) {
  if (version_ == 1 && d.explicitly_formatted != 0 && d.type == kFileHeaderRecordType) {
    records_outside_files_ = true;
  }
}

int32_t f66_StorageSet::end_logical_file(f66_Component* c) {
  CloseLogicalRecord();
  reader_or_fail().RereadLogicalRecord();
  reset_buffer();
  c->kind = F66_NO_COMPONENT;
  return 0;
}

int32_t f66_StorageSet::ReadComponent(f66_Component* c) {
  if (next_component_known_ && c->kind == F66_ANY_COMPONENT && buffer_->position == value_end_) {
    return read_next_known(c);
  }
  return read_component_asked(c);
}

int32_t f66_StorageSet::read_component_asked(f66_Component* c) {
  next_component_known_ = false;
  f66_StorageSetEntry& reader = reader_or_fail();
  const int32_t request = c->kind;
  // The kinds that are only written ask for nothing.
  if (request < F66_ANY_COMPONENT || request > F66_ATTRIBUTE) return 1;
  f66_RecordBuffer& b = buffer();
  b.mark = b.position;
  saved_lf_current_ = lf_current_;
  c->descriptor = {};
  c->descriptor.explicitly_formatted = 1;
  // Components are never searched for inside an indirectly formatted
  // record.
  const bool closed = b.current_record != 0 && reader.GetExplicitFlag() == 0;
  if (closed && (request == F66_ANY_LR || request == F66_IFLR) && reading_alone()) {
    const int32_t read = read_record_after_close(c, request);
    current_kind_ = c->kind;
    return read;
  }
  if (closed) CloseLogicalRecord();
  int32_t result = 1;
  switch (request) {
    case F66_ANY_COMPONENT:
      result = read_any_component(c);
      break;
    case F66_ANY_LR:
    case F66_EFLR:
    case F66_IFLR:
      result = read_record(c, request, closed);
      break;
    case F66_FILE_HEADER:
    case F66_SET:
    case F66_REDUNDANT_SET:
    case F66_REPLACEMENT_SET:
      // A request for a FILE-HEADER begins the next logical file.
      result = find_set(c, request, request == F66_FILE_HEADER);
      break;
    default:  // F66_OBJECT, F66_ABSENT_ATTRIBUTE, F66_ATTRIBUTE
      result = search_in_record(c, request);
      break;
  }
  current_kind_ = c->kind;
  return result;
}

int32_t f66_StorageSet::read_any_component(f66_Component* c) {
  f66_RecordBuffer& b = buffer();
  const int32_t next = NextComponent(c);
  if (next == 2) {
    c->kind = F66_NO_COMPONENT;
    b.position = b.mark;
    return 0;
  }
  if (next == 3) return 3;
  // What the last attribute left unread was passed over: taking this
  // component back returns here, not in front of those values.
  b.mark = b.position;
  if (c->kind == F66_IFLR) {
    if (ReadIFLRHeader(c) != 0) ReadIFLRTrailer(c);
    return 1;
  }
  return take_any_component(c, ParseComponent(c));
}

int32_t f66_StorageSet::take_any_component(f66_Component* c, int32_t parsed) {
  if (parsed == 0) {
    c->kind = F66_NO_COMPONENT;
    return 0;
  }
  if (c->kind == F66_FILE_HEADER) {
    lf_current_ = 1;
    sequence_number_ = reader_or_fail().GetFileSequenceNumber();
    c->set.sequence_number = sequence_number_;
  }
  if (c->kind == F66_OBJECT || c->kind == F66_ABSENT_ATTRIBUTE ||
      (c->kind == F66_ATTRIBUTE && c->attribute.value_present == 0)) {
    note_next_component(buffer_->position);
  }
  return 1;
}

int32_t f66_StorageSet::read_record(f66_Component* c, int32_t request, bool justReset) {
  for (;; justReset = false) {
    if (next_record_header(&c->descriptor, justReset) == 0) {
      c->kind = F66_NO_COMPONENT;
      return 0;
    }
    if (const int32_t read = read_record_found(c, request); read >= 0) return read;
  }
}

int32_t f66_StorageSet::read_record_found(f66_Component* c, int32_t request) {
  f66_StorageSetEntry& reader = reader_or_fail();
  if (c->descriptor.undecryptable != 0) {
    // Its body is not read.
    c->kind = c->descriptor.explicitly_formatted != 0 ? F66_EFLR : F66_IFLR;
    return 1;
  }
  // A frame-data record in one segment is fetched whole: its bytes are
  // all in the visible record at hand (fetching them can neither read nor
  // fail), and its frames are then copied from where they stand rather
  // than fetched, measured and read in steps.
  const uint32_t body =
      c->descriptor.explicitly_formatted == 0 ? reader.binding().WholeBodyAtHand() : 0;
  // The buffer, just reset, has room for kRecordBufferCapacity at least.
  if (body > 0 && body <= kRecordBufferCapacity) {
    reader.FetchWholeBodyAtHand(body);
  } else {
    reader.Fetch(kRecordOpenFetch, 1);
  }
  if (c->descriptor.explicitly_formatted == 0) {
    c->kind = F66_IFLR;
    if (ReadIFLRHeader(c) != 0) ReadIFLRTrailer(c);
  } else {
    if (IsFileHeader() != 0) {
      if (lf_current_ != 0) return end_logical_file(c);
      lf_current_ = 1;
      sequence_number_ = reader.GetFileSequenceNumber();
    } else {
      note_damaged_file_header(c->descriptor);
    }
    c->kind = F66_EFLR;
  }
  return request == F66_ANY_LR || c->kind == request ? 1 : -1;
}

bool f66_StorageSet::reading_alone() const {
  return records_at_hand_ && used_ == 1 && reader_ != nullptr && entries_[0] == reader_ &&
         reader_->read_only();
}

int32_t f66_StorageSet::read_record_after_close(f66_Component* c, int32_t request) {
  // The record before is closed: the one reader writes nothing, so that
  // closing it is the buffer's and the tracking's reset.
  buffer_->Reset();
  clear_tracking();
  if (next_record_header(&c->descriptor, true) == 0) {
    c->kind = F66_NO_COMPONENT;
    return 0;
  }
  // A whole one-segment frame-data record in the visible record in hand
  // (the usual record of a frame): its body and head are taken as
  // read_record_found takes them, without its tests for the other kinds
  // of record. The body fetched whole is complete and read from its
  // first byte: the IFLR head begins it.
  f66_StorageSetEntry& reader = *reader_;
  const b66_RecordDescriptor& d = c->descriptor;
  if (d.explicitly_formatted == 0 && d.undecryptable == 0) {
    const uint32_t body = reader.binding().WholeBodyAtHand();
    if (body > 0 && body <= kRecordBufferCapacity) {
      reader.FetchWholeBodyAtHand(body);
      c->kind = F66_IFLR;
      buffer_->data_start = 0;
      if (read_iflr_name(c)) ReadIFLRTrailer(c);
      return 1;
    }
  }
  if (const int32_t read = read_record_found(c, request); read >= 0) return read;
  return read_record(c, request, false);
}

int32_t f66_StorageSet::find_set(f66_Component* c, int32_t request, bool takeFileHeader) {
  f66_StorageSetEntry& reader = reader_or_fail();
  f66_RecordBuffer& b = buffer();
  bool examineCurrent = !tracking_.in_set && b.current_record != 0;
  // A record before the first logical file belongs to none: no reading
  // takes it, and a valid set holds none there.
  auto pass_over = [this, request] {
    if (request == F66_FILE_HEADER && lf_current_ == 0) records_outside_files_ = true;
    CloseLogicalRecord();
  };
  for (;;) {
    if (examineCurrent) {
      c->descriptor = b.descriptor;
      examineCurrent = false;
    } else if (ReadLogicalRecordHeader(&c->descriptor) == 0) {
      c->kind = F66_NO_COMPONENT;
      return 0;
    }
    // Indirectly formatted records, and records whose body cannot be read,
    // hold no set.
    if (b.descriptor.explicitly_formatted == 0 || b.descriptor.undecryptable != 0) {
      pass_over();
      continue;
    }
    reader.Fetch(kSetSearchFetch, 1);
    // The set component begins the body.
    b.position = 0;
    const bool header = IsFileHeader() != 0;
    if (!header) note_damaged_file_header(c->descriptor);
    if (header) {
      if (lf_current_ != 0 && !takeFileHeader) return end_logical_file(c);
      lf_current_ = 1;
      sequence_number_ = reader.GetFileSequenceNumber();
    } else if (request == F66_FILE_HEADER) {
      pass_over();
      continue;
    }
    if (ParseComponent(c) == 0) {
      // The records from here on are never read.
      if (request == F66_FILE_HEADER) records_outside_files_ = true;
      c->kind = F66_NO_COMPONENT;
      return 0;
    }
    if (request == F66_FILE_HEADER) {
      if (version_ == 1) ReadFileSequenceNumberV1();
      c->kind = F66_FILE_HEADER;
      sequence_number_ = reader.GetFileSequenceNumber();
    }
    if (header || request == F66_FILE_HEADER) c->set.sequence_number = sequence_number_;
    return 1;
  }
}

int32_t f66_StorageSet::search_in_record(f66_Component* c, int32_t request) {
  f66_RecordBuffer& b = buffer();
  for (;;) {
    b.mark = b.position;
    c->kind = request;
    const int32_t next = NextComponentInRecord(c);
    // What the last attribute left unread was passed over: the next
    // component begins here.
    b.mark = b.position;
    if (next == 2 || c->kind == F66_NO_COMPONENT) {
      c->kind = F66_NO_COMPONENT;
      return 0;
    }
    // A set component is never one of these kinds: it ends the search
    // without being parsed (which would begin another set).
    if ((b.data()[b.position] >> kComponentRoleShift) >= kRedundantSetRole) {
      c->kind = F66_NO_COMPONENT;
      return 0;
    }
    if (ParseComponent(c) == 0) {
      c->kind = F66_NO_COMPONENT;
      b.position = b.mark;
      return 0;
    }
    current_kind_ = c->kind;
    if (c->kind == request) return 1;
    // An attribute while an object is wanted is passed over; an object or a
    // set while an attribute is wanted ends the search and is read again
    // next time.
    if (c->kind < request) {
      c->kind = F66_NO_COMPONENT;
      b.position = b.mark;
      return 0;
    }
  }
}

int32_t f66_StorageSet::UnreadComponent() {
  f66_StorageSetEntry& reader = reader_or_fail();
  f66_RecordBuffer& b = buffer();
  // Whatever is taken back, the attribute current then has no value to
  // read from the parse (its no_value is set below, or the record is left).
  forget_current_value();
  switch (current_kind_) {
    case F66_ANY_LR:
    case F66_EFLR:
    case F66_IFLR:
    case F66_SET:
    case F66_REDUNDANT_SET:
    case F66_REPLACEMENT_SET:
      reader.RereadLogicalRecord();
      reset_buffer();
      lf_current_ = saved_lf_current_;
      break;
    case F66_FILE_HEADER:
      tracking_.in_set = false;
      tracking_.set_position = 0;
      lf_current_ = saved_lf_current_;
      b.position = b.mark;
      break;
    case F66_OBJECT:
      tracking_.object = tracking_.saved_object;
      tracking_.attribute = tracking_.saved_attribute;
      // The position goes back to where the object began, behind what its
      // predecessor held.
      tracking_.attribute.no_value = true;
      b.position = b.mark;
      break;
    case F66_ABSENT_ATTRIBUTE:
    case F66_ATTRIBUTE: {
      AttributeState& a = tracking_.attribute;
      a.current_set = a.previous_set;
      a.current = a.previous;
      a.index = a.previous_index;
      a.previous_set = false;
      a.previous_index = -1;
      a.value_start_set = false;
      forget_value_end();
      a.no_value = true;
      b.position = b.mark;
      break;
    }
    default:
      b.position = b.mark;
      break;
  }
  return 1;
}

f66_StorageSet::ParseState f66_StorageSet::save_parse_state() const {
  return {tracking_,         template_read_, first_object_offset_,
          buffer_->position, buffer_->mark,  current_kind_};
}

void f66_StorageSet::restore_parse_state(const ParseState& state) {
  tracking_ = state.tracking;
  forget_current_value();
  template_read_ = state.template_read;
  first_object_offset_ = state.first_object_offset;
  buffer_->position = state.position;
  buffer_->mark = state.mark;
  current_kind_ = state.current_kind;
}

uint32_t f66_StorageSet::file_header_sequence_number() {
  if (!tracking_.in_set) return 0;
  f66_RecordBuffer& b = buffer();
  // The set again, which reads its template ahead, then the template's
  // attributes one by one for the label.
  b.position = tracking_.set_position;
  f66_Component c;
  if (ParseComponent(&c) == 0) return 0;
  int32_t wanted = -1;
  while (wanted < 0) {
    if (search_in_record(&c, F66_ATTRIBUTE) != 1) return 0;
    if (c.attribute.label_present != 0 &&
        std::strcmp(c.attribute.label, kSequenceNumberLabel) == 0) {
      wanted = tracking_.attribute.index;
    }
  }
  if (search_in_record(&c, F66_OBJECT) != 1) return 0;
  // The object's attribute at the same index, absent ones counted.
  do {
    c.kind = F66_ANY_COMPONENT;
    if (NextComponentInRecord(&c) != 4 || c.kind == F66_NO_COMPONENT) return 0;
    if (ParseComponent(&c) == 0) return 0;
    if (c.kind != F66_ATTRIBUTE && c.kind != F66_ABSENT_ATTRIBUTE) return 0;
  } while (tracking_.attribute.index < wanted);
  if (tracking_.attribute.index != wanted || c.kind != F66_ATTRIBUTE ||
      c.attribute.value_present == 0) {
    return 0;
  }
  const f66_TemplateEntry& entry = template_entry(wanted);
  const uint32_t count = c.attribute.count_present != 0 ? c.attribute.count : entry.count;
  const auto code =
      static_cast<int32_t>(c.attribute.repcode_present != 0 ? c.attribute.repcode : entry.repcode);
  if (count == 0) return 0;
  if (e66_IsStringRepcode(this, code) != 0) {
    ValuesBlock text(this, ASCII, 1, 0);
    if (ReadValues(text.bytes(), code, 0, 1, ASCII) != 1) return 0;
    return number_in_text(*reinterpret_cast<char**>(text.bytes()));
  }
  if (repcode_info(code).repcodeClass != NUMBER_CLASS) return 0;
  double value = 0;
  if (ReadValues(&value, code, 0, 1, FDOUBL) != 1) return 0;
  if (!(value >= 1 && value <= UINT32_MAX) || value != std::floor(value)) return 0;
  return static_cast<uint32_t>(value);
}

void f66_StorageSet::ReadFileSequenceNumberV1() {
  f66_StorageSetEntry& reader = reader_or_fail();
  const ParseState saved = save_parse_state();
  uint32_t number = 0;
  try {
    number = file_header_sequence_number();
  } catch (const e66_Exception&) {
    restore_parse_state(saved);
    throw;
  }
  restore_parse_state(saved);
  reader.SetFileSequenceNumber(number);
}

const std::shared_ptr<v66_RereadableFile>* f66_StorageSet::WholeBodyInFile(int64_t* offset) {
  const f66_RecordBuffer* whole = whole_record_read();
  if (whole == nullptr) return nullptr;
  return reader_->binding().BodyInFile(whole->data(), whole->length(), offset);
}

}  // namespace framesrv
