#pragma once
// dlispeek's own texts (the static-data layer's are in
// op_dlis/op_dlis_texts.h and its message table).

#include <array>

namespace dlispeek_texts {

// Month names of date texts, January first.
inline constexpr std::array<const char*, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace dlispeek_texts
