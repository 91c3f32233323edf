#pragma once

#include "ads/AdPlugin.h"

namespace ads {

// The stand-in for builds without an ad network: it never loads an ad, so it never calls the
// listener, and a show has nothing to present.
class NoAdsPlugin final : public AdPlugin {
public:
    void initialise() override {}
    void setListener(AdListener* listener) override { listener_ = listener; }
    void cache(const std::string&) override {}
    void show(const std::string&) override {}

    AdListener* listener() const { return listener_; }

private:
    AdListener* listener_ = nullptr;
};

}  // namespace ads
