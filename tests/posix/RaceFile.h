#pragma once

#include <optional>
#include <string>

#include "engine/SaveText.h"

namespace tests {

// The save a racing writer writes: its tag, a count, 400 lines of padding (so that the file is
// several pages long and a torn or mixed write could not pass for whole) and a check over all of
// them.
inline constexpr int kRacePadLines = 400;

inline int racePad(int tag, int count, int line) {
    return static_cast<int>((count * 7919LL + line * 104729LL + tag * 15485863LL) % 1000000007LL);
}

inline engine::SaveValues raceValues(int tag, int count) {
    engine::SaveValues values;
    long long check = 0;
    for (int line = 0; line < kRacePadLines; ++line) {
        const int pad = racePad(tag, count, line);
        values["Pad" + std::to_string(1000 + line)] = pad;
        check += pad;
    }
    values["Writer"] = tag;
    values["Count"] = count;
    values["Check"] = static_cast<int>((check + tag + count) % 1000000007);
    return values;
}

// The tag of the writer whose whole file `text` is, or nothing when it is no whole race file.
inline std::optional<int> raceWriter(const std::string& text) {
    engine::SaveValues values;
    if (engine::parseSaveText(text, values)) {
        return std::nullopt;
    }
    const auto writer = values.find("Writer");
    const auto count = values.find("Count");
    if (writer == values.end() || count == values.end() || values != raceValues(writer->second, count->second)) {
        return std::nullopt;
    }
    return writer->second;
}

}  // namespace tests
