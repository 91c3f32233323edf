#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace engine {
class Engine;
}

namespace host {

// The first line of every recording: how a replay tells a recording from a script written by hand.
inline constexpr std::string_view kRecordingMark = "# casebook session recording";

// What the header of a recording says about the session, so that the recording says how to replay it.
struct RecordingHeader {
    std::string program;  // "casebook 0.1.0"
    std::uint32_t seed = 1;
    engine::Size window;  // pixels, at the start
    float frameInterval = 1.0f / 60.0f;
    // describeSave() of the save file the session started from.
    std::string saveAtStart = "none";
};

// The header of the session `engine` is about to play: this program, the seed it plays with, its
// frame and frame interval, and describeSave() of the save it starts from.
RecordingHeader sessionHeader(const engine::Engine& engine, std::uint32_t seed, std::string saveAtStart);

// The header's comment lines, each ending in a line break, the mark first.
std::string headerText(const RecordingHeader& header);
// The header of a recording, or nothing when `text` is not one (it does not start with the mark).
// Lines it does not know are skipped; what it does not find keeps its default.
std::optional<RecordingHeader> readHeader(std::string_view text);

// A save file as the header names it: "none", or its size and a digest of its bytes.
std::string describeSave(const std::optional<std::string>& bytes);
// The same of the file at `path`: "none" when it cannot be read.
std::string describeSaveFile(const std::filesystem::path& path);

// A recording as a crash, a kill or a power cut may leave it: everything before its first NUL
// byte (what a power cut may leave of a block the system had not written yet), up to its last
// line break. `cut` says whether anything was left off. Any other text is given back whole.
std::string_view wholeLines(std::string_view text, bool& cut);

// Writes a session down as a script (host/Script.h) while it is played: the input each frame
// dispatches, as the input commands that queue it for that frame (several joined by ';'), with
// wait lines for the frames between, in whole frames of the frame interval; background,
// foreground and screenshots as the host reports them. Touches are written in design points,
// whatever the window's size, and all as the one touch a script plays: the game follows one
// touch at a time. Of the keys only the back key is written; the game reads no other.
//
// A wait is written at least once a second of frames, so that a recording cut short by a crash
// replays the session up to the last second before it. Each call of `write` is whole lines.
class SessionRecorder {
public:
    using Write = std::function<void(const std::string& lines)>;

    // Writes the header at once, then watches the engine's frames until finish().
    SessionRecorder(engine::Engine& engine, const RecordingHeader& header, Write write);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The host reports these between frames, as it does them.
    void background();
    void foreground();
    void screenshot(const std::string& fileName);
    // Writes the frames run since the last line and stops watching; later calls do nothing.
    void finish();

private:
    void onFrame(const std::deque<engine::InputEvent>& events);
    // A wait line for the frames from the last line up to frame `upTo`, when there are any.
    void waitUpTo(std::uint64_t upTo);
    void line(const std::string& text) { write_(text + '\n'); }

    engine::Engine* engine_;
    Write write_;
    std::uint64_t writtenUpTo_ = 0;
    std::uint64_t framesASecond_ = 60;
};

// One frame's input as the script line that queues it, or empty when none of it is written.
std::string frameInputLine(const std::deque<engine::InputEvent>& events);

}  // namespace host
