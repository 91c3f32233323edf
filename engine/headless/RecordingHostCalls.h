#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/HostMethodTable.h"

namespace engine::headless {

// Host calls without a host application: a table of methods offered by class path, name and
// signature, and a record of every lookup, call and release.
class RecordingHostCalls final : public HostMethodTable {
public:
    struct Record {
        enum class Kind { Lookup, Call, Release };
        Kind kind = Kind::Lookup;
        std::string classPath;
        std::string name;
        std::string signature;
        bool found = false;  // Lookup only
    };

    // `action` may be empty: the call is then only recorded.
    void offer(const std::string& classPath, const std::string& name, const std::string& signature,
               std::function<void()> action) override;
    void withdraw(const std::string& name);

    bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                          HostMethod& out) override;
    void callStaticVoidMethod(const HostMethod& method) override;
    void releaseClass(const HostMethod& method) override;

    const std::vector<Record>& records() const { return records_; }
    // Names of the methods called, in order.
    std::vector<std::string> called() const;
    // Class references taken by lookups and not yet released.
    int heldClassReferences() const { return held_; }

private:
    struct Method {
        std::string classPath, name, signature;
        std::function<void()> action;
        bool withdrawn = false;
    };

    std::vector<Method> methods_;
    std::vector<Record> records_;
    int held_ = 0;
};

}  // namespace engine::headless
