#pragma once
#include "platform/core/component.h"
#include "platform/input/input.h"

namespace ta {

/// A hint that speaks of the device in hand: the label of the object's MultiLangTextUI while the
/// pointer plays, `keyboardLabel` once a key is pressed, `padLabel` once a pad is used.
class DeviceLabel : public Component {
public:
    static void describe(Describe<DeviceLabel>& d);

    int keyboardLabel = 0;
    int padLabel = 0;

    void onUpdate() override;

private:
    int pointerLabel_ = 0;
    Input::Device shown_ = Input::Device::Pointer;
};

}  // namespace ta
