/*
 * Maps the model's controls onto plain Qt widgets and keeps each widget showing its control's
 * state. WidgetKindOf picks a kind from the control's dynamic type. MakeControlWidget builds the
 * widget for that kind, takes away its focus, input method and context menu, then copies every
 * property through SyncWholeWidget. After that, SyncWidget applies one TControlChange at a time:
 * font and colour go to SyncLook, and each kind's own properties go to SyncOwn. The conversion
 * helpers turn the model's UTF-8 text, byte offsets, line breaks, colours, cursors and glyph names
 * into Qt's forms. TQtListBox and TQtComboBox keep flags (syncing_, showing_) so that changes made
 * from here are not reported back as a user's actions.
 */
#include "framework/qt/qt_control_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>

#include <algorithm>

#include "framework/forms/extra_controls.h"
#include "framework/forms/form.h"
#include "framework/forms/standard_controls.h"
#include "framework/grids/custom_grid.h"
#include "framework/qt/qt_grid_widget.h"
#include "framework/qt/qt_painter_device.h"
#include "framework/qt/qt_screen_device.h"

namespace trx {

// ---------------------------------------------------------------------------
// Conversions

QString QtText(const std::string& Text) { return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())); }

// Builds HTML one character at a time. "&&" becomes a literal ampersand and "&x" underlines x; LF
// becomes <br>, CR is dropped, and everything else is HTML-escaped. Example: "Sa&ve && quit" gives
// "Sa<u>v</u>e &amp; quit". A trailing '&' has no next character, so it falls through and is
// escaped as "&amp;".
QString QtAccelText(const std::string& Caption) {
    QString out;
    const QString text = QtText(Caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('&') && i + 1 < text.size()) {
            // Steps past the ampersand: the character after it decides what is emitted.
            ++i;
            if (text[i] == QLatin1Char('&'))
                out += QStringLiteral("&amp;");
            else
                out += QStringLiteral("<u>") + QString(text[i]).toHtmlEscaped() + QStringLiteral("</u>");
            // The character after '&' is already used, so it is not looked at again as a newline
            // or another '&'.
            continue;
        }
        if (c == QLatin1Char('\n'))
            out += QStringLiteral("<br>");
        else if (c != QLatin1Char('\r'))
            out += QString(c).toHtmlEscaped();
    }
    return out;
}

// Ordinary colours convert directly. System colours are read from the application palette so the
// widgets follow the desktop's theme. A system colour not listed below falls back to QtColor.
QColor QtWidgetColor(TColor Color) {
    if (!IsSystemColor(Color)) return QtColor(Color);
    const QPalette pal = QApplication::palette();
    switch (Color) {
    case clWindow: return pal.color(QPalette::Base);
    case clWindowText:
    case clMenuText:
    case clCaptionText: return pal.color(QPalette::WindowText);
    case clBtnFace:
    case clMenu: return pal.color(QPalette::Window);
    case clBtnText: return pal.color(QPalette::ButtonText);
    case clHighlight: return pal.color(QPalette::Highlight);
    case clHighlightText: return pal.color(QPalette::HighlightedText);
    // Grey text is the palette's disabled window-text colour, not a fixed grey.
    case clGrayText: return pal.color(QPalette::Disabled, QPalette::WindowText);
    case clInfoBk: return pal.color(QPalette::ToolTipBase);
    case clInfoText: return pal.color(QPalette::ToolTipText);
    case clBtnShadow: return pal.color(QPalette::Dark);
    case clBtnHighlight: return pal.color(QPalette::Light);
    default: return QtColor(Color);
    }
}

// Clamps the byte offset to [0, size], decodes that many bytes and counts the UTF-16 units.
// Example: "é1" is 3 bytes, and byte offset 2 gives 1. A negative offset gives 0.
int QtOffset(const std::string& Text, int ByteOffset) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(ByteOffset, 0, static_cast<int>(Text.size())));
    return static_cast<int>(QString::fromUtf8(Text.data(), static_cast<qsizetype>(n)).size());
}

// The inverse of QtOffset: takes the first QtOffset UTF-16 units (clamped to the text), encodes
// them as UTF-8 and measures them. Example: "é1" with Qt offset 1 gives 2 bytes.
int ByteOffset(const QString& Text, int QtOffset) {
    return static_cast<int>(Text.left(std::clamp<qsizetype>(QtOffset, 0, Text.size())).toUtf8().size());
}

QString QtMemoText(const std::string& Text) {
    QString s = QtText(Text);
    // CR LF is replaced before lone CRs; in the other order each pair would become two LFs.
    // Example: "a\r\nb\rc" becomes "a\nb\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Names are matched exactly, and case matters. The first matching entry of the eleven gives the
// style's standard icon.
QIcon QtGlyph(const std::string& Name) {
    static const std::pair<const char*, QStyle::StandardPixmap> kGlyphs[] = {
        {"Exit", QStyle::SP_DialogCloseButton},
        {"Save", QStyle::SP_DialogSaveButton},
        {"Preview", QStyle::SP_FileDialogContentsView},
        {"PrinterSetup", QStyle::SP_FileDialogDetailedView},
        {"First", QStyle::SP_MediaSkipBackward},
        {"Prior", QStyle::SP_ArrowLeft},
        {"Next", QStyle::SP_ArrowRight},
        {"Last", QStyle::SP_MediaSkipForward},
        {"FitWidth", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"FitHeight", QStyle::SP_ToolBarVerticalExtensionButton},
        {"Clipboard", QStyle::SP_FileIcon},
    };
    for (const auto& [name, pixmap] : kGlyphs)
        if (Name == name) return QApplication::style()->standardIcon(pixmap);
    // An unknown or empty name gives a null icon, which the speed button treats as no picture.
    return QIcon();
}

// Several model cursors share one Qt shape. Any code not listed, crDefault among them, gives the
// arrow.
Qt::CursorShape QtCursorShape(int Cursor) {
    switch (Cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// The tests run in order and the first match wins. TMemo is tested before TCustomEdit, so a memo
// that is also a TCustomEdit still gets the memo kind. A control that matches none becomes a plain
// container.
TQtWidgetKind WidgetKindOf(const TControl& C) {
    if (dynamic_cast<const TCustomForm*>(&C)) return TQtWidgetKind::wkForm;
    if (dynamic_cast<const TLabel*>(&C)) return TQtWidgetKind::wkLabel;
    if (dynamic_cast<const TPanel*>(&C)) return TQtWidgetKind::wkPanel;
    if (dynamic_cast<const TGroupBox*>(&C)) return TQtWidgetKind::wkGroupBox;
    if (dynamic_cast<const TButton*>(&C)) return TQtWidgetKind::wkButton;
    if (dynamic_cast<const TCheckBox*>(&C)) return TQtWidgetKind::wkCheckBox;
    if (dynamic_cast<const TRadioButton*>(&C)) return TQtWidgetKind::wkRadioButton;
    if (dynamic_cast<const TMemo*>(&C)) return TQtWidgetKind::wkMemo;
    if (dynamic_cast<const TCustomEdit*>(&C)) return TQtWidgetKind::wkEdit;
    if (dynamic_cast<const TComboBox*>(&C)) return TQtWidgetKind::wkComboBox;
    if (dynamic_cast<const TListBox*>(&C)) return TQtWidgetKind::wkListBox;
    if (dynamic_cast<const TTabControl*>(&C)) return TQtWidgetKind::wkTabControl;
    if (dynamic_cast<const TSpeedButton*>(&C)) return TQtWidgetKind::wkSpeedButton;
    if (dynamic_cast<const TCustomGrid*>(&C)) return TQtWidgetKind::wkGrid;
    return TQtWidgetKind::wkContainer;
}

// ---------------------------------------------------------------------------
// Widgets

void TQtPanel::paintEvent(QPaintEvent* Event) {
    // The frame and bevel paint first and the caption goes over them. A panel without a caption
    // draws nothing more.
    QFrame::paintEvent(Event);
    if (Caption.isEmpty()) return;
    // The text is inset 2 pixels from each side of the contents rectangle.
    QRect area = contentsRect().adjusted(2, 0, -2, 0);
    Qt::Alignment alignment = CaptionAlignment;
    // Over part of a panel that shows the same caption (a bar in its
    // track), the caption stands where the parent's does: the text reads
    // whole across both instead of being cut at this panel's edge.
    if (const auto* parent = dynamic_cast<const TQtPanel*>(parentWidget()); parent && parent->Caption == Caption) {
        // translated(-pos()) moves the parent's rectangle into this panel's coordinates. Example:
        // a child at (30,5) over a parent whose contents start at (0,0) gets an area starting at x
        // = -28, and the drawing is clipped to this panel.
        area = parent->contentsRect().adjusted(2, 0, -2, 0).translated(-pos());
        alignment = parent->CaptionAlignment;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // The caption is always centred vertically; only the horizontal alignment comes from the
    // model.
    p.drawText(area, static_cast<int>(alignment | Qt::AlignVCenter), Caption);
}

// A request for the state the list is already in does nothing. Closing calls the base hidePopup
// directly, so the override does not count the close as the user's.
void TQtComboBox::ShowList(bool Open) {
    if (Open == showing_) return;
    showing_ = Open;
    if (Open)
        showPopup();
    else
        QComboBox::hidePopup();
}

// Qt calls this when it closes the list itself. showing_ is true only when the list was opened
// through ShowList(true), so a list Qt opened on its own reports nothing when it closes. The flag
// is cleared before the callback, so a ShowList(false) made from the callback does nothing.
void TQtComboBox::hidePopup() {
    const bool byUser = showing_;
    showing_ = false;
    QComboBox::hidePopup();
    if (byUser && OnClosedByUser) OnClosedByUser();
}

// There is never a horizontal bar. A vertical bar appears only when there are more items than fit.
TQtListBox::TQtListBox(QWidget* Parent) : QAbstractScrollArea(Parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Value) {
        // Moves made while UpdateScrollBar sets the bar are not passed on, so the model's own top
        // index is not echoed back as a user's scroll.
        if (!syncing_ && OnScrolled) OnScrolled(Value);
    });
}

int TQtListBox::ItemAt(QPoint ViewportPos) const {
    if (ItemHeight <= 0 || ViewportPos.y() < 0) return -1;
    // Rows have a fixed height and start at Top. Example: Top 5, ItemHeight 16 and y 40 give item
    // 5 + 2 = 7. The x coordinate is not checked.
    const int i = Top + ViewportPos.y() / ItemHeight;
    // A row past the last item gives -1, as do a point above the viewport and a non-positive
    // height.
    return i < Items.size() ? i : -1;
}

void TQtListBox::UpdateScrollBar() {
    syncing_ = true;
    // The number of whole rows that fit, at least 1. Example: a 100-pixel viewport with 16-pixel
    // rows fits 6; with 20 items the range is 0..14 and the page step is 6. With fewer items than
    // rows the range is 0..0.
    const int visible = ItemHeight > 0 ? std::max(1, viewport()->height() / ItemHeight) : 1;
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(Items.size()) - visible));
    verticalScrollBar()->setPageStep(visible);
    // syncing_ brackets these setters, so the valueChanged they cause does not reach OnScrolled.
    verticalScrollBar()->setValue(Top);
    syncing_ = false;
}

void TQtListBox::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // The Base colour fills the viewport first, so rows below the last item and the edges of the
    // picture show the list's background.
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (OwnerDrawn) {
        // The owner's picture is drawn unscaled at the origin; its size is kept to the viewport's
        // through OnResized.
        p.drawImage(0, 0, Rendered);
    } else {
        p.setFont(font());
        // Rows are drawn from Top until the items or the viewport height run out. SyncList keeps
        // ItemHeight at 1 or more, so y always advances.
        for (int i = Top, y = 0; i < Items.size() && y < viewport()->height(); ++i, y += ItemHeight) {
            const QRect r(0, y, viewport()->width(), ItemHeight);
            const bool selected = i == Selected;
            if (selected) p.fillRect(r, palette().color(QPalette::Highlight));
            p.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
            p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Items[i]);
        }
    }
    // The list's focus frame stands around its current item, over what the
    // owner drew, as the platform's list boxes draw it.
    if (!hasFocus()) return;
    // The frame goes on the selected item, or on Top when no item is selected at or below Top
    // (Selected -1 or scrolled past). Example: Selected -1 and Top 3 frame item 3 in the first
    // row.
    const int current = Selected >= Top ? Selected : Top;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_HasFocus;
    frame.rect = QRect(0, (current - Top) * ItemHeight, viewport()->width(), ItemHeight);
    // The style is told what colour lies under the frame: the highlight when the frame is on the
    // selected item.
    frame.backgroundColor = palette().color(current == Selected ? QPalette::Highlight : QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
}

void TQtListBox::focusInEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusInEvent(Event);
    // The repaint draws or removes the focus frame, which paintEvent draws only while the widget
    // has focus.
    viewport()->update();
}

void TQtListBox::focusOutEvent(QFocusEvent* Event) {
    QAbstractScrollArea::focusOutEvent(Event);
    viewport()->update();
}

void TQtListBox::resizeEvent(QResizeEvent* Event) {
    QAbstractScrollArea::resizeEvent(Event);
    // A new height changes how many rows fit, so the scroll range and page step are worked out
    // again.
    UpdateScrollBar();
    // Asks for a new picture only when its size differs from the viewport's, so when the picture
    // arrives at the new size the request is not repeated.
    if (OwnerDrawn && Rendered.size() != viewport()->size() && OnResized) OnResized();
}

// bar_ is a child of this widget, so Qt's ownership deletes it with the control.
TQtTabControl::TQtTabControl(QWidget* Parent) : QWidget(Parent), bar_(new QTabBar(this)) {
    bar_->setFocusPolicy(Qt::NoFocus);
    // The tab control's focus is its strip's: the selected tab shows it.
    setFocusProxy(bar_);
    bar_->setDrawBase(true);
    // The tabs keep their natural widths instead of stretching across the strip.
    bar_->setExpanding(false);
}

void TQtTabControl::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // The strip spans the full width at its preferred height along the top. raise() keeps it above
    // child controls that overlap it.
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    bar_->raise();
}

// ---------------------------------------------------------------------------
// Making the widgets

QWidget* MakeControlWidget(TQtWidgetKind Kind, TControl& Control, QWidget* Parent) {
    // Every value of the kind has a case below, forms included, so w is always set before the
    // settings after the switch.
    QWidget* w = nullptr;
    switch (Kind) {
    case TQtWidgetKind::wkLabel: {
        auto* l = new QLabel(Parent);
        // With no margin or indent the text starts at the widget's edge, where the model places
        // it.
        l->setMargin(0);
        l->setIndent(0);
        w = l;
        break;
    }
    case TQtWidgetKind::wkPanel: w = new TQtPanel(Parent); break;
    case TQtWidgetKind::wkGroupBox: w = new QGroupBox(Parent); break;
    case TQtWidgetKind::wkButton: {
        auto* b = new QPushButton(Parent);
        // With auto-default off, only the model's Default flag (set in SyncOwn) makes a button the
        // default one.
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case TQtWidgetKind::wkCheckBox: w = new QCheckBox(Parent); break;
    case TQtWidgetKind::wkRadioButton: {
        auto* r = new QRadioButton(Parent);
        // The model unchecks the others of the group itself.
        r->setAutoExclusive(false);
        w = r;
        break;
    }
    case TQtWidgetKind::wkEdit: {
        auto* e = new QLineEdit(Parent);
        // Nothing changes the text but the model: no drag and drop, no undo.
        e->setDragEnabled(false);
        e->setAcceptDrops(false);
        w = e;
        break;
    }
    case TQtWidgetKind::wkMemo: {
        auto* m = new QPlainTextEdit(Parent);
        m->setAcceptDrops(false);
        m->setUndoRedoEnabled(false);
        // The memo's text can be selected only from the keyboard: mouse selection and typing into
        // it are off.
        m->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
        w = m;
        break;
    }
    case TQtWidgetKind::wkComboBox: w = new TQtComboBox(Parent); break;
    case TQtWidgetKind::wkListBox: w = new TQtListBox(Parent); break;
    case TQtWidgetKind::wkTabControl: w = new TQtTabControl(Parent); break;
    case TQtWidgetKind::wkSpeedButton: {
        auto* b = new QToolButton(Parent);
        // Text only for now; SyncOwn switches to icon only when there is a glyph and no caption.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        w = b;
        break;
    }
    case TQtWidgetKind::wkGrid: w = new TQtGrid(Parent); break;
    case TQtWidgetKind::wkForm:
    case TQtWidgetKind::wkContainer: w = new QWidget(Parent); break;
    }
    // The model decides where the focus goes and what a key does.
    w->setFocusPolicy(Qt::NoFocus);
    w->setAttribute(Qt::WA_InputMethodEnabled, false);
    w->setContextMenuPolicy(Qt::NoContextMenu);
    // These are the children that exist now, such as scroll bars and the tab strip. A combo box's
    // line edit appears only when it becomes editable, so SyncCombo sets the same limits on it
    // then.
    for (QWidget* child : w->findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
        child->setContextMenuPolicy(Qt::NoContextMenu);
        child->setAcceptDrops(false);
    }
    // The caller gets a widget that already shows the control's whole state, including its place
    // and visibility.
    SyncWholeWidget(Kind, Control, *w);
    return w;
}

// ---------------------------------------------------------------------------
// Showing the model

namespace {

// The palette role that the control's Color paints: text fields use Base, buttons use Button, and
// everything else uses Window.
QPalette::ColorRole BackgroundRole(TQtWidgetKind Kind) {
    switch (Kind) {
    case TQtWidgetKind::wkEdit:
    case TQtWidgetKind::wkMemo:
    case TQtWidgetKind::wkComboBox:
    case TQtWidgetKind::wkListBox:
    case TQtWidgetKind::wkGrid: return QPalette::Base;
    case TQtWidgetKind::wkButton:
    case TQtWidgetKind::wkSpeedButton: return QPalette::Button;
    default: return QPalette::Window;
    }
}

// Right and centre map across; any other alignment, left included, gives left.
Qt::Alignment HorizontalAlignment(TAlignment A) {
    switch (A) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

void SyncCursor(TControl& C, QWidget& W) {
    // crDefault removes the widget's own cursor, so it shows its parent's.
    if (C.Cursor() == crDefault)
        W.unsetCursor();
    else
        W.setCursor(QtCursorShape(C.Cursor()));
}

void SyncLabel(TLabel& L, QLabel& W) {
    // With accelerators the caption is rich text with its letter underlined. Otherwise it is plain
    // text with its line breaks made LF.
    if (L.ShowAccelChar) {
        W.setTextFormat(Qt::RichText);
        W.setText(QtAccelText(L.Caption()));
    } else {
        W.setTextFormat(Qt::PlainText);
        W.setText(QtMemoText(L.Caption()));
    }
    // Top is the vertical alignment unless the layout asks for the centre or the bottom.
    Qt::Alignment v = Qt::AlignTop;
    if (L.Layout == TTextLayout::tlCenter) v = Qt::AlignVCenter;
    if (L.Layout == TTextLayout::tlBottom) v = Qt::AlignBottom;
    W.setAlignment(HorizontalAlignment(L.Alignment()) | v);
    W.setWordWrap(L.WordWrap());
}

void SyncPanel(TPanel& P, TQtPanel& W) {
    // paintEvent reads these two fields, so the update() below is needed for them to show.
    W.Caption = QtText(P.Caption());
    W.CaptionAlignment = HorizontalAlignment(P.Alignment());
    QFrame::Shape shape = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    // A single border gives a box. A lowered or raised outer bevel then overrides it with a sunken
    // or raised panel whose line width is the bevel width.
    if (P.BorderStyle() == TBorderStyle::bsSingle) shape = QFrame::Box;
    if (P.BevelOuter() == TBevelCut::bvLowered || P.BevelOuter() == TBevelCut::bvRaised) {
        shape = QFrame::Panel;
        shadow = P.BevelOuter() == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised;
    }
    W.setFrameShape(shape);
    W.setFrameShadow(shadow);
    W.setLineWidth(P.BevelWidth());
    W.update();
}

// An edit shows its selection only while it holds its form's focus, as the
// platform's edits do; the others show their text from the start.
void ShowSelection(const TWinControl& C, QLineEdit& W, const std::string& Text, int SelStart, int SelLength) {
    const TCustomForm* form = GetParentForm(&C);
    // Without the form's focus, or without a form, the caret goes to 0: the start of the text
    // shows and nothing is selected.
    if (!form || form->FocusedControl() != &C) {
        W.setCursorPosition(0);
        return;
    }
    // The model's offsets are UTF-8 bytes. Example: in "héllo", SelStart 1 and SelLength 2 span
    // bytes 1..3, which are Qt offsets 1..2, so "é" is selected.
    const int start = QtOffset(Text, SelStart);
    const int end = QtOffset(Text, SelStart + SelLength);
    if (end > start)
        W.setSelection(start, end - start);
    else
        W.setCursorPosition(start);
}

void SyncEdit(TCustomEdit& E, QLineEdit& W) {
    // DisplayText is what the edit shows, which may differ from the stored text. setText is called
    // only when the text differs, so an unchanged text is not reset.
    const std::string shown = E.DisplayText();
    const QString text = QtText(shown);
    if (W.text() != text) W.setText(text);
    W.setReadOnly(E.ReadOnly());
    ShowSelection(E, W, shown, E.SelStart(), E.SelLength());
}

// The first visual line of a memo's line in Qt's layout (lines wrap there).
int VisualLine(QPlainTextEdit& W, int Line) {
    // Blocks follow the LF-separated lines of QtMemoText, so a model line number is a block
    // number. A line past the end gives 0.
    const QTextBlock b = W.document()->findBlockByNumber(Line);
    return b.isValid() ? b.firstLineNumber() : 0;
}

void SyncMemo(TMemo& M, QPlainTextEdit& W, TControlChange Change) {
    // The text is replaced only on a text change, and only if it differs, which keeps Qt's layout
    // and caret when nothing changed.
    if (Change == TControlChange::ccText) {
        const QString text = QtMemoText(M.Text());
        if (W.toPlainText() != text) W.setPlainText(text);
    }
    // Scroll bars, wrapping and alignment are set only on a style change. Read-only, the caret,
    // the selection and the scroll position are set on every call.
    if (Change == TControlChange::ccStyle) {
        const TScrollStyle s = M.ScrollBars();
        const bool vert = s == TScrollStyle::ssVertical || s == TScrollStyle::ssBoth;
        const bool horz = s == TScrollStyle::ssHorizontal || s == TScrollStyle::ssBoth;
        W.setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        W.setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Lines wrap at the widget's width only when WordWrap is set and there is no horizontal
        // bar.
        W.setLineWrapMode(M.WordWrap && !horz ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        QTextOption option = W.document()->defaultTextOption();
        // The document's option is set only when the alignment differs, which avoids a needless
        // new layout.
        if (option.alignment() != HorizontalAlignment(M.Alignment())) {
            option.setAlignment(HorizontalAlignment(M.Alignment()));
            W.document()->setDefaultTextOption(option);
        }
    }
    W.setReadOnly(M.ReadOnly());
    // The caret and the selection, then the first line the model shows.
    const std::string& text = M.Text();
    QTextCursor cursor(W.document());
    // SelStart is a byte offset into the model's text. Its normalised prefix gives the Qt
    // position, so a CR LF pair counts as one character. Example: "a\r\nb" with SelStart 4 gives
    // "a\nb", position 3. The clamp to characterCount() - 1 keeps the position within the
    // document.
    cursor.setPosition(std::min<int>(QtMemoText(text.substr(0, static_cast<std::size_t>(M.SelStart()))).size(),
                                     W.document()->characterCount() - 1));
    // The anchor stays at the start and the position moves to the end with KeepAnchor. With no
    // length, only the caret is placed.
    if (M.SelLength() > 0)
        cursor.setPosition(
            std::min<int>(QtMemoText(text.substr(0, static_cast<std::size_t>(M.SelStart() + M.SelLength()))).size(),
                          W.document()->characterCount() - 1),
            QTextCursor::KeepAnchor);
    W.setTextCursor(cursor);
    // The model's first visible line is mapped to the first wrapped line of that block, since a
    // wrapped line takes several lines on the scroll bar.
    W.verticalScrollBar()->setValue(VisualLine(W, M.FirstVisibleLine()));
}

void SyncCombo(TComboBox& C, TQtComboBox& W, TControlChange Change) {
    // The blocker silences the combo's signals until the function returns, so none of these
    // setters reports itself as the user's change.
    const QSignalBlocker block(&W);
    const bool editable = C.Style() == TComboBoxStyle::csDropDown || C.Style() == TComboBoxStyle::csSimple;
    if (W.isEditable() != editable) {
        W.setEditable(editable);
        // setEditable(true) makes this line edit after MakeControlWidget's pass over the children,
        // so the same limits are set on it here.
        if (QLineEdit* e = W.lineEdit()) {
            // The model takes what is typed and picked. Left to itself the
            // combo box would take its edit losing the focus (as it does
            // when the list opens) for a pick of the item the text names.
            QObject::disconnect(e, &QLineEdit::editingFinished, nullptr, nullptr);
            QObject::disconnect(e, &QLineEdit::returnPressed, nullptr, nullptr);
            e->setFocusPolicy(Qt::NoFocus);
            e->setContextMenuPolicy(Qt::NoContextMenu);
            e->setDragEnabled(false);
            e->setAcceptDrops(false);
        }
    }
    // The items are rebuilt on an items change or when the counts differ. Items that change text
    // but keep their count wait for an items change.
    if (Change == TControlChange::ccItems || W.count() != C.Items().Count()) {
        QStringList items;
        for (int i = 0; i < C.Items().Count(); ++i) items << QtText(C.Items().Get(i));
        W.clear();
        W.addItems(items);
    }
    // The drop-down always shows at least one row, even for a count of 0 or less.
    W.setMaxVisibleItems(std::max(1, C.DropDownCount));
    // An index of -1 leaves no current item.
    W.setCurrentIndex(C.ItemIndex());
    // The text is set after the index because setting the index of an editable combo overwrites
    // its edit with the item's text.
    if (editable && W.lineEdit()) {
        const QString text = QtText(C.Text());
        if (W.lineEdit()->text() != text) W.lineEdit()->setText(text);
        ShowSelection(C, *W.lineEdit(), C.Text(), C.SelStart(), C.SelLength());
    }
}

void SyncList(TListBox& L, TQtListBox& W) {
    // The whole item list is rebuilt from the model on every call.
    W.Items.clear();
    for (int i = 0; i < L.Items().Count(); ++i) W.Items << QtText(L.Items().Get(i));
    W.Selected = L.ItemIndex();
    W.Top = L.TopIndex();
    // At least 1, so ItemAt's division and the paint loop's step stay valid.
    W.ItemHeight = std::max(1, L.ItemHeight());
    // A list is owner-drawn when its style is not standard, or when an OnDrawItem handler is
    // assigned.
    W.OwnerDrawn = L.Style() != TListBoxStyle::lbStandard || static_cast<bool>(L.OnDrawItem);
    W.UpdateScrollBar();
    W.viewport()->update();
}

void SyncTabs(TTabControl& T, TQtTabControl& W, TControlChange Change) {
    QTabBar* bar = W.Bar();
    // The blocker keeps removing, adding and selecting tabs from emitting currentChanged as if the
    // user had switched tabs.
    const QSignalBlocker block(bar);
    if (Change == TControlChange::ccItems || bar->count() != T.Tabs().Count()) {
        while (bar->count() > 0) bar->removeTab(bar->count() - 1);
        for (int i = 0; i < T.Tabs().Count(); ++i) bar->addTab(QtText(T.Tabs().Get(i)));
    }
    // A negative index leaves the strip's current tab as it is.
    if (T.TabIndex() >= 0) bar->setCurrentIndex(T.TabIndex());
    // The strip is refitted here because SyncWidget calls this on a bounds change too.
    bar->setGeometry(0, 0, W.width(), bar->sizeHint().height());
}

// Every kind's own properties for a change (text, checks, items and so on).
void SyncOwn(TQtWidgetKind Kind, TControl& C, QWidget& W, TControlChange Change) {
    switch (Kind) {
    case TQtWidgetKind::wkLabel: SyncLabel(static_cast<TLabel&>(C), static_cast<QLabel&>(W)); break;
    case TQtWidgetKind::wkPanel: SyncPanel(static_cast<TPanel&>(C), static_cast<TQtPanel&>(W)); break;
    case TQtWidgetKind::wkGroupBox: static_cast<QGroupBox&>(W).setTitle(QtText(C.Caption())); break;
    case TQtWidgetKind::wkButton: {
        auto& b = static_cast<QPushButton&>(W);
        b.setText(QtText(C.Caption()));
        b.setDefault(static_cast<TButton&>(C).Default);
        break;
    }
    case TQtWidgetKind::wkCheckBox: {
        auto& c = static_cast<TCheckBox&>(C);
        auto& b = static_cast<QCheckBox&>(W);
        b.setText(QtText(c.Caption()));
        // Three states are allowed when the model allows grey, or is grey already, so that the
        // grey state can show.
        b.setTristate(c.AllowGrayed || c.State() == TCheckBoxState::cbGrayed);
        b.setCheckState(c.State() == TCheckBoxState::cbChecked  ? Qt::Checked
                        : c.State() == TCheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                : Qt::Unchecked);
        // Left justification puts the caption left of the box by reversing the layout direction.
        b.setLayoutDirection(c.Alignment == TAlignment::taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
        break;
    }
    case TQtWidgetKind::wkRadioButton: {
        auto& r = static_cast<TRadioButton&>(C);
        auto& b = static_cast<QRadioButton&>(W);
        b.setText(QtText(r.Caption()));
        b.setChecked(r.Checked());
        b.setLayoutDirection(r.Alignment == TAlignment::taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
        break;
    }
    case TQtWidgetKind::wkEdit: SyncEdit(static_cast<TCustomEdit&>(C), static_cast<QLineEdit&>(W)); break;
    case TQtWidgetKind::wkMemo: SyncMemo(static_cast<TMemo&>(C), static_cast<QPlainTextEdit&>(W), Change); break;
    case TQtWidgetKind::wkComboBox: SyncCombo(static_cast<TComboBox&>(C), static_cast<TQtComboBox&>(W), Change); break;
    case TQtWidgetKind::wkListBox: SyncList(static_cast<TListBox&>(C), static_cast<TQtListBox&>(W)); break;
    case TQtWidgetKind::wkTabControl:
        SyncTabs(static_cast<TTabControl&>(C), static_cast<TQtTabControl&>(W), Change);
        break;
    case TQtWidgetKind::wkSpeedButton: {
        auto& s = static_cast<TSpeedButton&>(C);
        auto& b = static_cast<QToolButton&>(W);
        b.setText(QtText(s.Caption()));
        b.setIcon(QtGlyph(s.Glyph));
        // Icon only when there is a glyph but no caption. Otherwise text only, so a button with
        // both a glyph and a caption shows just the caption.
        b.setToolButtonStyle(s.Caption().empty() && !s.Glyph.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        // A button can stay down only in a group (GroupIndex not 0); Down gives its checked state.
        b.setCheckable(s.GroupIndex != 0);
        b.setChecked(s.Down());
        b.setAutoRaise(s.Flat());
        break;
    }
    // A grid's cells are read in the model's loop (qt_windows.cpp).
    case TQtWidgetKind::wkGrid:
    // Forms and containers have no properties of their own to show.
    case TQtWidgetKind::wkForm:
    case TQtWidgetKind::wkContainer: break;
    }
}

} // namespace

void SyncLook(TQtWidgetKind Kind, TControl& C, QWidget& W) {
    // The palette starts from the application's palette each time, so colours from an earlier call
    // do not carry over.
    W.setFont(QtScreenFont(C.Font()));
    // The control's colours for the active and inactive window; a disabled
    // control keeps the desktop's disabled colours, greyed as a person
    // expects a field that takes no input.
    QPalette pal = QApplication::palette();
    const QColor text = QtWidgetColor(C.Font().Color());
    // The text colour goes into all three text roles, so labels, fields and buttons alike use it;
    // the background role depends on the kind.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::ButtonText, text);
        pal.setColor(group, BackgroundRole(Kind), QtWidgetColor(C.Color()));
    }
    // Panels, forms and labels keep their own background when disabled:
    // only what holds text to type or pick turns grey.
    if (BackgroundRole(Kind) == QPalette::Window)
        pal.setColor(QPalette::Disabled, QPalette::Window, QtWidgetColor(C.Color()));
    W.setPalette(pal);
    // Panels and forms always paint their background. Labels do only when they are neither
    // transparent nor in their parent's colour, and containers only when not in their parent's
    // colour. Every other kind leaves its background to its style.
    bool fill = Kind == TQtWidgetKind::wkPanel || Kind == TQtWidgetKind::wkForm;
    if (Kind == TQtWidgetKind::wkLabel) {
        const auto& l = static_cast<TLabel&>(C);
        fill = !l.Transparent && !l.ParentColor();
    }
    if (Kind == TQtWidgetKind::wkContainer) fill = !C.ParentColor();
    W.setAutoFillBackground(fill);
}

// Each change does only its own work. Changes not listed go to SyncOwn with the change, so the
// kinds that look at it can do only the matching part.
void SyncWidget(TQtWidgetKind Kind, TControl& C, QWidget& W, TControlChange Change) {
    switch (Change) {
    case TControlChange::ccBounds:
        W.setGeometry(C.Left(), C.Top(), C.Width(), C.Height());
        // A tab control also refits its strip to the new width.
        if (Kind == TQtWidgetKind::wkTabControl) SyncOwn(Kind, C, W, Change);
        return;
    case TControlChange::ccVisible: W.setVisible(C.Visible()); return;
    case TControlChange::ccEnabled: W.setEnabled(C.Enabled()); return;
    case TControlChange::ccHint: W.setToolTip(QtText(GetShortHint(C.Hint()))); return;
    case TControlChange::ccFont:
    case TControlChange::ccColor:
        SyncLook(Kind, C, W);
        // Item heights follow the font.
        if (Kind == TQtWidgetKind::wkListBox) SyncOwn(Kind, C, W, Change);
        return;
    case TControlChange::ccCursor: SyncCursor(C, W); return;
    case TControlChange::ccRepaint: W.update(); return;
    case TControlChange::ccFocus:
        // The edit and the combo box are synced again as a text change, so ShowSelection sees the
        // new focus and shows or hides the selection.
        W.setFocus(Qt::OtherFocusReason);
        // The selection shows with the focus.
        if (Kind == TQtWidgetKind::wkEdit || Kind == TQtWidgetKind::wkComboBox)
            SyncOwn(Kind, C, W, TControlChange::ccText);
        return;
    // A change of parent needs nothing done to the widget here.
    case TControlChange::ccParent: return;
    default: SyncOwn(Kind, C, W, Change); return;
    }
}

void SyncWholeWidget(TQtWidgetKind Kind, TControl& C, QWidget& W) {
    // The widget is set up in steps: place, state and look first, then its own properties. Style,
    // items and text each run once, so every step of SyncOwn that depends on the change runs (the
    // memo's style and text, the rebuilt items of combos and tabs).
    W.setGeometry(C.Left(), C.Top(), C.Width(), C.Height());
    W.setEnabled(C.Enabled());
    W.setToolTip(QtText(GetShortHint(C.Hint())));
    SyncLook(Kind, C, W);
    SyncCursor(C, W);
    SyncOwn(Kind, C, W, TControlChange::ccStyle);
    SyncOwn(Kind, C, W, TControlChange::ccItems);
    SyncOwn(Kind, C, W, TControlChange::ccText);
    // Visibility comes last, so the widget appears only with everything else already applied.
    W.setVisible(C.Visible());
}

} // namespace trx
