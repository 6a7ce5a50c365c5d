#pragma once
#include "platform/core/component.h"

namespace ta {

/// The drive destination marker: shrinks towards nothing until the tank removes it.
class pointer : public Component {
public:
    static void describe(Describe<pointer>& d);

    bool point = false;
    Vec3 origScale{0};
    Vec3 zeroScale{0};

    void onStart() override;
    void onUpdate() override;
};

}  // namespace ta
