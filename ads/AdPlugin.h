#pragma once

#include <string>

namespace ads {

class AdListener;

// The interstitial ad service, called by placement name ("home", "gameover").
class AdPlugin {
public:
    virtual ~AdPlugin() = default;

    virtual void initialise() = 0;
    // The plug-in keeps the pointer (not owned) and sends later events to it; a later call
    // replaces it. The listener must stay valid while it is installed.
    virtual void setListener(AdListener* listener) = 0;
    // Starts loading the placement's interstitial.
    virtual void cache(const std::string& placement) = 0;
    // Shows the placement's interstitial if one has loaded; otherwise nothing happens.
    virtual void show(const std::string& placement) = 0;
};

// The plug-in the game talks to. The host installs one before launch (not owned); until then,
// and after uninstalling, a stand-in that never loads an ad answers.
AdPlugin& adPlugin();
void installAdPlugin(AdPlugin* plugin);

}  // namespace ads
