/*
 * Sets the canvas's worldCamera to the main camera, or null without a scene.
 */
#include "game/core/Bg3D.h"

#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/UI.h"

void Bg3D::Start() {
    if (fx::Canvas* c = getComponent<fx::Canvas>()) c->worldCamera = scene() ? fx::Camera::main(*scene()) : nullptr;
}
