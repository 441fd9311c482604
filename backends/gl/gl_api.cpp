/*
 * Defines the GL function pointers as null and fills them from the platform's loader by expanding
 * the lists in the header.
 */
#include "backends/gl/gl_api.h"

namespace fxgl {

#define FXGL_DEFINE(type, name) type name = nullptr;
FXGL_FUNCTIONS(FXGL_DEFINE)
FXGL_OPTIONAL_FUNCTIONS(FXGL_DEFINE)
#undef FXGL_DEFINE

bool Load(ProcLoader loader, const char** missing) {
    if (!loader) return false;
// One name serves as pointer, lookup string and reported name. Loading stops at the first missing
// entry, so earlier pointers stay set after a failure.
#define FXGL_LOAD(type, name)                                     \
    name = reinterpret_cast<type>(loader(#name));                 \
    if (!name) {                                                  \
        if (missing) *missing = #name;                            \
        return false;                                             \
    }
    FXGL_FUNCTIONS(FXGL_LOAD)
#undef FXGL_LOAD
#ifndef __EMSCRIPTEN__
#define FXGL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(loader(#name));
    FXGL_OPTIONAL_FUNCTIONS(FXGL_LOAD_OPTIONAL)
#undef FXGL_LOAD_OPTIONAL
#endif
    return true;
}

}  // namespace fxgl
