// The envelope of every account server reply: "code", "content", "sign", and the typed "data".
// Keys a type does not declare are ignored; absent ones keep their defaults ("data": none).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "economy/api/AccountEntities.h"
#include "economy/api/GoodEntities.h"
#include "economy/api/WithDrawEntities.h"
#include "shell/JsonReader.h"
#include "shell/UserInfoEntity.h"

class RespBase {
 public:
  int code = 0;         ///< 200 on success
  std::string content;  ///< the message for the player when the call failed
  std::string sign;     ///< the server's signature (not checked)

  /// True exactly when "code" is 200.
  bool isCorrect() const { return code == 200; }
  /// Fills the envelope fields.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// An envelope whose "data" is a T.
template <class T>
class RespBaseTemplate : public RespBase {
 public:
  std::optional<T> data;  ///< none when the reply has no "data"

  /// Fills the envelope and its data.
  void ReadJson(JsonReader& r, const nlohmann::json& j) {
    RespBase::ReadJson(r, j);
    r.Member(j, "data", data);
  }
};

/// Reply of login and profile update.
class RespUserInfo : public RespBaseTemplate<UserInfoEntity> {
 public:
  /// As the template, but a balance written as a text that is no number fails the read.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

using RespTaskInfo = RespBaseTemplate<TaskInfoEntity>;                        ///< reply of QueryUserTask
using RespQueryBalance = RespBaseTemplate<QueryBalanceEntity>;                ///< reply of QueryBalance
using RespAddBalance = RespBaseTemplate<AddBalanceEntity>;                    ///< reply of AddBalance
using QueryGoodTransEntity = RespBaseTemplate<std::vector<GoodTransEntity>>;  ///< the player's orders
