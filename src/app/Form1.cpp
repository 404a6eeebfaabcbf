#include "app/Form1.h"

#include <new>
#include <string_view>
#include <utility>

#include "conversions/files.h"
#include "conversions/text.h"

namespace {

#ifdef _WIN32
constexpr std::u16string_view kSeparators = u"\\/";
#else
constexpr std::u16string_view kSeparators = u"/";
#endif

// Where the name of the file begins in `path`.
size_t NameStart(const std::u16string& path) {
  const size_t sep = path.find_last_of(kSeparators);
  return sep == std::u16string::npos ? 0 : sep + 1;
}

// The folder of `path` with its trailing separator; empty for a bare name.
std::u16string FolderOf(const std::u16string& path) { return path.substr(0, NameStart(path)); }

// `path` with `ext` in place of its extension, or added when it has none.
std::u16string ChangeExtension(const std::u16string& path, std::u16string_view ext) {
  const size_t dot = path.find_last_of(u'.');
  const bool hasExt = dot != std::u16string::npos && dot >= NameStart(path);
  return (hasExt ? path.substr(0, dot) : path) + std::u16string(ext);
}

// The request the host writes beside the tool, and the answer it reads back.
std::u16string RequestFile(const std::u16string& appPath) { return appPath + u"JWC_TEMP.TXT"; }

void FillColorList(TComboBox& list) {
  list.Clear();
  list.Add(u"現在線色");
  for (int32_t i = 1; i <= 9; ++i) list.Add(u"線色" + IntToText(i));
  for (int32_t i = 1; i <= 256; ++i) list.Add(u"SXF-" + IntToText(i));
}

// A disabled group is drawn silver so that the page it does not belong to
// shows at a glance.
void EnableGroup(TGroupBox& group, bool enabled) {
  group.Enabled = enabled;
  group.Color = enabled ? kColorWhite : kColorSilver;
}

}  // namespace

TForm1::TForm1(FormView& view, std::vector<std::u16string> args, std::u16string exePath)
    : Args(std::move(args)), ExePath(std::move(exePath)), ColorDialog1(view), view_(&view) {
  for (const char16_t* width :
       {u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40", u"45", u"50", u"80", u"100"}) {
    ComboBox2.Add(width);
  }
}

void TForm1::Execute() {
  try {
    FormShow();
    if (!closed_) view_->ShowModal(*this);
    Close();  // also when the view returned without closing the form
  } catch (const std::bad_alloc&) {
    // Out of memory: no answer can be built, and the request must not stay
    // for the host to carry out again.
    Abandon();
  }
}

void TForm1::Abandon() {
  JG.reset();  // its memory first
  if (!answered_ && RequestAtStart) DiscardRequest(RequestFile(AppPath), *RequestAtStart);
  // FormClose does not run: the settings file stays as it was.
  closed_ = true;
  view_->Close();
}

void TForm1::FormShow() {
  const CommandLine cl = ParseCommandLine(Args);
  op1 = cl.op1;
  op2 = cl.op2;
  op3 = cl.op3;
  MethodValues = cl.Values;
  Mode = cl.Mode;
  ScrnFlag = cl.ScrnFlag();

  AppPath = FolderOf(ExePath);
  DatFile = ChangeExtension(ExePath, u".dat");
  // The request's identity, taken before anything is read, so that a run
  // that runs out of memory from here on can still remove it. Without the
  // host's two arguments no answer is written, and the request is only
  // looked at.
  const std::u16string request = RequestFile(AppPath);
  if (Args.size() >= 2) RequestAtStart = IdentifyFile(request);
  OpenDatFile();
  LabelM.Caption.clear();

  JG = std::make_unique<TJGdata>();
  // A request that is there but could not be read gets no answer: one built
  // from nothing would switch the user to layer group 0, layer 0, colour 1.
  if (!JG->OpenTempFile(request) && RequestAtStart) {
    Abandon();
    return;
  }
  JG->S_Init();

  if (ScrnFlag) {
    DialogSetUp();
  } else {
    DirectRun();
  }
}

void TForm1::DialogSetUp() {
  LabelM.Caption = u"軸角：" + FloatToText(JG->Jikukaku) + u"°";
  FillColorList(ComboBox1);
  CheckBox1.Checked = false;
  ComboBox2.Text.clear();

  ComboBox1.SetItemIndex(col);
  if (sc1 == 1) CheckBox1.Checked = true;
  SpeedButton1.FontColor = sc2;
  if (wid >= 0) ComboBox2.Text = IntToText(wid);
  PreparePages();
}

void TForm1::PreparePages() {
  // The inner radius means something to the rings only; settings mode keeps
  // it for them.
  const bool inner = Mode == RunMode::Settings || HasInnerRadius(op1);
  for (TLabel* label : {&Label30, &Label31, &Label28, &Label29}) label->Enabled = inner;
  EditA6.Enabled = EditB6.Enabled = inner;
  if (Mode == RunMode::Settings) {
    EnableGroup(GroupBoxA, true);
    EnableGroup(GroupBoxB, true);
    PageControl1.ActivePage = Page::TabSheet1;
    Focus = OpeningFocus::ComboBox1;
    return;
  }
  if (Mode != RunMode::KindDialog) return;  // the pages stay as designed
  const Page page = KindPage();
  EnableGroup(GroupBoxA, page == Page::TabSheet2);
  EnableGroup(GroupBoxB, page == Page::TabSheet3);
  PageControl1.ActivePage = page;
  // Ready to type: what the user types replaces the first value the kind
  // reads, and Enter still presses OK.
  Focus = OpeningFocus::Edit;
  FocusEdit = FirstEditOfPage();
}

void TForm1::DirectRun() {
  SendPen();
  RunRoutine(op2);
  Close();
}

void TForm1::SendPen() {
  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  if (sc1 != 0) {
    JG->S_SCol(sc2);
  } else {
    JG->S_Col(col, 1);
  }
  JG->S_Wid(wid);
}

void TForm1::Button1Click() {
  if (closed_) return;
  // An OK that would close and draw nothing is no answer: the dialog stays,
  // with the pen as it was, and says which value is wrong.
  if (Mode == RunMode::KindDialog) {
    if (const EditField edit = EditAtFault()) {
      PageControl1.ActivePage = KindPage();
      Tip = {.Edit = edit, .Title = kTipTitle, .Text = TipText(edit), .Focus = true};
      return;
    }
  }
  // Nor is a width that would be read as another: the pen is kept in every
  // mode.
  if (TipAtWrongWidth()) return;
  col = ComboBox1.ItemIndex();
  sc1 = CheckBox1.Checked ? 1 : 0;
  sc2 = SpeedButton1.FontColor;
  wid = ComboBox2.Text.empty() ? -1 : TextToInt(ComboBox2.Text);
  if (Mode != RunMode::Settings) {
    SendPen();
    if (Mode == RunMode::KindDialog) RunRoutine(6);
  }
  Close();
}

void TForm1::Button2Click() { Close(); }

void TForm1::Close() {
  if (closed_) return;
  closed_ = true;
  FormClose();
  view_->Close();
}

void TForm1::FormClose() {
  if (Args.size() >= 2 && JG) JG->SaveTempFile(RequestFile(AppPath));
  trial_.reset();
  answered_ = true;  // whatever became of the answer, it is final
  JG.reset();
  SaveDatFile();
}
