/*
 * Converts pictures between tightly packed pixels and PNG or JPEG bytes, in memory and on disk.
 * Saving picks an encoder from the file extension, then writes a temporary file and renames it;
 * loading reads the whole file and decodes it from memory. Encoders signal failure with an empty
 * vector and decoding with nullopt, and the disk functions turn both into a log line.
 */
#include "engine/capture/image_codec.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include <spdlog/spdlog.h>

// Private copies of the codecs: static functions, so another library may carry its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

namespace {
// Callback for the encoders, which may deliver their output in several pieces; context is the
// vector being filled.
void append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The size must match exactly, since the encoders are told only the dimensions and not the buffer
// length: 4x2 RGB needs 24 bytes.
bool valid(const PixelImage& image) {
    return !image.empty() && (image.channels == 3 || image.channels == 4) &&
           image.pixels.size() ==
               static_cast<std::size_t>(image.width) * image.height * image.channels;
}

std::string lowerExtension(const std::filesystem::path& p) {
    std::string e = p.extension().string();
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e;
}
}  // namespace

std::vector<std::uint8_t> encodePng(const PixelImage& image) {
    std::vector<std::uint8_t> out;
    if (!valid(image)) return out;
    // The last argument is the row stride in bytes, which equals the row length because rows are
    // packed.
    stbi_write_png_to_func(append, &out, image.width, image.height, image.channels,
                           image.pixels.data(), image.width * image.channels);
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const PixelImage& image, int quality) {
    std::vector<std::uint8_t> out;
    if (!valid(image)) return out;
    stbi_write_jpg_to_func(append, &out, image.width, image.height, image.channels,
                           image.pixels.data(), std::clamp(quality, 1, 100));
    return out;
}

std::optional<PixelImage> decodeImage(std::span<const std::uint8_t> bytes, int channels) {
    if (bytes.empty() || (channels != 3 && channels != 4)) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // n receives the channel count stored in the file, while the last argument makes the decoder
    // convert to the requested one, so the copy below is sized by channels.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, channels);
    if (!data) return std::nullopt;
    PixelImage image;
    image.width = w;
    image.height = h;
    image.channels = channels;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * channels);
    stbi_image_free(data);
    return image;
}

bool saveImage(const PixelImage& image, const std::filesystem::path& path, int jpegQuality) {
    const std::string ext = lowerExtension(path);
    std::vector<std::uint8_t> bytes;
    if (ext == ".png") {
        bytes = encodePng(image);
    } else if (ext == ".jpg" || ext == ".jpeg") {
        bytes = encodeJpeg(image, jpegQuality);
    } else {
        spdlog::error("capture: {} has no known picture extension (.png, .jpg)", path.string());
        return false;
    }
    if (bytes.empty()) {
        spdlog::error("capture: cannot encode a {}x{} image for {}", image.width, image.height,
                      path.string());
        return false;
    }
    std::error_code ec;
    // A directory that could not be made shows up below as a failed write.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The suffix is appended, so shot.png becomes shot.png.tmp in the same directory and the
    // rename stays within it.
    auto tmp = path;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename. A failed open also ends in the
        // check after the write.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            spdlog::error("capture: cannot write {}", tmp.string());
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        spdlog::error("capture: cannot move {} into place: {}", path.string(), ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<PixelImage> loadImage(const std::filesystem::path& path, int channels) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        spdlog::error("capture: cannot read {}", path.string());
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto image = decodeImage(bytes, channels);
    if (!image) spdlog::error("capture: {} is not a PNG or JPEG picture", path.string());
    return image;
}

}  // namespace engine
