/*
 * Reads the version number from the top of a LAS file and maps a DLM value to its delimiter
 * character. The scan goes forward line by line and ends at the first VERS line or data title, so
 * the data lines are not read.
 */
#include "lasvet/rules/las_version.h"

#include <cmath>
#include <limits>
#include <optional>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

using platform::formsrt::contains_nocase;
using platform::formsrt::equals_nocase;

float readLasVersion(const std::string& path) {
  return orFailure(0.0f, [&]() -> float {
    if (!fileExists(path)) return 0;
    LasLineReader file;
    if (!file.open(path).ok()) return 0;
    std::string line;
    // The title test runs before the VERS test on the same line, so a VERS line that itself holds
    // "~A" gives 0.
    while (file.read_line(line)) {
      // "~A" stands for "~ASCII" too.
      if (contains_nocase(line, texts::kAsciiTitle) || contains_nocase(line, texts::kLogDataTitle))
        return 0;
      if (platform::formsrt::starts_with_nocase(platform::formsrt::trim_left(line),
                                                texts::kVersMnemonic)) {
        const std::optional<double> version = platform::formsrt::Val(lineValue(line));
        // Beyond a single is the runtime's overflow, a failure.
        if (!version || std::fabs(*version) > std::numeric_limits<float>::max()) return 0;
        // The range was tested in double first, because converting a double beyond float's range
        // is undefined in C++.
        return static_cast<float>(*version);
      }
    }
    return 0;
  });
}

std::string dlmCharacter(std::string_view value) {
  if (equals_nocase(value, texts::kDlmComma)) return ",";
  if (equals_nocase(value, texts::kDlmTab)) return "\t";
  return " ";
}

}  // namespace lasvet
