#pragma once
// Small operations asciiout's views, its document and its batch run share:
// unit lists for a unit cell's drop-down, output style names, the two forms
// of an index format, the decimals of step rates, rounding, and array-channel
// names such as "WAVE[2-5]". The operations that need the server's units
// object or the document's step zones are UnitsAndZones (units_and_zones.h).

#include <string>
#include <vector>

namespace asciiout {

// A step zone of the output: from `start` on, rows `spacing` apart. `stop`
// is carried along; nothing reads it.
struct StepZone {
  double start = 0.0;
  double stop = 0.0;
  double spacing = 0.0;

  friend bool operator==(const StepZone&, const StepZone&) = default;
};

// Each non-empty unit followed by "\n", in order, each unit once.
std::string MakeUnitListText(const std::vector<std::string>& units);

// The name an output style is shown by: "LAS v2.0", "LAS v3.0 Canadian",
// "Tab-delimited" ...; an empty code counts as "LAS20", an unknown one gives
// an empty text.
std::string GetStyleDisplayName(const std::string& style, bool canadian);

// The index format's two forms: "F12.4" (server and output descriptions)
// and the three digits "124" (the settings strip). Three characters give
// "F" + the first two + "." + the last; any other length an empty text.
std::string DigitsToIndexFormat(const std::string& digits);
// The characters from the second up to the first point, then the last
// character ("F12.45" gives "125"); empty for an empty text.
std::string IndexFormatToDigits(const std::string& format);

// The decimals of a number's text: its trailing zeros dropped, the
// characters after its first point ("0.1250" gives 3, "10" 0).
int CountDecimals(const std::string& number);
// The largest number of decimals among the first 100 zones' spacings, each
// printed with "%f" (so at most six); 0 without zones.
int MaxZoneDecimals(const std::vector<StepZone>& zones);

// The text drawn on a progress bar: the caption with the value put in
// ("%ld F" and 1520 give "1520 F"). Decreasing indexes come as negative
// values so that the bar advances; a minus sign that starts the text is
// dropped, any other "-" (of the units) stays.
std::string ProgressText(const std::string& caption, long value);

// `value` rounded half away from zero to `decimals` decimals.
double RoundToDecimals(double value, int decimals);

// What ParseArraySpec finds in a channel name.
enum class ArraySpec : int {
  invalid = -1,  // unbalanced or misplaced brackets, or an index that is no number
  plain = 0,     // no brackets (allowed only when they are not required)
  elements = 1,  // "[3]" (first 3, last -1) or "[2-5]" (first 2, last 5)
  all = 2,       // "[all]" (any text beginning with a or l)
};

// Reads the bracket part of a trimmed channel name; `first` and `last` are
// -1 unless the answer says otherwise.
ArraySpec ParseArraySpec(const std::string& text, bool bracketsRequired, int& first, int& last);

// The name without its bracket part: a text holding "[" is cut before its
// first "[" or "]"; any other text is returned as it is.
std::string StripArraySpec(const std::string& text);

// `texts` in the order a sorting list box shows them: alphabetical, case
// ignored, equal ones as given.
std::vector<std::string> ListBoxOrder(std::vector<std::string> texts);

}  // namespace asciiout
