#include "exchange/JwwGaibu.h"

namespace {

template <class T>
void Release(std::vector<T>& list) {
  std::vector<T>().swap(list);
}

template <class List>
void Release(List& list) {
  list.clear();
}

}  // namespace

// The fields start at the values DataInit puts back; building them a second
// time at the start of every run would only cost memory and time.
TJGdata::TJGdata() = default;

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // Every field's initial value stands beside its declaration, once.
  static_cast<ExchangeFields&>(*this) = ExchangeFields();
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  Release(t_Mem);
  Release(t_PLine);
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

void TJGdata::RegisterEntNo(int32_t yn, int32_t no) {
  TJwwEntNo& e = AppendListItem(EntNo, EntN);
  e.yn = yn;
  e.no = no;
}

void TJGdata::FillCurAttr(TJwwEntAttr& a1) {
  a1.IPNo = w_IPNo;
  a1.LGrp = w_LGrp;
  a1.Lay = w_Lay;
  a1.Col = w_Col;
  a1.Ltp = w_Ltp;
  a1.Wid = w_Wid;
  a1.Attr = w_Attr;
}
