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
    // Only the places the template has are asked for, each view written
    // at its label's.
    object->ViewAttributesAt(places_.data(), present_, found.data(), label_of_.data());
    return found;
  }

 private:
  // The first place in the template of each label it has, in the labels'
  // order, with the label each is for.
  void learn_places(const r66_Template& tmpl) {
    template_ = &tmpl;
    std::array<int32_t, N> place_of_label;
    place_of_label.fill(-1);
    for (int32_t index = tmpl.GetAttributeCount() - 1; index >= 0; --index) {
      const r66_Attribute* attribute = tmpl.GetAttributeAt(index);
      for (std::size_t k = 0; k < N; ++k) {
        if (attribute->IsOwnLabel(labels_[k])) place_of_label[k] = index;
      }
    }
    present_ = 0;
    for (std::size_t k = 0; k < N; ++k) {
      if (place_of_label[k] < 0) continue;
      places_[present_] = place_of_label[k];
      label_of_[present_] = k;
      ++present_;
    }
  }

  const Labels& labels_;
  const r66_Template* template_ = nullptr;
  // The places of the labels the template has (present_ of them), and
  // the label of each.
  std::array<int32_t, N> places_{};
  std::array<std::size_t, N> label_of_{};
  std::size_t present_ = 0;
};

}  // namespace framesrv
