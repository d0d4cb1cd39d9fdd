// Which product is running (decided by the installed application identifier), the game's tuning
// constants, the audit-build test and the opening of the privacy and agreement pages.
#pragma once

#include <string>

class SettingsData {
 public:
  /// "com.tarnwick.idiom.lorvane": level, score and cash live on the account server.
  static bool IsProductionLorvane();
  /// "com.tarnwick.idiom.zanthe": policy pages of its own.
  static bool IsProductionZanthe();
  /// "com.quellmoor.mirthwell": privacy page in the device's browser.
  static bool IsMirthwellQuellmoor();
  /// "com.tarnwick.idiom.pellaton": no ads at all.
  static bool IsProductionPellaton();
  /// "com.tarnwick.idiom.brontal": nothing depends on it.
  static bool IsProcutionDravik();
  /// "com.tarnwick.mirthwell": the settings panel's feedback button opens a feedback page.
  static bool IsMirthwellVelbrook();

  /// False inside an editor; otherwise false only in the Pellaton flavour.
  static bool IsOpenAD();
  /// Audit build: always when "release" is not true, else when the switch list names the running
  /// version in this channel's audit list.
  static bool IsDebug();

  /// Opens the privacy page of the running flavour (title "隐私政策").
  static void OpenPrivacy();
  /// Opens the user agreement page of the running flavour (title "用户协议").
  static void OpenAgreement();

  /// Energy ceiling: 99.
  static int GetMaxEnergyCount() { return 99; }
  /// Energy at first start: 1.
  static int GetDefaultEnergyCount() { return 1; }
  /// Seconds to restore one energy point: 600.
  static int GetRestoreTimePerEnergy() { return 600; }
  /// Energy granted by the shop's rewarded video: 1.
  static int GetDefaultCountHint() { return 1; }
  /// Not used by the game: 500.
  static int GetPerPackageCount() { return 500; }
  /// Score reward of a solved level: uniform in 200..799 whatever the level (engine random service).
  static int GetRewardScore(int level);
  /// Not used by the game: -1.
  static int GetRewardCash(int level) { return -1; }
};
