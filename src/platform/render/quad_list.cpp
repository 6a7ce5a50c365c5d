/*
 * Builds the vertices and runs that a quad pass draws. Rectangles and letters are turned into four
 * corners each and pass through add, which appends to the last run or opens a new one. Insertion
 * order is kept, so later quads are drawn after earlier ones.
 */
#include "platform/render/quad_list.h"

#include <algorithm>

namespace ta {

void QuadList::clear() {
    vertices_.clear();
    runs_.clear();
}

void QuadList::add(const std::array<Vec3, 4>& corners, const std::array<Vec2, 4>& uvs, Vec4 color, QuadMode mode,
                   Vec4 shape, const Texture* picture) {
    if (mode != QuadMode::Picture) picture = nullptr;
    // Only a picture of its own breaks a run: the other modes draw with whatever the run binds.
    bool fits = !runs_.empty() && (!picture || !runs_.back().picture || runs_.back().picture == picture);
    // The first quad always opens a run. Letter, picture A, letter, picture B gives two runs: the
    // first starts without a picture and takes A, and B opens the second.
    if (!fits) runs_.push_back({picture, quadCount(), 0});
    QuadRun& run = runs_.back();
    if (picture) run.picture = picture;
    ++run.quadCount;
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color, shape, static_cast<float>(mode)});
}

void QuadList::addRect(Vec4 rect, Vec4 color, float cornerRadius) {
    Vec2 half(rect.z / 2, rect.w / 2);
    Vec2 centre(rect.x + half.x, rect.y + half.y);
    // A radius beyond half the shorter side would not fit the shape, so 8 on a 20 by 10 rectangle
    // becomes 5.
    float radius = std::min({cornerRadius, half.x, half.y});
    add({Vec3(centre.x - half.x, centre.y - half.y, 0), Vec3(centre.x + half.x, centre.y - half.y, 0),
         Vec3(centre.x + half.x, centre.y + half.y, 0), Vec3(centre.x - half.x, centre.y + half.y, 0)},
        {Vec2(-half.x, -half.y), Vec2(half.x, -half.y), Vec2(half.x, half.y), Vec2(-half.x, half.y)}, color,
        QuadMode::Solid, Vec4(half, radius, 0));
}

void QuadList::addText(const TextLayout& layout, Vec2 origin, float size, Vec4 color) {
    for (const GlyphQuad& g : layout.quads) {
        Vec2 min = origin + g.min * size, max = origin + g.max * size;
        add({Vec3(min.x, min.y, 0), Vec3(max.x, min.y, 0), Vec3(max.x, max.y, 0), Vec3(min.x, max.y, 0)},
            {Vec2(g.uvMin.x, g.uvMin.y), Vec2(g.uvMax.x, g.uvMin.y), Vec2(g.uvMax.x, g.uvMax.y),
             Vec2(g.uvMin.x, g.uvMax.y)},
            color, QuadMode::Letter);
    }
}

}  // namespace ta
