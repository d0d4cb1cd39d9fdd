/*
 * Runs tweens by setting each record to a point of its own time. Frame advances the top-level
 * records and hands their position to Evaluate, which reads the start values once, finds the loop
 * with Locate and applies the eased value. For a sequence it goes through DriveParts and Sweep
 * instead, which evaluate the parts the same way. Killing only marks a record finished; the slot
 * is released at the end of Frame or by a freeing KillAll.
 */
#include "tween_store.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {
namespace {

// Float frame steps that add up just short of an end still reach it.
constexpr double kEndSlack = 1e-5;
constexpr double kEndless = 1e30;

// Generations count across every store, so a handle kept from an earlier engine never names a tween
// of a later one.
uint32_t lastGeneration = 0;

// Where a record's own time t (after its delay) falls: which loop, how far into it.
struct Spot {
  int leg = 0;
  double fraction = 1;  // 0..1 within the loop, before the yoyo reversal
  bool backward = false;
  bool done = true;
};

// With duration 2 and 3 loops, t = 5 gives leg 2 and fraction 0.5. At t = 6 the tween is done and
// stays on leg 2 with the default fraction 1, so it lands on the end of its last loop and not on
// the start of a fourth.
Spot Locate(const TweenRecord& r, double t) {
  Spot s;
  const double d = r.duration;
  if (d <= 0) {
    s.leg = r.loops > 0 ? r.loops - 1 : 0;
  } else if (r.loops > 0 && t >= d * r.loops - kEndSlack) {
    s.leg = r.loops - 1;
  } else {
    s.done = false;
    s.leg = static_cast<int>(std::floor(t / d));
    s.fraction = std::clamp((t - s.leg * d) / d, 0.0, 1.0);
  }
  // Odd legs of a yoyo run back, so one with two loops finishes at progress 0.
  s.backward = r.loopType == LoopType::Yoyo && s.leg % 2 == 1;
  return s;
}

}  // namespace

TweenLink TweenLink::Of(const Object* object) {
  TweenLink l;
  if (!object) return l;
  l.id = object->id();
  l.component = dynamic_cast<const Component*>(object) != nullptr;
  return l;
}

bool TweenLink::Gone() const {
  Object* o = ObjectTable::Resolve(id);
  if (!o) return true;
  const Node* n;
  if (component) {
    auto* c = static_cast<Component*>(o);
    if (c->destroyed()) return true;
    n = c->node();
  } else {
    n = static_cast<Node*>(o);
  }
  for (; n; n = n->parent())
    if (n->destroyPending()) return true;
  return false;
}

TweenHandle TweenStore::Create(std::unique_ptr<TweenAction> action, const Object* driven, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenRecord& r = slots_[slot];
  const uint32_t generation = ++lastGeneration;
  r = TweenRecord{};
  r.generation = generation;
  r.slot = slot;
  r.serial = nextSerial_++;
  r.used = true;
  r.action = std::move(action);
  r.duration = duration;
  if (driven) {
    r.driven = r.key = TweenLink::Of(driven);
    if (r.driven.component) r.keyNode = TweenLink::Of(static_cast<const Component*>(driven)->node());
  }
  active_.push_back(slot);
  TweenHandle h;
  // Storing slot + 1 leaves 0 to mean no tween, which FindAny rejects.
  h.slot_ = slot + 1;
  h.generation_ = generation;
  return h;
}

TweenRecord* TweenStore::FindAny(TweenHandle h) {
  if (h.slot_ == 0 || h.slot_ > slots_.size()) return nullptr;
  TweenRecord& r = slots_[h.slot_ - 1];
  return r.used && r.generation == h.generation_ && !r.finished ? &r : nullptr;
}

TweenRecord* TweenStore::Find(TweenHandle h) {
  TweenRecord* r = FindAny(h);
  return r && !r->completed ? r : nullptr;
}

double TweenStore::TotalTime(const TweenRecord& r) {
  if (r.loops < 0) return r.duration > 0 ? kEndless : r.delay;
  return r.delay + std::max(0.0, static_cast<double>(r.duration)) * r.loops;
}

bool TweenStore::Alive(TweenRecord& r) {
  if (r.finished) return false;
  // An unchanged key is the driven object itself, so a second walk up its parents is spared.
  const bool keyApart = r.key.id && !(r.key.id == r.driven.id);
  if ((r.owner.id && r.owner.Gone()) || (r.driven.id && r.driven.Gone()) || (keyApart && r.key.Gone())) {
    r.finished = true;  // stops silently
    return false;
  }
  return true;
}

// Returns false when the tween must not go on: a linked object is gone, or the callback killed the
// tween.
bool TweenStore::Call(TweenRecord& r, std::function<void()>& fn) {
  if (!Alive(r)) return false;
  if (fn) {
    ++r.busy;
    fn();
    --r.busy;
  }
  return !r.finished;
}

// busy covers the whole evaluation, including a sequence's parts, so a completing Kill from inside
// is left to the loop in EvaluateNow and does not evaluate the record recursively.
void TweenStore::Evaluate(TweenRecord& r, double pos, bool silent) {
  ++r.busy;
  EvaluateNow(r, pos, silent);
  --r.busy;
}

void TweenStore::EvaluateNow(TweenRecord& r, double pos, bool silent) {
  if (!Alive(r)) return;
  if (!r.started) {
    // Start values are read only once the delay is over, so they reflect changes made to the
    // target while it waited.
    if (pos < r.delay - kEndSlack) return;
    r.started = true;
    if (r.action) r.action->Begin(ObjectTable::Resolve(r.driven.id));
    if (!silent && !Call(r, r.onStart)) return;
  }
  bool killed = false;  // completed by Kill: done for good, also inside a sequence
  for (;;) {
    const Spot s = Locate(r, std::max(0.0, pos - r.delay));
    const double along = s.backward ? 1 - s.fraction : s.fraction;
    if (r.isSequence) {
      DriveParts(r, s.leg, along * r.duration, s.backward, silent);
    } else if (r.action && Alive(r)) {
      r.action->Apply(ObjectTable::Resolve(r.driven.id), ApplyEase(r.ease, static_cast<float>(along)));
    }
    // A silent evaluation ends here: it sets values but neither runs callbacks nor marks the
    // record completed.
    if (silent || !Call(r, r.onUpdate)) return;
    if (r.completeRequested) {  // Kill(complete) from one of its own callbacks
      r.completeRequested = false;
      // An endless tween is closed at the end of its current loop: on leg 4, loops becomes 5. The
      // next round then finds it done and completes it.
      if (r.loops < 0) r.loops = s.leg + 1;
      pos = TotalTime(r);
      killed = true;
      continue;
    }
    if (s.done && !r.completed) {
      r.completed = true;
      Call(r, r.onComplete);
      // A part that merely reached its end stays unfinished, because its sequence may loop or run
      // back over it.
      if (!r.parent || killed) r.finished = true;
    }
    return;
  }
}

// Brings the sequence to time s of loop leg. If a long frame moves it from leg 0 to leg 2, legs 0
// and 1 are first swept to their ends, so callbacks of parts in forward loops are not lost.
void TweenStore::DriveParts(TweenRecord& q, int leg, double s, bool backward, bool silent) {
  if (leg < q.seqLeg) Rewind(q);  // set back in time (a silent sweep of an outer yoyo)
  while (q.seqLeg < leg) {
    // Finish the loop being swept, then set up the next one.
    const bool back = q.loopType == LoopType::Yoyo && q.seqLeg % 2 == 1;
    Sweep(q, back ? 0 : q.duration, back, silent);
    if (!Alive(q)) return;
    ++q.seqLeg;
    // Last part first: where several parts drive the same value, the earliest one's start value is
    // written last and stands.
    for (size_t k = q.parts.size(); k-- > 0;) {
      TweenRecord& c = At(q.parts[k].slot);
      // Without a restart lastLocal is kept, since a backward sweep uses it to tell which parts
      // were reached.
      if (q.loopType == LoopType::Restart) {
        Rewind(c);
        c.lastLocal = -1;
      }
      c.completed = false;
    }
  }
  Sweep(q, s, backward, silent);
}

void TweenStore::Sweep(TweenRecord& q, double s, bool backward, bool silent) {
  const size_t n = q.parts.size();
  for (size_t k = 0; k < n; ++k) {
    const TweenPart part = q.parts[backward ? n - 1 - k : k];
    TweenRecord& c = At(part.slot);
    if (c.finished) continue;
    // The part's own time, capped at its end. For a part of 1 s placed at 2, sequence time 2.5
    // gives 0.5 and 4 gives 1.
    double local = std::min(s - part.at, TotalTime(c));
    if (backward) {
      // Going back only sets parts already reached, last first, and runs no callbacks.
      if (c.lastLocal < 0) continue;
    } else if (local < -kEndSlack) {
      continue;
    }
    local = std::max(local, 0.0);
    // A part already at this time is left alone, so an ended one neither repeats its callbacks nor
    // overwrites a later part driving the same value.
    if (local == c.lastLocal) continue;
    c.lastLocal = local;
    Evaluate(c, local, silent || backward);
    if (!Alive(q)) return;
  }
}

// Puts values back to progress 0 without callbacks. started stays set, so the next loop reuses the
// start values read the first time.
void TweenStore::Rewind(TweenRecord& r) {
  if (r.isSequence) {
    for (size_t k = r.parts.size(); k-- > 0;) {
      TweenRecord& c = At(r.parts[k].slot);
      Rewind(c);
      c.lastLocal = -1;
      c.completed = false;
    }
    r.seqLeg = 0;
  } else if (r.started && r.action && Alive(r)) {
    r.action->Apply(ObjectTable::Resolve(r.driven.id), ApplyEase(r.ease, 0));
  }
}

void TweenStore::Frame(float dt) {
  if (inFrame_) return;
  inFrame_ = true;
  // Index loop: tweens created by callbacks are appended and run in this same phase.
  for (size_t i = 0; i < active_.size(); ++i) {
    TweenRecord& r = At(active_[i]);
    if (r.finished || r.parent) continue;
    r.position += r.fresh ? 0.0 : static_cast<double>(dt);
    r.fresh = false;
    Evaluate(r, r.position, false);
  }
  // Compacts the list in place, which keeps creation order. Nested parts drop out here and are
  // from then on reached through their sequence.
  size_t keep = 0;
  for (uint32_t slot : active_) {
    TweenRecord& r = At(slot);
    // Parts are driven by their sequence; a part freed with its sequence above is gone already.
    if (!r.used || r.parent) continue;
    if (r.finished) {
      Free(slot);
      continue;
    }
    active_[keep++] = slot;
  }
  active_.resize(keep);
  inFrame_ = false;
}

void TweenStore::Free(uint32_t slot) {
  TweenRecord& r = At(slot);
  // A part may still be listed in active_ after its sequence freed it; releasing it twice would
  // hand one slot to two tweens.
  if (!r.used) return;
  // Taken out first, because the reset below clears the list.
  std::vector<TweenPart> parts = std::move(r.parts);
  r = TweenRecord{};
  free_.push_back(slot);
  for (const TweenPart& p : parts) Free(p.slot);
}

void TweenStore::Kill(TweenRecord& r, bool complete) {
  if (r.finished || r.completed) return;
  if (complete) {
    if (r.busy) {
      r.completeRequested = true;  // its running evaluation jumps to the end
      return;
    }
    if (r.loops < 0) {
      // Frame does not advance a part's position, so its time is lastLocal, which is -1 until the
      // part is reached.
      const double own = r.parent ? std::max(0.0, r.lastLocal) : r.position;
      r.loops = Locate(r, std::max(0.0, own - r.delay)).leg + 1;
    }
    const double end = TotalTime(r);
    if (!r.parent) r.position = end;
    Evaluate(r, end, false);
  }
  r.finished = true;
}

int TweenStore::KillTarget(ObjectId id, bool complete) {
  if (!id) return 0;
  // Matches are collected before the first Kill, since completing runs callbacks that may add
  // slots during the loop. Sorting by serial ends them in creation order, which slot order does
  // not give once slots are reused.
  std::vector<std::pair<uint64_t, uint32_t>> hits;
  for (TweenRecord& r : slots_)
    if (r.used && !r.finished && !r.completed && (r.key.id == id || r.keyNode.id == id || r.driven.id == id))
      hits.push_back({r.serial, r.slot});
  std::sort(hits.begin(), hits.end());
  for (auto& [serial, slot] : hits) Kill(At(slot), complete);
  return static_cast<int>(hits.size());
}

void TweenStore::KillAll(bool free) {
  for (TweenRecord& r : slots_)
    if (r.used) r.finished = true;
  if (!free) return;
  for (uint32_t slot : active_)
    if (!At(slot).parent) Free(slot);
  active_.clear();
}

bool TweenStore::IsTweening(ObjectId id) {
  if (!id) return false;
  for (TweenRecord& r : slots_)
    if (r.used && !r.finished && !r.completed && (r.key.id == id || r.keyNode.id == id || r.driven.id == id))
      return true;
  return false;
}

size_t TweenStore::RunningCount() const {
  size_t n = 0;
  for (uint32_t slot : active_) {
    const TweenRecord& r = slots_[slot];
    if (r.used && !r.finished && !r.parent) ++n;
  }
  return n;
}

bool TweenStore::Nest(TweenRecord& q, TweenHandle h, double at) {
  TweenRecord* c = FindAny(h);
  if (!c) {
    Log::Error("tween sequence part missing:", "it ended or was killed");
    return false;
  }
  if (q.started) {
    Log::Error("tween sequence already started:", "add its parts in the frame it is made");
    return false;
  }
  if (c->started || c->parent) {
    Log::Error("tween sequence part in use:", "it already runs or sits in a sequence");
    return false;
  }
  // Walks from q up through the sequences around it; meeting c there would close a circle of
  // parents.
  for (TweenRecord* p = &q;; p = &At(p->parent - 1)) {
    if (p == c) {
      Log::Error("tween sequence part:", "a sequence cannot hold itself");
      return false;
    }
    if (!p->parent) break;
  }
  if (c->loops < 0) {
    Log::Error("tween sequence part:", "endless loops play once inside a sequence");
    c->loops = 1;
  }
  at = std::max(0.0, at);
  c->parent = q.slot + 1;
  c->position = 0;
  c->lastLocal = -1;
  // A part goes behind those with the same start, so equal starts run in the order they were
  // added.
  auto pos = std::upper_bound(q.parts.begin(), q.parts.end(), at,
                              [](double v, const TweenPart& p) { return v < p.at; });
  q.parts.insert(pos, {c->slot, at});
  // The duration grows only if the part ends later: in a sequence of 3 s, a 1 s part at 1 leaves
  // 3, at 2.5 it makes 3.5. The part's delay and loops count as they are now, so set them before
  // nesting.
  q.duration = static_cast<float>(std::max(static_cast<double>(q.duration), at + TotalTime(*c)));
  return true;
}

}  // namespace engine
