/*
 * Ties an Image to a named frame of a sprite atlas. An address is looked up among the loaded
 * assets first and otherwise loaded with callbacks, while an atlas handed over directly is bound
 * at once. Both routes end in bind, which sets the atlas and the frame that sizing depends on.
 */
#include <string>

#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"

namespace fx {

void Image::setSprite(const std::string& name, const std::string& atlasAddress) {
    spriteName_ = name;
    atlasAddress_ = atlasAddress.empty() ? std::string(SpriteAtlas::kInterface) : atlasAddress;
    atlas_.reset();
    frame_ = nullptr;
    requested_ = false;
    resolve();
}

void Image::setSprite(const std::string& name, std::shared_ptr<const SpriteAtlas> atlas) {
    spriteName_ = name;
    atlasAddress_ = atlas ? atlas->address : std::string();
    atlas_.reset();
    frame_ = nullptr;
    // Set even for a null atlas, so that Awake does not go looking for one by address.
    requested_ = true;
    if (!name.empty() && atlas) bind(std::move(atlas));
}

void Image::Awake() {
    if (!requested_) resolve();
}

void Image::resolve() {
    if (spriteName_.empty() || atlas_) return;
    App* a = app();
    if (!a) return;  // not in a scene yet: Awake tries again
    requested_ = true;
    const std::string path = a->assets().root() + atlasAddress_;
    if (auto loaded = a->assets().Find<SpriteAtlas>(path)) {
        bind(std::move(loaded));
        return;
    }
    // The image may be gone or show another sprite when the load answers, so the callbacks hold it
    // weakly and compare names.
    const Weak<Image> self(this);
    const std::string name = spriteName_;
    a->assets().Load<SpriteAtlas>(
        path,
        [self, name](std::shared_ptr<SpriteAtlas> atlas) {
            Image* img = self.get();
            if (img && img->spriteName_ == name && !img->atlas_) img->bind(std::move(atlas));
        },
        [self, name, path] {
            const Image* img = self.get();
            if (img && img->spriteName_ == name) Log::Error("[Image] sprite \"" + name + "\": cannot load " + path);
        });
}

void Image::bind(std::shared_ptr<const SpriteAtlas> atlas) {
    atlas_ = std::move(atlas);
    frame_ = atlas_->find(spriteName_);
    if (!frame_) Log::Error("[Image] no sprite named \"" + spriteName_ + "\" in " + atlasAddress_);
}

void Image::SetNativeSize() {
    auto* rt = node() ? node()->getComponent<RectTransform>() : nullptr;
    if (!rt || !frame_ || !atlas_) return;
    // The anchors' share of the parent is taken off: a 100-wide sprite stretched from 0 to 1 in a
    // 300-wide parent gets a sizeDelta of -200.
    rt->sizeDelta = atlas_->unitSize(*frame_) + (rt->anchorMin - rt->anchorMax) * rt->parentRect().size();
}

}  // namespace fx
