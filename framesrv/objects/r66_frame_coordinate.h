#pragma once
// A frame coordinate (class id 27): one AXIS object of a multi-dimensional
// frame. The FRAME object's AXIS names the axes and its DIMENSION the points
// along each, so that consecutive frame numbers walk through a grid, axis 0
// fastest; for every frame of each record read, a frame coordinate puts the
// frame's coordinate along its axis (a COORDINATES value, or one extended by
// SPACING) into a caller's buffer, converted to the caller's code.
//
// Its frame type makes it (NewFrameCoordinate) and owns it; the frame
// type's coordinate map (r66_frame_layout.h) is made in
// r66_frame_coordinate.cpp too.
//
// An axis without COORDINATES values is taken as FDOUBL coordinates from 0
// in steps of its SPACING.

#include <cstdint>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/objects/r66_callback.h"
#include "framesrv/objects/r66_described_element.h"

namespace framesrv {

class r66_FrameCoordinate;
class r66_FrameType;
class r66_LogicalFile;
struct r66_AxisMap;

// Called after each coordinate put into the buffer.
using r66_CoordinateFunction = int32_t (*)(r66_FrameCoordinate* coordinate, void* userData);
using r66_CoordinateCallback = r66_Callback<r66_CoordinateFunction>;

class r66_FrameCoordinate : public r66_DescribedElement {
 public:
  // Unbound; the frame type is told (class id 27).
  explicit r66_FrameCoordinate(r66_FrameType* frameType);
  ~r66_FrameCoordinate() override;

  int32_t ClassId() const override { return kClassFrameCoordinate; }

  // Binds the coordinate to its AXIS object: CDDescRefAlreadyValid,
  // CDDescRefNullObject, FCDescRefInvalidAxis. 1.
  virtual int32_t BindAxis(r66_Object* axis);
  virtual r66_LogicalFile* GetLogicalFile() const;
  virtual r66_FrameType* GetFrameType() const;
  // The bytes of one coordinate: the code's fixed size (also the answer),
  // or for text coordinates the longest text and its end mark (the answer
  // is then the number of coordinates).
  virtual uint32_t GetElementSize(uint32_t* out);
  // The bound flag; out the code of the axis's coordinates.
  virtual int32_t GetCoordinateRepcode(int32_t* out);
  // FCSetDataInvalidConversion (on the frame type) for a code of another
  // class than the coordinates'.
  virtual void SetData(void* buffer, int32_t targetCode, int32_t indirect);
  virtual void* GetBuffer() const;
  virtual int32_t HasBuffer() const;
  virtual int32_t IsIndirect() const;
  virtual void SetTransferCallback(const r66_CoordinateCallback* callback);
  virtual void GetTransferCallback(r66_CoordinateCallback* out) const;
  // "AXIS", schema 0.
  virtual const char* DataDescriptorSetType(int32_t* schema);

  // The frame type's current coordinate along this axis into buffer slot
  // `slot`: a COORDINATES value, or (numbers) the last one extended by the
  // spacing. FCInvalidCoordinatePoint for a coordinate at or past a bounded
  // dimension, or past the texts of text coordinates.
  void ComputeCoordinate(uint32_t slot);

  uint32_t GetAxisIndex() const { return axis_index_; }

 private:
  void Init();
  void Tini();
  // The map entry of the axis, the map made first when there is none.
  const r66_AxisMap* axis_map();

  int32_t indirect_ = 0;
  uint32_t axis_index_ = 0;
  int32_t target_code_ = 0;
  void* buffer_ = nullptr;
  r66_CoordinateCallback transfer_;
};

}  // namespace framesrv
