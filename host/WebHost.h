#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/NoAdsPlugin.h"
#include "engine/MethodTable.h"
#include "engine/gl/Renderer.h"
#include "engine/pack/DensityAssets.h"
#include "engine/pack/PackageAssets.h"
#include "engine/text/TrueTypeMeasurer.h"
#include "engine/web/ConsoleLog.h"
#include "engine/web/LocalStorageStore.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebCanvas.h"
#include "engine/web/WebInput.h"
#include "host/FrameLog.h"
#include "host/FramePacer.h"
#include "host/FrameTimer.h"
#include "host/FrameTurn.h"
#include "host/HostedGame.h"
#include "host/Options.h"

namespace host {

struct WebOptions {
    std::string rateUrl = kDefaultRateUrl;
    std::string moreAppsUrl = kDefaultMoreAppsUrl;
    std::uint32_t seed = 1;
    // The page's canvas.
    std::string canvas = "#canvas";
    // Time every animation frame that draws, its GPU work finished in the frame, into the page's
    // frame log (casebookPage.frameLog: the desktop's frame-log lines).
    bool frameLog = false;
};

// Hosts the game in a web page: the browser's canvas, input, Web Audio and localStorage for the
// backends, the GL renderer on WebGL 1 for the picture, and the page's animation frames for the
// loop. Boots the game the way every host does (HostedGame).
//
// The pack arrives in packages the page fetches (addPackage): the boot package before the game
// starts, the rest in the background after, the open cases first. No scene ever starts with a
// picture missing: while pictures the game has announced (Engine::showSoon) are in a package
// that has not arrived, the player's input waits (it is dropped, and the page says it loads),
// and when it was the player's own input that made the game announce them (a case chosen), the
// game itself waits too: its frames are not stepped until the package is in.
//
// The loop steps the game in fixed frames with catch-up (FramePacer) and draws only when the
// picture changes. While the game rests it takes no animation frames at all, only a timer for
// when the rest ends; input wakes it at once. A hidden page steps and draws nothing.
class WebHost {
public:
    explicit WebHost(const WebOptions& options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Takes a package's files; false, after a log line, for bytes that are not a good package.
    bool addPackage(const std::string& name, std::string_view bytes);
    // Loads and launches the game on the page's canvas; false with the reason.
    bool boot(std::string& error);
    // Starts the frame loop and asks the page for the case packages.
    void start();

    engine::Engine& engine() { return game_->engine(); }

private:
    static EM_BOOL onAnimationFrame(double time, void* self);
    static void onTimer(void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* self);

    HostMethods hostMethods();
    std::optional<engine::Size> makeCanvas(const engine::SurfaceAttributes& surface, std::string& error);
    // One animation frame; false when the loop is to stop taking them (resting, held, hidden,
    // ended).
    bool frame();
    bool draw();
    // Takes animation frames again if the loop had stopped.
    void wake();
    // The packages that hold announced pictures not here yet.
    std::set<std::string> packagesAwaited();
    // Takes on what the game waits for now; asks the page for it first.
    void takeAwaited();
    void takeCanvasSize();
    void fetchOrder();
    void end();

    WebOptions options_;
    engine::web::ConsoleLog log_;
    engine::pack::PackageAssets assets_;
    // The packages at the pictures' density: the sprites' sizes, and the files drawn.
    engine::pack::DensityAssets pictures_;
    engine::text::TrueTypeMeasurer text_;
    engine::web::WebAudio audio_;
    engine::MethodTable hostCalls_;
    engine::web::LocalStorageStore store_;
    ads::NoAdsPlugin ads_;
    std::unique_ptr<HostedGame> game_;
    std::unique_ptr<engine::web::WebCanvas> canvas_;
    std::unique_ptr<engine::gl::Renderer> renderer_;
    std::unique_ptr<engine::web::WebInput> input_;
    std::unique_ptr<FramePacer> pacer_;
    std::unique_ptr<FrameLog> frameLog_;
    FrameTimer timer_;

    bool looping_ = false;
    long restTimer_ = 0;
    bool hidden_ = false;
    bool ended_ = false;
    FrameTurn turn_;
    // What the game waits for: packages of announced pictures.
    std::set<std::string> awaited_;
    // The game's frames wait too, not only the player's input.
    bool framesHeld_ = false;
    // Whether the last frames stepped handled input and made a new announcement.
    bool announcedOnInput_ = false;
    std::uint64_t inputSeen_ = 0;
};

}  // namespace host
