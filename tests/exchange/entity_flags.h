// The flags "z1" to "z5" of an entity of the model, whichever record holds
// them: a dimension read from an answer files those that came before its
// "msg" in its line's record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "exchange/JwwGaibu.h"

inline int32_t EntityFlags(const TJGdata& jg, const TJwwEntNo& e) {
  const auto no = static_cast<size_t>(e.no);
  switch (e.yn) {
    case 1: return jg.EntLine[no].att.Attr;
    case 2: return jg.EntCirc[no].att.Attr;
    case 3: return jg.EntArc[no].att.Attr;
    case 4: return jg.EntText[no].att.Attr;
    case 5: return jg.EntPnt[no].att.Attr;
    case 6: return jg.EntMark[no].att.Attr;
    case 7: return jg.EntDim[no].att.Attr | jg.EntDim[no].lin.att.Attr;
    case 8: return jg.EntBlk[no].att.Attr;
    case 9: return jg.EntSld2[no].att.Attr;
    case 10: return jg.EntSld3[no].att.Attr;
    case 11: return jg.EntSld4[no].att.Attr;
    case 12: return jg.EntSldC[no].att.Attr;
    case 13: return jg.EntSldE[no].att.Attr;
    case 14: return jg.EntSldO[no].att.Attr;
    case 15: return jg.EntSldG[no].att.Attr;
    default: return -1;  // no entity
  }
}
