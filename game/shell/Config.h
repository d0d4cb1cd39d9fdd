// The per-build configuration: the packed JSON document "Config" (assets/Config.json), read once at
// start-up. It carries the channel, the start-up document addresses, analytics keys, ad slot ids and
// the build settings (signing salt, page hosts) that must never be literals in code.
#pragma once

#include <string>
#include <string_view>

class Config {
 public:
  // Keys of the document.
  static constexpr const char* VersionBuild = "buildCode";         ///< build number (read by nothing)
  static constexpr const char* ChannelId = "channelId";            ///< distribution channel
  static constexpr const char* Release = "release";                ///< true in a release build
  static constexpr const char* csjSplashID = "csjSplashID";        ///< ByteDance splash slot (unused)
  static constexpr const char* csjFullID = "csjFullID";            ///< ByteDance full-screen slot
  static constexpr const char* csjBannerID = "csjBannerID";        ///< ByteDance banner slot
  static constexpr const char* csjRewardID = "csjRewardID";        ///< ByteDance rewarded-video slot
  static constexpr const char* tdGAAppId = "tdGAAppId";            ///< TalkingData application id
  static constexpr const char* mtaKey = "mtaKey";                  ///< Tencent MTA key
  static constexpr const char* umengAppKey = "umengAppKey";        ///< Umeng application key
  static constexpr const char* gdtRewardID = "gdtRewardID";        ///< Tencent rewarded-video slot
  static constexpr const char* gdtBannerID = "gdtBannerID";        ///< Tencent banner slot
  static constexpr const char* joomobBannerID = "joomobBannerID";  ///< JooMob banner slot
  static constexpr const char* joomobRewardID = "joomobRewardID";  ///< JooMob rewarded-video slot
  static constexpr const char* wxAppId = "wxAppId";                ///< WeChat application id (unused here)
  static constexpr const char* wxAppSecret = "wxAppSecret";    ///< WeChat secret (unused here; never logged)
  static constexpr const char* ksAppId = "ksAppId";            ///< Kuaishou application id (unused)
  static constexpr const char* ksRewardID = "ksRewardID";      ///< Kuaishou rewarded slot (unused)
  static constexpr const char* ksFullID = "ksFullID";          ///< Kuaishou full-screen slot (unused)
  static constexpr const char* ksBannerID = "ksBannerID";      ///< Kuaishou banner slot (unused)
  static constexpr const char* bUseTopOnSDK = "bUseTopOnSDK";  ///< true: ads go through the mediation SDK
  static constexpr const char* topOnAppId = "topOnAppId";      ///< mediation SDK application id
  static constexpr const char* topOnAppKey = "topOnAppKey";    ///< mediation SDK application key
  static constexpr const char* topOnSplashId = "topOnSplashId";  ///< mediation splash placement (unused)
  static constexpr const char* topOnRewardId = "topOnRewardId";  ///< mediation rewarded placement
  static constexpr const char* topOnFullId = "topOnFullId";      ///< mediation full-screen placement
  static constexpr const char* topOnBannerId = "topOnBannerId";  ///< mediation banner placement
  static constexpr const char* configUrl = "configUrl";          ///< address of the ad weight document
  static constexpr const char* switchUrl = "switchUrl";          ///< address of the switch list document
  // Build settings kept in the same document.
  static constexpr const char* signSalt = "signSalt";            ///< salt of the request signature (secret)
  static constexpr const char* docHost = "docHost";              ///< default host of the policy pages
  static constexpr const char* docHostZanthe = "docHostZanthe";  ///< policy page host of Zanthe
  static constexpr const char* staticHostLorvane = "staticHostLorvane";  ///< static-content host of Lorvane
  static constexpr const char* serverUrl = "serverUrl";    ///< switch-config server base (unused)
  static constexpr const char* serverDir = "serverDir";    ///< directory on that server (unused)
  static constexpr const char* iadDefault = "iadDefault";  ///< treasure-box landing pages (JSON text)
  // The IP location service: its https base address ("NONE" = off) and three keys (secrets, never
  // logged; empty = unset).
  static constexpr const char* locUrl = "locUrl";
  static constexpr const char* locKey1 = "locKey1";
  static constexpr const char* locKey2 = "locKey2";
  static constexpr const char* locKey3 = "locKey3";

  /// Loads the packed resource "Config.json". A missing or damaged document logs an error and leaves
  /// an empty configuration, so every read gets its default. Returns false in that case.
  static bool Init();
  /// Replaces the configuration by the document `text` (same rules as Init); `source` names it in logs.
  static bool Load(std::string_view text, std::string_view source = "Config");
  /// Forgets every member (tests).
  static void Clear();

  /// An integer member (a text holding a decimal integer also reads), else `def`. A member of
  /// another type logs "Config type error:" with the key and gives `def`.
  static int GetConfig(std::string_view key, int def);
  /// A text member (an integer reads as its decimal text), else `def`.
  static std::string GetConfig(std::string_view key, const std::string& def);
  /// Same as above; keeps a literal default from choosing the boolean form.
  static std::string GetConfig(std::string_view key, const char* def);
  /// A boolean member, else `def`.
  static bool GetConfig(std::string_view key, bool def);
  /// True when the document has `key`.
  static bool HasKey(std::string_view key);
  /// An address member for requests that carry a secret or personal data: its text when it is https
  /// or plain http to a loopback address; empty, with one error line, when it is missing or elsewhere.
  static std::string GetPrivateAddress(std::string_view key);

  /// "channelId", default "NONE".
  static std::string GetChannelId();
  /// "configUrl", default "NONE".
  static std::string GetConfigUrl();
  /// "switchUrl", default "NONE".
  static std::string GetSwitchUrl();
  /// The TalkingData application id ("tdGAAppId"); the build's document always carries it, so a
  /// missing one logs an error and gives empty.
  static std::string GetTdGAAppId();
  /// The signing salt; empty (with an error line) when the build has none. Never log the value.
  static std::string GetSignSalt();
};
