#pragma once
// The number texts of the views' Start, Stop and Est Size cells.

#include <cstdint>
#include <string>

namespace plexmoor {

// The integer part, "." and `digits` digits of the fraction, each digit
// taken by truncation (1.05f with 2 digits is "1.04", as the float holds
// 1.0499...). A negative value is its magnitude's text behind "-", so
// -999.25 with one digit is "-999.2".
std::string FormatDecimal(double value, int digits);

// A size in bytes as the Est Size cell shows it. Counts above 1024 are
// taken in thousandths of a kilobyte (1024 bytes). A count of up to three
// digits is shown as it is ("512"); a longer one loses its last three
// digits and gets " KB", and a "," before the last three digits left when
// there are more than three ("1 KB" for 1024 and 2047 bytes, "2 KB" for
// 2048, "1,024 KB" for 1 MiB).
std::string FormatKilobytes(int64_t bytes);

}  // namespace plexmoor
