// A line or block of text in a TrueType font. The label lays its text out (wrapping to
// the box width word by word when a box is given) and keeps the lines with their widths
// and places. It draws as one quad of a picture of its lines (glyphs rasterised with
// FreeType, white, tinted by the label's colour), made when first drawn and kept until
// the text, font, size, box, alignment or content scale changes. With the fallback
// metrics (no font at all) it draws nothing.
//
// Font files are looked for as given, then under the font root (relative names); when
// neither exists or loads, the default font (DejaVu Sans) is used, and without any font
// the fallback metrics of FontMetrics. A word wider than the box keeps a line of its own
// and overflows it.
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

    // Where relative font files are found (the resource root); empty = the working directory only.
    static void setFontRoot(const std::string& directory);
    // The font used when the label's own cannot be found (DejaVu Sans unless changed);
    // empty = none, so such labels use the fallback metrics.
    static void setDefaultFontPath(const std::string& path);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    Size getDimensions() const { return box_; }
    HAlign getHorizontalAlignment() const { return hAlign_; }
    VAlign getVerticalAlignment() const { return vAlign_; }

    const std::string& getFontFile() const { return fontFile_; }
    // The font file in use; empty when the fallback metrics are in use.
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
