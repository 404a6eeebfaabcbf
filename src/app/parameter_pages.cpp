// The two parameter pages and the list of parameter sets, whose entries read
// "S=" mode " A=" radius " B=" flatness " C=" X radius " D=" Y radius
// " E=" tilt " J=" axis-angle flag " F=" inner radius " G=" start " H=" end.
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/entries.h"
#include "conversions/text.h"

namespace {

// The controls of one parameter page. The full-circle page has no angles.
struct ParameterPage {
  TRadioButton& Flatness;
  TRadioButton& AxisRadii;
  TEdit& Radius;
  TEdit& FlatnessPercent;
  TEdit& XRadius;
  TEdit& YRadius;
  TEdit& Tilt;
  TCheckBox& FromAxisAngle;
  TEdit& Inner;
  TEdit* Start;
  TEdit* End;
};

ParameterPage FullCircle(TForm1& f) {
  return {f.RBA1,   f.RBA2, f.EditA1, f.EditA2, f.EditA3, f.EditA4,
          f.EditA5, f.CBA1, f.EditA6, nullptr,  nullptr};
}

ParameterPage Arc(TForm1& f) {
  return {f.RBB1,   f.RBB2, f.EditB1, f.EditB2,  f.EditB3, f.EditB4,
          f.EditB5, f.CBB1, f.EditB6, &f.EditB7, &f.EditB8};
}

// An edit's value in its shortest form; "0" for a text that is not a number.
std::u16string Number(const TEdit& edit) { return FloatToText(TextToFloat(edit.Text)); }

std::u16string Flag(bool on) { return on ? u"1" : u"0"; }

std::u16string Entry(const ParameterPage& page) {
  // A full circle is registered as the full turn from 0 to 360.
  const std::u16string start = page.Start ? Number(*page.Start) : u"0";
  const std::u16string end = page.End ? Number(*page.End) : u"360";
  return u"S=" + Flag(page.AxisRadii.Checked()) + u" A=" + Number(page.Radius) + u" B=" +
         Number(page.FlatnessPercent) + u" C=" + Number(page.XRadius) + u" D=" +
         Number(page.YRadius) + u" E=" + Number(page.Tilt) + u" J=" +
         Flag(page.FromAxisAngle.Checked) + u" F=" + Number(page.Inner) + u" G=" + start + u" H=" +
         end;
}

// Loads the selected entry of `list` into `page`; nothing when none is
// selected. The page's angles are set only when it has them.
void Load(const TListBox& list, const ParameterPage& page) {
  if (list.ItemIndex() < 0) return;
  const std::vector<std::u16string> v =
      SplitEntry(list.Items()[list.ItemIndex()],
                 {u"S=", u" A=", u" B=", u" C=", u" D=", u" E=", u" J=", u" F=", u" G=", u" H="});
  if (TextToInt(v[0]) != 0) {
    page.AxisRadii.SetChecked(true);
  } else {
    page.Flatness.SetChecked(true);
  }
  page.Radius.Text = v[1];
  page.FlatnessPercent.Text = v[2];
  page.XRadius.Text = v[3];
  page.YRadius.Text = v[4];
  page.Tilt.Text = v[5];
  page.FromAxisAngle.Checked = TextToInt(v[6]) != 0;
  page.Inner.Text = v[7];
  if (page.Start) page.Start->Text = v[8];
  if (page.End) page.End->Text = v[9];
}

}  // namespace

void TForm1::Button5Click() { ListBox2.Add(Entry(FullCircle(*this))); }

void TForm1::Button6Click() { ListBox2.Add(Entry(Arc(*this))); }

void TForm1::Button7Click() { Load(ListBox2, FullCircle(*this)); }

void TForm1::Button8Click() { Load(ListBox2, Arc(*this)); }

void TForm1::Button9Click() {
  if (ListBox2.ItemIndex() < 0) return;
  ListBox2.Delete(ListBox2.ItemIndex());
}
