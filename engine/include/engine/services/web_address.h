// The one check for an address that comes from outside (remote configuration, server replies, a
// scene setting) before anything opens it: in the browser, in the host's web view.
#pragma once

#include <string_view>

namespace engine {

/// True for an absolute http or https address with a host, without control characters, spaces or
/// embedded credentials ("user:pass@").
bool IsSafeWebAddress(std::string_view url);

}  // namespace engine
