#pragma once
// The forms runtime's per-user settings store: text values by application,
// section and name. They live in the user root of platform/registry under
// the key Software\Veltrane\<application>\<section>, so the application
// "Lasvet" and the section "Startup" are the section [Startup] of the
// user's Lasvet.ini. They are the text values of platform/registry's
// Profile of that application.

#include <string>
#include <string_view>

namespace platform::formsrt {

// The stored text, or `fallback` when there is none (a missing value, one
// stored as a number, or a store that cannot be read).
std::string get_setting(std::string_view application, std::string_view section, std::string_view name,
                        std::string_view fallback);

// Stores a text value; answers as platform/registry does (0 when stored).
long save_setting(std::string_view application, std::string_view section, std::string_view name,
                  std::string_view value);

}  // namespace platform::formsrt
