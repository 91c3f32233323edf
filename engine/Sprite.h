#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// A picture from the asset pack. Its content size is the picture's size in points.
class Sprite : public Node {
public:
    // A sprite of `engine` showing the named picture, sized from the engine's pictures. A missing
    // picture gives a sprite of size 0 and one log line, so a scene still builds.
    static Ptr<Sprite> create(Engine& engine, const std::string& pictureFile);

    // Shows another picture; the content size follows it (read from the engine's pictures).
    void setPicture(const std::string& pictureFile);
    const std::string& picture() const { return picture_; }

protected:
    Sprite() = default;

private:
    std::string picture_;
};

}  // namespace engine
