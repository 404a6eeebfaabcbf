// The exchange model: defaults of a new object, the growth rule of its lists
// and the order in which an entity is registered and given its attributes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/probe.h"

namespace {

struct ModelProbe : JGProbe {
  using TJGdata::NewEntity;
};

TEST(ExchangeModel, NewObjectHoldsTheDefaults) {
  const JGProbe jg;
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_EQ(jg.IPointN, 0);
  ASSERT_EQ(jg.IPoints.size(), 100u);
  for (const TJwwIndPoint& p : jg.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
  }
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.ZumenYsize, 841.0);
  for (const double scale : jg.LGrpScale) EXPECT_EQ(scale, 1.0);
  for (size_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(jg.Mojisyu[k].MjsW, 3.0);
    EXPECT_EQ(jg.Mojisyu[k].MjsH, 3.0);
    EXPECT_EQ(jg.Mojisyu[k].MjsD, 0.0);
    EXPECT_EQ(jg.Mojisyu[k].MjsC, 2);
  }
  EXPECT_EQ(jg.w_Font, u"<ＭＳ ゴシック>");
  EXPECT_TRUE(jg.CurFont.empty());
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_FALSE(jg.WidF);
  EXPECT_FALSE(jg.Zusun);
}

TEST(ExchangeModel, CurrentSettingsAndAttributeStateStartAtTheirDefaults) {
  const JGProbe jg;
  EXPECT_EQ(jg.CurLGrp, 0);
  EXPECT_EQ(jg.CurLay, 0);
  EXPECT_EQ(jg.CurCol, 1);
  EXPECT_EQ(jg.CurLtp, 1);
  EXPECT_EQ(jg.CurWid, 0);
  EXPECT_EQ(jg.CurMjs, 1);
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.CurMjsH, 2.0);
  EXPECT_EQ(jg.CurMjsD, 0.0);
  EXPECT_EQ(jg.CurMjsC, 1);
  for (const bool flag : {jg.w_FlgLGrp, jg.w_FlgLay, jg.w_FlgCol, jg.w_FlgLtp, jg.w_FlgWid,
                          jg.w_FlgMjs, jg.w_FlgMbs, jg.w_FlgFont, jg.w_FlgPCol, jg.w_FlgSCol}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(jg.w_Mjs, 1);
  EXPECT_EQ(jg.w_MjsC, 1);
  EXPECT_EQ(jg.w_PtCol, 1);
  EXPECT_EQ(jg.w_SlCol, 0);
  EXPECT_FALSE(jg.w_CrvFl);
  EXPECT_FALSE(jg.w_DimFl);
}

TEST(ExchangeModel, LayerTablesHaveTheirFixedLengths) {
  const JGProbe jg;
  EXPECT_EQ(jg.LGrpStat.size(), 16u);
  EXPECT_EQ(jg.LGrpName.size(), 16u);
  EXPECT_EQ(jg.LayStat.size(), 256u);
  EXPECT_EQ(jg.LayName.size(), 256u);
}

TEST(ExchangeModel, PendingDimensionLineStartsAsTheUnitSegment) {
  const JGProbe jg;
  const TJwwEntLine& l = jg.EntSunLine;
  EXPECT_EQ(l.att.Col, 1);
  EXPECT_EQ(l.att.Ltp, 1);
  EXPECT_EQ(l.att.LGrp, 0);
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ(l.x1, 0.0);
  EXPECT_EQ(l.y1, 0.0);
  EXPECT_EQ(l.x2, 1.0);
  EXPECT_EQ(l.y2, 0.0);
}

TEST(ExchangeModel, FillCurAttrOfANewObject) {
  JGProbe jg;
  TJwwEntAttr a;
  a.IPNo = a.LGrp = a.Lay = a.Col = a.Ltp = a.Wid = a.Attr = 7;
  jg.FillCurAttr(a);
  EXPECT_EQ(a.IPNo, 0);
  EXPECT_EQ(a.LGrp, 0);
  EXPECT_EQ(a.Lay, 0);
  EXPECT_EQ(a.Col, 1);
  EXPECT_EQ(a.Ltp, 1);
  EXPECT_EQ(a.Wid, 0);
  EXPECT_EQ(a.Attr, 0);
}

TEST(ExchangeModel, ListGrowsInStepsOfAThousand) {
  JGProbe jg;
  for (int32_t k = 0; k < 1000; ++k) jg.RegisterEntNo(1, k);
  EXPECT_EQ(jg.EntN, 1000);
  EXPECT_EQ(jg.EntNo.size(), 1000u);
  jg.RegisterEntNo(2, 0);
  EXPECT_EQ(jg.EntN, 1001);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  for (int32_t k = 0; k < 1000; ++k) {
    ASSERT_EQ(jg.EntNo[static_cast<size_t>(k)].yn, 1);
    ASSERT_EQ(jg.EntNo[static_cast<size_t>(k)].no, k);
  }
  EXPECT_EQ(jg.EntNo[1000].yn, 2);
  EXPECT_EQ(jg.EntNo[1001].yn, 0);  // slots beyond the count are zero-filled
}

TEST(ExchangeModel, FirstAppendMakesRoomForAThousand) {
  std::vector<double> list;
  int32_t count = 0;
  AppendListItem(list, count) = 5.0;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list.size(), 1000u);
  EXPECT_EQ(list[0], 5.0);
  EXPECT_EQ(list[1], 0.0);
}

// Appends one entity of the kind to the list it belongs to.
struct KindCase {
  int32_t yn;
  std::function<void(ModelProbe&)> append;
};

const KindCase kKinds[] = {
    {1, [](ModelProbe& j) { j.NewEntity(1, j.EntLine, j.EntLineN); }},
    {2, [](ModelProbe& j) { j.NewEntity(2, j.EntCirc, j.EntCircN); }},
    {3, [](ModelProbe& j) { j.NewEntity(3, j.EntArc, j.EntArcN); }},
    {4, [](ModelProbe& j) { j.NewEntity(4, j.EntText, j.EntTextN); }},
    {5, [](ModelProbe& j) { j.NewEntity(5, j.EntPnt, j.EntPntN); }},
    {6, [](ModelProbe& j) { j.NewEntity(6, j.EntMark, j.EntMarkN); }},
    {7, [](ModelProbe& j) { j.NewEntity(7, j.EntDim, j.EntDimN); }},
    {8, [](ModelProbe& j) { j.NewEntity(8, j.EntBlk, j.EntBlkN); }},
    {9, [](ModelProbe& j) { j.NewEntity(9, j.EntSld2, j.EntSld2N); }},
    {10, [](ModelProbe& j) { j.NewEntity(10, j.EntSld3, j.EntSld3N); }},
    {11, [](ModelProbe& j) { j.NewEntity(11, j.EntSld4, j.EntSld4N); }},
    {12, [](ModelProbe& j) { j.NewEntity(12, j.EntSldC, j.EntSldCN); }},
    {13, [](ModelProbe& j) { j.NewEntity(13, j.EntSldE, j.EntSldEN); }},
    {14, [](ModelProbe& j) { j.NewEntity(14, j.EntSldO, j.EntSldON); }},
    {15, [](ModelProbe& j) { j.NewEntity(15, j.EntSldG, j.EntSldGN); }},
};

TEST(ExchangeModel, FirstEntityOfEachKindIsRegisteredWithPositionZero) {
  ModelProbe jg;
  // Every kind but the first gets others appended before it.
  for (const KindCase& kind : kKinds) {
    kind.append(jg);
    const TJwwEntNo& last = jg.EntNo[static_cast<size_t>(jg.EntN) - 1];
    EXPECT_EQ(last.yn, kind.yn);
    EXPECT_EQ(last.no, 0) << "kind " << kind.yn;
  }
  EXPECT_EQ(jg.EntN, 15);
  kKinds[2].append(jg);
  EXPECT_EQ(jg.EntNo[15].yn, 3);
  EXPECT_EQ(jg.EntNo[15].no, 1);
}

TEST(ExchangeModel, NewEntityTakesTheCurrentAttributes) {
  ModelProbe jg;
  jg.w_IPNo = 4, jg.w_LGrp = 2, jg.w_Lay = 3, jg.w_Col = 5, jg.w_Ltp = 6, jg.w_Wid = 7;
  jg.w_Attr = 9;
  const TJwwEntCircle& c = jg.NewEntity(2, jg.EntCirc, jg.EntCircN);
  EXPECT_EQ(c.att.IPNo, 4);
  EXPECT_EQ(c.att.LGrp, 2);
  EXPECT_EQ(c.att.Lay, 3);
  EXPECT_EQ(c.att.Col, 5);
  EXPECT_EQ(c.att.Ltp, 6);
  EXPECT_EQ(c.att.Wid, 7);
  EXPECT_EQ(c.att.Attr, 9);
  EXPECT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntN, 1);
}

}  // namespace
