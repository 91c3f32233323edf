#pragma once

#include <functional>
#include <string>

#include "engine/HostCalls.h"

namespace engine {

// Host calls whose methods the host itself fills in before the game runs: what every backend's
// table of static methods is. The game only looks methods up and calls them (HostCalls).
class HostMethodTable : public HostCalls {
public:
    // Makes a static method available by class path, name and signature; `action` runs when the
    // game calls it.
    virtual void offer(const std::string& classPath, const std::string& name, const std::string& signature,
                       std::function<void()> action) = 0;
};

}  // namespace engine
