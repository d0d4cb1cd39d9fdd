// Records of the account server's balance, task and sign-in replies (JSON key = field name).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class JsonReader;

/// Balances of the player (QueryBalance).
class QueryBalanceEntity {
 public:
  std::string userId;    ///< account id
  int cashBalance = 0;   ///< cash in cents
  int pointBalance = 0;  ///< points

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// A credit and the balances after it (AddBalance).
class AddBalanceEntity {
 public:
  std::string userId;    ///< account id
  std::string taskCode;  ///< the task credited under
  std::string taskDesc;  ///< the task's description
  int cashBalance = 0;   ///< cash in cents after the credit
  int pointBalance = 0;  ///< points after the credit

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// Balances as a task query would give them (declared; no operation returns it).
class QueryUserTaskEntity {
 public:
  std::string userId;    ///< account id
  int cashBalance = 0;   ///< cash in cents
  int pointBalance = 0;  ///< points

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// Whether the player has done a task (QueryUserTask).
class TaskInfoEntity {
 public:
  std::string userId;      ///< account id
  std::string taskCode;    ///< the task asked about
  bool isDone = false;     ///< done (for the sign-in task: today)
  std::string desc;        ///< the task's description
  std::string createTime;  ///< when it was done, as the server writes it

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// The award the server quotes for a task at a level (QueryAward).
class TaskAwardEntity {
 public:
  std::string userId;    ///< account id
  std::string taskCode;  ///< the task asked about
  std::string taskDesc;  ///< the task's description
  int cashAmount = 0;    ///< cents
  int pointSum = 0;      ///< points

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// The daily sign-in series (QuerySignToday, SignToday).
class SignInfoEntity {
 public:
  bool isSignDay = false;  ///< already signed in today
  int serialDay = 0;       ///< days in the current series

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
