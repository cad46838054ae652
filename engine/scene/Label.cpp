/*
 * Turns a string into placed lines and then into one textured quad. init() settles the font path,
 * and layout() rebuilds the lines, their origins and the content size when the text or font size
 * changes, marking the picture stale. The picture itself waits for draw(), which asks picture()
 * for it, so several changes between two draws cost one rasterising. Layout works in node units;
 * the content scale matters only for the picture's pixels.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/common/DrawList.h"
#include "engine/common/Screen.h"
#include "engine/common/Texture.h"
#include "engine/services/TextPicture.h"

namespace engine {

namespace {

std::string& fontRoot() {
    static std::string root;
    return root;
}

std::string& defaultFont() {
    static std::string path = BRIMBLE_DEFAULT_FONT;
    return path;
}

// The first candidate that loads as a font; empty for none. A relative name is a
// resource of the game (FontFaces reads it through FileUtils).
std::string resolveFont(const std::string& fontFile) {
    std::vector<std::string> candidates;
    if (!fontFile.empty()) {
        candidates.push_back(fontFile);
        if (fontFile.front() != '/' && !fontRoot().empty())
            candidates.push_back((std::filesystem::path(fontRoot()) / fontFile).string());
    }
    if (!defaultFont().empty()) candidates.push_back(defaultFont());
    // Size 1 will do, as this only asks whether a face opens; the face is cached by path and used
    // again by later loads.
    for (const std::string& candidate : candidates)
        if (!FontMetrics::load(candidate, 1).isFallback()) return candidate;
    return {};
}

std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::size_t start = 0;
    // A newline separates paragraphs, so two in a row leave an empty one between them, and a text
    // ending in a newline gains an empty last one.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        paragraphs.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return paragraphs;
}

// Splits at spaces only and drops runs of them, so a wrapped line has single spaces between its
// words; a tab stays inside its word. A blank paragraph gives no words.
std::vector<std::string> splitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        while (i < paragraph.size() && paragraph[i] == ' ') ++i;
        std::size_t end = paragraph.find(' ', i);
        if (end == std::string::npos) end = paragraph.size();
        if (end > i) words.push_back(paragraph.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace

// Defined here because the header only forward-declares Texture, while the code that destroys
// picture_ belongs where the type is complete.
Label::Label() = default;
Label::~Label() = default;

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size box, HAlign hAlign,
                     VAlign vAlign) {
    return createAutoreleased<Label>(text, fontFile, fontSize, box, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, Size box, HAlign hAlign,
                 VAlign vAlign) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontFile_ = fontFile;
    // The path is chosen only here, so a later change of font root or default font does not reach
    // labels that already exist.
    fontPath_ = resolveFont(fontFile);
    fontSize_ = std::max(0.0f, fontSize);
    box_ = Size(std::max(0.0f, box.width), std::max(0.0f, box.height));
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    layout();
    return true;
}

void Label::setFontRoot(const std::string& directory) { fontRoot() = directory; }
void Label::setDefaultFontPath(const std::string& path) { defaultFont() = path; }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    layout();
}

float Label::getLineHeight() const { return FontMetrics::load(fontPath_, fontSize_).lineHeight(); }

void Label::layout() {
    pictureStale_ = true;
    const FontMetrics font = FontMetrics::load(fontPath_, fontSize_);
    lines_.clear();
    if (!text_.empty()) {
        for (const std::string& paragraph : splitParagraphs(text_)) {
            // Without a box width each paragraph is one line, its spaces kept as typed.
            if (box_.width <= 0) {
                lines_.push_back({paragraph, font.measure(paragraph), Vec2()});
                continue;
            }
            std::string current;
            for (const std::string& word : splitWords(paragraph)) {
                const std::string candidate = current.empty() ? word : current + " " + word;
                // Greedy fill, where the first word is taken whatever its width. In a box 100
                // wide, words of 40, 50 and 30 with spaces of 5 give a line of 95, since the third
                // would make 130, and then a line of 30.
                if (current.empty() || font.measure(candidate) <= box_.width) {
                    current = candidate;
                } else {
                    lines_.push_back({current, font.measure(current), Vec2()});
                    current = word;
                }
            }
            // Also runs for a paragraph without words, so a blank line keeps its height.
            lines_.push_back({current, font.measure(current), Vec2()});
        }
    }

    const float lineHeight = font.lineHeight();
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float textHeight = lineHeight * static_cast<float>(lines_.size());
    const Size size(box_.width > 0 ? box_.width : widest, box_.height > 0 ? box_.height : textHeight);
    setContentSize(size);

    // `top` is the upper edge of the text block, with y growing upwards. For a box 100 high and
    // three lines of 20 it is 100 for Top, 80 for Center and 60 for Bottom; centred, the lines
    // start at 60, 40 and 20.
    float top = size.height;
    if (vAlign_ == VAlign::Center) top = (size.height + textHeight) / 2;
    else if (vAlign_ == VAlign::Bottom) top = textHeight;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        float x = 0;
        if (hAlign_ == HAlign::Center) x = (size.width - line.width) / 2;
        else if (hAlign_ == HAlign::Right) x = size.width - line.width;
        line.origin = Vec2(x, top - lineHeight * static_cast<float>(i + 1));
    }
}

Texture* Label::picture() const {
    const float scale = Screen::current().getContentScaleFactor();
    if (!pictureStale_ && pictureScale_ == scale) return picture_.get();
    pictureStale_ = false;
    pictureScale_ = scale;
    // Dropped before the early return, so a label whose text became empty does not keep its old
    // picture. A null result is remembered too, and is not tried again until the layout or scale
    // changes.
    picture_ = Retained<Texture>();
    if (fontPath_.empty() || lines_.empty()) return nullptr;
    std::vector<TextLine> lines;
    lines.reserve(lines_.size());
    for (const Line& line : lines_) lines.push_back({line.text, line.origin});
    Image image = drawTextPicture(fontPath_, fontSize_, getLineHeight(), getContentSize(), scale, lines);
    if (!image.empty()) picture_ = Retained<Texture>(Texture::createWithImage(std::move(image)));
    return picture_.get();
}

void Label::draw(DrawList& list, const AffineTransform& toWorld, float opacity) const {
    // Must come first: it also updates pictureScale_, by which the pixel sizes below are divided.
    Texture* texture = picture();
    if (!texture) return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Quad;
    command.node = this;
    command.texture = texture;
    command.source = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    // The picture's whole pixels may reach a little past the content box.
    command.size = Size(float(texture->getPixelsWide()) / pictureScale_, float(texture->getPixelsHigh()) / pictureScale_);
    const Size box = getContentSize();
    // Lines up the top edges, so any excess hangs below the box: a picture 21 high on a box 20.5
    // high starts at -0.5.
    command.offset = Vec2(0, box.height - command.size.height);
    command.toWorld = toWorld;
    const Color3B tint = getColor();
    const float alpha = std::round(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
    command.color = Color4B(tint.r, tint.g, tint.b, static_cast<std::uint8_t>(alpha));
    command.blend = BlendFunc::alphaPremultiplied();
    list.add(command);
}

}  // namespace engine
