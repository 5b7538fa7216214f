#pragma once
// The calls the record layers make upward, into the static-data store and the
// frame layer, which sit above them in the library and are built on top of
// them. Those layers register their routines here when they start; until
// then every call answers as the layer would while it holds nothing for the
// LU: the store holds no LU and no rows, the frame layer no frame types.
// Tests install doubles through the same struct.

#include <cstdint>

namespace wellio {

struct UpperLayerServices {
  // Static-data store: context blocks, the LU lookup and the clearing of an
  // LU (which also drops the LU's frame descriptors, SFMDEC).
  void (*ALLACX)(const int32_t& parent, int32_t& context, int32_t& status);
  void (*DEAACX)(const int32_t& context, int32_t& status);
  void (*SFNLU)(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status);
  void (*SCLRLU)(const int32_t& context, const int32_t& purge, int32_t& status);
  // Clears the LU's bit in the LU bitmap of every row of the static data
  // table.
  void (*clear_lu_in_static_data)(const int32_t& lu);
  // Frame layer: writes out the pending frame output of every frame type of
  // the LU.
  void (*FMFLUS)(const int32_t& lu_descriptor, int32_t& status);
};

// The services in force.
UpperLayerServices& upper_layer_services();
// The services of a library without a store or frame layer.
UpperLayerServices empty_upper_layer_services();

}  // namespace wellio
