/*
 * Moves RGBA images between memory and PNG files through stb, and saves a renderer's last frame by
 * reading its pixels and passing them to WritePng. Failures return false with a message, and
 * `error` is left alone on success.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/Renderer.h"

namespace hb {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // The cast makes the product a size_t, so large images do not overflow int; 2 by 2 pixels need
    // 16 bytes, and extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no image to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
    int channels = 0;
    // The final 4 makes stb convert to four channels whatever the file holds, which the size
    // computed below relies on.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot be read");
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!renderer.ReadPixels(w, h, rgba)) {
        error = "the renderer has no frame to read";
        return false;
    }
    return WritePng(path, w, h, rgba, error);
}

}  // namespace hb
