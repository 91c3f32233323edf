/*
 * Answers loaded ads by calling back into whichever plug-in is current at that moment, and issues
 * the game's requests.
 */
#include "ads/IMListener.h"

#include "ads/AdPlugin.h"

namespace ads {

void IMListener::adViewDidReceiveAd(const std::string& name) {
    if (name == kHomePlacement) {
        adPlugin().show(kHomePlacement);
    } else if (name == kGameOverPlacement) {
        adPlugin().cache(kGameOverPlacement);
    }
}

IMListener& gameListener() {
    static IMListener listener;
    return listener;
}

void requestInterstitial(const char* placement) {
    AdPlugin& plugin = adPlugin();
    plugin.cache(placement);
    plugin.show(placement);
    // An event sent from inside cache or show above reaches the listener set earlier, if any.
    plugin.setListener(&gameListener());
}

}  // namespace ads
