#include "framesrv/objects/r66_described_element.h"

#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_object.h"

namespace framesrv {
namespace {

constexpr int32_t kDescribedCapacity = 5;

}  // namespace

r66_DescribedElement::r66_DescribedElement(e66_Root* parent)
    : r66_Base(parent), described_(kDescribedCapacity) {}

int32_t r66_DescribedElement::OnChildAttached(e66_Root*, int32_t) { return 1; }

int32_t r66_DescribedElement::OnChildDetached(e66_Root*, int32_t) { return 1; }

r66_Object* r66_DescribedElement::GetDescribedObject(int32_t index) {
  return list_item_at<r66_Object>(described_, index);
}

int32_t r66_DescribedElement::append_described(r66_Object* object) {
  return described_.Append(object);
}

void r66_DescribedElement::remove_first_described() {
  if (described_.GetCount() > 0) described_.RemoveAt(0);
}

}  // namespace framesrv
