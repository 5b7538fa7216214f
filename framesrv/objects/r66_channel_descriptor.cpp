/*
 * Moves a channel's samples between the frame type's current record and a caller's buffer,
 * converting between the channel's code and the caller's. Binding comes first: setting the access
 * mode or size buffer, or extending the block, raises without it. For a record read, LoadSizeInfo
 * brings in that record's element count, which ReadTransfer then relies on; for writing,
 * StoreSizeInfo passes the caller's dimensions to the layout. Changes that affect a read end in
 * transfers_changed, because the answer of PlainTransfer depends on the same fields.
 */
#include "framesrv/objects/r66_channel_descriptor.h"

#include <algorithm>
#include <cstring>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/objects/r66_channel_aggregates.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_texts.h"

namespace framesrv {
namespace {

// A code's name for a message (a number outside the table shows as empty).
const char* code_name(e66_Root* ctx, int32_t code) {
  const char* name = e66_RepcodeName(ctx, code);
  return name != nullptr ? name : "";
}

// Caps the number at 32 bits and keeps its bit pattern in a signed message argument, so 4294967295
// travels as -1.
int32_t as_message_number(uint64_t n) {
  return static_cast<int32_t>(static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX)));
}

}  // namespace

r66_ChannelDescriptor::r66_ChannelDescriptor(r66_FrameType* frameType)
    : r66_DescribedElement(frameType) {
  // Init attaches the descriptor to its parent and Tini detaches it; the destructor runs the same
  // Tini.
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_ChannelDescriptor::~r66_ChannelDescriptor() { Tini(); }

void r66_ChannelDescriptor::Init() {
  access_mode_ = kNoAccess;
  whole_ = 1;
  attach_to_parent(kClassChannelDescriptor);
}

void r66_ChannelDescriptor::Tini() { detach_from_parent(kClassChannelDescriptor); }

r66_LogicalFile* r66_ChannelDescriptor::GetLogicalFile() const { return logical_file_above(); }

r66_FrameType* r66_ChannelDescriptor::GetFrameType() const { return frame_type_above(); }

int32_t r66_ChannelDescriptor::BindChannel(r66_Object* channel) { return bind(channel, nullptr); }

int32_t r66_ChannelDescriptor::BindChannelPlace(r66_Object* channel, uint32_t occurrence) {
  return bind(channel, &occurrence);
}

// Both public forms of binding end here, a null occurrence choosing the search without a place. A
// descriptor is bound once: a second call raises, but after an answer of 0 bound_ is still 0 and
// binding may be tried again.
int32_t r66_ChannelDescriptor::bind(r66_Object* channel, const uint32_t* occurrence) {
  if (bound_ != 0) e66_Raise(this, R66::CDDescRefAlreadyValid);
  if (channel == nullptr) e66_Raise(this, R66::CDDescRefNullObject);
  r66_FrameType* frame_type = GetFrameType();
  const int32_t found = frame_type == nullptr ? 0
                        : occurrence != nullptr
                            ? frame_type->FindChannelPlace(channel, *occurrence, &channel_index_)
                            : frame_type->FindChannelIndex(channel, &channel_index_);
  // Nothing after this line may run without a found place, since channel_index_ is what later
  // picks the record layout.
  if (found == 0) raise_not_of_frame(R66::CDDescRefInvalidChannel, channel);
  channel_count_ = 1;
  ChannelElementCount(this, channel, &element_count_);
  int32_t kind = kNoSizeKind;
  explicit_size_ = ChannelSizeKind(this, channel, &kind);
  int32_t code = 0;
  // Without a code the descriptor stays unbound, although its index, element count and explicit
  // size are already filled in; the getters therefore test bound_ and not those fields.
  if (ChannelRepcode(this, channel, &code) == 1) {
    code_ = code;
    element_size_ = ChannelElementSize(this, channel, code);
    // Samples whose bytes are only reversed, the same size in the record
    // and in memory: transfers of them may be read together.
    const int32_t size = e66_ExternalSize(this, code);
    // All three conditions matter to PlainTransfer, which works out its byte count from this one
    // size for both record and memory.
    plain_size_ = e66_IsSwapOnly(this, code) != 0 && size > 0 && size == e66_NativeSize(this, code)
                      ? static_cast<uint32_t>(size)
                      : 0;
    bound_ = append_described(channel);
  }
  transfers_changed();
  return bound_;
}

int32_t r66_ChannelDescriptor::GetMaxElementCount(uint32_t* out) {
  *out = 0;
  if (bound_ == 0) return 0;
  // Summed in 64 bits over the block, so that a total past 32 bits reaches checked_size whole and
  // is refused there.
  uint64_t sum = 0;
  for (int32_t k = 0; k < GetDescribedCount(); ++k) {
    uint32_t max_elements = 0;
    uint32_t max_dimensions = 0;
    ChannelLimits(this, GetDescribedObject(k), &max_elements, &max_dimensions);
    sum += max_elements;
  }
  *out = checked_size(this, sum);
  return 1;
}

int32_t r66_ChannelDescriptor::GetElementCount(uint32_t* out) {
  // An unbound descriptor leaves *out untouched, so the caller has to look at the answer before
  // using it.
  if (bound_ != 0) *out = element_count_;
  return bound_;
}

int32_t r66_ChannelDescriptor::GetRepcode(int32_t* out) {
  if (bound_ != 0) *out = code_;
  return bound_;
}

int32_t r66_ChannelDescriptor::GetTargetRepcode(int32_t* out) {
  if (bound_ != 0) *out = target_code_;
  return bound_;
}

int32_t r66_ChannelDescriptor::IsExplicitlySized() {
  return bound_ != 0 && explicit_size_ != 0 ? 1 : 0;
}

int32_t r66_ChannelDescriptor::AddNextChannel() {
  if (bound_ == 0) e66_Raise(this, R66::CDAddNextNoFirst);
  // A block is treated as one run of elements, which needs a fixed element size and a count that
  // does not vary by record.
  if (explicit_size_ != 0 || element_size_ == 0) return 0;
  r66_FrameType* frame_type = GetFrameType();
  r66_LogicalFile* file = GetLogicalFile();
  e66_OBNAME name{};
  // The candidate is the place just after the block: with index 2 and 3 channels it is place 5.
  // Past the last channel there is no name and the answer is 0.
  if (frame_type == nullptr || file == nullptr ||
      frame_type->GetChannelName(channel_index_ + channel_count_, &name) == 0) {
    return 0;
  }
  r66_Object* next = file->FindObject(kChannelSetType, &name);
  int32_t code = 0;
  uint32_t count = 0;
  if (next == nullptr || ChannelRepcode(this, next, &code) == 0 || code != code_) return 0;
  ChannelElementCount(this, next, &count);
  // Worked out before the channel is appended, so a total that does not fit raises while the block
  // is still unchanged.
  const uint32_t total = checked_size(this, uint64_t{element_count_} + count);
  const int32_t appended = append_described(next);
  if (appended != 0) {
    ++channel_count_;
    element_count_ = total;
    transfers_changed();
  }
  return appended;
}

int32_t r66_ChannelDescriptor::SetAccessMode(int32_t mode) {
  // The mode is set once for the life of the descriptor; this test comes before the bound test, so
  // kNoAccess gives 0 even when unbound.
  if (access_mode_ != kNoAccess || mode == kNoAccess) return 0;
  if (bound_ == 0) e66_Raise(this, R66::CDAccessModeInvalidDDR);
  r66_FrameType* frame_type = GetFrameType();
  // access_mode_ changes only after the frame type agrees, so during SetupAccess the descriptor
  // still reports kNoAccess, and a refused mode leaves it free for another try.
  if (frame_type != nullptr && frame_type->SetupAccess(mode, this) == 1) {
    access_mode_ = mode;
    return 1;
  }
  e66_Raise(this, R66::CDAccessOverlapOrConflict);
}

void r66_ChannelDescriptor::SetData(void* buffer, int32_t targetCode, int32_t indirect) {
  // Texts of any text code are delivered as texts of another (a UNITS
  // channel as ASCII), though UNITS is a class of its own.
  const bool texts =
      e66_IsStringRepcode(this, targetCode) != 0 && e66_IsStringRepcode(this, code_) != 0;
  // Tested before any field is stored, which is what keeps the earlier buffer and code in place
  // when this raises.
  if (!texts && e66_SameRepcodeClass(this, targetCode, code_) == 0) {
    r66_FrameType* frame_type = GetFrameType();
    e66_Raise(frame_type != nullptr ? static_cast<e66_Root*>(frame_type) : this,
              R66::CDSetDataInvalidConversion, code_name(this, targetCode),
              code_name(this, code_));
  }
  target_code_ = targetCode;
  buffer_ = buffer;
  indirect_ = indirect;
  transfers_changed();
}

void r66_ChannelDescriptor::SetSizeBuffer(r66_SizeInfo* sizes) {
  if (bound_ == 0) e66_Raise(this, R66::CDSetSizeInvalidDDR);
  if (explicit_size_ == 0) {
    r66_NameRecord name;
    GetDescribedObject(0)->GetObname(&name);
    e66_Raise(this, R66::CDNotSized, static_cast<int32_t>(name.origin),
              static_cast<int32_t>(name.copy), name.identifier);
  }
  // The pointer is kept, not a copy, so the caller's record must outlive its use here. Null is
  // accepted and ends the exchange of sizes.
  sizes_ = sizes;
}

void r66_ChannelDescriptor::SetWhole() {
  // The range fields keep their old values, which do not matter while whole_ is 1.
  whole_ = 1;
  transfers_changed();
}

void r66_ChannelDescriptor::SetRange(uint32_t start, uint32_t count) {
  // element_count_ of a block is the sum over its channels, so a range could not be tied to one
  // channel of it.
  if (channel_count_ > 1) e66_Raise(this, R66::CDModifyBlocked);
  // Added in 64 bits so that a large start cannot wrap past the test. With 6 elements, start 4 and
  // count 3 end at 7 and are refused, while start 3 and count 3 end at 6 and pass.
  const uint64_t end = uint64_t{start} + count;
  if (end > element_count_) {
    e66_Raise(this, R66::CDModifyOutOfRange, as_message_number(end),
              as_message_number(element_count_));
  }
  range_start_ = start;
  range_count_ = count;
  // whole_ is cleared here but not set again: after a narrower range, a range of all elements
  // still goes frame by frame in ReadTransfer, until SetWhole.
  if (start != 0 || count != element_count_) whole_ = 0;
  transfers_changed();
}

void* r66_ChannelDescriptor::GetBuffer() const { return buffer_; }

int32_t r66_ChannelDescriptor::HasBuffer() const { return buffer_ != nullptr ? 1 : 0; }

int32_t r66_ChannelDescriptor::IsIndirect() const { return indirect_; }

r66_SizeInfo* r66_ChannelDescriptor::GetSizeBuffer() const { return sizes_; }

void r66_ChannelDescriptor::SetTransferCallback(const r66_TransferCallback* callback) {
  put_callback(transfer_, callback);
  transfers_changed();
}

void r66_ChannelDescriptor::GetTransferCallback(r66_TransferCallback* out) const {
  *out = transfer_;
}

void r66_ChannelDescriptor::LoadSizeInfo() {
  // With write access the size comes from the caller, so the layout must not overwrite it.
  if (access_mode_ == kWriteAccess) return;
  r66_FrameType* frame_type = GetFrameType();
  const r66_ChannelLayout* layout =
      frame_type != nullptr ? frame_type->LayoutOf(channel_index_) : nullptr;
  if (layout == nullptr) return;
  // The record's size, also without a size buffer: the samples read are
  // as many as the record holds.
  if (element_count_ != layout->element_count) {
    element_count_ = layout->element_count;
    // The frame type has to know, because the count PlainTransfer gives is built from
    // element_count_.
    transfers_changed();
  }
  if (sizes_ == nullptr) return;
  sizes_->changed = layout->changed;
  sizes_->dimension_count = layout->dimension_count;
  sizes_->element_count = layout->element_count;
  // The copy needs both arrays; the caller's must have room for dimension_count values of the
  // layout.
  if (sizes_->dimensions != nullptr && layout->dimensions != nullptr) {
    std::memcpy(sizes_->dimensions, layout->dimensions,
                layout->dimension_count * sizeof *sizes_->dimensions);
  }
}

void r66_ChannelDescriptor::StoreSizeInfo() {
  if (sizes_ == nullptr || (access_mode_ != kWriteAccess && access_mode_ != kWriteReadAccess)) {
    return;
  }
  r66_FrameType* frame_type = GetFrameType();
  r66_ChannelLayout* layout =
      frame_type != nullptr ? frame_type->LayoutOf(channel_index_) : nullptr;
  if (layout == nullptr) return;
  layout->dimension_count = sizes_->dimension_count;
  // The layout borrows the caller's array, which must stay valid for as long as the layout is
  // used. The element count is not set here; WriteTransfer reads it back from the layout.
  layout->dimensions = sizes_->dimensions;
}

uint8_t* r66_ChannelDescriptor::samples() const {
  // The caller's pointer is followed anew at each transfer, so it may be pointed at another buffer
  // between records without a new SetData.
  if (indirect_ != 0) return buffer_ != nullptr ? *static_cast<uint8_t**>(buffer_) : nullptr;
  return static_cast<uint8_t*>(buffer_);
}

int32_t r66_ChannelDescriptor::ReadTransfer(r66_FrameType* frameType, uint32_t frames) {
  const r66_ChannelLayout* layout = frameType->LayoutOf(channel_index_);
  uint8_t* p = samples();
  // A record of no frames has no samples.
  if (layout == nullptr || p == nullptr || frames == 0) return 0;
  // Each read starts at the channel's own place in the record, so it does not depend on what was
  // read before.
  frameType->SetPosition(layout->position);
  if (whole_ != 0) {
    // The frames of one channel are read as one run: 6 elements and 10 frames make a single read
    // of 60.
    const uint32_t n = checked_size(this, uint64_t{element_count_} * std::max<uint32_t>(frames, 1));
    const uint32_t read = frameType->ReadValues(p, code_, 0, n, target_code_);
    if (read < n) {
      e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR, as_message_number(n),
                      as_message_number(read));
    }
  } else {
    // Samples lie in the buffer in the caller's code, so the step between frames uses that code's
    // size in memory.
    const auto native = static_cast<uint64_t>(std::max(e66_NativeSize(this, target_code_), 0));
    for (uint32_t k = 0; k < frames; ++k) {
      // The skip counts from where the last read stopped. With 6 elements, start 2 and count 3,
      // the first frame skips 2 and reads elements 2 to 4; each later one skips 3, which is
      // element 5 and then 0 and 1 of its own frame. The ranges are packed in the buffer without
      // gaps.
      const uint32_t skip = k == 0 ? range_start_ : element_count_ - range_count_;
      const uint32_t read = frameType->ReadValues(p + uint64_t{k} * range_count_ * native, code_,
                                                  skip, range_count_, target_code_);
      if (read < range_count_) {
        e66_RaiseOnUnit(this, UnitBeingRead(), R66::DynErrorReadingIFLR,
                        as_message_number(range_count_), as_message_number(read));
      }
    }
  }
  // Reached only after a full read, so the callback does not see a partly filled buffer; a
  // transfer left out above for lack of layout, buffer or frames does not call it.
  if (transfer_.function == nullptr) return 0;
  return transfer_.function(this, transfer_.user_data);
}

void r66_ChannelDescriptor::transfers_changed() const {
  if (r66_FrameType* frame_type = GetFrameType(); frame_type != nullptr) {
    frame_type->TransfersChanged();
  }
}

bool r66_ChannelDescriptor::PlainTransfer(uint32_t frames, r66_PlainSamples* out) const {
  // Anything that needs more than a straight copy is turned away: a range, a conversion, a
  // callback, or a pointer that has to be followed at each transfer.
  if (plain_size_ == 0 || whole_ == 0 || transfer_.function != nullptr || code_ != target_code_ ||
      frames == 0 || indirect_ != 0 || buffer_ == nullptr) {
    return false;
  }
  out->count = uint64_t{element_count_} * frames;
  out->bytes = out->count * plain_size_;
  out->target = static_cast<uint8_t*>(buffer_);
  out->code = code_;
  // The fields of out are filled even when the count passes 32 bits, so they may be used only when
  // the answer is true.
  return out->count <= UINT32_MAX;
}

void r66_ChannelDescriptor::WriteTransfer(r66_FrameType* frameType, uint32_t frames) {
  uint8_t* p = samples();
  if (p == nullptr) return;
  if (explicit_size_ != 0) {
    if (const r66_ChannelLayout* layout = frameType->LayoutOf(channel_index_); layout != nullptr) {
      // For an explicitly sized channel the layout's count for this record replaces the one from
      // binding, and it must do so before n is worked out from it.
      if (element_count_ != layout->element_count) {
        element_count_ = layout->element_count;
        transfers_changed();
      }
    }
  }
  // A record of no frames has no samples.
  if (element_count_ == 0 || frames == 0) return;
  const uint32_t n = checked_size(this, uint64_t{element_count_} * frames);
  const uint32_t written =
      frameType->WriteValues(p, target_code_, n, static_cast<int32_t>(element_size_), code_);
  if (written < n) {
    e66_Raise(this, R66::DynErrorWritingIFLR, as_message_number(n), as_message_number(written));
  }
}

}  // namespace framesrv
