/*
 * Answers the host interface from memory. Calls build a HostCall and pass it to Record, which
 * refuses it if its class was removed and otherwise appends it to one shared list, so order is
 * kept across classes. Methods with an answer then look it up in the preset results, keyed by
 * class and member. The queries CallsOf and StaticInt read back what was stored.
 */
#include "platform/RecordingHostBridge.h"

#include <charconv>

using namespace hostclass;

void RecordingHostBridge::AgreePrivacy(const std::string& version) {
  Record({kUtilSystem, "agreePrivacy", {version}});
}
void RecordingHostBridge::CopyText(const std::string& text) { Record({kUtilSystem, "copyText", {text}}); }
void RecordingHostBridge::StartWebView(const std::string& url) {
  Record({kUtilSystem, "startWebView", {url}});
}
void RecordingHostBridge::StartCMGameActivity() { Record({kUtilSystem, "startCMGameActivity", {}}); }
void RecordingHostBridge::StartLetoGameCenter() { Record({kUtilSystem, "startLetoGameCenter", {}}); }
void RecordingHostBridge::Share(const std::string& text) { Record({kUtilSystem, "share", {text}}); }

void RecordingHostBridge::SetFutureType(int type) {
  // The call is listed as "type=" while the value is stored under "type", so CallsOf needs the
  // first name and StaticInt the second. A refused write leaves the field as it was.
  if (Record({kFutureManager, "type=", {std::to_string(type)}})) fields_[{kFutureManager, "type"}] = type;
}
void RecordingHostBridge::ShowBanner(const std::string& code, const std::string& width,
                                     const std::string& height) {
  Record({kFutureManager, "showBanner", {code, width, height}});
}
void RecordingHostBridge::HideBanner() { Record({kFutureManager, "hideBanner", {}}); }
void RecordingHostBridge::ShowInteraction(const std::string& code, const std::string& width,
                                          const std::string& height) {
  Record({kFutureManager, "showInteraction", {code, width, height}});
}
void RecordingHostBridge::ShowRewardVideo(const std::string& code) {
  Record({kFutureManager, "showRewardVideo", {code}});
}

std::optional<int> RecordingHostBridge::GetTypeByWeight(const std::string& key) {
  if (!Record({kWeightConfig, "getTypeByWeight", {key}})) return std::nullopt;
  const std::string text = ResultOf(kWeightConfig, "getTypeByWeight");
  int value = 0;
  // from_chars skips no spaces and accepts no plus sign, and stops at the first character that
  // does not fit. "12" gives 12, while "12a" leaves end short of the text's end and so counts as
  // no number, as does a value too large for int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No result set: a host that leaves the choice to the game's own weights.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string RecordingHostBridge::SendEvent(const std::string& eventId, const std::string& jsonString) {
  // A refused call and a call with no result set both give an empty string; only the recorded list
  // tells them apart.
  if (!Record({kEvent, "SendEvent", {eventId, jsonString}})) return {};
  return ResultOf(kEvent, "SendEvent");
}

bool RecordingHostBridge::RegisterCallback() {
  return Record({kGamePlayerActivity, "registerCallback", {kNativeListener}});
}
bool RecordingHostBridge::ShowActivityRewardVideo() {
  return Record({kGamePlayerActivity, "showRewardVideo", {}});
}
bool RecordingHostBridge::ShowActivityFullscreenVideo() {
  return Record({kGamePlayerActivity, "showFullscreenVideo", {}});
}
bool RecordingHostBridge::ShowActivityGameMore() { return Record({kGamePlayerActivity, "showGameMore", {}}); }

bool RecordingHostBridge::Record(HostCall call) {
  // The class name is read here, before the call is moved into the list.
  if (!HasClass(call.className)) return false;
  calls_.push_back(std::move(call));
  return true;
}

std::string RecordingHostBridge::ResultOf(const std::string& className, const std::string& member) const {
  auto it = results_.find({className, member});
  // Uses find rather than operator[], which would insert an entry and cannot be used in a const
  // method.
  return it == results_.end() ? std::string() : it->second;
}

std::vector<HostCall> RecordingHostBridge::CallsOf(const std::string& className,
                                                   const std::string& member) const {
  // Returns copies, so the result stays valid after ClearCalls or further recording.
  std::vector<HostCall> out;
  for (const auto& c : calls_)
    if (c.className == className && c.member == member) out.push_back(c);
  return out;
}

int RecordingHostBridge::StaticInt(const std::string& className, const std::string& field,
                                   int fallback) const {
  auto it = fields_.find({className, field});
  return it == fields_.end() ? fallback : it->second;
}
