// SPDX-License-Identifier: MIT
// Pictures, labels and the text box, and how each draws itself into the frame.
#include "platform/controls.h"

#include <algorithm>
#include <atomic>

#include "platform/draw.h"
#include "platform/form.h"

namespace plat {

// Holds what each control shows and paints it into the frame on demand. A setter that alters what
// is seen stores the value and marks the area through the form; draw later reads the same fields,
// limited to the control's bounds and the clip. Each covers answer mirrors what the matching draw
// paints, so the two must change together. Labels also keep rendered pictures of their lines,
// which setters mark stale and placedLines makes again when next asked.
Control::Control(Form& form, std::string name, int left, int top, int width, int height)
    : form_(form), name_(std::move(name)), left_(left), top_(top), width_(width), height_(height) {}

namespace {
// Sets `field` to `v`; false when it already held it (and nothing is to be drawn again).
template <class T>
bool assign(T& field, const T& v) {
    if (field == v) return false;
    field = v;
    return true;
}
}  // namespace

// Marks the bounds as they stand at the call, so a change of position or size needs one call
// before it and one after.
void Control::repaint() {
    if (visible_ && drawn()) form_.invalidate(bounds());
}

void Control::setEdge(int& edge, int v) {
    if (edge == v) return;
    repaint();  // where it was
    edge = v;
    repaint();  // where it is now
}

void Control::setLeft(int v) { setEdge(left_, v); }
void Control::setTop(int v) { setEdge(top_, v); }
void Control::setWidth(int v) { setEdge(width_, v); }
void Control::setHeight(int v) { setEdge(height_, v); }
// Each edge is set and marked separately, so a move from (0, 0) to (10, 20) also marks the
// rectangle at (10, 0) on the way.
void Control::setBounds(int l, int t, int w, int h) {
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
}
void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // Calling repaint() here would fail when hiding: visible_ is already false, so nothing would
    // be marked and the control would stay on screen.
    if (drawn()) form_.invalidate(bounds());
}
// Only hit testing reads it: nothing to draw.
void Control::setEnabled(bool v) { enabled_ = v; }

void Image::setPicture(PicturePtr picture, std::string asset) {
    if (picture == picture_ && asset == asset_) return;
    repaint();
    picture_ = std::move(picture);
    asset_ = std::move(asset);
    // Must follow the assignment, since fitToPicture reads picture_.
    if (autoSize_) fitToPicture();
    repaint();
}

void Image::clearPicture() { setPicture(nullptr, ""); }

// With `fitNow` false the present size stays until setPicture next brings a change.
void Image::setAutoSize(bool v, bool fitNow) {
    autoSize_ = v;
    if (v && fitNow) fitToPicture();
}

void Image::setTransparent(bool v) {
    if (assign(transparent_, v)) repaint();
}

void Image::fitToPicture() {
    setWidth(picture_ ? picture_->width : 0);
    setHeight(picture_ ? picture_->height : 0);
}

void Image::draw(Picture& frame, const Rect& clip, const View& view) const {
    if (!picture_) return;
    bool keyed = transparent_ && picture_->kind == Picture::Kind::Bitmap;
    // The picture is drawn at its own size, never stretched: one 100 wide in a control 60 wide
    // shows its left 60 columns.
    drawPicture(frame, *picture_, left(), top(), bounds().intersected(clip),
                keyed ? Blend::Keyed : Blend::Opaque, view);
}

bool Image::covers(const Rect& area) const {
    if (!picture_ || (transparent_ && picture_->kind == Picture::Kind::Bitmap)) return false;
    // A control larger than its picture leaves the rest unpainted: a 50 x 50 picture in an 80 x 80
    // control at (0, 0) covers nothing beyond x = 50.
    return bounds()
        .intersected(Rect::ofSize(left(), top(), picture_->width, picture_->height))
        .contains(area);
}

Label::Label(Form& form, std::string name, int left, int top, int width, int height, int fontHeight)
    : Control(form, std::move(name), left, top, width, height), fontHeight_(fontHeight) {}

void Label::setCaption(std::string sjis) {
    if (sjis == caption_) return;
    repaint();
    caption_ = std::move(sjis);
    renderedValid_ = false;
    if (autoSize_) fitToText();
    repaint();
}

void Label::setColour(Pixel c) {
    if (!assign(colour_, c)) return;
    // The colour is part of the rendered glyph pictures, so they must be made again; the size is
    // unaffected and one repaint is enough.
    renderedValid_ = false;
    repaint();
}

void Label::setStyle(FontStyle s) {
    if (s == style_) return;
    repaint();
    style_ = s;
    renderedValid_ = false;
    if (autoSize_) fitToText();
    repaint();
}

void Label::setAutoSize(bool v, bool fitNow) {
    autoSize_ = v;
    if (v && fitNow) fitToText();
}
void Label::setAlignment(Align a) {
    if (assign(align_, a)) repaint();
}
void Label::setVerticalCenter(bool v) {
    if (assign(vcenter_, v)) repaint();
}
void Label::setTransparent(bool v) {
    if (assign(transparent_, v)) repaint();
}
void Label::setBackColour(Pixel c) {
    if (assign(back_, c)) repaint();
}

std::vector<std::string> Label::linesUtf8() const {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < caption_.size(); ++i) {
        char c = caption_[i];
        // Splitting before the conversion is sound because the second byte of a Shift-JIS
        // character is never CR or LF.
        if (c == '\r' || c == '\n') {
            lines.push_back(sjisToUtf8(cur));
            cur.clear();
            if (c == '\r' && i + 1 < caption_.size() && caption_[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
        }
    }
    // Pushed even when empty: an empty caption gives one empty line, and "A" with a line break
    // after it gives two lines.
    lines.push_back(sjisToUtf8(cur));
    return lines;
}

std::string Label::captionUtf8() const { return sjisToUtf8(caption_); }

// Measures with the font at layout size, so the bounds do not depend on the view's scale. An empty
// caption still gets the height of one line.
void Label::fitToText() {
    const Font& font = Font::get(fontHeight_, style_);
    auto lines = linesUtf8();
    int w = 0;
    for (auto& l : lines) w = std::max(w, font.width(l));
    setWidth(w);
    setHeight(font.lineHeight() * static_cast<int>(lines.size()));
}

std::vector<Label::PlacedLine> Label::placedLines(int scale) const {
    // The layout's metrics place the lines; the glyphs are drawn at the scale's own size, so
    // that text stays crisp at any scale.
    const int s = std::max(scale, 1);
    if (caption_.empty()) return {};
    if (!renderedValid_ || renderedScale_ != s) {
        // Shared by all labels and counted from 1, so generation 0 means a label that has rendered
        // nothing yet.
        static std::atomic<std::uint64_t> generations{0};
        const Font& drawn = Font::get(fontHeight_ * s, style_);
        rendered_.clear();
        for (auto& l : linesUtf8()) rendered_.push_back(drawn.render(l, colour_));
        renderedValid_ = true;
        renderedScale_ = s;
        renderedGeneration_ = ++generations;
    }
    const int lineH = Font::get(fontHeight_, style_).lineHeight();
    const int total = lineH * static_cast<int>(rendered_.size());
    // With top 10, height 40, two lines of 16 and scale 2, y is (10 + 4) * 2 = 28 and the second
    // line starts at 60. Text taller than the label starts above its top, and draw clips it.
    int y = (top() + (vcenter_ ? (height() - total) / 2 : 0)) * s;
    std::vector<PlacedLine> placed;
    for (const auto& pic : rendered_) {
        // The picture's width is already in frame pixels, so only the label's own numbers are
        // scaled: left 10, width 100, scale 2 and a picture 150 wide give 20 + 25 = 45.
        const int x = left() * s + (align_ == Align::Center ? (width() * s - pic.width) / 2 : 0);
        placed.push_back({&pic, x, y});
        y += lineH * s;
    }
    return placed;
}

void Label::draw(Picture& frame, const Rect& clip, const View& view) const {
    const Rect area = bounds().intersected(clip);
    // Leaving here also spares rendering the lines when no part of the label is in the clip.
    if (area.empty()) return;
    if (!transparent_) fillRect(frame, area, back_, view);
    for (const PlacedLine& line : placedLines(view.scale))
        drawScaledText(frame, *line.picture, line.x, line.y, area, view);
}

bool Label::covers(const Rect& area) const {
    // The top byte is alpha: a background that is not fully opaque is blended, so what lies
    // beneath still shows.
    return !transparent_ && (back_ >> 24) == 255 && bounds().contains(area);
}

Panel::Panel(Form& form, std::string name, int left, int top, int width, int height, Pixel colour)
    : Control(form, std::move(name), left, top, width, height), colour_(colour) {}

void Panel::setColour(Pixel c) {
    if (assign(colour_, c)) repaint();
}

void Panel::draw(Picture& frame, const Rect& clip, const View& view) const {
    fillRect(frame, bounds().intersected(clip), colour_, view);
}

bool Panel::covers(const Rect& area) const {
    return (colour_ >> 24) == 255 && bounds().contains(area);
}

void Memo::setText(const std::string& text) {
    lines_.clear();
    std::string cur;
    bool pending = false;  // a line has started (text or a break seen since the last push)
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(cur);
            cur.clear();
            pending = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(c);
            pending = true;
        }
    }
    // Only text after the last break is added here, so empty text gives no lines, while "a", two
    // breaks and "b" give "a", "" and "b".
    if (pending) lines_.push_back(cur);
}

std::string Memo::line(int index) const {
    // A negative index gives an empty string too.
    if (index < 0 || index >= count()) return "";
    return lines_[static_cast<std::size_t>(index)];
}

}  // namespace plat
