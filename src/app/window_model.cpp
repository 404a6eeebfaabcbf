/*
 * Decides what the dialog's controls show, accept and answer, from the layout table and a TForm1
 * alone, without a window. TakeInput writes a control's contents into the form, Dispatch runs what
 * an event calls for, and FaceOf reads the form back as what the control should now show; the
 * steps belong in that order, or a handler would work on old input. Keys pass through AnswerOf
 * first, which picks the row to press or the page to show. Rows are indices into FormLayout(), and
 * -1 stands for none.
 */
#include "app/window_model.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "app/overloaded.h"

namespace {

// Unchecked: a row that may be -1 must be tested before it is cast to size_t, where it would
// become a huge index.
const LayoutRow& Row(size_t row) { return FormLayout()[row]; }

// True for other kinds as well, which lack the flag too, so callers make sure first that the row
// is a combo box.
bool IsEditable(const LayoutRow& row) { return !(row.Style & kDropDownList); }

}  // namespace

// Fields not set here keep ControlTraits' defaults. DrawnDisabled hands the control's painting to
// PaintDisabled while it is disabled, so a kind given it needs a case there.
ControlTraits TraitsOf(size_t row) {
  ControlTraits traits;
  switch (ControlKindOf(Row(row))) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      traits.DrawnDisabled = true;
      break;
    case ControlKind::Edit:
      traits.DrawnDisabled = true;
      traits.MaxLength = kEditMaxLength;
      traits.ImeOff = true;
      traits.SelectsAllOnFocus = true;
      break;
    case ControlKind::ComboBox:
      traits.ImeOff = true;
      traits.DroppedItems = kDroppedItems;
      traits.DroppedHeight = kDroppedItems * kDroppedItemHeight + 2;  // and the list's border
      break;
    case ControlKind::SpeedButton:
      traits.RefusesFocus = true;
      traits.Font = 1;
      break;
    default:
      break;
  }
  return traits;
}

Frame FrameOf(size_t row) {
  switch (ControlKindOf(Row(row))) {
    case ControlKind::Panel:
      return Frame::Bevel;
    case ControlKind::GroupBox:
      return Frame::Group;
    default:
      return Frame::None;
  }
}

// Items 80 and 120 wide give 126 where Scaled leaves 6 as it is. With no items, or only items of
// no width, the result is 0, without margins.
int ListExtent(const std::vector<std::u16string>& items, const CaptionMeasure& measure, int dpi) {
  int widest = 0;
  for (const std::u16string& item : items) widest = std::max(widest, measure(item).Width);
  // A list draws its items' text a few pixels in from either side.
  constexpr int kItemMargins = 6;
  return widest > 0 ? widest + Scaled(kItemMargins, dpi) : 0;
}

// The middle of the edit's lower edge, raised a little so that the point lies inside the edit: one
// from 10 to 110 with its bottom at 50 gives (60, 48) where 2 scales to 2.
Point TipAnchor(const Rect& edit, int dpi) {
  return {(edit.Left + edit.Right) / 2, edit.Bottom - Scaled(2, dpi)};
}

// Text that fits on one line keeps its width; longer text is wrapped narrower than allowed, so
// that the last line is not a short remnant. With `widest` 200 and `slack` 2, a width of 150 gives
// 152; 450 needs 3 lines of 150, widened to 165, and gives 167.
int TipWrapWidth(int textWidth, int room, int dpi) {
  // A pixel or two to spare, so that the balloon's own measuring of the same
  // text never comes out a pixel wider and wraps its last character.
  const int slack = Scaled(2, dpi);
  // At least 1, because it divides below and `room` may be no larger than the slack.
  const int widest = std::max(1, std::min(Scaled(kTipMaxWidth, dpi), room) - slack);
  if (textWidth <= widest) return textWidth + slack;
  const int lines = (textWidth + widest - 1) / widest;
  // Even lines, and a tenth more for where a line may not be broken.
  const int even = (textWidth + lines - 1) / lines;
  return std::min(widest, even + even / 10) + slack;
}

// Enabled and TabStop are the form's state at this moment, which FaceOf reports again later; the
// rest is fixed by the layout. Tab sheets start hidden, and FaceOf's Shown tells which one is the
// active page.
ControlMaking MakingOf(const TForm1& form, size_t row) {
  const LayoutRow& r = Row(row);
  const ControlKind kind = ControlKindOf(r);
  return {.Visible = kind != ControlKind::TabSheet,
          .Enabled = IsEnabled(form, row),
          .TabStop = IsTabStop(form, row),
          .StartsGroup = StartsGroup(row),
          .Centred = (r.Style & kCentred) != 0,
          .DefaultButton = (r.Style & kDefaultButton) != 0,
          .Editable = kind == ControlKind::ComboBox && IsEditable(r),
          .ScrollsSideways = kind == ControlKind::ListBox};
}

// The row's State holds a pointer to a TForm1 member, and its type picks the lambda. Only the
// fields that kind shows are set; the others keep their defaults. List points into `form` and is
// no copy, so the face must not outlive it.
ControlFace FaceOf(const TForm1& form, size_t row) {
  const LayoutRow& r = Row(row);
  ControlFace face;
  face.Enabled = IsEnabled(form, row);
  face.TabStop = IsTabStop(form, row);
  std::visit(
      Overloaded{
          [&](TLabel TForm1::*label) { face.Text = (form.*label).Caption; },
          [&](TEdit TForm1::*edit) { face.Text = (form.*edit).Text; },
          [&](TCheckBox TForm1::*box) { face.Checked = (form.*box).Checked; },
          [&](TRadioButton TForm1::*radio) { face.Checked = (form.*radio).Checked(); },
          [&](TComboBox TForm1::*combo) {
            face.List = &(form.*combo);
            if (IsEditable(r)) face.Text = (form.*combo).Text;
          },
          [&](TListBox TForm1::*list) { face.List = &(form.*list); },
          [&](TSpeedButton TForm1::*button) { face.Color = (form.*button).FontColor; },
          [&](TGroupBox TForm1::*) { face.Color = BackgroundOf(form, static_cast<int>(row)); },
          [&](TPageControl TForm1::*pages) {
            face.Page = static_cast<int>((form.*pages).ActivePage);
          },
          [&](TTabSheet TForm1::*) {
            face.Shown = PageOf(row) == static_cast<int>(form.PageControl1.ActivePage);
          },
          [](auto) {},  // panels and buttons show only what they were made with
      },
      r.State);
  return face;
}

// The reverse of FaceOf, for what the user can change. It tells the form of no event; that is left
// to Dispatch.
void TakeInput(TForm1& form, size_t row, const ControlInput& input) {
  const LayoutRow& r = Row(row);
  std::visit(
      Overloaded{
          [&](TEdit TForm1::*edit) { (form.*edit).Text = input.Text; },
          [&](TCheckBox TForm1::*box) { (form.*box).Checked = input.Checked; },
          [&](TComboBox TForm1::*combo) {
            (form.*combo).SetItemIndex(input.Selection);
            // Set after the selection, so that the typed text has the last word.
            if (IsEditable(r)) (form.*combo).Text = input.Text;
          },
          [&](TListBox TForm1::*list) { (form.*list).SetItemIndex(input.Selection); },
          [&](TPageControl TForm1::*pages) {
            // A tab control with no tab selected reports -1. A number that is no page leaves the
            // active page as it was.
            if (input.Selection >= 0 && input.Selection <= static_cast<int>(Page::TabSheet4)) {
              (form.*pages).ActivePage = static_cast<Page>(input.Selection);
            }
          },
          // Radio buttons the form checks as they are clicked; the rest
          // the user cannot change.
          [](auto) {},
      },
      r.State);
}

// Pairs not in the table mean no event. A check box's click is one, and OnNotice then only
// refreshes the preview; a choice in a combo box's list is another, which the form takes in with a
// later event.
std::optional<ControlEvent> EventOfNotice(size_t row, Notice notice) {
  struct Meaning {
    ControlKind Kind;
    Notice Told;
    ControlEvent Event;
  };
  static constexpr Meaning kMeanings[] = {
      {ControlKind::Button, Notice::Clicked, ControlEvent::Click},
      {ControlKind::SpeedButton, Notice::Clicked, ControlEvent::Click},
      {ControlKind::RadioButton, Notice::Clicked, ControlEvent::Click},
      {ControlKind::ListBox, Notice::SelectionChanged, ControlEvent::Click},
      {ControlKind::PageControl, Notice::TabChosen, ControlEvent::Click},
      {ControlKind::Edit, Notice::Typed, ControlEvent::Change},
      {ControlKind::ComboBox, Notice::Typed, ControlEvent::Change},
      {ControlKind::Edit, Notice::FocusLeft, ControlEvent::Exit},
      {ControlKind::ComboBox, Notice::FocusLeft, ControlEvent::Exit},
  };
  const ControlKind kind = ControlKindOf(Row(row));
  for (const Meaning& meaning : kMeanings) {
    if (meaning.Kind == kind && meaning.Told == notice) return meaning.Event;
  }
  return std::nullopt;
}

// Returns whether the form had an answer to the event. A handler may close the form, so the caller
// looks at Closed() before it shows anything. `key` counts only for ControlEvent::Key.
bool Dispatch(TForm1& form, size_t row, ControlEvent event, DialogKey key) {
  const LayoutRow& r = Row(row);
  switch (event) {
    case ControlEvent::Click:
      // A row's own handler goes before what its kind does by default; a radio button that has one
      // is not checked here.
      if (r.Click) {
        (form.*r.Click)();
        return true;
      }
      // get_if gives a pointer to the member pointer, hence the two stars: the inner one fetches
      // the member pointer, the outer one applies it to the form.
      if (const auto* radio = std::get_if<TRadioButton TForm1::*>(&r.State)) {
        (form.**radio).SetChecked(true);
        return true;
      }
      // Reached by a page's accelerator or Ctrl+Tab, which name the sheet's row. A click on a tab
      // names the page control's row instead, and TakeInput has set the page by then.
      if (ControlKindOf(r) == ControlKind::TabSheet) {
        form.PageControl1.ActivePage = static_cast<Page>(PageOf(row));
        return true;
      }
      return false;
    case ControlEvent::Change:
      if (const auto* edit = std::get_if<EditField>(&r.State)) {
        form.EditChange(*edit);
        return true;
      }
      // Whichever editable combo box it is, ComboBox2's handlers are called, here and for Exit, so
      // the layout has room for only one.
      if (ControlKindOf(r) == ControlKind::ComboBox && IsEditable(r)) {
        form.ComboBox2Change();
        return true;
      }
      return false;
    case ControlEvent::Exit:
      if (const auto* edit = std::get_if<EditField>(&r.State)) {
        form.EditExit(*edit);
        return true;
      }
      if (ControlKindOf(r) == ControlKind::ComboBox && IsEditable(r)) {
        form.ComboBox2Exit();
        return true;
      }
      return false;
    case ControlEvent::Key:
      // The variants are equal only when they hold the same member, so another check box fails the
      // test and its key never reaches CheckBox1KeyDown.
      return r.State == ControlState(&TForm1::CheckBox1) && form.CheckBox1KeyDown(key);
  }
  return false;
}

// Enabled, and on no page that is hidden. The walk starts at the parent, so a sheet that is not
// showing still counts as reachable itself, and its accelerator can bring it up.
bool IsReachable(const TForm1& form, size_t row) {
  if (!IsEnabled(form, row)) return false;
  for (int r = ParentIndex(Row(row)); r >= 0; r = ParentIndex(Row(static_cast<size_t>(r)))) {
    if (ControlKindOf(Row(static_cast<size_t>(r))) == ControlKind::TabSheet &&
        PageOf(static_cast<size_t>(r)) != static_cast<int>(form.PageControl1.ActivePage)) {
      return false;
    }
  }
  return true;
}

// Only a push button keeps Enter for itself; with the focus on an edit, a radio button or nothing
// (-1), the default button's row is returned.
int EnterRow(int focusRow) {
  if (focusRow >= 0 && ControlKindOf(Row(static_cast<size_t>(focusRow))) == ControlKind::Button) {
    return focusRow;
  }
  const size_t rows = FormLayout().size();
  for (size_t i = 0; i < rows; ++i) {
    if (Row(i).Style & kDefaultButton) return static_cast<int>(i);
  }
  return -1;
}

int OpeningFocusRow(const TForm1& form) {
  switch (form.Focus) {
    case OpeningFocus::ComboBox1:
      return RowIndex("ComboBox1");
    case OpeningFocus::Edit:
      return RowIndex(form.FocusEdit);
    case OpeningFocus::AsDesigned:
      break;
  }
  // Also where AsDesigned leads: the first control in the tab order, or -1 if there is none, which
  // FocusControl ignores.
  const std::vector<int> order = TabOrder(form);
  return order.empty() ? -1 : order.front();
}

// Goes round at either end. Backwards adds pages - 1 rather than subtracting 1, as -1 % 4 is -1 in
// C++: with four pages, page 0 gives (0 + 3) % 4 = 3.
int NextPageRow(const TForm1& form, bool backwards) {
  constexpr int pages = static_cast<int>(Page::TabSheet4) + 1;
  const int page =
      (static_cast<int>(form.PageControl1.ActivePage) + (backwards ? pages - 1 : 1)) % pages;
  const size_t rows = FormLayout().size();
  for (size_t i = 0; i < rows; ++i) {
    if (PageOf(i) == page) return static_cast<int>(i);
  }
  return -1;
}

// An empty answer leaves the key to the dialog manager. The form is only read here; PreTranslate
// carries the answer out.
KeyAnswer AnswerOf(const TForm1& form, const KeyStroke& stroke) {
  const auto accelerator = [&form](char16_t key) -> KeyAnswer {
    const int row = MnemonicRow(form, key);
    // The letter of a control that is disabled or on a hidden page presses nothing.
    if (row < 0 || !IsReachable(form, static_cast<size_t>(row))) return {};
    const bool page = ControlKindOf(Row(static_cast<size_t>(row))) == ControlKind::TabSheet;
    return {page ? KeyAction::ShowPage : KeyAction::Press, row};
  };
  const auto formKey = [&stroke](DialogKey key) -> KeyAnswer {
    // A form key goes to the handler of the focused control's row, so without such a row there is
    // nobody to hear it.
    if (stroke.FocusRow < 0) return {};
    return {KeyAction::FormKey, stroke.FocusRow, key};
  };
  switch (stroke.Message) {
    case KeyMessage::KeyDown:
      // Plain Tab is passed on, to move the focus as usual; with Control it turns the pages, and
      // Shift turns them backwards.
      if (stroke.Key == NamedKey::Tab && stroke.Control) {
        return {KeyAction::ShowPage, NextPageRow(form, stroke.Shift)};
      }
      return stroke.Key == NamedKey::F4 ? formKey(DialogKey::F4) : KeyAnswer{};
    case KeyMessage::AltKeyDown:
      return stroke.Key == NamedKey::Down ? formKey(DialogKey::AltDown) : KeyAnswer{};
    case KeyMessage::AltChar:
      return accelerator(stroke.Character);
    case KeyMessage::Char:
      // Without Alt a letter is an accelerator only if the focused control takes no characters: on
      // a button it presses, in an edit it is typed.
      return stroke.LettersPress ? accelerator(stroke.Character) : KeyAnswer{};
    case KeyMessage::Other:
      break;
  }
  return {};
}
