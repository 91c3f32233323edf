/*
 * Runs the game on the browser's animation frames. The constructor wires the backends together,
 * addPackage() fills the assets, boot() opens the canvas and the renderer through makeCanvas(),
 * and start() makes the input and the pacer, so they are called in that order, with more packages
 * welcome later. From then on wake() starts the loop, and onAnimationFrame() calls frame(), which
 * steps the game, draws, and says whether to go on. looping_, restTimer_, hidden_ and ended_
 * decide whether a loop may start; awaited_ and framesHeld_ decide whether input and game time
 * stand still for a package.
 */
#include "host/WebHost.h"

#include <emscripten/emscripten.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <functional>

#include "app/Layout.h"
#include "app/Progress.h"
#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/WebAddress.h"

// --- the page's side (web/page.js) ----------------------------------------------------------

// clang-format off
// Asks the page to fetch these packages, one a line, in this order, each once.
EM_JS(void, casebook_page_fetch, (const char* names), {
    if (globalThis.casebookPage) casebookPage.fetchPackages(UTF8ToString(names).split("\n").filter(Boolean));
});
// Asks the page to fetch what the level map needs, then what each of these cases needs, in this
// order; `numbers` are case numbers, one a line. The page knows each screen's packages from its
// list of packages.
EM_JS(void, casebook_page_fetch_cases, (const char* numbers), {
    if (globalThis.casebookPage) casebookPage.fetchCases(UTF8ToString(numbers).split("\n").filter(Boolean).map(Number));
});
// Shows or hides the page's word that the game waits for a package; `names` are its packages.
EM_JS(void, casebook_page_waiting, (const char* names), {
    if (globalThis.casebookPage) casebookPage.showWaiting(UTF8ToString(names).split("\n").filter(Boolean));
});
EM_JS(void, casebook_page_first_frame, (), {
    if (globalThis.casebookPage) casebookPage.firstFrame();
});
EM_JS(void, casebook_page_ended, (), {
    if (globalThis.casebookPage) casebookPage.ended();
});
// Opens an address in a new tab. With noopener the browser gives no window back even when the tab
// opened, so only a throw counts as a refusal.
EM_JS(int, casebook_page_open, (const char* address), {
    try {
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (error) {
        console.error("host: the browser opens no tab: " + error.name);
        return 0;
    }
});
// 1 when the browser's share sheet takes the text, 0 when it went to the clipboard.
EM_JS(int, casebook_page_share, (const char* text), {
    const shared = UTF8ToString(text);
    if (navigator.share) {
        // share() gives a promise that is rejected when the player closes the sheet, hence the
        // catch. The 1 below is returned before the player has chosen anything.
        navigator.share({text : shared}).catch(function(error) {
            console.log("host: the share sheet closed: " + error.name);
        });
        return 1;
    }
    if (globalThis.casebookPage) casebookPage.copyShareText(shared);
    return 0;
});
EM_JS(void, casebook_page_frame_line, (const char* line), {
    if (globalThis.casebookPage) casebookPage.frameLog.push(UTF8ToString(line));
});
EM_JS(void, casebook_audio_add_sound, (const char* name, const char* bytes, int size), {
    if (globalThis.casebookAudio) {
        // slice() copies the bytes out of the program's memory, so the sound does not depend on
        // the C++ string, which is gone soon after the call. It also makes `.buffer` just this
        // sound; HEAPU8.buffer would be the whole heap.
        casebookAudio.addSound(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size).buffer);
    }
});
// clang-format on

namespace host {

namespace {

// The sizes are compared first because the subtraction is unsigned: for a text shorter than the
// tail it would wrap round to a huge position.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Each name ends in a line break, the last one too: {"a", "b"} gives "a\nb\n". The page's split
// then yields an empty last piece, which its filter(Boolean) drops, and an empty list arrives as
// an empty array.
std::string lines(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name;
        text += '\n';
    }
    return text;
}

}  // namespace

// The game is given pointers to this object's own members, so they have to outlive it; the
// destructor resets game_ itself before they go.
WebHost::WebHost(const WebOptions& options) : options_(options), pictures_(assets_), text_(assets_) {
    game_ = std::make_unique<HostedGame>(HostBackends{.services = {.audio = &audio_,
                                                                   .store = &store_,
                                                                   .pictures = &pictures_,
                                                                   .assets = &assets_,
                                                                   .text = &text_,
                                                                   .log = &log_,
                                                                   .randomSeed = options.seed},
                                                      .hostCalls = &hostCalls_,
                                                      .ads = &ads_,
                                                      .methods = hostMethods()});
    store_.load();
}

WebHost::~WebHost() {
    // The pending timer carries `this`, so it is cleared before the parts go.
    if (restTimer_ != 0) {
        emscripten_clear_timeout(restTimer_);
    }
    // Users go before what they use: the input was made with the engine and the canvas, the
    // renderer draws on the canvas, and the engine belongs to game_, which goes last.
    input_.reset();
    renderer_.reset();
    canvas_.reset();
    game_.reset();
}

HostMethods WebHost::hostMethods() {
    HostMethods methods;
    methods.callShare = [this] {
        const std::string text = shareText(options_.rateUrl);
        if (casebook_page_share(text.c_str()) != 0) {
            engine::log("host: share text handed to the browser's share sheet: %s", text.c_str());
        } else {
            engine::log("host: share text put on the clipboard: %s", text.c_str());
        }
    };
    // The methods below capture this by value, since they run long after hostMethods() has
    // returned.
    const auto inNewTab = [](const std::string& address) { return casebook_page_open(address.c_str()) != 0; };
    methods.openURL = [this, inNewTab] { engine::openWebAddress(options_.rateUrl, "rate address", inNewTab); };
    methods.openMoreApps = [this, inNewTab] {
        engine::openWebAddress(options_.moreAppsUrl, "more-apps address", inNewTab);
    };
    return methods;
}

bool WebHost::addPackage(const std::string& name, std::string_view bytes) {
    std::string error;
    std::vector<std::string> files;
    if (!assets_.add(bytes, error, &files)) {
        engine::log("host: the package \"%s\" is not usable (%s)", engine::printable(name).c_str(), error.c_str());
        return false;
    }
    // Sounds are handed to the page's audio as their package arrives; files of other kinds stay in
    // assets_ until they are read.
    for (const std::string& file : files) {
        if (endsWith(file, ".mp3")) {
            if (const std::optional<std::string> sound = assets_.read(file)) {
                casebook_audio_add_sound(file.c_str(), sound->data(), static_cast<int>(sound->size()));
            }
        }
    }
    // awaited_ stays empty until the loop has run, so packages added before start() do not reach
    // input_ or pacer_, which do not exist yet. While the frames are held, the frame that wake()
    // asks for takes the new state on instead.
    if (!awaited_.empty()) {
        wake();  // the game may have waited for this one
        if (!framesHeld_) {
            takeAwaited();  // input waits no longer than it must, even at rest
        }
    }
    return true;
}

bool WebHost::boot(std::string& error) { return game_->boot(std::bind_front(&WebHost::makeCanvas, this), error); }

std::optional<engine::Size> WebHost::makeCanvas(const engine::SurfaceAttributes& surface, std::string& error) {
    canvas_ = engine::web::WebCanvas::open(options_.canvas, surface, error);
    if (!canvas_) {
        return std::nullopt;
    }
    // The renderer needs a GL context, so it is made only once the canvas is open. An empty result
    // from here on carries its reason in `error`, which boot() hands to its caller.
    renderer_ = std::make_unique<engine::gl::Renderer>(assets_, text_.fonts());
    // The same mapping from picture to stored file is used by packagesAwaited(), so the package
    // waited for is the one the renderer will read from.
    renderer_->setPictureFiles([this](const std::string& picture) { return pictures_.storedFile(picture); });
    std::string why;
    if (!renderer_->init(why)) {
        error = "the renderer does not start: " + why;
        return std::nullopt;
    }
    renderer_->setPictureWait(FrameTurn::kPictureWaitFrames);
    engine::log("host: %s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return canvas_->pixels();
}

void WebHost::start() {
    if (!game_->booted()) {
        return;
    }
    renderer_->requestPictures(engine());
    input_ = std::make_unique<engine::web::WebInput>(engine(), *canvas_, [this] { wake(); });
    pacer_ = std::make_unique<FramePacer>(static_cast<double>(engine().frameInterval()));
    if (options_.frameLog) {
        frameLog_ = FrameLog::toSink([](const std::string& line) { casebook_page_frame_line(line.c_str()); });
    }
    // Registered after input_ and pacer_ are made, because onVisibility() uses both without a
    // check.
    emscripten_set_visibilitychange_callback(this, true, &WebHost::onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebHost::onResize);
    fetchOrder();
    wake();
}

void WebHost::fetchOrder() {
    // What the level map shows, then the case after the last solved one (the likeliest next),
    // then the other open cases, newest first, then the rest in order.
    const int solved = std::clamp(app::storedProgress(store_), 0, app::kCaseCount);
    // With 3 cases solved the order is 4, 3, 2, 1, 5, 6 and so on; with none solved it is simply
    // 1, 2, 3. The min keeps the first entry a real case when every case is solved.
    std::vector<std::string> cases;
    cases.push_back(std::to_string(std::min(solved + 1, app::kCaseCount)));
    for (int n = solved; n >= 1; --n) {
        cases.push_back(std::to_string(n));
    }
    for (int n = solved + 2; n <= app::kCaseCount; ++n) {
        cases.push_back(std::to_string(n));
    }
    casebook_page_fetch_cases(lines(cases).c_str());
}

// The one place that starts the loop. looping_ keeps it to a single loop, as a second one would
// run frame() twice per animation frame. A call while the page is hidden is dropped;
// onVisibility() wakes the loop when the page is back.
void WebHost::wake() {
    if (looping_ || ended_ || hidden_ || !game_->booted() || pacer_ == nullptr) {
        return;
    }
    // The loop takes over from the rest timer, which would otherwise fire later for a rest that is
    // over. Zero means that no timer is pending.
    if (restTimer_ != 0) {
        emscripten_clear_timeout(restTimer_);
        restTimer_ = 0;
    }
    looping_ = true;
    emscripten_request_animation_frame_loop(&WebHost::onAnimationFrame, this);
}

EM_BOOL WebHost::onAnimationFrame(double, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    // The count of presented frames is compared before and after, so that turns which drew nothing
    // leave no line in the frame log.
    const std::uint64_t presented = host.turn_.framesPresented();
    host.timer_.begin();
    const bool again = host.frame();
    const TurnTimes times = host.timer_.end();
    if (host.frameLog_ != nullptr && host.turn_.framesPresented() != presented) {
        host.frameLog_->write(host.engine(), times);
    }
    // Set only now: looping_ stays true while frame() runs, so a wake() from inside it starts no
    // second loop.
    host.looping_ = again;
    return again ? EM_TRUE : EM_FALSE;
}

void WebHost::onTimer(void* self) {
    auto& host = *static_cast<WebHost*>(self);
    // The timer has fired, so its id is forgotten before wake() could try to clear it.
    host.restTimer_ = 0;
    host.wake();
}

EM_BOOL WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& host = *static_cast<WebHost*>(self);
    // Both branches compare with hidden_, so a repeated event does not send the game to the
    // background or foreground twice.
    if (event->hidden && !host.hidden_) {
        host.hidden_ = true;
        host.input_->cancel();
        host.game_->background();
    } else if (!event->hidden && host.hidden_) {
        host.hidden_ = false;
        host.turn_.oweWholePicture();
        host.game_->foreground();
        // Without the restart the pacer would count the time spent hidden as time to catch up on.
        // hidden_ is already false here, or wake() would return at once.
        host.pacer_->restart(FramePacer::Clock::now());
        host.wake();
    }
    return EM_FALSE;
}

EM_BOOL WebHost::onResize(int, const EmscriptenUiEvent*, void* self) {
    // Nothing is measured here; takeCanvasSize() does that at the start of the frame this brings
    // on, even if the game was at rest.
    static_cast<WebHost*>(self)->wake();
    return EM_FALSE;
}

std::set<std::string> WebHost::packagesAwaited() {
    // A set, so that several pictures in one package give one name, and so that takeAwaited() can
    // tell by comparison whether anything changed.
    std::set<std::string> packages;
    for (const std::string& picture : engine().picturesSoon()) {
        if (const std::optional<std::string> package = assets_.packageOf(pictures_.storedFile(picture))) {
            packages.insert(*package);
        }
    }
    return packages;
}

void WebHost::takeCanvasSize() {
    // The second test catches an engine whose frame size differs although fit() reports no change.
    // A browser clears a canvas that gets new dimensions, so the next draw owes the whole picture.
    if (canvas_->fit() || !(canvas_->pixels() == engine().frameSize())) {
        engine().setFrameSize(canvas_->pixels());
        turn_.oweWholePicture();
    }
}

void WebHost::takeAwaited() {
    std::set<std::string> awaited = packagesAwaited();
    if (awaited == awaited_) {
        return;
    }
    // Whether the frames are held is settled only when a wait begins. If {a} grows to {a, b}, the
    // earlier decision stands until nothing is awaited.
    const bool fresh = awaited_.empty() && !awaited.empty();
    awaited_ = std::move(awaited);
    const std::vector<std::string> names(awaited_.begin(), awaited_.end());
    casebook_page_waiting(lines(names).c_str());
    input_->setEnabled(awaited_.empty());
    if (awaited_.empty()) {
        framesHeld_ = false;
        return;
    }
    if (fresh) {
        framesHeld_ = announcedOnInput_;
        engine::log("host: waiting for the package %s%s", names.front().c_str(),
                    framesHeld_ ? "; the game waits with it" : "");
    }
    casebook_page_fetch(lines(names).c_str());
}

bool WebHost::frame() {
    if (ended_ || hidden_) {
        return false;
    }
    takeCanvasSize();
    const FramePacer::Clock::time_point now = FramePacer::Clock::now();
    takeAwaited();
    if (framesHeld_) {
        // No time passes for the game until its pictures are here (addPackage wakes the loop).
        pacer_->restart(now);
        // Still drawn while held, so that a new canvas size shows; then the loop stops.
        draw();
        return false;
    }
    // Both counts are read before the steps, so that the test after them sees what these steps
    // did.
    const std::uint64_t inputBefore = input_->handedOver();
    const std::uint64_t announcedBefore = engine().picturesSoonRevision();
    const FrameTimer::Phase before = timer_.enter(FrameTimer::Phase::Step);
    const int steps = pacer_->catchUp(now, engine(), [this] { game_->step(); });
    timer_.enter(before);
    if (steps > 0) {
        // True when input came in since the last frame that stepped and these steps announced
        // pictures: handedOver() at 5 with inputSeen_ at 4, and the revision going from 7 to 8. A
        // frame without steps leaves both fields alone, so its input still counts at the next
        // step. takeAwaited() reads the result when a wait begins.
        announcedOnInput_ = inputBefore != inputSeen_ && engine().picturesSoonRevision() != announcedBefore;
        inputSeen_ = inputBefore;
    }
    if (engine().ended()) {
        end();
        return false;
    }
    if (turn_.mayShowNew(steps) && draw()) {
        return true;
    }
    const double wait = turn_.restAfter(renderer_->awaitingPictures(), *pacer_, engine());
    if (wait <= 2.0 * pacer_->interval()) {
        return true;  // the next animation frame is soon enough
    }
    // At rest: no animation frames until just before the rest ends, or until input wakes the loop.
    restTimer_ = emscripten_set_timeout(&WebHost::onTimer, (wait - pacer_->interval()) * 1000.0, this);
    return false;
}

bool WebHost::draw() {
    const FrameTimer::Phase before = timer_.enter(FrameTimer::Phase::Draw);
    // The canvas keeps its picture (WebCanvas).
    const std::uint64_t signature = renderer_->prepare(engine(), [] { return FramePacer::Clock::now(); });
    FrameTurn::Frame frame = FrameTurn::Frame::prepared(signature, renderer_->changed(), engine());
    // What the canvas holds is the frame before this one, so a Changed draw can be limited to the
    // area that differs.
    frame.pictureAge = 1;
    const FrameTurn::Draw what = turn_.decide(frame);
    if (what == FrameTurn::Draw::Nothing) {
        timer_.enter(before);
        return false;
    }
    // Left empty, this means the whole frame, both for submit() and for the area reported to
    // presented().
    std::optional<engine::Rect> within;
    if (what == FrameTurn::Draw::Changed) {
        within = turn_.redrawArea(frame);
    }
    renderer_->submit(engine().frameSize(), within);
    if (frameLog_ != nullptr) {
        // Timed whole: the browser would otherwise finish the drawing after the frame, and takes
        // glFinish for a mere flush. Reading a pixel back waits for every draw before it.
        timer_.enter(FrameTimer::Phase::Present);
        std::uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    timer_.enter(before);
    if (turn_.presented(frame, within.value_or(engine::Rect{{0.0f, 0.0f}, frame.window}))) {
        engine::log("host: first frame shown");
        casebook_page_first_frame();
    }
    return true;
}

void WebHost::end() {
    // Set first, so that neither wake() nor frame() goes on from here. The store's writes are
    // waited for before the page hears that the game has ended.
    ended_ = true;
    input_->setEnabled(false);
    store_.waitUntilWritten();
    engine::log("host: leaving");
    casebook_page_ended();
}

}  // namespace host
