// The entity records as GoogleTest prints them in failures, field by field.
// Every test file that compares whole records includes this, so that all of
// them print a record alike.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

#include "exchange/JwwGaibu.h"

namespace record_printers {

// Prints the fields of a record in failures; a bare string is a label.
template <class Value>
inline void PrintField(std::ostream* os, const Value& value) {
  if constexpr (std::is_convertible_v<const Value&, const char*>) {
    *os << value;
  } else {
    *os << testing::PrintToString(value);
  }
}

template <class... Values>
inline void PrintFields(std::ostream* os, const Values&... values) {
  const char* separator = "";
  ((*os << separator, PrintField(os, values), separator = " "), ...);
}

}  // namespace record_printers

// The printers stand beside the records, in the global namespace, where
// GoogleTest finds them.
inline void PrintTo(const TJwwEntAttr& a, std::ostream* os) {
  record_printers::PrintFields(os, "{IPNo", a.IPNo, "LGrp", a.LGrp, "Lay", a.Lay, "Col", a.Col,
                               "Ltp", a.Ltp, "Wid", a.Wid, "Attr", a.Attr, "}");
}
inline void PrintTo(const TJwwEntLine& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "CrvNo", e.CrvNo, e.x1, e.y1, e.x2, e.y2);
}
inline void PrintTo(const TJwwEntCircle& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, e.cx, e.cy, e.cr);
}
inline void PrintTo(const TJwwEntArc& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
}
inline void PrintTo(const TJwwEntText& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "no", e.no, "cc", e.cc, "cn", e.cn, e.mw, e.mh, e.md,
                               e.x1, e.y1, e.x2, e.y2, e.fo.str(), e.st);
}
inline void PrintTo(const TJwwEntPnt& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, e.px, e.py);
}
inline void PrintTo(const TJwwEntMark& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, e.px, e.py, e.bai, e.ang, "cod", e.cod);
}
inline void PrintTo(const TJwwEntDim& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "line", e.lin, "text", e.txt);
}
inline void PrintTo(const TJwwEntSld2& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "Color", e.Color, e.x1, e.y1, e.x2, e.y2);
}
inline void PrintTo(const TJwwEntSld3& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "Color", e.Color, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
}
inline void PrintTo(const TJwwEntSld4& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "Color", e.Color, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3,
                               e.x4, e.y4);
}
inline void PrintTo(const TJwwEntSldC& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "Color", e.Color, e.cx, e.cy, e.cr, e.he, e.ka, e.sa,
                               e.da, "fl", e.fl);
}
inline void PrintTo(const TJwwEntSldD& e, std::ostream* os) {
  record_printers::PrintFields(os, e.att, "Color", e.Color, e.cx, e.cy, e.cr, e.he, e.ka, e.sa,
                               e.da, "ri", e.ri);
}
