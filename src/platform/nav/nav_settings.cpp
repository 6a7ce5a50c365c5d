#include "platform/nav/nav_settings.h"

#include "platform/core/describe.h"

namespace ta {

namespace {
// No level means a larger crowd, and the crowd's neighbour grid numbers its agents in 16 bits.
constexpr long long kMostAgents = 4096;
}  // namespace

Json NavSettings::schema() {
    const NavSettings d;
    auto positive = [](float defaultValue) {
        return Json{{"type", "number"}, {"exclusiveMinimum", 0}, {"default", defaultValue}};
    };
    Json slope = positive(d.agentSlope);
    slope["exclusiveMaximum"] = 90;
    return {{"type", "object"},
            {"properties",
             {{"agentRadius", positive(d.agentRadius)},
              {"agentHeight", positive(d.agentHeight)},
              {"agentClimb", positive(d.agentClimb)},
              {"agentSlope", slope},
              {"cellSize", positive(d.cellSize)},
              {"cellHeight", positive(d.cellHeight)},
              {"maxAgents",
               {{"type", "integer"},
                {"minimum", 1},
                {"maximum", kMostAgents},
                {"description", "a hard limit on the crowd, which otherwise grows with the agents"}}}}},
            {"additionalProperties", false}};
}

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
