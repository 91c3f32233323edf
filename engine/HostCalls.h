#pragma once

#include <string>

namespace engine {

// A static method of the host application, found by the host-call service.
struct HostMethod {
    int classRef = 0;  // the class reference the lookup took; released with releaseClass
    int methodId = 0;  // 0 when nothing was found
};

// Calls from the game into its host application (share, rate, more apps on the desktop).
class HostCalls {
public:
    virtual ~HostCalls() = default;

    // Looks up a static method by class path, name and signature (the game only uses "()V").
    // Returns false and leaves `out` untouched when the host has no such method.
    virtual bool findStaticMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                                  HostMethod& out) = 0;
    virtual void callStaticVoidMethod(const HostMethod& method) = 0;
    virtual void releaseClass(const HostMethod& method) = 0;
};

}  // namespace engine
