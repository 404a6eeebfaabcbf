// The exchange model: DataInit, the growth rule of its lists and the order in
// which an entity is registered and given its attributes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/probe.h"
#include "scratch_folder.h"

namespace {

struct ModelProbe : JGProbe {
  using TJGdata::NewEntity;
};

// A model that read one request and sent lines, put back by DataInit, reads
// and answers a second request byte for byte as a new object does: nothing of
// the first request is left (its encoding, the host's "bz", its pen, an open
// polyline or dimension, its flags, points and entities).
TEST(ExchangeModel, DataInitLeavesNothingOfTheRequestBefore) {
  ScratchFolder folder;
  const auto first = folder / "first.txt";
  const auto second = folder / "second.txt";
  WriteBytes(first,
             "\xEF\xBB\xBF"
             "bz\r\nhk 30\r\nlg3\r\nly4\r\nlc5\r\nlt2\r\nlw7\r\nhp1 5 5\r\n"
             "z2\r\nci 1 1 2\r\nsl 0 0 1 0 1 1\r\npl\r\n0 0 1 1\r\nmsg\r\n");
  WriteBytes(second, "hp1 1 2\r\nci 0 0 1\r\n0 0 2 2\r\ncs 0 0 1 0 \"a\r\n");

  JGProbe reused;
  ASSERT_TRUE(reused.OpenTempFile(first.u16string()));
  reused.S_Init();
  reused.S_LGrp(9);
  reused.S_Col(7, 0);
  reused.A_Circle(3, 3, 3);
  reused.DataInit();

  JGProbe fresh;
  for (JGProbe* jg : {&reused, &fresh}) {
    ASSERT_TRUE(jg->OpenTempFile(second.u16string()));
    jg->S_Init();
    jg->S_LGrp(jg->CurLGrp);
    jg->S_Col(jg->CurCol, 0);
    jg->S_Wid(jg->CurWid);
    jg->S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  EXPECT_EQ(reused.Lines(), fresh.Lines());
  EXPECT_EQ(reused.Jikukaku, fresh.Jikukaku);
  EXPECT_EQ(reused.IPointN, fresh.IPointN);
  EXPECT_EQ(reused.IPoints[1].x, fresh.IPoints[1].x);
  EXPECT_EQ(reused.EntN, fresh.EntN);
  const auto reusedAnswer = folder / "reused.txt";
  const auto freshAnswer = folder / "fresh.txt";
  ASSERT_TRUE(reused.SaveTempFile(reusedAnswer.u16string()));
  ASSERT_TRUE(fresh.SaveTempFile(freshAnswer.u16string()));
  EXPECT_EQ(ReadBytes(reusedAnswer), ReadBytes(freshAnswer));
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

// A list that grows over thousands of blocks: its elements keep their places
// and values, new ones are fresh, and copies and moves hold the same
// elements.
TEST(ExchangeModel, ListElementsKeepTheirPlacesAndValuesAsItGrows) {
  EntityList<TJwwEntNo> list;
  list.resize(600'000);
  for (size_t i = 0; i < list.size(); ++i) list[i].no = static_cast<int32_t>(i);
  const std::vector<const TJwwEntNo*> places = {&list[0], &list[1023], &list[1024], &list[599'999]};
  list.resize(700'000);
  EXPECT_EQ(places, (std::vector<const TJwwEntNo*>{&list[0], &list[1023], &list[1024], &list[599'999]}));
  for (size_t i = 0; i < 600'000; ++i) ASSERT_EQ(list[i].no, static_cast<int32_t>(i));
  EXPECT_EQ(list[699'999].no, 0);

  EntityList<TJwwEntNo> copy = list;
  EXPECT_NE(&copy[5], &list[5]);
  const EntityList<TJwwEntNo> moved = std::move(copy);
  EXPECT_EQ(moved.size(), 700'000u);
  EXPECT_EQ(moved[599'999].no, 599'999);
  EXPECT_EQ(copy.size(), 0u);

  list.resize(10);
  list.resize(20);
  EXPECT_EQ(list[9].no, 9);
  EXPECT_EQ(list[15].no, 0);  // dropped elements come back fresh

  // Records that own texts are made and destroyed with their blocks.
  EntityList<TJwwEntText> texts;
  texts.resize(5000);
  for (size_t i = 0; i < texts.size(); i += 7) texts[i].st = u"a text longer than any short one";
  const EntityList<TJwwEntText> kept = texts;
  texts.clear();
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(kept[4991].st, u"a text longer than any short one");
  EXPECT_EQ(kept[4992].st, u"");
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
