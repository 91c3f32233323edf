/*
 * Lays out the home menu, starts the music and turns each touch into at most one button press. The
 * Sound button acts at once; the other handlers store a code in pendingAction and defer
 * CallAction, which reads it when it runs and either replaces the scene with the level map or
 * calls a static method of the host activity. The promotion icon changes beside this on its own
 * schedule, stepping moreIndex. isMusic outlives the build and picks the sound button's picture.
 */
#include "scenes/menu/MainScreen.h"

#include "ads/IMListener.h"
#include "app/GameState.h"
#include "app/LibraryEntry.h"
#include "engine/HostCalls.h"
#include "scenes/levelmap/LevelScreen.h"

namespace scenes {
namespace {

namespace act = engine::act;

constexpr const char* kMusic = "BackGroundMusic.mp3";
// The action runs 0.5 s after a press while the button is held for 3.0 s, so the hold outlasts it
// by 2.5 s.
constexpr double kDeferSeconds = 0.5;
constexpr double kBusySeconds = 3.0;
constexpr double kPromotionSeconds = 3.0;

// Codes kept in pendingAction between a press and CallAction. The enum is unscoped so that its
// values convert to std::int32_t without a cast.
enum Action : std::int32_t { kNone = 0, kPlay = 1, kShare = 2, kRate = 3, kMoreApps = 4 };

void setVolumes(engine::Audio& audio, float music, float effects) {
    audio.setMusicVolume(music);
    audio.setEffectsVolume(effects);
}

}  // namespace

std::vector<std::string> MainScreen::pictures() {
    std::vector<std::string> files = {"MainBG.png",       "Hb_Play.png",     "MainTitle.png", "Hb_Share.png",
                                      "Hb_SoundOn.png",   "Hb_SoundOff.png", "Hb_RateUs.png", "MainMoreLabel.png",
                                      "ParticleSpark.png"};  // the picture of sparkles.plist
    for (int i = 1; i <= TotalPromotion; ++i) {
        files.push_back(engine::format("MoreIcon%d.png", i));
    }
    return files;
}

bool MainScreen::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    // LevelScreen reads this flag in its build: true leaves the map view showing, false switches
    // to the region of the next case.
    isMapOpen = true;
    ads::requestInterstitial(ads::kHomePlacement);

    engine::Audio& audio = engine().audio();
    // The game's only music: it plays on through the level map and the cases.
    audio.playMusic(kMusic, true);
    // With sound off the build raises no volume, so coming back to the menu does not undo a mute
    // made by pressSound.
    if (isMusic) {
        audio.setEffectsVolume(1.0f);
        audio.setMusicVolume(1.0f);
    }

    menuBackground = addSprite("MainBG.png", windowCentre());
    menuBackground->setScale(1.0f);

    playButton = addButton("Hb_Play.png", 317.0f, 267.0f);
    menuTitle = addButton("MainTitle.png", 706.5f, 474.5f);
    shareButton = addButton("Hb_Share.png", 122.0f, 170.0f);
    soundButton = addButton(isMusic ? "Hb_SoundOn.png" : "Hb_SoundOff.png", 133.5f, 651.0f);
    rateButton = addButton("Hb_RateUs.png", 488.5f, 183.5f);

    engine::Ptr<engine::ParticleEmitter> burst = engine::ParticleEmitter::create(engine(), "sparkles.plist");
    app::setRatioScale(*burst);
    addChild(burst.get());
    burst->stop();
    sparkles = burst.get();

    moreButton = addButton("MoreIcon1.png", 95.0f, 376.0f, 0.8);
    moreLabel = addButton("MainMoreLabel.png", 95.0f, 300.0f, 0.2);

    // Matches the MoreIcon1.png the button was created with; the first change, 3.0 s from now,
    // goes to picture 2 if there is one.
    moreIndex = 1;
    scheduleEvery(&MainScreen::setMoreButton, kPromotionSeconds);
    // The icons the menu cycles through, then the level map, its only way on.
    std::vector<std::string> soon = pictures();
    const std::vector<std::string> map = LevelScreen::pictures();
    soon.insert(soon.end(), map.begin(), map.end());
    engine().showSoon(std::move(soon));
    return true;
}

// Takes design points and converts them to the window. scale is a factor on the screen ratio, so
// 0.8 leaves the More Apps icon at four fifths of its ratio size.
engine::Sprite* MainScreen::addButton(const char* file, float x, float y, double scale) {
    engine::Sprite* sprite = addSprite(file, designPoint(x, y));
    app::setRatioScale(*sprite, scale);
    return sprite;
}

void MainScreen::setMoreButton() {
    // The call-back reads moreIndex when it runs, after the advance below: the icon shows the
    // next picture, hidden inside the fade.
    moreButton->runAction(act::sequence(act::fadeOut(0.5), act::callback([this] {
                                            moreButton->setPicture(engine::format("MoreIcon%d.png", moreIndex));
                                        }),
                                        act::fadeIn(0.5)));
    // With TotalPromotion at 4, say, the index runs 1, 2, 3, 4 and back to 1, so it stays within
    // the icons listed by pictures().
    moreIndex = moreIndex < TotalPromotion ? moreIndex + 1 : 1;
}

bool MainScreen::onTouchBegan(const engine::Touch& touch) {
    // Must come first: the tests below read the touchLocation it stores.
    storeTouch(touch);
    if (pressable(playButton, touchLocation)) {
        pressPlay();
    } else if (pressable(soundButton, touchLocation)) {
        pressSound();
    } else if (pressable(shareButton, touchLocation)) {
        pressHostButton(shareButton, kShare);
    } else if (pressable(rateButton, touchLocation)) {
        pressHostButton(rateButton, kRate);
    } else if (pressable(moreButton, touchLocation)) {
        pressMore();
    }
    return true;
}

void MainScreen::pressPlay() {
    holdBusy(playButton, kBusySeconds);
    playTapSound();
    sparkles->reset();
    sparkles->setPosition(playButton->position());
    // Replaces the code of an earlier press still waiting, since all deferred buttons share this
    // one slot.
    pendingAction = kPlay;
    runPressPulse(playButton, 1.5);
    defer(&MainScreen::CallAction, kDeferSeconds);
}

void MainScreen::pressSound() {
    // Neither held busy nor deferred, unlike the other buttons: the switch happens within the
    // touch itself. Turning sound on plays no tap sound.
    runPressPulse(soundButton, 1.0);
    if (isMusic) {
        // The tap is asked for before the mute, so it is still requested (and then silenced).
        playTapSound();
        isMusic = false;
        soundButton->setPicture("Hb_SoundOff.png");
        setVolumes(engine().audio(), 0.0f, 0.0f);
    } else {
        isMusic = true;
        soundButton->setPicture("Hb_SoundOn.png");
        setVolumes(engine().audio(), 1.0f, 1.0f);
    }
}

void MainScreen::pressHostButton(engine::Sprite* button, std::int32_t action) {
    holdBusy(button, kBusySeconds);
    playTapSound();
    runPressPulse(button, 1.0);
    pendingAction = action;
    defer(&MainScreen::CallAction, kDeferSeconds);
}

void MainScreen::pressMore() {
    holdBusy(moreButton, kBusySeconds);
    playTapSound();
    // Swells slightly and settles back at its resting scale, 0.8 of the ratio.
    runPressPulse(moreButton, 1.0, 0.85, 0.8);
    pendingAction = kMoreApps;
    defer(&MainScreen::CallAction, kDeferSeconds);
}

void MainScreen::CallAction() {
    switch (pendingAction) {
        case kPlay: engine().replaceScene(LevelScreen::createScene(engine())); break;
        case kShare: callHost("callShare"); break;
        case kRate: callHost("openURL"); break;
        case kMoreApps: callHost("openMoreApps"); break;
        default: break;
    }
}

// method must name a static host method that takes no arguments and returns nothing, which is what
// the JNI signature "()V" asks for.
void MainScreen::callHost(const char* method) {
    engine::HostCalls& host = engine().hostCalls();
    engine::HostMethod found;
    // A host without the method leaves the menu as it is: no message, no retry.
    if (host.findStaticMethod(app::kHostActivityClass, method, "()V", found)) {
        host.callStaticVoidMethod(found);
        host.releaseClass(found);
    }
}

void MainScreen::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    logTouchEnd();
}

void MainScreen::onBackKey() { engine().end(); }

}  // namespace scenes
