#pragma once
// The result codes of our COM layer, with the values Windows gives them, so
// that a status stored, compared or printed reads as it always did.
//
// A result is negative when it reports a failure; S_FALSE is a success that
// says "no" (or "still running").

#include <cstdint>

namespace platform {

using HRESULT = int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// A class factory asked to make a part of another object (aggregation).
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
// A class this server does not make.
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);

inline constexpr bool succeeded(HRESULT result) { return result >= 0; }
inline constexpr bool failed(HRESULT result) { return result < 0; }

// The result that carries a Windows error number (the registry's answers):
// 0 stays S_OK, any other number n becomes 0x80070000 | n.
inline constexpr HRESULT hresult_from_win32(long code) {
  return code == 0 ? S_OK
                   : static_cast<HRESULT>(0x80070000u | (static_cast<uint32_t>(code) & 0xFFFFu));
}

}  // namespace platform
