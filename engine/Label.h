#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Node.h"

namespace engine {

enum class HorizontalAlignment { Left, Centre, Right };
enum class VerticalAlignment { Top, Centre, Bottom };

// One line of text in a TrueType font from the asset pack. Its content size is the measured text,
// measured by its engine's text service.
class Label : public Node {
public:
    static Ptr<Label> create(Engine& engine, const std::string& text, const std::string& fontFile, float fontSize,
                             HorizontalAlignment horizontal = HorizontalAlignment::Centre,
                             VerticalAlignment vertical = VerticalAlignment::Centre);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setColor(Rgb color);
    Rgb color() const { return color_; }
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }
    HorizontalAlignment horizontalAlignment() const { return horizontal_; }
    VerticalAlignment verticalAlignment() const { return vertical_; }
    // Grows by one each time the text or the colour changes, so a renderer knows when to draw
    // the text again.
    std::uint64_t revision() const { return revision_; }

protected:
    Label() = default;

private:
    void measure();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.0f;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Centre;
    VerticalAlignment vertical_ = VerticalAlignment::Centre;
    Rgb color_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
