/*
 * Writes a frame's draw list as text, reads it back, and groups its quads into runs that one draw
 * call can cover. On reading, the header is checked first, then each line goes to a reader chosen
 * by its first word, and the first fault ends the read with its line number. A quad is checked
 * against the pictures read so far, so the picture lines have to come before the quads that use
 * them, which is the order the writer keeps.
 */
#include "bench/DrawListFile.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

namespace bench {
namespace {

// Compared with the whole first line, so even a trailing space makes a file unreadable.
constexpr const char* kHeader = "casebook draw list 1";

// Nine significant digits take every float back to itself.
std::string digits(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

bool readColour(std::istream& in, std::uint8_t& channel) {
    // Read as an int because >> into a std::uint8_t takes a single character: "65" would give the
    // code of '6'.
    int value = -1;
    if (!(in >> value) || value < 0 || value > 255) {
        return false;
    }
    channel = static_cast<std::uint8_t>(value);
    return true;
}

bool readCorner(std::istream& in, ListVertex& corner) {
    return static_cast<bool>(in >> corner.x >> corner.y >> corner.u >> corner.v) && readColour(in, corner.r) &&
           readColour(in, corner.g) && readColour(in, corner.b) && readColour(in, corner.a);
}

// Reads the rest of a quad line into `quad`; the reason when it is no quad of `list`.
std::optional<std::string> readQuad(std::istream& in, const FrameList& list, ListQuad& quad) {
    if (!(in >> quad.picture >> quad.blendSource >> quad.blendDestination)) {
        return "a quad needs its picture and its two blend factors";
    }
    // With two pictures read so far, -1, 0 and 1 pass. Without the cast, -1 would be compared as a
    // huge unsigned number and refused.
    if (quad.picture < -1 || quad.picture >= static_cast<int>(list.pictures.size())) {
        return "a quad names a picture not listed before it";
    }
    for (ListVertex& corner : quad.corners) {
        if (!readCorner(in, corner)) {
            return "a quad needs four corners of x y u v r g b a (colours 0 to 255)";
        }
    }
    return std::nullopt;
}

std::optional<std::string> readPicture(std::istream& in, FrameList& list) {
    int index = -1;
    ListPicture picture;
    // The file name ends at the first blank, so a name with a space in it leaves a word over and
    // readLine refuses the line.
    if (!(in >> index >> picture.width >> picture.height >> picture.file)) {
        return "a picture needs its index, width, height and file";
    }
    // Keeps a picture's number equal to its position in the vector, and so refuses gaps and
    // duplicates.
    if (index != static_cast<int>(list.pictures.size())) {
        return "pictures are numbered from 0 in order";
    }
    if (picture.width <= 0 || picture.height <= 0) {
        return "a picture has no pixels";
    }
    list.pictures.push_back(std::move(picture));
    return std::nullopt;
}

// Reads one line after the header into `list`; the reason when it is none of the list's.
std::optional<std::string> readLine(const std::string& line, FrameList& list) {
    std::istringstream in(line);
    // Stays empty on a blank line, which then matches no branch and passes without a fault.
    std::string word;
    in >> word;
    std::optional<std::string> fault;
    if (word == "window") {
        if (!(in >> list.windowWidth >> list.windowHeight) || !(list.windowWidth > 0.0f) ||
            !(list.windowHeight > 0.0f)) {
            return "the window needs a width and a height above 0";
        }
    } else if (word == "picture") {
        fault = readPicture(in, list);
    } else if (word == "quad") {
        ListQuad quad;
        fault = readQuad(in, list, quad);
        // A quad that failed part way never reaches the list.
        if (!fault) {
            list.quads.push_back(quad);
        }
    } else if (!word.empty()) {
        return "an unknown line \"" + word + "\"";
    }
    std::string rest;
    if (!fault && in >> rest) {
        return "more on the line than it takes";
    }
    return fault;
}

}  // namespace

std::vector<QuadRun> quadRuns(const FrameList& list) {
    std::vector<QuadRun> runs;
    for (std::size_t i = 0; i < list.quads.size(); ++i) {
        const ListQuad& quad = list.quads[i];
        // Only neighbours are joined, since drawing order must be kept: pictures 0, 0, 1, 0 with
        // one blend give three runs, starting at quads 0, 2 and 3.
        if (runs.empty() || runs.back().picture != quad.picture || runs.back().blendSource != quad.blendSource ||
            runs.back().blendDestination != quad.blendDestination) {
            runs.push_back({quad.picture, quad.blendSource, quad.blendDestination, i, 0});
        }
        ++runs.back().quads;
    }
    return runs;
}

void writeFrameList(std::ostream& out, const FrameList& list) {
    out << kHeader << "\nwindow " << digits(list.windowWidth) << ' ' << digits(list.windowHeight) << '\n';
    for (std::size_t i = 0; i < list.pictures.size(); ++i) {
        const ListPicture& picture = list.pictures[i];
        out << "picture " << i << ' ' << picture.width << ' ' << picture.height << ' ' << picture.file << '\n';
    }
    for (const ListQuad& quad : list.quads) {
        out << "quad " << quad.picture << ' ' << quad.blendSource << ' ' << quad.blendDestination;
        for (const ListVertex& c : quad.corners) {
            // The colours go out as int, or the stream would write them as characters.
            out << ' ' << digits(c.x) << ' ' << digits(c.y) << ' ' << digits(c.u) << ' ' << digits(c.v) << ' '
                << int{c.r} << ' ' << int{c.g} << ' ' << int{c.b} << ' ' << int{c.a};
        }
        out << '\n';
    }
}

std::optional<FrameList> readFrameList(std::istream& in, std::string& error) {
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = std::string("line 1: not a draw list (\"") + kHeader + "\")";
        return std::nullopt;
    }
    FrameList list;
    for (int number = 2; std::getline(in, line); ++number) {
        if (const std::optional<std::string> fault = readLine(line, list)) {
            error = "line " + std::to_string(number) + ": " + *fault;
            return std::nullopt;
        }
    }
    // The width starts at 0 and readLine accepts only sizes above 0, so 0 here means that no
    // window line was read.
    if (!(list.windowWidth > 0.0f)) {
        error = "the list has no window line";
        return std::nullopt;
    }
    return list;
}

}  // namespace bench
