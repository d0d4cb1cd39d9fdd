/*
 * Fills the level grid once from a hidden row template and turns a typed number into a level to
 * open. Start runs BuildGrid, which numbers the cells in reading order. The jump button sends the
 * field's text through ParseLevel, and only a parsed number reaches UIPanelGame::Open.
 */
#include "levels/UIPanelLevelSelect.h"

#include <climits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/registry.h"
#include "levels/UIPanelGame.h"
#include "levels/UIPanelLevelSelectGridItem.h"
#include "shell/UIHintMessage.h"

void UIPanelLevelSelect::Start() { BuildGrid(); }

void UIPanelLevelSelect::BuildGrid() {
  engine::Node* row = objGridRow.get();
  engine::Node* parent = transParentGrid.get();
  if (!row || !parent || row->childCount() < 2) {
    engine::Log::Error("level grid template missing:", node()->name());
    return;
  }
  // The template stays hidden, so a copy wakes only once its levels are set.
  row->SetActive(false);
  // Integer division gives whole rows only: with maxLevelCount 7, r runs from 0 to 2, the last row
  // is "5-6" and level 7 gets no cell.
  for (int r = 0; r < maxLevelCount / 2; ++r) {
    engine::Node* copy = engine::Instantiate(row, parent);
    copy->SetName(std::to_string(2 * r + 1) + "-" + std::to_string(2 * r + 2));
    for (int k = 0; k < 2; ++k) {
      engine::Node* cell = copy->child(k);
      // The number has to be in place before the row is activated below, because the cell writes
      // it to its text in OnEnable.
      if (auto* item = cell->GetComponent<UIPanelLevelSelectGridItem>()) item->level = 2 * r + 1 + k;
      listAllGrid.emplace_back(cell);
    }
    copy->SetActive(true);
  }
}

std::optional<int> UIPanelLevelSelect::ParseLevel(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Ten characters are enough for INT_MAX and keep the sum below far from overflowing a long long.
  // Leading zeros count towards the length, so "007" gives 7 but eleven characters are rejected
  // whatever their value.
  if (text.empty() || text.size() > 10) return std::nullopt;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

void UIPanelLevelSelect::ClickClose() { Close(); }

void UIPanelLevelSelect::ClickStateExtra() { UIHintMessage::Show("敬请期待", 1); }

void UIPanelLevelSelect::ClickSkipToLevel() {
  const engine::InputField* field = inputFieldLevelSkip.get();
  // A missing field reads as empty text, which ParseLevel rejects, so it ends in the same toast as
  // a bad number.
  std::optional<int> level = ParseLevel(field ? field->GetText() : std::string_view());
  if (!level) {
    engine::Log::Debug("level number invalid:", field ? field->GetText() : std::string());
    UIHintMessage::Show(kBadLevelNumber, 1);
    return;
  }
  UIPanelGame::Open(*level);
}

REGISTER_COMPONENT(UIPanelLevelSelect) {
  r.Base<UIPanelBase>()
      .Field("objGridRow", &UIPanelLevelSelect::objGridRow)
      .Field("transParentGrid", &UIPanelLevelSelect::transParentGrid)
      .Field("maxLevelCount", &UIPanelLevelSelect::maxLevelCount)
      .Field("inputFieldLevelSkip", &UIPanelLevelSelect::inputFieldLevelSkip)
      .Method("ClickClose", &UIPanelLevelSelect::ClickClose)
      .Method("ClickStateExtra", &UIPanelLevelSelect::ClickStateExtra)
      .Method("ClickSkipToLevel", &UIPanelLevelSelect::ClickSkipToLevel);
}
