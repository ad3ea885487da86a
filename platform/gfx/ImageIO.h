#pragma once
// Image files (PNG, JPEG) to and from straight-alpha RGBA, and the
// premultiply/unpremultiply steps at the GPU boundary.
#include <string>

#include "gfx/Renderer.h"

namespace gfx {

// Decodes an image file; on failure returns an empty image and sets `error`.
Image decodeImageFile(const std::string& path, std::string& error);

// Straight to premultiplied bytes, rounded to nearest.
std::vector<std::uint8_t> premultiplied(const Image& image);
// Premultiplied bytes back to straight alpha, in place.
void unpremultiply(std::vector<std::uint8_t>& rgba);

// A solid 16x16 magenta picture standing in for one that failed to load.
Image placeholderImage(int w = 16, int h = 16);

}  // namespace gfx
