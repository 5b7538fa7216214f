#pragma once
// A frame type (class id 25): the IFLR object that reads and writes the
// frame-data records of one FRAME object. It lays the FRAME object's
// CHANNELS out (r66_frame_layout.h), reads each record's frame header (the
// frame count, the frame numbers, the sizes of explicitly sized channels),
// finds each channel's samples in the record, and has its channel
// descriptors (r66_channel_descriptor.h) move them into and out of caller
// buffers. For a FRAME object with AXIS values it keeps the coordinate map
// its frame coordinates (r66_frame_coordinate.h) use.
//
// A logical file makes frame types (NewFrameType) and they join its IFLR
// objects; a frame type owns its channel descriptors and frame coordinates.
//
// Where the parts live: r66_frame_type.cpp (life, children, lists, access,
// look-ups, the layout), r66_frame_type_records.cpp (frame headers read and
// written, samples found and transferred, frames written),
// r66_frame_coordinate.cpp (the coordinate map).
//
// Sizes from a file are worked out in 64 bits: a channel or a record
// position that does not fit 32 bits is refused, never cut short.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framesrv/engine/e66_queue.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/objects/r66_frame_layout.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_object_pieces.h"

namespace framesrv {

class r66_ChannelDescriptor;
class r66_FrameCoordinate;

using r66_DescriptorList = e66_ObjectQueue<r66_ChannelDescriptor>;

class r66_FrameType final : public r66_Iflr {
 public:
  // Next frame number 1, no layout, no descriptors; the access answers
  // asked.
  explicit r66_FrameType(r66_LogicalFile* file);
  // Destroys its channel descriptors and frame coordinates and the layout.
  ~r66_FrameType() override;
  // Carved like the model's small objects (r66_object_pieces.h): a file
  // makes one for each of its FRAMEs.
  static void* operator new(std::size_t bytes) { return r66_AllocateObject(bytes); }
  static void operator delete(void* made, std::size_t bytes) noexcept {
    r66_FreeObject(made, bytes);
  }

  int32_t ClassId() const override { return kClassFrameType; }
  // 26: a channel descriptor joins the descriptors; 27: a frame coordinate
  // joins the coordinates. Others 0.
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // 26: leaves every list (a write descriptor lost once a layout exists
  // ends the frame type for writing); 27: leaves the coordinates.
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;
  // A record of this frame type arrived: the layout made when there is
  // none, the frame header read, the coordinates of its frames computed.
  void FrameStartNotice() override;
  // "FRAME", schema 0.
  const char* DataDescriptorSetType(int32_t* schema) override;

  // ---- Descriptors and coordinates ----

  // A descriptor made under this frame type and bound to the CHANNEL
  // object; null (nothing left behind) when the binding answers 0.
  virtual r66_ChannelDescriptor* NewChannelDescriptor(r66_Object* channel);
  virtual r66_ChannelDescriptor* NewChannelDescriptor();
  // The same, bound to the channel's place `occurrence` (from 0) among
  // CHANNELS (BindChannelPlace): each place of a channel CHANNELS names
  // more than once has a descriptor of its own.
  r66_ChannelDescriptor* NewChannelDescriptorAt(r66_Object* channel, uint32_t occurrence);
  // A frame coordinate bound to the AXIS object, or null.
  virtual r66_FrameCoordinate* NewFrameCoordinate(r66_Object* axis);
  virtual r66_FrameCoordinate* NewFrameCoordinate();
  virtual uint32_t GetChannelDescriptorCount() const;
  virtual r66_ChannelDescriptor* GetChannelDescriptorAt(uint32_t index) const;
  virtual uint32_t GetFrameCoordinateCount() const;
  virtual r66_FrameCoordinate* GetFrameCoordinateAt(uint32_t index) const;
  // Puts the descriptor into the lists of the access mode (0 read, 1
  // preview, 2 write, 3 write and read): 1, or 0 when the frame type lacks
  // the access or a write block overlaps one there already.
  virtual int32_t SetupAccess(int32_t mode, r66_ChannelDescriptor* d);
  // 1 and the position of the CHANNEL (AXIS) object among the FRAME
  // object's CHANNELS (AXIS) values, or 0.
  virtual int32_t FindChannelIndex(r66_Object* channel, uint32_t* index);
  virtual int32_t FindAxisIndex(r66_Object* axis, uint32_t* index);
  // 1 and the position of the CHANNEL object's place `occurrence` (from 0,
  // counted from the first value) among CHANNELS, or 0. Unlike
  // FindChannelIndex, which searches on from the place found last, the
  // answer does not depend on earlier look-ups.
  int32_t FindChannelPlace(r66_Object* channel, uint32_t occurrence, uint32_t* index);
  // An explicitly sized descriptor joins the sized list: 1, else 0.
  virtual int32_t RegisterSizedDescriptor(r66_ChannelDescriptor* d);
  // A descriptor of this frame type whose channel has a numeric code
  // becomes the index channel: 1, else 0. FTSetInvalidIndex for another
  // frame type's descriptor.
  virtual int32_t SetIndexChannel(r66_ChannelDescriptor* d);
  virtual int32_t HasIndexChannel() const;
  // A descriptor's transfer changed (its buffer, code, range, element
  // count, callback): the transfers worked out for the lists are made
  // again.
  void TransfersChanged() { ++transfers_revision_; }

  // ---- Reading ----

  // ReadRecord's answer; on 1 the record's frame count and its first and
  // last frame numbers (left as they are for a record of no frames).
  virtual int32_t NextFrameRecord(uint32_t* count, uint32_t* first, uint32_t* last);
  // The samples of the current record into the buffers of the read
  // (preview) descriptors; *changed (may be null) says the sizes of
  // explicitly sized channels were read anew. FTNotOpenForRead.
  virtual void Transfer(int32_t* changed);
  virtual void TransferPreview(int32_t* changed);
  // The current record's frame numbers into dst (room for its frame
  // count): the count, also in *count.
  virtual uint32_t GetFrameNumbers(uint32_t* count, uint32_t* dst) const;
  virtual uint32_t GetFrameCount() const;
  // The frames-per-record limit in *out: 1 when this call took it from the
  // FRAME object's FRAMES-PER-IFLR-LIMIT, else 0 (a limit of 0, or none
  // known, is 1).
  virtual int32_t GetFramesPerIflrLimit(uint32_t* out);

  // ---- Writing ----

  // Writes one frame-data record of `count` frames from the write
  // descriptors' buffers: numbered `numbers`, or from the next frame
  // number on; `info` (when given) is the record's descriptor.
  // FTWriteInvalidDescriptor, FTTooManyFramesRequested, and PrepareWrite's.
  virtual void WriteFrames(uint32_t count, const uint32_t* numbers,
                           const b66_RecordDescriptor* info);
  // FTWriteAfterEnded; without a layout FTNotOpenForWrite,
  // FTWriteWhenNoDesc, FTWriteNotReady (the write descriptors must cover
  // every channel once); the sizes of explicitly sized channels checked
  // (FUInvalidCount, FUInvalidElements).
  virtual void PrepareWrite();
  // The layout, made when the write descriptors cover every channel once;
  // else null (none is kept).
  virtual r66_ChannelLayout* EnsureWriteLayout();
  virtual int32_t WriteBlocksComplete();

  // ---- The layout and the records (r66_frame_type.cpp and _records.cpp) ----

  // One layout entry per CHANNELS value, the frames-per-record limit, the
  // explicitly sized and variable-length channels, and the coordinate map.
  // A channel with neither DIMENSION nor AGGREGATE is a scalar.
  // FTNoCHANNELObject, FTNoRepcodeSpecified and the coordinate map's ids
  // leave no layout.
  virtual void GenerateLayout();
  virtual void GenerateCoordinateMap();
  virtual void FreeLayout();
  virtual void ReadFrameHeader();
  virtual void WriteFrameHeader(const uint32_t* numbers);
  virtual void TransferList(r66_DescriptorList* list, int32_t* changed);
  // Positions the descriptor's channel in the current record and has it
  // read.
  virtual void ReadChannel(r66_ChannelDescriptor* d);
  virtual void NextExplicitSizeChannel();
  virtual void NextVariableChannel();
  virtual void AddVariableChannelBytes();
  // The bytes of a variable-length channel in the current record: 1.
  // DynErrorReadingIFLR when the record ends inside its samples.
  virtual int32_t MeasureVariableChannel(uint32_t index, uint32_t* bytes);
  virtual int32_t RegisterExplicitSize(r66_Object* channel, uint32_t index);
  virtual void RegisterVariableChannel(uint32_t index);
  // Inserts the descriptor into a list kept in channel order.
  virtual int32_t InsertIntoBlock(r66_ChannelDescriptor* d, r66_DescriptorList* list,
                                  uint32_t* lowest, uint32_t* highest, uint32_t* position,
                                  int32_t checkOverlap);
  // The lists, made on first use.
  virtual r66_DescriptorList* GetReadList();
  virtual r66_DescriptorList* GetSizedList();
  virtual r66_DescriptorList* GetPreviewList();
  virtual r66_DescriptorList* GetWriteList();
  virtual e66_ObjectQueue<r66_FrameCoordinate>* GetFrameCoordinateList();

  // Frame numbers count from 1, coordinates from 0, axis 0 fastest.
  void FrameNumberToCoordinates(uint32_t frameNumber, uint32_t* coordinates) const;

  // What descriptors and coordinates read: the layout entry of a channel,
  // the map entry of an axis (null when there is none), an axis's current
  // coordinate, a CHANNELS value.
  r66_ChannelLayout* LayoutOf(uint32_t channelIndex) const;
  const r66_AxisMap* AxisMapOf(uint32_t axisIndex) const;
  uint32_t CurrentCoordinate(uint32_t axisIndex) const;
  int32_t GetChannelName(uint32_t index, e66_OBNAME* out);
  bool HasLayout() const { return layout_ != nullptr; }
  uint32_t GetChannelCount() const { return channel_count_; }
  uint32_t GetAxisCount() const { return axis_count_; }
  uint32_t GetNextFrameNumber() const { return next_frame_number_; }
  uint32_t GetFrameDataStart() const { return frame_data_start_; }

 private:
  void Init();
  void Tini();
  // The FRAME object's CHANNELS (AXIS) names, or null (count 0).
  const e66_OBNAME* names_of(const char* label, uint32_t* count);
  // Finds the object's name among the names from the hint round: 1 and
  // its index (the new hint), or 0.
  int32_t find_name(r66_Object* object, const char* setType, const char* label, uint32_t* count,
                    uint32_t* hint, uint32_t* index);
  // Room for n frame numbers (the record holds them: checked first).
  void ensure_frame_numbers(uint32_t n);
  // The fixed units' operations.
  int32_t ReadSizeDescriptor(r66_FixedUnit& unit, uint32_t* bytes);
  uint32_t WriteSizeDescriptor(r66_FixedUnit& unit);
  void CheckWriteSize(r66_FixedUnit& unit);
  // The explicit-size cursor moved to the next fixed unit from `from` on
  // whose channel's elements have a size.
  void seek_explicit_unit(uint32_t from);
  // A position in the record that must fit 32 bits (DynErrorReadingIFLR
  // for `count` elements otherwise).
  uint32_t record_position(uint64_t position, uint32_t count);
  void free_coordinate_map();
  // An RP66 V1 record (ending at recordEnd behind its first byte) of
  // bytes after its one frame: FTBytesAfterFrame.
  void notice_bytes_after_frame(uint64_t recordEnd);
  // FrameStartNotice's steps: variable-length channels' sizes to be
  // measured again; the header read the general way (ReadFrameHeader and,
  // in RP66 V1, the check for bytes after the frame); each frame's
  // coordinates computed (a frame type with a coordinate map).
  [[gnu::noinline]] void forget_variable_sizes();
  [[gnu::noinline]] void read_whole_header();
  [[gnu::noinline]] void compute_coordinates();
  // ReadFrameHeader and the check for bytes after the frame of an RP66 V1
  // record whose channels are all placed by arithmetic, read from its bytes
  // at hand (the record's end too when they are the whole record): what
  // they leave, with a few calls where they make a score (a record's
  // reading in one frame type is mostly such calls). False, nothing read,
  // when it is not that case.
  bool read_header_at_hand();
  // No channel is explicitly sized or of elements of varying length: every
  // channel's place in a record is plain arithmetic.
  bool placed_by_arithmetic() const;
  // Where the frame ends when every channel has a fixed size.
  uint64_t fixed_frame_end() const;
  // Where the current record's first frame ends (may move the position);
  // when it ends past recordEnd, a place at or past recordEnd.
  uint64_t frame_end(uint64_t recordEnd);
  // A list's read transfers worked out once for a layout whose channels
  // are all placed by arithmetic (no explicitly sized or variable-length
  // channel): in list order, steps of one descriptor read as ReadChannel
  // reads it, or of several neighbouring plain transfers (next to one
  // another in the record and in the caller's buffers, of one code) read
  // as one. Kept until the list, a descriptor's transfer, the layout or
  // the frame count changes.
  struct TransferMember {
    r66_ChannelDescriptor* descriptor = nullptr;
    uint32_t channel = 0;
    uint64_t offset = 0;  // of its samples behind the frame data's start
  };
  struct TransferStep {
    uint32_t first = 0;  // its members in the plan's list
    uint32_t members = 0;
    uint64_t offset = 0;  // of the first member
    r66_PlainSamples samples;
    // A plain step's copy, worked out with the plan (not for each frame).
    e66_SwappedCopy copy;
    // A run of a few units of 4 or 8 bytes (a frame's scalars: an index, a
    // short array): their count, reversed where the runs at hand are
    // taken without a call to the copy, which would cost several times
    // their reversal; 0 for any other run.
    uint32_t few_units = 0;
    bool plain = false;
  };
  struct TransferPlan {
    const r66_DescriptorList* list = nullptr;
    uint32_t frames = 0;
    uint64_t revision = 0;
    bool made = false;
    // The frame data start for which the plain steps last set their
    // channels' positions: a record whose frame data start where the last
    // one's did finds them set already (a position depends on nothing
    // else while the plan stands).
    uint64_t positions_set_for = UINT64_MAX;
    // Every step a plain run of samples (of some bytes, with its copy): a
    // record that holds them all at hand takes them without the general
    // way's set-up (transfer_runs_at_hand). The farthest run's end behind
    // the frame data's start.
    bool runs_only = false;
    uint64_t runs_end = 0;
    std::vector<TransferMember> members;
    std::vector<TransferStep> steps;
  };
  // An RP66 V1 record's frame number at `start` read where it stands, when
  // its bytes are at hand (as the UVARI codec reads it), the position moved
  // behind it: false (nothing read) when they are not.
  bool number_at_hand(uint32_t start);
  // The plan of the list for the current frame count, made when it must.
  TransferPlan& plan_for(r66_DescriptorList* list);
  // The step's members transferred: a run read as one (each channel's
  // position set as ReadChannel sets it), or one by one as ReadChannel
  // reads them when it is a single descriptor or the record does not hold
  // the run whole (the first short one raises).
  // `placed`: the plan's positions stand for this record already.
  void transfer_step(const TransferPlan& plan, const TransferStep& step, bool placed);
  // The list's transfer when its plan stands, is all plain runs, has set
  // its channels' positions for this record's frame data start, and the
  // record's bytes at hand hold every run: each run copied where it
  // stands, the size cursors and the position left as the general way
  // leaves them. False, nothing changed, in any other case.
  bool transfer_runs_at_hand(const r66_DescriptorList* list);

  uint32_t descriptor_hint_ = 0;
  int32_t sizes_changed_ = 0;
  uint64_t explicit_passed_ = 0;
  uint32_t explicit_pending_ = 0;
  uint32_t explicit_at_ = 0;
  uint64_t variable_passed_ = 0;
  uint32_t variable_pending_ = 0;
  uint32_t variable_at_ = 0;
  std::unique_ptr<uint32_t[]> frame_numbers_;
  uint32_t frame_number_room_ = 0;
  uint32_t frame_count_ = 0;
  uint32_t preview_low_ = 0;
  uint32_t preview_high_ = 0;
  uint32_t read_low_ = 0;
  uint32_t read_high_ = 0;
  r66_ChannelDescriptor* index_channel_ = nullptr;
  std::unique_ptr<r66_DescriptorList> preview_;
  std::unique_ptr<r66_DescriptorList> read_;
  std::unique_ptr<r66_DescriptorList> sized_;
  std::unique_ptr<e66_ObjectQueue<r66_FrameCoordinate>> coordinates_;
  std::unique_ptr<e66_ObjectQueue<r66_VariableChannel>> variables_;
  int32_t ended_ = 0;
  // FTBytesAfterFrame was given (once per frame type).
  int32_t bytes_after_frame_noticed_ = 0;
  uint32_t write_low_ = 0;
  uint32_t write_high_ = 0;
  uint32_t next_frame_number_ = 1;
  std::unique_ptr<r66_DescriptorList> write_;
  uint32_t frame_limit_ = 0;
  uint32_t channel_hint_ = 0;
  uint32_t channel_count_ = 0;
  uint32_t frame_data_start_ = 0;
  std::unique_ptr<r66_DescriptorList> all_;
  std::unique_ptr<e66_ObjectQueue<r66_FixedUnit>> fixed_;
  std::unique_ptr<r66_ChannelLayout[]> layout_;
  uint32_t layout_count_ = 0;
  uint32_t axis_hint_ = 0;
  uint32_t axis_count_ = 0;
  std::unique_ptr<r66_AxisMap[]> axes_;
  std::unique_ptr<uint32_t[]> coordinates_now_;
  // The plans of the read list and of the preview list.
  TransferPlan plans_[2];
  uint64_t transfers_revision_ = 0;
};

}  // namespace framesrv
