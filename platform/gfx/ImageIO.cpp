/*
 * Decodes image files into straight-alpha RGBA bytes, converts those bytes to and from
 * premultiplied form, and encodes them as PNG. Reading goes through one decoder, which takes the
 * whole file into memory first and reports failure as an image of zero width plus an error text.
 * Writing encodes fully in memory before any file is opened, so a failed encode leaves the disk
 * untouched. Failures are returned and, in the PNG functions, traced; nothing here keeps state
 * between calls.
 */
#include "gfx/ImageIO.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Log.h"
#include "core/RegularFile.h"

// The stb codecs are compiled here and nowhere else.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace gfx {

std::uint32_t Image::pixel(int x, int y) const {
  // Outside the image reads as 0, the same value as a fully transparent black pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
  // Bytes are stored R, G, B, A but packed as ARGB: 10 20 30 FF (hex) gives 0xFF102030.
  return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

Image decodeImageFile(const std::string& path, std::string& error) {
  Image img;
  const core::FileText file = core::readRegularFile(path, core::kMaxAssetBytes);
  if (!file.ok()) {
    error = file.status == core::FileText::Status::Missing ? "no such file" : file.problem;
    return img;
  }
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand every file to RGBA, so the size below is w * h * 4 whatever
  // `channels` reports.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.text.data()), int(file.text.size()), &w,
                                        &h, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
    return img;
  }
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + std::size_t(w) * h * 4);
  stbi_image_free(data);
  return img;
}

std::vector<std::uint8_t> premultiplied(const Image& image) {
  std::vector<std::uint8_t> out(image.rgba.size());
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const unsigned a = image.rgba[i + 3];
    // Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    for (int c = 0; c < 3; ++c) out[i + c] = std::uint8_t((image.rgba[i + c] * a + 127) / 255);
    out[i + 3] = std::uint8_t(a);
  }
  return out;
}

void unpremultiply(std::vector<std::uint8_t>& rgba) {
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    // Alpha 0 would divide by zero and 255 changes nothing, so both are left alone.
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) {
      // The round trip can lose a step: 100 at alpha 128 gives 25564 / 128 = 199, not the original
      // 200. A channel above its alpha would exceed 255, hence the clamp.
      const unsigned v = (rgba[i + c] * 255u + a / 2) / a;
      rgba[i + c] = std::uint8_t(v > 255 ? 255 : v);
    }
  }
}

Image placeholderImage(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(std::size_t(w) * h * 4);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = 0xFF;
    img.rgba[i + 1] = 0x00;
    img.rgba[i + 2] = 0xFF;
    img.rgba[i + 3] = 0xFF;
  }
  return img;
}

namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

enum class FileWrite { Done, NotOpened, Failed };

// stb's own file writer ignores short writes and close errors; this one does not.
FileWrite writeFileChecked(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return FileWrite::NotOpened;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closed even after a short write, so the handle is not leaked. Buffered bytes may reach the
  // disk only here, so a full disk can show up first as a close error.
  const bool closed = std::fclose(f) == 0;
  return wrote && closed ? FileWrite::Done : FileWrite::Failed;
}

}  // namespace

bool writePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() < std::size_t(image.width) * image.height * 4) {
    core::trace("gfx: writePng '" + path + "': empty image, nothing written");
    return false;
  }
  std::vector<unsigned char> png;
  if (!stbi_write_png_to_func(appendBytes, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    core::trace("gfx: writePng '" + path + "': cannot encode");
    return false;
  }
  // Written aside and renamed, so a reader never sees half a file.
  const std::string tmp = path + ".tmp";
  std::error_code ec;
  switch (writeFileChecked(tmp, png)) {
    case FileWrite::Done: break;
    case FileWrite::NotOpened:  // nothing of ours to clean up (the name may even be someone's folder)
      core::trace("gfx: writePng '" + path + "': cannot open " + tmp);
      return false;
    case FileWrite::Failed:
      std::filesystem::remove(tmp, ec);
      core::trace("gfx: writePng '" + path + "': cannot write " + tmp);
      return false;
  }
  // The temporary file sits beside the target, so the rename stays within one folder and replaces
  // an existing file.
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    core::trace("gfx: writePng '" + path + "': cannot rename into place");
    return false;
  }
  return true;
}

// JPEG files load here too, as the decoder goes by content.
Image readPng(const std::string& path) {
  std::string error;
  Image img = decodeImageFile(path, error);
  if (img.width == 0) core::trace("gfx: readPng '" + path + "': " + error);
  return img;
}

}  // namespace gfx
