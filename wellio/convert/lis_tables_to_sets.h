#pragma once
// LIS to DLIS: the LIS tables of the input logical file as DLIS sets of the
// output file. TOOL tables become TOOL sets and one EQUIPMENT set, CONS
// tables PARAMETER sets, CMEA tables CALIBRATION-MEASUREMENT sets; an
// encrypted table is left to the carried copies. Every object carries the
// carried origin number of the state block. Also what the LIS-to-DLIS
// builders share: a new output set with its template, a free copy number,
// long names from the alias table, the encrypted mark of an input set.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/convert/table_building.h"
#include "wellio/readwrite/scratch_blocks.h"

namespace wellio {

// 0, or 14 when the file has no unencrypted TOOL table.
void LDTOOL(int32_t& status);
// 0, or 9 when the file has no unencrypted CONS table.
void LDCONS(int32_t& status);
// 0, or 8 when the file has no unencrypted CMEA table.
void LDCMEA(int32_t& status);

// The first copy number from `copy` on (modulo 255) under which the set at
// the context holds no object of that name and origin; written back and
// returned. -1, the argument unchanged, when all 256 tries are taken.
int32_t LDFCPY(const int32_t& context, std::string_view name, int32_t& copy,
               const int32_t& origin);

// The date and time of seconds after 1970 as a DTIME value holds them: the
// year since 1900, the month from 1. Plain calendar arithmetic (mended: the
// design used the local-time breakdown, which shifted every date by the
// zone's offset against the DLIS-to-LIS side); a time whose year does not
// fit leaves the outputs unchanged.
void LDLTIM(const int32_t& seconds, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
            int32_t& minute, int32_t& second);

// ---- Shared by the LIS-to-DLIS builders ----

// A builder's blocks: one on the input file, one for the output file, "*"
// the substring wildcard meanwhile.
class BuilderBlocks {
 public:
  BuilderBlocks();
  int32_t input() const { return input_.block(); }
  int32_t output() const { return output_.block(); }

 private:
  int32_t ignored_ = 0;
  ScratchBlock input_;
  ScratchBlock output_;
  ConverterWildcards wildcards_;
};

struct SetColumn {
  std::string_view label;
  std::string_view units;
  int32_t code;
};

// A new set of the type in the output file (blank name), with the columns
// as its template (count 1, flag 0); the block stands on it. The creation's
// status.
int32_t make_output_set(int32_t block, int32_t record_type, std::string_view type,
                        std::span<const SetColumn> columns);

// A new object in the set at the block under the carried origin and the
// first free copy number from `copy` on; false (and a log line when no copy
// number was free) when it could not be made.
bool make_named_object(int32_t block, std::string_view name, int32_t copy);

// The long name the alias table holds for (kind, mnemonic); empty when none.
std::string long_name_of(std::string_view kind, std::string_view mnemonic);

// Whether the LIS reader marked the set at the block as encrypted.
bool encrypted_set(int32_t block);

}  // namespace wellio
