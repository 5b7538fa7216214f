/*
 * Turns a row's status number into the text and background its Status cell shows: 42 and 22 have
 * looks of their own, the rest take their text from the table.
 */
#include "plexmoor/row_status.h"

#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

bool StatusCellLook(int32_t status, StatusLook& look) {
  using platform::ui::Rgb;
  constexpr Rgb kTan{178, 165, 140};
  constexpr Rgb kGreen{75, 182, 70};
  constexpr Rgb kRed{255, 50, 50};
  constexpr Rgb kYellow{255, 255, 0};
  constexpr Rgb kOrange{221, 152, 33};
  // A rejected value leaves look untouched. With 42 handled by its own branch, the table index
  // below stays within 0 to 41.
  if (status < 0 || status > kNoStatusRow) return false;
  if (status == kNoStatusRow) {
    look = {texts::kNotDoneStatus, kTan};
  } else if (status == kStatusOkRow) {
    look = {texts::kDoneStatus, kGreen};
  } else {
    // Tested in order: 5 is below 22 and gives red, 40 needs its own test, and 25 falls through to
    // yellow.
    const Rgb background = status < kStatusOkRow || status == kAbortedRow ? kRed
                           : status == kActiveRow                         ? kOrange
                           : status == kScannedRow                        ? kTan
                                                                          : kYellow;
    look = {texts::kRowStatusTexts[status], background};
  }
  return true;
}

}  // namespace plexmoor
