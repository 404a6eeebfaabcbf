// The pen page: the free colour, and the list of registered pens, whose
// entries read "C=" colour index " F=" free-colour flag " S=" free colour
// " W=" width text.
#include "app/Form1.h"
#include "app/entries.h"
#include "conversions/text.h"

void TForm1::SpeedButton1Click() {
  // Choosing a colour does not by itself switch to the free colour.
  ColorDialog1.Color = SpeedButton1.FontColor;
  if (ColorDialog1.Execute()) SpeedButton1.FontColor = ColorDialog1.Color;
}

void TForm1::Button3Click() {
  // A pen is registered with the width OK would use, and only one OK can use.
  if (TipAtWrongWidth()) return;
  const std::u16string width = ComboBox2.Text.empty() ? u"" : IntToText(TextToInt(ComboBox2.Text));
  ListBox1.Add(u"C=" + IntToText(ComboBox1.ItemIndex()) + u" F=" +
               BoolToText(CheckBox1.Checked) + u" S=" + IntToText(SpeedButton1.FontColor) +
               u" W=" + width);
}

void TForm1::Button4Click() {
  const int selected = ListBox1.ItemIndex();
  if (selected < 0) return;
  // A registered pen is the user's own: gone only when the user says so.
  if (!view_->Confirm(DeleteQuestion(ListBox1.Items()[selected]))) return;
  ListBox1.Delete(selected);
}

void TForm1::ListBox1Click() {
  if (ListBox1.ItemIndex() < 0) return;
  const std::vector<std::u16string> values =
      SplitEntry(ListBox1.Items()[ListBox1.ItemIndex()], {u"C=", u" F=", u" S=", u" W="});
  ComboBox1.SetItemIndex(TextToInt(values[0]));
  CheckBox1.Checked = TextToInt(values[1]) != 0;
  SpeedButton1.FontColor = TextToInt(values[2]);
  ComboBox2.Text = values[3];
}
