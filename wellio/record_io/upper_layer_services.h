#pragma once
// The calls the record layers make upward, into the static-data store, the
// file reader and the frame layer, which sit above them in the library and
// are built on top of them (and the frame layer's calls that the file
// reader and writer, below it, make the same way). Each of those layers has
// one registering routine that the library's start-up calls and that hands
// its whole set of routines over in one call (install_store_services, install_reader_services,
// install_frame_services); no layer assigns another's members. Until a layer
// is installed every call answers as that layer would while it holds nothing
// for the LU: the store holds no LU, file, set or object (its searches fail
// with the store's not-found statuses, and what would make or change an entry
// fails with the store's unpositioned-cursor statuses), the reader finds no
// reel or tape header, the frame layer has no frame types. A test installs a
// double of a layer the same way, with one call.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// What the services of a library without a store, reader or frame layer
// answer; the members below start with them.
namespace no_upper_layer {
// Context blocks: a library without a store hands out context 2 and keeps
// that one block (its cursors start unpositioned); every other number is
// outside its table.
void ALLACX(const int32_t& parent, int32_t& context, int32_t& status);
void DEAACX(const int32_t& context, int32_t& status);
int32_t* context_block(int32_t context);
void SFNLU(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& status);
void SCLRLU(const int32_t& context, const int32_t& purge, int32_t& status);
void clear_lu_in_static_data(const int32_t& lu);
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
void free_type47_blocks(const int32_t& fid);
void FMFLUS(const int32_t& lu_descriptor, int32_t& status);
void SFMDEC(const int32_t& lu_descriptor, int32_t& status);
void FMDEFF(const int32_t& context, int32_t& status);
bool SFMFDE(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status);
void SFDLCR(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status);
void SFELCR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
void FMRDUP(const int32_t& context, int32_t& status);
void WRTFRM(const int32_t& context, const int32_t& lu, int32_t& status);
void FMWRUP(const int32_t& context, const int32_t& lu, int32_t& status);
}  // namespace no_upper_layer

// The static-data store's routines. Modes and arguments are the store's own.
struct StoreServices {
  // Context blocks: a new one (under a parent context, or -1), given back,
  // and the pool words of a block in use (word 0 its number, words 1 to 6 its
  // cursors), or nullptr for a number outside the table.
  void (*ALLACX)(const int32_t& parent, int32_t& context, int32_t& status) = no_upper_layer::ALLACX;
  void (*DEAACX)(const int32_t& context, int32_t& status) = no_upper_layer::DEAACX;
  int32_t* (*context_block)(int32_t context) = no_upper_layer::context_block;
  // The LU lookup and the clearing of an LU (which also drops the LU's frame
  // descriptors through the frame layer's SFMDEC and FMDEFF).
  void (*SFNLU)(const int32_t& context, const int32_t& lu, const int32_t& mode,
                int32_t& status) = no_upper_layer::SFNLU;
  void (*SCLRLU)(const int32_t& context, const int32_t& purge,
                 int32_t& status) = no_upper_layer::SCLRLU;
  // Clears the LU's bit in the LU bitmap of every row of the static data
  // table.
  void (*clear_lu_in_static_data)(const int32_t& lu) = no_upper_layer::clear_lu_in_static_data;
  // The cursor moves, value access and object creation that opening a
  // storage unit and continuing a LIS reel use.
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
};

// The file reader's routines: the "LISHDR" pseudo file of a LIS unit and the
// reading of the unit's first reel and tape headers into it.
struct ReaderServices {
  void (*LISHDR)(const int32_t& context, const int32_t& lu, const int32_t& name_flag,
                 int32_t& status) = no_upper_layer::LISHDR;
  void (*LSRREL)(const int32_t& lu, int32_t& status) = no_upper_layer::LSRREL;
  void (*LSRTAP)(const int32_t& lu, int32_t& status) = no_upper_layer::LSRTAP;
  // Frees the pool blocks that the LIS reader read out of type-47 records
  // into the logical file of the FID (the store calls it when it clears the
  // file). Without reader there are none.
  void (*free_type47_blocks)(const int32_t& fid) = no_upper_layer::free_type47_blocks;
};

// The frame layer's routines.
struct FrameServices {
  // Writes out the pending frame output of every frame type of the LU.
  void (*FMFLUS)(const int32_t& lu_descriptor, int32_t& status) = no_upper_layer::FMFLUS;
  // Flushes and frees the LU's frame descriptors.
  void (*SFMDEC)(const int32_t& lu_descriptor, int32_t& status) = no_upper_layer::SFMDEC;
  // Frees the frame descriptors of the logical file at the context's file
  // cursor (the store calls it before it clears the file and does not look
  // at its status).
  void (*FMDEFF)(const int32_t& context, int32_t& status) = no_upper_layer::FMDEFF;
  // The frame descriptor (a pool index) of the FRAME object at the
  // context's object cursor on the LU (its descriptor): true and the
  // descriptor when it has one, else false and 0. The LIS reader and writer
  // of data format specifications ask it; without frame layer there is none.
  bool (*SFMFDE)(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
                 int32_t& status) = no_upper_layer::SFMFDE;
  // Makes the frame descriptor of the FRAME object at the context on a LIS
  // LU, and builds or extends a LIS descriptor's frame map. Without frame
  // layer nothing is made (descriptor 0, status 0).
  void (*SFDLCR)(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
                 int32_t& status) = no_upper_layer::SFDLCR;
  void (*SFELCR)(const int32_t& lu_descriptor, const int32_t& descriptor,
                 int32_t& status) = no_upper_layer::SFELCR;
  // Applies the frame types and frame numbers of the update objects of the
  // UPDATE set at the context to the frame layer (the file reader calls it
  // after each record of type 7 it stores).
  void (*FMRDUP)(const int32_t& context, int32_t& status) = no_upper_layer::FMRDUP;
  // Writes one LIS data format specification record per FRAME object of the
  // context's file to a LIS output LU (the set writer hands FRAME sets to
  // it). Without frame layer nothing is written.
  void (*WRTFRM)(const int32_t& context, const int32_t& lu,
                 int32_t& status) = no_upper_layer::WRTFRM;
  // Fills the frame types and frame counts of the UPDATE object at the
  // context from the frame layer's counts for a DLIS output LU (the set
  // writer calls it for each UPDATE object it writes). Without frame layer
  // there are no counts to fill.
  void (*FMWRUP)(const int32_t& context, const int32_t& lu,
                 int32_t& status) = no_upper_layer::FMWRUP;
};

// Every upper layer's routines; the callers name a member directly
// (`upper_layer_services().SFNLU`), whose layer it is does not matter to them.
struct UpperLayerServices : StoreServices, ReaderServices, FrameServices {};

// The services in force.
const UpperLayerServices& upper_layer_services();

// Each puts one layer's routines in force, replacing what that layer had
// installed before; `{}` takes the layer out again.
void install_store_services(const StoreServices& services);
void install_reader_services(const ReaderServices& services);
void install_frame_services(const FrameServices& services);

// Back to a library without a store, reader or frame layer.
void remove_upper_layer_services();

}  // namespace wellio
