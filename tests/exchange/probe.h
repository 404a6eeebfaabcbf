// Opens the exchange object's protected attribute state and helpers to the
// tests, which check them directly where the output does not show them.
#pragma once

#include "exchange/JwwGaibu.h"

struct JGProbe : TJGdata {
  using TJGdata::w_FlgLGrp, TJGdata::w_FlgLay, TJGdata::w_FlgCol, TJGdata::w_FlgLtp,
      TJGdata::w_FlgWid, TJGdata::w_FlgMjs, TJGdata::w_FlgMbs, TJGdata::w_FlgFont,
      TJGdata::w_FlgPCol, TJGdata::w_FlgSCol;
  using TJGdata::w_IPNo, TJGdata::w_LGrp, TJGdata::w_Lay, TJGdata::w_Col, TJGdata::w_Ltp,
      TJGdata::w_Wid, TJGdata::w_Mjs, TJGdata::w_MjsW, TJGdata::w_MjsH, TJGdata::w_MjsD,
      TJGdata::w_MjsC, TJGdata::w_Mbs, TJGdata::w_Font, TJGdata::w_Attr, TJGdata::w_CrvNo,
      TJGdata::w_CrvFl, TJGdata::w_DimFl, TJGdata::w_PtCol, TJGdata::w_SlCol;
  using TJGdata::OpenTempFile;
  using TJGdata::RegisterEntNo, TJGdata::FillCurAttr, TJGdata::ParseTempLine,
      TJGdata::MapColorCode, TJGdata::MapLineTypeCode, TJGdata::ColorCodeToRGB;

  // The output buffer's valid lines.
  std::vector<std::u16string> Lines() const {
    return {t_Mem.begin(), t_Mem.begin() + t_MemN};
  }
};
