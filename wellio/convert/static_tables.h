#pragma once
// The LIS tables and records one DLIS-to-LIS pass builds from the input
// logical file's static data in the output file's store: TOOL tables from
// TOOL and EQUIPMENT, CONS tables from PARAMETER, CMEA tables from
// CALIBRATION-MEASUREMENT, the LIS tables carried in the input, and the
// MESSAGE and COMMENT sets as transient records; the conversion marks
// cleared between passes and the read filter of an input file. Statuses are
// converter status codes; the pass control does not act on them.

#include <cstdint>
#include <string_view>

#include "wellio/convert/calendar_dates.h"

namespace wellio {

// TOOL tables.
void DLTOOL(int32_t& status);
void DLTOO1(std::string_view dlis_name, const int32_t& input, const int32_t& table,
            int32_t& status);
void DLCTT(const int32_t& input, const int32_t& table, std::string_view lis_name, int32_t& status);

// CONS tables.
void DLCONS(int32_t& status);
void DLCON1(std::string_view dlis_name, const int32_t& input, const int32_t& table,
            int32_t& status);
void DLCCT(const int32_t& input, const int32_t& table, std::string_view lis_name, int32_t& status);
// The first element of VALUES to use for a zoned parameter (the object at
// the context, its ZONES holding `zones` elements).
int32_t DLZONE(const int32_t& input, const int32_t& zones);

// CMEA tables, carried LIS sets, transients, marks, the read filter.
void DLCMEA(int32_t& status);
void DLCCMT(const int32_t& input, const int32_t& table, std::string_view mnemonic,
            int32_t& status);
void DLLISC(int32_t& status);
void DLTRNS(int32_t& status);
void DLTRN1(const int32_t& set, int32_t& status);
void DLCLRM(int32_t& status);
void DLRFLT(int32_t& status);

}  // namespace wellio
