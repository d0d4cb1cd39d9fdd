/*
 * Collects handles of delayed calls so that those still running can be stopped together.
 */
#include "levels/PendingCalls.h"

#include <algorithm>

engine::TweenHandle PendingCalls::Add(engine::TweenHandle call) {
  // Finished calls are dropped here, which keeps the list from growing with each Add.
  std::erase_if(calls_, [](const engine::TweenHandle& h) { return !h.IsRunning(); });
  calls_.push_back(call);
  return call;
}

void PendingCalls::CancelAll() {
  for (const engine::TweenHandle& h : calls_) h.Kill();
  calls_.clear();
}

bool PendingCalls::AnyRunning() const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [](const engine::TweenHandle& h) { return h.IsRunning(); });
}
