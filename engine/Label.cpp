/*
 * A text node whose content size follows its text. Creation sets the engine before measuring,
 * because measure() reaches the text service through it. Setters ignore an unchanged value, so the
 * revision moves only on a real change.
 */
#include "engine/Label.h"

#include "engine/Engine.h"
#include "engine/TextMeasurer.h"

namespace engine {

Ptr<Label> Label::create(Engine& engine, const std::string& text, const std::string& fontFile, float fontSize,
                         HorizontalAlignment horizontal, VerticalAlignment vertical) {
    Ptr<Label> label(new Label());
    label->setEngine(engine);
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->horizontal_ = horizontal;
    label->vertical_ = vertical;
    label->measure();
    return label;
}

void Label::setText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    ++revision_;
    measure();
}

void Label::setColor(Rgb color) {
    if (color == color_) {
        return;
    }
    color_ = color;
    // No new measurement here: the colour is not among the values the size is measured from.
    ++revision_;
}

void Label::measure() { setContentSize(engine().text().measure(fontFile_, fontSize_, text_)); }

}  // namespace engine
