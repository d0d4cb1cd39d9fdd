// The process-wide copy of the player's record on the account server, saved on the device as JSON
// under "USER_INFO_ENTITY" (with "USER_ID" and "TOKEN" for the request headers).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "shell/GameInfoEntity.h"

class JsonReader;

class UserInfoEntity {
 public:
  std::string userId;                    ///< account id
  int sex = 0;                           ///< profile
  std::string province;                  ///< profile
  std::string city;                      ///< profile
  std::string nickName;                  ///< profile
  std::string county;                    ///< profile
  std::string headUrl;                   ///< avatar picture address
  std::string alipayId;                  ///< Alipay account for withdrawals
  std::string createTime;                ///< as the server writes it
  std::string updateTime;                ///< as the server writes it
  std::string phoneNum;                  ///< profile
  std::string token;                     ///< session token (secret: never logged)
  int userType = 0;                      ///< account kind
  std::string status;                    ///< account status
  int cashBalance = 0;                   ///< cash in cents
  int pointBalance = 0;                  ///< points (the game's score)
  int signSerialDay = 0;                 ///< days in the current sign-in series
  std::string openId;                    ///< WeChat identifier
  std::string unionId;                   ///< WeChat identifier
  std::optional<GameInfoEntity> remark;  ///< the game's state on the server; may be absent

  /// The cached record; null until the main menu first loads it.
  static std::shared_ptr<UserInfoEntity> Instance;
  /// `Instance` (may be null).
  static UserInfoEntity* GetInstance();
  /// True when a record is saved ("USER_INFO_ENTITY" exists): the player has logged in.
  static bool HasLogin();
  /// `Instance` becomes the saved record, or an empty one without a saved record. A saved text that
  /// does not read logs an error and gives an empty record; the stored text is left as it was.
  static void LoadFromLocal();
  /// Saves this record (all fields, `remark` included), stores "USER_ID" and "TOKEN", logs "Info:"
  /// with the token and ids hidden, and makes a copy of it the `Instance`.
  void SaveToLocal() const;
  /// `remark.rank`; creates a remark with rank 1 when absent.
  int GetLevel();

  /// Fills the record from the server's JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
  /// The JSON object of every field; `remark` is null when absent.
  nlohmann::ordered_json ToJson() const;
  /// ToJson with a non-empty token, open id and union id replaced by "***", for logs.
  std::string ToLogText() const;
};
