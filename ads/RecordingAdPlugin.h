#pragma once

#include <string>
#include <vector>

#include "ads/AdPlugin.h"

namespace ads {

// The test double of the ad plug-in: records every call, and delivers any of the seven events
// to the installed listener on request, as a real network would when an ad loads or closes.
class RecordingAdPlugin final : public AdPlugin {
public:
    struct Call {
        enum class Kind { Initialise, SetListener, Cache, Show };
        Kind kind = Kind::Initialise;
        std::string placement;           // Cache, Show
        AdListener* listener = nullptr;  // SetListener

        friend bool operator==(const Call&, const Call&) = default;
    };

    void initialise() override;
    void setListener(AdListener* listener) override;
    void cache(const std::string& placement) override;
    void show(const std::string& placement) override;

    AdListener* listener() const { return listener_; }
    const std::vector<Call>& calls() const { return calls_; }
    // The placements of the calls of one kind, in order.
    std::vector<std::string> placements(Call::Kind kind) const;
    int count(Call::Kind kind) const;
    void clear() { calls_.clear(); }

    // Each delivers one event to the installed listener; without a listener nothing happens.
    void deliverReceived(const std::string& placement);
    void deliverFailed(const std::string& placement, const std::string& message);
    void deliverWillPresent(const std::string& placement);
    void deliverDidDismiss(const std::string& placement);
    void deliverWillDismiss(const std::string& placement);
    void deliverWillLeave(const std::string& placement);
    void deliverReward(const std::string& placement, const std::string& currency, double amount);

private:
    AdListener* listener_ = nullptr;
    std::vector<Call> calls_;
};

}  // namespace ads
