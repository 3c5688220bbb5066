#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hb {

class Renderer;

// Writes RGBA rows (top row first) as a PNG; false with the reason in `error`.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
// Reads a PNG (or any image stb reads) as RGBA rows, top row first; false with the reason.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
// The renderer's last frame as a PNG.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error);

}  // namespace hb
