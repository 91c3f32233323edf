#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

// A picture from the asset pack. Its content size is the picture's size in points.
class Sprite : public Node {
public:
    // A sprite of the named picture. A missing picture gives a sprite of size 0 and one log line,
    // so a scene still builds.
    static Ptr<Sprite> create(const std::string& pictureFile);

    // Shows another picture; the content size follows it.
    void setPicture(const std::string& pictureFile);
    const std::string& picture() const { return picture_; }

protected:
    Sprite() = default;

private:
    std::string picture_;
};

}  // namespace engine
