// The benchmark's yardstick for the GL renderer: the simplest honest OpenGL ES 2.0
// renderer of a draw list, written here with no code of the renderer's. Everything is
// prepared beforehand (prepare(): each command's four corners in clip space, texture
// coordinates, premultiplied colour, its blend factors as glBlendFunc takes them,
// GL_NEAREST when a texel lands on one pixel and GL_LINEAR otherwise, clips as scissor
// boxes, every picture uploaded as it is); draw() then only issues two triangles per
// command with its texture bound, from client memory, through one of two tiny programs
// (texture times colour, or colour). Render targets show their clear colour: the bench
// draws the same list again and again, so the renderer never redraws their recording.
//
// Owns its GL objects in the context current at prepare(); GL thread only.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <map>
#include <vector>

#include "engine/common/DrawList.h"

class PlainQuads {
public:
    ~PlainQuads();
    // False when a program does not build.
    bool prepare(const engine::DrawList& list, int width, int height);
    void draw() const;
    unsigned drawCalls() const { return unsigned(quads_.size()); }

private:
    struct Quad {
        GLuint texture = 0;  // 0: a solid colour
        GLint filter = GL_LINEAR;
        GLenum source = GL_ONE, destination = GL_ONE_MINUS_SRC_ALPHA;
        bool scissor = false;
        GLint box[4] = {0, 0, 0, 0};
        GLfloat vertices[4][8];  // x, y, u, v, r, g, b, a
    };
    GLuint textureFor(const engine::Texture* texture);

    std::vector<Quad> quads_;
    std::map<const engine::Texture*, GLuint> textures_;
    mutable std::map<GLuint, GLint> filters_;
    GLuint pictures_ = 0, solids_ = 0;
    int width_ = 0, height_ = 0;
};
