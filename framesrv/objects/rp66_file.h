#pragma once
// Rp66File: the API's handle on one DLIS storage set (one storage unit on a
// disk file or a tape drive) and its current logical file. asciicore reads
// through it; plexmoor reads, writes, copies and rewrites through it.
//
// Errors. Results of type int32_t are 1 for success and 0 for failure
// unless a member says otherwise. Engine message ids are thrown as
// e66_Exception (e66_exception.h) after the engine offered them to its
// hooks and printed them. Only OpenStorageSet (and so Open), ReadSets,
// ReadParams, ReWriteParams and RewriteSets catch them: they answer 0 and
// keep the id, which LastCaughtId gives. Every other member may throw.
// The two misuses of an open (write mode without a file to clone, update
// mode on a tape) go to the notifier (rp66_library.h) and answer 0.
//
// One Rp66File and everything it hands out are used from one thread at a
// time; CopyFileA's stop word and counter may be touched from another.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/engine/export.h"
#include "framesrv/objects/rp66_bookmark.h"
#include "framesrv/objects/rp66_channel.h"
#include "framesrv/objects/rp66_channels_by_name.h"
#include "framesrv/objects/rp66_frame.h"
#include "framesrv/objects/rp66_functions.h"
#include "framesrv/objects/rp66_param.h"
#include "framesrv/objects/rp66_set_info.h"
#include "platform/com/variant.h"

namespace framesrv {

class e66_ValueArena;
class pRp66File;
class r66_LogicalFile;
class r66_Set;
class rp66_FrameMemory;

class FRAMESRV_API Rp66File {
 public:
  enum AccessType : int32_t { Read = 0, Write = 1, Update = 2 };

  using ChannelList = std::vector<Rp66Channel*>;
  using FrameList = std::vector<Rp66Frame*>;
  using ParamList = std::vector<std::unique_ptr<Rp66Param>>;
  using SetInfoList = std::vector<std::unique_ptr<Rp66SetInfo>>;

  Rp66File();
  // Closes what is open.
  virtual ~Rp66File();
  Rp66File(const Rp66File&) = delete;
  Rp66File& operator=(const Rp66File&) = delete;

  // ---- Opening and closing ----

  // OpenStorageSet, then (when it answered 1) OpenFile. Readers pass an
  // empty fileId, 0 and null; writers the new file's id and sequence
  // number and the input to clone.
  int32_t Open(const char* path, AccessType mode, const char* fileId, int32_t seqNumber,
               Rp66File* cloneMe);
  // Opens the storage unit at path: Read (a tape name through the TAPE
  // driver, else RWW_FILE), Write (a new unit with cloneMe's storage-unit
  // label; cloneMe must have an open storage set), Update (an existing disk
  // file, read and rewritten in place; a tape is refused). 0 when the unit
  // cannot be opened (the access type is then -1), for a path of more than
  // 1024 characters, and for the misuses above. Catches ids.
  int32_t OpenStorageSet(const char* path, AccessType mode, Rp66File* cloneMe);
  // Read and Update: the next logical file becomes current (0 at the end of
  // the storage set). Write: a new logical file, current, with cloneMe's
  // current logical file's FILE-HEADER under fileId (at most 255
  // characters) and seqNumber and its defining origin (0 when cloneMe has
  // no open storage set or no current logical file). Nothing open: 1.
  int32_t OpenFile(const char* fileId, int32_t seqNumber, Rp66File* cloneMe);
  // Read and Update only (else 0): as OpenFile.
  int32_t NextLogicalFile();
  // Reading lost records of the storage set so far (a visible record given
  // up as damaged or too long, or the unit's data ending inside a record;
  // framesrv printed why): a 0 from NextLogicalFile is then no proof that
  // the set was read whole, nor is a logical file's end.
  bool StorageSetDamaged() const;
  // Channels, frames and bookmarks cleared, the current logical file
  // deleted.
  void CloseFile();
  // The storage set closed and deleted.
  void CloseStorageSet();
  // CloseFile, then CloseStorageSet; the access type stays.
  void Close();

  // -1 while nothing was opened, else the mode of the last open.
  int32_t GetAccessType() const { return access_type_; }
  int32_t GetFileNumber() const { return file_number_; }
  void GetFileId(std::string& id) const { id = file_id_; }
  // The id the last catching member caught, or none when it caught none.
  std::optional<uint32_t> LastCaughtId() const { return caught_id_; }

  // ---- Static data ----

  // Reads the current logical file's sets (through the set filter) up to
  // its first record that is no set, once per logical file: 1, or 0 when
  // an id ended the reading (LastCaughtId; the sets read so far stay, and
  // a later call does not read again).
  int32_t ReadSets();
  // Appends one Rp66SetInfo per set of the current logical file, in order.
  void GetSetDescs(SetInfoList& out);
  // Only sets of the listed types (a null-terminated list) are read from
  // then on in the current logical file.
  void FilterForSets(const char* const* setTypes);
  void ClearSetFilters();
  // The identifiers of the objects of every set of that type, in order.
  void GetObjectNames(const char* setType, std::vector<std::string>& names);
  // The values of attribute `label` of the first object identified objectId
  // (exactly) in the first set of setType that holds one: 1 with repcode,
  // units and one variant per value; 0 when no such object exists or it
  // has no such present attribute (repcode then unchanged).
  int32_t GetAttribute(const char* setType, const char* objectId, const char* label,
                       Rp66Repcode& repcode, std::string& units,
                       std::vector<platform::Variant>& values);
  // Appends one parameter per object of the PARAMETER sets, with its first
  // VALUES value; then every parameter of out is unmodified.
  void ReadAllParams(ParamList& out);
  // ReadSets, then fills the given parameters by name (Found 1 for those
  // found); every parameter unmodified afterwards. ReadSets' answer.
  int32_t ReadParams(ParamList& params);
  // One channel per object of the CHANNEL sets (those made before are
  // deleted first). The list is the file's, its channels too: they live
  // until the next call, ClearChannels, CloseFile or the file's end.
  ChannelList* ReadChannelObjects();
  // Every channel deleted (the frames' channel lists and selections are
  // emptied: they named them).
  void ClearChannels();
  // One frame per object of the FRAME sets (those made before are deleted
  // first), with its attributes, the channels of its CHANNELS among those
  // ReadChannelObjects made (the others passed over), and a frame type of
  // the current logical file bound to the FRAME object. The list and its
  // frames are the file's, as the channels.
  FrameList* ReadFrameObjects();
  // Every frame of the list deleted. A frame a caller took out of the list
  // is the caller's to delete, then or later: from here on it keeps its
  // name and attributes and belongs to no file (no FRAME object, channels
  // or frame type).
  void ClearFrames();
  // The frame-data records of the current logical file read so far whose
  // frame no FRAME object describes: no frame's reading takes them, and
  // the walks over every frame pass them over. Each is counted once,
  // also when the file is read again. 0 without a current logical file.
  uint64_t GetUndescribedFrameRecordCount() const;
  // A frame-data record of the current logical file read so far held bytes
  // after its one frame (RP66 V1): those bytes are not read by any frame's
  // reading. false without a current logical file.
  bool FrameRecordBytesLeftUnread() const;
  // Deletes the frame's FRAME object, and the frame when the list holds
  // it: 1.
  int32_t Delete(Rp66Frame* frame);
  // Makes no channel: null. Channels come from CHANNEL objects
  // (ReadChannelObjects); the member is kept for the callers that bind it.
  Rp66Channel* NewChannel(std::string& name, std::string& longName, std::string& units,
                          Rp66Repcode type, std::vector<uint32_t>* dimension,
                          std::vector<uint32_t>* elementLimit,
                          std::vector<std::string>* properties);

  // ---- Writing ----

  // Every set of source's current logical file copied into this file's
  // (origins unchanged); the first ORIGIN object's FILE-ID, when the
  // source's has one, becomes this file's id, cut or blank-padded to the
  // length of the source's value; then this file's channels and frames
  // are made and given back.
  void CloneStaticData(Rp66File& source, ChannelList*& channels, FrameList*& frames);

  // Writes the current logical file's FILE-HEADER set (0), or it and then
  // every other set that has objects; rewrites the FILE-HEADER in place.
  void WriteFileHeader();
  void WriteStaticData();
  void ReWriteFileHeader();
  // The file number and the FILE-HEADER's sequence number; written later.
  void SetSequenceNumber(int32_t number);
  // The same, and with a fileId the file id (at most 255 characters) and
  // the defining ORIGIN's FILE-ID (cut or blank-padded to the length it
  // had; the ORIGIN sets then rewritten in place): RewriteSets' answer, 1
  // without a fileId.
  int32_t PutSeqNumberAndFileId(int32_t number, const char* fileId);
  // Update mode (else SesNotRewritable is caught, and nothing changes):
  // the modified parameters written back: those named by an
  // origin mnemonic (CN, FN, WN, UWID, SON) into the defining ORIGIN
  // object, the others into the PARAMETER objects of their name; the sets
  // changed are rewritten in place. 1, or 0 when an id was caught
  // (LastCaughtId).
  int32_t ReWriteParams(ParamList& params);
  // Rewrites in place each set of that type: 1, or 0 when an id ended it
  // (LastCaughtId; the sets rewritten before stay); SesNotRewritable unless
  // the storage set was opened for update.
  int32_t RewriteSets(const char* setType);
  // Copies every logical record that follows in the current logical file,
  // undecoded, to output's storage set, until the next logical file, the
  // end, or *stop is 1 (checked before each record); *count grows by one
  // per record. 1.
  int32_t CopyFileA(Rp66File* output, std::atomic<int>* stop, std::atomic<int>* count);

  // ---- Positions ----

  // Back to the first record after the current logical file's FILE-HEADER
  // set (throws LFSeekNotWritten, LFSeekNonRandom).
  void SeekToBeginning();
  // Back to the start of the storage set: its first logical file becomes
  // current again.
  void Rewind();
  // The storage set's position saved in bookmark, or in a new bookmark of
  // the file's (when null) that is kept even when the position cannot be
  // had: throws SetSeekNotRestorable where positions cannot be restored,
  // SesCantGetValidContext when none can be had.
  Rp66Bookmark* GetBookmark(Rp66Bookmark* bookmark);
  // Back to the saved position: throws utilbase's generic failure
  // (0xe06601a1) where positions cannot be restored, SesContextInvalid for
  // a bookmark without one.
  void RestoreBookmark(Rp66Bookmark* bookmark);
  void ClearSavedBookmarks();

  // Every IFLR that arrives at a record object from now on adds its length
  // to *total (not cleared first): a frame-data record of another frame
  // type met while one is read (its frame type's record length), a record
  // no object claims or one that cannot be decrypted (its own). Records a
  // frame's own reading takes do not arrive; only the frames made so far
  // count. Stop ends it.
  void StartSumIflrSize(uint32_t* total);
  void StopSumIflrSize();

 private:
  friend class Rp66Frame;

  r66_LogicalFile* current() const;
  // The first frame whose name text is that one, or null.
  Rp66Frame* frame_named(std::string_view text) const;
  // The size callback on the current file's catch-all and encrypted-record
  // objects and on the frames' frame types.
  void install_size_callbacks(uint32_t* total, bool on);
  // The current logical file's header into the file id and number; the
  // sets-read flag cleared.
  void take_header();
  // The sets of the current logical file of that type (schema 0), in order.
  std::vector<r66_Set*> sets_of_type(const char* type);
  void read_parameter_value(Rp66Param& param, r66_Object* object);
  // SesNotRewritable unless the unit is read and rewritten in place.
  void refuse_unless_rewritable();

  int32_t access_type_ = -1;
  int32_t file_number_ = 0;
  std::string file_id_;
  std::unique_ptr<pRp66File> holder_;
  ChannelList channels_;
  // The memory of the channels made, given back whole when they go (null
  // while there are none).
  std::unique_ptr<e66_ValueArena> channel_memory_;
  // The channels by their name as "origin copy id" (a later one of the same
  // name in its place), keyed by the channel's own text and hashed: a
  // million channels took a copy of each name in a tree (and a second tree
  // by identifier that nothing asked), and each FRAME's ten channels were
  // found by some twenty name comparisons each.
  rp66_ChannelsByName channel_by_name_;
  FrameList frames_;
  // The memory of the frames made, let go of when they go (null while none
  // was made).
  std::unique_ptr<rp66_FrameMemory> frame_memory_;
  // The frame whose record of several frames ReadWhateverNextFrame goes on
  // with, or null.
  Rp66Frame* whatever_pending_ = nullptr;
  std::vector<std::unique_ptr<Rp66Bookmark>> bookmarks_;
  // Every set filter made: a logical file that was current keeps the one
  // installed in it, so none goes before the holder (and its files).
  std::vector<std::unique_ptr<std::set<std::string>>> set_filters_;
  int32_t sets_read_ = 0;
  // The id that ended the reading of the current logical file's sets.
  std::optional<uint32_t> sets_read_id_;
  std::optional<uint32_t> caught_id_;
};

}  // namespace framesrv
