// The per-format decoders behind decodeImage (one source file each). Each checks the
// size limits itself, as soon as its header is read.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/services/ImageCodec.h"

namespace engine::detail {

std::optional<Image> decodePng(const unsigned char* data, std::size_t size);
std::optional<DecodedPicture> decodePngPicture(const unsigned char* data, std::size_t size);
std::optional<Image> decodeJpeg(const unsigned char* data, std::size_t size);
std::optional<Image> decodeTiff(const unsigned char* data, std::size_t size);

}  // namespace engine::detail
