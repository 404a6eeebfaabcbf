// The request reader on arbitrary bytes (every encoding, chosen by the
// bytes' own signature), then the re-emission of everything it read, with
// and without grouped polylines and with attribute overrides, then the save
// of the answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversions/keys.h"
#include "exchange/JwwGaibu.h"
#include "fuzz_support.h"

namespace {

// Override values: keep the entity's own, and values inside and outside
// the ranges the emitters test.
constexpr int32_t kOverrides[] = {-1, -1, -1, 0, 3, 10, 15, 16, 300, -7};

int32_t Override(uint8_t bits, int shift) {
  return kOverrides[(bits >> shift) % (sizeof kOverrides / sizeof kOverrides[0])];
}

void CheckLines(const TJGdata& jg) {
  for (int32_t i = 0; i < jg.t_MemN; ++i) {
    const std::u16string& line = jg.t_Mem[static_cast<size_t>(i)];
    // A line end inside a line would hand the host a command of its own.
    fuzz::Check(line.find_first_of(u"\r\n") == std::u16string::npos, "a line end inside a line");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetEscKeySource([] { return false; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string request = fuzz::PathOf("JWC_TEMP.TXT");
  static const std::u16string request16 = fuzz::Path16("JWC_TEMP.TXT");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(request, bytes);

  const uint8_t choice = size > 0 ? data[size - 1] : 0;
  {
    TJGdata jg;
    fuzz::Check(jg.OpenTempFile(request16), "a request that is there is read");
    jg.S_Init();
    const int32_t a1 = Override(choice, 1), a2 = Override(choice, 2), a3 = Override(choice, 3),
                  a4 = Override(choice, 4), a5 = Override(choice, 5), a6 = Override(choice, 6),
                  a7 = Override(choice, 7), a8 = choice & 1 ? 255 : -1;
    if (choice & 1) {
      jg.S_EntAllp(a1, a2, a3, a4, a5, a6, a7, a8);
    } else {
      jg.S_EntAll(a1, a2, a3, a4, a5, a6, a7, a8);
    }
    CheckLines(jg);
    fuzz::Check(jg.SaveTempFile(request16), "the answer is saved");
  }
  return 0;
}
