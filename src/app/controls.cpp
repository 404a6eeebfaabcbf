/*
 * Radio buttons hold no checked flag but compare their index with their group's; item lists keep
 * the selection at -1 or on an existing item.
 */
#include "app/controls.h"

#include <utility>

TRadioButton::TRadioButton(TRadioGroup& group, int index, std::u16string caption)
    : Caption(std::move(caption)), group_(&group), index_(index) {}

bool TRadioButton::Checked() const { return group_->Checked == index_; }

void TRadioButton::SetChecked(bool checked) {
  if (checked) {
    group_->Checked = index_;
  } else if (Checked()) {
    group_->Checked = -1;
  }
}

void TItemList::Clear() {
  items_.clear();
  itemIndex_ = -1;
}

void TItemList::Add(std::u16string item) { items_.push_back(std::move(item)); }

void TItemList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
  // After the erase the old index could name a different item or lie past the end.
  itemIndex_ = -1;
}

void TItemList::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < Count() ? index : -1;
}
