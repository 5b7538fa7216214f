#pragma once
// Element access through pointer values (pointer_value.h): the frame layer
// fills and reads the variables that callers bound to channels this way.
//
// Element i of a pointer value p starts at byte i × size: 4 bytes for
// integers, logicals and 32-bit reals, 8 for 64-bit reals, L (an argument)
// for texts. Routines whose names end in 1 count elements from 1, the others
// from 0. An access that does not lie wholly inside p's extent (or an unknown
// p) reads or writes nothing and makes the bad-pointer-value report
// (reach_pointer_value); getters then give 0, and PVGETC gives blanks.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

void PVPUTI(const int32_t& p, const int32_t& i, const int32_t& value);
void PVPUTL(const int32_t& p, const int32_t& i, const int32_t& value);
void PVPUTR(const int32_t& p, const int32_t& i, const float& value);
void PVPUTD(const int32_t& p, const int32_t& i, const double& value);
// Element i (length L) takes the first n characters of the text, blank-padded.
// Characters beyond the text's own length count as blanks.
void PVPUTC(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p);
// Element i (length L) takes the first n characters and a NUL; its last byte is
// always NUL, so at most L - 1 characters remain.
void PVPUTZ(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p);

void PVPTI1(const int32_t& p, const int32_t& i, const int32_t& value);
void PVPTL1(const int32_t& p, const int32_t& i, const int32_t& value);
void PVPTR1(const int32_t& p, const int32_t& i, const float& value);
void PVPTD1(const int32_t& p, const int32_t& i, const double& value);
void PVPTC1(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p);
void PVPTZ1(std::string_view text, const int32_t& n, const int32_t& i, const int32_t& L,
            const int32_t& p);

int32_t PVGETI(const int32_t& p, const int32_t& i);
int32_t PVGETL(const int32_t& p, const int32_t& i);
float PVGETR(const int32_t& p, const int32_t& i);
double PVGETD(const int32_t& p, const int32_t& i);
// The first `count` characters of the result: character k of element i for
// k < L, blanks beyond.
void PVGETC(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text);
// Element i's characters up to its first NUL (at most L, at most count); the
// NUL's place becomes a blank and the result's later characters stay.
void PVGETZ(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text);

int32_t PVGTI1(const int32_t& p, const int32_t& i);
int32_t PVGTL1(const int32_t& p, const int32_t& i);
float PVGTR1(const int32_t& p, const int32_t& i);
double PVGTD1(const int32_t& p, const int32_t& i);
void PVGTC1(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text);
void PVGTZ1(const int32_t& p, const int32_t& L, const int32_t& i, const int32_t& count,
            FixedText text);

// The 32-bit integer at p.
int32_t PVDREF(const int32_t& p);

}  // namespace wellio
