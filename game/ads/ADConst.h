// Code strings that callers pass with a rewarded video request (handed back to their callback).
#pragma once

class ADConst {
 public:
  static constexpr const char* CSJ_APP_ID = "";                          ///< unused
  static constexpr const char* DOUBLE_SCORE_CODE_ID = "DOUBLE_CODE_ID";  ///< double score
  static constexpr const char* DOUBLE_CASH_OR_SCORE_CODE_ID =
      "DOUBLE_CASH_OR_SCORE_CODE_ID";                          ///< double reward
  static constexpr const char* HINT_CODE_ID = "HINT_CODE_ID";  ///< hint
  static constexpr const char* ADD_ENGERY = "ADD_ENGERY";      ///< energy
};
