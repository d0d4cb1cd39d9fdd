// The player's local record: progress, balances, energy, switches, privacy choice, delivery address
// and day counters, all in the engine's persistent key-value store (every write reaches the file at
// once). This is also the one catalogue of stored keys: other parts use these accessors, never their
// own key texts. In the Lorvane flavour level, score and cash go to the account server through the
// UserAccountApi plugged in with SetAccountApi.
#pragma once

#include <cstdint>
#include <string>

class UserAccountApi;

class UserData {
 public:
  /// Energy points granted by one rewarded video.
  static constexpr int ENERGY_COUNT_PER_TIME = 2;

  // Level and level score.
  /// The current level (next to play), from 1. Lorvane: the cached server record's rank.
  static int GetCurrentLevel();
  /// Stores the level ("USER_LEVEL"); Lorvane also updates the cached record and the server. Raises
  /// "LEVEL_CHANGED".
  static void SetCurrentLevel(int level);
  /// Stores `score` for `level` ("LEVEL_SCORE_<level>"), replacing any earlier value.
  static void AddLevelScore(int level, int score);
  /// The score stored for `level`, 0 when none.
  static int GetLevelScore(int level);
  /// Deletes the score of `level`.
  static void ClearLevelScore(int level);

  // Score and cash.
  /// The score balance. Lorvane: the cached record's pointBalance.
  static int GetTotalScore();
  /// Adds to the score (never below 0) and raises "SCORE_CHANGED"; Lorvane: credits a positive amount
  /// on the server and stores and raises once it confirms.
  static void AddTotalScore(int score);
  /// Lowers the score (never below 0, local key only in every flavour); raises "SCORE_CHANGED".
  static void RemoveTotalScore(int score);
  /// The cash balance in cents. Lorvane: the cached record's cashBalance.
  static int GetTotalCash();
  /// Adds cents (no lower bound) and raises "CASH_CHANGED"; Lorvane: as AddTotalScore.
  static void AddTotalCash(int cash);

  // Energy (0 to SettingsData::GetMaxEnergyCount()).
  /// Energy points; 1 at first start.
  static int GetEnergy();
  /// Adds energy; at the ceiling stores 99 and deletes "LAST_ENERGY_TIME". Raises "ENERGY_CHANGED_ADD".
  static void AddEnergy(int count);
  /// Removes energy (kept within 0..99). Raises "ENERGY_CHANGED_REDUCE".
  static void RemoveEnergy(int count);
  /// True at 99 points.
  static bool IsFullEnergy();
  /// Seconds left in the current restore period ("LAST_ENERGY_TIME"); `fallback` when absent (the
  /// restore timer reads 600, the energy display 0).
  static int GetLastEnergyTime(int fallback);
  /// Stores the seconds left in the restore period.
  static void SetLastEnergyTime(int seconds);
  /// Ends the stored restore period (the next one starts with a full period).
  static void DeleteLastEnergyTime();
  /// Local time of the last pause or quit ("LAST_PAUSE_TIME"); now when absent.
  static std::string GetLastPauseTime();
  /// Stores the local time text of a pause or quit.
  static void SetLastPauseTime(const std::string& dateText);

  // Switches (all on at first start).
  static void SetMusic(bool bOpen);   ///< background music on or off
  static void SetSound(bool bOpen);   ///< sound effects on or off
  static void SetShock(bool bShock);  ///< vibration on or off
  static bool GetMusic();             ///< background music on
  static bool GetSound();             ///< sound effects on
  static bool GetShock();             ///< vibration on

  // Privacy.
  /// The player agreed to the privacy terms.
  static bool HasAgreePrivacy();
  /// The choice has not been made for the running version.
  static bool IsShowPrivacy();
  /// True when the player agreed to the privacy policy of the running version (analytics may run).
  static bool HasAgreePrivacyForThisVersion();
  /// Records agreement for the running version, raises "AGREE_PRIVACY" and tells the platform side.
  static void AgreePrivacy();
  /// Tells the platform side that this version's privacy policy was agreed to ("agreePrivacy" of
  /// "com.tarnwick.utils.UtilSystem" with the running version).
  static void SyncAgreePrivacy();
  /// Records refusal for the running version; raises nothing.
  static void DisAgreePrivacy();

  // Delivery address.
  static void SetName(const std::string& name);        ///< delivery contact name
  static void SetPhone(const std::string& phone);      ///< delivery telephone number
  static void SetAddress(const std::string& address);  ///< delivery address
  static std::string GetName();                        ///< contact name, empty when none
  static std::string GetPhone();                       ///< telephone number, empty when none
  static std::string GetAddress();                     ///< address, empty when none
  /// Deletes name, phone and address.
  static void ClearAddressData();

  /// The device's unique identifier without its "-" characters.
  static std::string GetUserID();

  // Counters.
  static void AddWordTotalNum();     ///< one more idiom word solved in total
  static void AddTodayTotalNum();    ///< one more idiom word solved today
  static void AddTodayLevelCount();  ///< one more level played today
  static int GetWordTotalNum();      ///< idiom words solved in total
  static int GetTodayTotalNum();     ///< idiom words solved today
  static int GetTodayLevelCount();   ///< levels played today
  static void UpgradeHouseLevel();   ///< house level + 1
  static void UpgradeHeroLevel();    ///< hero level + 1
  static int GetHouseLevel();        ///< house upgrade level, 1 at first
  static int GetHeroLevel();         ///< hero upgrade level, 1 at first

  // Flags and values written by the panels.
  static bool IsGuideShown();        ///< the guide panel has been closed once ("GUIDE_SHOW")
  static void SetGuideShown();       ///< records that the guide was closed
  static bool IsFirstLoginShown();   ///< the first-login reward was shown ("FIRST_LOGIN")
  static void SetFirstLoginShown();  ///< records that the first-login reward was shown
  static bool HasAttentionGzh();     ///< the follow button was pressed ("ATTENTION_GZH")
  static void SetAttentionGzh();     ///< records the follow button press
  /// Stores the IP location ("LOC_PROVINCE", "LOC_CITY", "LOC_DISTRICT").
  static void SetLocation(const std::string& province, const std::string& city, const std::string& district);
  static std::string GetLocProvince();  ///< stored province, empty when none
  static std::string GetLocCity();      ///< stored city, empty when none
  static std::string GetLocDistrict();  ///< stored district, empty when none
  static int GetSignNum();              ///< the task panel's sign-in counter ("signNum")
  static void SetSignNum(int count);    ///< stores the sign-in counter
  static std::string GetSignData();     ///< the task panel's sign-in date ("signData"), empty when none
  static void SetSignData(const std::string& dateText);  ///< stores the sign-in date text
  static void DeleteSignState();                         ///< deletes "signNum" and "signData" (a new series)

  /// The stored user id ("USER_ID"), empty before the first login.
  static std::string GetStoredUserId();
  /// The stored session token ("TOKEN"), empty before the first login. A secret: never log it.
  static std::string GetStoredToken();

  /// Goes up whenever a stored value changes (the Lorvane record is stored whenever it changes), so a
  /// display that saw the same count has nothing new to read.
  static uint64_t ChangeCount();

  /// The account server link of the Lorvane flavour (not owned; null removes it).
  static void SetAccountApi(UserAccountApi* api);
};
