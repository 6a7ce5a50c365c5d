#pragma once
// Flat quads gathered on the CPU for one draw pass (the interface, or particles, 3D text and
// sprites), grouped into runs that share one picture so that each run is one draw call.
#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/text_layout.h"

namespace ta {

class Texture;

/// How a quad's pixels are coloured.
enum class QuadMode {
    /// Plain colour; `shape` = (half width, half height, corner radius) and uv = the point's
    /// offset from the centre, in the same units, round the corners.
    Solid = 0,
    /// The run's picture times the colour.
    Picture = 1,
    /// A letter from the font atlas.
    Letter = 2,
    /// A soft round dot that covers what lies behind (smoke).
    Dot = 3,
    /// A soft round dot whose light adds to what lies behind (fire, sparks).
    GlowDot = 4,
};

struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    Vec4 shape;
    float mode;
};

/// A run of quads drawn with one picture (nullptr: none needed).
struct QuadRun {
    const Texture* picture = nullptr;
    int firstQuad = 0;
    int quadCount = 0;
};

class QuadList {
public:
    void clear();
    /// Adds a quad; corners and uvs go bottom-left, bottom-right, top-right, top-left.
    void add(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Vec4 color, QuadMode mode,
             Vec4 shape = Vec4(0), const Texture* picture = nullptr);
    /// An axis-aligned rectangle of the screen (x, y, width, height) in plain colour, corners rounded.
    void addRect(Vec4 rect, Vec4 color, float cornerRadius);
    /// The letters of `layout` at `size`, placed as the layout says against `origin`, on the screen.
    void addText(const TextLayout& layout, Vec2 origin, float size, Vec4 color);

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    const std::vector<QuadRun>& runs() const { return runs_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

private:
    std::vector<QuadVertex> vertices_;
    std::vector<QuadRun> runs_;
};

}  // namespace ta
