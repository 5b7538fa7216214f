/*
 * Prefixes disk names the converter would misread and detects those it would shorten.
 */
#include "converters/shell/converter_name.h"

#include "converters/shell/output_names.h"

namespace converters {

std::string ConverterName(const std::string& path) {
  // The empty test comes first because front() needs a character.
  if (path.empty() || (path.front() != '@' && path.front() != '"') || IsTapeDevice(path))
    return path;
  return "./" + path;
}

bool ConverterCutsName(const std::string& path) { return !path.empty() && path.back() == ' '; }

}  // namespace converters
