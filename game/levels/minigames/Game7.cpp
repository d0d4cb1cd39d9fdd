/*
 * Collects taps on numbered items and compares them with Arr when the player confirms.
 * OnPointUpline counts a tap in index and answerDic and shows its mark, ButtonClick takes the
 * verdict and delays its outcome, and ResetItems clears the counts and shuffles the items after a
 * wrong answer. From the confirm until that reset, checking_ blocks further taps and confirms.
 */
#include "levels/minigames/Game7.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/services/random.h"

namespace {

engine::Node* Game7Marks(const engine::Node* item) { return item ? item->Find("Marks") : nullptr; }

// Succeeds only when the entire name parses as an int: "12" gives 12, while "12a", an empty name
// or a number too large for int fails.
bool Game7Number(const engine::Node* item, int& out) {
  if (!item) return false;
  const std::string& name = item->name();
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), out);
  return ec == std::errc() && end == name.data() + name.size() && !name.empty();
}

}  // namespace

void Game7::Start() {
  itemPos.clear();
  for (const auto& item : items)
    if (engine::Node* n = item.get()) itemPos.push_back(n->WorldPosition());
}

void Game7::OnPointUpline(engine::Node* obj) {
  if (HasResult() || checking_) return;
  // With three numbers in the answer, taps are taken at index 0, 1 and 2, and a fourth is ignored.
  if (index > static_cast<int>(Arr.size()) - 1) return;
  int k = 0;
  if (!Game7Number(obj, k)) return;
  auto it = answerDic.find(k);
  // The first tap on a number stores 0 and the second raises it to 1, so the stored value is also
  // the index of the mark to show.
  int shown = it == answerDic.end() ? (answerDic[k] = 0) : ++it->second;
  ++index;
  engine::Node* marks = Game7Marks(obj);
  if (!marks || marks->children().empty()) return;
  // More taps on one item than it has marks keep its last mark shown.
  size_t mark = std::min<size_t>(static_cast<size_t>(shown), marks->children().size() - 1);
  for (size_t i = 0; i < marks->children().size(); ++i) marks->children()[i]->SetActive(i == mark);
}

bool Game7::IsAnswer() const {
  std::vector<int> taps;
  // Expands the counts into a plain list: 3 with one extra tap and 6 with none become 3, 3, 6.
  // Both lists are sorted before comparing, so the order of the taps does not matter.
  for (const auto& [k, extra] : answerDic) taps.insert(taps.end(), static_cast<size_t>(extra) + 1, k);
  std::sort(taps.begin(), taps.end());
  std::vector<int> answer = Arr;
  std::sort(answer.begin(), answer.end());
  return taps == answer;
}

void Game7::ButtonClick() {
  if (HasResult() || checking_) return;
  checking_ = true;
  // Judged at once and captured by value; the delay only postpones showing the outcome.
  bool right = IsAnswer();
  pending_.Add(After(0.2f, [this, right] {
    if (right) {
      ShowWin(node(), 0.8f);
      return;
    }
    ShowError(node());
    pending_.Add(After(0.2f, [this] { ResetItems(); }));
  }));
}

void Game7::ResetItems() {
  pending_.CancelAll();
  checking_ = false;
  index = 0;
  answerDic.clear();
  for (const auto& item : items)
    if (engine::Node* marks = Game7Marks(item.get()))
      for (engine::Node* mark : marks->children()) mark->SetActive(false);
  // Shuffling indices leaves itemPos as recorded and gives no position to two items. An order of
  // 2, 0, 1 puts the first item at the third position.
  std::vector<int> order = engine::Engine::Get().Get<engine::Random>().Permutation(itemPos.size());
  for (size_t i = 0; i < items.size() && i < order.size(); ++i)
    if (engine::Node* n = items[i].get()) n->SetWorldPosition(itemPos[static_cast<size_t>(order[i])]);
}

bool Game7::CheckLevel(std::string& why) const {
  if (items.empty()) {
    why = "no items";
    return false;
  }
  for (const auto& item : items) {
    int k = 0;
    if (!Game7Number(item.get(), k)) {
      why = "an item is not named by a whole number";
      return false;
    }
    const engine::Node* marks = Game7Marks(item.get());
    // All three taps may land on one item, and each needs a mark of its own.
    if (!marks || marks->children().size() < 3) {
      why = "item " + item->name() + " has fewer than three marks";
      return false;
    }
  }
  return true;
}

REGISTER_COMPONENT(Game7) {
  r.Base<GameBase>()
      .Field("items", &Game7::items)
      .Method("OnPointUpline", &Game7::OnPointUpline)
      .Method("ButtonClick", &Game7::ButtonClick);
}
