// The state of the dialog's controls as plain objects. The form's handlers
// read and write only this state; the window copies it to the real controls
// and back at event boundaries, so all dialog logic runs without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Colours as RGB values, red in the low byte.
inline constexpr int32_t kColorWhite = 0xFFFFFF;
inline constexpr int32_t kColorSilver = 0xC0C0C0;
inline constexpr int32_t kColorMoneyGreen = 0xC0DCC0;  // form and panels
// A group box at this colour is drawn in the colour of its page.
inline constexpr int32_t kColorOfPage = -1;

// Every edit of the parameter pages takes at most this many typed characters.
inline constexpr int kEditMaxLength = 24;

// A label or an edit that the form takes out of use is drawn disabled even
// where its group is enabled.
struct TLabel {
  std::u16string Caption;
  bool Enabled = true;
};

struct TButton {
  std::u16string Caption;
};

struct TEdit {
  std::u16string Text;
  bool Enabled = true;
};

struct TCheckBox {
  std::u16string Caption;
  bool Checked = false;
};

// The radio buttons of one parent: at most one of them is checked.
struct TRadioGroup {
  int Checked = -1;  // index of the checked button, -1 for none
};

// Checking a radio button unchecks the others of its group; unchecking it
// leaves them as they are, so a group can end up with none checked.
class TRadioButton {
 public:
  TRadioButton(TRadioGroup& group, int index, std::u16string caption);
  TRadioButton(const TRadioButton&) = delete;
  TRadioButton& operator=(const TRadioButton&) = delete;

  bool Checked() const;
  void SetChecked(bool checked);

  std::u16string Caption;

 private:
  TRadioGroup* group_;
  int index_;
};

// The items and the selection of a list box or combo box. The selection is
// an item's index or -1; an index outside the items selects nothing.
class TItemList {
 public:
  const std::vector<std::u16string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  void Clear();
  void Add(std::u16string item);
  // Removes the item at `index` (nothing for an index outside the items);
  // the list is then left without a selection.
  void Delete(int index);

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);

 private:
  std::vector<std::u16string> items_;
  int itemIndex_ = -1;
};

struct TListBox : TItemList {};

// A drop-down list (ComboBox1) or an editable combo box (ComboBox2), whose
// Text is what the user typed or chose.
struct TComboBox : TItemList {
  std::u16string Text;
};

// The flat free-colour button: its font colour is the free colour.
struct TSpeedButton {
  std::u16string Caption;
  int32_t FontColor = 0;  // black at design
};

// Disabling a group box disables every control inside it.
struct TGroupBox {
  std::u16string Caption;
  bool Enabled = true;
  int32_t Color = kColorOfPage;
};

struct TPanel {};

struct TTabSheet {
  std::u16string Caption;
};

// The pages of PageControl1, in their order.
enum class Page { TabSheet1, TabSheet2, TabSheet3, TabSheet4 };

struct TPageControl {
  Page ActivePage = Page::TabSheet1;
};

// Where the keyboard focus goes when the dialog opens.
enum class OpeningFocus {
  AsDesigned,  // the first control in tab order
  ComboBox1,
  Edit,        // the edit TForm1::FocusEdit, its text selected
};

// The few keys that the form answers itself; the window runs all others.
enum class DialogKey {
  Other,
  F4,       // without Alt: Alt+F4 closes the window
  AltDown,  // Alt+Down
};
