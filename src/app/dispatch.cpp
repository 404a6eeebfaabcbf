// The construction routines by kind and input method, as one table.

#include <array>
#include <cstddef>
#include <utility>

#include "app/Form1.h"
#include "conversions/text.h"

namespace {

using CommandValues = std::array<double, 4>;
using Routine = void (*)(CircleSolids&, const CommandValues&);

// Only the type of the member pointer matters here, so the parameter stays unnamed: P is deduced
// from the routine's signature and its length is known at compile time.
template <class... P>
constexpr size_t ArgCount(void (CircleSolids::*)(P...)) {
  return sizeof...(P);
}

// Calls the routine F with as many of the values as it takes: none, except
// for method c.
template <auto F>
void Call(CircleSolids& solids, const CommandValues& values) {
  // The index pack turns into one argument per parameter. A routine with four parameters is called
  // with values[0] to values[3], and one with none gets an empty list.
  [&]<size_t... I>(std::index_sequence<I...>) {
    (solids.*F)(values[I]...);
  }(std::make_index_sequence<ArgCount(F)>{});
}

// Methods a to f of one kind.
using KindRoutines = std::array<Routine, 6>;

using C = CircleSolids;
// The outer index is the kind less 1 and the inner one the method letter, a as 0 to f as 5, so the
// order of the rows and of the entries carries meaning.
constexpr std::array<KindRoutines, kSolidKinds> kKinds = {{
    {Call<&C::CSolid1a>, Call<&C::CSolid1b>, Call<&C::CSolid1c>, Call<&C::CSolid1d>,
      Call<&C::CSolid1e>, Call<&C::CSolid1f>},
    {Call<&C::CSolid2a>, Call<&C::CSolid2b>, Call<&C::CSolid2c>, Call<&C::CSolid2d>,
      Call<&C::CSolid2e>, Call<&C::CSolid2f>},
    {Call<&C::CSolid3a>, Call<&C::CSolid3b>, Call<&C::CSolid3c>, Call<&C::CSolid3d>,
      Call<&C::CSolid3e>, Call<&C::CSolid3f>},
    {Call<&C::CSolid4a>, Call<&C::CSolid4b>, Call<&C::CSolid4c>, Call<&C::CSolid4d>,
      Call<&C::CSolid4e>, Call<&C::CSolid4f>},
    {Call<&C::CSolid5a>, Call<&C::CSolid5b>, Call<&C::CSolid5c>, Call<&C::CSolid5d>,
      Call<&C::CSolid5e>, Call<&C::CSolid5f>},
    {Call<&C::CSolid6a>, Call<&C::CSolid6b>, Call<&C::CSolid6c>, Call<&C::CSolid6d>,
      Call<&C::CSolid6e>, Call<&C::CSolid6f>},
    {Call<&C::CSolid7a>, Call<&C::CSolid7b>, Call<&C::CSolid7c>, Call<&C::CSolid7d>,
      Call<&C::CSolid7e>, Call<&C::CSolid7f>},
    {Call<&C::CSolid8a>, Call<&C::CSolid8b>, Call<&C::CSolid8c>, Call<&C::CSolid8d>,
      Call<&C::CSolid8e>, Call<&C::CSolid8f>},
}};

}  // namespace

void TForm1::RunRoutine(int32_t method) { CallRoutine(*this, op1, method); }

// The routine runs on `solids`, which may be another object than this form, but the values come
// from this form's MethodValues.
void TForm1::CallRoutine(CircleSolids& solids, int32_t kind, int32_t method) const {
  // Kinds and methods count from 1 and the subscripts below subtract 1, so a number out of range
  // must leave here, and nothing is drawn.
  if (!IsSolidKind(kind) || method < 1 || method > 6) return;
  CommandValues values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = TextToFloat(MethodValues[i]);
  kKinds[kind - 1][method - 1](solids, values);
}
