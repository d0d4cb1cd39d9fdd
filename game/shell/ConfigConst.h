// Two switch-config server settings that nothing reads (the addresses in use are "switchUrl" and
// "configUrl"); kept as settings of the Config document rather than literals.
#pragma once

#include <string>

class ConfigConst {
 public:
  /// Base address of the switch-config server ("serverUrl" of Config, empty when absent).
  static std::string s_server_url();
  /// Directory name on that server ("serverDir" of Config, empty when absent).
  static std::string s_server_dir();
};
