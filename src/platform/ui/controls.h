#pragma once
// The interface's drawn elements and controls. Each sits on an object that also has a Widget;
// the renderer draws them from these fields.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/view/text_alignment.h"
#include "platform/view/texture.h"
#include "platform/ui/binding.h"
#include "platform/ui/canvas.h"

namespace ta {

/// A filled rectangle, plain or with a picture tinted by `color`; a panel is an image too.
class Image : public Component {
public:
    static void describe(Describe<Image>& d);
    Vec4 color{1, 1, 1, 1};
    Ref<Texture> sprite;
};

/// A texture shown as it is over the rectangle, tinted by `color` (a video's frames, a picture
/// that is not a sprite); no texture draws a plain rectangle.
class RawImage : public Component {
public:
    static void describe(Describe<RawImage>& d);
    Vec4 color{1, 1, 1, 1};
    Ref<Texture> texture;
};

/// Text in DejaVu Sans (Latin and Cyrillic, Kazakh letters included), `fontSize` canvas units
/// high, centred on the rectangle's height.
class Text : public Component {
public:
    static void describe(Describe<Text>& d);
    std::string text;
    float fontSize = 24;
    Vec4 color{0, 0, 0, 1};
    TextAlignment alignment = TextAlignment::Center;
};

/// A control that calls its bindings when clicked (pressed and released on it).
class Button : public Component {
public:
    static void describe(Describe<Button>& d);
    /// Off: drawn dimmed and ignores clicks.
    bool interactable = true;
    std::vector<Binding> onClick;
    /// What a click does: calls the bindings when interactable.
    void click();
};

/// An on/off control; a click flips it, and every change calls its bindings with the new state.
class Toggle : public Component {
public:
    static void describe(Describe<Toggle>& d);
    /// Off: drawn dimmed and ignores clicks (the game may still set the state).
    bool interactable = true;
    std::vector<Binding> onValueChanged;
    bool isOn() const { return isOn_; }
    /// Sets the state; a change calls the bindings with the new state, as a click does.
    void setIsOn(bool on);
    /// Sets the state without calling the bindings: for the game showing a state it already holds.
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    /// What a click does: flips the state when interactable.
    void click();

private:
    bool isOn_ = true;
};

/// A value within [minValue, maxValue], clamped on every write, shown as a bar filled in
/// `fillColor` from the left over the rectangle's width (the background is the object's Image, if
/// any). It shows values; the pointer does not drag it.
class Slider : public Component {
public:
    static void describe(Describe<Slider>& d);
    Vec4 fillColor{0.2f, 0.8f, 0.3f, 1};

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    /// Stores `v` clamped into the range (and rounded when wholeNumbers is set).
    void setValue(float v);
    /// The range's ends; the value is clamped into the new range at once.
    void setMinValue(float min);
    void setMaxValue(float max);
    /// Rounds the value and the range to whole numbers from now on.
    void setWholeNumbers(bool whole);
    /// How full the bar is, 0 to 1.
    float normalizedValue() const;

    /// Scene files set the fields in any order; the value is clamped once they are all set.
    void onCreate() override;

private:
    float clamped(float v) const;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

}  // namespace ta
