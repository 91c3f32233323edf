/*
 * Keeps a process-wide pointer to the application object made last; its destructor clears the
 * pointer only if still its own.
 */
#include "engine/ApplicationBase.h"

namespace engine {
namespace {
ApplicationBase* currentApplication = nullptr;
}

ApplicationBase::ApplicationBase() { currentApplication = this; }

ApplicationBase::~ApplicationBase() {
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

ApplicationBase* ApplicationBase::current() { return currentApplication; }

}  // namespace engine
