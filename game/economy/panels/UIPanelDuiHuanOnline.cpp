/*
 * Lists goods page by page, adding rows on demand. OnEnable starts at page 1, AddPage appends each
 * reply's rows and a closing "more" row, and ClickViewMore asks for the next page. requestedPage_
 * and loading_ track the request, while showing_ makes replies from an earlier showing harmless.
 */
#include "economy/panels/UIPanelDuiHuanOnline.h"

#include <string>

#include "economy/api/HttpConst.h"
#include "energy/ShopItemCom.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "shell/MyUtility.h"
#include "shell/UIHintMessage.h"
#include "shell/UIManager.h"
#include "shell/UserData.h"

void UIPanelDuiHuanOnline::OnEnable() {
  // The counter moves on before RequestPage copies it, so the new request carries the number of
  // this showing.
  ++showing_;
  RemoveRows();
  _queryGoodEntity = {};
  requestedPage_ = 0;
  RequestPage(1);
}

void UIPanelDuiHuanOnline::OnDisable() {
  ++showing_;
  // Cleared here because the old request's callbacks no longer pass the showing test and would
  // leave it set.
  loading_ = false;
  RemoveRows();
}

void UIPanelDuiHuanOnline::Update() {
  if (engine::Text* t = textScore.get()) t->SetText(MyUtility::getScoreString(UserData::GetTotalScore()));
}

void UIPanelDuiHuanOnline::RequestPage(int page) {
  const uint64_t showing = showing_;
  requestedPage_ = page;
  loading_ = true;
  engine::Ref<UIPanelDuiHuanOnline> self(this);
  // Both callbacks use this one test: it gives the panel only if it still exists, is in the same
  // showing and is active, else null.
  auto current = [self, showing]() -> UIPanelDuiHuanOnline* {
    UIPanelDuiHuanOnline* panel = self.get();
    return panel && showing == panel->showing_ && panel->node()->activeInHierarchy() ? panel : nullptr;
  };
  HttpConst::QueryGoodList(
      page,
      [current, showing](const std::string&, const QueryGoodEntity& data) {
        UIPanelDuiHuanOnline* panel = current();
        if (!panel) {
          engine::Log::Debug("goods page dropped:", std::to_string(showing));
          return;
        }
        panel->loading_ = false;
        panel->AddPage(data);
      },
      {},
      [current] {
        UIPanelDuiHuanOnline* panel = current();
        // After a delivered page loading_ is already false, so this callback acts only when no
        // page came.
        if (!panel || !panel->loading_) return;
        // Refused or lost: the list stays as it was, "more" asks for the same page again.
        panel->loading_ = false;
        // Steps back to the last page received: if page 3 fails after page 2 arrived with index 2,
        // this returns to 2 and the next press asks for 3 again.
        panel->requestedPage_ = panel->_queryGoodEntity.pageIndex;
        if (panel->requestedPage_ > 0 && !panel->objItemMore) panel->AddMoreRow();
      });
}

void UIPanelDuiHuanOnline::AddPage(const QueryGoodEntity& page) {
  _queryGoodEntity = page;
  engine::Node* source = objShopItemTemplate.get();
  engine::Node* content = rootTransContent.get();
  if (source && content)
    for (const GoodEntity& good : page.recordList) {
      engine::Node* copy = engine::Instantiate(source, content);
      auto* cell = copy ? copy->GetComponent<ShopItemCom>() : nullptr;
      if (!cell) {
        engine::Log::Error("UIPanelDuiHuanOnline:", "objShopItemTemplate without ShopItemCom");
        if (copy) engine::Destroy(copy);
        // Leaves only the loop, so the "more" row is still added below.
        break;
      }
      copy->SetActive(true);
      cell->mGoodEntity = good;
      cell->RefreshUIOnline();
    }
  AddMoreRow();
}

void UIPanelDuiHuanOnline::AddMoreRow() {
  engine::Node* source = objItemMoreTemplate.get();
  engine::Node* content = rootTransContent.get();
  if (!source || !content) return;
  engine::Node* more = engine::Instantiate(source, content);
  if (!more) return;
  more->SetActive(true);
  objItemMore = more;
}

void UIPanelDuiHuanOnline::ClickViewMore() {
  if (loading_) return;
  if (engine::Node* more = objItemMore.get()) {
    more->SetActive(false);
    engine::Destroy(more);
  }
  // Dropped at once, so that a failed request finds no "more" row and adds a new one.
  objItemMore.reset();
  // With pageSum 3, a press after page 2 requests page 3; a press after page 3 shows the hint, and
  // the "more" row stays away.
  if (requestedPage_ < _queryGoodEntity.pageSum) {
    RequestPage(requestedPage_ + 1);
    return;
  }
  UIHintMessage::Show("没有更多了", 1);
}

void UIPanelDuiHuanOnline::RemoveRows() {
  MyUtility::DestroyActiveChilds(rootTransContent.get());
  objItemMore.reset();
}

void UIPanelDuiHuanOnline::ClickHome() { UIManager::OpenUI("PanelMain", true); }

void UIPanelDuiHuanOnline::ClickGoodExchange() { UIManager::OpenUI("PanelDuiHuanResult", false); }

REGISTER_COMPONENT(UIPanelDuiHuanOnline) {
  r.Base<UIPanelBase>()
      .Field("objShopItemTemplate", &UIPanelDuiHuanOnline::objShopItemTemplate)
      .Field("rootTransContent", &UIPanelDuiHuanOnline::rootTransContent)
      .Field("objItemMoreTemplate", &UIPanelDuiHuanOnline::objItemMoreTemplate)
      .Field("textScore", &UIPanelDuiHuanOnline::textScore)
      .Method("ClickViewMore", &UIPanelDuiHuanOnline::ClickViewMore)
      .Method("ClickHome", &UIPanelDuiHuanOnline::ClickHome)
      .Method("ClickGoodExchange", &UIPanelDuiHuanOnline::ClickGoodExchange);
}
