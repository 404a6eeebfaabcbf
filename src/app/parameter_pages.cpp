// The two parameter pages and the list of parameter sets, whose entries read
// "S=" mode " A=" radius " B=" flatness " C=" X radius " D=" Y radius
// " E=" tilt " J=" axis-angle flag " F=" inner radius " G=" start " H=" end.
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/entries.h"
#include "conversions/text.h"

namespace {

// The controls of one parameter page, as members of the form, so that the
// same mapping serves the registered list and what method f reads. The
// full-circle page has no angles.
struct ParameterPage {
  TRadioButton TForm1::*Flatness;
  TRadioButton TForm1::*AxisRadii;
  TEdit TForm1::*Radius;
  TEdit TForm1::*FlatnessPercent;
  TEdit TForm1::*XRadius;
  TEdit TForm1::*YRadius;
  TEdit TForm1::*Tilt;
  TCheckBox TForm1::*FromAxisAngle;
  TEdit TForm1::*Inner;
  TEdit TForm1::*Start;  // nullptr on the full-circle page
  TEdit TForm1::*End;
};

constexpr ParameterPage kFullCircle{&TForm1::RBA1,   &TForm1::RBA2,   &TForm1::EditA1,
                                    &TForm1::EditA2, &TForm1::EditA3, &TForm1::EditA4,
                                    &TForm1::EditA5, &TForm1::CBA1,   &TForm1::EditA6,
                                    nullptr,         nullptr};
constexpr ParameterPage kArc{&TForm1::RBB1,   &TForm1::RBB2,   &TForm1::EditB1, &TForm1::EditB2,
                             &TForm1::EditB3, &TForm1::EditB4, &TForm1::EditB5, &TForm1::CBB1,
                             &TForm1::EditB6, &TForm1::EditB7, &TForm1::EditB8};

SolidPage ValuesOf(const TForm1& f, const ParameterPage& page) {
  return {.FlatnessMode = (f.*page.Flatness).Checked(),
          .Radius = (f.*page.Radius).Text,
          .Flatness = (f.*page.FlatnessPercent).Text,
          .XRadius = (f.*page.XRadius).Text,
          .YRadius = (f.*page.YRadius).Text,
          .Tilt = (f.*page.Tilt).Text,
          .FromAxisAngle = (f.*page.FromAxisAngle).Checked,
          .Inner = (f.*page.Inner).Text,
          .Start = page.Start ? (f.*page.Start).Text : std::u16string(),
          .End = page.End ? (f.*page.End).Text : std::u16string()};
}

// An edit's value in its shortest form; "0" for a text that is not a number.
std::u16string Number(const TEdit& edit) { return FloatToText(TextToFloat(edit.Text)); }

std::u16string Entry(const TForm1& f, const ParameterPage& page) {
  // A full circle is registered as the full turn from 0 to 360.
  const std::u16string start = page.Start ? Number(f.*page.Start) : u"0";
  const std::u16string end = page.End ? Number(f.*page.End) : u"360";
  return u"S=" + BoolToText((f.*page.AxisRadii).Checked()) + u" A=" + Number(f.*page.Radius) +
         u" B=" + Number(f.*page.FlatnessPercent) + u" C=" + Number(f.*page.XRadius) + u" D=" +
         Number(f.*page.YRadius) + u" E=" + Number(f.*page.Tilt) + u" J=" +
         BoolToText((f.*page.FromAxisAngle).Checked) + u" F=" + Number(f.*page.Inner) + u" G=" +
         start + u" H=" + end;
}

// Loads the selected entry of `list` into `page`; nothing when none is
// selected. The page's angles are set only when it has them.
void Load(TForm1& f, const ParameterPage& page) {
  const TListBox& list = f.ListBox2;
  if (list.ItemIndex() < 0) return;
  const std::vector<std::u16string> v =
      SplitEntry(list.Items()[list.ItemIndex()],
                 {u"S=", u" A=", u" B=", u" C=", u" D=", u" E=", u" J=", u" F=", u" G=", u" H="});
  (f.*(TextToInt(v[0]) != 0 ? page.AxisRadii : page.Flatness)).SetChecked(true);
  (f.*page.Radius).Text = v[1];
  (f.*page.FlatnessPercent).Text = v[2];
  (f.*page.XRadius).Text = v[3];
  (f.*page.YRadius).Text = v[4];
  (f.*page.Tilt).Text = v[5];
  (f.*page.FromAxisAngle).Checked = TextToInt(v[6]) != 0;
  (f.*page.Inner).Text = v[7];
  if (page.Start) (f.*page.Start).Text = v[8];
  if (page.End) (f.*page.End).Text = v[9];
}

}  // namespace

SolidPage TForm1::FullCirclePage() const { return ValuesOf(*this, kFullCircle); }

SolidPage TForm1::ArcPage() const { return ValuesOf(*this, kArc); }

void TForm1::Button5Click() { ListBox2.Add(Entry(*this, kFullCircle)); }

void TForm1::Button6Click() { ListBox2.Add(Entry(*this, kArc)); }

void TForm1::Button7Click() { Load(*this, kFullCircle); }

void TForm1::Button8Click() { Load(*this, kArc); }

void TForm1::Button9Click() {
  const int selected = ListBox2.ItemIndex();
  if (selected < 0) return;
  // A registered set is the user's own: gone only when the user says so.
  if (!view_->Confirm(DeleteQuestion(ListBox2.Items()[selected]))) return;
  ListBox2.Delete(selected);
}
