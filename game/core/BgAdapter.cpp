/*
 * Scales its node by logical canvas width over targetWidth: 720 over 480 gives 1.5, or 150 for
 * DragonBones.
 */
#include "game/core/BgAdapter.h"

#include "engine/scene/Node.h"
#include "game/core/IUtils.h"

void BgAdapter::Start() {
    // Guards the division below.
    if (targetWidth <= 0.0f) return;
    const float k = IUtils::GetScreen(canvas.get()).x / targetWidth;
    switch (type) {
        case AdapterType::Image: node()->setLocalScale({k, k, 1.0f}); break;
        // Skeletal backgrounds are measured in hundredths.
        case AdapterType::DragonBones: node()->setLocalScale({100.0f * k, 100.0f * k, 100.0f}); break;
    }
}
