#include "host/DesktopHost.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/WebAddress.h"
#include "engine/gl/Screenshot.h"
#include "engine/posix/PicturesFolder.h"
#include "host/WindowIcon.h"

namespace host {
namespace {

// Video drivers whose timed event wait sleeps in the system until an event or the timeout; on the
// others (offscreen, dummy) SDL 2 emulates it by polling every millisecond.
bool timedWaitIsNative() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const std::string name = driver;
    return name == "x11" || name == "wayland" || name == "windows" || name == "cocoa";
}

}  // namespace

DesktopHost::DesktopHost(const DesktopOptions& options)
    : options_(options),
      log_(options.log != nullptr ? options.log : &stderrLog_),
      assets_(options.assets),
      pictures_(assets_, options.pictureDensity.value_or(1)),
      text_(assets_),
      audio_(engine::sdl::AudioSettings{options.assets, options.audioChannels, options.processEndsWithHost}),
      store_(options.dataFolder, engine::posix::kSaveFileName, engine::posix::Writing::OnItsOwnThread,
             options.replaceFile ? options.replaceFile : engine::posix::ReplaceFile(engine::posix::replaceAtomically)) {
    game_ = std::make_unique<HostedGame>(HostBackends{.services = {.audio = &audio_,
                                                                   .store = &store_,
                                                                   .pictures = &pictures_,
                                                                   .assets = &assets_,
                                                                   .text = &text_,
                                                                   .log = log_,
                                                                   .randomSeed = options.seed},
                                                      .hostCalls = &hostCalls_,
                                                      .ads = &ads_,
                                                      .methods = hostMethods()},
                                         options.libraryEntry);
    // From here on the engine routes the log; the video and the save may each have a line to
    // write as they start. The sound device opens once the first frame is shown.
    if (!video_.ok()) {
        engine::log("host: SDL video does not start (%s)", video_.error().c_str());
    }
    if (options.processEndsWithHost) {
        video_.leaveToProcessEnd();
    }
    if (options.recordTo) {
        saveAtStart_ = describeSaveFile(store_.path());
    }
    store_.load();
}

DesktopHost::~DesktopHost() {
    leave();
    recorder_.reset();
    // The game's scenes go before the services they use, once the last save is on disk.
    game_.reset();
}

void DesktopHost::leave() {
    // What the player sees and hears of the game ends here, before anything is waited for. GL
    // objects go while their context lives; the game holds none.
    if (!left_) {
        left_ = true;
        engine::log("host: leaving");
    }
    if (recorder_ != nullptr) {
        recorder_->finish();
    }
    audio_.silence();
    fence_.reset();
    renderer_.reset();
    if (window_ != nullptr && options_.processEndsWithHost) {
        window_->leaveToProcessEnd();
    }
    window_.reset();
}

HostMethods DesktopHost::hostMethods() {
    HostMethods methods;
    methods.callShare = [this] {
        const std::string text = shareText(options_.rateUrl);
        const bool copied =
            options_.setClipboard ? options_.setClipboard(text) : SDL_SetClipboardText(text.c_str()) == 0;
        engine::log("host: share text %s the clipboard: %s", copied ? "put on" : "could not be put on", text.c_str());
    };
    const auto opener = [this](const char* what) {
        return [this, what](const std::string& address) {
            return options_.openUrl ? options_.openUrl(address) : engine::sdl::openInBrowser(address, what);
        };
    };
    methods.openURL = [this, opener] {
        engine::openWebAddress(options_.rateUrl, "rate address", opener("rate address"));
    };
    methods.openMoreApps = [this, opener] {
        engine::openWebAddress(options_.moreAppsUrl, "more-apps address", opener("more-apps address"));
    };
    return methods;
}

bool DesktopHost::boot(std::string& error) {
    if (!video_.ok()) {
        error = "SDL video does not start: " + video_.error();
        return false;
    }
    if (!game_->boot(std::bind_front(&DesktopHost::planWindow, this), error) || !openWindow(error)) {
        return false;
    }
    if (options_.recordTo) {
        recorder_ = std::make_unique<SessionRecorder>(engine(), sessionHeader(engine(), options_.seed, saveAtStart_),
                                                      options_.recordTo);
    }
    return true;
}

namespace {

const char* fenceName(const engine::sdl::FrameFence& fence) {
    switch (fence.kind()) {
        case engine::sdl::FrameFence::Kind::Egl: return "by EGL fences";
        case engine::sdl::FrameFence::Kind::Gl: return "by GL sync objects";
        case engine::sdl::FrameFence::Kind::Present: return "by the present itself";
        case engine::sdl::FrameFence::Kind::Finish: break;
    }
    return "by finishing each frame";
}

}  // namespace

std::optional<engine::Size> DesktopHost::planWindow(const engine::SurfaceAttributes& surface, std::string&) {
    // The window opens once the game has launched (openWindow): its first scene's pictures then
    // decode on worker threads while SDL loads the GL driver and makes the window and its
    // context, the longest step on the way to the first frame. Until then the view has the size
    // the window is to be asked for.
    plannedWindow_ = options_.window;
    plannedWindow_.surface = surface;
    return engine::sdl::SdlWindow::plannedSize(plannedWindow_);
}

bool DesktopHost::openWindow(std::string& error) {
    // The renderer is made without GL; only its start needs the context.
    renderer_ = std::make_unique<engine::gl::Renderer>(assets_, text_.fonts());
    renderer_->setPictureFiles([this](const std::string& picture) { return pictures_.storedFile(picture); });
    // Until the drawable is known, the view's size (the window's planned one) tells how sharp
    // its pictures are.
    takeDensity(true);
    renderer_->requestPictures(engine());
    window_ = engine::sdl::SdlWindow::open(plannedWindow_, error);
    if (!window_) {
        return false;
    }
    setWindowIcon();
    std::string why;
    if (!renderer_->init(why)) {
        error = "the renderer does not start: " + why;
        return false;
    }
    renderer_->setPictureWait(FrameTurn::kPictureWaitFrames);
    fence_ = std::make_unique<engine::sdl::FrameFence>(window_->presenter().waitsForFrames());
    engine::log("host: %s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    engine::log("host: frames presented through %s, fenced %s", window_->presenter().describe(), fenceName(*fence_));
    // The view takes the drawable's size: what the window was actually granted.
    takeFrameSize();
    takeDensity(true);
    return true;
}

void DesktopHost::setWindowIcon() {
    if (const engine::sdl::SurfacePtr icon = windowIcon(assets_)) {
        window_->setIcon(*icon);
    }
}

engine::sdl::WindowMetrics DesktopHost::metrics() const { return {window_->pointSize(), window_->drawableSize()}; }

void DesktopHost::takeFrameSize() {
    const engine::Size frame = window_->drawableSize();
    if (!(frame == engine().frameSize())) {
        engine().setFrameSize(frame);
        turn_.oweWholePicture();
    }
}

int DesktopHost::wantedDensity() const {
    if (options_.pictureDensity) {
        return *options_.pictureDensity;
    }
    const engine::Engine& game = game_->engine();
    const engine::Size window = game.windowSize();
    const engine::Size area = engine::pictureArea(game.fit(), window, game.frameSize()).size;
    return engine::pack::pictureDensityFor(window.width > 0.0f ? area.width / window.width : 1.0f);
}

void DesktopHost::takeDensity(bool now) {
    const bool sceneChanged = engine().sceneChanges() != sceneChangesDrawn_;
    sceneChangesDrawn_ = engine().sceneChanges();
    const int wanted = wantedDensity();
    if (wanted == pictures_.density() || !(now || sceneChanged)) {
        return;
    }
    pictures_.setDensity(wanted);
    const engine::Size frame = engine().frameSize();
    engine::log("host: drawing the pictures made for %s (%.0f x %.0f pixels)",
                wanted == 2 ? "twice the design size" : "the design size", frame.width, frame.height);
}

void DesktopHost::pumpEvents(bool playerInput) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event, playerInput);
    }
}

void DesktopHost::handleEvent(const SDL_Event& event, bool playerInput) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; return;
        case SDL_APP_WILLENTERBACKGROUND: background(); return;
        case SDL_APP_DIDENTERFOREGROUND: foreground(); return;
        case SDL_WINDOWEVENT:
            if (window_ == nullptr || event.window.windowID != window_->id()) {
                return;
            }
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (playerInput) {
                        background();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (playerInput) {
                        foreground();
                    }
                    turn_.oweWholePicture();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: takeFrameSize(); break;
                case SDL_WINDOWEVENT_EXPOSED: turn_.oweWholePicture(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: input_.cancel(engine()); break;
                default: break;
            }
            return;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                onKeyDown(event.key);
            }
            return;
        default: break;
    }
    if (playerInput && game_->booted() && !background_ && window_ != nullptr) {
        input_.handle(event, engine(), metrics());
    }
}

void DesktopHost::onKeyDown(const SDL_KeyboardEvent& key) {
    if (window_ == nullptr) {
        return;
    }
    if (key.keysym.sym == SDLK_F11) {
        toggleFullscreen();
    } else if (key.keysym.sym == SDLK_F12) {
        if (const auto file = screenshotNow()) {
            engine::log("host: screenshot saved as %s", engine::printable(file->native()).c_str());
            flash_.start();
            if (recorder_ != nullptr) {
                recorder_->screenshot(file->filename().string());
            }
        }
    }
}

void DesktopHost::step(std::int64_t frames) {
    const FrameTimer::Phase before = timer_.enter(FrameTimer::Phase::Step);
    for (std::int64_t i = 0; i < frames; ++i) {
        game_->step();
        flash_.advance(static_cast<double>(engine().frameInterval()));
    }
    timer_.enter(before);
}

void DesktopHost::onFirstFrameShown() {
    engine::log("host: first frame shown");
    // Nothing of the sound is needed for the first frame: SDL's audio, SDL_mixer and its codecs
    // load, and the device opens, on the sound's own thread while the game plays on.
    audio_.openInBackground();
    if (options_.firstFrameShown) {
        options_.firstFrameShown();
    }
}

bool DesktopHost::draw(bool force) {
    if (window_ == nullptr || background_) {
        return false;
    }
    takeFrameSize();
    takeDensity(false);
    const FrameTimer::Phase before = timer_.enter(FrameTimer::Phase::Draw);
    const std::uint64_t signature = renderer_->prepare(engine(), [] { return FramePacer::Clock::now(); });
    FrameTurn::Frame frame = FrameTurn::Frame::prepared(signature, renderer_->changed(), engine());
    frame.cover = flash_.opacity();
    frame.pictureAge = partialRedraw_ ? window_->pictureAge() : 0;
    const FrameTurn::Draw what = turn_.decide(frame, force);
    if (what == FrameTurn::Draw::Nothing) {
        timer_.enter(before);
        return false;
    }
    // At most one frame in flight: this one is submitted once the last one is drawn, while the
    // game has stepped and built this draw list as the GPU worked.
    timer_.enter(FrameTimer::Phase::Present);
    fence_->waitForPrevious();
    timer_.enter(FrameTimer::Phase::Draw);
    std::optional<engine::Rect> within;
    if (what == FrameTurn::Draw::Changed) {
        within = turn_.redrawArea(frame);
    }
    const engine::gl::PixelBox drawn = renderer_->submit(engine().frameSize(), within);
    if (frame.cover > 0) {
        const std::uint8_t white[4] = {frame.cover, frame.cover, frame.cover, frame.cover};
        renderer_->cover(engine().frameSize(), white);
    }
    fence_->markSubmitted();
    timer_.enter(FrameTimer::Phase::Present);
    std::optional<engine::sdl::PixelRect> changed;
    if (within) {
        changed = engine::sdl::PixelRect{drawn.left, drawn.bottom, drawn.width(), drawn.height()};
    }
    window_->present(changed);
    timer_.enter(before);
    if (turn_.presented(frame, within.value_or(engine::Rect{{0.0f, 0.0f}, frame.window}))) {
        onFirstFrameShown();
    }
    return true;
}

void DesktopHost::render() {
    if (window_ == nullptr) {
        return;
    }
    takeFrameSize();
    takeDensity(false);
    renderer_->prepare(
        engine(), [] { return FramePacer::Clock::now(); }, engine::gl::Renderer::Pictures::Now);
    renderer_->submit(engine().frameSize());
    // What is on screen no longer matches the back buffer's last presented picture.
    turn_.oweWholePicture();
}

std::vector<std::uint8_t> DesktopHost::capture() {
    const engine::Size frame = engine().frameSize();
    return engine::gl::readFramebuffer(static_cast<int>(frame.width), static_cast<int>(frame.height));
}

bool DesktopHost::screenshot(const std::filesystem::path& file) {
    if (window_ == nullptr) {
        return false;
    }
    render();
    const engine::Size frame = engine().frameSize();
    const bool saved =
        engine::gl::writePng(file, static_cast<int>(frame.width), static_cast<int>(frame.height), capture());
    if (!saved) {
        engine::log("host: cannot write the screenshot %s", engine::printable(file.native()).c_str());
    }
    return saved;
}

std::optional<std::filesystem::path> DesktopHost::screenshotNow() {
    const std::filesystem::path folder = engine::posix::picturesFolder() / "Casebook";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        engine::log("host: cannot make the screenshot folder %s: %s", engine::printable(folder.native()).c_str(),
                    error ? error.message().c_str() : "not a folder");
        return std::nullopt;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::filesystem::path file = folder / (std::string("casebook-") + stamp + ".png");
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(file, ignored) && n < 100; ++n) {
        file = folder / (std::string("casebook-") + stamp + "-" + std::to_string(n) + ".png");
    }
    if (!screenshot(file)) {
        return std::nullopt;
    }
    return file;
}

void DesktopHost::beginTurn() {
    presentedBeforeTurn_ = turn_.framesPresented();
    timer_.begin();
}

std::optional<TurnTimes> DesktopHost::endTurn() {
    const TurnTimes times = timer_.end();
    if (turn_.framesPresented() == presentedBeforeTurn_) {
        return std::nullopt;
    }
    if (options_.frameLog != nullptr) {
        options_.frameLog->write(engine(), times);
    }
    return times;
}

void DesktopHost::background() {
    if (background_ || !game_->booted()) {
        return;
    }
    background_ = true;
    flash_.stop();
    input_.cancel(engine());
    if (recorder_ != nullptr) {
        recorder_->background();
    }
    game_->background();
}

void DesktopHost::foreground() {
    if (!background_) {
        return;
    }
    background_ = false;
    turn_.oweWholePicture();
    if (recorder_ != nullptr) {
        recorder_->foreground();
    }
    game_->foreground();
}

void DesktopHost::toggleFullscreen() {
    window_->setFullscreen(!window_->fullscreen());
    takeFrameSize();
    turn_.oweWholePicture();
}

void DesktopHost::resize(int width, int height) {
    window_->setSize(width, height);
    pumpEvents(false);
    takeFrameSize();
}

int DesktopHost::run(std::optional<double> seconds) {
    using Clock = FramePacer::Clock;
    using Seconds = std::chrono::duration<double>;
    if (window_ == nullptr) {
        return 0;  // left, or never booted: nothing to play in
    }
    const Clock::time_point start = Clock::now();
    auto timeLeft = [&] { return seconds ? *seconds - Seconds(Clock::now() - start).count() : 1e9; };
    FramePacer pacer(static_cast<double>(engine().frameInterval()));
    pacer.restart(start);
    const auto catchUp = [&] { return pacer.catchUp(Clock::now(), engine(), [this] { step(); }); };

    beginTurn();
    draw(true);
    endTurn();
    while (!quit_ && !engine().ended() && timeLeft() > 0.0) {
        ++loopTurns_;
        beginTurn();
        SDL_Event event;
        if (background_) {
            // Nothing is drawn and no time is owed while away: wait for the window to come back.
            const bool got = seconds
                                 ? SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(timeLeft() * 1000.0))) != 0
                                 : SDL_WaitEvent(&event) != 0;
            if (got) {
                handleEvent(event);
            }
            pacer.restart(Clock::now());
            continue;
        }
        pumpEvents();
        const int steps = catchUp();
        const bool shown = turn_.mayShowNew(steps) && draw();
        endTurn();
        if (shown || quit_ || engine().ended()) {
            continue;
        }
        // Nothing new to show: sleep until the next frame falls due or an event comes, or while
        // the game rests, until just before its next call falls due. A flash fades frame by
        // frame, whether the game rests or not.
        const bool moving = renderer_->awaitingPictures() || flash_.active();
        double wait = turn_.restAfter(moving, pacer, engine());
        wait = std::min(wait, timeLeft());
        const int milliseconds = std::max(0, static_cast<int>(std::ceil(wait * 1000.0)));
        if (!timedWaitIsNative()) {
            // SDL would poll every millisecond here; with no event source worth waking for,
            // a plain sleep is as prompt and costs nothing. Events are pumped next turn.
            SDL_Delay(static_cast<Uint32>(milliseconds));
        } else if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
            // The frames slept through come first, so the event lands in the frame it came in.
            catchUp();
            handleEvent(event);
        }
    }
    if (!quit_ && !engine().ended() && !background_) {
        catchUp();  // a run of given length steps all of it, its last sleep included
    }
    return 0;
}

}  // namespace host
