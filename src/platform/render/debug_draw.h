#pragma once
// What the debug view draws over the scene (lines and labels in the world) and the notes shown at
// the top of the screen. No GL here: the renderer draws the lists, and a headless run keeps them
// the same, so that what the view shows can be read in tests.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace ta {

struct DebugLine {
    Vec3 from, to;
    Vec4 color;
};

/// A short text over a point of the world, such as an enemy's state.
struct DebugLabel {
    Vec3 at;
    std::string text;
    Vec4 color;
};

class DebugDraw : public Service {
public:
    /// The debug view. While it is off nothing is gathered or drawn but the notes.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    void line(Vec3 from, Vec3 to, Vec4 color);
    /// A circle on the level plane through `centre`.
    void ring(Vec3 centre, float radius, Vec4 color);
    /// The edges of a box of half size `halfSize`, turned by `rotation` about `centre`.
    void box(Vec3 centre, Quat rotation, Vec3 halfSize, Vec4 color);
    /// Three circles, one around each axis.
    void sphere(Vec3 centre, float radius, Vec4 color);
    /// A capsule standing along `rotation`'s up axis: rings at both ends and four lines between.
    void capsule(Vec3 centre, Quat rotation, float radius, float height, Vec4 color);
    /// A cross of three lines, `size` long, for a point.
    void cross(Vec3 at, float size, Vec4 color);
    void label(Vec3 at, std::string text, Vec4 color);

    /// Lines of text at the top left of the screen until replaced, drawn with the view on or off.
    void setNotes(std::vector<std::string> lines) { notes_ = std::move(lines); }

    const std::vector<DebugLine>& lines() const { return lines_; }
    const std::vector<DebugLabel>& labels() const { return labels_; }
    const std::vector<std::string>& notes() const { return notes_; }

    /// A new frame starts with nothing gathered.
    void beginFrame() override;

private:
    bool enabled_ = false;
    std::vector<DebugLine> lines_;
    std::vector<DebugLabel> labels_;
    std::vector<std::string> notes_;
};

}  // namespace ta
