// The process's textures by file name: each file is decoded once and shared by every
// sprite that shows it. The cache holds (retains) its textures; the director lets go of
// those nothing else holds at every scene change (removeUnusedTextures), so the pictures
// in memory are the running scene's, not every scene's of the run. A PNG's pixels are
// decoded by the picture decoder's workers; a texture that goes before its turn comes
// takes its work off the decoder's queue (see PictureDecoder).
//
// A resource picture that is missing or cannot be decoded is named on the error stream
// once for the run ("engine: missing picture <name>", "engine: cannot decode picture
// <name>"), however often it is asked for, whether or not the file utilities' own notice
// is on: a game maker dropping real art in sees what is still missing. Pictures named by
// absolute path are the game's own files in the writable directory (downloaded icons),
// which may not exist yet; their absence is not reported. Main thread only.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class Texture;

class TextureCache {
public:
    static TextureCache& shared();

    // The texture of a resource file (see FileUtils for the lookup), decoded on first
    // use; null when the file is missing or is not a picture we decode (reported once).
    Texture* addImage(const std::string& path);
    Texture* textureForKey(const std::string& key) const;
    // Lets the cache forget one picture (sprites still showing it keep it alive).
    void removeTextureForKey(const std::string& key);
    void removeAll();
    // Drops the textures that only the cache holds (no sprite, animation or render target
    // uses them); the next addImage of one decodes it again.
    void removeUnusedTextures();
    std::size_t size() const { return textures_.size(); }
    // The keys of the cached textures, in order.
    std::vector<std::string> keys() const;
    // Bytes of pixels the cached textures hold.
    std::size_t byteSize() const;

    // Decodes every cached texture again from its file, in place, so sprites keep their
    // texture objects (after the graphics context was lost). A texture whose file is
    // gone or broken keeps its pixels.
    void reloadAllTextures();
    // Textures decoded again by reloadAllTextures() over the run.
    unsigned reloadCount() const { return reloads_; }

private:
    TextureCache() = default;
    void reportOnce(const std::string& what, const std::string& path);

    std::map<std::string, Retained<Texture>> textures_;
    // Pictures already named on the error stream; kept across removeAll().
    std::set<std::string> reported_;
    unsigned reloads_ = 0;
};

}  // namespace engine
