#pragma once

#include <stdlib.h>  // setenv, unsetenv

#include <cstdlib>
#include <optional>
#include <string>

namespace tests {

// Sets (or, given nothing, clears) one environment variable for as long as it lives, then puts
// back what was there before.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        apply(value);
    }
    ~ScopedEnvironment() { apply(old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // The variable's present value with `more` after a colon, or `more` alone when it is unset
    // or empty: for lists such as ASAN_OPTIONS.
    static std::string with(const char* name, const std::string& more) {
        const char* old = std::getenv(name);
        return old != nullptr && *old != '\0' ? std::string(old) + ":" + more : more;
    }

private:
    void apply(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace tests
