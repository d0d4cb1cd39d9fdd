/*
 * Scrolls a content node behind a view by drag, wheel, glide or scrollbar. The two boxes are
 * compared in the view's local space, and drag, wheel and glide pass their move through
 * ClampOffset before SetContentPosition applies it. A normalized position of 0 means the minimum
 * edges meet, 1 the maximum edges. Scrollbars are updated without notification and their own
 * changes return through SetAxis, so the two sides do not drive each other in a loop.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/scrollbar.h"

namespace engine {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Without a viewport the scroll rect's own node serves as the view.
Node* ScrollRect::View() const {
  Node* v = viewport.get();
  return v ? v : node();
}

bool ScrollRect::Ready() const { return content.get() != nullptr; }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = View()->LocalRect();
  return {r.Min(), r.Max()};
}

// Needs content to be set, so callers check Ready first. The corners are taken through world
// space, so scaled or rotated content yields the box that encloses it.
ScrollRect::Bounds ScrollRect::ContentBounds() {
  Node* c = content.get();
  // Rows added this frame are laid out before the bounds are read.
  if (auto* g = c->GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->Refresh();
  Vec3 corners[4];
  c->WorldCorners(corners);
  Node* v = View();
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Vec3& w : corners) {
    Vec2 p = v->InverseTransformPoint(w).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, grown around its pivot: it cannot move.
  Vec2 excess = ViewBounds().Size() - b.Size();
  Vec2 pivot = c->rect().pivot;
  for (int a = 0; a < 2; ++a) {
    if (At(excess, a) <= 0) continue;
    // A view 100 high with content 40 high and pivot y 1 leaves 60 over: the minimum drops by 60
    // and the maximum stays, which holds the content at the top.
    At(b.min, a) -= At(excess, a) * At(pivot, a);
    At(b.max, a) += At(excess, a) * (1 - At(pivot, a));
  }
  return b;
}

// Returns the correction to add to a move so that the content still covers the view. With the view
// at 0..100 and content at -50..150, a delta of 80 would put the minimum at 30, so the offset is
// -30 and 50 remains. Axes that do not scroll get no correction.
Vec2 ScrollRect::ClampOffset(Vec2 delta) {
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 offset;
  for (int a = 0; a < 2; ++a) {
    if (a == 0 ? !horizontal : !vertical) continue;
    float toMin = At(v.min, a) - (At(c.min, a) + At(delta, a));
    float toMax = At(v.max, a) - (At(c.max, a) + At(delta, a));
    if (toMin < -0.001f)
      At(offset, a) = toMin;
    else if (toMax > 0.001f)
      At(offset, a) = toMax;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  Vec2& cur = content->rect().anchoredPosition;
  if (!horizontal) anchored.x = cur.x;
  if (!vertical) anchored.y = cur.y;
  // An unchanged position raises no event, so listeners hear about real movement.
  if (anchored == cur) return;
  cur = anchored;
  UpdateScrollbars();
  onValueChanged.Invoke();
}

Vec2 ScrollRect::normalizedPosition() {
  if (!Ready()) return {};
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 out;
  for (int a = 0; a < 2; ++a) {
    // With the view at 0..100 and content at -50..150, 100 is hidden and the position is 50 / 100
    // = 0.5.
    float hidden = At(c.Size(), a) - At(v.Size(), a);
    if (hidden <= 0.001f)
      At(out, a) = At(v.min, a) > At(c.min, a) + 0.001f ? 1.f : 0.f;
    else
      At(out, a) = std::clamp((At(v.min, a) - At(c.min, a)) / hidden, 0.f, 1.f);
  }
  return out;
}

void ScrollRect::SetAxis(int axis, float value) {
  if (!Ready()) return;
  value = std::clamp(value, 0.f, 1.f);
  Bounds v = ViewBounds(), c = ContentBounds();
  float hidden = At(c.Size(), axis) - At(v.Size(), axis);
  // With the view's minimum at 0 and 100 hidden, value 0.25 puts the content's minimum at -25. The
  // anchored position then shifts by the difference from where that edge is now.
  float wantedMin = At(v.min, axis) - value * std::max(0.f, hidden);
  Vec2& pos = content->rect().anchoredPosition;
  float next = At(pos, axis) + wantedMin - At(c.min, axis);
  // Ignoring tiny moves keeps rounding in a scrollbar's value from stopping a glide or raising the
  // event.
  if (std::fabs(next - At(pos, axis)) < 0.01f) return;
  At(pos, axis) = next;
  At(velocity_, axis) = 0;
  UpdateScrollbars();
  onValueChanged.Invoke();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

void ScrollRect::UpdateScrollbars() {
  if (!Ready() || (!horizontalScrollbar && !verticalScrollbar)) return;
  // Hooked here as well as in Awake, so a scrollbar linked later also gets its listener.
  HookScrollbars();
  Bounds v = ViewBounds(), c = ContentBounds();
  Vec2 pos = normalizedPosition();
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    if (!bars[a]) continue;
    float size = At(c.Size(), a);
    // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
    bars[a]->SetSize(size > 0 ? std::clamp(At(v.Size(), a) / size, 0.f, 1.f) : 1.f);
    bars[a]->SetValueWithoutNotify(At(pos, a));
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEvent& e) {
  // Measured in the view's space, which stays put while the content moves under the pointer.
  if (!Ready() || !ScreenPointToLocalPoint(View(), e.position, pointerStart_)) return;
  contentStart_ = content->rect().anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
  Vec2 local;
  if (!dragging_ || !Ready() || !ScreenPointToLocalPoint(View(), e.position, local)) return;
  // Worked out from the start of the drag, so clamping in one event does not build up an error in
  // the next.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  pos += ClampOffset(pos - content->rect().anchoredPosition);
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent& e) {
  if (!Ready()) return;
  Vec2 d = e.scrollDelta;
  d.y = -d.y;  // wheel away from the user shows what is above
  if (vertical && !horizontal) {
    // With a single scrolling axis the stronger wheel direction drives it: a delta of (3, 1)
    // scrolls a vertical list by 3.
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  Vec2 cur = content->rect().anchoredPosition;
  Vec2 pos = cur + d * scrollSensitivity;
  pos += ClampOffset(pos - cur);
  velocity_ = {};
  SetContentPosition(pos);
}

void ScrollRect::Awake() { HookScrollbars(); }

void ScrollRect::HookScrollbars() {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    // The remembered id keeps repeated calls from adding another listener to the same scrollbar.
    if (!bars[a] || bars[a]->id() == hooked_[a]) continue;
    ObjectId bar = hooked_[a] = bars[a]->id();
    // Acts only while that scrollbar is still the linked one.
    bars[a]->onValueChanged.AddListener(
        [this, a, bar] {
          Scrollbar* b = a == 0 ? horizontalScrollbar.get() : verticalScrollbar.get();
          if (b && b->id() == bar && isActiveAndEnabled()) SetAxis(a, b->value);
        },
        this);
  }
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Otherwise movement made while disabled would count as drag speed on return.
  hasPrevious_ = false;
}

void ScrollRect::Update() {
  if (!Ready()) return;
  float dt = Engine::Get().time().deltaTime;
  Vec2 pos = content->rect().anchoredPosition;
  if (!inertia) {
    velocity_ = {};
  } else if (dragging_) {
    // The gliding speed follows the finger, smoothed over a few frames.
    if (hasPrevious_ && dt > 0) {
      Vec2 now = (pos - previous_) / dt;
      // A dt of 0.02 takes over a fifth of the new speed; from 0.1 upwards it is taken whole.
      float k = std::min(1.f, dt * 10);
      velocity_ = velocity_ + (now - velocity_) * k;
    }
  } else if ((velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
    // decelerationRate is the share of speed left after one second, whatever the frame rate: 0.25
    // leaves half after 0.5 seconds.
    float keep = std::pow(decelerationRate, dt);
    velocity_ = velocity_ * keep;
    // Ends the glide, which the multiplication alone would only bring closer to zero.
    if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    Vec2 next = pos + velocity_ * dt;
    Vec2 off = ClampOffset(next - pos);
    if (off.x != 0) velocity_.x = 0;  // stopped by an edge
    if (off.y != 0) velocity_.y = 0;
    SetContentPosition(next + off);
  }
  // Read back after clamping, so the next speed is based on how far the content really moved.
  previous_ = content->rect().anchoredPosition;
  hasPrevious_ = true;
  // Repeated here because content or view may change size without any scrolling.
  UpdateScrollbars();
}

REGISTER_COMPONENT(ScrollRect) {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine
