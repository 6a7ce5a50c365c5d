/*
 * Reads, checks and describes the navigation section of a scene. One table of ranges drives both
 * the schema and the reader, so the limits an editor sees and those enforced on load stay the
 * same; maxAgents, an integer, is handled apart in both.
 */
#include "platform/nav/nav_settings.h"

#include "platform/core/describe.h"

#include <cmath>
#include <cstdio>

namespace ta {

namespace {
// No level means a larger crowd, and the crowd's neighbour grid numbers its agents in 16 bits.
constexpr long long kMostAgents = 4096;

/// The sizes a level may give, in metres or degrees. Recast counts agents and steps in cells of
/// its 16-bit spans, and sizes beyond these only overflow its counts or its memory.
struct Range {
    const char* key;
    // Pointer to member, so that one loop can read or write whichever field the key names.
    float NavSettings::*member;
    double lowest;  // exclusive when 0
    double highest;
};
constexpr Range kRanges[] = {
    {"agentRadius", &NavSettings::agentRadius, 0, 50},   {"agentHeight", &NavSettings::agentHeight, 0, 50},
    {"agentClimb", &NavSettings::agentClimb, 0, 50},     {"agentSlope", &NavSettings::agentSlope, 0, 89.9},
    {"cellSize", &NavSettings::cellSize, 0.05, 10},     {"cellHeight", &NavSettings::cellHeight, 0.02, 10},
};

// %g drops trailing zeros: 0.05 prints as "0.05", where std::to_string would give "0.050000".
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

// Each side rounds up to whole cells: 10.1 by 5 m at 0.25 m is 41 * 20 = 820. Doubles keep huge
// extents from overflowing an integer.
double NavSettings::cellsAcross(float width, float depth) const {
    return std::ceil(double(width) / cellSize) * std::ceil(double(depth) / cellSize);
}

Json NavSettings::schema() {
    const NavSettings d;
    Json properties = Json::object();
    for (const Range& r : kRanges) {
        // The default comes from a default-constructed NavSettings, so it follows the header's
        // initialisers.
        Json p = {{"type", "number"}, {"maximum", r.highest}, {"default", d.*r.member}};
        // A lowest of 0 is itself forbidden: agentRadius gets exclusiveMinimum 0, cellSize gets
        // minimum 0.05.
        p[r.lowest > 0 ? "minimum" : "exclusiveMinimum"] = r.lowest;
        properties[r.key] = p;
    }
    // No default is listed: the field's 0, meaning no limit, lies below the minimum and is
    // expressed by leaving the key out.
    properties["maxAgents"] = {{"type", "integer"},
                               {"minimum", 1},
                               {"maximum", kMostAgents},
                               {"description", "a hard limit on the crowd, which otherwise grows with the agents"}};
    return {{"type", "object"},
            {"properties", properties},
            {"additionalProperties", false}};
}

// Starts from the defaults, so absent keys keep them; a throw discards the partly filled result.
NavSettings NavSettings::fromJson(const Json& section) {
    if (!section.is_object()) throwWrongType("object", section);
    NavSettings s;
    for (auto& [key, value] : section.items()) {
        try {
            const Range* range = nullptr;
            for (const Range& r : kRanges)
                if (key == r.key) range = &r;
            if (range) {
                s.*range->member = readFloat(value);
                // The range is checked on the double, not the stored float: 89.9 becomes about
                // 89.9000015 as a float and would fail its own maximum.
                double v = value.get<double>();
                bool above = range->lowest > 0 ? v >= range->lowest : v > 0;
                if (!above || !(v <= range->highest))
                    throw FieldError("'" + key + "' must be " + (range->lowest > 0 ? "from " : "above ") +
                                     number(range->lowest) + (range->lowest > 0 ? " to " : " and at most ") +
                                     number(range->highest) + ", got " + value.dump());
            } else if (key == "maxAgents") {
                // Read as long long so that a count too big for int is still compared with the
                // limit before it is narrowed.
                auto count = readInteger<long long>(value);
                if (count < 1 || count > kMostAgents)
                    throw FieldError("'maxAgents' must be from 1 to " + std::to_string(kMostAgents) + ", got " +
                                     value.dump());
                s.maxAgents = static_cast<int>(count);
            } else {
                throw FieldError("unknown field '" + key + "' of the navigation section");
            }
        } catch (FieldError& e) {
            // Puts the key in front of the path gathered so far, then rethrows the same object, so
            // the caller learns which field failed.
            e.pointer = "/" + key + e.pointer;
            throw;
        }
    }
    return s;
}

}  // namespace ta
