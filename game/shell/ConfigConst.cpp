/*
 * Every call reads Config afresh, so a reload shows at once.
 */
#include "shell/ConfigConst.h"

#include "shell/Config.h"

std::string ConfigConst::s_server_url() { return Config::GetConfig(Config::serverUrl, ""); }

std::string ConfigConst::s_server_dir() { return Config::GetConfig(Config::serverDir, ""); }
