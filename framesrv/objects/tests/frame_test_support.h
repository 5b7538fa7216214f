#pragma once
// Helpers of the IFLR, channel, frame-type and frame-coordinate tests:
// CHANNEL, FRAME and AXIS sets made in a logical file (in memory, or to be
// written), values handed to attributes as the engine's blocks, the record
// descriptor of frame data, and the records of a unit written.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/engine/tests/binding_test_support.h"
#include "framesrv/objects/r66_channel_descriptor.h"
#include "framesrv/objects/r66_frame_coordinate.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv::test {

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
  const r66_SetDescriptor type = set_descriptor("CHANNEL", 3, origin);
  r66_Set* set = file->NewSet(&type);
  r66_Template* tmpl = set->GetTemplate();
  tmpl->AddAttribute("REPRESENTATION-CODE", USHORT, 1, 0);
  tmpl->AddAttribute("DIMENSION", ULONG, 1, 0);
  tmpl->AddAttribute("ELEMENT-LIMIT", ULONG, 1, 0);
  tmpl->AddAttribute("DIMENSION-LIMIT", ULONG, 1, 0);
  tmpl->AddAttribute("AGGREGATE", ULONG, 1, 0);
  tmpl->AddAttribute("FLAGS", IDENT, 1, 0);
  tmpl->AddAttribute("FIXED-SIZE-IN-BYTES", ULONG, 1, 0);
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
  const r66_SetDescriptor type = set_descriptor("AXIS", 2, origin);
  r66_Set* set = file->NewSet(&type);
  set->GetTemplate()->AddAttribute("COORDINATES", FDOUBL, 1, 0);
  set->GetTemplate()->AddAttribute("SPACING", FDOUBL, 1, 0);
  std::vector<r66_Object*> axes;
  for (const AxisSpec& spec : specs) {
    r66_Object* axis = set->NewObject(spec.name.c_str(), origin);
    if (!spec.coordinates.empty()) {
      axis->PutFDOUBLArray("COORDINATES", engine_values(FDOUBL, spec.coordinates),
                           static_cast<uint32_t>(spec.coordinates.size()));
    }
    if (!spec.text_coordinates.empty()) {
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
  const r66_SetDescriptor type = set_descriptor("FRAME", 4, origin);
  r66_Set* set = file->NewSet(&type);
  r66_Template* tmpl = set->GetTemplate();
  tmpl->AddAttribute("CHANNELS", OBNAME, 1, 0);
  tmpl->AddAttribute("FRAMES-PER-IFLR-LIMIT", ULONG, 1, 0);
  tmpl->AddAttribute("AXIS", OBNAME, 1, 0);
  tmpl->AddAttribute("DIMENSION", ULONG, 1, 0);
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

// The logical records of a unit written: V1 a disk file, V2 a tape image.
inline std::vector<LogicalRecord> records_of_unit(b66_Binding& reader) {
  return read_records(reader);
}

}  // namespace framesrv::test
