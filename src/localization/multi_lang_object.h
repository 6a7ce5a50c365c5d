#pragma once
#include <vector>

#include "localization/multi_lang_component.h"
#include "localization/switch_pairs.h"

namespace ta {

/// Shows the objects listed under the current language and hides the others; an object listed
/// under several languages ends as its last entry says.
class MultiLangObject : public MultiLangComponent {
public:
    static void describe(Describe<MultiLangObject>& d);
    std::vector<SwitchObject> translations;

protected:
    void Refresh() override;
};

}  // namespace ta
