/*
 * Appends an entry to one shared log for each plug-in call, so the order across kinds is kept, and
 * lets a test play the network by sending events to the listener last set. A delivery is not
 * logged itself, but a listener that answers by calling this plug-in adds entries. Clearing the
 * log leaves the listener in place.
 */
#include "ads/RecordingAdPlugin.h"

#include <algorithm>

#include "ads/AdListener.h"

namespace ads {

void RecordingAdPlugin::initialise() { calls_.push_back({Call::Kind::Initialise, {}, nullptr}); }

void RecordingAdPlugin::setListener(AdListener* listener) {
    listener_ = listener;
    // A null listener is logged as well; deliveries after it do nothing.
    calls_.push_back({Call::Kind::SetListener, {}, listener});
}

void RecordingAdPlugin::cache(const std::string& placement) {
    calls_.push_back({Call::Kind::Cache, placement, nullptr});
}

void RecordingAdPlugin::show(const std::string& placement) { calls_.push_back({Call::Kind::Show, placement, nullptr}); }

// Repeats are kept, and kinds that carry no placement give one empty string per call.
std::vector<std::string> RecordingAdPlugin::placements(Call::Kind kind) const {
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        if (call.kind == kind) {
            names.push_back(call.placement);
        }
    }
    return names;
}

// Equals the size of placements(kind), without copying the names.
int RecordingAdPlugin::count(Call::Kind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const Call& c) { return c.kind == kind; }));
}

void RecordingAdPlugin::deliverReceived(const std::string& placement) {
    if (listener_ != nullptr) {
        // The listener may call cache or show on this object before returning, which grows calls_
        // and can invalidate references into it.
        listener_->adViewDidReceiveAd(placement);
    }
}
void RecordingAdPlugin::deliverFailed(const std::string& placement, const std::string& message) {
    if (listener_ != nullptr) {
        listener_->adViewDidFailToReceiveAdWithError(placement, message);
    }
}
void RecordingAdPlugin::deliverWillPresent(const std::string& placement) {
    if (listener_ != nullptr) {
        listener_->adViewWillPresentScreen(placement);
    }
}
void RecordingAdPlugin::deliverDidDismiss(const std::string& placement) {
    if (listener_ != nullptr) {
        listener_->adViewDidDismissScreen(placement);
    }
}
void RecordingAdPlugin::deliverWillDismiss(const std::string& placement) {
    if (listener_ != nullptr) {
        listener_->adViewWillDismissScreen(placement);
    }
}
void RecordingAdPlugin::deliverWillLeave(const std::string& placement) {
    if (listener_ != nullptr) {
        listener_->adViewWillLeaveApplication(placement);
    }
}
void RecordingAdPlugin::deliverReward(const std::string& placement, const std::string& currency, double amount) {
    if (listener_ != nullptr) {
        listener_->reward(placement, currency, amount);
    }
}

}  // namespace ads
