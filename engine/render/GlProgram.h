// The one shader program of the OpenGL ES 2.0 renderer and where its inputs are. The
// vertex stage places a box of target pixels; the fragment stage works out a pixel as
// the software renderer would: the picture's texels sampled at the pixel's centre
// (nearest, or bilinear with pixman's 7-bit weights and transparent texels outside the
// drawn ones), tinted per channel and faded by the opacity, or a solid colour; optionally
// times the quad's coverage of the pixel (15 x 17 samples, as an a8 mask is rasterised);
// optionally blended in the shader with a copy of the destination, for the operators
// that GL's blending cannot confine to the quad.
//
// Owned by the renderer; the program lives in the GL context current when build() ran.
// forget() drops the name without a GL call (the context is gone); destroy() deletes it.
// GL thread only.
#pragma once

#include <GLES2/gl2.h>

namespace engine {

class GlProgram {
public:
    struct Inputs {
        GLint pixel = -1;  // attribute: the box corner in target pixels
        GLint targetSize = -1, rowsDown = -1;
        GLint mode = -1, picture = -1, pictureSize = -1, view = -1, toTexelX = -1, toTexelY = -1, bilinear = -1;
        GLint colour = -1, coverage = -1, corners = -1;
        GLint blendInShader = -1, destination = -1, destinationOrigin = -1, destinationSize = -1;
    };

    // Compiles and links in the current context; false (with a log line) when it fails.
    bool build();
    bool ready() const { return program_ != 0; }
    GLuint name() const { return program_; }
    const Inputs& inputs() const { return inputs_; }
    void forget() { program_ = 0; }
    void destroy();

private:
    GLuint program_ = 0;
    Inputs inputs_;
};

}  // namespace engine
