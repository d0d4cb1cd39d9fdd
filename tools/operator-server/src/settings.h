// The server's settings: shared salt, login rule, calendar, tasks, withdrawal tiers, goods and documents.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace opserver {

/// One withdrawal option: an amount that needs a number of sign-in days.
struct WithdrawTier {
  int cashAmount = 0;    ///< cents
  int days = 0;          ///< sign-in days the player needs in the current series
  std::string taskCode;  ///< code sent back by the game when it withdraws this tier
};

/// A task the game may credit balances under, with the award the server quotes for it.
struct TaskDef {
  std::string taskCode;     ///< "6000", "6001", "6010", ...
  std::string desc;         ///< shown in transaction records
  int pointSum = 0;         ///< points quoted (for the sign-in task: credited by each sign-in)
  int cashAmount = 0;       ///< cents quoted
  int cashEveryLevels = 0;  ///< when > 0, cash is quoted only for levels that are a multiple of it
};

/// One good of the shared catalogue (points shop on the account server and goods-order service).
struct GoodSeed {
  int64_t id = 0;         ///< positive
  std::string name;       ///< display name
  int price = 0;          ///< points
  int freight = 0;        ///< postage
  std::string poster;     ///< list picture; a path beginning with "/" is served by this server
  std::string posterBig;  ///< large picture, same rule
  std::string desc;       ///< short description
  std::string detail;     ///< long description
  std::string detailUrl;  ///< detail page address
  std::string remark;     ///< free text
  int type = 0;           ///< kind of good
  int priceOriginal = 0;  ///< price before reduction
  int position = 0;       ///< sort position
  int status = 1;         ///< status code
};

/// Everything the server is configured with; loaded once at start.
struct Settings {
  std::string salt;                       ///< signing salt, the same value as the game's
  std::string loginCodePrefix;            ///< a login code is this prefix plus the player key
  int utcOffsetHours = 8;                 ///< calendar of sign-in days and time texts
  int pageSize = 10;                      ///< rows per page of every paged reply
  std::vector<TaskDef> tasks;             ///< accepted task codes
  WithdrawTier newUserTier;               ///< the one-time tier of a new player
  std::vector<WithdrawTier> quickTiers;   ///< quick withdrawal options
  std::vector<WithdrawTier> normalTiers;  ///< normal withdrawal options
  std::vector<GoodSeed> goods;            ///< catalogue written to the store at start
  nlohmann::ordered_json switchList;      ///< switch list document (JSON array), keys in authored order
  nlohmann::ordered_json adConfig;        ///< ad weight document (JSON object), keys in authored order

  /// Reads settings from a JSON value; on failure returns nothing and names the bad key in `error`.
  static std::optional<Settings> FromJson(const nlohmann::ordered_json& doc, std::string* error);

  /// Reads settings from a JSON file; on failure returns nothing and says why in `error`.
  static std::optional<Settings> Load(const std::string& path, std::string* error);

  /// The task with this code, or null.
  const TaskDef* FindTask(const std::string& taskCode) const;
};

}  // namespace opserver
