#pragma once
// A channel descriptor (class id 26): one channel of a frame type, or a
// block of neighbouring channels of one representation code, connected to a
// place in a caller's buffer. It knows the channel's place among the FRAME
// object's CHANNELS, its code, element size and count, the access it was set
// up for and the caller's code, and moves the channel's samples between the
// current record and the buffer, converting on the way.
//
// A frame type makes its descriptors (NewChannelDescriptor) and owns them;
// one deleted leaves the frame type's lists.

#include <cstdint>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/objects/r66_callback.h"
#include "framesrv/objects/r66_described_element.h"
#include "framesrv/objects/r66_frame_layout.h"

namespace framesrv {

class r66_ChannelDescriptor;
class r66_FrameType;
class r66_LogicalFile;

// The access modes.
inline constexpr int32_t kNoAccess = -1;
inline constexpr int32_t kReadAccess = 0;
inline constexpr int32_t kPreviewAccess = 1;
inline constexpr int32_t kWriteAccess = 2;
inline constexpr int32_t kWriteReadAccess = 3;

// Called after each read transfer; its answer is the transfer's.
using r66_TransferFunction = int32_t (*)(r66_ChannelDescriptor* descriptor, void* userData);
using r66_TransferCallback = r66_Callback<r66_TransferFunction>;

class r66_ChannelDescriptor : public r66_DescribedElement {
 public:
  // Unbound, no access, every element transferred; the frame type is told
  // (class id 26).
  explicit r66_ChannelDescriptor(r66_FrameType* frameType);
  // The frame type is told it goes.
  ~r66_ChannelDescriptor() override;

  int32_t ClassId() const override { return kClassChannelDescriptor; }

  // Binds the descriptor to its CHANNEL object: its index among CHANNELS,
  // element count, explicit size, code and element size. CDDescRefAlreadyValid,
  // CDDescRefNullObject, CDDescRefInvalidChannel. 1, or 0 (unbound) when
  // the channel has no REPRESENTATION-CODE.
  virtual int32_t BindChannel(r66_Object* channel);
  // The same for the channel's place `occurrence` (from 0) among CHANNELS
  // (r66_FrameType::FindChannelPlace): a channel CHANNELS names twice is
  // bound to each of its places by a descriptor of its own.
  int32_t BindChannelPlace(r66_Object* channel, uint32_t occurrence);
  virtual r66_LogicalFile* GetLogicalFile() const;
  virtual r66_FrameType* GetFrameType() const;
  // The sum of the block's channels' largest element counts: 1, or 0 (out
  // 0) when unbound.
  virtual int32_t GetMaxElementCount(uint32_t* out);
  // The answer is the bound flag; out is set only when bound.
  virtual int32_t GetElementCount(uint32_t* out);
  virtual int32_t GetRepcode(int32_t* out);
  virtual int32_t GetTargetRepcode(int32_t* out);
  virtual int32_t IsExplicitlySized();
  // Adds the next channel of CHANNELS to the block when it is of the same
  // code and fixed size: 1, or 0. CDAddNextNoFirst when unbound.
  virtual int32_t AddNextChannel();
  // 0 when a mode is set already or mode is -1; CDAccessModeInvalidDDR
  // when unbound; CDAccessOverlapOrConflict when the frame type refuses it.
  virtual int32_t SetAccessMode(int32_t mode);
  // The caller's buffer (indirect 1: the address of a pointer to it) and
  // code: CDSetDataInvalidConversion (on the frame type) for a code of
  // another class (the text codes IDENT, ASCII and UNITS take one another);
  // the earlier buffer stays then.
  virtual void SetData(void* buffer, int32_t targetCode, int32_t indirect);
  // CDSetSizeInvalidDDR when unbound, CDNotSized for a channel not
  // explicitly sized.
  virtual void SetSizeBuffer(r66_SizeInfo* sizes);
  virtual void SetWhole();
  // Only elements start to start + count - 1 of each frame are read:
  // CDModifyBlocked for a block, CDModifyOutOfRange past the element count.
  virtual void SetRange(uint32_t start, uint32_t count);
  virtual void* GetBuffer() const;
  virtual int32_t HasBuffer() const;
  virtual int32_t IsIndirect() const;
  virtual r66_SizeInfo* GetSizeBuffer() const;
  virtual void SetTransferCallback(const r66_TransferCallback* callback);
  virtual void GetTransferCallback(r66_TransferCallback* out) const;
  // The size of an explicitly sized channel read: into the element count
  // (reading), and into the size buffer when there is one.
  virtual void LoadSizeInfo();
  // Writing: the size buffer's dimensions into the layout.
  virtual void StoreSizeInfo();
  // The samples of `frames` frames of the current record into the buffer
  // (DynErrorReadingIFLR when the record holds fewer): the transfer
  // callback's answer, else 0.
  virtual int32_t ReadTransfer(r66_FrameType* frameType, uint32_t frames);
  // A read transfer of `frames` frames (more than none) into a buffer of
  // its own (not indirect) that only copies whole samples with their bytes
  // reversed (delivered in the channel's own code, one whose bytes are only
  // swapped) and calls no transfer callback: true, and what it moves in
  // *out.
  bool PlainTransfer(uint32_t frames, r66_PlainSamples* out) const;
  // The samples of `frames` frames from the buffer into the record being
  // written (DynErrorWritingIFLR when fewer are written).
  virtual void WriteTransfer(r66_FrameType* frameType, uint32_t frames);

  uint32_t GetChannelIndex() const { return channel_index_; }
  uint32_t GetChannelCount() const { return channel_count_; }
  int32_t GetAccessMode() const { return access_mode_; }

 private:
  void Init();
  void Tini();
  // Binds to the place FindChannelPlace gives for *occurrence, or (null)
  // to the one FindChannelIndex finds.
  int32_t bind(r66_Object* channel, const uint32_t* occurrence);
  // The buffer the samples go to or come from.
  uint8_t* samples() const;
  // What a read transfer does changed: the frame type works its lists'
  // transfers out again.
  void transfers_changed() const;

  int32_t indirect_ = 0;
  int32_t target_code_ = 0;
  void* buffer_ = nullptr;
  uint32_t channel_index_ = 0;
  uint32_t channel_count_ = 0;
  int32_t access_mode_ = kNoAccess;
  int32_t code_ = 0;
  int32_t explicit_size_ = 0;
  uint32_t element_size_ = 0;
  // The size of an element of a code whose bytes are only reversed (the
  // same in the record and in memory), else 0.
  uint32_t plain_size_ = 0;
  int32_t whole_ = 1;
  uint32_t range_start_ = 0;
  uint32_t range_count_ = 0;
  r66_SizeInfo* sizes_ = nullptr;
  uint32_t element_count_ = 0;
  r66_TransferCallback transfer_;
};

}  // namespace framesrv
