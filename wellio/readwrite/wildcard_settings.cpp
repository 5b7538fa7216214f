/*
 * Reads the two wildcard characters in force and replaces them one at a time, each time passing
 * the character now in force with its replacement.
 */
#include "wellio/readwrite/wildcard_settings.h"

#include <string_view>

#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/wildcard_pattern.h"

namespace wellio {

Wildcards wildcards_in_force() {
  int32_t substring_on = 0;
  int32_t single_on = 0;
  TextBuffer<1> substring;
  TextBuffer<1> single;
  GETWLD(substring_on, single_on, substring.text_arg(), single.text_arg());
  return {substring.view()[0], single.view()[0]};
}

void put_in_force(const Wildcards& wanted) {
  int32_t ignored = 0;
  const Wildcards now = wildcards_in_force();
  SETWLD(std::string_view(&now.substring, 1), std::string_view(&wanted.substring, 1), ignored);
  // Read again so that the second change starts from what the first one left.
  const Wildcards between = wildcards_in_force();
  SETWLD(std::string_view(&between.single, 1), std::string_view(&wanted.single, 1), ignored);
}

}  // namespace wellio
