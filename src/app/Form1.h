// TForm1, the tool's only form: start-up and the run modes, the dispatch to
// the construction routines, the settings file, and the state and handlers
// of the four dialog pages. No window code: what only the platform can do is
// asked of a FormView.
//
// The form's operations are split by concern:
//   Form1.cpp      construction, FormShow, FormClose, OK and Cancel
//   dispatch.cpp   the table of the 48 construction routines
//   settings.cpp   OpenDatFile and SaveDatFile
//   pen_page.cpp, parameter_pages.cpp  the handlers of the pages, and what
//                  method f reads from the parameter pages
//   dialog_input.cpp  the help with the values: the first focus, typing,
//                  the tips, and which edit or width keeps OK from closing
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/run_mode.h"
#include "app/controls.h"
#include "construction/circle_solids.h"
#include "conversions/files.h"

inline constexpr char16_t kFormCaption[] = u"Tavik - 円ソリッドの作図";
// The title of every tip on a wrong value.
inline constexpr char16_t kTipTitle[] = u"入力エラー";

class TForm1;

// One of the form's edits, as the window and the tests name it.
using EditField = TEdit TForm1::*;

// A tip the window shows as a balloon at an edit or at the width box, then
// clears.
struct BalloonTip {
  EditField Edit = nullptr;  // none: at the width box, or no tip to show
  bool AtWidthBox = false;
  std::u16string Title;
  std::u16string Text;
  bool Focus = false;  // the edit takes the focus, its text selected
};

// What only the platform can do for the form: the window and the system
// colour dialog. A direct run never calls ShowModal or ChooseColor.
class FormView {
 public:
  virtual ~FormView() = default;
  // Shows the dialog and returns once the form has closed.
  virtual void ShowModal(TForm1& form) = 0;
  // Runs the colour dialog starting from `color`; true, with the chosen
  // colour in `color`, when the user confirms.
  virtual bool ChooseColor(int32_t& color) = 0;
  // Takes the window away; called after the form's close event has run.
  virtual void Close() = 0;
  // Asks the user a question whose safe answer is no, which is also the
  // default; true when the user answers yes. A view that cannot ask answers
  // no.
  virtual bool Confirm(const std::u16string& question) {
    (void)question;
    return false;
  }
};

// The system colour dialog, run by the view.
class TColorDialog {
 public:
  explicit TColorDialog(FormView& view) : view_(&view) {}
  int32_t Color = 0;
  // True, with the chosen colour in Color, when the user confirms.
  bool Execute() { return view_->ChooseColor(Color); }

 private:
  FormView* view_;
};

// The pen and the form's position as the settings file keeps them, with the
// values that stand until the file gives its own.
struct PenAndPlace {
  int32_t col = 0;   // colour-list index: 0 current, 1-9 pens, 10-265 SXF
  int32_t sc1 = 0;   // 1: the solid gets the free colour sc2
  int32_t sc2 = 0;   // free colour, RGB
  int32_t wid = -1;  // pen width, -1 the host's current width
  // The form's position on the screen.
  int32_t Left = 50;
  int32_t Top = 50;
};

class TForm1 : public CircleSolids, public PenAndPlace {
 public:
  // `args` are the command line after the program's name; `exePath` is the
  // executable's full path, beside which the request and the settings lie.
  TForm1(FormView& view, std::vector<std::u16string> args, std::u16string exePath);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The whole life of the form: FormShow, then the dialog unless the run
  // closed the form already. Returns when the form has closed. A run that
  // runs out of memory ends as Abandon says.
  void Execute();
  // Ends the run as a failed answer does: the request (as it was found at
  // the start) is removed unless the answer was written already; the
  // settings file is not written.
  void Abandon();

  // Events.
  void FormShow();
  void FormClose();
  // Closes the form: runs FormClose once, then lets the view close the window.
  void Close();
  bool Closed() const { return closed_; }

  // The frame's buttons.
  void Button1Click();  // OK
  void Button2Click();  // Cancel
  // The pen page.
  void SpeedButton1Click();  // edit the free colour
  void Button3Click();       // register the pen
  void Button4Click();       // delete the selected pen
  void ListBox1Click();      // recall the selected pen
  // The parameter pages and the list of parameter sets.
  void Button5Click();  // register the full-circle page
  void Button6Click();  // register the arc page
  void Button7Click();  // load the selected set into the full-circle page
  void Button8Click();  // load the selected set into the arc page
  void Button9Click();  // delete the selected set

  // Typing. The window calls these for the user's own typing and pasting
  // only, never for texts it puts into the controls itself.
  void EditChange(EditField edit);  // full width folded, the mode follows
  void ComboBox2Change();            // full width folded
  // The focus left `edit` for another control of the form: a text that is
  // not a number gets a tip.
  void EditExit(EditField edit);
  // The focus left the width box: a width that is no whole number gets a tip.
  void ComboBox2Exit();
  // A key on the free-colour check box; true when the form answered it.
  bool CheckBox1KeyDown(DialogKey key);
  // What `edit` wants, in a sentence for its tip: the advice for the text it
  // holds where it is a number written with a comma.
  std::u16string TipText(EditField edit) const;
  // The lines that OK would send for the shape now, from the construction
  // tried on a copy of the request; none when OK would draw nothing.
  std::vector<std::u16string> TrialLines();
  // Why OK would draw nothing: the tip it would give, or that this dialog
  // draws nothing at all.
  std::u16string NothingDrawnText();
  // The same for the width box.
  std::u16string WidthTipText() const;
  // Whether the width box holds what OK can use: nothing (the host's current
  // width) or a whole number of at least 0.
  bool WidthIsWhole() const;
  // The question asked before a registered entry is deleted.
  static std::u16string DeleteQuestion(const std::u16string& entry);

  // The settings file beside the executable.
  void OpenDatFile();
  void SaveDatFile();

  // The run.
  const std::vector<std::u16string> Args;
  const std::u16string ExePath;
  std::u16string AppPath;  // the executable's folder, ending in a separator
  std::u16string DatFile;  // the executable's path with ".dat" for its extension
  // The settings file as OpenDatFile found it: its bytes when it could be
  // read, so that an unchanged file is not written again, and whether it
  // exists but could not be read, or not decoded without loss, so that it is
  // kept as it is and its lists are never replaced.
  std::optional<std::string> DatBytes;
  bool DatUnreadable = false;
  // The request as a run that answers found it at its start, when it was a
  // file.
  std::optional<FileIdentity> RequestAtStart;
  // The run mode the command line chose; ScrnFlag, false for a direct run,
  // follows from it.
  RunMode Mode = RunMode::Settings;
  bool ScrnFlag = true;
  int32_t op1 = 0;         // solid kind 1-8, 0 for none
  int32_t op2 = 0;         // input method 1-6
  // The values of method c as the command line gave them.
  std::array<std::u16string, 4> MethodValues;

  // The frame.
  TPanel Panel1;
  TPanel Panel2;
  TButton Button1{u"ＯＫ (&Y)"};            // default button
  TButton Button2{u"キャンセル (&N)"};      // cancel button
  TLabel LabelM{u"LabelM"};
  TPageControl PageControl1;
  TTabSheet TabSheet1{u"設定(&S)"};
  TTabSheet TabSheet2{u"全円(&1)"};
  TTabSheet TabSheet3{u"円弧(&2)"};
  TTabSheet TabSheet4{u"設定リスト(&L)"};
  TColorDialog ColorDialog1;
  OpeningFocus Focus = OpeningFocus::AsDesigned;
  EditField FocusEdit = nullptr;  // with OpeningFocus::Edit
  BalloonTip Tip;                 // shown by the window, which then clears it

  // Page "設定(&S)": the pen.
  TLabel Label1{u"線色"};
  TComboBox ComboBox1;  // the colour list, filled when the dialog opens
  TCheckBox CheckBox1{u"任意色"};
  TSpeedButton SpeedButton1{u"任意色■"};
  TLabel Label3{u"線幅"};
  TComboBox ComboBox2;  // the width: one of its items or any typed text
  TButton Button3{u"登録→"};
  TButton Button4{u"削除←"};
  TListBox ListBox1;  // the registered pens

  // Page "全円(&1)": the full-circle parameters.
  TGroupBox GroupBoxA{u"", true, kColorWhite};
  TRadioGroup RadiosA{0};
  TRadioButton RBA1{RadiosA, 0, u"偏平率指定"};
  TRadioButton RBA2{RadiosA, 1, u"軸半径指定"};
  TGroupBox GroupBox1;
  TGroupBox GroupBox2;
  TLabel Label2{u"半径"};
  TEdit EditA1{u"100"};
  TLabel Label4{u"実寸mm"};
  TLabel Label5{u"偏平率"};
  TEdit EditA2{u"100"};
  TLabel Label6{u"％"};
  TLabel Label7{u"Ｘ半径"};
  TEdit EditA3{u"100"};
  TLabel Label8{u"実寸mm"};
  TLabel Label9{u"Ｙ半径"};
  TEdit EditA4{u"100"};
  TLabel Label10{u"実寸mm"};
  TLabel Label11{u"傾き角度"};
  TEdit EditA5{u"0"};
  TLabel Label12{u"°"};
  TCheckBox CBA1{u"軸角基準とする"};
  TLabel Label30{u"内側円半径"};
  TEdit EditA6{u"50"};
  TLabel Label31{u"実寸mm"};
  TButton Button5{u"登録→"};

  // Page "円弧(&2)": the arc parameters.
  TGroupBox GroupBoxB{u"", true, kColorOfPage};
  TRadioGroup RadiosB{0};
  TRadioButton RBB1{RadiosB, 0, u"偏平率指定"};
  TRadioButton RBB2{RadiosB, 1, u"軸半径指定"};
  TGroupBox GroupBox3;
  TGroupBox GroupBox4;
  TLabel Label13{u"半径"};
  TEdit EditB1{u"100"};
  TLabel Label14{u"実寸mm"};
  TLabel Label15{u"偏平率"};
  TEdit EditB2{u"100"};
  TLabel Label16{u"％"};
  TLabel Label17{u"Ｘ半径"};
  TEdit EditB3{u"100"};
  TLabel Label18{u"実寸mm"};
  TLabel Label19{u"Ｙ半径"};
  TEdit EditB4{u"100"};
  TLabel Label20{u"実寸mm"};
  TLabel Label21{u"傾き角度"};
  TEdit EditB5{u"0"};
  TLabel Label22{u"°"};
  TLabel Label23{u"開始角度"};
  TEdit EditB7{u"0"};
  TLabel Label24{u"°"};
  TLabel Label25{u"終了角度"};
  TEdit EditB8{u"360"};
  TLabel Label26{u"°"};
  TCheckBox CBB1{u"軸角基準とする"};
  TLabel Label28{u"内側円半径"};
  TEdit EditB6{u"50"};
  TLabel Label29{u"実寸mm"};
  TButton Button6{u"登録→"};

  // Page "設定リスト(&L)": the registered parameter sets.
  TListBox ListBox2;
  TButton Button7{u"→全円設定へ(&A)"};
  TButton Button8{u"→円弧設定へ(&B)"};
  TButton Button9{u"→\u3000削\u3000除\u3000(&D)"};

 protected:
  SolidPage FullCirclePage() const override;
  SolidPage ArcPage() const override;

 private:
  void DialogSetUp();
  void PreparePages();
  void DirectRun();
  // The layer group and layer the host reported, the pen's colour and width.
  void SendPen();
  // Calls the construction routine of kind op1 and the given method (1-6).
  void RunRoutine(int32_t method);
  // The page that method f of op1 reads: TabSheet2 or TabSheet3.
  Page KindPage() const { return ReadsArcPage(op1) ? Page::TabSheet3 : Page::TabSheet2; }
  // Calls routine `method` (1-6) of `kind` on `solids` with the command
  // line's values.
  void CallRoutine(CircleSolids& solids, int32_t kind, int32_t method) const;
  // The first edit that method f of op1 reads in the page's checked mode.
  EditField FirstEditOfPage() const;
  // Whether method f of op1 reads `edit` in its page's checked mode.
  bool ReadsEdit(EditField edit) const;
  // The first edit, in tab order, that method f of op1 reads and that holds
  // no number, or none.
  EditField EditHoldingNoNumber() const;
  // A tip at the width box when it holds no whole number; true then.
  bool TipAtWrongWidth();
  // The edit whose value keeps method f of op1 from drawing, or none when it
  // draws or when no text of the page's edits could make it draw: first an
  // edit it reads that holds no number, then one whose number draws nothing.
  EditField EditAtFault();

  // The kind's construction on a copy of the request, made when first
  // tried and kept while the dialog is open: the request does not change
  // before OK.
  CircleSolids& Trial();

  FormView* view_;
  bool closed_ = false;
  std::unique_ptr<CircleSolids> trial_;
  bool answered_ = false;  // FormClose has written the answer (or failed to)
};
