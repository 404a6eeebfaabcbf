// What the window model says in its own terms becomes the ids, window
// classes, styles, messages, notifications and keys of Windows' own headers.
// Compiled where the headers are at hand, in the Windows tree.
#ifdef _WIN32
#include "app/win32/windows_numbers.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "form_fixture.h"

namespace {

using namespace dialog;

size_t RowNamed(const char* name) {
  const int row = RowIndex(name);
  EXPECT_GE(row, 0) << name;
  return static_cast<size_t>(row);
}

// Enter and Escape reach OK and Cancel by the ids the dialog manager sends;
// every control has an id of its own, from which its row is found again.
TEST(WindowsIdsTest, OkAndCancelTakeTheDialogManagersIdsAndEveryIdIsOneRows) {
  EXPECT_EQ(ControlId(RowNamed("Button1")), IDOK);
  EXPECT_EQ(ControlId(RowNamed("Button2")), IDCANCEL);
  EXPECT_EQ(ControlId(RowNamed("Panel1")), 100);
  EXPECT_EQ(ControlId(RowNamed("PageControl1")), 101);
  std::set<int> ids;
  for (size_t i = 0; i < FormLayout().size(); ++i) {
    const int id = ControlId(i);
    EXPECT_TRUE(ids.insert(id).second) << FormLayout()[i].Name;
    EXPECT_EQ(RowOfControlId(id), static_cast<int>(i)) << FormLayout()[i].Name;
  }
  const int afterLast = kFirstControlId + static_cast<int>(FormLayout().size());
  for (const int id : {0, 3, kFirstControlId - 1, afterLast, 1001, -1}) {
    EXPECT_EQ(RowOfControlId(id), -1) << id;
  }
}

// Each control is made of the class and styles that make it behave as its
// kind: the style bits below are those whose loss the dialog manager or the
// user would notice.
TEST(WindowStyleTest, EachControlIsMadeOfItsKindsClassAndStyles) {
  ScratchFolder folder;
  ScriptedView view;
  TForm1 form(view, {}, (folder / "Tavik.exe").u16string());
  const struct {
    const char* name;
    std::wstring windowClass;
    DWORD kindStyle;  // the low, per-class style bits that set its kind
    DWORD style;      // the general ones
    DWORD exStyle;
  } cases[] = {
      {"Panel1", kFormClass, 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP,
       WS_EX_CONTROLPARENT},
      {"PageControl1", WC_TABCONTROLW, 0,
       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP, 0},
      {"TabSheet1", kFormClass, 0, WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP, WS_EX_CONTROLPARENT},
      {"GroupBox1", kFormClass, 0, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP,
       WS_EX_CONTROLPARENT},
      {"Label2", WC_STATICW, SS_NOPREFIX, WS_CHILD | WS_VISIBLE | WS_GROUP, 0},
      {"LabelM", WC_STATICW, SS_NOPREFIX | SS_CENTER, WS_CHILD | WS_VISIBLE | WS_GROUP, 0},
      {"EditA1", WC_EDITW, ES_AUTOHSCROLL, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP,
       WS_EX_CLIENTEDGE},
      {"Button1", WC_BUTTONW, BS_DEFPUSHBUTTON, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0},
      {"Button2", WC_BUTTONW, BS_PUSHBUTTON, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0},
      {"CheckBox1", WC_BUTTONW, BS_AUTOCHECKBOX, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP,
       0},
      {"RBA1", WC_BUTTONW, BS_AUTORADIOBUTTON, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0},
      {"RBA2", WC_BUTTONW, BS_AUTORADIOBUTTON, WS_CHILD | WS_VISIBLE, 0},
      {"ComboBox1", WC_COMBOBOXW, CBS_DROPDOWNLIST,
       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP, 0},
      {"ComboBox2", WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL,
       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP, 0},
      {"ListBox1", WC_LISTBOXW, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
       WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP, WS_EX_CLIENTEDGE},
      {"SpeedButton1", WC_BUTTONW, BS_OWNERDRAW, WS_CHILD | WS_VISIBLE | WS_GROUP, 0},
  };
  for (const auto& c : cases) {
    const size_t row = RowNamed(c.name);
    const WindowStyle made = WindowStyleOf(ControlKindOf(FormLayout()[row]), MakingOf(form, row));
    EXPECT_EQ(std::wstring(made.Class), c.windowClass) << c.name;
    EXPECT_EQ(made.Style, c.style | c.kindStyle) << c.name;
    EXPECT_EQ(made.ExStyle, static_cast<DWORD>(c.exStyle)) << c.name;
  }
  // A control out of use is made disabled.
  form.EditA1.Enabled = false;
  const size_t edit = RowNamed("EditA1");
  EXPECT_TRUE(WindowStyleOf(ControlKind::Edit, MakingOf(form, edit)).Style & WS_DISABLED);
}

// A list box's messages sent to a combo box mean something else to it.
TEST(ListMessagesTest, EachListIsFilledByTheMessagesOfItsClass) {
  const struct {
    ControlKind kind;
    ListMessages messages;
  } cases[] = {
      {ControlKind::ListBox,
       {LB_RESETCONTENT, LB_ADDSTRING, LB_GETTOPINDEX, LB_SETTOPINDEX, LB_GETCURSEL,
        LB_SETCURSEL}},
      {ControlKind::ComboBox,
       {CB_RESETCONTENT, CB_ADDSTRING, CB_GETTOPINDEX, CB_SETTOPINDEX, CB_GETCURSEL,
        CB_SETCURSEL}},
  };
  for (const auto& c : cases) {
    const ListMessages* got = ListMessagesOf(c.kind);
    ASSERT_NE(got, nullptr);
    const auto fields = [](const ListMessages& m) {
      return std::vector<UINT>{m.Reset, m.Add, m.GetTop, m.SetTop, m.GetSelection, m.SetSelection};
    };
    EXPECT_EQ(fields(*got), fields(c.messages)) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(ListMessagesOf(ControlKind::Edit), nullptr);
}

// The same code means different things from controls of different classes:
// 1 is a list box's LBN_SELCHANGE and a combo box's CBN_SELCHANGE, but a
// button's BN_PAINT (unused); 0 is a button's BN_CLICKED and nothing of a
// list box's.
TEST(NoticeOfTest, EachClassesCodesAreItsOwn) {
  using enum Notice;
  const struct {
    ControlKind kind;
    int code;
    std::optional<Notice> notice;
  } cases[] = {
      {ControlKind::Button, BN_CLICKED, Clicked},
      {ControlKind::CheckBox, BN_CLICKED, Clicked},
      {ControlKind::RadioButton, BN_CLICKED, Clicked},
      {ControlKind::SpeedButton, BN_CLICKED, Clicked},
      {ControlKind::ListBox, LBN_SELCHANGE, SelectionChanged},
      {ControlKind::ComboBox, CBN_SELCHANGE, SelectionChanged},
      {ControlKind::ComboBox, CBN_EDITCHANGE, Typed},
      {ControlKind::Edit, EN_CHANGE, Typed},
      {ControlKind::Edit, EN_KILLFOCUS, FocusLeft},
      {ControlKind::PageControl, static_cast<int>(TCN_SELCHANGE), TabChosen},
      {ControlKind::Button, 1, std::nullopt},
      {ControlKind::ListBox, BN_CLICKED, std::nullopt},
      {ControlKind::ListBox, LBN_DBLCLK, std::nullopt},
      {ControlKind::ComboBox, EN_CHANGE, std::nullopt},
      {ControlKind::ComboBox, CBN_KILLFOCUS, FocusLeft},
      {ControlKind::Edit, CBN_EDITCHANGE, std::nullopt},
      {ControlKind::Edit, EN_SETFOCUS, std::nullopt},
      {ControlKind::PageControl, BN_CLICKED, std::nullopt},
      {ControlKind::PageControl, static_cast<int>(TCN_SELCHANGING), std::nullopt},
      {ControlKind::Label, BN_CLICKED, std::nullopt},
      {ControlKind::GroupBox, BN_CLICKED, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoticeOf(c.kind, c.code), c.notice)
        << static_cast<int>(c.kind) << " " << c.code;
  }
}

TEST(KeyStrokeOfTest, TheKeysAndCharactersTheFormAnswers) {
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    KeyMessage keyMessage;
    NamedKey key;
    char16_t character;
  } cases[] = {
      {"Tab", WM_KEYDOWN, VK_TAB, KeyMessage::KeyDown, NamedKey::Tab, 0},
      {"F4", WM_KEYDOWN, VK_F4, KeyMessage::KeyDown, NamedKey::F4, 0},
      {"Down", WM_KEYDOWN, VK_DOWN, KeyMessage::KeyDown, NamedKey::Down, 0},
      {"Up", WM_KEYDOWN, VK_UP, KeyMessage::KeyDown, NamedKey::Other, 0},
      {"Alt+Down", WM_SYSKEYDOWN, VK_DOWN, KeyMessage::AltKeyDown, NamedKey::Down, 0},
      {"Alt+F4", WM_SYSKEYDOWN, VK_F4, KeyMessage::AltKeyDown, NamedKey::F4, 0},
      {"y", WM_CHAR, u'y', KeyMessage::Char, NamedKey::Other, u'y'},
      {"ｙ", WM_CHAR, 0xFF59, KeyMessage::Char, NamedKey::Other, u'ｙ'},
      {"Alt+2", WM_SYSCHAR, u'2', KeyMessage::AltChar, NamedKey::Other, u'2'},
      {"F4 let go", WM_KEYUP, VK_F4, KeyMessage::Other, NamedKey::Other, 0},
      {"Alt+Y let go", WM_SYSKEYUP, u'Y', KeyMessage::Other, NamedKey::Other, 0},
      {"dead key", WM_DEADCHAR, u'^', KeyMessage::Other, NamedKey::Other, 0},
  };
  for (const auto& c : cases) {
    const KeyStroke stroke = KeyStrokeOf(c.message, c.wParam);
    EXPECT_EQ(stroke.Message, c.keyMessage) << c.what;
    EXPECT_EQ(stroke.Key, c.key) << c.what;
    EXPECT_EQ(stroke.Character, c.character) << c.what;
  }
}

TEST(CharsetOfTest, TheJapaneseFontIsShiftJis) {
  EXPECT_EQ(CharsetOf(FontCharset::Default), DEFAULT_CHARSET);
  EXPECT_EQ(CharsetOf(FontCharset::Japanese), SHIFTJIS_CHARSET);
}

}  // namespace
#endif
