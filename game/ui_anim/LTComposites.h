// Composite animation actions: a sequence, a spawn (all at once) and a repeat.
#pragma once

#include <memory>
#include <vector>

#include "ui_anim/LTBaseAnimation.h"

class LTSequenceAnimation : public LTBaseAnimation {
 public:
  /// Appends an action.
  void addAnim(std::shared_ptr<LTBaseAnimation> anim) { mAnims.push_back(std::move(anim)); }
  std::vector<std::shared_ptr<LTBaseAnimation>> mAnims;  ///< played one after another
  bool Animates(const engine::Node* obj) const override;

 protected:
  void internalPlay() override;

 private:
  void PlayFrom(size_t index);
};

class LTSpawnAnimation : public LTBaseAnimation {
 public:
  /// Adds an action.
  void addAnim(std::shared_ptr<LTBaseAnimation> anim) { mAnims.push_back(std::move(anim)); }
  std::vector<std::shared_ptr<LTBaseAnimation>> mAnims;  ///< started together
  bool Animates(const engine::Node* obj) const override;

 protected:
  void internalPlay() override;

 private:
  void OneFinished();
  int playing_ = 0;  // actions started and not yet finished
};

class LTRepeatAnimation : public LTBaseAnimation {
 public:
  /// Plays `anim` `repeatCount` times in all (0 plays it once; negative repeats for ever).
  LTRepeatAnimation(std::shared_ptr<LTBaseAnimation> anim, int repeatCount);
  std::shared_ptr<LTBaseAnimation> m_anim;  ///< the action repeated
  int repeatCount;                          ///< runs in all
  bool Animates(const engine::Node* obj) const override;

 protected:
  void internalPlay() override;

 private:
  void RunLoop();
  void RunEnded();
  int runs_ = 0;        // runs started in the current play
  bool inRun_ = false;  // inside the action's play()
  bool again_ = false;  // the action ended during its play(): run again after it returns
};
