#include "platform/nav/nav_settings.h"

#include "platform/core/describe.h"

namespace ta {

namespace {
// The crowd reserves room for every agent up front, and its neighbour grid numbers agents in 16 bits.
constexpr long long kMostAgents = 4096;
}  // namespace

NavSettings NavSettings::fromJson(const Json& section) {
    if (!section.is_object()) throwWrongType("object", section);
    NavSettings s;
    for (auto& [key, value] : section.items()) {
        auto positive = [&, &key = key, &value = value](float& out) {
            out = readFloat(value);
            if (!(out > 0)) throw FieldError("'" + key + "' must be above 0");
        };
        try {
            if (key == "agentRadius") positive(s.agentRadius);
            else if (key == "agentHeight") positive(s.agentHeight);
            else if (key == "agentClimb") positive(s.agentClimb);
            else if (key == "agentSlope") positive(s.agentSlope);
            else if (key == "cellSize") positive(s.cellSize);
            else if (key == "cellHeight") positive(s.cellHeight);
            else if (key == "maxAgents") {
                auto count = readInteger<long long>(value);
                if (count < 1 || count > kMostAgents)
                    throw FieldError("'maxAgents' must be from 1 to " + std::to_string(kMostAgents) + ", got " +
                                     value.dump());
                s.maxAgents = static_cast<int>(count);
            } else {
                throw FieldError("unknown field '" + key + "' of the navigation section");
            }
            if (key == "agentSlope" && s.agentSlope >= 90) throw FieldError("'agentSlope' must be below 90 degrees");
        } catch (FieldError& e) {
            e.pointer = "/" + key + e.pointer;
            throw;
        }
    }
    return s;
}

}  // namespace ta
