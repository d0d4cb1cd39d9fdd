// The ads a desktop player sees, standing in for the networks of a phone: a banner strip at the foot
// of the screen, and video overlays played one after another — a full-screen video with a countdown
// and a close button, a rewarded video with a countdown, a skip button and a close at its end. A
// video that fails to load, or gets no answer, shows nothing. What the next ads do (and how long
// they run) is chosen with the launcher's --ad options or the script command "ad".
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class DesktopAdStage : public engine::Component {
 public:
  /// What the next ads do: play to their end, get skipped by the player halfway, fail to load, or
  /// never answer.
  enum class Outcome { Complete, Skip, Fail, NoAnswer };
  struct NextAds {
    Outcome outcome = Outcome::Complete;
    float seconds = 5;  ///< a video's length
  };
  /// Applies to every ad requested from now on, until changed.
  static NextAds next;
  /// "complete", "skip", "fail" or "none"; false for anything else.
  static bool ParseOutcome(const std::string& text, Outcome& outcome);

  enum class VideoKind { FullScreen, Reward };
  /// What a video reports: shown, ended (true: played to its end; false: skipped), closed.
  struct VideoNotices {
    std::function<void()> onShow;
    std::function<void(bool completed)> onEnd;
    std::function<void()> onClose;
  };

  static engine::Ref<DesktopAdStage> instance;  ///< the stage on the screen, if any

  engine::Ref<engine::Node> banner;       ///< the bottom strip
  engine::Ref<engine::Node> video;        ///< the overlay
  engine::Ref<engine::Node> rewardBadge;  ///< "reward" label shown on rewarded videos
  engine::Ref<engine::Text> textCountdown;
  engine::Ref<engine::Node> btnSkip;
  engine::Ref<engine::Node> btnClose;

  /// Becomes the stage and takes the host's ad calls.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Queues a video with the current outcome; it plays after those before it.
  void PlayVideo(VideoKind kind, VideoNotices notices);
  /// Shows or hides the banner strip.
  void SetBanner(bool shown);
  /// The skip button: the rewarded video ends unearned.
  void ClickSkip();
  /// The close button at a video's end.
  void ClickClose();

 private:
  struct Play {
    VideoKind kind;
    Outcome outcome;
    float seconds;
    VideoNotices notices;
  };
  void StartNext();
  void EndPlaying(bool completed);
  void OnHostAdCall(const std::string& member, int futureType);

  std::deque<Play> queue_;
  bool playing_ = false;  // the front of the queue is on screen
  bool ended_ = false;    // ... and waits for its close button
  float left_ = 0;        // seconds of the front video still to run
};
