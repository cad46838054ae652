// The shader programs of the OpenGL ES 2.0 renderer: one small program per kind of
// fragment, chosen by the renderer per draw instead of branching on uniforms, and built
// from one source with a #define per kind.
//
// Every program reads the same vertex layout (GlProgram::Vertex): the corner in clip
// space (the renderer places it), the texture coordinate, the premultiplied colour the
// fragment is multiplied by (tint times opacity) and four extra values whose meaning the
// kind gives:
//
// - Solid: the colour.
// - Picture: the picture's texel, as the GPU filters it (GL_NEAREST or GL_LINEAR, texture
//   state), times the colour.
// - PictureInView: a sub-rectangle of a picture, bilinear, transparent outside it as the
//   software renderer samples it: the coordinate is kept off the view's outer half-texel
//   ring and the sample weighed by the share of the filter inside the view, per axis (the
//   extra values are the distances in texels to the view's four edges).
// - SolidEdge: a turned fill; the extra values are the pixel's distances to the four
//   edges, and the coverage is the product of those clamped to one pixel.
// - PictureEdge: Picture times that coverage (the source-replaces-destination operator
//   on a turned quad, whose edge pixels keep part of what was under them).
// - Solid/Picture In, InReverse, Out: the operators GL's blending cannot weigh by a
//   coverage, worked out in the shader: the destination read with framebuffer fetch
//   (GL_EXT_shader_framebuffer_fetch) where the context has it, otherwise from a copy of
//   the destination under the quad (unit 1; its corner and scale are uniforms).
//
// Precision: highp where the fragment stage has it, mediump otherwise (or when asked, so
// the mediump branch can be tested on a desktop). Nothing in the fragment stage needs more
// than mediump's range except the texture coordinate, which goes straight to the sampler.
//
// Owned by the renderer; the programs live in the GL context current when build() ran.
// forget() drops the names without a GL call (the context is gone); destroy() deletes them.
// GL thread only.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

class GlProgram {
public:
    enum Kind {
        Solid,
        Picture,
        PictureInView,
        SolidEdge,
        PictureEdge,
        // In, InReverse and Out blended in the shader against the destination, weighed by the
        // edge coverage: a solid source, then a picture.
        SolidIn,
        SolidInReverse,
        SolidOut,
        PictureIn,
        PictureInReverse,
        PictureOut,
        kKinds
    };

    struct Vertex {
        GLfloat position[2];  // clip space
        GLfloat texture[2];   // normalised
        GLfloat colour[4];    // premultiplied
        GLfloat extra[4];
    };

    // Compiles and links every kind in the current context; false (with a log line) when
    // one fails. `mediumPrecision` forces the mediump branch; `framebufferFetch` reads the
    // destination with the extension (only when the context has it).
    bool build(bool mediumPrecision, bool framebufferFetch);
    bool fetchesDestination() const { return fetch_; }
    static bool readsDestination(Kind kind) { return kind >= SolidIn; }
    bool ready() const { return programs_[0] != 0; }
    GLuint name(Kind kind) const { return programs_[kind]; }
    // PictureInView's one uniform: 1 / the texture's size in texels.
    GLint texelSizeUniform() const { return texelSize_; }
    // The destination copy's uniforms in one program (-1 with framebuffer fetch).
    GLint destinationOriginUniform(Kind kind) const { return destinationOrigin_[kind]; }
    GLint destinationScaleUniform(Kind kind) const { return destinationScale_[kind]; }
    void forget();
    void destroy();

    // Attribute locations, bound before linking, the same in every program.
    static constexpr GLuint kPosition = 0, kTexture = 1, kColour = 2, kExtra = 3;

private:
    GLuint programs_[kKinds] = {};
    GLint texelSize_ = -1;
    GLint destinationOrigin_[kKinds] = {};
    GLint destinationScale_[kKinds] = {};
    bool fetch_ = false;
};

}  // namespace engine
