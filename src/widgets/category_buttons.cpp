// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/category_buttons.h"

#include "widgets/category_buttons_accessible.h"
#include "widgets/category_buttons_find.h"
#include "widgets/display_colour.h"
#include "widgets/form_look.h"
#include "widgets/image_list.h"
#include "widgets/shown_text.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <limits>

namespace tarvik::widgets {
namespace {

// Shows categories as columns of buttons in a scrolling panel and turns mouse and keys into
// signals. Changes to content or sizes call invalidate, which marks the columns stale at once and
// queues one relayout; geometry queries rebuild the columns on demand through ensureLayout.
// itemRect and itemAt map between items and viewport positions and must agree with each other,
// since painting uses one and the pointer the other. Items are held as indices, so code that
// removes or hides items must also reset hover, press, focus and drop mark.
constexpr int PictureMargin = 4;
constexpr int TextMargin = 6;
constexpr int SignSize = 11;
constexpr int SignMargin = 5;
// Buttons a find leaves out show through a little.
constexpr qreal DimmedOpacity = 0.3;
// Qt's own limit for a widget's size. Positions and sizes are cut to it before they become int.
constexpr qint64 MaxExtent = QWIDGETSIZE_MAX;
// Larger button faces (in device pixels) are drawn in place: kept as images, the button
// sizes a settings file can hold would take gigabytes.
constexpr qreal MaxKeptFacePixels = 1 << 20;
// A drop mark's bar straddles the gap between two buttons; its frame lies inside the column.
// Along the sides that face buttons runs a line of the other ink, so that a white mark also
// stands out beside white buttons.
constexpr int DropBarHeight = 4;
constexpr int DropFrameWidth = 3;
constexpr int DropMarkEdge = 1;
// Fills darker than this take white ink, lighter ones black. The panel keeps this rule
// rather than TextOn's: the drop mark turns its ink where a column's gradient crosses the
// threshold, which only a weight linear in the colour's components finds by a division.
constexpr int DarkLuminance = 140;

QFont panelFont() {
    QFont font;
    // Tahoma where it is installed, otherwise the nearest sans.
    font.setFamilies(
        {designedFamily(), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    return font;
}

// Content sizes are held in 64 bits so that absurd button sizes or counts from a settings file
// saturate instead of overflowing.
int clampExtent(qint64 value) {
    // The lower bound matters for positions, which turn negative once the content is scrolled.
    return static_cast<int>(std::clamp<qint64>(value, -MaxExtent, MaxExtent));
}

int luminance(const QColor& colour) {
    // The weights add up to 1000, so the result stays within 0 to 255: pure blue gives 29, pure
    // red 76 and white 255.
    return (colour.red() * 299 + colour.green() * 587 + colour.blue() * 114) / 1000;
}

QColor readableOn(const QColor& fill) {
    return luminance(fill) < DarkLuminance ? QColor(Qt::white) : QColor(Qt::black);
}

QColor orWhite(const QColor& colour) {
    // An invalid QColor stands for no colour set and is painted as white.
    return colour.isValid() ? colour : QColor(Qt::white);
}

void paintSign(QPainter& painter, const QRect& box, bool plus, const QColor& ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ink);
    painter.setBrush(QColor(255, 255, 255, 200));
    // The pen draws one pixel beyond the rectangle's width and height, so it is made one smaller
    // to stay inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QPoint c = box.center();
    // Three pixels to each side of the centre make a bar of 7 in the box of 11.
    painter.drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
    if (plus)
        painter.drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    painter.restore();
}

void drawFace(QPainter& painter, const QRectF& box, const QColor& fill) {
    // Leaves antialiasing, pen and brush changed: a caller that goes on painting must set its own
    // or restore the painter.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 70));
    painter.setBrush(fill);
    painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}

} // namespace

CategoryButtons::CategoryButtons(QWidget* parent)
    : QAbstractScrollArea(parent), find_(std::make_unique<PanelFind>()),
      accessibleItems_(std::make_unique<AccessibleItemCache>(this)) {
    installCategoryButtonsAccessibility();
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFont(panelFont());
    // Without tracking, moves arrive only while a button is held, and hovering would light up
    // nothing.
    viewport()->setMouseTracking(true);
    // A promise that paintEvent covers each exposed pixel itself; what it left out would show old
    // content.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The viewport, the bars and their corner paint every pixel; marking the panel opaque
    // keeps the windows behind it from filling a background that is then painted over.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    acceptExternalDrops();
}

CategoryButtons::~CategoryButtons() = default;

void CategoryButtons::clear() {
    // The find and the accessible items are dropped while the categories they refer to are still
    // there; the indices held below are reset once the categories are gone.
    setFindText({});
    accessibleItems_->reset();
    categories_.clear();
    maxButtons_ = 0;
    resetTransientItems();
    selected_ = {};
    focus_ = {};
    invalidate();
}

int CategoryButtons::addCategory(const QString& caption, const QColor& colour, bool collapsed) {
    categories_.push_back({caption, colour, collapsed, {}, {}});
    invalidate();
    // Categories are only appended, so the index returned stays good until clear().
    return categoryCount() - 1;
}

int CategoryButtons::addButton(int category, const QString& caption, int imageIndex, int record,
                               int launchRecord) {
    if (category < 0 || category >= categoryCount())
        return -1;
    auto& buttons = categories_[category].buttons;
    buttons.push_back({caption, imageIndex, record, launchRecord, {}});
    const int count = static_cast<int>(buttons.size());
    // Kept as a running maximum, which works because buttons are only removed by clear(), where it
    // starts from 0 again.
    maxButtons_ = std::max(maxButtons_, count);
    invalidate();
    return count - 1;
}

QString CategoryButtons::categoryCaption(int category) const {
    return validItem({category}) ? categories_[category].caption : QString();
}

QColor CategoryButtons::categoryColor(int category) const {
    return validItem({category}) ? categories_[category].colour : QColor();
}

void CategoryButtons::setCategoryColor(int category, const QColor& colour) {
    if (!validItem({category}))
        return;
    categories_[category].colour = colour;
    // A colour changes no size, so a repaint is enough and the layout stays as it is.
    viewport()->update();
}

bool CategoryButtons::isCollapsed(int category) const {
    return validItem({category}) && categories_[category].collapsed;
}

void CategoryButtons::setCollapsed(int category, bool collapsed) {
    // An unchanged state returns early, so categoryCollapsed is emitted only for a real change and
    // a handler that sets the same state again does not loop.
    if (!validItem({category}) || categories_[category].collapsed == collapsed)
        return;
    setFindText({}); // the window is about to change its size
    categories_[category].collapsed = collapsed;
    // The focused button is about to be hidden, so the focus moves up to the category's caption.
    if (collapsed && focus_.category == category)
        focus_ = {category};
    resetTransientItems();
    invalidate();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // These flags say which states changed, not what they are now, so both are set for opening
        // and closing alike.
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(accessibleItems_->interfaceFor({category}), changed);
        QAccessible::updateAccessibility(&event);
    }
    // Emitted last, when the state, the focus and the pending relayout are all in place for a
    // handler that asks the panel.
    emit categoryCollapsed(category);
}

int CategoryButtons::buttonCount(int category) const {
    return validItem({category}) ? static_cast<int>(categories_[category].buttons.size()) : 0;
}

QString CategoryButtons::buttonCaption(int category, int button) const {
    // validItem also accepts the caption, whose button number is negative; the second test keeps
    // it from being used as an index.
    return validItem({category, button}) && button >= 0
               ? categories_[category].buttons[button].caption
               : QString();
}

int CategoryButtons::buttonImageIndex(int category, int button) const {
    return validItem({category, button}) && button >= 0
               ? categories_[category].buttons[button].imageIndex
               : -1;
}

int CategoryButtons::buttonRecord(int category, int button) const {
    return validItem({category, button}) && button >= 0
               ? categories_[category].buttons[button].record
               : -1;
}

int CategoryButtons::buttonLaunchRecord(int category, int button) const {
    return validItem({category, button}) && button >= 0
               ? categories_[category].buttons[button].launchRecord
               : -1;
}

int CategoryButtons::expandedCount() const {
    return static_cast<int>(std::ranges::count_if(
        categories_, [](const Category& category) { return !category.collapsed; }));
}

void CategoryButtons::setButtonHeight(int height) {
    // Every row is this high and hit tests divide by it, so it is at least one pixel.
    height = std::max(1, height);
    if (height == buttonHeight_)
        return;
    buttonHeight_ = height;
    invalidate();
}

void CategoryButtons::setButtonWidth(int width) {
    // At least one pixel, so that each open column has a button area the pointer can hit.
    width = std::max(1, width);
    if (width == buttonWidth_)
        return;
    buttonWidth_ = width;
    invalidate();
}

void CategoryButtons::setRegularButtonColor(const QColor& colour) {
    regularColor_ = colour;
    viewport()->update();
}

void CategoryButtons::setSelectedButtonColor(const QColor& colour) {
    selectedColor_ = colour;
    viewport()->update();
}

void CategoryButtons::setHotButtonColor(const QColor& colour) {
    hotColor_ = colour;
    viewport()->update();
}

void CategoryButtons::setGradientFill(bool on) {
    gradientFill_ = on;
    viewport()->update();
}

void CategoryButtons::setVerticalCategoryCaptions(bool on) {
    if (on == verticalCaptions_)
        return;
    verticalCaptions_ = on;
    invalidate();
}

void CategoryButtons::setImages(const ImageList* images) {
    // The former list is disconnected first, or its changes would go on repainting this panel.
    // Null is allowed and leaves the buttons without pictures.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    if (images_)
        connect(images_, &ImageList::changed, this, [this] { viewport()->update(); });
    viewport()->update();
}

// Layout ------------------------------------------------------------------------------------

bool CategoryButtons::validItem(PanelItem item) const {
    if (item.category < 0 || item.category >= categoryCount())
        return false;
    const auto& buttons = categories_[item.category].buttons;
    // The caption is valid even in a category without buttons.
    return item.button == PanelItem::CaptionItem ||
           (item.button >= 0 && item.button < static_cast<int>(buttons.size()));
}

bool CategoryButtons::isShown(PanelItem item) const {
    // A collapsed category keeps its caption on show; its buttons are valid but have no place.
    return validItem(item) && (item.isCaption() || !categories_[item.category].collapsed);
}

qint64 CategoryButtons::columnWidth(const Category& category) const {
    return model::CategoryColumnWidth(buttonWidth_, verticalCaptions_, category.collapsed);
}

void CategoryButtons::ensureLayout() const {
    if (!layoutDirty_)
        return;
    // Columns stand side by side without gaps, one for each category in the same order. Widths of
    // 200, 30 and 200 give the left edges 0, 200 and 230, in 64 bits so that the sum cannot wrap.
    columns_.resize(categories_.size());
    qint64 left = 0;
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        const qint64 width = columnWidth(categories_[i]);
        columns_[i] = {left, width};
        left += width;
    }
    layoutDirty_ = false;
}

void CategoryButtons::invalidate() {
    // Set even when a relayout is already queued: a geometry query in between must rebuild the
    // columns and not use stale ones.
    layoutDirty_ = true;
    if (relayoutPending_)
        return;
    // One relayout for a whole batch of additions, once control returns to the event loop.
    relayoutPending_ = true;
    // Tied to this widget, so Qt drops the queued call if the panel is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { relayout(); }, Qt::QueuedConnection);
}

void CategoryButtons::relayout() {
    // Cleared before the work, so that a change made while it runs can queue another relayout.
    relayoutPending_ = false;
    updateScrollBars();
    updateGeometry();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

QSize CategoryButtons::contentSize() const {
    ensureLayout();
    const qint64 width = columns_.empty() ? 0 : columns_.back().left + columns_.back().width;
    // One row is added for the captions, with captions on the side too. The longest category
    // counts even while collapsed, so collapsing does not change the height. Ten buttons of 30
    // give 330.
    const qint64 height = (qint64{maxButtons_} + 1) * buttonHeight_;
    return {clampExtent(width), clampExtent(height)};
}

int CategoryButtons::paintedHeight() const {
    // At least the viewport's height, so that columns and strips reach the bottom when the buttons
    // do not.
    return std::max(contentSize().height(), viewport()->height());
}

QPoint CategoryButtons::scrollOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int CategoryButtons::columnAt(qint64 x) const {
    ensureLayout();
    if (x < 0 || columns_.empty())
        return -1;
    // Finds the first column that starts after x; the one before it is the candidate. With left
    // edges 0, 200 and 230, x = 210 stops at the third and gives index 1. As the first column
    // starts at 0 and x is not negative, the index is never below 0.
    const auto after = std::ranges::upper_bound(columns_, x, {}, &Column::left);
    const auto index = static_cast<int>(after - columns_.begin()) - 1;
    const Column& column = columns_[index];
    // Fails only right of the last column, since the columns leave no gaps.
    return x < column.left + column.width ? index : -1;
}

QRect CategoryButtons::toViewport(qint64 x, qint64 y, qint64 w, qint64 h) const {
    const QPoint offset = scrollOffset();
    // Takes content coordinates and subtracts the scroll position while still in 64 bits; only the
    // result is cut to int.
    return {clampExtent(x - offset.x()), clampExtent(y - offset.y()), clampExtent(w),
            clampExtent(h)};
}

// Gives the item's place in the viewport, which may lie outside what is visible; an item that is
// not shown gives an empty rectangle. A change here needs the same change in itemAt.
QRect CategoryButtons::itemRect(PanelItem item) const {
    if (!isShown(item))
        return {};
    ensureLayout();
    const Column& column = columns_[item.category];
    const qint64 height = buttonHeight_;
    if (item.isCaption()) {
        // A strip spans the whole painted height, so it is on screen at any vertical scroll
        // position.
        if (categories_[item.category].collapsed || verticalCaptions_)
            return toViewport(column.left, 0, model::CategoryStripWidth, paintedHeight());
        return toViewport(column.left, 0, column.width, height);
    }
    if (verticalCaptions_)
        return toViewport(column.left + model::CategoryStripWidth, item.button * height,
                          buttonWidth_, height);
    // The extra row is the caption above: with rows of 30, button 2 starts at 30 + 2 * 30 = 90.
    return toViewport(column.left + model::ButtonColumnPadding, height + item.button * height,
                      buttonWidth_, height);
}

PanelItem CategoryButtons::itemAt(const QPoint& viewportPos) const {
    const QPoint offset = scrollOffset();
    // Widened before adding, as the sum of position and scroll offset may pass the range of int.
    const qint64 x = qint64{viewportPos.x()} + offset.x();
    const qint64 y = qint64{viewportPos.y()} + offset.y();
    const int index = columnAt(x);
    if (index < 0 || y < 0)
        return {};
    const Category& category = categories_[index];
    const Column& column = columns_[index];
    // A collapsed column is all caption, from top to bottom.
    if (category.collapsed)
        return {index};
    const qint64 buttonsLeft =
        column.left + (verticalCaptions_ ? model::CategoryStripWidth : model::ButtonColumnPadding);
    const qint64 buttonsTop = verticalCaptions_ ? 0 : buttonHeight_;
    // The caption is the strip on the left or the row on top, depending on the mode. Past this
    // test y is not above the first button, so the division below never works on a negative
    // number.
    if ((verticalCaptions_ && x < buttonsLeft) || (!verticalCaptions_ && y < buttonsTop))
        return {index};
    // The padding beside the buttons belongs to no item.
    if (x >= buttonsLeft + buttonWidth_ || x < buttonsLeft)
        return {};
    // The reverse of itemRect: with rows of 30 below a caption, y = 95 gives (95 - 30) / 30 = 2.
    const qint64 row = (y - buttonsTop) / buttonHeight_;
    if (row >= static_cast<qint64>(category.buttons.size()))
        return {};
    return {index, static_cast<int>(row)};
}

// The view as it will be once the bars it needs are shown. Measured from the viewport as it
// is, a bar shown earlier would keep itself needed.
QSize CategoryButtons::visibleArea() const {
    const QSize content = contentSize();
    const QSize full = maximumViewportSize();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool horizontal = content.width() > full.width();
    bool vertical = content.height() > full.height();
    // One bar takes room from the other direction and may make the second bar necessary. With an
    // area of 400x300, content of 500x290 and bars of 16, the width calls for a bar, which leaves
    // 284 of the height, so both are shown.
    if (horizontal && !vertical)
        vertical = content.height() > full.height() - barHeight;
    if (vertical && !horizontal)
        horizontal = content.width() > full.width() - barWidth;
    return {full.width() - (vertical ? barWidth : 0), full.height() - (horizontal ? barHeight : 0)};
}

void CategoryButtons::updateScrollBars() {
    const QSize content = contentSize();
    const QSize area = visibleArea();
    QScrollBar* horizontal = horizontalScrollBar();
    // The furthest position puts the content's end at the edge of the area; content that fits gets
    // the range 0 to 0.
    horizontal->setRange(0, std::max(0, content.width() - area.width()));
    horizontal->setPageStep(area.width());
    horizontal->setSingleStep(model::CategoryStripWidth);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, content.height() - area.height()));
    vertical->setPageStep(area.height());
    vertical->setSingleStep(buttonHeight_);
}

QSize CategoryButtons::viewportSizeHint() const {
    return contentSize();
}

void CategoryButtons::resizeEvent(QResizeEvent*) {
    // A new size changes only how much is visible; the columns do not depend on it and stay as
    // they are.
    updateScrollBars();
}

void CategoryButtons::scrollContentsBy(int, int) {
    // Painting reads the scroll position afresh, so a full repaint takes the place of moving
    // pixels.
    viewport()->update();
}

// Painting ----------------------------------------------------------------------------------

void CategoryButtons::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    // The columns fill their whole height; only the space right of them shows the panel.
    const qint64 contentRight = contentSize().width() - qint64{scrollOffset().x()};
    // contentRight is in viewport coordinates and is the first pixel right of the last column.
    if (contentRight <= exposed.right())
        painter.fillRect(
            exposed.adjusted(static_cast<int>(std::max<qint64>(0, contentRight - exposed.left())),
                             0, 0, 0),
            schemeColour(Qt::white, QPalette::Window));
    const qint64 left = qint64{exposed.left()} + scrollOffset().x();
    const qint64 right = qint64{exposed.right()} + scrollOffset().x();
    const int first = columnAt(left);
    // The exposed part lies wholly right of the columns, or there are none. Otherwise columnAt has
    // brought columns_ up to date for the loop below.
    if (first < 0)
        return;
    for (int i = first; i < categoryCount() && columns_[i].left <= right; ++i)
        paintColumn(painter, i, exposed);
    // Drawn after the columns, since both marks lie on top of buttons and captions.
    paintFocus(painter);
    paintDropMark(painter);
}

// A column from top to bottom of the painted content, where its fill's gradient runs.
QRect CategoryButtons::columnArea(int index) const {
    const Column& column = columns_[static_cast<std::size_t>(index)];
    return toViewport(column.left, 0, column.width, paintedHeight());
}

void CategoryButtons::paintColumn(QPainter& painter, int index, const QRect& exposed) const {
    const Category& category = categories_[index];
    const QRect area = columnArea(index);
    painter.fillRect(area, columnBrush(area, orWhite(category.colour), false));
    paintCaption(painter, index, area);
    if (category.collapsed || category.buttons.empty())
        return;
    const qint64 top = verticalCaptions_ ? 0 : buttonHeight_;
    const qint64 offset = scrollOffset().y();
    const qint64 count = static_cast<qint64>(category.buttons.size());
    // Only rows that touch the exposed part are painted. With rows of 30 below a caption and
    // pixels 100 to 160 exposed, these are rows 2 to 4.
    const qint64 first = std::max<qint64>(0, (exposed.top() + offset - top) / buttonHeight_);
    const qint64 last = std::min(count - 1, (exposed.bottom() + offset - top) / buttonHeight_);
    for (qint64 row = first; row <= last; ++row)
        paintButton(painter, {index, static_cast<int>(row)});
}

// The caption's box is the column's fill a shade darker; painted opaque, since blending a
// shade over a whole strip costs more than the rest of the column.
QBrush CategoryButtons::columnBrush(const QRect& column, const QColor& colour, bool shaded) const {
    const auto shade = [shaded](QColor c) {
        // Scales each component down: a component of 255 becomes CaptionShade itself and 0 stays
        // 0.
        if (shaded)
            c.setRgb(c.red() * CaptionShade / 255, c.green() * CaptionShade / 255,
                     c.blue() * CaptionShade / 255);
        return c;
    };
    if (!gradientFill_)
        return shade(colour);
    // The gradient runs over the whole column, not the box being filled, so the shaded caption
    // keeps step with the fill beside it.
    QLinearGradient gradient(column.topLeft(), column.bottomLeft());
    gradient.setColorAt(0, shade(colour));
    gradient.setColorAt(1, shade(Qt::white));
    return gradient;
}

// Fitting a caption to its box takes the text engine; it is done once per width and font.
const QString& CategoryButtons::fitted(const QString& caption, FittedText& cache,
                                       const QFontMetrics& metrics, int width) {
    // The width alone decides whether the text is reused. So each cache must be used with one font
    // only, and changeEvent has to empty the caches when the font changes.
    if (cache.width != width) {
        cache.text = metrics.elidedText(shownText(caption), Qt::ElideRight, width);
        cache.width = width;
    }
    return cache.text;
}

// Antialiased rounded corners cost more to draw than to copy: each look is drawn once.
const QImage& CategoryButtons::buttonFace(const QSize& size, const QColor& fill,
                                          qreal ratio) const {
    // Emptied before the lookup, so the reference returned stays good until a later call may empty
    // the map again.
    if (faces_.size() > 16)
        faces_.clear(); // looks of earlier settings
    // A look not seen before is inserted here as a null image and drawn below.
    QImage& face = faces_[{size.width(), size.height(), fill.rgba(), ratio}];
    if (face.isNull()) {
        face = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter is opened, so that drawFace works in logical pixels: a 200x30
        // face at ratio 2 is an image of 400x60.
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        drawFace(painter, QRectF(QPointF(0, 0), QSizeF(size)), fill);
    }
    return face;
}

void CategoryButtons::paintCaption(QPainter& painter, int index, const QRect& column) const {
    const Category& category = categories_[index];
    const QRect box = itemRect({index});
    const QColor colour = orWhite(category.colour);
    const QColor ink = colour.darker(220);
    const bool strip = category.collapsed || verticalCaptions_;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The caption's darker ink where it reads on the shaded fill at its top, else white.
    const QColor shaded(colour.red() * CaptionShade / 255, colour.green() * CaptionShade / 255,
                        colour.blue() * CaptionShade / 255);
    const bool white = TextOn(shaded) == Qt::white;
    painter.save();
    QBrush fill = columnBrush(column, colour, true);
    if (strip && gradientFill_ && white) {
        // White words running down a strip keep its dark fill under them; the fade to
        // white starts where they end.
        const int start = SignMargin * 2 + SignSize + foundCountRoom(index);
        // The same width as the text rectangle used further down. With another width the two calls
        // of fitted() would replace each other's cached text at each painting.
        const int room = std::max(0, box.height() - start - SignMargin);
        const int end =
            box.top() + start +
            metrics.horizontalAdvance(fitted(category.caption, category.fitted, metrics, room));
        QLinearGradient held(column.topLeft(), column.bottomLeft());
        held.setColorAt(0, shaded);
        // The stop is a fraction of the column's height: words ending at 150 in a column of 600
        // hold the dark fill up to 0.25. It is limited to 1 because a column may be shorter than
        // its words.
        held.setColorAt(
            std::clamp(double(end - column.top()) / std::max(1, column.height()), 0.0, 1.0),
            shaded);
        // White under the caption's shade, the same end colour as in columnBrush.
        held.setColorAt(1, QColor(CaptionShade, CaptionShade, CaptionShade));
        fill = held;
    }
    painter.fillRect(box, fill);
    painter.setPen(colour.darker(150));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(bold);
    painter.setPen(white ? QColor(Qt::white) : ReadableOn(ink, shaded));
    if (strip) {
        // A strip holding the current match shows it in the match's look.
        const PanelItem found = foundInStrip(index);
        if (found.isValid()) {
            painter.fillRect(box.adjusted(1, 1, -1, -1), hotColor_);
            painter.setPen(TextOn(hotColor_));
        }
        // Centred across the strip in the strip's own coordinates, then moved to where the strip
        // stands.
        const QRect sign((box.width() - SignSize) / 2, SignMargin, SignSize, SignSize);
        paintSign(painter, sign.translated(box.topLeft()), category.collapsed, ink);
        int start = SignMargin * 2 + SignSize;
        start += paintFoundCount(painter, index, box, start);
        // Read from top to bottom: the text runs down the strip.
        painter.translate(box.left() + box.width(), box.top());
        // With the origin at the strip's top right corner and a quarter turn, x runs down the
        // strip and y runs from its right side to its left. That is why the text rectangle has the
        // strip's height as its width.
        painter.rotate(90);
        const QRect text(start, 0, std::max(0, box.height() - start - SignMargin), box.width());
        // A match is another item's caption, so it is fitted directly: through fitted() it would
        // take the place of the category's own text in the cache.
        painter.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            found.isValid()
                ? metrics.elidedText(shownText(buttonCaption(found.category, found.button)),
                                     Qt::ElideRight, text.width())
                : fitted(category.caption, category.fitted, metrics, text.width()));
    } else {
        const QRect sign(box.left() + SignMargin, box.top() + (box.height() - SignSize) / 2,
                         SignSize, SignSize);
        // Only an open category has its caption on top, so the sign here is a minus.
        paintSign(painter, sign, false, ink);
        const int start = SignMargin * 2 + SignSize;
        const QRect text = box.adjusted(start, 0, -SignMargin, 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         fitted(category.caption, category.fitted, metrics, text.width()));
    }
    painter.restore();
}

QColor CategoryButtons::buttonFill(PanelItem item) const {
    // The order is the priority: the current match wins over a press, a press over hovering, and
    // hovering over the last button launched. A selected button under the pointer therefore shows
    // the hover colour.
    if (item == currentFind())
        return hotColor_;
    if (item == pressed_)
        return selectedColor_;
    if (item == hot_)
        return hotColor_;
    if (item == selected_)
        return selectedColor_;
    return regularColor_;
}

bool CategoryButtons::hasPicture(const Button& button) const {
    // An index outside the list counts as no picture, and the caption then moves left into the
    // free place.
    return images_ && button.imageIndex >= 0 && button.imageIndex < images_->count();
}

QRect CategoryButtons::captionRect(const QRect& box, const Button& button) const {
    const int textLeft = hasPicture(button)
                             ? box.left() + PictureMargin + 1 + model::PictureSide + PictureMargin
                             : box.left() + TextMargin;
    // A button narrower than its margins gives the width 0, not a negative one.
    return {textLeft, box.top(), std::max(0, box.right() - TextMargin - textLeft), box.height()};
}

// A caption cut short shows whole as the button's tooltip.
void CategoryButtons::showCaptionTip(const QHelpEvent& event) {
    const PanelItem item = itemAt(event.pos());
    if (!item.isButton()) {
        QToolTip::hideText();
        return;
    }
    const Button& button = categories_[item.category].buttons[item.button];
    const QRect box = itemRect(item);
    // The viewport's font, as in paintButton, because both fill the same cache.
    const QFontMetrics metrics = viewport()->fontMetrics();
    const QString& shown =
        fitted(button.caption, button.fitted, metrics, captionRect(box, button).width());
    if (shown == button.caption)
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), shownText(button.caption.trimmed()), viewport(), box);
}

void CategoryButtons::paintButton(QPainter& painter, PanelItem item) const {
    const QRect box = itemRect(item);
    const Button& button = categories_[item.category].buttons[item.button];
    const QColor fill = orWhite(buttonFill(item));
    painter.save();
    // Holds until restore(), so face, picture and caption all fade together.
    if (dimmedByFind(item))
        painter.setOpacity(DimmedOpacity);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Counts device pixels: 200x30 at ratio 2 is 24000, far below the limit of 1048576, and is
    // copied from a kept image.
    if (qreal(box.width()) * box.height() * ratio * ratio <= MaxKeptFacePixels)
        painter.drawImage(box.topLeft(), buttonFace(box.size(), fill, ratio));
    else
        drawFace(painter, box, fill);
    if (hasPicture(button)) {
        // Centred on the row; in a row lower than the picture it reaches beyond the button at top
        // and bottom.
        const QPoint at(box.left() + PictureMargin + 1,
                        box.top() + (box.height() - model::PictureSide) / 2);
        painter.drawImage(at, images_->image(button.imageIndex));
    }
    const QRect text = captionRect(box, button);
    painter.setPen(TextOn(fill));
    const QFontMetrics metrics = painter.fontMetrics();
    const QString& shown = fitted(button.caption, button.fitted, metrics, text.width());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    paintFoundText(painter, item, text, shown);
    painter.restore();
}

void CategoryButtons::paintFocus(QPainter& painter) const {
    if (!hasFocus() || !isShown(focus_) || (!findText().isEmpty() && !currentFind().isValid()))
        return; // with nothing found there is nothing for Enter to launch
    // The colour the ring lies on: the button's fill, the match's fill where a strip shows the
    // match, or else the category's colour.
    const QColor under = focus_.isButton() || foundInStrip(focus_.category).isValid()
                             ? orWhite(buttonFill(focus_.isButton() ? focus_ : currentFind()))
                             : orWhite(categories_[focus_.category].colour);
    // Two solid pixels in black or white, so the focus stands out on any button colour.
    const QRect ring = itemRect(focus_).adjusted(3, 3, -4, -4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(readableOn(under));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ring);
    painter.drawRect(ring.adjusted(1, 1, -1, -1));
    painter.restore();
}

void CategoryButtons::setDropMark(PanelItem target) {
    if (!isShown(target))
        target = {};
    if (target == dropMark_)
        return;
    // The old mark's area is marked for repainting before dropMark_ changes and the new one after,
    // since dropMarkRegion reads dropMark_. The wider region with its edge is used so that the
    // outline goes too.
    viewport()->update(dropMarkRegion(DropMarkEdge));
    dropMark_ = target;
    viewport()->update(dropMarkRegion(DropMarkEdge));
}

// The mark, grown by `edge` pixels on the sides that face buttons.
QRegion CategoryButtons::dropMarkRegion(int edge) const {
    if (!isShown(dropMark_))
        return {};
    const QRect column = categoryRect(dropMark_.category);
    if (dropMark_.isButton()) {
        const QRect box = itemRect(dropMark_);
        // Above the first button it stays inside the column.
        const int top = std::max(box.top() - DropBarHeight / 2, -scrollOffset().y());
        // The bar is centred on the button's upper side: for a button at 90 it covers 88 to 91,
        // with an edge of 1 it covers 87 to 92. Above the first button it is moved down to start
        // at the content's top.
        return QRect(box.left(), top - edge, box.width(), DropBarHeight + 2 * edge)
            .intersected(column);
    }
    const int width = DropFrameWidth + edge;
    // On a caption the mark is a frame around the whole column; a larger edge grows it inward, as
    // its outer side is the column's border.
    return QRegion(column).subtracted(column.adjusted(width, width, -width, -width));
}

// In black or white as the focus mark, by the column's fill under each part: a gradient from
// a dark colour runs down to white, and the ink turns black where the fill turns light.
void CategoryButtons::paintDropMark(QPainter& painter) const {
    const QRegion mark = dropMarkRegion(0);
    if (mark.isEmpty())
        return;
    ensureLayout();
    const QRect area = columnArea(dropMark_.category);
    const QColor colour = orWhite(categories_[dropMark_.category].colour);
    const QColor light(Qt::white);
    qint64 turn = qint64{area.bottom()} + 1; // the first row in the light part's ink
    // Only a colour that takes white ink differs from white here, so its luminance is below 140
    // and the division below cannot be by zero.
    if (gradientFill_ && readableOn(colour) != readableOn(light)) {
        const int from = luminance(colour);
        // Luminance runs in a straight line from the colour's to 255, and this is the row where it
        // reaches the threshold. For blue at 29 in a column of 452 it is 452 * (140 - 29) / (255 -
        // 29) = 222 rows down.
        turn = area.top() + qint64{area.height()} * (DarkLuminance - from) / (255 - from);
    }
    const QRect upper(area.left(), area.top(), area.width(), clampExtent(turn - area.top()));
    const auto fill = [&](const QRegion& region, bool edge) {
        const auto ink = [edge](const QColor& under) {
            // Applied twice, the rule gives the opposite ink: on a dark fill the mark is white and
            // its edge black.
            return edge ? readableOn(readableOn(under)) : readableOn(under);
        };
        for (const QRect& part : region.intersected(upper))
            painter.fillRect(part, ink(colour));
        for (const QRect& part : region.subtracted(upper))
            painter.fillRect(part, ink(light));
    };
    fill(mark, false);
    // The mark is cut out of the wider region, so the edge does not paint over it.
    fill(dropMarkRegion(DropMarkEdge).subtracted(mark), true);
}

// Input -------------------------------------------------------------------------------------

void CategoryButtons::mousePressEvent(QMouseEvent* event) {
    setFindText({}); // the pointer takes over from the keyboard
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // Remembered until the release, which compares it with the item then under the pointer.
    pressed_ = itemAt(event->position().toPoint());
    if (pressed_.isValid())
        setFocusItem(pressed_);
    repaintItem(pressed_);
}

void CategoryButtons::mouseMoveEvent(QMouseEvent* event) {
    const PanelItem under = itemAt(event->position().toPoint());
    // Captions have no hover look, so over one the hover is cleared.
    setHot(under.isButton() ? under : PanelItem{});
}

void CategoryButtons::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // Copied and cleared first, so that the button no longer counts as pressed when the signals
    // below reach their handlers.
    const PanelItem pressed = pressed_;
    pressed_ = {};
    repaintItem(pressed);
    // A press dragged off its item and released elsewhere does nothing.
    if (!pressed.isValid() || !(itemAt(event->position().toPoint()) == pressed))
        return;
    // Comes before the category opens or closes. A handler may change the panel here; activate
    // checks the item again.
    if (pressed.isCaption())
        emit captionClicked(pressed.category);
    activate(pressed);
}

void CategoryButtons::changeEvent(QEvent* event) {
    // The cached texts were cut for the former font and would be reused at an unchanged width.
    // Captions are cleared along with the buttons.
    if (event->type() == QEvent::FontChange)
        for (const Category& category : categories_) {
            category.fitted = {};
            for (const Button& button : category.buttons)
                button.fitted = {};
        }
    QAbstractScrollArea::changeEvent(event);
}

bool CategoryButtons::viewportEvent(QEvent* event) {
    // No moves arrive once the pointer has left, so the last button would stay lit.
    if (event->type() == QEvent::Leave)
        setHot({});
    if (event->type() == QEvent::ToolTip) {
        showCaptionTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CategoryButtons::keyPressEvent(QKeyEvent* event) {
    // The find sees each key first; what it takes never reaches the arrows and launch keys below.
    if (findKey(*event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (categories_.empty())
            break;
        // Without a valid focus the first arrow key only sets it on the first caption and does not
        // move further.
        setFocusItem(validItem(focus_) ? step(focus_, event->key()) : PanelItem{0});
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Holding the key down launches once, not once per repeat.
        if (!event->isAutoRepeat() && validItem(focus_))
            activate(focus_);
        event->accept();
        return;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

PanelItem CategoryButtons::step(PanelItem from, int key) const {
    const Category& category = categories_[from.category];
    const int count = static_cast<int>(category.buttons.size());
    switch (key) {
    case Qt::Key_Down:
        // From a caption this gives button 0, as the caption's number is one below it. The test
        // also stops at the last button and in an empty category.
        if (!category.collapsed && from.button + 1 < count)
            return {from.category, from.button + 1};
        return from;
    case Qt::Key_Up:
        // Up from button 0 gives the caption by the same numbering.
        return from.isButton() ? PanelItem{from.category, from.button - 1} : from;
    default:
        break;
    }
    const int next = from.category + (key == Qt::Key_Right ? 1 : -1);
    if (next < 0 || next >= categoryCount())
        return from;
    const Category& target = categories_[next];
    if (from.isCaption() || target.collapsed || target.buttons.empty())
        return {next};
    // Moving sideways keeps the row as far as the target has one: from row 7 into a category of
    // three buttons it lands on row 2.
    return {next, std::min(from.button, static_cast<int>(target.buttons.size()) - 1)};
}

void CategoryButtons::setFocusItem(PanelItem item) {
    if (!validItem(item))
        return;
    // A button in a collapsed category cannot show the focus, so its caption takes it.
    if (!isShown(item))
        item = {item.category};
    const PanelItem previous = focus_;
    focus_ = item;
    repaintItem(previous);
    repaintItem(focus_);
    ensureVisible(focus_);
    // Screen readers hear of real moves only; setting the focus where it is still scrolls it into
    // view.
    if (!(previous == focus_))
        notifyFocus();
}

void CategoryButtons::activate(PanelItem item) {
    // Callers may pass an item from before a signal, and a handler may have changed the panel
    // since, so it is checked here.
    if (!validItem(item))
        return;
    if (item.isCaption()) {
        setCollapsed(item.category, !categories_[item.category].collapsed);
        return;
    }
    const PanelItem previous = selected_;
    selected_ = item;
    repaintItem(previous);
    repaintItem(item);
    // A copy: a handler may rebuild the panel while the signal is still being delivered.
    const QString caption = categories_[item.category].buttons[item.button].caption;
    // Emitted last, as no index or reference into the categories may be used after a handler could
    // have rebuilt them.
    emit buttonClicked(item.category, item.button, caption);
}

void CategoryButtons::ensureVisible(PanelItem item) {
    // The relayout may still be queued, and setValue limits to the bars' present range, so an item
    // just added could not be reached without this.
    updateScrollBars();
    const QRect box = itemRect(item);
    if (box.isEmpty())
        return;
    const QSize area = viewport()->size();
    QScrollBar* horizontal = horizontalScrollBar();
    // An item wider than the view is aligned at its left, so its beginning shows. Otherwise it
    // scrolls as little as needed: with a view of 400 and a right edge at 449 by 449 - 400 + 1 =
    // 50.
    if (box.left() < 0 || box.width() > area.width())
        horizontal->setValue(horizontal->value() + box.left());
    else if (box.right() >= area.width())
        horizontal->setValue(horizontal->value() + box.right() - area.width() + 1);
    if (item.isCaption() && (verticalCaptions_ || categories_[item.category].collapsed))
        return; // a strip runs the whole height: any scroll position shows it
    QScrollBar* vertical = verticalScrollBar();
    // The same rule for the height. The box was measured before the sideways scrolling, which does
    // not change its top and bottom.
    if (box.top() < 0 || box.height() > area.height())
        vertical->setValue(vertical->value() + box.top());
    else if (box.bottom() >= area.height())
        vertical->setValue(vertical->value() + box.bottom() - area.height() + 1);
}

void CategoryButtons::setHot(PanelItem item) {
    // Mouse moves arrive constantly; without this test each one would repaint the button under the
    // pointer.
    if (item == hot_)
        return;
    const PanelItem previous = hot_;
    hot_ = item;
    repaintItem(previous);
    repaintItem(hot_);
}

void CategoryButtons::repaintItem(PanelItem item) {
    // An item that is hidden or no longer exists has no place and is passed over, so callers may
    // hand in earlier items unchecked.
    if (isShown(item))
        viewport()->update(itemRect(item));
}

void CategoryButtons::resetTransientItems() {
    // Indices kept over a change of content or layout could name another item. The next mouse move
    // finds the hovered button again.
    hot_ = {};
    pressed_ = {};
    dropMark_ = {};
}

void CategoryButtons::focusInEvent(QFocusEvent* event) {
    // A panel reached for the first time gets its focus on the first caption, so that the keyboard
    // has a place to start from.
    if (!validItem(focus_) && !categories_.empty())
        focus_ = {0};
    repaintItem(focus_);
    QAbstractScrollArea::focusInEvent(event);
    // Called here because setFocusItem reports nothing while the panel itself is without the
    // focus.
    notifyFocus();
}

void CategoryButtons::focusOutEvent(QFocusEvent* event) {
    // A find belongs to the keyboard's stay in the panel and ends with it, which also ends the
    // dimming.
    setFindText({});
    repaintItem(focus_);
    QAbstractScrollArea::focusOutEvent(event);
}

void CategoryButtons::notifyFocus() const {
    // Quiet without the focus, since an item is focused for a screen reader only while the panel
    // is.
    if (!hasFocus() || !validItem(focus_) || !QAccessible::isActive())
        return;
    QAccessibleEvent event(accessibleItems_->interfaceFor(keyboardItem()), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace tarvik::widgets
