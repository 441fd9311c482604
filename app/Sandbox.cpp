#include "app/Sandbox.h"

#include "engine/camera/Camera.h"

struct Sandbox::Impl {
    fx::App& app;
    Options options;
};

Sandbox::Sandbox(fx::App& app, const Options& options) : impl_(new Impl{app, options}) {}
Sandbox::~Sandbox() { delete impl_; }

bool Sandbox::start() {
    fx::Node* cam = impl_->app.scene().createNode("Main Camera");
    cam->setLocalPosition({0, 0, -12});
    cam->addComponent<fx::Camera>();
    return true;
}

bool Sandbox::finished() const { return false; }
std::string Sandbox::resultJson() const { return {}; }
