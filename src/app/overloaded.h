// One callable of several lambdas, for std::visit over the form's variants.
#pragma once

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Said outright for compilers that do not deduce an aggregate's arguments.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
