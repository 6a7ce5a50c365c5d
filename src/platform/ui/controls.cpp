/*
 * Registers the controls' fields and operations for scene files and keeps their state consistent.
 * Button and Toggle publish their click as a message, so it can be called by name; Slider's
 * setters all pass through one clamp, which onCreate applies again to the loaded values.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cmath>

namespace ta {

void Image::describe(Describe<Image>& d) {
    d.field("color", &Image::color).field("sprite", &Image::sprite);
}

void RawImage::describe(Describe<RawImage>& d) {
    d.field("color", &RawImage::color).field("texture", &RawImage::texture);
}

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment);
}

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable).field("onClick", &Button::onClick).message("click", &Button::click);
}

void Button::click() {
    if (interactable) invokeBindings(onClick);
}

void Toggle::describe(Describe<Toggle>& d) {
    d.field("isOn", &Toggle::isOn_)
        .field("interactable", &Toggle::interactable)
        .field("onValueChanged", &Toggle::onValueChanged)
        .message("click", &Toggle::click);
}

void Toggle::setIsOn(bool on) {
    // The new state is stored before the bindings run, so a binding that sets the same state again
    // stops here instead of recursing.
    if (on == isOn_) return;
    isOn_ = on;
    invokeBindings(onValueChanged, on);
}

void Toggle::click() {
    if (interactable) setIsOn(!isOn_);
}

void Slider::describe(Describe<Slider>& d) {
    d.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("fillColor", &Slider::fillColor);
}

float Slider::clamped(float v) const {
    // Rounding comes before clamping so that it cannot push the value out of the range: 2.6 in 0
    // to 2 rounds to 3, then clamps to 2.
    if (wholeNumbers_) v = std::round(v);
    // A range given upside down holds its minimum only.
    return std::max(minValue_, std::min(v, maxValue_));
}

void Slider::setValue(float v) {
    value_ = clamped(v);
}

void Slider::setMinValue(float min) {
    minValue_ = wholeNumbers_ ? std::round(min) : min;
    value_ = clamped(value_);
}

void Slider::setMaxValue(float max) {
    maxValue_ = wholeNumbers_ ? std::round(max) : max;
    value_ = clamped(value_);
}

void Slider::setWholeNumbers(bool whole) {
    // The flag goes first because the setters below round only while it is on: 0.4 to 2.6 with
    // value 1.5 becomes 0 to 3 with value 2.
    wholeNumbers_ = whole;
    setMinValue(minValue_);
    setMaxValue(maxValue_);
}

float Slider::normalizedValue() const {
    float span = maxValue_ - minValue_;
    // An empty or reversed range shows an empty bar and avoids a division by zero.
    return span > 0 ? (value_ - minValue_) / span : 0.0f;
}

void Slider::onCreate() {
    setWholeNumbers(wholeNumbers_);
}

}  // namespace ta
