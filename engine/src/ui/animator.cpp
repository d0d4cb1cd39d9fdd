/*
 * Plays frame animations by changing the sprite of the Image on the same node. PlayFromStart
 * selects a state and resets the clock, Update turns elapsed time into a frame index, and Apply
 * shows that frame. The state is looked up by name each time, so nothing advances while the
 * current name matches no state.
 */
#include "engine/ui/animator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"

namespace engine {

const AnimatorState* Animator::Find(const std::string& name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(const std::string& name) const { return Find(name) != nullptr; }

void Animator::Play(const std::string& name) {
  // The current state keeps its time, even if it has already ended.
  if (name == current_ && Find(name)) return;
  PlayFromStart(name);
}

void Animator::PlayFromStart(const std::string& name) {
  if (!Find(name)) {
    Log::Error("animator state not found:", name + " on " + (node() ? node()->Path() : std::string("?")));
    return;
  }
  current_ = name;
  time_ = 0;
  frame_ = 0;
  Apply();
}

bool Animator::isPlaying() const {
  const AnimatorState* s = Find(current_);
  if (!s || s->frames.empty()) return false;
  return s->loop || frame_ + 1 < static_cast<int>(s->frames.size());
}

void Animator::OnEnable() {
  // Enabling again later continues the current state and does not return to the default.
  if (!current_.empty() || states.empty()) return;
  PlayFromStart(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::Update() {
  const AnimatorState* s = Find(current_);
  if (!s || s->frames.empty()) return;
  time_ += Engine::Get().time().deltaTime * speed;
  int count = static_cast<int>(s->frames.size());
  // The small addition keeps a time just short of a frame boundary from showing the previous
  // frame.
  int frame = s->frameRate > 0 ? static_cast<int>(std::floor(time_ * s->frameRate + 1e-4f)) : 0;
  // The double modulo handles negative speed: with 4 frames, -1 becomes 3. Without looping, the
  // first or last frame is held.
  frame = s->loop ? ((frame % count) + count) % count : std::clamp(frame, 0, count - 1);
  if (frame != frame_) {
    frame_ = frame;
    Apply();
  }
}

void Animator::Apply() {
  const AnimatorState* s = Find(current_);
  if (!s || s->frames.empty() || !node()) return;
  if (Image* img = node()->GetComponent<Image>())
    img->sprite = s->frames[std::clamp(frame_, 0, int(s->frames.size()) - 1)];
}

REGISTER_RECORD(AnimatorState) {
  r.Field("name", &AnimatorState::name)
      .Field("frames", &AnimatorState::frames)
      .Field("frameRate", &AnimatorState::frameRate)
      .Field("loop", &AnimatorState::loop);
}

REGISTER_COMPONENT(Animator) {
  r.Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("speed", &Animator::speed)
      .Method("Play", &Animator::Play)
      .Method("PlayFromStart", &Animator::PlayFromStart);
}

}  // namespace engine
