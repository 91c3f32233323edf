#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/HostMethodTable.h"

namespace engine {

// Host calls as every host offers them: a table of static methods by class path, name and
// signature, each run on the calling thread when called. What the methods do is the host's to
// say.
class MethodTable final : public HostMethodTable {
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

}  // namespace engine
