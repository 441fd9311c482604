#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fx {

// Something loaded by address. Shared while anyone holds it; the asset system keeps it until released.
class Asset {
public:
    virtual ~Asset() = default;
    std::string address;
};
using AssetPtr = std::shared_ptr<Asset>;

class TextAsset : public Asset {
public:
    std::string text;  // the file's bytes as they are
};

class Sprite : public Asset {
public:
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    int backendHandle = -1;     // the renderer's texture, set on first draw
};

}  // namespace fx
