#pragma once

#include <string>

namespace ads {

// Events of the ad plug-in, each naming the placement first. Every callback does nothing unless
// a listener overrides it.
class AdListener {
public:
    virtual ~AdListener() = default;

    virtual void adViewDidReceiveAd(const std::string& name) { (void)name; }
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
        (void)name;
        (void)message;
    }
    virtual void adViewWillPresentScreen(const std::string& name) { (void)name; }
    virtual void adViewDidDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillLeaveApplication(const std::string& name) { (void)name; }
    virtual void reward(const std::string& name, const std::string& currency, double amount) {
        (void)name;
        (void)currency;
        (void)amount;
    }
};

}  // namespace ads
