// How the dialog helps its user with the values: the first focus, full-width
// numbers made half-width as they are typed, the mode that follows typing,
// tips for a value that is not a number (with advice for a comma) and for a
// width that is no whole number, and an OK that stays open when a value the
// construction reads is no number or the values would draw nothing.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "app/headless_view.h"
#include "app/layout.h"
#include "conversions/text.h"

namespace {

// What an edit asks of its text.
enum class Want {
  Number,    // any number: the angles
  Positive,  // a number above 0: the flatness, the Y radius
  Radius,    // above 0, and for a ring above its inner radius
  Inner,     // above 0 and below the radius
};

// When method f reads an edit of its page.
enum class Read {
  Flatness,   // in the radius-and-flatness mode
  AxisRadii,  // in the axis-radii mode
  Always,
  Ring,       // for a ring only
};

struct EditRule {
  EditField Edit;
  TLabel TForm1::*Label;        // its label, which names it in the tip
  Want Wants;
  TRadioButton TForm1::*Mode;  // the mode that reads it, or none
  Read Reads;
};

using F = TForm1;
const EditRule kEditRules[] = {
    {&F::EditA1, &F::Label2, Want::Radius, &F::RBA1, Read::Flatness},
    {&F::EditA2, &F::Label5, Want::Positive, &F::RBA1, Read::Flatness},
    {&F::EditA3, &F::Label7, Want::Radius, &F::RBA2, Read::AxisRadii},
    {&F::EditA4, &F::Label9, Want::Positive, &F::RBA2, Read::AxisRadii},
    {&F::EditA5, &F::Label11, Want::Number, nullptr, Read::Always},
    {&F::EditA6, &F::Label30, Want::Inner, nullptr, Read::Ring},
    {&F::EditB1, &F::Label13, Want::Radius, &F::RBB1, Read::Flatness},
    {&F::EditB2, &F::Label15, Want::Positive, &F::RBB1, Read::Flatness},
    {&F::EditB3, &F::Label17, Want::Radius, &F::RBB2, Read::AxisRadii},
    {&F::EditB4, &F::Label19, Want::Positive, &F::RBB2, Read::AxisRadii},
    {&F::EditB5, &F::Label21, Want::Number, nullptr, Read::Always},
    {&F::EditB7, &F::Label23, Want::Number, nullptr, Read::Always},
    {&F::EditB8, &F::Label25, Want::Number, nullptr, Read::Always},
    {&F::EditB6, &F::Label28, Want::Inner, nullptr, Read::Ring},
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether `text` is a number whose integer digits are grouped in threes by
// commas, as in 1,500 or 12,345.5.
bool GroupsThousands(const std::u16string& text) {
  size_t i = text.find_first_not_of(u' ');
  if (i == std::u16string::npos) return false;
  if (text[i] == u'+' || text[i] == u'-') ++i;
  const size_t point = text.find(u'.', i);
  const std::u16string whole = text.substr(i, point == std::u16string::npos ? point : point - i);
  size_t group = 0, groups = 0;
  for (size_t k = 0; k <= whole.size(); ++k) {
    if (k < whole.size() && IsDigit(whole[k])) {
      ++group;
      continue;
    }
    if (k < whole.size() && whole[k] != u',') return false;
    if (group == 0 || group > 3 || (groups > 0 && group != 3)) return false;
    group = 0;
    ++groups;
  }
  if (groups < 2) return false;
  std::u16string plain = text;
  std::erase(plain, u',');
  return ParseFloat(plain).has_value();
}

// Whether `text` would be a number with a full stop in place of its comma.
bool HasDecimalComma(std::u16string text) {
  if (text.find(u',') == std::u16string::npos) return false;
  std::replace(text.begin(), text.end(), u',', u'.');
  return ParseFloat(text).has_value();
}

// The advice for `text`, the value of the control `name`, where it is a
// number written with a comma: for its thousands, or (where the control
// takes fractions) for its decimal point. Empty for any other text.
std::u16string CommaAdvice(const std::u16string& name, const std::u16string& text,
                           bool fractions) {
  if (GroupsThousands(text)) return name + u"には桁区切りの「,」を付けずに入力してください";
  if (fractions && HasDecimalComma(text)) return name + u"の小数点には「.」を使ってください";
  return {};
}

const EditRule* RuleOf(EditField edit) {
  for (const EditRule& rule : kEditRules) {
    if (rule.Edit == edit) return &rule;
  }
  return nullptr;
}

// The edits of `page`, in tab order.
std::vector<EditField> EditsOf(Page page) {
  TTabSheet TForm1::*const sheets[] = {&F::TabSheet1, &F::TabSheet2, &F::TabSheet3,
                                       &F::TabSheet4};
  const ControlState sheet = sheets[static_cast<int>(page)];
  const std::span<const LayoutRow> rows = FormLayout();
  std::vector<EditField> edits;
  for (const LayoutRow& row : rows) {
    if (ControlKindOf(row) != ControlKind::Edit) continue;
    for (int i = ParentIndex(row); i >= 0; i = ParentIndex(rows[static_cast<size_t>(i)])) {
      if (rows[static_cast<size_t>(i)].State == sheet) {
        edits.push_back(std::get<EditField>(row.State));
        break;
      }
    }
  }
  return edits;
}

// The construction of a form, tried on a copy of its request with another
// page: what it sends goes into the copy, and what it remembers is reset
// before every try. A construction reads of the request only the indicated
// points and the axis angle, and sends only solid lines: the copy holds
// those, not the drawing, which would make the copy grow with it.
class ScratchSolids final : public CircleSolids {
 public:
  explicit ScratchSolids(const CircleSolids& form) : form_(form) {
    JG = std::make_unique<TJGdata>();
    JG->IPoints = form.JG->IPoints;
    JG->Jikukaku = form.JG->Jikukaku;
    op3 = form.op3;
  }

  // Runs `construct` with `page` for both dialog pages; true when it sent a
  // line.
  template <class Construct>
  bool Sends(SolidPage page, Construct&& construct) {
    return !Lines(std::move(page), std::forward<Construct>(construct)).empty();
  }
  // The lines that `construct` sends with `page` for both dialog pages.
  template <class Construct>
  std::vector<std::u16string> Lines(SolidPage page, Construct&& construct) {
    page_ = std::move(page);
    pcr = form_.pcr;
    pch = form_.pch;
    pci = form_.pci;
    pka = form_.pka;
    psa = form_.psa;
    pda = form_.pda;
    // Only the lines of this try stay in the copy.
    JG->t_Mem.clear();
    JG->t_MemN = 0;
    construct(*this);
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < JG->t_Mem.count(); ++i) lines.push_back(JG->t_Mem[i]);
    return lines;
  }

 protected:
  SolidPage FullCirclePage() const override { return page_; }
  SolidPage ArcPage() const override { return page_; }

 private:
  const CircleSolids& form_;
  SolidPage page_;
};

}  // namespace

CircleSolids& TForm1::Trial() {
  if (!trial_) trial_ = std::make_unique<ScratchSolids>(*this);
  return *trial_;
}

EditField TForm1::EditHoldingNoNumber() const {
  // A text that is no number would be read as 0, which the construction
  // may well draw with: never what the user meant.
  for (EditField e : EditsOf(KindPage())) {
    if (ReadsEdit(e) && !ParseFloat((this->*e).Text)) return e;
  }
  return nullptr;
}

std::vector<std::u16string> TForm1::TrialLines() {
  // OK draws nothing while a value it reads is no number.
  if (!JG || Mode != RunMode::KindDialog || EditHoldingNoNumber()) return {};
  const SolidPage values = KindPage() == Page::TabSheet3 ? ArcPage() : FullCirclePage();
  return static_cast<ScratchSolids&>(Trial()).Lines(
      values, [this](CircleSolids& s) { CallRoutine(s, op1, 6); });
}

std::u16string TForm1::NothingDrawnText() {
  if (!JG || Mode != RunMode::KindDialog) return u"ＯＫ では作図しません";
  if (const EditField edit = EditAtFault()) return TipText(edit);
  return u"この値では作図されません";
}

EditField TForm1::FirstEditOfPage() const {
  // The mode the construction reads: the flatness mode when its button is
  // checked, the axis radii otherwise.
  if (KindPage() == Page::TabSheet3) return RBB1.Checked() ? &F::EditB1 : &F::EditB3;
  return RBA1.Checked() ? &F::EditA1 : &F::EditA3;
}

bool TForm1::ReadsEdit(EditField edit) const {
  const EditRule* rule = RuleOf(edit);
  const std::vector<EditField> edits = EditsOf(KindPage());
  if (!rule || std::find(edits.begin(), edits.end(), edit) == edits.end()) return false;
  const bool flatness = KindPage() == Page::TabSheet3 ? RBB1.Checked() : RBA1.Checked();
  switch (rule->Reads) {
    case Read::Flatness:
      return flatness;
    case Read::AxisRadii:
      return !flatness;
    case Read::Always:
      return true;
    case Read::Ring:
      return HasInnerRadius(op1);
  }
  return false;
}

void TForm1::EditChange(EditField edit) {
  TEdit& e = this->*edit;
  e.Text = HalfWidthNumber(std::move(e.Text));
  // Typing a value of the other mode means that mode.
  if (const EditRule* rule = RuleOf(edit); rule && rule->Mode) (this->*rule->Mode).SetChecked(true);
}

void TForm1::ComboBox2Change() { ComboBox2.Text = HalfWidthNumber(std::move(ComboBox2.Text)); }

void TForm1::EditExit(EditField edit) {
  if (!RuleOf(edit) || ParseFloat((this->*edit).Text)) return;
  Tip = {.Edit = edit, .Title = kTipTitle, .Text = TipText(edit), .Focus = false};
}

void TForm1::ComboBox2Exit() {
  if (WidthIsWhole()) return;
  Tip = {.AtWidthBox = true, .Title = kTipTitle, .Text = WidthTipText(), .Focus = false};
}

bool TForm1::WidthIsWhole() const {
  const std::u16string& text = ComboBox2.Text;
  if (text.empty()) return true;
  if (!std::all_of(text.begin(), text.end(), IsDigit)) return false;
  // Digits that TextToInt reads as 0 are too many for a width.
  return TextToInt(text) != 0 || text.find_first_not_of(u'0') == std::u16string::npos;
}

bool TForm1::TipAtWrongWidth() {
  if (WidthIsWhole()) return false;
  PageControl1.ActivePage = Page::TabSheet1;
  Tip = {.AtWidthBox = true, .Title = kTipTitle, .Text = WidthTipText(), .Focus = true};
  return true;
}

std::u16string TForm1::WidthTipText() const {
  const std::u16string& name = Label3.Caption;
  std::u16string advice = CommaAdvice(name, ComboBox2.Text, false);
  return advice.empty() ? name + u"には 0 以上の整数を入力してください" : advice;
}

std::u16string TForm1::DeleteQuestion(const std::u16string& entry) {
  return u"「" + entry + u"」を削除しますか？";
}

bool TForm1::CheckBox1KeyDown(DialogKey key) {
  if (key != DialogKey::F4 && key != DialogKey::AltDown) return false;
  SpeedButton1Click();
  return true;
}

std::u16string TForm1::TipText(EditField edit) const {
  const EditRule* rule = RuleOf(edit);
  if (!rule) return {};
  const std::u16string& name = (this->*rule->Label).Caption;
  if (std::u16string advice = CommaAdvice(name, (this->*edit).Text, true); !advice.empty()) {
    return advice;
  }
  switch (rule->Wants) {
    case Want::Number:
      return name + u"には数値を入力してください";
    case Want::Positive:
      return name + u"には 0 より大きい数値を入力してください";
    case Want::Radius:
      if (HasInnerRadius(op1)) return name + u"には内側円半径より大きい数値を入力してください";
      return name + u"には 0 より大きい数値を入力してください";
    case Want::Inner:
      return name + u"には 0 より大きく、半径より小さい数値を入力してください";
  }
  return {};
}

EditField TForm1::EditAtFault() {
  if (!JG) return nullptr;
  const Page page = KindPage();
  if (const EditField e = EditHoldingNoNumber()) return e;
  auto& scratch = static_cast<ScratchSolids&>(Trial());
  // Whether method f draws with some edits holding other texts.
  using Texts = std::vector<std::pair<EditField, std::u16string>>;
  auto draws = [&](const Texts& tried) {
    std::vector<std::u16string> typed;
    for (const auto& [e, text] : tried) typed.push_back(std::exchange((this->*e).Text, text));
    const SolidPage values = page == Page::TabSheet3 ? ArcPage() : FullCirclePage();
    for (size_t i = 0; i < tried.size(); ++i) (this->*tried[i].first).Text = std::move(typed[i]);
    return scratch.Sends(values, [this](CircleSolids& s) { CallRoutine(s, op1, 6); });
  };
  if (draws({})) return nullptr;

  // The texts tried in place of the user's: the design texts, from a form
  // just made, and a small and a large number.
  HeadlessView noView;
  const TForm1 design(noView, {}, {});
  const std::vector<EditField> edits = EditsOf(page);
  // At fault is the first edit, in tab order, whose value alone keeps the
  // construction from drawing: first one whose design text would mend it,
  // then one that some other number would.
  for (EditField e : edits) {
    if (draws({{e, (design.*e).Text}})) return e;
  }
  for (EditField e : edits) {
    for (const char16_t* text : {u"0.001", u"1000000"}) {
      if (draws({{e, text}})) return e;
    }
  }
  // More than one is wrong: put back design texts in tab order until the
  // construction draws, and take the first of those edits without whose
  // design text it would not. An OK pressed again after the user mended it
  // finds the next one.
  Texts designed;
  bool drawn = false;
  for (EditField e : edits) {
    designed.emplace_back(e, (design.*e).Text);
    if ((drawn = draws(designed))) break;
  }
  if (!drawn) return nullptr;  // not the page's values but the request's
  for (size_t i = 0; i + 1 < designed.size(); ++i) {
    Texts without = designed;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    if (!draws(without)) return designed[i].first;
  }
  return designed.back().first;
}
