/*
 * Passes each call to the recording base class first, then does the desktop's own part, such as
 * the clipboard, the browser or a notice. The ad overrides compare the number of recorded calls
 * before and after to learn whether the call was taken, and only then hand it to the ad stage or
 * post a reward. SendEvent builds its reply with AnswerFor and puts it in the host inbox, so login
 * results do not come back as a return value.
 */
#include "platform/DesktopHostBridge.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "platform/DesktopLoginSecret.h"
#include "platform/HostInbox.h"
#include "platform/android/AndroidNativeCallback.h"
#include "shell/UIHintMessage.h"

using namespace hostclass;

namespace {

// The order of the tests matters: Engine::Get is reached only once an engine is known to exist.
// Without a window the clipboard and the login dialog are left alone.
bool DesktopHasWindow() {
  return engine::Engine::Exists() && !engine::Engine::Get().def().headless &&
         SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Empty without an engine. LoginCode then gives an empty code, so an agreed login is answered with
// -1.
std::string DesktopDataDir() {
  if (!engine::Engine::Exists()) return {};
  return engine::Engine::Get().Get<engine::Device>().dataPath();
}

// What the strip at the foot of the screen says while the desktop stands in for a host screen.
void ShowHostNotice(const std::string& text) {
  if (engine::Engine::Exists()) UIHintMessage::Show(text, 1.5f);
}

}  // namespace

// The texts are literals, so the pointer stays valid. Null, as for type 1, makes OnAdCallSince
// post no reward.
const char* DesktopHostBridge::RewardEventOf(int futureType) {
  switch (futureType) {
    case 2:
      return "EVENT_ID_REWARD_GDT";
    case 3:
      return "EVENT_ID_REWARD_JOOMOB";
    case 4:
      return "EVENT_ID_REWARD_MD";
    default:
      return nullptr;
  }
}

std::string DesktopHostBridge::Describe(const HostCall& call) {
  // Arguments as a JSON array: unambiguous even when a text holds spaces or quotes.
  return call.className + " " + call.member + " " + nlohmann::json(call.args).dump();
}

// Only the copy is changed for the log; the base class receives the call with its full arguments.
// Logging comes first because the call is moved away in the last line.
bool DesktopHostBridge::Record(HostCall call) {
  // A login request's "state" is the request's own: the log names the key, not the value.
  HostCall shown = call;
  // The size is tested before the arguments are indexed, since calls such as hideBanner may carry
  // none.
  if (call.member == "SendEvent" && call.args.size() == 2 && call.args[0] == "EVENT_WX_LOGIN")
    shown.args[1] = AndroidNativeCallback::DescribeResult(call.args[1]);
  engine::Log::Debug("host:", Describe(shown));
  return RecordingHostBridge::Record(std::move(call));
}

void DesktopHostBridge::CopyText(const std::string& text) {
  RecordingHostBridge::CopyText(text);
  if (DesktopHasWindow() && SDL_SetClipboardText(text.c_str()) != 0)
    engine::Log::Error("clipboard failed:", SDL_GetError());
  ShowHostNotice("已复制");
}

void DesktopHostBridge::StartWebView(const std::string& url) {
  RecordingHostBridge::StartWebView(url);
  if (engine::Engine::Exists()) engine::Engine::Get().Get<engine::Device>().OpenUrl(url);
}

void DesktopHostBridge::StartCMGameActivity() {
  RecordingHostBridge::StartCMGameActivity();
  ShowHostNotice("小游戏中心（桌面版暂无）");
}

void DesktopHostBridge::StartLetoGameCenter() {
  RecordingHostBridge::StartLetoGameCenter();
  ShowHostNotice("游戏中心（桌面版暂无）");
}

void DesktopHostBridge::Share(const std::string& text) {
  RecordingHostBridge::Share(text);
  ShowHostNotice("分享：" + text);
}

void DesktopHostBridge::ShowBanner(const std::string& code, const std::string& width,
                                   const std::string& height) {
  // Taken before the base class records, because OnAdCallSince needs the old count to notice a
  // refused call.
  const size_t before = calls().size();
  RecordingHostBridge::ShowBanner(code, width, height);
  OnAdCallSince(before);
}

void DesktopHostBridge::HideBanner() {
  const size_t before = calls().size();
  RecordingHostBridge::HideBanner();
  OnAdCallSince(before);
}

void DesktopHostBridge::ShowInteraction(const std::string& code, const std::string& width,
                                        const std::string& height) {
  const size_t before = calls().size();
  RecordingHostBridge::ShowInteraction(code, width, height);
  OnAdCallSince(before);
}

void DesktopHostBridge::ShowRewardVideo(const std::string& code) {
  const size_t before = calls().size();
  RecordingHostBridge::ShowRewardVideo(code);
  OnAdCallSince(before);
}

bool DesktopHostBridge::ShowActivityRewardVideo() {
  const size_t before = calls().size();
  RecordingHostBridge::ShowActivityRewardVideo();
  OnAdCallSince(before);
  return true;
}

bool DesktopHostBridge::ShowActivityFullscreenVideo() {
  const size_t before = calls().size();
  RecordingHostBridge::ShowActivityFullscreenVideo();
  OnAdCallSince(before);
  return true;
}

// Expects the ad call to be the newest entry in calls(), so nothing else may be recorded between
// the base call and this one. The class is compared as well as the member because the activity
// also has a "showRewardVideo", which earns nothing here.
void DesktopHostBridge::OnAdCallSince(size_t before) {
  if (calls().size() == before) return;  // refused: the class was removed
  const HostCall& call = calls().back();
  // The network type is the last one written to the static field. If none was written it is 0,
  // which has no reward event.
  const int type = StaticInt(kFutureManager, "type", 0);
  // A stage takes over completely: returning here keeps a video from being rewarded at once and
  // again by the stage.
  if (adStage_) {
    adStage_(call, type);
    return;
  }
  // No stage to play on: a rewarded video of the host's networks is earned at once.
  if (call.className == kFutureManager && call.member == "showRewardVideo")
    if (const char* eventId = RewardEventOf(type))
      HostInbox::PostResult(nlohmann::json{{"EVENT_ID", eventId}}.dump());
}

// Recorded before it is answered. The two login events normally produce an answer to post, while
// "EVENT_WX_APP_OPEN" has none and only shows a notice.
std::string DesktopHostBridge::SendEvent(const std::string& eventId, const std::string& jsonString) {
  RecordingHostBridge::SendEvent(eventId, jsonString);
  std::string answer = AnswerFor(eventId, jsonString);
  if (!answer.empty())
    HostInbox::PostResult(std::move(answer));
  else if (eventId == "EVENT_WX_APP_OPEN")
    ShowHostNotice("打开微信（桌面版暂无）");
  return {};
}

// A preset choice wins over the dialog. With Ask and a window, the call blocks until the player
// closes the box.
bool DesktopHostBridge::AgreesToLogin() {
  switch (loginChoice_) {
    case LoginChoice::Agree:
      return true;
    case LoginChoice::Cancel:
      return false;
    case LoginChoice::Ask:
      break;
  }
  if (!DesktopHasWindow()) return true;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "取消"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "同意"},
  };
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                         nullptr,
                         "微信登录",
                         "允许本游戏使用你的微信账号登录？",
                         2,
                         buttons,
                         nullptr};
  // Button ids are 0 for cancel and 1 for agree. Only 1 counts as consent, so closing the box
  // without pressing a button is a refusal too.
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    engine::Log::Error("login dialog failed:", SDL_GetError());
    return false;
  }
  return chosen == 1;
}

std::string DesktopHostBridge::AnswerFor(const std::string& eventId, const std::string& jsonString) {
  if (eventId == "EVENT_WX_LOGIN") {
    // Parsing with exceptions off: malformed text gives a value that is not an object, and the
    // answer then simply lacks "state".
    nlohmann::json request = nlohmann::json::parse(jsonString, nullptr, false);
    nlohmann::json answer = {{"EVENT_ID", eventId}};
    // WeChat's codes: 0 agreed, -2 cancelled by the player, -1 failed.
    std::string code = DesktopLoginSecret::LoginCode(DesktopDataDir());
    // The refusal is tested before the code, so a player who cancels gets -2 even when no secret
    // could be stored.
    if (!AgreesToLogin()) {
      answer["errCode"] = -2;
    } else if (code.empty()) {
      answer["errCode"] = -1;
    } else {
      answer["errCode"] = 0;
      answer["code"] = code;
    }
    // Echoed for all three outcomes: a request {"state":"a1"} that is cancelled is answered with
    // errCode -2 and state "a1".
    if (request.is_object() && request.contains("state")) answer["state"] = request["state"];
    return answer.dump();
  }
  if (eventId == "EVENT_WX_LOGIN_INFO") {
    std::string code = DesktopLoginSecret::LoginCode(DesktopDataDir());
    // Without a code there is no profile, and SendEvent posts nothing.
    if (code.empty()) return {};
    // LoginCode returns either an empty text or one with the prefix, so after the test above
    // substr cannot run past the end. Dropping the five characters of "desk-" leaves the 64 digits
    // that OpenIdFor expects.
    const std::string key = code.substr(std::char_traits<char>::length(DesktopLoginSecret::kLoginCodePrefix));
    nlohmann::json answer = {{"EVENT_ID", eventId},
                             {"openid", DesktopLoginSecret::OpenIdFor(key)},
                             {"nickname", "桌面玩家"},
                             {"headimgurl", ""}};
    return answer.dump();
  }
  return {};
}
