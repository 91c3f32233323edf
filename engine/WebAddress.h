#pragma once

#include <functional>
#include <string>

namespace engine {

// Whether `address` is an absolute http or https address (scheme in any case, a host after
// "//", no spaces or control characters): the only kind a host opens.
bool isWebAddress(const std::string& address);
// Opens a web address through `open` if it is one; else refuses it with one log line. `what`
// names the setting in that line. True when it was handed on and the opener reported success.
bool openWebAddress(const std::string& address, const char* what, const std::function<bool(const std::string&)>& open);

}  // namespace engine
