// Task codes sent to the account server in "taskCode".
#pragma once

class TaskCodeConst {
 public:
  static constexpr const char* TASK_CODE_SIGN = "6000";  ///< the daily sign-in task
  static constexpr const char* TASK_NEW_USER = "6001";   ///< the new-user task
  static constexpr const char* TASK_LEVEL = "6010";      ///< every points or cash credit from play
};
