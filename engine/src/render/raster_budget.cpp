#include "engine/render/raster_budget.h"

#include <algorithm>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {
namespace {

struct BudgetEntry {
  RasterBudget::Id id;
  size_t bytes;
  std::function<void()> drop;
  uint64_t frame;  // the draw serial it was last used in
};

struct BudgetState {
  std::list<BudgetEntry> order;  // least recently drawn first: the current frame's are at the end
  std::unordered_map<RasterBudget::Id, std::list<BudgetEntry>::iterator> index;
  size_t bytes = 0;
  size_t limit = size_t{16} << 20;
  RasterBudget::Id next = 1;
  uint64_t frame = 0;  // the draw serial `frameBytes` counts for
  size_t frameBytes = 0;
  size_t peakFrameBytes = 0, peakBytes = 0;
  RasterBudget::Id lastTouched = 0;
};

BudgetState& budget() {
  static auto* s = new BudgetState;
  return *s;
}

// Follows the renderer's frames: a new draw serial starts a frame with nothing in use yet.
void FollowFrame(BudgetState& s) {
  uint64_t now = Renderer::drawSerial();
  if (now == s.frame) return;
  s.frame = now;
  s.frameBytes = 0;
}

void MarkUsed(BudgetState& s, BudgetEntry& e) {
  if (e.frame == s.frame) return;
  e.frame = s.frame;
  s.frameBytes += e.bytes;
  s.peakFrameBytes = std::max(s.peakFrameBytes, s.frameBytes);
}

void Forget(BudgetState& s, std::list<BudgetEntry>::iterator it) {
  s.bytes -= it->bytes;
  if (it->frame == s.frame) s.frameBytes -= it->bytes;
  s.index.erase(it->id);
}

// Drops the least recently drawn rasters until the total and `coming` bytes fit, never `keep` (the
// one just added): first those the current frame has not used, then, past the overshoot, the
// frame's own.
void Shrink(BudgetState& s, RasterBudget::Id keep, size_t coming = 0) {
  std::vector<std::function<void()>> drops;
  auto drop = [&](std::list<BudgetEntry>::iterator it) {
    Forget(s, it);
    drops.push_back(std::move(it->drop));
    return s.order.erase(it);
  };
  for (auto it = s.order.begin(); s.bytes + coming > s.limit && it != s.order.end();) {
    if (it->frame == s.frame) break;  // the rest were drawn this frame
    it = it->id == keep ? std::next(it) : drop(it);
  }
  // Past the overshoot the frame's own go too, oldest first, but not the one drawn last: a picture
  // being composed from it may be made right now.
  const size_t ceiling = s.limit + RasterBudget::overshoot();
  for (auto it = s.order.begin(); s.bytes + coming > ceiling && it != s.order.end();)
    it = it->id == keep || it->id == s.lastTouched ? std::next(it) : drop(it);
  for (auto& d : drops) d();  // after the bookkeeping, so a drop sees a consistent budget
}

}  // namespace

RasterBudget::Id RasterBudget::Add(size_t bytes, std::function<void()> drop) {
  BudgetState& s = budget();
  FollowFrame(s);
  Id id = s.next++;
  s.order.push_back({id, bytes, std::move(drop), 0});
  s.index[id] = std::prev(s.order.end());
  s.bytes += bytes;
  MarkUsed(s, s.order.back());
  Shrink(s, id);
  s.lastTouched = id;
  s.peakBytes = std::max(s.peakBytes, s.bytes);
  return id;
}

void RasterBudget::MakeRoom(size_t bytes) {
  BudgetState& s = budget();
  FollowFrame(s);
  Shrink(s, 0, bytes);
}

void RasterBudget::Touch(Id id) {
  BudgetState& s = budget();
  auto it = s.index.find(id);
  if (it == s.index.end()) return;
  FollowFrame(s);
  MarkUsed(s, *it->second);
  s.order.splice(s.order.end(), s.order, it->second);
  s.lastTouched = id;
}

void RasterBudget::Remove(Id id) {
  BudgetState& s = budget();
  auto it = s.index.find(id);
  if (it == s.index.end()) return;
  auto entry = it->second;
  Forget(s, entry);
  s.order.erase(entry);
}

size_t RasterBudget::bytes() { return budget().bytes; }

size_t RasterBudget::count() { return budget().index.size(); }

size_t RasterBudget::frameBytes() {
  BudgetState& s = budget();
  FollowFrame(s);
  return s.frameBytes;
}

size_t RasterBudget::peakFrameBytes() { return budget().peakFrameBytes; }

size_t RasterBudget::peakBytes() { return budget().peakBytes; }

size_t RasterBudget::limit() { return budget().limit; }

size_t RasterBudget::overshoot() { return budget().limit / 4; }

void RasterBudget::SetLimit(size_t bytes) {
  BudgetState& s = budget();
  FollowFrame(s);
  s.limit = bytes;
  Shrink(s, 0);
}

}  // namespace engine
