#include "platform/core/freed_memory.h"

#ifdef TA_MIMALLOC
#include <mimalloc.h>
#endif

namespace ta {

#ifdef TA_MIMALLOC
// mimalloc gives a freed span back once its delay has passed, at a later free in the same
// segment; with no delay it gives it back inside the free itself.
FreedMemoryGoesBackAtOnce::FreedMemoryGoesBackAtOnce() : delayBefore_(mi_option_get(mi_option_decommit_delay)) {
    mi_option_set(mi_option_decommit_delay, 0);
}
FreedMemoryGoesBackAtOnce::~FreedMemoryGoesBackAtOnce() { mi_option_set(mi_option_decommit_delay, delayBefore_); }
#else
FreedMemoryGoesBackAtOnce::FreedMemoryGoesBackAtOnce() = default;
FreedMemoryGoesBackAtOnce::~FreedMemoryGoesBackAtOnce() = default;
#endif

}  // namespace ta
