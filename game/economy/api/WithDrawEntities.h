// Records of the account server's withdrawal and transaction replies (JSON key = field name).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class JsonReader;

/// One withdrawal option.
class WithDrawEntity {
 public:
  int cashAmount = 0;    ///< cents
  int days = 0;          ///< sign-in days it needs
  std::string taskCode;  ///< code sent back to withdraw it

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// The withdrawal panel's data (QueryWithDraw).
class QueryWithDrawEntity {
 public:
  std::string userId;                              ///< account id
  bool isNewUser = false;                          ///< the new-user option is still open
  bool isSignDay = false;                          ///< signed in today
  int serialDay = 0;                               ///< days in the sign-in series
  int cashBalance = 0;                             ///< cash in cents
  std::vector<WithDrawEntity> quickWithdrawData;   ///< quick options
  std::vector<WithDrawEntity> normalWithdrawData;  ///< normal options

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// One cash transaction (AddCashTrans).
class CashTransEntity {
 public:
  std::string id;              ///< transaction id
  std::string userId;          ///< account id
  int sum = 0;                 ///< cents (negative for a withdrawal)
  std::string source;          ///< server's kind of source
  std::string taskCode;        ///< task or option code
  std::string taskDesc;        ///< its description
  int balanceNow = 0;          ///< cash after the transaction
  std::string withdrawType;    ///< server's kind of withdrawal
  std::string transSerialNum;  ///< payment serial number
  std::string createTime;      ///< as the server writes it
  std::string updateTime;      ///< as the server writes it

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// One points transaction.
class PointTransEntity {
 public:
  std::string id;          ///< transaction id
  std::string userId;      ///< account id
  int sum = 0;             ///< points
  std::string source;      ///< server's kind of source
  std::string taskCode;    ///< task code
  std::string taskDesc;    ///< its description
  int balanceNow = 0;      ///< points after the transaction
  std::string createTime;  ///< as the server writes it
  std::string updateTime;  ///< as the server writes it
  std::string desc;        ///< free text

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// A page of withdrawals or cash transactions; the page number's key is "pageInde".
class QueryWithDrawTransEntity {
 public:
  int pageInde = 0;                        ///< current page (key spelled so)
  int pageSum = 0;                         ///< number of pages
  int pageSize = 0;                        ///< rows per page
  int recordSum = 0;                       ///< rows in all
  std::vector<WithDrawEntity> recordList;  ///< this page's rows

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};

/// A page of points transactions (reserved; no operation asks for it).
class QueryPointTransEntity {
 public:
  int pageInde = 0;                          ///< current page (key spelled so)
  int pageSum = 0;                           ///< number of pages
  int pageSize = 0;                          ///< rows per page
  int recordSum = 0;                         ///< rows in all
  std::vector<PointTransEntity> recordList;  ///< this page's rows

  /// Fills the record from its JSON object.
  void ReadJson(JsonReader& r, const nlohmann::json& j);
};
