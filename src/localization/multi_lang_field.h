#pragma once
#include "localization/multi_lang_switch.h"

namespace ta {

/// A self-contained localized component that copies the current language's content (`From` of
/// its entry, the empty value without one) into one field (`To`) of a component of its object.
template <class Pair, class Target, class V, V Pair::*From, V Target::*To>
class MultiLangField : public MultiLangSwitch<Pair> {
public:
    Target* source() { return cachedOn(*this, _source); }

protected:
    V GetCurrent() const { return this->currentContent(From); }
    virtual void Refresh(V content) {
        if (Target* target = source()) target->*To = content;
    }
    void refreshCurrent() override { Refresh(GetCurrent()); }

private:
    Ref<Target> _source;
};

}  // namespace ta
