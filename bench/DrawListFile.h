#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A frame's draw list as a text file, for programs written on other libraries to draw exactly
// the quads the game drew: search_frames writes it, bench/reference/ reads it. Its lines:
//
//   casebook draw list 1
//   window WIDTH HEIGHT                  the window in points (y up), which the frame fills
//   picture INDEX WIDTH HEIGHT FILE      numbered from 0 in order; FILE, beside the list, holds
//                                        the texture's premultiplied RGBA rows, top row first
//   quad PICTURE SOURCE DESTINATION then four corners of X Y U V R G B A
//
// one quad line each, in drawing order. PICTURE is -1 for plain colour; SOURCE and DESTINATION
// are the GL blend factors (GL_ONE and GL_ZERO: blending off). Corners run counter-clockwise from
// the bottom left: window points, texture coordinates (v down the picture) and a premultiplied
// colour. Floats are written with every digit they need to read back the same.

struct ListVertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const ListVertex&, const ListVertex&) = default;
};

struct ListPicture {
    int width = 0;
    int height = 0;
    std::string file;
    friend bool operator==(const ListPicture&, const ListPicture&) = default;
};

struct ListQuad {
    int picture = -1;
    unsigned blendSource = 1;       // GL_ONE
    unsigned blendDestination = 0;  // GL_ZERO
    ListVertex corners[4];
    friend bool operator==(const ListQuad&, const ListQuad&) = default;
};

struct FrameList {
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;
    std::vector<ListPicture> pictures;
    std::vector<ListQuad> quads;
    friend bool operator==(const FrameList&, const FrameList&) = default;
};

// Quads next to each other that share a picture and a blend: what one draw call covers.
struct QuadRun {
    int picture = -1;
    unsigned blendSource = 1;
    unsigned blendDestination = 0;
    std::size_t firstQuad = 0;
    std::size_t quads = 0;
    friend bool operator==(const QuadRun&, const QuadRun&) = default;
};

std::vector<QuadRun> quadRuns(const FrameList& list);

void writeFrameList(std::ostream& out, const FrameList& list);
// The list, or nothing with the first fault found (its line number in `error`).
std::optional<FrameList> readFrameList(std::istream& in, std::string& error);

}  // namespace bench
