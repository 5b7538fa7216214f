#pragma once
// Helpers of the IFLR, channel, frame-type and frame-coordinate tests:
// CHANNEL, FRAME and AXIS sets made in a logical file (in memory, or to be
// written), values handed to attributes as the engine's blocks, the record
// descriptor of frame data, and the records of a unit written.

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framesrv/engine/tests/binding_test_support.h"
#include "framesrv/objects/r66_channel_descriptor.h"
#include "framesrv/objects/r66_frame_coordinate.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv::test {

// A new set of the type (record type, origin 1's file) whose template has
// the columns, each of count 1 and absent until an object puts it.
inline r66_Set* set_of_columns(r66_LogicalFile* file, const char* type, uint8_t recordType,
                               uint32_t origin,
                               const std::vector<std::pair<const char*, e66_Repcode>>& columns) {
  const r66_SetDescriptor descriptor = set_descriptor(type, recordType, origin);
  r66_Set* set = file->NewSet(&descriptor);
  for (const auto& [label, code] : columns) set->GetTemplate()->AddAttribute(label, code, 1, 0);
  return set;
}

// Values of one code in a block from the engine, as array puts take them.
template <typename T>
T* engine_values(e66_Repcode code, const std::vector<T>& values) {
  auto* block = static_cast<T*>(e66_AllocValues(nullptr, code, static_cast<uint32_t>(values.size()),
                                                0));
  for (std::size_t k = 0; k < values.size(); ++k) block[k] = values[k];
  return block;
}

inline char** engine_texts(e66_Repcode code, const std::vector<std::string>& texts) {
  auto** block =
      static_cast<char**>(e66_AllocValues(nullptr, code, static_cast<uint32_t>(texts.size()), 0));
  for (std::size_t k = 0; k < texts.size(); ++k) block[k] = engine_text(texts[k].c_str());
  return block;
}

inline uint32_t count_of(const std::vector<uint32_t>& values) {
  return static_cast<uint32_t>(values.size());
}

// A channel as its CHANNEL object states it; empty lists and nullopt leave
// the attribute absent.
struct ChannelSpec {
  std::string name;
  e66_Repcode code = FSINGL;
  std::vector<uint32_t> dimension{1};
  std::vector<uint32_t> element_limit{};
  std::vector<uint32_t> dimension_limit{};
  std::vector<uint32_t> aggregate{};
  bool explicit_size = false;
  std::optional<uint32_t> fixed_size{};
};

// The CHANNEL set of the channels: the template REPRESENTATION-CODE
// (USHORT), DIMENSION, ELEMENT-LIMIT, DIMENSION-LIMIT, AGGREGATE (ULONG),
// FLAGS (IDENT), FIXED-SIZE-IN-BYTES (ULONG), each absent until an object
// puts it.
inline std::vector<r66_Object*> add_channels(r66_LogicalFile* file, uint32_t origin,
                                             const std::vector<ChannelSpec>& specs) {
  r66_Set* set = set_of_columns(file, "CHANNEL", 3, origin,
                                {{"REPRESENTATION-CODE", USHORT},
                                 {"DIMENSION", ULONG},
                                 {"ELEMENT-LIMIT", ULONG},
                                 {"DIMENSION-LIMIT", ULONG},
                                 {"AGGREGATE", ULONG},
                                 {"FLAGS", IDENT},
                                 {"FIXED-SIZE-IN-BYTES", ULONG}});
  std::vector<r66_Object*> channels;
  for (const ChannelSpec& spec : specs) {
    r66_Object* channel = set->NewObject(spec.name.c_str(), origin);
    channel->PutUSHORT("REPRESENTATION-CODE", spec.code);
    auto put = [channel](const char* label, const std::vector<uint32_t>& values) {
      if (!values.empty()) {
        channel->PutULONGArray(label, engine_values(ULONG, values), count_of(values));
      }
    };
    put("DIMENSION", spec.dimension);
    put("ELEMENT-LIMIT", spec.element_limit);
    put("DIMENSION-LIMIT", spec.dimension_limit);
    put("AGGREGATE", spec.aggregate);
    if (spec.explicit_size) channel->PutIDENTArray("FLAGS", engine_texts(IDENT, {"EXPLICIT-SIZE"}), 1);
    if (spec.fixed_size) channel->PutULONG("FIXED-SIZE-IN-BYTES", *spec.fixed_size);
    channels.push_back(channel);
  }
  return channels;
}

inline e66_OBNAME* names_of_objects(const std::vector<r66_Object*>& objects) {
  auto* names = static_cast<e66_OBNAME*>(
      e66_AllocValues(nullptr, OBNAME, static_cast<uint32_t>(objects.size()), 0));
  for (std::size_t k = 0; k < objects.size(); ++k) objects[k]->MakeObjName(&names[k]);
  return names;
}

struct AxisSpec {
  std::string name;
  std::vector<double> coordinates{};
  std::vector<std::string> text_coordinates{};
  std::optional<double> spacing{};
};

// The AXIS set: COORDINATES (FDOUBL, or ASCII for texts) and SPACING
// (FDOUBL).
inline std::vector<r66_Object*> add_axes(r66_LogicalFile* file, uint32_t origin,
                                         const std::vector<AxisSpec>& specs) {
  r66_Set* set =
      set_of_columns(file, "AXIS", 2, origin, {{"COORDINATES", FDOUBL}, {"SPACING", FDOUBL}});
  std::vector<r66_Object*> axes;
  for (const AxisSpec& spec : specs) {
    r66_Object* axis = set->NewObject(spec.name.c_str(), origin);
    if (!spec.coordinates.empty()) {
      axis->PutFDOUBLArray("COORDINATES", engine_values(FDOUBL, spec.coordinates),
                           static_cast<uint32_t>(spec.coordinates.size()));
    }
    if (!spec.text_coordinates.empty()) {
      // Stored as texts too, not as the template's FDOUBL.
      axis->FindAttribute("COORDINATES")->PutRP66Repcode(ASCII);
      axis->PutASCIIArray("COORDINATES", engine_texts(ASCII, spec.text_coordinates),
                          static_cast<uint32_t>(spec.text_coordinates.size()));
    }
    if (spec.spacing) axis->PutFDOUBL("SPACING", *spec.spacing);
    axes.push_back(axis);
  }
  return axes;
}

struct FrameSpec {
  std::string name;
  std::vector<r66_Object*> channels{};
  std::optional<uint32_t> limit{};
  std::vector<r66_Object*> axes{};
  std::optional<std::vector<uint32_t>> dimension{};
};

// A FRAME set of one object: CHANNELS (OBNAME), FRAMES-PER-IFLR-LIMIT
// (ULONG), AXIS (OBNAME), DIMENSION (ULONG), each absent unless given.
inline r66_Object* add_frame(r66_LogicalFile* file, uint32_t origin, const FrameSpec& spec) {
  r66_Set* set = set_of_columns(file, "FRAME", 4, origin,
                                {{"CHANNELS", OBNAME},
                                 {"FRAMES-PER-IFLR-LIMIT", ULONG},
                                 {"AXIS", OBNAME},
                                 {"DIMENSION", ULONG}});
  r66_Object* frame = set->NewObject(spec.name.c_str(), origin);
  if (!spec.channels.empty()) {
    frame->PutOBNAMEArray("CHANNELS", names_of_objects(spec.channels),
                          static_cast<uint32_t>(spec.channels.size()));
  }
  if (spec.limit) frame->PutULONG("FRAMES-PER-IFLR-LIMIT", *spec.limit);
  if (!spec.axes.empty()) {
    frame->PutOBNAMEArray("AXIS", names_of_objects(spec.axes),
                          static_cast<uint32_t>(spec.axes.size()));
  }
  if (spec.dimension) {
    frame->PutULONGArray("DIMENSION", engine_values(ULONG, *spec.dimension),
                         count_of(*spec.dimension));
  }
  return frame;
}

// RP66 V2: the file's ORIGIN object, of SCHEMA-CODE 0 (a V2 set is of
// schema 0 only through its origin).
inline void add_origin(r66_LogicalFile* file, uint32_t origin) {
  r66_Object* object = file->CreateOriginSet()->NewObject("ORIGIN", origin);
  object->PutASCII("FILE-ID", engine_text("FRAMES"));
  object->PutULONG("SCHEMA-CODE", 0);
}

// The record descriptor of frame data (type 0), as frame types are given.
inline b66_RecordDescriptor frame_data_descriptor() { return b66_RecordDescriptor{}; }

// A frame type of the file bound to the frame, with the frame-data
// descriptor (null when the binding refuses).
inline r66_FrameType* frame_type_of(r66_LogicalFile* file, r66_Object* frame) {
  const b66_RecordDescriptor descriptor = frame_data_descriptor();
  return file->NewFrameType(&descriptor, frame);
}

// A channel's samples in a buffer of the engine's: its descriptor reads
// them in the target code (the channel's own unless given).
struct ChannelSamples {
  r66_ChannelDescriptor* descriptor = nullptr;
  int32_t code = 0;
  uint32_t room = 0;
  void* values = nullptr;
};

// Read descriptors for every channel of a frame type's FRAME object, each
// with a buffer of room for `frames` frames of its largest element count (or
// of its DIMENSION, when that is larger); the buffers are released with the
// reader.
class FrameReader {
 public:
  static constexpr uint64_t kLargestReaderRoom = uint64_t{1} << 20;

  FrameReader(r66_FrameType* frameType, uint32_t frames = 1) : frame_type_(frameType) {
    uint32_t index = 0;
    e66_OBNAME name{};
    r66_LogicalFile* file = frameType->GetLogicalFile();
    while (frameType->GetChannelName(index++, &name) == 1) {
      r66_Object* channel = file->FindObject("CHANNEL", &name);
      r66_ChannelDescriptor* d =
          channel != nullptr ? frameType->NewChannelDescriptor(channel) : nullptr;
      if (d == nullptr) continue;
      d->SetAccessMode(kReadAccess);
      ChannelSamples samples;
      samples.descriptor = d;
      d->GetRepcode(&samples.code);
      uint32_t room = 0;
      uint32_t count = 0;
      d->GetMaxElementCount(&room);
      d->GetElementCount(&count);
      // Channels a file gives absurd sizes get no buffer (and are not read).
      const uint64_t needed = uint64_t{std::max(room, count)} * frames;
      if (needed > kLargestReaderRoom) continue;
      samples.room = static_cast<uint32_t>(needed);
      samples.values = e66_AllocValues(nullptr, samples.code, samples.room, 0);
      d->SetData(samples.values, samples.code, 0);
      channels_.push_back(samples);
    }
  }
  ~FrameReader() {
    for (ChannelSamples& samples : channels_) {
      samples.descriptor->SetData(nullptr, samples.code, 0);
      e66_FreeValues(nullptr, samples.values, samples.code, samples.room);
    }
  }
  FrameReader(const FrameReader&) = delete;
  FrameReader& operator=(const FrameReader&) = delete;

  const std::vector<ChannelSamples>& channels() const { return channels_; }
  // Every record of the frame type read and transferred: the count of
  // records.
  uint32_t read_all() {
    uint32_t records = 0;
    uint32_t count = 0;
    uint32_t first = 0;
    uint32_t last = 0;
    while (frame_type_->NextFrameRecord(&count, &first, &last) == 1) {
      frame_type_->Transfer(nullptr);
      ++records;
    }
    return records;
  }

 private:
  r66_FrameType* frame_type_;
  std::vector<ChannelSamples> channels_;
};

// The fixture of the frame tests: logical files for frames made in memory
// and written, and units written read back.
class FramesTest : public ObjectsTest {
 protected:
  // A logical file of origin 1 on a new unit of the version, opened to be
  // read and written (its frame types can do both); V2 with its ORIGIN.
  r66_LogicalFile* read_write_file(int32_t version) {
    const v66_StorageUnitLabel label = new_label(version, 1, kRecord, 8192);
    open_storage_set(path_of("memory.dlis"), kReadWriteNewShared, "FILE", &label, "TEST SET");
    return new_file(version);
  }

  // A logical file of origin 1 written to a new unit of the version (V1 a
  // disk file, V2 a tape image); V2 with its ORIGIN.
  r66_LogicalFile* output_file(int32_t version, const char* name = "frames") {
    open_output(version, name);
    return new_file(version);
  }

  // The unit written, read in a new session: its first logical file with
  // every set that precedes the first IFLR read.
  r66_LogicalFile* read_back(int32_t version, const char* name = "frames") {
    new_session();
    if (version == 1) {
      open_storage_set(path_of((std::string(name) + ".dlis").c_str()), kReadShared);
    } else {
      open_storage_set("sim:" + path_of((std::string(name) + ".tap").c_str()), kReadShared,
                       "TAPE");
    }
    r66_LogicalFile* file = session_->OpenNextLogicalFile();
    EXPECT_NE(file, nullptr);
    if (file != nullptr) file->Read(1);
    return file;
  }

  // The logical records of the unit written.
  std::vector<LogicalRecord> records_written(int32_t version, const char* name = "frames") {
    std::unique_ptr<b66_Binding> reader = make_binding();
    if (version == 1) {
      open_existing(*reader, path_of((std::string(name) + ".dlis").c_str()));
    } else {
      open_existing(*reader, "sim:" + path_of((std::string(name) + ".tap").c_str()), kReadShared,
                    "TAPE");
    }
    return read_records(*reader);
  }

  // The first object of the file's set of that type.
  static r66_Object* first_of(r66_LogicalFile* file, const char* type, int32_t index = 0) {
    r66_Set* set = file->FindSet(type, 0);
    return set != nullptr ? set->GetObjectAt(index) : nullptr;
  }

 private:
  r66_LogicalFile* new_file(int32_t version) {
    const r66_FileHeaderDescriptor header = header_numbered(1, "FRAMES");
    r66_LogicalFile* file = session_->NewLogicalFile(&header, 1);
    if (version == 2) add_origin(file, 1);
    return file;
  }
};

}  // namespace framesrv::test
