// Frame coordinates, and the frame type's coordinate map they read.

#include "framesrv/objects/r66_frame_coordinate.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_channel_aggregates.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_texts.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// Strides past every 32-bit frame number need not grow further.
constexpr uint64_t kStrideCeiling = uint64_t{UINT32_MAX} + 1;

// The first value of an attribute as FDOUBL, or 0.
double first_double(e66_Root* ctx, const r66_Attribute* attribute) {
  double value = 0.0;
  uint32_t message = 0;
  // Missing, empty and unconvertible attributes all read as 0, so the caller cannot tell them from
  // a stored 0. For SPACING that is enough: 0 means there is no step to extend by.
  if (attribute == nullptr || attribute->ValueCount() == 0 ||
      e66_ConvertValues(ctx, attribute->GetValues(), &value, attribute->GetValueRepcode(), FDOUBL,
                        1, &message) == 0) {
    return 0.0;
  }
  return value;
}

const char* code_name(e66_Root* ctx, int32_t code) {
  const char* name = e66_RepcodeName(ctx, code);
  return name != nullptr ? name : "";
}

bool is_number_code(int32_t code) { return repcode_info(code).repcodeClass == NUMBER_CLASS; }

}  // namespace

// ---- The frame type's coordinate map ----

void r66_FrameType::GenerateCoordinateMap() {
  // Builds the map in local arrays and hands them to the members at the end, so a raise in the
  // loop leaves no map rather than half of one. The AXIS names give the order of the axes, and
  // DIMENSION gives the points along each.
  r66_Object* frame = GetDescribedObject(0);
  if (frame == nullptr) e66_Raise(this, R66::FTGenCoordWhenNoDesc);
  uint32_t count = 0;
  const e66_OBNAME* names = names_of(kAxisLabel, &count);
  // A frame that names no axes gets no map and no error; AxisMapOf then answers null.
  if (names == nullptr || count == 0) return;
  free_coordinate_map();
  std::unique_ptr<r66_AxisMap[]> axes(new (std::nothrow) r66_AxisMap[count]());
  std::unique_ptr<uint32_t[]> now(new (std::nothrow) uint32_t[count]());
  if (axes == nullptr || now == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  const r66_Attribute* dimension = frame->FindAttributeQuiet(kDimensionLabel);
  if (dimension == nullptr || dimension->IsNotAbsent() == 0) {
    e66_Raise(this, R66::FTGenCoordNoAttribute);
  }
  const r66_UlongValues dimensions(this, frame, kDimensionLabel);
  const uint32_t d = dimensions.count();
  // DIMENSION may have one value fewer than AXIS: the last axis is then unbounded and its
  // dimension stays 0. Three axes accept 3 or 2 values. The sum is made in 64 bits so that it
  // cannot wrap.
  if (d != count && uint64_t{d} + 1 != count) {
    e66_Raise(this, R66::FTGenCoordBadDim, static_cast<int32_t>(d));
  }
  r66_LogicalFile* file = GetLogicalFile();
  uint64_t stride = 1;
  for (uint32_t i = 0; i < count; ++i) {
    r66_Object* axis = file != nullptr ? file->FindObject(kAxisSetType, &names[i]) : nullptr;
    if (axis == nullptr) e66_Raise(this, R66::FTGenCoordNoAxis);
    r66_AxisMap& map = axes[i];
    map.spacing = first_double(this, axis->FindAttributeQuiet(kSpacingLabel));
    const r66_Attribute* coordinates = axis->FindAttributeQuiet(kCoordinatesLabel);
    if (coordinates != nullptr && coordinates->ValueCount() > 0 &&
        coordinates->GetValues() != nullptr) {
      // Borrowed from the attribute, so the map must not outlive those values or be used after
      // they change.
      map.coordinate_values = coordinates->GetValues();
      map.coordinate_count = coordinates->ValueCount();
      map.coordinate_code = coordinates->GetValueRepcode();
    } else {
      map.coordinate_code = FDOUBL;
    }
    if (i < d) {
      map.dimension = dimensions.data()[i];
      if (map.dimension == 0) e66_Raise(this, R66::FTGenCoordNoDim);
    }
    // Coordinates that fall short of the dimension need a spacing to go on with: 3 values for 5
    // points and no SPACING are refused. An unbounded axis has dimension 0 and passes even without
    // a spacing.
    if (map.coordinate_count < map.dimension && map.spacing == 0.0) {
      e66_Raise(this, R66::FTGenCoordNoSpace);
    }
    map.stride = stride;
    // Dimensions 3 and 4 with a third, unbounded axis give strides 1, 3 and 12. The lower limit of
    // 1 keeps a dimension of 0 from clearing the stride, and the ceiling keeps the next 64-bit
    // product from overflowing.
    stride = std::min(stride * std::max<uint64_t>(map.dimension, 1), kStrideCeiling);
  }
  axes_ = std::move(axes);
  coordinates_now_ = std::move(now);
  axis_count_ = count;
}

void r66_FrameType::free_coordinate_map() {
  axes_.reset();
  coordinates_now_.reset();
  axis_count_ = 0;
}

void r66_FrameType::FrameNumberToCoordinates(uint32_t frameNumber, uint32_t* coordinates) const {
  if (axes_ == nullptr || axis_count_ == 0) return;
  uint64_t n = frameNumber;
  // Works from the slowest axis down and takes whole strides off n, which counts from 1. With
  // strides 1, 3 and 12, frame 17 gives 1 on axis 2 (5 left), 1 on axis 1 (2 left) and 1 on axis
  // 0. The caller's array needs an entry for each axis.
  for (uint32_t i = axis_count_ - 1; i >= 1; --i) {
    const uint64_t stride = axes_[i].stride;
    if (stride < n) {
      uint64_t q = n / stride;
      // An exact multiple is the last frame of the previous step, not the first of the next: with
      // stride 3, n = 12 gives 3 and leaves 3, so axis 0 gets 2.
      if (n % stride == 0) --q;
      coordinates[i] = static_cast<uint32_t>(q);
      n -= q * stride;
    } else {
      coordinates[i] = 0;
    }
  }
  // n is still at least 1 here provided the frame number was; frame number 0 has no place in the
  // grid.
  coordinates[0] = static_cast<uint32_t>(n - 1);
}

const r66_AxisMap* r66_FrameType::AxisMapOf(uint32_t axisIndex) const {
  return axes_ != nullptr && axisIndex < axis_count_ ? &axes_[axisIndex] : nullptr;
}

uint32_t r66_FrameType::CurrentCoordinate(uint32_t axisIndex) const {
  // 0 is also the answer without a map or for an axis out of range, so it does not prove that a
  // frame was read.
  return coordinates_now_ != nullptr && axisIndex < axis_count_ ? coordinates_now_[axisIndex] : 0;
}

// ---- The frame coordinate ----

r66_FrameCoordinate::r66_FrameCoordinate(r66_FrameType* frameType)
    : r66_DescribedElement(frameType) {
  // The destructor does not run for a constructor that throws, so Tini is handed over along with
  // Init.
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_FrameCoordinate::~r66_FrameCoordinate() { Tini(); }

void r66_FrameCoordinate::Init() { attach_to_parent(kClassFrameCoordinate); }

void r66_FrameCoordinate::Tini() { detach_from_parent(kClassFrameCoordinate); }

r66_LogicalFile* r66_FrameCoordinate::GetLogicalFile() const { return logical_file_above(); }

r66_FrameType* r66_FrameCoordinate::GetFrameType() const { return frame_type_above(); }

int32_t r66_FrameCoordinate::BindAxis(r66_Object* axis) {
  if (bound_ != 0) e66_Raise(this, R66::CDDescRefAlreadyValid);
  if (axis == nullptr) e66_Raise(this, R66::CDDescRefNullObject);
  r66_FrameType* frame_type = GetFrameType();
  if (frame_type == nullptr || frame_type->FindAxisIndex(axis, &axis_index_) == 0) {
    raise_not_of_frame(R66::FCDescRefInvalidAxis, axis);
  }
  // Set last, so a raise above or in the append leaves the coordinate unbound.
  bound_ = append_described(axis);
  return bound_;
}

const r66_AxisMap* r66_FrameCoordinate::axis_map() {
  r66_FrameType* frame_type = GetFrameType();
  if (frame_type == nullptr) return nullptr;
  // The frame type drops its map whenever it frees its layout. The entry is therefore fetched anew
  // on each call and must not be kept across a new layout.
  if (frame_type->AxisMapOf(axis_index_) == nullptr) frame_type->GenerateCoordinateMap();
  return frame_type->AxisMapOf(axis_index_);
}

uint32_t r66_FrameCoordinate::GetElementSize(uint32_t* out) {
  *out = 0;
  const r66_AxisMap* map = axis_map();
  if (map == nullptr) return 0;
  const int32_t size = e66_ExternalSize(this, map->coordinate_code);
  if (size > 0) {
    *out = static_cast<uint32_t>(size);
    return *out;
  }
  // Texts have no fixed size, so the longest one decides: for "N" and "NNE" out becomes 4 and the
  // answer is 2. A null text is passed over.
  if (e66_IsStringRepcode(this, map->coordinate_code) != 0 && map->coordinate_count > 0) {
    const auto* texts = static_cast<char* const*>(map->coordinate_values);
    uint64_t longest = 0;
    for (uint32_t k = 0; k < map->coordinate_count; ++k) {
      if (texts[k] != nullptr) longest = std::max<uint64_t>(longest, std::strlen(texts[k]));
    }
    *out = checked_size(this, longest + 1);
  }
  return map->coordinate_count;
}

int32_t r66_FrameCoordinate::GetCoordinateRepcode(int32_t* out) {
  const r66_AxisMap* map = axis_map();
  // out is left untouched while the coordinate is unbound or has no map, so the answer must be
  // looked at first.
  if (bound_ != 0 && map != nullptr) *out = map->coordinate_code;
  return bound_;
}

void r66_FrameCoordinate::SetData(void* buffer, int32_t targetCode, int32_t indirect) {
  const r66_AxisMap* map = axis_map();
  const int32_t code = map != nullptr ? map->coordinate_code : NOREPCODE;
  // Checked before any member changes, so a refused call leaves the earlier buffer and code in
  // force. Without a map the code compared is NOREPCODE.
  if (e66_SameRepcodeClass(this, targetCode, code) == 0) {
    r66_FrameType* frame_type = GetFrameType();
    e66_Raise(frame_type != nullptr ? static_cast<e66_Root*>(frame_type) : this,
              R66::FCSetDataInvalidConversion, code_name(this, targetCode),
              code_name(this, code));
  }
  target_code_ = targetCode;
  buffer_ = buffer;
  indirect_ = indirect;
}

void* r66_FrameCoordinate::GetBuffer() const { return buffer_; }

int32_t r66_FrameCoordinate::HasBuffer() const { return buffer_ != nullptr ? 1 : 0; }

int32_t r66_FrameCoordinate::IsIndirect() const { return indirect_; }

void r66_FrameCoordinate::SetTransferCallback(const r66_CoordinateCallback* callback) {
  put_callback(transfer_, callback);
}

void r66_FrameCoordinate::GetTransferCallback(r66_CoordinateCallback* out) const {
  *out = transfer_;
}

const char* r66_FrameCoordinate::DataDescriptorSetType(int32_t* schema) {
  *schema = 0;
  return kAxisSetType;
}

void r66_FrameCoordinate::ComputeCoordinate(uint32_t slot) {
  r66_FrameType* frame_type = GetFrameType();
  const r66_AxisMap* map = axis_map();
  // With indirect set, buffer_ is the address of the caller's pointer. It is read again for each
  // coordinate, so the caller may point it elsewhere between calls.
  auto* base = static_cast<uint8_t*>(indirect_ != 0 && buffer_ != nullptr
                                         ? *static_cast<void**>(buffer_)
                                         : buffer_);
  // With nowhere to write, the callback is skipped as well.
  if (frame_type == nullptr || map == nullptr || base == nullptr) return;
  const uint32_t c = frame_type->CurrentCoordinate(axis_index_);
  auto refuse = [this, c, map] {
    e66_Raise(this, R66::FCInvalidCoordinatePoint, static_cast<int32_t>(axis_index_),
              static_cast<int32_t>(c), static_cast<int32_t>(map->dimension));
  };
  // A bounded axis has no point at its dimension or beyond.
  if (map->dimension != 0 && c >= map->dimension) refuse();
  const int32_t code = map->coordinate_code;
  // Slots lie one native element of the target code apart; a negative size counts as 0.
  uint8_t* dst = base + uint64_t{slot} * static_cast<uint64_t>(
                                              std::max(e66_NativeSize(this, target_code_), 0));
  uint32_t message = 0;
  if (c < map->coordinate_count) {
    const uint8_t* src = static_cast<const uint8_t*>(map->coordinate_values) +
                         uint64_t{c} * static_cast<uint64_t>(std::max(e66_NativeSize(this, code), 0));
    // Texts are copied rather than converted; the target code only sets the distance between
    // slots.
    if (!is_number_code(code) && e66_IsStringRepcode(this, code) != 0) {
      e66_CopyValues(this, dst, src, ASCII, 1, 1);
    } else {
      e66_ConvertValues(this, src, dst, code, target_code_, 1, &message);
    }
  } else if (is_number_code(code)) {
    // Without COORDINATES the axis starts at 0: spacing 0.5 and coordinate 4 give 2.0.
    double value = static_cast<double>(c) * map->spacing;
    if (map->coordinate_count > 0) {
      double last = 0.0;
      const uint8_t* src = static_cast<const uint8_t*>(map->coordinate_values) +
                           uint64_t{map->coordinate_count - 1} *
                               static_cast<uint64_t>(std::max(e66_NativeSize(this, code), 0));
      e66_ConvertValues(this, src, &last, code, FDOUBL, 1, &message);
      // Counts steps from the last given value: for 10, 20, 25 with spacing 5, coordinate 3 gives
      // 30 and coordinate 4 gives 35. The cast comes first so that the subtraction is done in
      // double, not unsigned.
      value = last + (static_cast<double>(c) - map->coordinate_count + 1) * map->spacing;
    }
    e66_ConvertValues(this, &value, dst, FDOUBL, target_code_, 1, &message);
  } else {
    // Texts are never extended.
    refuse();
  }
  // Called after the value is in place; its answer is not used.
  if (transfer_.function != nullptr) transfer_.function(this, transfer_.user_data);
}

}  // namespace framesrv
