#pragma once
// The interface's drawn elements and controls. Each sits on an object that also has a Widget.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/binding.h"

namespace ta {

class Texture;

/// The root of an interface: scales its widgets from `referenceResolution` to the screen.
class Canvas : public Component {
public:
    static void describe(Describe<Canvas>& d);
    Vec2 referenceResolution{1280, 720};
    /// 0 matches the screen's width, 1 its height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    /// Canvases of higher order draw over lower ones and are hit first.
    int sortOrder = 0;
};

/// A filled rectangle, plain or with a picture.
class Image : public Component {
public:
    static void describe(Describe<Image>& d);
    Vec4 color{1, 1, 1, 1};
    Ref<Texture> sprite;
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

/// Text in DejaVu Sans (Latin and Cyrillic, Kazakh letters included).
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
    bool interactable = true;
    std::vector<Binding> onValueChanged;
    bool isOn() const { return isOn_; }
    /// Sets the state; a change calls the bindings with the new state, as a click does.
    void setIsOn(bool on);
    void click();

private:
    bool isOn_ = true;
};

/// A value within [minValue, maxValue], clamped on every write; shown as a filled bar.
class Slider : public Component {
public:
    static void describe(Describe<Slider>& d);
    float minValue = 0;
    float maxValue = 1;
    /// Values are rounded to whole numbers.
    bool wholeNumbers = false;
    Vec4 fillColor{0.2f, 0.8f, 0.3f, 1};
    float value() const { return value_; }
    /// Stores `v` clamped into the range (and rounded when wholeNumbers is set).
    void setValue(float v);
    void setMaxValue(float max);
    void setMinValue(float min);

private:
    float value_ = 0;
};

}  // namespace ta
