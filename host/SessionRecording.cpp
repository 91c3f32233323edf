/*
 * Writes a played session as a script that parseScript can read, and reads such a recording's
 * header back. SessionRecorder writes the header, then has the engine call onFrame with each
 * frame's input. Frames without input are only counted, and become one wait line when something
 * else must be written or about a second has gone by. writtenUpTo_ holds the last frame the text
 * accounts for, and each line written must keep it in step, or the replay drifts. finish writes
 * the last wait and detaches from the engine.
 */
#include "host/SessionRecording.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "host/Options.h"

namespace host {
namespace {

// Shortest text that reads back as the same float.
std::string number(float value) { return engine::format("%.9g", static_cast<double>(value)); }

// Seconds to four places, trailing zeros dropped: within a 20th of a millisecond, so that the
// replay, which rounds to whole frames, runs exactly the frames counted.
std::string seconds(double value) {
    std::string text = engine::format("%.4f", value);
    // "0.5000" becomes "0.5", and "2.0000" becomes "2." and then "2". The point stops the loop, so
    // "10.0000" keeps the zero of its 10.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string touchCommand(const engine::InputEvent& event) {
    const char* name = "press";
    switch (event.phase) {
        case engine::TouchPhase::Began: name = "press"; break;
        case engine::TouchPhase::Moved: name = "move"; break;
        case engine::TouchPhase::Ended: name = "release"; break;
        case engine::TouchPhase::Cancelled: name = "cancel"; break;
    }
    return std::string(name) + " " + number(event.touch.location.x) + " " + number(event.touch.location.y);
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

RecordingHeader sessionHeader(const engine::Engine& engine, std::uint32_t seed, std::string saveAtStart) {
    return {.program = versionName(),
            .seed = seed,
            .window = engine.frameSize(),
            .frameInterval = engine.frameInterval(),
            .saveAtStart = std::move(saveAtStart)};
}

// The mark has to come first, since readHeader and wholeLines look for it at the very start. The
// labels must match those readHeader searches for; the other lines start with '#', so that the
// script parser skips them as comments.
std::string headerText(const RecordingHeader& header) {
    std::string text;
    text += kRecordingMark;
    text += "\n";
    text += "# What a player did, frame by frame: input and frame counts only. It plays again with\n";
    text += "#   casebook --headless --script FILE\n";
    text += "# from a data folder (--data-dir) holding the save it started from, as named below.\n";
    text += "# program " + header.program + "\n";
    text += "# seed " + std::to_string(header.seed) + "\n";
    text += engine::format("# window %.0fx%.0f\n", static_cast<double>(header.window.width),
                           static_cast<double>(header.window.height));
    text += "# frame interval " + number(header.frameInterval) + "\n";
    text += "# save at start: " + header.saveAtStart + "\n";
    return text;
}

// Gives nothing only when the mark is missing. A field whose line is absent or malformed keeps its
// default, and a repeated line overrides the earlier one. The window line is not read back.
std::optional<RecordingHeader> readHeader(std::string_view text) {
    if (!startsWith(text, kRecordingMark)) {
        return std::nullopt;
    }
    RecordingHeader header;
    std::istringstream lines{std::string(text.substr(0, std::min<std::size_t>(text.size(), 4096)))};
    // Stops at the first line without '#', so comments further down among the commands are not
    // taken for header lines.
    for (std::string line; std::getline(lines, line) && startsWith(line, "#");) {
        unsigned long seed = 0;
        float interval = 0.0f;
        char end = 0;
        // The %c catches anything after the number: "# seed 7" converts one item and is taken, "#
        // seed 7x" converts two and is not. The bound keeps the cast to 32 bits from dropping
        // digits.
        if (std::sscanf(line.c_str(), "# seed %lu%c", &seed, &end) == 1 && seed <= 0xffffffffUL) {
            header.seed = static_cast<std::uint32_t>(seed);
        } else if (std::sscanf(line.c_str(), "# frame interval %f%c", &interval, &end) == 1 && interval > 0.0f) {
            header.frameInterval = interval;
        } else if (startsWith(line, "# save at start: ")) {
            header.saveAtStart = line.substr(std::string_view("# save at start: ").size());
        } else if (startsWith(line, "# program ")) {
            header.program = line.substr(std::string_view("# program ").size());
        }
    }
    return header;
}

// An empty save differs from no save: it gives "0 bytes, fnv1a64 cbf29ce484222325", the hash's
// starting value, rather than "none".
std::string describeSave(const std::optional<std::string>& bytes) {
    if (!bytes) {
        return "none";
    }
    // FNV-1a, 64 bits: enough to tell one save from another.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : *bytes) {
        // Without the cast, a byte of 0x80 or more could be sign-extended and flip the hash's
        // upper bits. The product wraps modulo 2^64, as FNV intends.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return engine::format("%zu bytes, fnv1a64 %016llx", bytes->size(), static_cast<unsigned long long>(hash));
}

std::string describeSaveFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A save that exists but can't be opened is described as "none" too.
    if (!in) {
        return describeSave(std::nullopt);
    }
    return describeSave(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Trims a recording that broke off mid-write: after the mark, "wait 1\ntap 3" keeps "wait 1\n" and
// sets `cut`. Text from the first zero byte on is dropped as well, and a text without the mark
// comes back whole. The result points into `text`, which must outlive it.
std::string_view wholeLines(std::string_view text, bool& cut) {
    cut = false;
    if (!startsWith(text, kRecordingMark)) {
        return text;
    }
    std::string_view kept = text.substr(0, text.find('\0'));
    const std::size_t lastBreak = kept.rfind('\n');
    kept = lastBreak == std::string_view::npos ? std::string_view{} : kept.substr(0, lastBreak + 1);
    cut = kept.size() != text.size();
    return kept;
}

std::string frameInputLine(const std::deque<engine::InputEvent>& events) {
    std::vector<std::string> commands;
    for (const engine::InputEvent& event : events) {
        if (event.kind == engine::InputEvent::Kind::Touch) {
            commands.push_back(touchCommand(event));
        } else if (event.key == engine::KeyCode::Back) {
            commands.push_back("back");
        }
    }
    // A press and release at one point become a tap, which runScript plays as the same two touches
    // in one frame. The kinds are checked because a back key also yields a command, and its phase
    // and location mean nothing here.
    if (events.size() == 2 && commands.size() == 2 && events[0].phase == engine::TouchPhase::Began &&
        events[1].phase == engine::TouchPhase::Ended && events[0].touch.location == events[1].touch.location &&
        events[0].kind == engine::InputEvent::Kind::Touch && events[1].kind == engine::InputEvent::Kind::Touch) {
        return "tap " + number(events[0].touch.location.x) + " " + number(events[0].touch.location.y);
    }
    std::string line;
    for (const std::string& command : commands) {
        // Joined by ';' so that the replay handles them in one frame, in the same order. Keys
        // other than back leave no command, so the line may be empty.
        line += line.empty() ? command : "; " + command;
    }
    return line;
}

SessionRecorder::SessionRecorder(engine::Engine& engine, const RecordingHeader& header, Write write)
    : engine_(&engine), write_(std::move(write)), writtenUpTo_(engine.frameCount()) {
    // How many frames may go by before a wait is written: 60 for an interval of a 60th of a
    // second. The minimum of 1 covers intervals so long that the rate rounds to 0.
    framesASecond_ =
        static_cast<std::uint64_t>(std::max(1.0, std::round(1.0 / static_cast<double>(engine.frameInterval()))));
    write_(headerText(header));
    // The callback holds `this`, so the recorder must stay in place until finish removes it, and
    // the engine must still exist then.
    engine.watchInput([this](const std::deque<engine::InputEvent>& events) { onFrame(events); });
}

SessionRecorder::~SessionRecorder() { finish(); }

void SessionRecorder::onFrame(const std::deque<engine::InputEvent>& events) {
    // This frame is counted already and has not run yet.
    const std::uint64_t frame = engine_->frameCount();
    const std::string input = events.empty() ? std::string() : frameInputLine(events);
    if (!input.empty()) {
        // With writtenUpTo_ at 10 and input in frame 15, this writes a wait of 4 frames, "wait
        // 0.0667" at 60 a second. Frame 15 gets no wait, because the replay runs one frame for the
        // input line itself.
        waitUpTo(frame - 1);
        line(input);
        writtenUpTo_ = frame;
    } else if (frame - 1 - writtenUpTo_ >= framesASecond_) {
        // Keeps a long idle stretch from being lost in a crash: at 60 frames a second, with
        // nothing written since frame 0, frame 61 writes "wait 1".
        waitUpTo(frame - 1);
    }
}

void SessionRecorder::waitUpTo(std::uint64_t upTo) {
    // Nothing is written when no frame lies between, as with input in two frames running.
    if (upTo <= writtenUpTo_) {
        return;
    }
    line("wait " + seconds(static_cast<double>(upTo - writtenUpTo_) * static_cast<double>(engine_->frameInterval())));
    writtenUpTo_ = upTo;
}

void SessionRecorder::background() {
    if (engine_ != nullptr) {
        // Takes the latest counted frame as run, unlike onFrame, which is called before its frame
        // runs.
        waitUpTo(engine_->frameCount());
        line("background");
    }
}

void SessionRecorder::foreground() {
    if (engine_ != nullptr) {
        waitUpTo(engine_->frameCount());
        line("foreground");
    }
}

void SessionRecorder::screenshot(const std::string& fileName) {
    if (engine_ != nullptr) {
        waitUpTo(engine_->frameCount());
        // The name goes in unquoted, so it must be a single word ending in .png, without '#' or
        // ';', for parseScript to accept it.
        line("screenshot " + fileName);
    }
}

void SessionRecorder::finish() {
    if (engine_ == nullptr) {
        return;
    }
    waitUpTo(engine_->frameCount());
    engine_->watchInput({});
    // From here on the other calls do nothing, and neither does a second finish, such as the
    // destructor's.
    engine_ = nullptr;
}

}  // namespace host
