#pragma once
// The calls the record layers make upward, into the static-data store, the
// file reader and the frame layer, which sit above them in the library and
// are built on top of them. Those layers register their routines here when
// they start; until then every call answers as the layer would while it
// holds nothing for the LU: the store holds no LU, file, set or object (its
// searches fail with the store's not-found statuses, and what would make or
// change an entry fails with the store's unpositioned-cursor statuses), the
// reader finds no reel or tape header, the frame layer has no frame types.
// Tests install doubles through the same struct.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// What the services of a library without a store, reader or frame layer
// answer; the members below start with them.
namespace no_upper_layer {
void SINLU(const int32_t& context, int32_t& status);
void SFNFIL(const int32_t& context, const int32_t& sequence, std::string_view name,
            const int32_t& mode, int32_t& status);
void SFNSET(const int32_t& context, std::string_view name, std::string_view type,
            const int32_t& mode, int32_t& status);
void SLSFIL(const int32_t& context, int32_t& status);
void SLSOBJ(const int32_t& context, int32_t& status);
void SCGTVL(FixedText result, const int32_t& context, std::string_view label,
            const int32_t& subfield, std::string_view units, const int32_t& element,
            int32_t& status);
void SSTCVL(const int32_t& context, std::string_view value, const int32_t& count,
            std::string_view label, const int32_t& subfield, const int32_t& element,
            std::string_view units, int32_t& status);
void SCRTOB(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
            std::string_view identifier, int32_t& status);
int32_t IGTDOR(const int32_t& context, int32_t& status);
void LISHDR(const int32_t& context, const int32_t& lu, const int32_t& name_flag, int32_t& status);
void LSRREL(const int32_t& lu, int32_t& status);
void LSRTAP(const int32_t& lu, int32_t& status);
void SFMDEC(const int32_t& lu_descriptor, int32_t& status);
}  // namespace no_upper_layer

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

  // Static-data store: the cursor moves, value access and object creation
  // that opening a storage unit and continuing a LIS reel use. Modes and
  // arguments are the store's own.
  void (*SINLU)(const int32_t& context, int32_t& status) = no_upper_layer::SINLU;
  void (*SFNFIL)(const int32_t& context, const int32_t& sequence, std::string_view name,
                 const int32_t& mode, int32_t& status) = no_upper_layer::SFNFIL;
  void (*SFNSET)(const int32_t& context, std::string_view name, std::string_view type,
                 const int32_t& mode, int32_t& status) = no_upper_layer::SFNSET;
  void (*SLSFIL)(const int32_t& context, int32_t& status) = no_upper_layer::SLSFIL;
  void (*SLSOBJ)(const int32_t& context, int32_t& status) = no_upper_layer::SLSOBJ;
  void (*SCGTVL)(FixedText result, const int32_t& context, std::string_view label,
                 const int32_t& subfield, std::string_view units, const int32_t& element,
                 int32_t& status) = no_upper_layer::SCGTVL;
  void (*SSTCVL)(const int32_t& context, std::string_view value, const int32_t& count,
                 std::string_view label, const int32_t& subfield, const int32_t& element,
                 std::string_view units, int32_t& status) = no_upper_layer::SSTCVL;
  void (*SCRTOB)(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
                 std::string_view identifier, int32_t& status) = no_upper_layer::SCRTOB;
  int32_t (*IGTDOR)(const int32_t& context, int32_t& status) = no_upper_layer::IGTDOR;

  // File reader: the "LISHDR" pseudo file of a LIS unit and the reading of
  // the unit's first reel and tape headers into it.
  void (*LISHDR)(const int32_t& context, const int32_t& lu, const int32_t& name_flag,
                 int32_t& status) = no_upper_layer::LISHDR;
  void (*LSRREL)(const int32_t& lu, int32_t& status) = no_upper_layer::LSRREL;
  void (*LSRTAP)(const int32_t& lu, int32_t& status) = no_upper_layer::LSRTAP;

  // Frame layer: flushes and frees the LU's frame descriptors.
  void (*SFMDEC)(const int32_t& lu_descriptor, int32_t& status) = no_upper_layer::SFMDEC;
};

// The services in force.
UpperLayerServices& upper_layer_services();
// The services of a library without a store, reader or frame layer.
UpperLayerServices empty_upper_layer_services();

}  // namespace wellio
