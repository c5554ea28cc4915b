// SPDX-License-Identifier: MIT
// The window's controls: pictures, text labels, filled panels and the hidden multi-line text
// box.
//
// Controls live on a Form, which owns them, keeps their stacking order and composes them into
// one frame. A control draws only inside its bounds. A setter that changes what is seen marks
// the control's area (before and after the change) for repainting; one that changes nothing,
// or changes a control that is not shown, costs no repaint.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/text.h"
#include "platform/view.h"

namespace plat {

class Form;

class Control {
  public:
    Control(Form& form, std::string name, int left, int top, int width, int height);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    Rect bounds() const { return Rect::ofSize(left_, top_, width_, height_); }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void setBounds(int left, int top, int width, int height);
    void setVisible(bool v);
    void setEnabled(bool v);
    bool contains(int x, int y) const {
        return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
    }

    // Windowed controls (the text box) are never drawn into the frame and take no clicks here.
    virtual bool drawn() const { return true; }
    // Draws the part of the control that lies inside `clip` (layout coordinates) into a frame
    // at the view's scale.
    virtual void draw(Picture& frame, const Rect& clip, const View& view) const = 0;
    // Whether draw() paints every pixel of `area` (layout coordinates) without letting through
    // what lies beneath: the controls under it need not be drawn there.
    virtual bool covers(const Rect& area) const {
        (void)area;
        return false;
    }
    // The colour of the text, for controls that have text (the driver reports it).
    virtual Pixel fontColour() const { return 0; }
    virtual std::string captionUtf8() const { return ""; }
    virtual std::string pictureName() const { return ""; }

    std::function<void()> onClick;
    std::function<void()> onMouseMove;
    std::function<void()> onMouseLeave;

  protected:
    // What the control shows changed: its area is drawn again, if it is shown at all.
    void repaint();
    Form& form_;

  private:
    // Sets one of the four numbers of the bounds.
    void setEdge(int& edge, int v);
    std::string name_;
    int left_, top_, width_, height_;
    bool visible_ = true;
    bool enabled_ = true;
};

// A picture control. Bitmaps in a transparent control leave out their key colour (the
// bottom-left pixel's); JPEG pictures are always opaque.
class Image : public Control {
  public:
    using Control::Control;
    const PicturePtr& picture() const { return picture_; }
    // `asset` is the name the picture was loaded under, kept for inspection.
    void setPicture(PicturePtr picture, std::string asset);
    void clearPicture();
    bool autoSize() const { return autoSize_; }
    // Turning auto-size on fits the control to its picture (0 x 0 without one) unless `fitNow`
    // is false, as for the layout's designed sizes.
    void setAutoSize(bool v, bool fitNow = true);
    void setTransparent(bool v);
    bool transparent() const { return transparent_; }
    void draw(Picture& frame, const Rect& clip, const View& view) const override;
    bool covers(const Rect& area) const override;
    std::string pictureName() const override { return asset_; }

  private:
    void fitToPicture();
    PicturePtr picture_;
    std::string asset_;
    bool autoSize_ = false;
    bool transparent_ = false;
};

enum class Align { Left, Center };

// A text label. The caption is Shift-JIS bytes; CR LF separates lines.
class Label : public Control {
  public:
    Label(Form& form, std::string name, int left, int top, int width, int height, int fontHeight);
    const std::string& caption() const { return caption_; }
    void setCaption(std::string sjis);
    Pixel colour() const { return colour_; }
    void setColour(Pixel c);
    FontStyle style() const { return style_; }
    void setStyle(FontStyle s);
    void setAutoSize(bool v, bool fitNow = true);
    void setAlignment(Align a);
    void setVerticalCenter(bool v);
    void setTransparent(bool v);
    void setBackColour(Pixel c);
    bool transparent() const { return transparent_; }
    Pixel backColour() const { return back_; }
    int fontHeight() const { return fontHeight_; }
    void draw(Picture& frame, const Rect& clip, const View& view) const override;
    bool covers(const Rect& area) const override;

    // One line of the caption rendered at a scale, and its top-left in the pixels of a frame
    // at that scale.
    struct PlacedLine {
        const Picture* picture;
        int x, y;
    };
    // The caption's lines as draw() lays them. The pictures live until the caption, colour,
    // style or scale changes; renderedGeneration() then changes too (it is unique in the
    // process, so a label made later at the same address never repeats one).
    std::vector<PlacedLine> placedLines(int scale) const;
    std::uint64_t renderedGeneration() const { return renderedGeneration_; }
    Pixel fontColour() const override { return colour_; }
    std::string captionUtf8() const override;

    // The caption split at its line breaks, each line converted to UTF-8.
    std::vector<std::string> linesUtf8() const;

  private:
    void fitToText();
    std::string caption_;
    int fontHeight_;
    Pixel colour_ = rgb(0, 0, 0);
    FontStyle style_ = FontStyle::Regular;
    bool autoSize_ = false;
    Align align_ = Align::Left;
    bool vcenter_ = false;
    bool transparent_ = true;
    Pixel back_ = rgb(255, 255, 255);
    // Rendered lines at the scale last drawn, made again when the caption, colour, style or
    // scale changes.
    mutable std::vector<Picture> rendered_;
    mutable bool renderedValid_ = false;
    mutable int renderedScale_ = 1;
    mutable std::uint64_t renderedGeneration_ = 0;
};

// A filled rectangle, blended over what lies beneath by its colour's alpha (the menu's panels
// and the veil over the game).
class Panel : public Control {
  public:
    Panel(Form& form, std::string name, int left, int top, int width, int height, Pixel colour);
    Pixel colour() const { return colour_; }
    void setColour(Pixel c);
    void draw(Picture& frame, const Rect& clip, const View& view) const override;
    bool covers(const Rect& area) const override;

  private:
    Pixel colour_;
};

// The hidden multi-line text box, used as a list of byte strings.
class Memo : public Control {
  public:
    using Control::Control;
    bool drawn() const override { return false; }
    void draw(Picture&, const Rect&, const View&) const override {}
    // Replaces the lines with those of `text`; CR LF, lone CR and lone LF end a line, and a
    // break after the last line adds no line.
    void setText(const std::string& text);
    int count() const { return static_cast<int>(lines_.size()); }
    // The line at a 0-based index; an empty string at or past the end.
    std::string line(int index) const;
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace plat
