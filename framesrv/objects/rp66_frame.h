#pragma once
// Rp66Frame: one FRAME object of a logical file as the API shows it, made
// by Rp66File::ReadFrameObjects and owned by the file: its attributes, its
// channels, and the frame type that reads or writes its frame data.
//
// A program chooses channels (SetupReadChannels, SetupWriteChannels,
// SetupWriteChannelsFromReadBuffer), which lays them out one after the
// other in a buffer of its own, gives the frame that buffer (SetUserBuffer,
// again after every setup), then reads frames into it or writes frames
// from it. Each channel's samples lie at its GetOffsetInBuffer in its
// normalised type: any float type as FSINGL, any double type as FDOUBL,
// signed integers as SLONG, unsigned ones as ULONG, texts as ASCII, names
// and references as OBNAME and OBJREF; a code without an API type as
// itself. The buffer holds one frame: a record of several frames (RP66 V2)
// is delivered one frame per read call.
//
// Errors: engine ids leave as e66_Exception from every member but
// WriteNextFrame, which answers 0 (among them CDSetDataInvalidConversion
// from SetUserBuffer and CDAccessOverlapOrConflict from a second write
// setup).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/engine/export.h"
#include "framesrv/objects/rp66_channel.h"

namespace framesrv {

class pRp66Frame;
class Rp66File;
class rp66_FrameMemory;
struct rp66_ChannelPlace;

class FRAMESRV_API Rp66Frame {
 public:
  using ChannelList = std::vector<Rp66Channel*>;

  // A frame of no FRAME object (no name, no channels, no frame type).
  Rp66Frame();
  // Deletes the frame type, and with it its channel descriptors.
  virtual ~Rp66Frame();
  Rp66Frame(const Rp66Frame&) = delete;
  Rp66Frame& operator=(const Rp66Frame&) = delete;
  // A frame the file made stands in the file's memory for its frames:
  // deleted (by a caller that took it out of the file's list), it is
  // destroyed and its block left to that memory, which goes with its last
  // frame once the file's frames went; any other frame goes back to the
  // heap.
  static void operator delete(Rp66Frame* frame, std::destroying_delete_t);

  // ---- Attributes, as read when the frame was made: each 1 ----

  // The identifier part of the name, and the name as "origin copy id".
  int32_t GetName(std::string& name) const;
  int32_t GetObname(std::string& text) const;
  int32_t GetDescription(std::string& text) const;
  int32_t GetIndexType(std::string& text) const;
  int32_t GetDirection(std::string& text) const;
  // ENCRYPTED itself.
  int32_t GetEncrypted() const { return encrypted_; }
  // SPACING, INDEX-MIN, INDEX-MAX: the int forms truncated toward zero.
  void GetSpacing(int32_t& value, std::string& units) const;
  void GetSpacing(float& value, std::string& units) const;
  int32_t GetIndexMin() const;
  void GetIndexMin(int32_t& value) const;
  void GetIndexMin(float& value) const;
  void GetIndexMin(int32_t& value, std::string& units) const;
  void GetIndexMin(float& value, std::string& units) const;
  int32_t GetIndexMax() const;
  void GetIndexMax(int32_t& value) const;
  void GetIndexMax(float& value) const;
  void GetIndexMax(int32_t& value, std::string& units) const;
  void GetIndexMax(float& value, std::string& units) const;
  // The value written as the FRAME object's only INDEX-MIN (INDEX-MAX),
  // converted into its code: 1, or 0 when the object has none to take it.
  // The value this frame shows does not change.
  int32_t PutIndexMin(float value);
  int32_t PutIndexMax(float value);

  // The channels CHANNELS names that the file's channels hold, in order
  // (the file's channels, not owned).
  ChannelList* GetChannels() { return &channels_; }
  // Empties the channel list and the selection (no channel is deleted).
  void ClearChannels();
  // Adds nothing: 0. A frame's channels are those its CHANNELS names; the
  // member is kept for the callers that bind it.
  int32_t AddChannel(Rp66Channel& channel);
  char* GetUserBuffer() { return user_buffer_; }
  char* GetUserPreviewBuffer() { return preview_buffer_; }
  // The length of the current frame-data record plus 4.
  int32_t GetLogicalRecordSize();

  // ---- Reading ----

  // The chosen channels (all of the frame's for null) laid out, each in
  // the room of its largest element count, and their read descriptors made
  // (those of an earlier read setup are dropped). readAhead 1: records of
  // this frame met while another frame is read are held for it. 1.
  int32_t SetupReadChannels(int32_t& bufferSize, ChannelList* channels, int32_t readAhead);
  // Binds the laid-out channels to the buffer: 1.
  int32_t SetUserBuffer(char* buffer);
  // The next frame of this frame type into the buffer: 1 and its number,
  // or 0 and 0 at the end of its data.
  int32_t ReadNextFrame(int32_t& frameNumber);
  // The same without filling the buffer; DoRead fills it then.
  int32_t NextFrame(int32_t& frameNumber);
  int32_t DoRead();
  // The index preview: only the preview buffer is filled.
  int32_t DoPreview();
  // The next frame of any frame type of the logical file, in file order,
  // into the buffer of the file's frame it belongs to: that frame and the
  // frame's number, or null at the end of the file's data.
  Rp66Frame* ReadWhateverNextFrame(int32_t& frameNumber);
  // The first channel (the index) laid out alone in a preview buffer: 1.
  int32_t SetupIndexPreview(int32_t& bufferSize);
  int32_t SetUserPreviewBuffer(char* buffer);

  // ---- Writing ----

  // As SetupReadChannels, for writing.
  int32_t SetupWriteChannels(int32_t& bufferSize, ChannelList* channels);
  // The chosen channels written from where readFrame's last read setup
  // placed the channels of the same identifiers: the FRAME object's
  // CHANNELS become the chosen channels' names. A channel that readFrame
  // did not place, or whose room there is too small, is not written (the
  // frame then cannot write). 0 for null channels.
  int32_t SetupWriteChannelsFromReadBuffer(ChannelList* channels, Rp66Frame* readFrame);
  // One frame-data record of one frame from the buffer: 1, or 0 when an id
  // stopped it (caught).
  int32_t WriteNextFrame();

 private:
  friend class Rp66File;

  // The record of several frames and the samples taken from it forgotten.
  void forget_record();
  // The places of the last setup forgotten (its read descriptors deleted).
  void drop_places();
  // The chosen channels laid out with descriptors of that access mode.
  int32_t lay_out(int32_t& bufferSize, ChannelList* channels, int32_t mode);
  // The frame numbers of the record the frame type holds, from its first
  // (the record before forgotten first).
  void take_record();
  // The current frame of the record into buffer through the places.
  void transfer_frame(std::vector<rp66_ChannelPlace>& places, char* buffer, bool preview);
  // transfer_frame's way for a record of several frames: all its frames
  // transferred once into arrays kept with the record, the current one
  // copied from them.
  void transfer_record_frame(std::vector<rp66_ChannelPlace>& places, char* buffer, bool preview);

  // A frame made in `memory`, the file's memory for its frames, with its
  // engine part and its name text ("origin copy id", the identifier from
  // identifierAt on) in the same block behind it. The file destroys it and
  // gives the memory back whole (a frame, its engine part and its name took
  // three blocks of the heap each). Throws std::bad_alloc when the memory
  // cannot be had.
  static Rp66Frame* MakeIn(rp66_FrameMemory& memory, std::string_view name_text,
                           std::size_t identifierAt);
  Rp66Frame(pRp66Frame* holder, std::string_view name_text, std::size_t identifierAt);

  // The file's frames went while a caller kept this one out of the list:
  // it keeps its name and attributes and leaves the file (its FRAME object,
  // its channels and its frame type, which are the logical file's).
  void leave_file();

  std::string_view name_text() const { return {name_text_, name_length_}; }

  // The name text, in the frame's block (null for a frame of no object).
  const char* name_text_ = nullptr;
  uint32_t name_length_ = 0;
  // Where the identifier begins in the name text.
  uint32_t identifier_at_ = 0;
  // Where the frame stands in the file's memory for its frames, its engine
  // part in its block (null: both are on the heap).
  rp66_FrameMemory* memory_ = nullptr;
  uint32_t memory_place_ = 0;
  std::string description_;
  ChannelList channels_;
  ChannelList selection_;
  std::string index_type_;
  std::string direction_;
  float spacing_ = 0.0f;
  std::string spacing_units_;
  int32_t encrypted_ = 0;
  float index_min_ = 0.0f;
  std::string index_min_units_;
  float index_max_ = 0.0f;
  std::string index_max_units_;
  Rp66File* owner_ = nullptr;
  char* user_buffer_ = nullptr;
  char* preview_buffer_ = nullptr;
  pRp66Frame* holder_ = nullptr;
};

}  // namespace framesrv
