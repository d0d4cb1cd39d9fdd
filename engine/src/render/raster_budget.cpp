#include "engine/render/raster_budget.h"

#include <list>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct BudgetEntry {
  RasterBudget::Id id;
  size_t bytes;
  std::function<void()> drop;
};

struct BudgetState {
  std::list<BudgetEntry> order;  // least recently drawn first
  std::unordered_map<RasterBudget::Id, std::list<BudgetEntry>::iterator> index;
  size_t bytes = 0;
  size_t limit = size_t{16} << 20;
  RasterBudget::Id next = 1;
};

BudgetState& budget() {
  static auto* s = new BudgetState;
  return *s;
}

// Drops the oldest rasters until the total fits, never the one just added (`keep`).
void Shrink(BudgetState& s, RasterBudget::Id keep) {
  std::vector<std::function<void()>> drops;
  for (auto it = s.order.begin(); s.bytes > s.limit && it != s.order.end();) {
    if (it->id == keep) {
      ++it;
      continue;
    }
    s.bytes -= it->bytes;
    s.index.erase(it->id);
    drops.push_back(std::move(it->drop));
    it = s.order.erase(it);
  }
  for (auto& d : drops) d();  // after the bookkeeping, so a drop sees a consistent budget
}

}  // namespace

RasterBudget::Id RasterBudget::Add(size_t bytes, std::function<void()> drop) {
  BudgetState& s = budget();
  Id id = s.next++;
  s.order.push_back({id, bytes, std::move(drop)});
  s.index[id] = std::prev(s.order.end());
  s.bytes += bytes;
  Shrink(s, id);
  return id;
}

void RasterBudget::Touch(Id id) {
  BudgetState& s = budget();
  auto it = s.index.find(id);
  if (it == s.index.end()) return;
  s.order.splice(s.order.end(), s.order, it->second);
}

void RasterBudget::Remove(Id id) {
  BudgetState& s = budget();
  auto it = s.index.find(id);
  if (it == s.index.end()) return;
  s.bytes -= it->second->bytes;
  s.order.erase(it->second);
  s.index.erase(it);
}

size_t RasterBudget::bytes() { return budget().bytes; }

size_t RasterBudget::count() { return budget().index.size(); }

size_t RasterBudget::limit() { return budget().limit; }

void RasterBudget::SetLimit(size_t bytes) {
  BudgetState& s = budget();
  s.limit = bytes;
  Shrink(s, 0);
}

}  // namespace engine
