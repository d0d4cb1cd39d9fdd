// What the local player record needs from the account server in the Lorvane flavour, where level,
// score and cash live on the server. The account API plugs an implementation in with
// UserData::SetAccountApi; without one those changes are refused with a log line.
#pragma once

#include <functional>
#include <string>

class UserAccountApi {
 public:
  /// Called with the confirmed balances after the server accepted a credit.
  using BalanceConfirmed = std::function<void(int pointBalance, int cashBalance)>;

  virtual ~UserAccountApi() = default;
  /// Sends `remarkJson` ({"rank": n}) as the profile's remark, every other profile field empty;
  /// the answer is not used.
  virtual void UpdateRemark(const std::string& remarkJson) = 0;
  /// Credits `pointSum` points and `cashAmount` cents under `taskCode`. Once the server confirms (and
  /// the cached record holds the new balances) `confirmed` runs; a failure never calls it.
  virtual void AddBalance(const std::string& taskCode, int pointSum, int cashAmount,
                          BalanceConfirmed confirmed) = 0;
};
