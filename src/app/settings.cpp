// The settings file: 32 fixed lines, then the pen list and the parameter
// list, each after its count. One table serves reading and writing.

#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "app/Form1.h"
#include "conversions/files.h"
#include "conversions/text.h"

namespace {

using TDatField = std::variant<int32_t TForm1::*, double TForm1::*, TEdit TForm1::*,
                               TRadioButton TForm1::*, TCheckBox TForm1::*>;

// Lines 1 to 32, in file order.
const std::array<TDatField, 32> kDatLines = {
    &TForm1::Left,  &TForm1::Top,   &TForm1::col,   &TForm1::sc1,   &TForm1::sc2,
    &TForm1::wid,   &TForm1::EditA1, &TForm1::EditA2, &TForm1::EditA3, &TForm1::EditA4,
    &TForm1::EditA5, &TForm1::EditA6, &TForm1::RBA1, &TForm1::RBA2, &TForm1::CBA1,
    &TForm1::EditB1, &TForm1::EditB2, &TForm1::EditB3, &TForm1::EditB4, &TForm1::EditB5,
    &TForm1::EditB6, &TForm1::EditB7, &TForm1::EditB8, &TForm1::RBB1, &TForm1::RBB2,
    &TForm1::CBB1,
    TDatField(std::in_place_type<double TForm1::*>, &TForm1::pcr),
    TDatField(std::in_place_type<double TForm1::*>, &TForm1::pch),
    TDatField(std::in_place_type<double TForm1::*>, &TForm1::pci),
    TDatField(std::in_place_type<double TForm1::*>, &TForm1::pka),
    TDatField(std::in_place_type<double TForm1::*>, &TForm1::psa),
    TDatField(std::in_place_type<double TForm1::*>, &TForm1::pda),
};

constexpr size_t kCountLine = kDatLines.size() + 1;  // line 33: N1

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

void LoadLine(TForm1& form, const TDatField& field, const std::u16string& line) {
  std::visit(Overloaded{
                 [&](int32_t TForm1::*f) { form.*f = TextToInt(line); },
                 [&](double TForm1::*f) { form.*f = TextToFloat(line); },
                 [&](TEdit TForm1::*f) { (form.*f).Text = line; },
                 [&](TRadioButton TForm1::*f) { (form.*f).SetChecked(TextToBool(line)); },
                 [&](TCheckBox TForm1::*f) { (form.*f).Checked = TextToBool(line); },
             },
             field);
}

std::u16string SaveLine(const TForm1& form, const TDatField& field) {
  return std::visit(Overloaded{
                        [&](int32_t TForm1::*f) { return IntToText(form.*f); },
                        [&](double TForm1::*f) { return FloatToText(form.*f); },
                        [&](TEdit TForm1::*f) { return (form.*f).Text; },
                        [&](TRadioButton TForm1::*f) { return BoolToText((form.*f).Checked()); },
                        [&](TCheckBox TForm1::*f) { return BoolToText((form.*f).Checked); },
                    },
                    field);
}

}  // namespace

void TForm1::OpenDatFile() {
  Left = Top = 50;
  col = sc1 = sc2 = 0;
  wid = -1;
  pcr = 100.0;
  pch = 1.0;
  pci = 50.0;
  pka = psa = pda = 0.0;
  ListBox1.Clear();
  ListBox2.Clear();

  if (!FileExistsSafe(DatFile)) return;
  const auto file = LoadTextLines(DatFile);
  if (!file) return;

  // The pen list follows its count; the next line, the stored count of the
  // parameter list, is not needed, and every line after it is a parameter set.
  // 64 bits: a count near the integer limit must not wrap.
  int64_t n1 = 0;
  for (size_t i = 0; i < file->lines.size(); ++i) {
    const std::u16string& line = file->lines[i];
    const int64_t n = static_cast<int64_t>(i) + 1;
    if (n < static_cast<int64_t>(kCountLine)) {
      LoadLine(*this, kDatLines[i], line);
    } else if (n == static_cast<int64_t>(kCountLine)) {
      n1 = TextToInt(line);
    } else if (n <= n1 + static_cast<int64_t>(kCountLine)) {
      ListBox1.Add(line);
    } else if (n != n1 + static_cast<int64_t>(kCountLine) + 1) {
      ListBox2.Add(line);
    }
  }
}

void TForm1::SaveDatFile() {
  std::vector<std::u16string> lines;
  lines.reserve(kDatLines.size() + 2 + ListBox1.Items().size() + ListBox2.Items().size());
  for (const TDatField& field : kDatLines) lines.push_back(SaveLine(*this, field));
  for (const TItemList* list : {static_cast<const TItemList*>(&ListBox1),
                                static_cast<const TItemList*>(&ListBox2)}) {
    lines.push_back(IntToText(list->Count()));
    lines.insert(lines.end(), list->Items().begin(), list->Items().end());
  }
  // Replaced atomically: a failed write keeps the old file and with it every
  // pen and parameter set the user registered.
  SaveTextLines(DatFile, lines, TextEncoding::Utf8);
}
