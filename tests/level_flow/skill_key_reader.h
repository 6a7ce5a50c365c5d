#pragma once
// A component that reads the skill keys when it is created, as early as any component of a level
// can; the test levels after the first carry one, ahead of the controller in their files.
#include <array>
#include <vector>

#include "platform/core/component.h"

namespace ta::test {

class SkillKeyReader : public Component {
public:
    static void describe(Describe<SkillKeyReader>&) {}
    /// levelHealth, levelFiring and levelSpeed as each reader found them, in creation order.
    static std::vector<std::array<int, 3>> readings;

    void onCreate() override;
};

}  // namespace ta::test
