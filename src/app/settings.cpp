// The settings file: 32 fixed lines, then the pen list and the parameter
// list, each after its count. One table serves reading and writing.

#include <array>
#include <cstdint>
#include <variant>

#include "app/Form1.h"
#include "app/overloaded.h"
#include "conversions/files.h"
#include "conversions/text.h"

namespace {

using DatField = std::variant<int32_t TForm1::*, double TForm1::*, TEdit TForm1::*,
                               TRadioButton TForm1::*, TCheckBox TForm1::*>;

// The pen, the position and the remembered shape live in base classes.
template <class T, class Base>
constexpr T TForm1::*Field(T Base::*field) {
  return field;
}

// Lines 1 to 32, in file order.
const std::array<DatField, 32> kDatLines = {
    // 1-6: the form's position and the pen.
    Field(&TForm1::Left), Field(&TForm1::Top), Field(&TForm1::col), Field(&TForm1::sc1),
    Field(&TForm1::sc2), Field(&TForm1::wid),
    // 7-15: the full-circle page.
    &TForm1::EditA1, &TForm1::EditA2, &TForm1::EditA3, &TForm1::EditA4, &TForm1::EditA5,
    &TForm1::EditA6, &TForm1::RBA1, &TForm1::RBA2, &TForm1::CBA1,
    // 16-26: the arc page.
    &TForm1::EditB1, &TForm1::EditB2, &TForm1::EditB3, &TForm1::EditB4, &TForm1::EditB5,
    &TForm1::EditB6, &TForm1::EditB7, &TForm1::EditB8, &TForm1::RBB1, &TForm1::RBB2,
    &TForm1::CBB1,
    // 27-32: the remembered shape, angles in radians.
    Field(&TForm1::pcr), Field(&TForm1::pch), Field(&TForm1::pci), Field(&TForm1::pka),
    Field(&TForm1::psa), Field(&TForm1::pda),
};

void LoadLine(TForm1& form, const DatField& field, const std::u16string& line) {
  std::visit(Overloaded{
                 [&](int32_t TForm1::*f) { form.*f = TextToInt(line); },
                 // A number that would be written back as a text beyond the
                 // range of a Double is not remembered, like one that is not a
                 // number: the file then reads the same after every save.
                 [&](double TForm1::*f) {
                   const double v = TextToFloat(line);
                   form.*f = FitsFloatText(v) ? v : 0.0;
                 },
                 [&](TEdit TForm1::*f) { (form.*f).Text = line; },
                 [&](TRadioButton TForm1::*f) { (form.*f).SetChecked(TextToBool(line)); },
                 [&](TCheckBox TForm1::*f) { (form.*f).Checked = TextToBool(line); },
             },
             field);
}

std::u16string SaveLine(const TForm1& form, const DatField& field) {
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
  static_cast<PenAndPlace&>(*this) = PenAndPlace();
  ForgetShape();
  ListBox1.Clear();
  ListBox2.Clear();

  DatBytes.reset();
  DatUnreadable = false;
  FileBytes read = ReadFileWithStatus(DatFile);
  if (read.status == ReadStatus::Unreadable) DatUnreadable = true;
  if (read.status != ReadStatus::Read) return;
  // People edit the file by hand: their editor may have saved it in UTF-8
  // without a signature, or in the ANSI code page. What could not be decoded
  // without loss is still applied, but the file is never written over: the
  // next save would put U+FFFD where the user's characters were.
  const TextFile file = DecodeEditedTextFile(read.bytes);
  if (!file.lossless) DatUnreadable = true;
  DatBytes = std::move(read.bytes);

  // Line 33 counts the pen list that follows it. The next line, the stored
  // count of the parameter list, is not needed: every line after it is a
  // parameter set. 64 bits, so that a count near the integer limit cannot wrap.
  constexpr int64_t kFixed = kDatLines.size();
  int64_t n1 = 0;
  int64_t n = 0;
  for (const std::u16string& line : file.lines) {
    ++n;
    if (n <= kFixed) {
      LoadLine(*this, kDatLines[n - 1], line);
    } else if (n == kFixed + 1) {
      n1 = TextToInt(line);
    } else if (n <= kFixed + 1 + n1) {
      ListBox1.Add(line);
    } else if (n != kFixed + 2 + n1) {
      ListBox2.Add(line);
    }
  }
}

void TForm1::SaveDatFile() {
  std::vector<std::u16string> lines;
  lines.reserve(kDatLines.size() + 2 + ListBox1.Items().size() + ListBox2.Items().size());
  for (const DatField& field : kDatLines) lines.push_back(SaveLine(*this, field));
  for (const TItemList* list : {static_cast<const TItemList*>(&ListBox1),
                                static_cast<const TItemList*>(&ListBox2)}) {
    lines.push_back(IntToText(list->Count()));
    lines.insert(lines.end(), list->Items().begin(), list->Items().end());
  }
  // A file that is there but could not be read still holds the user's lists;
  // the defaults must not take their place.
  if (DatUnreadable) return;
  const std::string bytes = EncodeTextLines(lines, TextEncoding::Utf8);
  if (DatBytes == bytes) return;  // the file already holds every byte
  // Replaced atomically: a failed write keeps the old file and with it every
  // pen and parameter set the user registered.
  ReplaceFileBytes(DatFile, bytes);
}
