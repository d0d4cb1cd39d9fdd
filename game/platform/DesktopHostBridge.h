// The host's platform side on the desktop. It records every call and logs it on one line,
// "host: <class> <member> <arguments as JSON>", and answers as a real host would: the WeChat login
// through a dialog that agrees or cancels (headless: the preset choice), the profile, the clipboard,
// web pages in the browser (headless: recorded only), a notice strip for sharing, the game centres and
// WeChat, and the ad calls on the ad stage. Answers come back through the host inbox, so they reach
// the game at the start of a later frame, as on a phone.
#pragma once

#include <functional>
#include <string>

#include "platform/RecordingHostBridge.h"

class DesktopHostBridge : public RecordingHostBridge {
 public:
  /// What the login dialog answers.
  enum class LoginChoice { Ask, Agree, Cancel };
  /// Shows the host's ads on the desktop (the ads code installs one). It gets every ad call, with the
  /// network key last written to "type", and reports an earned reward with HostInbox::PostResult.
  using AdStage = std::function<void(const HostCall& call, int futureType)>;

  /// The process's desktop host: the one in use while no other host is installed.
  static DesktopHostBridge& Process();
  /// The log line of a call, without the "host:" label.
  static std::string Describe(const HostCall& call);
  /// The reward result's "EVENT_ID" of a network key (2 to 4); null for the others.
  static const char* RewardEventOf(int futureType);
  /// The JSON result a host sends for the request `eventId` with `jsonString`; empty when it sends none.
  std::string AnswerFor(const std::string& eventId, const std::string& jsonString);

  /// The login dialog's answer from now on; Ask (the default) shows a dialog in a window and agrees
  /// headless.
  void SetLoginChoice(LoginChoice choice) { loginChoice_ = choice; }
  /// Puts `stage` in charge of the ad calls (null: a rewarded video is earned at once).
  void SetAdStage(AdStage stage) { adStage_ = std::move(stage); }

  void CopyText(const std::string& text) override;
  void StartWebView(const std::string& url) override;
  void StartCMGameActivity() override;
  void StartLetoGameCenter() override;
  void Share(const std::string& text) override;
  void ShowBanner(const std::string& code, const std::string& width, const std::string& height) override;
  void HideBanner() override;
  void ShowInteraction(const std::string& code, const std::string& width, const std::string& height) override;
  void ShowRewardVideo(const std::string& code) override;
  std::string SendEvent(const std::string& eventId, const std::string& jsonString) override;
  bool ShowActivityRewardVideo() override;
  bool ShowActivityFullscreenVideo() override;

 protected:
  bool Record(HostCall call) override;

 private:
  bool AgreesToLogin();
  void OnAdCallSince(size_t before);
  LoginChoice loginChoice_ = LoginChoice::Ask;
  AdStage adStage_;
};
