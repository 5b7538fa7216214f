#pragma once
// Units added at run time. The DLIS units and the LIS units each live in a
// pool object whose handle is -1 until the first unit of that kind is
// added. An object is a count word followed by records of seven words:
//
//   word 1     name (string item)
//   word 2     definition (string item; a blank for units added on the LIS
//              side from a mnemonic alone)
//   words 3-4  factor, 64-bit real, low half first
//   words 5-6  offset, 64-bit real, low half first
//   word 7     dimension group
//
// Record k of the DLIS object is unit index 565 + k, of the LIS object
// -(565 + k). An object starts with room for 25 records and grows by 25.
// Records are never removed; a redefinition rewrites one in place. Texts
// are string items of string group 0, the library's own.

#include <cstdint>
#include <string>
#include <string_view>

namespace wellio {

inline constexpr int32_t kAddedUnitWords = 7;

// Added units stay for the process's life, and a reader adds every unit
// text a file gives that the tables do not know (and every new expression):
// a process that reads many files would grow the tables, and every look-up
// through them, without end. Each kind holds at most this many units; past
// it a unit text that is not there stays unknown ("UNIT EXPRESSION %C1 IS
// UNKNOWN AND CANNOT BE INTERPRETED", UN 331), and no dimension group is
// made for it.
inline constexpr int32_t kMostAddedUnits = 1000;

// True when the object (a handle variable's value) holds kMostAddedUnits.
bool added_units_full(int32_t handle);

// The handle variables (-1 until the first record).
int32_t& added_dlis_units();
int32_t& added_lis_units();

// Records in an object (0 when the handle is -1).
int32_t added_unit_count(int32_t handle);

struct AddedUnit {
  std::string name;
  std::string definition;
  double factor = 1.0;
  double offset = 0.0;
  int32_t group = 0;
};

// Reads record k (1 up to the count); false, with a failure in the status
// word, when there is no such record.
bool read_added_unit(int32_t handle, int32_t k, AddedUnit& unit, int32_t& status);

// Rewrites record k in place.
void rewrite_added_unit(int32_t handle, int32_t k, std::string_view name,
                        std::string_view definition, double factor, double offset, int32_t group,
                        int32_t& status);

// Appends a record, creating the object (its handle goes into the variable)
// or growing it first; gives the record's number, status 0. A pool failure
// is signalled under ADDUNT and gives 0; a full object gives 0 and UN 331
// without a signal.
int32_t ADDUNT(int32_t& handle, std::string_view name, std::string_view definition,
               const double& factor, const double& offset, const int32_t& group, int32_t& status);

// The first record whose name, else the first whose definition, equals the
// key (compared blank-padded to 255 characters); 0 when none does.
int32_t SRCHAU(const int32_t& handle, std::string_view key, int32_t& status);

// Room for one more record in an object of counted records (a count word,
// then records of `record_words`): the object is made with `first_words` and
// a count of 0 while the handle is -1, and lengthened by `growth_words` when
// the record would not fit. Gives the new record's number (the count is the
// caller's to raise), or 0 after signalling a pool failure under `routine`.
int32_t next_record(int32_t& handle, int32_t record_words, int32_t first_words,
                    int32_t growth_words, std::string_view routine, int32_t& status);

// The text of a string item, without trailing blanks (at most 255
// characters); empty for handle 0. object_text reads the item whose handle
// is in word `offset` of an object.
std::string item_text(int32_t si, int32_t& status);
std::string object_text(int32_t handle, int32_t offset, int32_t& status);

}  // namespace wellio
