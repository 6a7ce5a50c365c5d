/*
 * Watches which input device was used last and swaps the label id of the text on the same object
 * when that device changes.
 */
#include "localization/device_label.h"

#include "localization/multi_lang_text.h"
#include "platform/core/engine.h"

namespace ta {

void DeviceLabel::describe(Describe<DeviceLabel>& d) {
    d.field("keyboardLabel", &DeviceLabel::keyboardLabel).field("padLabel", &DeviceLabel::padLabel);
}

void DeviceLabel::onUpdate() {
    const Input* input = engine().service<Input>();
    auto* text = get<MultiLangTextUI>();
    if (!input || !text || input->lastDevice() == shown_) return;
    // The pointer's label is read on leaving the pointer, before it is overwritten, so that a
    // return to the pointer restores it.
    if (shown_ == Input::Device::Pointer) pointerLabel_ = text->labelID();
    shown_ = input->lastDevice();
    text->setLabelID(shown_ == Input::Device::Keyboard ? keyboardLabel : shown_ == Input::Device::Pad ? padLabel : pointerLabel_);
}

}  // namespace ta
