// Two key names of the persistent store that several parts of the game share.
#pragma once

class StoreKeyConst {
 public:
  static constexpr const char* USER_INFO_ENTITY = "USER_INFO_ENTITY";  ///< the saved server user record
  static constexpr const char* ATTENTION_GZH = "ATTENTION_GZH";        ///< the official account was followed
};
