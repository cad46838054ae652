// A line or block of text in a TrueType font. The label lays its text out (wrapping to
// the box width word by word when a box is given) and keeps the lines with their widths
// and places. It draws as one quad of a picture of its lines (glyphs rasterised with
// FreeType, white, tinted by the label's colour), made when first drawn and kept until
// the text, font, size, box, alignment or content scale changes. With the fallback
// metrics (no font at all) it draws nothing.
//
// A font is named by its file's full path (a system font) or, relative, as a resource of
// the game, read like every resource (FileUtils: the resource root, or the host's
// package on a phone); a relative name is also looked for under the font root when one
// is set. When none of these loads, the default font is used (DejaVu Sans, or the font
// the host names on a phone), and without any font the fallback metrics of FontMetrics. A word wider than the box keeps
// a line of its own and overflows it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Node.h"
#include "engine/services/FontMetrics.h"

namespace engine {

class Texture;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    struct Line {
        std::string text;
        float width = 0;
        Vec2 origin;  // lower-left corner of the line's box, in the label's node space
    };

    // box (0, 0): as large as the text; a box width wraps the text; a box height fixes
    // the height (0 = as many lines as the text needs).
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize, Size box = Size(),
                         HAlign hAlign = HAlign::Center, VAlign vAlign = VAlign::Top);
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size box, HAlign hAlign,
              VAlign vAlign);
    bool init() override { return false; }
    Label();
    ~Label() override;

    // A folder where relative font names are looked for after the resources; empty = none.
    static void setFontRoot(const std::string& directory);
    // The font used when the label's own cannot be found (DejaVu Sans unless changed), a
    // full path or a resource name; empty = none, so such labels use the fallback metrics.
    static void setDefaultFontPath(const std::string& path);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    Size getDimensions() const { return box_; }
    HAlign getHorizontalAlignment() const { return hAlign_; }
    VAlign getVerticalAlignment() const { return vAlign_; }

    const std::string& getFontFile() const { return fontFile_; }
    // The font in use (a full path or a resource name); empty when the fallback metrics
    // are in use.
    const std::string& getFontPath() const { return fontPath_; }
    const std::vector<Line>& getLines() const { return lines_; }
    float getLineHeight() const;

    void draw(DrawList& list, const AffineTransform& toWorld, float opacity) const override;

private:
    void layout();
    // The picture of the lines, made again when the layout or the content scale changed.
    Texture* picture() const;

    std::string text_;
    std::string fontFile_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size box_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Top;
    std::vector<Line> lines_;
    mutable Retained<Texture> picture_;
    mutable bool pictureStale_ = true;
    mutable float pictureScale_ = 0;
};

}  // namespace engine
