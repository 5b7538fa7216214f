#pragma once
// The grid's own texts, shown to the user as they stand.

namespace platform::ui {

// Refusal of an empty browse-button cell; the views' validations use it too.
inline constexpr const char* kCellCannotBeBlank = "This cell cannot be blank";

}  // namespace platform::ui
