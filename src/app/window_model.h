// What the dialog's window carries out, decided over the form's state: how
// each control is made, what it shows, what the user changed in it, what an
// event on it means to the form, what a key does, and where the focus goes.
// The window copies these into the real controls and back; the decisions are
// made here, in the model's own terms, where they are tested without a
// window. The window says them in Windows' numbers (win32/windows_numbers.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/layout.h"

// What a control is made with beyond its window class. Every text control
// of this form, the editable combo box's own edit included, takes no
// input-method editor, and an edit at most kEditMaxLength typed characters.
// The flat free-colour button never takes the keyboard focus, as a flat
// button does not: a click leaves the focus where it was. A combo box's
// dropped list shows kDroppedItems items at once.
inline constexpr int kDroppedItems = 8;
inline constexpr int kDroppedItemHeight = 16;  // design pixels
// The fonts of the form, both kFontHeight high, by face and character set:
// every control's, and the flat free-colour button's, whose caption's block
// stands square in the free colour in a Japanese font.
enum class FontCharset { Default, Japanese };
struct FontFace {
  const char16_t* Face;
  FontCharset Charset;
};
inline constexpr FontFace kFonts[] = {{u"Tahoma", FontCharset::Default},
                                      {u"ＭＳ ゴシック", FontCharset::Japanese}};
struct ControlTraits {
  int MaxLength = 0;  // 0: no limit
  bool ImeOff = false;
  bool RefusesFocus = false;
  int DroppedItems = 0;   // a combo box: the items its dropped list shows
  int DroppedHeight = 0;  // the height of that list, in design pixels
  size_t Font = 0;        // its font in kFonts
  // An edit focused by the keyboard has its text selected, ready to be
  // typed over.
  bool SelectsAllOnFocus = false;
  // The control is drawn by the window while it is disabled: its text and
  // marks in DisabledTextColor on its fill, a box or a button in the same
  // grey and never white, so that all of a disabled page can be read and
  // none of it looks enabled.
  bool DrawnDisabled = false;
};
ControlTraits TraitsOf(size_t row);

// How far a list box that scrolls sideways reaches: its longest item as
// `measure` gives it in the list's font, and the margins the list draws
// beside its items' text, at `dpi`.
int ListExtent(const std::vector<std::u16string>& items, const CaptionMeasure& measure, int dpi);

// What a container draws over its background: a panel a raised bevel of
// kPanelBevel, a group box the frame of a group (a theme's where there is
// one) half a line of the form's font down, where a caption would be centred
// on it; no group of this form has a caption, the radio buttons on the upper
// edges being the titles.
enum class Frame { None, Bevel, Group };
Frame FrameOf(size_t row);

// A tip is shown as a balloon whose stem points at the middle of its edit's
// lower edge, 2 design pixels up into the edit (`edit` and the point in
// screen pixels).
Point TipAnchor(const Rect& edit, int dpi);
// The width a tip's text of `textWidth` pixels is wrapped at: its own, so
// that it stands on one line, while that fits within kTipMaxWidth design
// pixels and the `room` the screen leaves; a longer text is wrapped into
// lines of even length, so that no line holds a character or two alone.
inline constexpr int kTipMaxWidth = 600;
int TipWrapWidth(int textWidth, int room, int dpi);

// How the control of a row is made, beyond its kind: a page is made hidden,
// to be shown when it is chosen; a control the form has out of use is made
// disabled, as it is then shown; the dialog manager's tab stops and
// arrow-key groups are those laid out.
struct ControlMaking {
  bool Visible = true;
  bool Enabled = true;
  bool TabStop = false;
  bool StartsGroup = false;
  bool Centred = false;        // a label whose text is centred
  bool DefaultButton = false;  // the button that Enter presses
  bool Editable = false;       // a combo box with an edit of its own, not a drop-down list
  // A list box scrolls sideways to its longest row (ListExtent), so that no
  // row is cut off.
  bool ScrollsSideways = false;
  friend bool operator==(const ControlMaking&, const ControlMaking&) = default;
};
ControlMaking MakingOf(const TForm1& form, size_t row);

// What the control of a row shows.
struct ControlFace {
  bool Enabled = true;
  bool TabStop = false;
  bool Shown = true;                   // a page only while it is the active one
  std::optional<std::u16string> Text;  // labels, edits and the editable combo box
  std::optional<bool> Checked;         // check boxes and radio buttons
  const TItemList* List = nullptr;     // list boxes and combo boxes
  int Page = -1;                       // the page control: the active page
  // The colour the control is drawn in (a group box's fill, the free-colour
  // button's caption); when it changes the control is drawn anew. -1: none.
  int32_t Color = -1;
};
ControlFace FaceOf(const TForm1& form, size_t row);

// What the user can change in a control, read back from it.
struct ControlInput {
  std::u16string Text;
  bool Checked = false;
  int Selection = -1;  // a list's item, or the page control's page; -1 for none
};
// Takes into the form what the control of `row` lets the user change: the
// text of an edit and of the editable combo box, a check box's mark, a
// list's selection, the page chosen by its tab. A drop-down list's text is
// its item's and is not taken.
void TakeInput(TForm1& form, size_t row, const ControlInput& input);

// What happens to a control, as the window hears it.
enum class ControlEvent {
  Click,   // a button pressed, a list's selection changed, a radio button or a tab chosen
  Change,  // the user typed or pasted into an edit or the width box
  Exit,    // the focus left an edit or the width box for another control of the form
  Key,     // one of the keys the form answers itself (DialogKey)
};
// What a control tells the window.
enum class Notice {
  Clicked,           // a button, check box or radio button pressed
  SelectionChanged,  // a list's selection changed
  Typed,             // the user typed or pasted into an edit or a combo box's edit
  FocusLeft,         // the focus left an edit or a combo box
  TabChosen,         // a tab chosen by the mouse or the arrow keys
};
// The event a notice of the control of `row` is, if any: a push button, the
// flat button or a radio button clicked, a list box's selection changed, a
// tab chosen, typing into an edit or the editable combo box, the focus
// leaving an edit or the editable combo box. A check box's mark and a combo box's choice are only taken
// at the next event.
std::optional<ControlEvent> EventOfNotice(size_t row, Notice notice);

// Runs what `event` on the control of `row` means to the form: its click
// handler, checking a radio button, showing a page, folding typed text, a
// tip for a value left that is not a number (or, in the width box, no whole
// number), a key the form answers. False
// when it means nothing to the form, so that the window lets a key go on.
bool Dispatch(TForm1& form, size_t row, ControlEvent event, DialogKey key = DialogKey::Other);

// Whether the user can reach the control of a row: it is enabled and lies on
// the page shown. A page's tab can always be reached.
bool IsReachable(const TForm1& form, size_t row);

// The button that Enter presses with the focus on `focusRow` (-1: none of
// the form's controls): the focused push button, else the default button,
// OK.
int EnterRow(int focusRow);

// The row that takes the focus when the dialog opens, or -1.
int OpeningFocusRow(const TForm1& form);

// A key message as the message loop takes it from the queue: a key pressed
// or a character typed, with Alt or without. Any other (a key let go) is one
// the form leaves alone.
enum class KeyMessage { KeyDown, Char, AltKeyDown, AltChar, Other };
// The keys the window answers before the dialog manager sees them.
enum class NamedKey { Other, Tab, Down, F4 };
struct KeyStroke {
  KeyMessage Message = KeyMessage::KeyDown;
  NamedKey Key = NamedKey::Other;  // of KeyDown and AltKeyDown
  char16_t Character = 0;          // of Char and AltChar
  bool Control = false, Shift = false;
  int FocusRow = -1;          // the row of the control the key is for, or -1
  bool LettersPress = false;  // a character for a control that takes no typed text
};
// What the window does with a key in place of the dialog manager.
enum class KeyAction {
  PassOn,    // the dialog manager handles it
  ShowPage,  // show the page of Row; the tabs take the focus
  Press,     // press the button of Row where it stands, the focus staying
  FormKey,   // the form answers Key on Row, or else it goes on
};
struct KeyAnswer {
  KeyAction Action = KeyAction::PassOn;
  int Row = -1;
  DialogKey Key = DialogKey::Other;
  friend bool operator==(const KeyAnswer&, const KeyAnswer&) = default;
};
// The exceptions this form makes to the dialog manager's keys. Ctrl+Tab and
// Ctrl+Shift+Tab turn the pages, as in a property sheet (the dialog manager
// would take them for Tab). F4 and Alt+Down go to the form, which opens the
// colour dialog from the free-colour box as they open a drop-down list. A
// letter with Alt, or without it where no text is typed, is an accelerator:
// a tab's letter shows its page (a tab is no window, so the dialog manager
// does not know it), and a button's presses the button where it stands
// (the dialog manager would move the focus onto it, and Enter would no
// longer press OK). What the user cannot reach is not pressed.
KeyAnswer AnswerOf(const TForm1& form, const KeyStroke& stroke);

// The row of the page after the one shown (before it, `backwards`), round
// the four pages, as Ctrl+Tab and Ctrl+Shift+Tab turn them.
int NextPageRow(const TForm1& form, bool backwards);
