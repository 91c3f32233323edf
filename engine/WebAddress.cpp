/*
 * Checks the shape of an address and hands it to the caller's opener only if it passes. This is no
 * full URL parse: past the scheme, it looks at the first character of the host and for blanks and
 * control bytes.
 */
#include "engine/WebAddress.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace engine {

bool isWebAddress(const std::string& address) {
    std::string scheme;
    const auto colon = address.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    scheme = address.substr(0, colon);
    // Only this copy is lowered; the opener gets the address as written.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    const std::string rest = address.substr(colon + 3);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return false;
    }
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool openWebAddress(const std::string& address, const char* what, const std::function<bool(const std::string&)>& open) {
    if (!isWebAddress(address)) {
        // Control bytes spelled out, so the refusal stays one line whatever the setting holds.
        log("host: the %s \"%s\" is not an http or https address; not opened", what, printable(address).c_str());
        return false;
    }
    return open(address);
}

}  // namespace engine
