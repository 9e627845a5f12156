/*
 * Resolves colours, holds font, pen and brush values that report changes through OnChange, and
 * works out fixed-pitch text metrics. It also chooses the screen device, records each draw call as
 * a TDrawOp, and lets TCanvas drive a device. Every canvas call passes through Ready, which
 * validates the device and rescales the font to the device's vertical resolution at the same point
 * size. The device then draws and the canvas fires OnChange. Font size is held as a pixel height
 * at the font's own resolution, converted with 72 points per inch.
 */
#include "framework/printing/graphics.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "framework/core/display_width.h"
#include "framework/core/math_util.h"

namespace trx {

namespace {

// Read by each new TFont and by fixed-pitch devices whose resolution is 0.
int screen_ppi = 96;

// Point size of a new font, and of a font whose height is 0 when metrics are worked out.
constexpr int kDefaultFontSize = 8;

} // namespace

int ScreenPixelsPerInch() { return screen_ppi; }
// Non-positive values fall back to 96, so the divisions by resolution never see 0.
void SetScreenPixelsPerInch(int Value) { screen_ppi = Value > 0 ? Value : 96; }

TColor ColorToRGB(TColor Color) {
    // A colour with the high bit clear returns unchanged; this includes clNone and clDefault.
    if (!IsSystemColor(Color)) return Color;
    static constexpr TColor scheme[] = {
        0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0, // scroll bar, desktop, captions, menu
        0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, // window, frame, menu text, window text, caption text
        0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF, // borders, work space, highlight, highlight text
        0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, // button face, shadow, grey text, button text, caption text
        0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xE1FFFF, // button highlight, 3D shadow/light, info text/back
    };
    // The low byte indexes the scheme; a system colour past its end resolves to clBlack.
    unsigned index = static_cast<unsigned>(Color) & 0xFFu;
    return index < std::size(scheme) ? scheme[index] : clBlack;
}

// ---------------------------------------------------------------------------
// TFont

TFont::TFont() : pixels_per_inch_(ScreenPixelsPerInch()) { height_ = -MulDiv(kDefaultFontSize, pixels_per_inch_, 72); }

// The resolution is copied before Assign, so the resolutions match and the pixel height is copied
// exactly. OnChange is not copied.
TFont::TFont(const TFont& Other) : TObject(), pixels_per_inch_(Other.pixels_per_inch_) { Assign(Other); }

TFont& TFont::operator=(const TFont& Other) {
    if (this != &Other) Assign(Other);
    return *this;
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

// An empty name is ignored, and so is an unchanged one, without notifying.
void TFont::SetName(const std::string& Value) {
    if (Value.empty() || Value == name_) return;
    name_ = Value;
    Changed();
}

// A negative Height gives a positive size, e.g. -16 at 96 ppi is 12 points; a positive cell height
// gives a negative Size.
int TFont::Size() const { return -MulDiv(height_, 72, pixels_per_inch_); }

// Going through SetHeight applies its equality check and notification.
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, pixels_per_inch_, 72)); }

void TFont::SetHeight(int Value) {
    if (Value == height_) return;
    height_ = Value;
    Changed();
}

void TFont::SetStyle(TFontStyles Value) {
    if (Value == style_) return;
    style_ = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == pitch_) return;
    pitch_ = Value;
    Changed();
}

void TFont::SetCharset(uint8_t Value) {
    if (Value == charset_) return;
    charset_ = Value;
    Changed();
}

// With different resolutions the point size is carried: a source of -16 at 96 ppi becomes -24 on a
// 144 ppi font. It notifies even when nothing differs.
void TFont::Assign(const TFont& Source) {
    if (&Source == this) return;
    name_ = Source.name_;
    if (pixels_per_inch_ != Source.pixels_per_inch_)
        height_ = -MulDiv(Source.Size(), pixels_per_inch_, 72);
    else
        height_ = Source.height_;
    style_ = Source.style_;
    color_ = Source.color_;
    pitch_ = Source.pitch_;
    charset_ = Source.charset_;
    Changed();
}

// Compares point sizes rather than heights, so fonts at different resolutions can match; charset
// is ignored.
bool TFont::SameAs(const TFont& Other) const {
    return name_ == Other.name_ && Size() == Other.Size() && style_ == Other.style_ && color_ == Other.color_ &&
           pitch_ == Other.pitch_;
}

// ---------------------------------------------------------------------------
// TPen and TBrush

void TPen::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Changed();
}

void TPen::SetWidth(int Value) {
    // Width 0 is accepted as the thinnest line.
    if (Value < 0 || Value == width_) return;
    width_ = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value == style_) return;
    style_ = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (Value == mode_) return;
    mode_ = Value;
    Changed();
}

void TPen::Assign(const TPen& Source) {
    if (&Source == this) return;
    color_ = Source.color_;
    width_ = Source.width_;
    style_ = Source.style_;
    mode_ = Source.mode_;
    Changed();
}

void TBrush::SetColor(TColor Value) {
    // A clear brush given its current colour still goes on, because the call must switch it to
    // solid.
    if (Value == color_ && style_ != TBrushStyle::bsClear) return;
    color_ = Value;
    if (style_ == TBrushStyle::bsClear) style_ = TBrushStyle::bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == style_) return;
    style_ = Value;
    Changed();
}

void TBrush::Assign(const TBrush& Source) {
    if (&Source == this) return;
    color_ = Source.color_;
    style_ = Source.style_;
    Changed();
}

// ---------------------------------------------------------------------------
// Fixed-pitch metrics

TTextMetric FixedPitchMetrics(const TFont& Font, int Resolution) {
    // A non-positive resolution means the screen's.
    if (Resolution <= 0) Resolution = ScreenPixelsPerInch();
    int em;
    int height = Font.Height();
    // A negative height is the character height, rescaled from the font's resolution. E.g. -25 at
    // 96 on a 96 device gives em 25: Height 30, Ascent 24, Descent 6, InternalLeading 5,
    // AveCharWidth 15.
    if (height < 0) {
        em = MulDiv(-height, Resolution, Font.PixelsPerInch());
    } else if (height > 0) {
        int cell = MulDiv(height, Resolution, Font.PixelsPerInch());
        // A positive height is the cell height, so em is 5/6 of it, the inverse of the 6/5 step
        // below; 30 gives 25.
        em = MulDiv(cell, 5, 6);
    } else {
        em = MulDiv(kDefaultFontSize, Resolution, 72);
    }
    // Keeps every derived metric at least 1 for tiny fonts.
    em = std::max(em, 1);
    TTextMetric m;
    m.Height = std::max(MulDiv(em, 6, 5), 1);
    m.Ascent = std::max(MulDiv(m.Height, 4, 5), 1);
    m.Descent = m.Height - m.Ascent;
    m.InternalLeading = m.Height - em;
    m.ExternalLeading = 0;
    m.AveCharWidth = std::max(MulDiv(em, 3, 5), 1);
    m.MaxCharWidth = m.AveCharWidth;
    m.FixedPitch = true;
    return m;
}

// A non-positive Y takes X. An X of 0 stays 0 and is resolved at each read.
TFixedPitchDevice::TFixedPitchDevice(int PixelsPerInchX, int PixelsPerInchY)
    : ppi_x_(PixelsPerInchX), ppi_y_(PixelsPerInchY > 0 ? PixelsPerInchY : PixelsPerInchX) {}

// Read on each call, so a later SetScreenPixelsPerInch is followed.
int TFixedPitchDevice::PixelsPerInchX() const { return ppi_x_ > 0 ? ppi_x_ : ScreenPixelsPerInch(); }
int TFixedPitchDevice::PixelsPerInchY() const { return ppi_y_ > 0 ? ppi_y_ : ScreenPixelsPerInch(); }

TTextMetric TFixedPitchDevice::TextMetrics(const TFont& Font) {
    const int resolution = PixelsPerInchY();
    TMetricsCache& c = metrics_;
    // The device resolution is part of the key because it can follow the screen. Name and style
    // are left out because these metrics ignore them.
    if (c.Resolution != resolution || c.Height != Font.Height() || c.FontPixelsPerInch != Font.PixelsPerInch()) {
        c.Metrics = FixedPitchMetrics(Font, resolution);
        c.Height = Font.Height();
        c.FontPixelsPerInch = Font.PixelsPerInch();
        c.Resolution = resolution;
    }
    return c.Metrics;
}

TSize TFixedPitchDevice::TextExtent(const TFont& Font, const std::string& Text) {
    // Width is display cells times the cell width; the height is the cell height whatever the
    // text.
    return TSize{DisplayWidth(Text) * FixedCharWidth(Font), TextMetrics(Font).Height};
}

int TFixedPitchDevice::FixedCharWidth(const TFont& Font) {
    // Horizontal metrics scale with the horizontal resolution.
    int cw = TextMetrics(Font).AveCharWidth;
    // Metrics are at the vertical resolution, so the width is rescaled: 15 at Y 96 becomes 30 at X
    // 192.
    if (PixelsPerInchX() != PixelsPerInchY()) cw = std::max(MulDiv(cw, PixelsPerInchX(), PixelsPerInchY()), 1);
    return cw;
}

// Page-size and physical indexes give 0 unless a device overrides this.
int TCanvasDevice::DeviceCaps(int Index) {
    switch (Index) {
    case LOGPIXELSX: return PixelsPerInchX();
    case LOGPIXELSY: return PixelsPerInchY();
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

namespace {
TCanvasDevice*& ScreenReplacement() {
    // A function-local static holding the replacement device; nullptr means none is installed.
    static TCanvasDevice* device = nullptr;
    return device;
}
} // namespace

TCanvasDevice& ScreenDevice() {
    // Built on first use with resolution 0, so it follows the screen resolution.
    static TFixedPitchDevice screen;
    return ScreenReplacement() ? *ScreenReplacement() : screen;
}

void SetScreenDevice(TCanvasDevice* Device) { ScreenReplacement() = Device; }

// ---------------------------------------------------------------------------
// TRecordingDevice

namespace {

// The op takes copies of the values, so later font changes leave recorded ops as they were;
// charset is not recorded.
void CopyFont(TDrawOp& op, const TFont& Font) {
    op.FontName = Font.Name();
    op.FontSize = Font.Size();
    op.FontHeight = Font.Height();
    op.FontStyle = Font.Style();
    op.FontColor = Font.Color();
    op.FontPitch = Font.Pitch();
}

void CopyPen(TDrawOp& op, const TPen& Pen) {
    op.PenColor = Pen.Color();
    op.PenWidth = Pen.Width();
    op.PenStyle = Pen.Style();
}

void CopyBrush(TDrawOp& op, const TBrush& Brush) {
    op.BrushColor = Brush.Color();
    op.BrushStyle = Brush.Style();
}

} // namespace

void TRecordingDevice::DrawText(int X, int Y, const std::string& Text, const TFont& Font, bool Opaque,
                                TColor Background, const TRect* Clip) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doText;
    op.Pos = TPoint{X, Y};
    op.Text = Text;
    CopyFont(op, Font);
    op.Opaque = Opaque;
    op.Background = Background;
    // Clipped marks whether a clip was given, since the op keeps a copy of the rectangle rather
    // than the pointer.
    if (Clip) {
        op.Clipped = true;
        op.Clip = *Clip;
    }
    ops_.push_back(std::move(op));
}

void TRecordingDevice::DrawLine(TPoint From, TPoint To, const TPen& Pen) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doLine;
    op.Pos = From;
    op.EndPos = To;
    CopyPen(op, Pen);
    ops_.push_back(std::move(op));
}

void TRecordingDevice::FillRect(const TRect& Rect, const TBrush& Brush) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doFillRect;
    op.Rect = Rect;
    CopyBrush(op, Brush);
    ops_.push_back(std::move(op));
}

void TRecordingDevice::DrawRectangle(const TRect& Rect, const TPen& Pen, const TBrush& Brush) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doRectangle;
    op.Rect = Rect;
    CopyPen(op, Pen);
    CopyBrush(op, Brush);
    ops_.push_back(std::move(op));
}

void TRecordingDevice::DrawEllipse(const TRect& Rect, const TPen& Pen, const TBrush& Brush) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doEllipse;
    op.Rect = Rect;
    CopyPen(op, Pen);
    CopyBrush(op, Brush);
    ops_.push_back(std::move(op));
}

void TRecordingDevice::DrawImage(const TRect& Dest, const TImage& Image) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doImage;
    op.Rect = Dest;
    // Only the image's size is recorded, not its pixels.
    op.ImageSize = TSize{Image.Width, Image.Height};
    ops_.push_back(std::move(op));
}

void TRecordingDevice::DrawWindowImage(const TRect& Dest, const TWindowImage& Window) {
    TDrawOp op;
    op.Kind = TDrawOpKind::doWindowImage;
    op.Rect = Dest;
    op.ImageSize = TSize{Window.Width, Window.Height};
    op.WindowName = Window.FormName;
    op.Text = Window.Caption;
    op.PrintScale = Window.PrintScale;
    // Records only whether rendered contents were handed over; the pointer itself is not kept.
    op.HasImage = Window.Image != nullptr;
    ops_.push_back(std::move(op));
}

std::vector<std::string> TRecordingDevice::Texts() const {
    std::vector<std::string> r;
    for (const TDrawOp& op : ops_)
        if (op.Kind == TDrawOpKind::doText) r.push_back(op.Text);
    return r;
}

// ---------------------------------------------------------------------------
// TCanvas

TCanvas::TCanvas(TCanvasDevice* Device) : device_(Device) {}

// Resolved on each call, so a canvas without a device follows later SetScreenDevice calls.
TCanvasDevice& TCanvas::Device() const { return device_ ? *device_ : ScreenDevice(); }

void TCanvas::SetDevice(TCanvasDevice* Device) { device_ = Device; }

void TCanvas::SyncFont(TCanvasDevice& Device) {
    int ppi = Device.PixelsPerInchY();
    // Runs only when the resolution differs. E.g. a 12 pt font at 96 ppi (height -16) on a 144 ppi
    // device becomes height -24.
    if (ppi > 0 && ppi != font_.PixelsPerInch()) {
        // Keep the point size; following the device is no font change.
        TNotifyEvent saved = std::move(font_.OnChange);
        font_.OnChange = nullptr;
        // The size must be read before SetPixelsPerInch, which keeps the height and would shift
        // the size.
        int size = font_.Size();
        font_.SetPixelsPerInch(ppi);
        font_.SetSize(size);
        font_.OnChange = std::move(saved);
    }
}

TCanvasDevice& TCanvas::Ready() {
    TCanvasDevice& device = Device();
    // Validation comes first, so an unusable device raises before the font is touched.
    device.Validate();
    SyncFont(device);
    return device;
}

TFont& TCanvas::Font() {
    // Synced so callers read and set the size at the current device's resolution; unlike Ready, no
    // validation.
    SyncFont(Device());
    return font_;
}

void TCanvas::MoveTo(int X, int Y) {
    // Used only for validation and font sync; moving the pen fires no OnChange.
    Ready();
    pen_pos_ = TPoint{X, Y};
}

void TCanvas::LineTo(int X, int Y) {
    TPoint to{X, Y};
    TCanvasDevice& device = Ready();
    // A clear pen draws nothing, but the pen still moves and OnChange still fires.
    if (pen_.Style() != TPenStyle::psClear) device.DrawLine(pen_pos_, to, pen_);
    pen_pos_ = to;
    Changed();
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    bool opaque = brush_.Style() != TBrushStyle::bsClear;
    Ready().DrawText(X, Y, Text, font_, opaque, brush_.Color(), nullptr);
    // Advanced by the width measured with the same synced font the device just drew with.
    pen_pos_ = TPoint{X + TextWidth(Text), Y};
    Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const std::string& Text) {
    TCanvasDevice& device = Ready();
    if (brush_.Style() != TBrushStyle::bsClear) device.FillRect(Rect, brush_);
    // The text is drawn non-opaque because the brush fill of Rect already painted its background;
    // PenPos stays.
    device.DrawText(X, Y, Text, font_, false, brush_.Color(), &Rect);
    Changed();
}

// Measurements also validate and sync the font but never fire OnChange.
TSize TCanvas::TextExtent(const std::string& Text) { return Ready().TextExtent(font_, Text); }
int TCanvas::TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
int TCanvas::FixedCharWidth() { return Ready().FixedCharWidth(font_); }
double TCanvas::CellAdvance() { return Ready().CellAdvance(font_); }
int TCanvas::TextHeight(const std::string& Text) { return TextExtent(Text).cy; }
TTextMetric TCanvas::TextMetrics() { return Ready().TextMetrics(font_); }
std::string TCanvas::FontFace() { return Ready().FontFace(font_); }

void TCanvas::FillRect(const TRect& Rect) {
    Ready().FillRect(Rect, brush_);
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Ready().DrawRectangle(TRect{X1, Y1, X2, Y2}, pen_, brush_);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Ready().DrawEllipse(TRect{X1, Y1, X2, Y2}, pen_, brush_);
    Changed();
}

void TCanvas::Draw(int X, int Y, const TImage& Image) {
    // Draws the image at its own size through StretchDraw.
    StretchDraw(TRect{X, Y, X + Image.Width, Y + Image.Height}, Image);
}

void TCanvas::StretchDraw(const TRect& Rect, const TImage& Image) {
    Ready().DrawImage(Rect, Image);
    Changed();
}

void TCanvas::DrawWindowImage(const TRect& Rect, const TWindowImage& Window) {
    Ready().DrawWindowImage(Rect, Window);
    Changed();
}

// Asks the device directly, with no validation or font sync.
int GetDeviceCaps(TCanvas& Canvas, int Index) { return Canvas.Device().DeviceCaps(Index); }

} // namespace trx
