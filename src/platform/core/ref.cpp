#include "platform/core/ref.h"

#include <limits>

namespace ta {

RefSlots::Slot RefSlots::take() {
    Table& t = table();
    if (!t.free.empty()) {
        Slot slot = t.free.back();
        t.free.pop_back();
        return slot;
    }
    if (t.made % kChunk == 0) t.chunks.push_back(std::make_unique<Generation[]>(kChunk));
    return t.made++;
}

void RefSlots::release(Slot slot) {
    Generation& generation = at(slot);
    // A slot whose generations have run out is never given again, so that no old Ref can come
    // to match a new target.
    if (++generation != std::numeric_limits<Generation>::max()) table().free.push_back(slot);
}

}  // namespace ta
