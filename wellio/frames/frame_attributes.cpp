/*
 * Wraps the store's getters so that callers receive plain strings, counts and products. The text
 * readers go through a 255-character buffer, and the attribute readers ask for values in their
 * stored units. frame_value_delivered is the shared test by which the product and the count decide
 * whether an element was really read.
 */
#include "wellio/frames/frame_attributes.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/string_items.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {

bool frame_value_delivered(int32_t status) {
  return !is_failure(status) && status != store_codes::kDefaultValue &&
         status != store_codes::kNullValue;
}

std::string frame_attribute_text(int32_t context, std::string_view label, int32_t width,
                                 int32_t& status, int32_t element, int32_t subfield) {
  TextBuffer<255> text;
  SCGTVL(text.text_arg(), context, label, subfield, store_texts::kAsStoredUnits, element, status);
  // The cut comes before the trim, so blanks left at the end by the cut go too.
  return std::string(text.text_arg().sub(0, width).trimmed());
}

std::string frame_attribute_upper(int32_t context, std::string_view label, int32_t width,
                                  int32_t& status) {
  const std::string text = frame_attribute_text(context, label, width, status);
  // Sized beforehand, since UPCASE writes through a FixedText laid over this string and cannot
  // lengthen it.
  std::string upper(text.size(), ' ');
  UPCASE(FixedText(upper), text);
  return upper;
}

bool frame_attribute_product(int32_t context, std::string_view label, int32_t count,
                             int64_t& product, int32_t& status) {
  product = 1;
  for (int32_t element = 1; element <= count; ++element) {
    const int32_t value =
        SIGTVL(context, label, 0, store_texts::kAsStoredUnits, element, status);
    if (!frame_value_delivered(status) || value < 0) return false;
    // Past 32 bits the product is kept as it stands (still past them) so
    // that it cannot overflow; a factor 0 makes it 0 whatever came before.
    if (value == 0) {
      product = 0;
    } else if (product <= INT32_MAX) {
      // Both factors are at most INT32_MAX here, so the result stays below 2^62. With elements
      // 65536, 65536 and 5 the product reaches 4294967296 and the 5 is then passed over.
      product *= value;
    }
  }
  return true;
}

int32_t frame_attribute_value_count(int32_t context, std::string_view label, int32_t subfield) {
  int32_t read = 0;
  const int32_t count = SIGTCT(context, label, read);
  if (is_failure(read) || count < 1) return 0;
  SIGTVL(context, label, subfield, store_texts::kAsStoredUnits, 1, read);
  return frame_value_delivered(read) ? count : 0;
}

std::string frame_item_text(int32_t item) {
  TextBuffer<255> text;
  if (item != 0) {
    int32_t count = 0;
    int32_t ignored = 0;
    MMGSVL(text.text_arg(), library_pool(), item, count, ignored);
  }
  return std::string(text.trimmed());
}

}  // namespace wellio
