// The points catalogue records and the exchange list cell: reading the catalogue document, the
// cell's texts and picture from either kind of good, and handing the good to the detail panel.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "economy/net/AsyncImageDownload.h"
#include "economy/panels/UIPanelDuiHuanDetail.h"
#include "energy/ShopItem.h"
#include "energy/ShopItemCom.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/game_scene_fixture.h"
#include "game/support/loopback_server.h"
#include "game/support/shell_fixture.h"

namespace {

// Both picture routes serve these same bytes, so the tests tell pictures apart by the sprite path,
// which is derived from the URL, and not by what was drawn.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";

// The document mixes number and string forms on purpose: price "1200" has to read as 1200 and id
// "42" as 42. The unknown key "extra" is passed over.
TEST(ShopProductListTest, ReadsTheCatalogueInDisplayOrder) {
  auto list = ShopProductList::Parse(R"({"flag": true, "code": 200, "desc": "ok", "data": [
      {"id": 18446744073709551615, "name": "保温杯", "price": "1200", "coverUrl": "https://x/1.png",
       "summary": "大容量", "status": 1, "type": 2, "priceOriginal": 1500, "priceExpress": 10,
       "position": 3, "coverUrlBig": "https://x/1b.png", "detailUrl": "https://x/1", "detail": "长描述",
       "createdTime": "2024-01-05 10:00:00", "extra": "ignored"},
      {"id": "42", "name": "雨伞", "price": 800},
      null]})");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->flag);
  EXPECT_EQ(list->code, 200);
  EXPECT_EQ(list->desc, "ok");
  // The array holds three entries, but the null one makes no record, so two remain and the second
  // is still the umbrella.
  ASSERT_EQ(list->data.size(), 2u);
  const ShopItem& cup = list->data[0];
  // This is 2^64 - 1, the largest unsigned 64-bit value. Reading the id through a signed 64-bit
  // integer or a double would not keep it exact.
  EXPECT_EQ(cup.id, 18446744073709551615ull);
  EXPECT_EQ(cup.name, "保温杯");
  EXPECT_EQ(cup.price, 1200);
  EXPECT_EQ(cup.summary, "大容量");
  EXPECT_EQ(cup.coverUrl, "https://x/1.png");
  EXPECT_EQ(cup.coverUrlBig, "https://x/1b.png");
  EXPECT_EQ(cup.priceOriginal, 1500);
  EXPECT_EQ(cup.priceExpress, 10);
  EXPECT_EQ(cup.position, 3);
  EXPECT_EQ(cup.createdTime, "2024-01-05 10:00:00");
  EXPECT_EQ(list->data[1].id, 42u);
  EXPECT_EQ(list->data[1].name, "雨伞");
}

// One bad value rejects the whole document instead of dropping a single record: a negative,
// fractional or partly numeric id, an object where the array belongs, or a string for the flag
// each give null and a log line.
TEST(ShopProductListTest, DamagedDocumentsGiveNoCatalogue) {
  const char* damaged[] = {
      "{not json",
      R"({"data": [{"id": -1}]})",
      R"({"data": [{"id": "12a"}]})",
      R"({"data": [{"id": 1.5}]})",
      R"({"data": {"id": 1}})",
      R"({"flag": "yes"})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Taken anew for each text, so a parse error logged for an earlier one cannot satisfy the
    // check.
    size_t mark = engine::Log::Count();
    EXPECT_EQ(ShopProductList::Parse(text), nullptr);
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "解析错误"));
  }
}

// Runs one hand-built cell against a loopback HTTP server. Texts can be checked right after a
// refresh, while pictures need PumpIdle first because they arrive by download.
class ShopItemComTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    auto& s = server_.server();
    s.Get("/a.svg", [](const httplib::Request&, httplib::Response& res) {
      // The delay lets a request for /b.svg that was sent later be answered first, which the
      // late-arrival test depends on.
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      res.set_content(kSvg, "image/svg+xml");
    });
    s.Get("/b.svg",
          [](const httplib::Request&, httplib::Response& res) { res.set_content(kSvg, "image/svg+xml"); });
    s.Get("/text",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("no", "text/plain"); });
    server_.Start();

    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* cell = engine::Node::Create("Cell", canvas);
    // The cell stays inactive until its picture and text fields are assigned, so it is never
    // active with half of them unset.
    cell->SetActive(false);
    cell_ = cell->AddComponent<ShopItemCom>();
    cell_->imageIcon = engine::Node::Create("Icon", cell)->AddComponent<engine::Image>();
    cell_->imageIcon->sprite = engine::SpriteRef{"Sprite/UI/Icon/icon_box"};
    // Pairs each text field, as a pointer to member, with its node name; the loop then assigns
    // through that pointer. The fields must share one type for the list to compile.
    for (auto [field, name] :
         {std::pair{&ShopItemCom::textName, "Name"}, std::pair{&ShopItemCom::textDetail, "Detail"},
          std::pair{&ShopItemCom::textPrice, "Price"}}) {
      engine::Text* t = engine::Node::Create(name, cell)->AddComponent<engine::Text>();
      t->SetText(std::string("scene ") + name);
      cell_->*field = t;
    }
    cell->SetActive(true);
  }
  std::string Texts() const {
    return cell_->textName->GetText() + "|" + cell_->textDetail->GetText() + "|" +
           cell_->textPrice->GetText();
  }
  std::string Picture() const { return cell_->imageIcon->sprite.path; }
  // The sprite the picture loader shows for `url`.
  static std::string SpriteOf(const std::string& url) {
    // Only the file name of the loader's cache path is kept, so the expected value follows the
    // loader's own mapping from URL to file.
    return "ImageCache/" +
           std::filesystem::path(AsyncImageDownload::GetInstance()->CachePath(url)).filename().string();
  }

  LoopbackServer server_;
  ShopItemCom* cell_ = nullptr;
};

// Neither good has been assigned here, so both refreshes must leave the texts and the icon from
// SetUp untouched.
TEST_F(ShopItemComTest, ACellWithoutAGoodKeepsTheSceneTexts) {
  cell_->RefreshUI();
  cell_->RefreshUIOnline();
  EXPECT_EQ(Texts(), "scene Name|scene Detail|scene Price");
  EXPECT_EQ(Picture(), "Sprite/UI/Icon/icon_box");
}

TEST_F(ShopItemComTest, ShowsEitherKindOfGoodWithItsPicture) {
  ShopItem item;
  item.name = "保温杯";
  item.summary = "大容量";
  item.price = 1200;
  item.coverUrl = server_.Url("/b.svg");
  cell_->mShopItem = item;
  cell_->RefreshUI();
  EXPECT_EQ(Texts(), "保温杯|大容量|1200");
  // Lets the download finish; without it the sprite could still be icon_box.
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(Picture(), SpriteOf(server_.Url("/b.svg")));

  GoodEntity good;
  good.name = "雨伞";
  good.desc = "折叠";
  good.price = 800;
  good.poster = server_.Url("/text");  // not a picture: the old one stays
  cell_->mGoodEntity = good;
  cell_->RefreshUIOnline();
  EXPECT_EQ(Texts(), "雨伞|折叠|800");
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(Picture(), SpriteOf(server_.Url("/b.svg")));
}

// The first request is still waiting in its 150 ms delay when the second goes out. PumpIdle has to
// outlast both replies, otherwise the check would pass before the late one had a chance to
// overwrite the picture.
TEST_F(ShopItemComTest, AnOlderPictureArrivingLateDoesNotReplaceTheNewer) {
  ShopItem first, second;
  first.coverUrl = server_.Url("/a.svg");  // answered late
  second.coverUrl = server_.Url("/b.svg");
  cell_->mShopItem = first;
  cell_->RefreshUI();
  cell_->mShopItem = second;
  cell_->RefreshUI();
  ASSERT_TRUE(PumpIdle());
  EXPECT_EQ(Picture(), SpriteOf(server_.Url("/b.svg")));
}

class ShopItemDetailTest : public GameSceneTest {};

TEST_F(ShopItemDetailTest, TappingACellOpensTheDetailPanelStackedWithItsGood) {
  BootToMainMenu();
  // Built by hand without text or image fields, so this test only taps the cell and never
  // refreshes it.
  engine::Node* cellNode = engine::Node::Create("Cell", Panel("PanelMain"));
  auto* cell = cellNode->AddComponent<ShopItemCom>();
  auto* detail = Panel("PanelDuiHuanDetail")->GetComponent<UIPanelDuiHuanDetail>();
  ASSERT_NE(detail, nullptr);

  ShopItem item;
  item.id = 7;
  cell->mShopItem = item;
  cell->ClickItem();
  EXPECT_TRUE(Shown("PanelDuiHuanDetail"));
  EXPECT_EQ(UIManager::Instance->backStack.back().get(), Panel("PanelDuiHuanDetail"));
  ASSERT_TRUE(detail->mShopItem.has_value());
  EXPECT_EQ(detail->mShopItem->id, 7u);

  GoodEntity good;
  good.id = "g-9";
  cell->mGoodEntity = good;
  // The panel is still open from the first tap, so this also covers handing over a good to a panel
  // already shown.
  cell->ClickItemOnline();
  ASSERT_TRUE(detail->mGoodEntity.has_value());
  EXPECT_EQ(detail->mGoodEntity->id, "g-9");
  // Closed first, so that the last Shown check proves the tap opened the panel again.
  UIManager::CloseUI(Panel("PanelDuiHuanDetail"));

  // A detail panel without a component that takes goods still opens, with a log line.
  engine::DestroyImmediate(detail);
  // The detail pointer is dangling from here on, so what follows looks only at the panel and the
  // log.
  size_t mark = engine::Log::Count();
  cell->ClickItem();
  EXPECT_TRUE(Shown("PanelDuiHuanDetail"));
  EXPECT_TRUE(engine::Log::ContainsSince(mark, "PanelDuiHuanDetail: no goods detail component"));
}

}  // namespace
