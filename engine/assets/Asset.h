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
    // Top row first. A picture read from a file keeps its file's bytes in `encoded` and decodes
    // them on the first pixels() call: a headless run never uploads a texture, so never pays.
    mutable std::vector<uint8_t> rgba;
    mutable std::string encoded;
    int backendHandle = -1;  // the renderer's texture, set on first draw

    // The pixels, decoded now if they are still only the file's bytes; empty (with a log line)
    // when those bytes do not decode after all.
    const std::vector<uint8_t>& pixels() const;
    // Whether there are, or will be, width x height pixels to draw.
    bool drawable() const {
        const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        return width > 0 && height > 0 && (rgba.size() >= n || !encoded.empty());
    }
};

}  // namespace fx
