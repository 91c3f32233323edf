/*
 * Writes one text line for each turn it is given, to a buffered file or to a callback. open() and
 * toSink() make the two kinds, and each sends the header line ahead of any other. write() joins
 * the engine's frame count and time, the turn's phase times and the scene's name into a line; for
 * a file it also flushes once a second has passed since the last flush. A failed flush is logged
 * once and sets failed_, after which later lines are dropped.
 */
#include "host/FrameLog.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/SceneLayer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/Scene.h"

namespace host {
namespace {

// Buffered lines reach the file at least this often.
constexpr auto kFlushEvery = std::chrono::seconds(1);
// Big enough that a second of lines at any frame rate fits: one write a second.
constexpr std::size_t kBufferBytes = 64 * 1024;

// A scene is known by the type of its first child; null means no scene or one without children.
// typeid needs the reference, not a pointer, to give the child's runtime type.
const std::type_info* layerType(const engine::Scene* scene) {
    if (scene == nullptr || scene->children().empty()) {
        return nullptr;
    }
    const engine::Node& layer = *scene->children().front();
    return &typeid(layer);
}

}  // namespace

std::unique_ptr<FrameLog> FrameLog::open(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> handle(std::fopen(file.c_str(), "w"));
    if (!handle) {
        // Saved at once, since the calls that build the message may change errno.
        const int why = errno;
        error = engine::format("cannot write the frame log \"%s\" (%s)", engine::printable(file.native()).c_str(),
                               std::strerror(why));
        return nullptr;
    }
    // setvbuf must come before anything else is done with the stream, so the header is printed
    // after it.
    std::setvbuf(handle.get(), nullptr, _IOFBF, kBufferBytes);
    std::unique_ptr<FrameLog> log(new FrameLog(std::move(handle), file));
    std::fprintf(log->file_.get(), "%s\n", kHeader);
    log->flush();
    return log;
}

FrameLog::FrameLog(std::unique_ptr<std::FILE, FileCloser> file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)), lastFlush_(std::chrono::steady_clock::now()) {}

FrameLog::FrameLog(std::function<void(const std::string& line)> sink)
    : sink_(std::move(sink)), lastFlush_(std::chrono::steady_clock::now()) {}

std::unique_ptr<FrameLog> FrameLog::toSink(std::function<void(const std::string& line)> sink) {
    std::unique_ptr<FrameLog> log(new FrameLog(std::move(sink)));
    log->sink_(kHeader);
    return log;
}

FrameLog::~FrameLog() { flush(); }

void FrameLog::write(const engine::Engine& engine, const TurnTimes& times) {
    if (failed_) {
        return;
    }
    if (sink_) {
        sink_(engine::format("%llu %.3f %.3f %.3f %.3f %.3f %s", static_cast<unsigned long long>(engine.frameCount()),
                             engine.time(), times.stepMs, times.drawMs, times.presentMs, times.totalMs,
                             sceneName(engine).c_str()));
        return;
    }
    std::fprintf(file_.get(), "%llu %.3f %.3f %.3f %.3f %.3f %s\n",
                 static_cast<unsigned long long>(engine.frameCount()), engine.time(), times.stepMs, times.drawMs,
                 times.presentMs, times.totalMs, sceneName(engine).c_str());
    const auto now = std::chrono::steady_clock::now();
    if (now - lastFlush_ >= kFlushEvery) {
        flush();
    }
}

void FrameLog::flush() {
    lastFlush_ = std::chrono::steady_clock::now();
    if (failed_ || !file_) {
        return;
    }
    // The stream's error flag stays set, so this also catches an earlier fprintf that failed while
    // emptying a full buffer.
    if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()) != 0) {
        failed_ = true;
        engine::log("host: cannot write the frame log %s (%s); it stops here",
                    engine::printable(path_.native()).c_str(), std::strerror(errno));
    }
}

const std::string& FrameLog::sceneName(const engine::Engine& engine) {
    const engine::Fade* fade = engine.fade();
    const bool fading = fade != nullptr;
    const std::type_info* from = layerType(fading ? fade->from.get() : engine.runningScene());
    const std::type_info* to = fading ? layerType(fade->to.get()) : nullptr;
    // The name is rebuilt only when its parts change. The fade flag is compared too: a fade to an
    // empty scene gives "A>-" and no fade gives "A", though the second type is null in both.
    if (from != namedFrom_ || to != namedTo_ || fading != namedFade_) {
        auto name = [](const std::type_info* type) -> std::string {
            return type != nullptr ? app::readableTypeName(*type) : "-";
        };
        sceneName_ = fading ? name(from) + ">" + name(to) : name(from);
        namedFrom_ = from;
        namedTo_ = to;
        namedFade_ = fading;
    }
    return sceneName_;
}

}  // namespace host
