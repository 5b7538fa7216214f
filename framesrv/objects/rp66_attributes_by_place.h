#pragma once
// Several attributes of each object of a set, as FindAttributeQuiet finds
// them by label, found by their places instead: an object's attribute
// answers to the label of its set's template attribute at its place, so
// the places are looked up once a template, not once a label and object,
// and the object gives the views of all of them in one call. An object
// without a template is searched by label.

#include <array>
#include <cstddef>
#include <cstdint>

#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_attribute_view.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_template.h"

namespace framesrv {

template <std::size_t N>
class rp66_AttributesByPlace {
 public:
  using Labels = std::array<const char*, N>;
  using Views = std::array<r66_AttributeView, N>;

  // The labels outlive the finder.
  explicit rp66_AttributesByPlace(const Labels& labels) : labels_(labels) {}

  // The object's attributes of the labels, in their order (a null view
  // where it has none).
  Views Find(r66_Object* object) {
    Views found{};
    const r66_Template* tmpl = object->Template();
    if (tmpl == nullptr) {
      for (std::size_t k = 0; k < N; ++k) found[k] = object->ViewAttribute(labels_[k]);
      return found;
    }
    if (tmpl != template_) learn_places(*tmpl);
    object->ViewAttributesAt(places_.data(), N, found.data());
    return found;
  }

 private:
  // Each label's first place in the template, -1 where it has none.
  void learn_places(const r66_Template& tmpl) {
    template_ = &tmpl;
    places_.fill(-1);
    for (int32_t index = tmpl.GetAttributeCount() - 1; index >= 0; --index) {
      const r66_Attribute* attribute = tmpl.GetAttributeAt(index);
      for (std::size_t k = 0; k < N; ++k) {
        if (attribute->IsOwnLabel(labels_[k])) places_[k] = index;
      }
    }
  }

  const Labels& labels_;
  const r66_Template* template_ = nullptr;
  std::array<int32_t, N> places_{};
};

}  // namespace framesrv
