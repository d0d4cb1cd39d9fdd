// Facts about the device the game runs on (identity, model, system, application manifest, network,
// screen) and the few things it can ask of it: open an address in the browser, vibrate.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

/// What kind of runtime the game is in. The desktop build is a player, never the editor: the game
/// switches ads off in an editor.
enum class PlatformKind {
  DesktopPlayer,  ///< the desktop launcher, in a window or headless
  Android,        ///< an Android phone
  IPhone,         ///< an iPhone
  Editor,         ///< a development editor (never reported by this engine)
};

class Device : public Subsystem {
 public:
  /// Reads the engine's definition, the manifest assets/app.json and <dataDir>/device_id on first use;
  /// a missing or damaged id is replaced when it is first asked for.
  Device();
  /// Reaps browser launches that have already ended.
  ~Device() override;

  /// Persistent unique identifier ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"), created once per data folder.
  const std::string& uniqueId();
  /// The user-visible device name (the host name on the desktop).
  const std::string& deviceName();
  /// Hardware model text.
  const std::string& model();
  /// Operating system description ("Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))").
  const std::string& operatingSystem();
  /// Application identifier: EngineDef::appId, else the manifest's "appId".
  const std::string& appId();
  /// Version name: EngineDef::appVersion, else the manifest's "versionName".
  const std::string& versionName();
  /// Display name of the application (the manifest's "productName").
  const std::string& productName();
  /// The runtime kind; DesktopPlayer here.
  PlatformKind platform() const { return PlatformKind::DesktopPlayer; }
  /// True when the device has any network: a non-loopback interface is up (or the override says so).
  bool IsNetworkReachable();
  /// Forces IsNetworkReachable (tests, automation); nullopt goes back to asking the system.
  void SetNetworkReachableOverride(std::optional<bool> reachable) { networkOverride_ = reachable; }
  /// Screen size in reference pixels (portrait 720 x 1280).
  Vec2 screenSize() const { return {720, 1280}; }
  /// The data folder (store, caches, logs).
  const std::string& dataPath();

  /// Opens an http or https address in the browser; any other address is refused with a log line.
  /// Headless, the address is only recorded. Returns false when refused or the browser failed to start.
  bool OpenUrl(std::string_view url);
  /// Every address accepted by OpenUrl, in order.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// Vibrates once (recorded; the desktop has no motor).
  void Vibrate() { ++vibrations_; }
  /// Number of Vibrate calls so far.
  int vibrateCount() const { return vibrations_; }

  /// Late phase: reaps finished browser launches.
  void OnFrame(FramePhase phase, float dt) override;

 private:
  void EnsureLoaded();
  void LoadManifest(const std::string& assetsDir);
  void ReadStoredId();
  void CreateUniqueId();
  void ReapBrowsers();

  bool loaded_ = false;
  bool headless_ = true;
  std::string uniqueId_, deviceName_, model_, os_, appId_, versionName_, productName_, dataPath_;
  std::optional<bool> networkOverride_;
  std::vector<std::string> openedUrls_;
  std::vector<int> browsers_;  // launched browser processes not yet reaped
  int vibrations_ = 0;
};

}  // namespace engine
