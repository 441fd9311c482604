#include "backends/gl/gl_api.h"

namespace fxgl {

#define FXGL_DEFINE(type, name) type name = nullptr;
FXGL_FUNCTIONS(FXGL_DEFINE)
#undef FXGL_DEFINE

bool Load(ProcLoader loader, const char** missing) {
    if (!loader) return false;
#define FXGL_LOAD(type, name)                                     \
    name = reinterpret_cast<type>(loader(#name));                 \
    if (!name) {                                                  \
        if (missing) *missing = #name;                            \
        return false;                                             \
    }
    FXGL_FUNCTIONS(FXGL_LOAD)
#undef FXGL_LOAD
    return true;
}

}  // namespace fxgl
