// What the game's share, rate and more-apps buttons do on the desktop.

#include <gtest/gtest.h>

#include "app/LibraryEntry.h"
#include "engine/WebAddress.h"
#include "tests/desktop/DesktopFixture.h"

namespace tests {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsAddressesCount) {
    const std::pair<const char*, bool> table[] = {
        {"https://casebook.example/rate", true},
        {"http://casebook.example/", true},
        {"HTTPS://casebook.example/x?y=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://casebook.example/", false},
        {"https://", false},
        {"https:///path", false},
        {"casebook.example/rate", false},
        {"https://casebook.example/a b", false},
        {"https://casebook.example/\n", false},
        {"", false},
        {"; rm -rf ~ https://x", false},
    };
    for (const auto& [address, web] : table) {
        EXPECT_EQ(engine::isWebAddress(address), web) << '"' << address << '"';
    }
}

// What the game asked the desktop to do, in the order of the calls, kept here in place of a real
// browser and clipboard.
struct Opened {
    std::vector<std::string> addresses;
    std::vector<std::string> clipboard;
};

// The two handlers hold a reference to opened, so it must outlive the game; the tests declare it
// before the game for that reason.
GameOptions recording(Opened& opened, std::string rate, std::string more) {
    GameOptions options;
    options.openUrl = [&opened](const std::string& address) {
        opened.addresses.push_back(address);
        return true;
    };
    options.setClipboard = [&opened](const std::string& text) {
        opened.clipboard.push_back(text);
        return true;
    };
    options.rateUrl = std::move(rate);
    options.moreAppsUrl = std::move(more);
    return options;
}

// Calls a host method the way the game does: look up, call, release.
bool callHost(DesktopGame& game, const char* name) {
    engine::HostCalls& calls = game.engine().hostCalls();
    engine::HostMethod method;
    // "()V" is the JNI signature of a method that takes nothing and returns nothing. A failed
    // lookup returns early, with no class to release.
    if (!calls.findStaticMethod(app::kHostActivityClass, name, "()V", method)) {
        return false;
    }
    calls.callStaticVoidMethod(method);
    calls.releaseClass(method);
    return true;
}

TEST(DesktopHostCalls, RateAndMoreAppsOpenTheirSettingsAddresses) {
    Opened opened;
    DesktopGame game(recording(opened, "https://rate.example/casebook", "http://more.example/"));
    ASSERT_TRUE(game.booted());
    EXPECT_TRUE(callHost(game, "openURL"));
    EXPECT_TRUE(callHost(game, "openMoreApps"));
    // Comparing the whole list checks the order as well: openURL takes the rate address,
    // openMoreApps the other one.
    EXPECT_EQ(opened.addresses, (std::vector<std::string>{"https://rate.example/casebook", "http://more.example/"}));
}

TEST(DesktopHostCalls, AnAddressThatIsNotHttpIsRefusedWithOneLogLine) {
    Opened opened;
    // The second address holds a line break, which would split its log line in two if written as
    // it stands.
    DesktopGame game(recording(opened, "file:///etc/passwd", "x-scheme://more\nsecond line"));
    ASSERT_TRUE(game.booted());
    // Drops what was logged during boot, so the count below covers the two calls alone.
    game.log().clear();
    // True here means that the method was found and called. The refusal shows in the empty address
    // list and in the log.
    EXPECT_TRUE(callHost(game, "openURL"));
    EXPECT_TRUE(callHost(game, "openMoreApps"));
    EXPECT_TRUE(opened.addresses.empty());
    ASSERT_EQ(game.log().lines().size(), 2u);
    for (const std::string& line : game.log().texts()) {
        EXPECT_NE(line.find("not an http or https address"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(DesktopHostCalls, ShareCopiesAShortTextAndLogsIt) {
    Opened opened;
    DesktopGame game(recording(opened, "https://rate.example/casebook", "https://more.example/"));
    ASSERT_TRUE(game.booted());
    game.log().clear();
    EXPECT_TRUE(callHost(game, "callShare"));
    ASSERT_EQ(opened.clipboard.size(), 1u);
    // The wording is left open: the text has to name the game and stay under 200 bytes.
    EXPECT_NE(opened.clipboard[0].find("Casebook"), std::string::npos);
    EXPECT_LT(opened.clipboard[0].size(), 200u);
    EXPECT_TRUE(opened.addresses.empty()) << "sharing opens nothing";
    // Fatal on a wrong count, because the next line indexes the first entry.
    ASSERT_EQ(game.log().lines().size(), 1u);
    EXPECT_NE(game.log().texts()[0].find(opened.clipboard[0]), std::string::npos);
}

TEST(DesktopHostCalls, OffersOnlyTheThreeMethodsWithTheVoidSignature) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    engine::HostCalls& calls = game.engine().hostCalls();
    // The last three rows each differ from an offered one in a single argument: the signature, the
    // class, then the name. A lookup that ignored one of the three would fail its row.
    const std::tuple<const char*, const char*, const char*, bool> table[] = {
        {app::kHostActivityClass, "callShare", "()V", true},
        {app::kHostActivityClass, "openURL", "()V", true},
        {app::kHostActivityClass, "openMoreApps", "()V", true},
        {app::kHostActivityClass, "openURL", "(Ljava/lang/String;)V", false},
        {"org/other/Activity", "openURL", "()V", false},
        {app::kHostActivityClass, "launchMissiles", "()V", false},
    };
    for (const auto& [classPath, name, signature, offered] : table) {
        engine::HostMethod method;
        EXPECT_EQ(calls.findStaticMethod(classPath, name, signature, method), offered) << name << signature;
        // Just a successful lookup is paired with a release, as in callHost.
        if (offered) {
            calls.releaseClass(method);
        }
    }
}

}  // namespace
}  // namespace tests
