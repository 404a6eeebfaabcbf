// The re-emission on its own answers. A model read from arbitrary bytes is
// written back whole (with or without grouped polylines, with or without
// overrides), and the answer is read again as the host's next request:
//   - every entity that the answer holds carries its own flags, those of the
//     entity it was written from, and no flag is left waiting at the end;
//   - the answer names no character kind the host has not got;
//   - the model read from the answer, written back and read again, gives the
//     same records, as far as an answer carries them, and writing them gives
//     the same answer, byte for byte.
// The first answer may hold more than the second: the attribute lines of
// the entities its commands dropped stay in it. So may the second, where a
// number of the first, cut to 15 digits, made an entity degenerate (a radius
// just above the tolerance written as the tolerance itself); its third
// round must then drop nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversions/keys.h"
#include "exchange/JwwGaibu.h"
#include "exchange/entity_flags.h"
#include "fuzz_support.h"

namespace {

// Opens the reader's line step and pending flags to the checks.
struct Model : TJGdata {
  using TJGdata::ParseTempLine;
  using TJGdata::w_Attr;
};

// Override values: keep the entity's own, and values inside and outside
// the ranges the emitters test.
constexpr int32_t kOverrides[] = {-1, -1, -1, -1, 0, 3, 10, 15, 16, -7};

int32_t Override(uint8_t bits, int shift) {
  return kOverrides[(bits >> shift) % (sizeof kOverrides / sizeof kOverrides[0])];
}

struct Run {
  bool grouped;  // S_EntAllp instead of S_EntAll
  int32_t a[8];
};

// The last byte of the input chooses: bit 0 the grouped run, bit 6 the
// overrides (so that an input ending in a line end has none).
Run RunOf(uint8_t choice) {
  const bool overrides = choice & 0x40;
  Run run{static_cast<bool>(choice & 1), {-1, -1, -1, -1, -1, -1, -1, -1}};
  if (overrides) {
    for (int k = 0; k < 7; ++k) run.a[k] = Override(choice, 1 + k % 7);
    run.a[7] = choice & 4 ? 65280 : -1;
  }
  return run;
}

void Emit(TJGdata& jg, const Run& run) {
  jg.S_Init();
  const int32_t* a = run.a;
  if (run.grouped) {
    jg.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  } else {
    jg.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  }
}

struct Written {
  int32_t order;  // 0 for what comes first, a polyline's number for its lines
  int32_t yn;
  int32_t flags;
};

// What each entity of `jg` gives when it is written alone and the lines are
// read back, in the order the whole run writes them: its kind and flags, or
// nothing when its command drops it. Leaves `jg`'s index and buffer spent.
std::vector<Written> WrittenAlone(TJGdata& jg, const Run& run) {
  const std::vector<TJwwEntNo> entities(jg.EntNo.begin(), jg.EntNo.begin() + jg.EntN);
  std::vector<Written> written;
  jg.Zusun = false;
  for (const TJwwEntNo& e : entities) {
    jg.StopJwwGaibu();
    jg.EntNo[0] = e;
    jg.EntN = 1;
    Emit(jg, run);
    Model alone;
    for (int32_t i = 0; i < jg.t_MemN; ++i) alone.ParseTempLine(jg.t_Mem[static_cast<size_t>(i)]);
    fuzz::Check(alone.EntN <= 1, "an entity is written as one entity");
    fuzz::Check(alone.w_Attr == 0, "an entity written alone leaves no flag waiting");
    if (alone.EntN == 0) continue;
    const int32_t crvNo = e.yn == 1 ? jg.EntLine[static_cast<size_t>(e.no)].CrvNo : 0;
    written.push_back({run.grouped ? std::max(crvNo, 0) : 0, alone.EntNo[0].yn,
                       EntityFlags(alone, alone.EntNo[0])});
  }
  // The grouped run writes everything else first, then the polylines in the
  // order of their numbers.
  std::stable_sort(written.begin(), written.end(),
                   [](const Written& a, const Written& b) { return a.order < b.order; });
  return written;
}

// An answer ends by sending the host back to its own layer group and
// layer, which the host then reports as its current ones; read as a
// request, the answer's first layer lines would be those of its first
// entity, which may be one its command dropped. Every other current
// setting is taken from the answer as it stands.
void TakeHostLayer(TJGdata& to, const TJGdata& from) {
  to.CurLGrp = from.CurLGrp;
  to.CurLay = from.CurLay;
}

// The host has the character kinds 0 to 10 only.
bool KindsInRange(std::string_view answer) {
  for (size_t at = answer.starts_with("\xEF\xBB\xBF") ? 3 : 0; at < answer.size();) {
    size_t end = answer.find("\r\n", at);
    if (end == std::string_view::npos) end = answer.size();
    const std::string_view line = answer.substr(at, end - at);
    at = end + 2;
    if (line.substr(0, 2) != "cn" || line.substr(2, 1) == "\"") continue;
    const std::string_view kind = line.substr(2, line.find(' ') - 2);
    if (kind.empty() || kind.size() > 2 || kind.find_first_not_of("0123456789") != kind.npos ||
        std::stoi(std::string(kind)) > 10)
      return false;
  }
  return true;
}

// A record as an answer carries it. An entity takes every attribute from
// the lines before it, but a text sends no line type or width, a point or a
// mark no line type, a solid no line type and, but for two-point and "se"
// solids, no width, and a solid of a colour code no RGB value: those it
// takes from the entity before it.
template <class Entity>
Entity Carried(Entity e) {
  return e;
}
TJwwEntText Carried(TJwwEntText e) {
  e.att.Ltp = e.att.Wid = 0;
  return e;
}
TJwwEntPnt Carried(TJwwEntPnt e) {
  e.att.Ltp = 0;
  return e;
}
TJwwEntMark Carried(TJwwEntMark e) {
  e.att.Ltp = 0;
  return e;
}
template <class Solid>
Solid CarriedSolid(Solid e, bool width) {
  e.att.Ltp = 0;
  if (!width) e.att.Wid = 0;
  if (e.att.Col != 10) e.Color = 0;
  return e;
}
TJwwEntSld2 Carried(const TJwwEntSld2& e) { return CarriedSolid(e, true); }
TJwwEntSld3 Carried(const TJwwEntSld3& e) { return CarriedSolid(e, false); }
TJwwEntSld4 Carried(const TJwwEntSld4& e) { return CarriedSolid(e, false); }
TJwwEntSldD Carried(const TJwwEntSldD& e) { return CarriedSolid(e, false); }

template <class List, class Project>
bool SameList(const List& a, int32_t an, const List& b, int32_t bn, Project project) {
  if (an != bn) return false;
  for (int32_t i = 0; i < an; ++i) {
    if (!(project(a[static_cast<size_t>(i)]) == project(b[static_cast<size_t>(i)]))) return false;
  }
  return true;
}

template <class List>
bool SameList(const List& a, int32_t an, const List& b, int32_t bn) {
  return SameList(a, an, b, bn, [](const auto& e) { return Carried(e); });
}

// A polyline's number only tells which lines belong together; the answer
// of a drawing in which a polyline lost all its lines numbers the rest anew.
// Lines carry every attribute.
std::vector<TJwwEntLine> Renumbered(const TJGdata& jg) {
  std::vector<TJwwEntLine> lines(jg.EntLine.begin(), jg.EntLine.begin() + jg.EntLineN);
  std::vector<int32_t> seen;
  for (TJwwEntLine& line : lines) {
    if (line.CrvNo <= 0) continue;
    auto it = std::find(seen.begin(), seen.end(), line.CrvNo);
    if (it == seen.end()) it = seen.insert(seen.end(), line.CrvNo);
    line.CrvNo = static_cast<int32_t>(it - seen.begin()) + 1;
  }
  return lines;
}

bool SameRecords(const TJGdata& a, const TJGdata& b) {
  if (a.EntN != b.EntN) return false;
  for (int32_t i = 0; i < a.EntN; ++i) {
    const TJwwEntNo& x = a.EntNo[static_cast<size_t>(i)];
    const TJwwEntNo& y = b.EntNo[static_cast<size_t>(i)];
    if (x.yn != y.yn || x.no != y.no) return false;
  }
  const std::vector<TJwwEntLine> la = Renumbered(a), lb = Renumbered(b);
  return la == lb && a.EntBlkN == b.EntBlkN && a.Zusun == b.Zusun &&
         SameList(a.EntCirc, a.EntCircN, b.EntCirc, b.EntCircN) &&
         SameList(a.EntArc, a.EntArcN, b.EntArc, b.EntArcN) &&
         SameList(a.EntText, a.EntTextN, b.EntText, b.EntTextN) &&
         SameList(a.EntPnt, a.EntPntN, b.EntPnt, b.EntPntN) &&
         SameList(a.EntMark, a.EntMarkN, b.EntMark, b.EntMarkN) &&
         SameList(a.EntDim, a.EntDimN, b.EntDim, b.EntDimN) &&
         SameList(a.EntSld2, a.EntSld2N, b.EntSld2, b.EntSld2N) &&
         SameList(a.EntSld3, a.EntSld3N, b.EntSld3, b.EntSld3N) &&
         SameList(a.EntSld4, a.EntSld4N, b.EntSld4, b.EntSld4N) &&
         SameList(a.EntSldC, a.EntSldCN, b.EntSldC, b.EntSldCN,
                  [](const TJwwEntSldC& e) { return CarriedSolid(e, false); }) &&
         SameList(a.EntSldE, a.EntSldEN, b.EntSldE, b.EntSldEN,
                  [](const TJwwEntSldC& e) { return CarriedSolid(e, true); }) &&
         SameList(a.EntSldO, a.EntSldON, b.EntSldO, b.EntSldON) &&
         SameList(a.EntSldG, a.EntSldGN, b.EntSldG, b.EntSldGN);
}

const std::string& File() {
  static const std::string path = fuzz::PathOf("JWC_TEMP.TXT");
  return path;
}

const std::u16string& File16() {
  static const std::u16string path = fuzz::Path16("JWC_TEMP.TXT");
  return path;
}

// `from`'s drawing written back and saved over the exchange file; returns
// the answer's bytes.
std::string Answer(TJGdata& from, const Run& run) {
  Emit(from, run);
  fuzz::Check(from.SaveTempFile(File16()), "the answer is saved");
  return fuzz::ReadFile(File());
}

// The answer in the exchange file read as the host's next request, with the
// layer of `host`.
std::unique_ptr<Model> ReadBack(const TJGdata& host) {
  auto model = std::make_unique<Model>();
  fuzz::Check(model->OpenTempFile(File16()), "an answer that is there is read");
  TakeHostLayer(*model, host);
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetEscKeySource([] { return false; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(File(), std::string_view(reinterpret_cast<const char*>(data), size));
  const Run run = RunOf(size > 0 ? data[size - 1] : 0);

  Model request;
  fuzz::Check(request.OpenTempFile(File16()), "a request that is there is read");
  fuzz::Check(KindsInRange(Answer(request, run)), "the answer names the host's kinds only");
  std::unique_ptr<Model> first = ReadBack(request);
  fuzz::Check(first->w_Attr == 0, "the answer leaves no flag waiting for an entity");

  // Each entity written carries its own flags.
  const std::vector<Written> alone = WrittenAlone(request, run);
  fuzz::Check(alone.size() == static_cast<size_t>(first->EntN),
              "the answer holds the entities written alone");
  for (size_t i = 0; i < alone.size(); ++i) {
    const TJwwEntNo& e = first->EntNo[i];
    fuzz::Check(alone[i].yn == e.yn, "the answer holds the kinds written alone, in order");
    fuzz::Check(alone[i].flags == EntityFlags(*first, e), "each entity keeps its own flags");
  }

  // From the first answer on, the re-emission is a fixed point.
  std::string answer = Answer(*first, run);
  std::unique_ptr<Model> second = ReadBack(request);
  if (second->EntN != first->EntN) {
    fuzz::Check(second->EntN < first->EntN, "an answer read back loses entities at most");
    first = std::move(second);
    answer = Answer(*first, run);
    second = ReadBack(request);
    fuzz::Check(second->EntN == first->EntN, "a second answer read back loses nothing");
  }
  fuzz::Check(SameRecords(*first, *second), "an answer read back gives the same records");
  fuzz::Check(Answer(*second, run) == answer, "the same records give the same answer");
  return 0;
}
