#pragma once
// The unit-expression parser: a number, a product of unit symbols with
// powers, and an offset ("0.5 in", "bbl/(d.ft)", "1/(kg.s)", "5/9 degC
// +32"). Evaluation gives the factor and offset of the row model (a reading x
// stands for (x - offset) * factor in the base unit) and the canonical
// dimension text, built from the base terms that each symbol's group expands
// into, which names the dimension group.
//
// Grammar (blanks separate): [number[/number]] unit-part [offset], where a
// unit part is terms ["/" ["("] terms [")"]] or "1/" ["("] terms [")"], and a
// term is letters or "%" with an optional power, terms joined by ".".
//
// The evaluator works in fixed scratch areas: 255 characters of expression,
// 260 characters for the names, numerator, denominator and canonical text,
// and 25 term records. An expression that would overrun any of them is
// refused as unknown (464051) instead of being written past the area.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Evaluates the first `length` characters of the expression against the
// symbol table (symbol column of `symbol_count` entries of `symbol_length`
// characters, with the rows' factor, offset and group columns), the group
// names (`group_count` entries of `group_name_length` characters) and the
// added DLIS units and groups (pool data positions of their objects, 0 for
// none, and the number of added units). True on success; false with status
// 464051 (set without a message) and blank texts when the expression is not
// valid. A pure number gives blank texts.
bool UNEXPR(std::string_view expression, const int32_t& length, const int32_t& symbol_count,
            const int32_t& group_count, const char* symbol_table, const int32_t& symbol_length,
            const double* factors, const double* offsets, const char* group_names,
            const int32_t& group_name_length, const int32_t* row_groups, int32_t* pool,
            const int32_t& added_units, const int32_t& added_groups,
            const int32_t& added_unit_count, double& factor, double& offset, FixedText dimension,
            FixedText numerator, FixedText denominator, int32_t& status);

// Evaluates an expression for a unit of the given name and kind (1 LIS: the
// name must be at most four characters without blanks, else 464051 is
// signalled) and finds its dimension group, adding one when none matches.
// With definition mode 0 an invalid expression fails with 464051; with any
// other mode the expression text itself serves as the dimension text. A
// valid expression without dimension (a pure number, units that cancel) is
// of group NODIM, with the dimension text "NODIM".
void SUNPRS(std::string_view expression, std::string_view name, const int32_t& kind,
            const int32_t& mode, double& factor, double& offset, int32_t& group,
            FixedText dimension, int32_t& status);

}  // namespace wellio
