/*
 * Remembers the most recently constructed Application for current(); a destructor clears that
 * pointer only if it is its own.
 */
#include "engine/Application.h"

namespace engine {
namespace {
Application* currentApplication = nullptr;
}

Application::Application() { currentApplication = this; }

Application::~Application() {
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::current() { return currentApplication; }

}  // namespace engine
