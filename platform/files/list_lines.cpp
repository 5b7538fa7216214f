/*
 * Takes one line off the stream per call and counts it before judging its length, so refused lines
 * are numbered too.
 */
#include "platform/files/list_lines.h"

#include "platform/files/paths.h"

namespace platform {

ListLine ListLines::next(std::string& line) {
  if (!std::getline(list_, line)) {
    line.clear();
    return ListLine::end;
  }
  ++number_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!path_too_long(line)) return ListLine::name;
  line.clear();
  return ListLine::too_long;
}

}  // namespace platform
