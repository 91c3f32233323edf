#include "engine/sdl/SdlHostCalls.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace engine::sdl {

void SdlHostCalls::offer(const std::string& classPath, const std::string& name, const std::string& signature,
                         std::function<void()> action) {
    methods_.push_back({classPath, name, signature, std::move(action)});
}

bool SdlHostCalls::findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                                    HostMethod& out) {
    for (std::size_t i = 0; i < methods_.size(); ++i) {
        const Method& method = methods_[i];
        if (method.classPath == classPath && method.name == name && method.signature == signature) {
            out.classRef = 1;
            out.methodId = static_cast<int>(i) + 1;
            ++held_;
            return true;
        }
    }
    return false;
}

void SdlHostCalls::callStaticVoidMethod(const HostMethod& method) {
    if (method.methodId < 1 || static_cast<std::size_t>(method.methodId) > methods_.size()) {
        log("host: call of an unknown method %d ignored", method.methodId);
        return;
    }
    const auto& action = methods_[static_cast<std::size_t>(method.methodId) - 1].action;
    if (action) {
        action();
    }
}

void SdlHostCalls::releaseClass(const HostMethod& method) {
    if (method.classRef != 0 && held_ > 0) {
        --held_;
    }
}

bool isWebAddress(const std::string& address) {
    std::string scheme;
    const auto colon = address.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    scheme = address.substr(0, colon);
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
        // Control bytes shown as '?', so the refusal stays one line whatever the setting holds.
        std::string shown = address;
        std::replace_if(
            shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
        log("host: the %s \"%s\" is not an http or https address; not opened", what, shown.c_str());
        return false;
    }
    if (open) {
        return open(address);
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        log("host: cannot open the %s \"%s\" (%s)", what, address.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::sdl
