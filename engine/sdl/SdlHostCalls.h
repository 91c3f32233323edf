#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/HostMethodTable.h"

namespace engine::sdl {

// Host calls on the desktop: a table of static methods by class path, name and signature, each
// run on this thread when called. What the methods do is the host's to say.
class SdlHostCalls final : public HostMethodTable {
public:
    void offer(const std::string& classPath, const std::string& name, const std::string& signature,
               std::function<void()> action) override;

    bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                          HostMethod& out) override;
    void callStaticVoidMethod(const HostMethod& method) override;
    void releaseClass(const HostMethod& method) override;

    // Class references handed out by lookups and not released yet.
    int heldClassReferences() const { return held_; }

private:
    struct Method {
        std::string classPath, name, signature;
        std::function<void()> action;
    };
    std::vector<Method> methods_;
    int held_ = 0;
};

// Whether `address` is an absolute http or https address (scheme in any case, a host after
// "//", no spaces or control characters): the only kind the desktop opens.
bool isWebAddress(const std::string& address);

// Opens a web address through `open` (SDL_OpenURL when empty) if it is one; else refuses it
// with one log line. `what` names the setting in that line. True when it was handed on and the
// opener reported success.
bool openWebAddress(const std::string& address, const char* what,
                    const std::function<bool(const std::string&)>& open = {});

}  // namespace engine::sdl
