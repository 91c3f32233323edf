// The ad plug-in as the game sees it: the process-wide slot, the stand-in and the test double.

#include <gtest/gtest.h>

#include "ads/AdListener.h"
#include "ads/NoAdsPlugin.h"
#include "ads/RecordingAdPlugin.h"

namespace tests {
namespace {

// Writes one line per event it receives.
class ListenerSpy final : public ads::AdListener {
public:
    // In order of arrival. The tests compare whole lines, so the wording built below is part of
    // what they check.
    std::vector<std::string> events;

    void adViewDidReceiveAd(const std::string& name) override { events.push_back("received " + name); }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override {
        events.push_back("failed " + name + ": " + message);
    }
    void adViewWillPresentScreen(const std::string& name) override { events.push_back("will present " + name); }
    void adViewDidDismissScreen(const std::string& name) override { events.push_back("did dismiss " + name); }
    void adViewWillDismissScreen(const std::string& name) override { events.push_back("will dismiss " + name); }
    void adViewWillLeaveApplication(const std::string& name) override { events.push_back("will leave " + name); }
    void reward(const std::string& name, const std::string& currency, double amount) override {
        // The amount is cut to a whole number, so 5.0 is written as "5"; std::to_string on the
        // double itself would give "5.000000".
        events.push_back("reward " + name + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
};

// One delivery and the line it must leave in the spy. The lambdas in the table capture nothing, so
// they convert to this plain function pointer.
struct EventCase {
    const char* expected;
    void (*deliver)(ads::RecordingAdPlugin&);
};

TEST(RecordingAdPlugin, DeliversEachOfTheSevenEventsToTheInstalledListener) {
    const EventCase cases[] = {
        {"received home", [](ads::RecordingAdPlugin& p) { p.deliverReceived("home"); }},
        {"failed gameover: no fill", [](ads::RecordingAdPlugin& p) { p.deliverFailed("gameover", "no fill"); }},
        {"will present home", [](ads::RecordingAdPlugin& p) { p.deliverWillPresent("home"); }},
        {"did dismiss home", [](ads::RecordingAdPlugin& p) { p.deliverDidDismiss("home"); }},
        {"will dismiss gameover", [](ads::RecordingAdPlugin& p) { p.deliverWillDismiss("gameover"); }},
        {"will leave home", [](ads::RecordingAdPlugin& p) { p.deliverWillLeave("home"); }},
        {"reward home coins 5", [](ads::RecordingAdPlugin& p) { p.deliverReward("home", "coins", 5.0); }},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // A new plug-in for each row, so no listener is left over from the row before.
        ads::RecordingAdPlugin plugin;
        c.deliver(plugin);  // no listener yet: nothing to deliver to, and no crash
        ListenerSpy spy;
        plugin.setListener(&spy);
        // The same event a second time. The spy must end with one line, not two, which shows that
        // the delivery made before it was installed was dropped and not kept for it.
        c.deliver(plugin);
        EXPECT_EQ(spy.events, (std::vector<std::string>{c.expected}));
    }
}

TEST(RecordingAdPlugin, RecordsCallsInOrderAndALaterListenerReplacesTheFirst) {
    ads::RecordingAdPlugin plugin;
    ListenerSpy first, second;
    plugin.initialise();
    plugin.cache("home");
    plugin.show("home");
    plugin.setListener(&first);
    plugin.setListener(&second);
    using Call = ads::RecordingAdPlugin::Call;
    // Comparing the whole list fixes the order and rules out extra entries. The listener address
    // tells the two SetListener calls apart.
    EXPECT_EQ(plugin.calls(), (std::vector<Call>{{Call::Kind::Initialise, {}, nullptr},
                                                 {Call::Kind::Cache, "home", nullptr},
                                                 {Call::Kind::Show, "home", nullptr},
                                                 {Call::Kind::SetListener, {}, &first},
                                                 {Call::Kind::SetListener, {}, &second}}));
    plugin.deliverReceived("home");
    EXPECT_TRUE(first.events.empty());
    EXPECT_EQ(second.events.size(), 1u);
}

TEST(AdPluginSlot, AnswersWithTheStandInUntilAPluginIsInstalled) {
    // The slot is shared by the whole process, so it is emptied first: the answer must not depend
    // on which tests ran before.
    ads::installAdPlugin(nullptr);
    // A cast of the address gives null for another type, where a cast of the reference would
    // throw.
    EXPECT_NE(dynamic_cast<ads::NoAdsPlugin*>(&ads::adPlugin()), nullptr);
    ads::RecordingAdPlugin plugin;
    ads::installAdPlugin(&plugin);
    ads::adPlugin().cache("gameover");
    EXPECT_EQ(plugin.placements(ads::RecordingAdPlugin::Call::Kind::Cache), (std::vector<std::string>{"gameover"}));
    // The slot still points at the local plug-in, which dies at the end of this scope. Emptying it
    // keeps later tests from reaching a dead object.
    ads::installAdPlugin(nullptr);
}

TEST(NoAdsPlugin, NeverLoadsAnAdSoItsListenerHearsNothing) {
    ads::NoAdsPlugin plugin;
    ListenerSpy spy;
    plugin.initialise();
    plugin.setListener(&spy);
    plugin.cache("home");
    plugin.show("home");
    // The listener is kept even though it hears nothing, so the empty event list is not the result
    // of a lost listener.
    EXPECT_EQ(plugin.listener(), &spy);
    EXPECT_TRUE(spy.events.empty());
}

}  // namespace
}  // namespace tests
