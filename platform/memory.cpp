/*
 * Hands the C library's free heap pages back to the system with malloc_trim.
 */
#include "platform/memory.h"

#include <malloc.h>

namespace quillon::platform {

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace quillon::platform
