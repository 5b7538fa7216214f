/*
 * Keeps objects and numbers in two vectors of equal length, indexed alike; reads past the end
 * answer null or 0.
 */
#include "converters/shell/shell_document.h"

#include "converters/shell/shell_texts.h"

namespace converters {

bool CTolisDoc::OnNewDocument() {
  title_ = kDocumentTitle;
  return true;
}

DocumentObject* CTolisDoc::GetRowObject(size_t index) const {
  return index < objects_.size() ? objects_[index].get() : nullptr;
}

unsigned CTolisDoc::GetRowValue(size_t index) const { return index < values_.size() ? values_[index] : 0; }

void CTolisDoc::SetRowObject(size_t index, std::unique_ptr<DocumentObject> object, unsigned value) {
  if (object == nullptr && GetRowObject(index) != nullptr) return;
  // Growing from empty for index 3 makes four slots, the skipped ones null and 0.
  if (index >= objects_.size()) {
    objects_.resize(index + 1);
    values_.resize(index + 1);
  }
  objects_[index] = std::move(object);
  values_[index] = value;
}

}  // namespace converters
