// The settings reader on arbitrary bytes, then a run of any kind and input
// method on them (the dialog's modes with a scripted user who recalls list
// entries, registers the pages and presses OK or Cancel), then the save.
// Whatever the run saved must read back as itself: opened and saved again,
// the file keeps every byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Form1.h"
#include "fuzz_support.h"

namespace {

// A user who uses the pages with what the settings file gave them.
class ScriptedUser final : public FormView {
 public:
  explicit ScriptedUser(uint8_t script) : script_(script) {}
  void ShowModal(TForm1& form) override {
    if (form.ListBox1.Count() > 0) {
      form.ListBox1.SetItemIndex(script_ % form.ListBox1.Count());
      form.ListBox1Click();
    }
    if (form.ListBox2.Count() > 0) {
      form.ListBox2.SetItemIndex(script_ % form.ListBox2.Count());
      form.Button7Click();
      form.Button8Click();
    }
    if (script_ & 1) form.Button3Click();
    if (script_ & 2) form.Button5Click();
    if (script_ & 4) form.Button6Click();
    if (script_ & 8) {
      form.Button2Click();
    } else {
      form.Button1Click();
    }
  }
  bool ChooseColor(int32_t&) override { return false; }
  void Close() override {}

 private:
  uint8_t script_;
};

// The values of input method c (3): numbers, texts that are none, extremes.
const std::vector<std::u16string> kValueSets[] = {
    {u"100", u"50", u"0", u"90"},
    {u"12.5"},
    {},
    {u"-5", u"1e308", u"abc", u"360"},
    {u"0", u"0", u"0", u"0"},
    {u"1.7976931348623157e308", u"4.9e-324", u"-0", u"720"},
};

const char kRequest[] =
    "hk 30\r\nlg2\r\nly5\r\nlc3\r\nlw1\r\nhp1 10 10\r\nhp2 60 10\r\nhp3 10 40\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string settings = fuzz::PathOf("Tavik.dat");
  static const std::string request = fuzz::PathOf("JWC_TEMP.TXT");
  static const std::u16string exe = fuzz::Path16("Tavik.exe");
  if (size < 3) return 0;

  // Three bytes choose the run; the rest is the settings file.
  const int kind = data[0] % 10;    // 0 and 9 open the settings dialog
  const int method = data[1] % 8;   // 0, 6 and 7 show the dialog
  const uint8_t script = data[2];
  std::vector<std::u16string> args = {std::u16string(1, static_cast<char16_t>(u'0' + kind)),
                                      std::u16string(1, static_cast<char16_t>(u'0' + method))};
  if (kind == 7 || kind == 8) args.push_back(script & 16 ? u"1" : u"0");
  for (const auto& v : kValueSets[script % (sizeof kValueSets / sizeof kValueSets[0])])
    args.push_back(v);
  fuzz::WriteFile(settings, std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));
  fuzz::WriteFile(request, kRequest);

  {
    ScriptedUser user(script);
    TForm1 form(user, args, exe);
    form.Execute();
  }
  fuzz::Check(fuzz::ReadFile(request) != kRequest, "the request never stays");
  const std::string saved = fuzz::ReadFile(settings);

  ScriptedUser nobody(8);
  TForm1 again(nobody, {}, exe);
  again.DatFile = fuzz::Path16("Tavik.dat");
  again.OpenDatFile();
  again.SaveDatFile();
  fuzz::Check(fuzz::ReadFile(settings) == saved, "the saved settings read back as themselves");
  return 0;
}
