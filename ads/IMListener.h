#pragma once

#include "ads/AdListener.h"

namespace ads {

// The placements the game requests.
inline constexpr const char* kHomePlacement = "home";
inline constexpr const char* kGameOverPlacement = "gameover";

// The game's listener: a loaded "home" ad is shown at once, whatever scene runs; a loaded
// "gameover" ad only starts the next load (it is shown by the level map's own request). Every
// other event, and every other placement, is ignored.
class IMListener final : public AdListener {
public:
    void adViewDidReceiveAd(const std::string& name) override;
};

// The one listener of the run. Each request installs it again rather than a new one, so no
// listener is ever leaked and the installed one is always valid.
IMListener& gameListener();

// A placement's request: cache it, show it (nothing shows if none has loaded yet), and install
// the game's listener.
void requestInterstitial(const char* placement);

}  // namespace ads
