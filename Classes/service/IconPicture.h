// The icon of a promoted game as the game keeps it: a downloaded picture is scaled down to
// the largest size the game ever shows an icon at and saved as a PNG without alpha, and a
// saved icon file is checked before the cross-promotion screens may show it.
//
// The screens draw an icon at its own size (its pixels divided by the content scale
// factor, so the same share of the window on every frame). The largest place that shows
// one is the promotion's row of icons, a view clipped to 0.6 of the window's width and
// 0.18 of its height: 461 x 185 picture pixels on the 768 x 1024 canvas, and on every
// portrait frame up to 3:4. The banner's places are smaller. A bigger picture would only
// cost memory: a legal 8192 x 2048 icon takes 64 MiB once decoded.
//
// Stateless; fitted() and fromDownload() run on the HTTP worker, isUsableFile() on the
// main thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/services/ImageCodec.h"

class IconPicture {
public:
    static constexpr int kMaxWidth = 461;
    static constexpr int kMaxHeight = 185;

    // `picture` scaled down with its proportions kept (each pixel the average of the ones
    // it covers) so that it fits kMaxWidth x kMaxHeight; a picture that fits is returned
    // as it is, never scaled up.
    static engine::Image fitted(engine::Image picture);
    // A downloaded body decoded (PNG, JPEG or TIFF, told by its first bytes) and fitted;
    // nothing when it is not a picture the codec takes.
    static std::optional<engine::Image> fromDownload(const unsigned char* data, std::size_t size);
    // True when the file at `path` is a PNG that fits the size above and decodes. An icon
    // saved whole by an earlier version of the game is refused without being decoded, so
    // it never fills memory; the next download replaces it with a fitted one.
    static bool isUsableFile(const std::string& path);
};
