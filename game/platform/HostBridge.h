// The boundary to the host application's platform side: one method per call the game makes into the
// host's classes. On Android the JNI host calls them; on the desktop the desktop host stands in for
// all of them; tests use the recording host. What the host sends back (JSON results, the activity's
// ad notices) may come on any thread: it goes into the host inbox and is handled on the main loop.
#pragma once

#include <optional>
#include <string>
#include <vector>

/// Class paths of the host's platform side (the host must provide exactly these).
namespace hostclass {
inline constexpr const char* kUtilSystem = "com.tarnwick.utils.UtilSystem";
inline constexpr const char* kFutureManager = "com.tarnwick.future.FutureManager";
inline constexpr const char* kWeightConfig = "com.config.WeightConfig";
inline constexpr const char* kEvent = "com.nativecall.Event";
inline constexpr const char* kGamePlayerActivity = "com.hestrel.qvd.GamePlayerActivity";
inline constexpr const char* kNativeListener = "com.hestrel.qvd.IAndroidNative2Game";
}  // namespace hostclass

/// One call into the host, as the desktop and recording hosts record it.
struct HostCall {
  std::string className;          ///< platform-side class path
  std::string member;             ///< method, or "<field>=" for a static field write
  std::vector<std::string> args;  ///< arguments as texts, in order
  bool operator==(const HostCall&) const = default;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // UtilSystem (static methods; nothing comes back)
  /// "agreePrivacy": this application version's privacy policy was agreed to.
  virtual void AgreePrivacy(const std::string& version) = 0;
  /// "copyText": puts `text` on the clipboard.
  virtual void CopyText(const std::string& text) = 0;
  /// "startWebView": opens `url` in the host's web view (callers pass only checked addresses).
  virtual void StartWebView(const std::string& url) = 0;
  /// "startCMGameActivity": opens the first game centre.
  virtual void StartCMGameActivity() = 0;
  /// "startLetoGameCenter": opens the second game centre.
  virtual void StartLetoGameCenter() = 0;
  /// "share": opens the system share sheet with `text`.
  virtual void Share(const std::string& text) = 0;

  // FutureManager (static field and methods)
  /// Writes the static int field "type": later ad requests use network `type` (1 to 4).
  virtual void SetFutureType(int type) = 0;
  /// "showBanner" with the placement code and the width and height texts.
  virtual void ShowBanner(const std::string& code, const std::string& width, const std::string& height) = 0;
  /// "hideBanner".
  virtual void HideBanner() = 0;
  /// "showInteraction" with the placement code and the width and height texts.
  virtual void ShowInteraction(const std::string& code, const std::string& width,
                               const std::string& height) = 0;
  /// "showRewardVideo": a reward later comes back as a JSON result naming the network.
  virtual void ShowRewardVideo(const std::string& code) = 0;

  // WeightConfig
  /// "getTypeByWeight": the landing-page key the host chose; none when the host lacks the class.
  virtual std::optional<int> GetTypeByWeight(const std::string& key) = 0;

  // Event
  /// "SendEvent" with the event id and its JSON text; "" when the host lacks the class.
  virtual std::string SendEvent(const std::string& eventId, const std::string& jsonString) = 0;

  // GamePlayerActivity (instance methods on the activity that "get" returns)
  /// "get", then "registerCallback" with the game's listener; false when there is no activity.
  virtual bool RegisterCallback() = 0;
  /// "showRewardVideo" on the activity; false when the call failed.
  virtual bool ShowActivityRewardVideo() = 0;
  /// "showFullscreenVideo" on the activity; false when the call failed.
  virtual bool ShowActivityFullscreenVideo() = 0;
  /// "showGameMore" on the activity; false when the call failed.
  virtual bool ShowActivityGameMore() = 0;

  /// The host in use: the one installed, else the process's desktop host.
  static HostBridge& Current();
  /// Puts `bridge` in use (not owned; null goes back to the desktop host).
  static void Install(HostBridge* bridge);
};

/// Installs a host for the lifetime of the scope (tests), then puts the previous one back.
class ScopedHostBridge {
 public:
  explicit ScopedHostBridge(HostBridge& bridge);
  ~ScopedHostBridge();
  ScopedHostBridge(const ScopedHostBridge&) = delete;
  ScopedHostBridge& operator=(const ScopedHostBridge&) = delete;

 private:
  HostBridge* previous_;
};
