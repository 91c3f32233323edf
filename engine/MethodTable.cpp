/*
 * Keeps the host's actions in a list that only grows, so a method id, which is a position plus
 * one, stays valid as more are offered. A caller looks a method up, calls it by that id and then
 * releases it; the class reference is just a count.
 */
#include "engine/MethodTable.h"

#include "engine/Log.h"

namespace engine {

void MethodTable::offer(const std::string& classPath, const std::string& name, const std::string& signature,
                        std::function<void()> action) {
    methods_.push_back({classPath, name, signature, std::move(action)});
}

bool MethodTable::findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                                   HostMethod& out) {
    for (std::size_t i = 0; i < methods_.size(); ++i) {
        const Method& method = methods_[i];
        // All three strings must match; of duplicates, the first offered wins.
        if (method.classPath == classPath && method.name == name && method.signature == signature) {
            out.classRef = 1;
            out.methodId = static_cast<int>(i) + 1;
            ++held_;
            return true;
        }
    }
    return false;
}

void MethodTable::callStaticVoidMethod(const HostMethod& method) {
    // Valid ids run from 1 to the table's size, so a failed lookup's 0 stops here.
    if (method.methodId < 1 || static_cast<std::size_t>(method.methodId) > methods_.size()) {
        log("host: call of an unknown method %d ignored", method.methodId);
        return;
    }
    const auto& action = methods_[static_cast<std::size_t>(method.methodId) - 1].action;
    if (action) {
        action();
    }
}

void MethodTable::releaseClass(const HostMethod& method) {
    if (method.classRef != 0 && held_ > 0) {
        --held_;
    }
}

}  // namespace engine
