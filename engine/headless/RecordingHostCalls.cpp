/*
 * Plays the host's side of static method calls from a table that offer() fills. A lookup turns a
 * class path, name and signature into a handle, which later calls and releases use to find the
 * table entry again. Lookups, calls and releases go into one ordered record, and held_ counts the
 * handles found and not yet released.
 */
#include "engine/headless/RecordingHostCalls.h"

#include <cassert>

namespace engine::headless {

void RecordingHostCalls::offer(const std::string& classPath, const std::string& name, const std::string& signature,
                               std::function<void()> action) {
    methods_.push_back({classPath, name, signature, std::move(action), false});
}

void RecordingHostCalls::withdraw(const std::string& name) {
    for (Method& method : methods_) {
        // Marked, not erased: handles are positions in methods_, so removing an entry would shift
        // the later ones. A handle found earlier can still be called.
        method.withdrawn = method.withdrawn || method.name == name;
    }
}

bool RecordingHostCalls::findStaticMethod(const std::string& classPath, const std::string& name,
                                          const std::string& signature, HostMethod& out) {
    for (std::size_t i = 0; i < methods_.size(); ++i) {
        const Method& method = methods_[i];
        if (!method.withdrawn && method.classPath == classPath && method.name == name &&
            method.signature == signature) {
            records_.push_back({Record::Kind::Lookup, classPath, name, signature, true});
            out.classRef = 1;
            // The position plus one, so the entry at index 0 gets id 1 and callers subtract one.
            out.methodId = static_cast<int>(i) + 1;
            ++held_;
            return true;
        }
    }
    records_.push_back({Record::Kind::Lookup, classPath, name, signature, false});
    return false;
}

void RecordingHostCalls::callStaticVoidMethod(const HostMethod& method) {
    assert(method.methodId > 0 && static_cast<std::size_t>(method.methodId) <= methods_.size() &&
           "RecordingHostCalls::callStaticVoidMethod: not a method this host handed out");
    const Method& target = methods_[static_cast<std::size_t>(method.methodId) - 1];
    records_.push_back({Record::Kind::Call, target.classPath, target.name, target.signature, true});
    if (target.action) {
        // Runs a copy, since an action that calls offer() may reallocate methods_ and destroy the
        // stored function while it runs.
        const auto action = target.action;
        action();
    }
}

void RecordingHostCalls::releaseClass(const HostMethod& method) {
    // A zero classRef holds nothing, so nothing is recorded or counted down.
    if (method.classRef == 0) {
        return;
    }
    const Method& target = methods_[static_cast<std::size_t>(method.methodId) - 1];
    records_.push_back({Record::Kind::Release, target.classPath, target.name, target.signature, true});
    --held_;
}

std::vector<std::string> RecordingHostCalls::called() const {
    std::vector<std::string> names;
    for (const Record& record : records_) {
        if (record.kind == Record::Kind::Call) {
            names.push_back(record.name);
        }
    }
    return names;
}

}  // namespace engine::headless
