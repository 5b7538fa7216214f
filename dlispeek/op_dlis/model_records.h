#pragma once
// The static-data model: the tree of plain records that the layer builds
// from wellio's store for each input (model_build.h) and that the listing
// reads.
//
//   storage set (one per input)
//     logical files (in the order they were opened)
//       origins (one per ORIGIN object)
//         frames (one per FRAME object of that origin), with their channels
//         parameters (PARAMETER objects, or the LIS "CONS" table)
//         tools, processes, XNAM entries
//
// Every record is one zero-filled block of the listing heap (odl_heap.h),
// so a field the build does not fill is 0, null or false. A text field is a
// heap text without trailing blanks, or null; the record owns it. A list
// field is a valtypes list or null; its owner owns the list and, unless
// said otherwise, the records in it. Channel, parameter, tool and process
// records carry a utilbase reference count: a record that a tool or
// process lists as well as its origin or frame is shared, and the last
// holder frees it.
//
// Everything is built, read and freed by the listing's process on the
// lister thread; the records need no lock of their own.

#include <cstdint>

#include "dlispeek/op_dlis/odl_heap.h"
#include "platform/utilbase/fast_hash.h"
#include "platform/valtypes/atoms.h"
#include "platform/valtypes/lists.h"

namespace wellio {
struct RwwInfo;
}

// The input formats of a storage-set record.
inline constexpr int32_t kOdlFormatDlis = 0;
inline constexpr int32_t kOdlFormatLis = 1;

// An absent first or last index.
inline constexpr float kOdlAbsentIndex = -999.25f;
// A channel without a "372-CHANNEL" object has no measure-point offset.
inline constexpr int32_t kOdlNoMeasurePointOffset = INT32_MIN;

// Bits of the listed-flag words of channel and parameter records: bit 0 a
// writer listed the record; bits 0 and 1 both clear: not yet listed.
inline constexpr int32_t kOdlListed = 1;
inline constexpr int32_t kOdlListedOrHidden = 3;

struct odl_StorageSet_t {
  char* path;                 // the disk file or tape device
  char* set_identifier;       // DLIS: from the label; LIS: the reel header's origin of data
  char* version;              // DLIS label
  char* structure;            // DLIS label
  int32_t sequence_number;    // DLIS label
  int32_t max_record_length;  // DLIS: the label's; LIS: the largest MPRL built so far
  int32_t format;             // kOdlFormatDlis or kOdlFormatLis
  char* lis_comment;          // the reel header's comment
  uint8_t tape;               // the path names a tape drive
  uint8_t open;               // the storage unit is open on the LU
  uint8_t neither_format;     // the last open found the unit neither DLIS nor LIS
  uint8_t next_file_unopened;  // the last open of a next file failed short of the unit's end
  int32_t lu;                 // wellio logical unit of the open unit
  platform::yx_List_t* logical_files;  // Int32L_yx of odl_LogicalFile_t*
  uint8_t marker;                      // output only: the output carries a read-while-write marker
  int32_t last_record_address[4];      // wellio address of the last record read
  uint8_t address_valid;
  wellio::RwwInfo* rww;  // the read-while-write record of the unit
};

struct odl_LogicalFile_t {
  char* file_identifier;  // wanted file (null or "*": the next); after opening the one found
  int32_t file_number;    // sequence number in the storage set
  uint8_t opened;
  uint8_t read;                        // the file's static data are in the store
  int32_t context;                     // wellio context block at the file in the store, 0 when none
  platform::yx_List_t* origins;        // Int32L_yx of odl_Origin_t*; null until built
  int32_t max_physical_record_length;  // LIS: the file header's "MPRL"
  odl_StorageSet_t* storage_set;       // set by the build
};

struct odl_Origin_t {
  int32_t origin;
  char* file_identifier;
  char* file_set_name;
  int32_t file_set_number;
  int32_t file_number;
  char* file_type;
  char* product;
  char* version;
  char* programs;       // not filled by the build
  char* creation_time;  // date text (odl_TimeText)
  char* order_number;
  int32_t descent_number;  // not filled
  int32_t run_number;      // not filled
  char* well_identifier;   // not filled
  char* well_name;
  char* field_name;
  int32_t producer_code;
  char* producer_name;
  char* company;
  char* name_space_name;            // not filled
  int32_t name_space_version;       // not filled
  platform::yx_List_t* frames;      // Int32L_yx of odl_Frame_t*
  platform::yx_List_t* tools;       // UInt32L_yx of odl_Tool_t*
  platform::yx_List_t* parameters;  // Int32L_yx of odl_Parameter_t*
  // The parameters by key (odl_RecordKey); made on first need; holds, does
  // not own, the records.
  platform::utl_FastHash* parameter_table;
  platform::yx_List_t* xnams;      // Int32L_yx of odl_Xnam_t*
  platform::yx_List_t* processes;  // UInt32L_yx of odl_Process_t*
  // The channels of every frame by key; only while the build resolves tool
  // and process references.
  platform::utl_FastHash* channel_table;
};

struct odl_Frame_t {
  char* name;
  int32_t origin;
  int32_t copy;
  char* description;
  char* index_type;     // null when the frame has no index
  char* direction;      // DIRECTION, or derived from the spacing
  float spacing;        // in its recorded units
  char* spacing_units;  // never null
  float first_index;    // INDEX-MIN or kOdlAbsentIndex until the scan sets it
  float last_index;     // INDEX-MAX or kOdlAbsentIndex until the scan sets it
  uint8_t encrypted;
  void* frame_buffer;             // one frame's channel values when bound (static_writer.h)
  int32_t frame_type;             // wellio's frame-type number (FTID) on the LU
  int32_t first_index_flag;       // scan state: 1 when no (further) first index is wanted
  platform::yx_List_t* channels;  // Int32L_yx of odl_Channel_t*, the index first
};

struct odl_Channel_t {
  char* name;
  int32_t origin;
  int32_t copy;
  char* long_name;                  // only when LONG-NAME holds text
  platform::yx_List_t* properties;  // atoms; null without PROPERTIES
  int32_t representation_code;
  char* units;
  platform::yx_List_t* dimension;  // Int32L_yx, or null
  platform::yx_Atom source_identifier;
  platform::yx_Atom source_type;
  int32_t delivery_class;        // 0 customer or auxiliary, 1 basic, 2 producer, 3 internal
  int32_t measure_point_offset;  // tenths of an inch, or kOdlNoMeasurePointOffset
  char* wanted_units;            // units to convert to (binding only); null from the build
  int32_t element_count;         // product of DIMENSION, 1 without it
  uint8_t defined;               // the CHANNEL object was found
  int32_t slot;                  // wellio's slot in the frame type (FMGCHN)
  void* value;                   // the channel's place in the frame buffer
  int32_t dimension_word;        // the count word the binding hands to wellio
  int32_t qvf_lines;
  int32_t listed_flags;
};

// How a parameter record's value is held.
enum odl_ValueKind : int32_t {
  kOdlValueNone = 0,
  kOdlValueInteger = 1,   // value.integer
  kOdlValueIntegers = 2,  // value.list, Int32L_yx
  kOdlValueText = 3,      // value.text
  kOdlValueTexts = 4,     // value.list, StringL_yx
  kOdlValueFloat = 5,     // value.real
  kOdlValueFloats = 6,    // value.list, Float32L_yx (from float or double values)
  kOdlValueDouble = 7,    // value.real_double
};

union odl_Value_t {
  int32_t integer;
  float real;
  double real_double;
  char* text;
  platform::yx_List_t* list;
};

struct odl_Parameter_t {
  char* name;
  int32_t origin;
  int32_t copy;
  char* long_name;                 // DLIS LONG-NAME, LIS "DESC"; only when it holds text
  platform::yx_List_t* dimension;  // Int32L_yx, or null
  char* units;                     // never null once built
  odl_Value_t value;
  int32_t value_kind;  // odl_ValueKind
  int32_t listed_flags;
};

struct odl_Tool_t {
  char* name;
  int32_t origin;
  int32_t copy;
  char* description;
  char* trademark_name;
  char* generic_name;
  uint8_t status;                   // low 8 bits of STATUS
  platform::yx_List_t* channels;    // UInt32L_yx of shared odl_Channel_t*, or null
  platform::yx_List_t* parameters;  // UInt32L_yx of shared odl_Parameter_t*, or null
};

struct odl_Process_t {
  char* name;
  int32_t origin;
  int32_t copy;
  char* description;
  char* trademark_name;
  char* version;
  platform::yx_List_t* properties;  // atoms
  char* status;
  platform::yx_List_t* output_channels;  // UInt32L_yx of shared odl_Channel_t*
  platform::yx_List_t* parameters;       // UInt32L_yx of shared odl_Parameter_t*
};

struct odl_Xnam_t {
  char* type;
  char* mnemonic;
  char* name;
  int32_t origin;
  int32_t copy;
};

// A new zero-filled record of the listing heap.
template <typename Record>
Record* odl_NewRecord(const char* file, int32_t line) {
  return static_cast<Record*>(platform::utl_Alloc_(sizeof(Record), odl_Heap, 1, file, line));
}

// Free routines: each frees one record (never null) with what it owns.
// The channel, parameter, tool and process records drop the caller's
// reference and free their contents only with the last one.
void odl_FreeStorageSet(odl_StorageSet_t* set);
void odl_FreeLogicalFile(odl_LogicalFile_t* file);
void odl_FreeOrigin(odl_Origin_t* origin);
void odl_FreeFrame(odl_Frame_t* frame);
void odl_FreeChannel(odl_Channel_t* channel);
void odl_FreeParameter(odl_Parameter_t* parameter);
void odl_FreeTool(odl_Tool_t* tool);
void odl_FreeProcess(odl_Process_t* process);
// Every record of the origin's list, the list; the field becomes null.
void odl_FreeTools(odl_Origin_t* origin);
void odl_FreeProcesses(odl_Origin_t* origin);
// Every parameter record, the list and the parameter table; both fields
// become null.
void odl_FreeParameters(odl_Origin_t* origin);

// Searches in list order, first match wins; null when none.
odl_Frame_t* odl_FindFrameById(const odl_LogicalFile_t* file, int32_t frame_type);
odl_Frame_t* odl_FindFrame(const odl_LogicalFile_t* file, const char* name, int32_t origin,
                           int32_t copy);
odl_Channel_t* odl_FindChannel(const odl_LogicalFile_t* file, const char* name, int32_t origin,
                               int32_t copy);

// Level 0: the channel is basic (class 1); 1: customer or basic (0 or 1);
// 2: anything but internal (not 3); any other level: false.
bool odl_ChannelInClass(const odl_Channel_t* channel, int32_t level);
// The class name's atom for a class code: 0 "BASIC", 1 "CUSTOMER", 2
// "PRODUCER", any other "INTERNAL".
platform::yx_Atom odl_ClassAtom(int32_t code);

// The key of a parameter or channel table: the name, one blank, the copy
// number in decimal ("%s %d").
struct odl_RecordKey {
  odl_RecordKey(const char* name, int32_t copy);
  char text[320];
};

// Enters `value` under the key of `name` and *number; when that key is
// taken, under the first free key of the numbers 0 to 255, storing that
// number through `number`. False, entering nothing, when all are taken.
bool odl_HashEnterUnique(platform::utl_FastHash* table, const char* name, int32_t* number,
                         void* value);

// Walks the records of a list: for (odl_Frame_t* f : odl_Records<odl_Frame_t>(list)).
// A null list has none.
template <typename Record>
class odl_Records {
 public:
  explicit odl_Records(const platform::yx_List_t* list) : list_(list) {}
  class iterator {
   public:
    explicit iterator(const platform::yx_Datum* at) : at_(at) {}
    Record* operator*() const { return reinterpret_cast<Record*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return at_ != other.at_; }

   private:
    const platform::yx_Datum* at_;
  };
  iterator begin() const {
    return iterator(list_ != nullptr ? platform::yx_First(list_) : nullptr);
  }
  iterator end() const { return iterator(list_ != nullptr ? list_->end : nullptr); }

 private:
  const platform::yx_List_t* list_;
};
