// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The category panel: coloured categories side by side as columns, each holding a column of
// buttons. One painted scroll area rather than a widget per button, so that thousands of
// buttons build and paint quickly; only the visible part is painted.

#include "model/window/geometry.h"
#include "widgets/image_list.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QUrl>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class QHelpEvent;

namespace tarvik::widgets {

class AccessibleItemCache;
struct PanelFind;

// The launcher's panel as designed: its buttons' size before the first load sets the user's
// (which, missing from the user's settings, is 40 x 180).
inline constexpr int DesignedButtonHeight = 40;
inline constexpr int DesignedButtonWidth = 165;

// One place on the panel: a category's caption (button == CaptionItem) or one of its buttons.
struct PanelItem {
    static constexpr int CaptionItem = -1;
    int category = -1;
    int button = CaptionItem;

    bool isValid() const { return category >= 0; }
    bool isCaption() const { return isValid() && button == CaptionItem; }
    bool isButton() const { return isValid() && button >= 0; }
    friend bool operator==(const PanelItem&, const PanelItem&) = default;
};

class CategoryButtons : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A caption's box is its column's colour times this, out of 255.
    static constexpr int CaptionShade = 241;

    explicit CategoryButtons(QWidget* parent = nullptr);
    ~CategoryButtons() override;
    CategoryButtons(const CategoryButtons&) = delete;
    CategoryButtons& operator=(const CategoryButtons&) = delete;

    // Building. Adding is cheap: layout and repaint happen once, later.
    void clear();
    int addCategory(const QString& caption, const QColor& colour, bool collapsed);
    // Returns the button's index, or -1 when there is no such category. `record` and
    // `launchRecord` are the owner's numbers for what the button shows and what a click
    // opens, kept for it (-1: none).
    int addButton(int category, const QString& caption, int imageIndex, int record = -1,
                  int launchRecord = -1);

    int categoryCount() const { return static_cast<int>(categories_.size()); }
    QString categoryCaption(int category) const;
    QColor categoryColor(int category) const;
    void setCategoryColor(int category, const QColor& colour);
    bool isCollapsed(int category) const;
    // Emits categoryCollapsed only when the flag changes.
    void setCollapsed(int category, bool collapsed);
    int buttonCount(int category) const;
    QString buttonCaption(int category, int button) const;
    int buttonImageIndex(int category, int button) const;
    int buttonRecord(int category, int button) const;
    int buttonLaunchRecord(int category, int button) const;
    int maxButtonsPerCategory() const { return maxButtons_; }
    int expandedCount() const;

    // Panel-wide values.
    int buttonHeight() const { return buttonHeight_; }
    void setButtonHeight(int height);
    int buttonWidth() const { return buttonWidth_; }
    void setButtonWidth(int width);
    QColor regularButtonColor() const { return regularColor_; }
    void setRegularButtonColor(const QColor& colour);
    QColor selectedButtonColor() const { return selectedColor_; }
    void setSelectedButtonColor(const QColor& colour);
    QColor hotButtonColor() const { return hotColor_; }
    void setHotButtonColor(const QColor& colour);
    bool gradientFill() const { return gradientFill_; }
    void setGradientFill(bool on);
    bool verticalCategoryCaptions() const { return verticalCaptions_; }
    void setVerticalCategoryCaptions(bool on);
    // Pictures by image index; not owned. Out of range or no list: no picture.
    void setImages(const ImageList* images);
    const ImageList* images() const { return images_; }

    // Size of everything the panel shows: the column widths side by side, and one button
    // height more than the longest category.
    QSize contentSize() const;
    // Where an item is, in viewport coordinates (empty for an item that is not shown).
    QRect itemRect(PanelItem item) const;
    PanelItem itemAt(const QPoint& viewportPos) const;
    // The category whose column or strip is at the place, -1 for none.
    int categoryAt(const QPoint& viewportPos) const;
    // Forgets a press that became a drag: its release went to the drop.
    void endPress();
    // The whole column of a category in viewport coordinates.
    QRect categoryRect(int category) const;
    // Where a drag would land, shown until it is set to none: a bar just above a button for
    // a place before it, or a frame round a category's column or strip ({category}) for its
    // end. Drawn over the panel; nothing moves or changes size.
    PanelItem dropMark() const { return dropMark_; }
    void setDropMark(PanelItem target);

    // The keyboard's place on the panel.
    PanelItem focusItem() const { return focus_; }
    void setFocusItem(PanelItem item);
    // What a click, Enter or Space does: a button is clicked, a caption toggles its category.
    void activate(PanelItem item);

    // Type to find: letters typed on the panel pick out the buttons whose caption holds them.
    // An empty text ends it, bringing the focus, selection and scroll position back.
    void setFindText(const QString& text);
    QString findText() const;
    int findMatchCount() const;
    int findMatchCount(int category) const;
    bool isFound(PanelItem item) const;
    // The match Enter launches; none while nothing matches.
    PanelItem currentFind() const;
    // What the keyboard acts on, as assistive tools are told: the focus, or the current
    // match when it lies in the collapsed category that has the focus.
    PanelItem keyboardItem() const;

signals:
    void buttonClicked(int category, int button, const QString& caption);
    void categoryCollapsed(int category);
    // A click on a category's caption, just before it toggles the category.
    void captionClicked(int category);
    // Files, folders or addresses dragged in from another program and dropped on a
    // category; an invalid address stands for an item that is none of these. Sent after
    // the drop has finished, so the program that dragged is not kept waiting.
    void itemsDropped(int category, const QList<QUrl>& items);
    // The typed text changed; empty when the find ended.
    void findChanged(const QString& text, int matches);
    // A right click or the Menu key on a button; a menu elsewhere is left to the parents.
    void buttonMenuRequested(int category, int button, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    QSize viewportSizeHint() const override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void acceptExternalDrops(); // category_buttons_drop.cpp

    // A caption as last painted, cut to fit its width.
    struct FittedText {
        QString text;
        int width = -1;
    };
    struct Button {
        QString caption;
        int imageIndex = -1;
        int record = -1;
        int launchRecord = -1;
        mutable FittedText fitted;
    };
    struct Category {
        QString caption;
        QColor colour;
        bool collapsed = false;
        std::vector<Button> buttons;
        mutable FittedText fitted;
    };
    struct Column {
        qint64 left = 0;
        qint64 width = 0;
    };

    bool validItem(PanelItem item) const;
    bool isShown(PanelItem item) const;
    qint64 columnWidth(const Category& category) const;
    void ensureLayout() const;
    void invalidate();
    void relayout();
    QSize visibleArea() const;
    void updateScrollBars();
    QPoint scrollOffset() const;
    QRect toViewport(qint64 x, qint64 y, qint64 w, qint64 h) const;
    int paintedHeight() const;
    QRect columnArea(int index) const;
    int columnAt(qint64 x) const;

    void paintColumn(QPainter& painter, int category, const QRect& exposed) const;
    void paintCaption(QPainter& painter, int category, const QRect& column) const;
    QBrush columnBrush(const QRect& column, const QColor& colour, bool shaded) const;
    static const QString& fitted(const QString& caption, FittedText& cache,
                                 const QFontMetrics& metrics, int width);
    const QImage& buttonFace(const QSize& size, const QColor& fill, qreal ratio) const;
    void paintButton(QPainter& painter, PanelItem item) const;
    bool hasPicture(const Button& button) const;
    QRect captionRect(const QRect& box, const Button& button) const;
    void showCaptionTip(const QHelpEvent& event);
    void paintFocus(QPainter& painter) const;
    QRegion dropMarkRegion(int edge) const;
    void paintDropMark(QPainter& painter) const;
    QColor buttonFill(PanelItem item) const;

    PanelItem step(PanelItem from, int key) const;
    void ensureVisible(PanelItem item);
    void setHot(PanelItem item);
    void repaintItem(PanelItem item);
    void resetTransientItems();
    void notifyFocus() const;

    bool findKey(const QKeyEvent& event);
    void moveFind(int key);
    void launchFound();
    void showCurrentFind();
    bool dimmedByFind(PanelItem item) const;
    PanelItem foundInStrip(int category) const;
    void paintFoundText(QPainter& painter, PanelItem item, const QRect& text,
                        const QString& shown) const;
    // The room a collapsed category's number of matches takes below its sign; 0 without one.
    int foundCountRoom(int category) const;
    int paintFoundCount(QPainter& painter, int category, const QRect& box, int top) const;

    std::vector<Category> categories_;
    int maxButtons_ = 0;
    // The panel as designed, until a load sets the user's size.
    int buttonHeight_ = DesignedButtonHeight;
    int buttonWidth_ = DesignedButtonWidth;
    QColor regularColor_{Qt::white};
    QColor selectedColor_{255, 251, 240};
    QColor hotColor_{0, 0, 128};
    bool gradientFill_ = true;
    bool verticalCaptions_ = true;
    QPointer<const ImageList> images_;

    mutable std::vector<Column> columns_;
    // Drawn button faces by size, colour and pixel ratio; a handful at most.
    mutable std::map<std::tuple<int, int, QRgb, qreal>, QImage> faces_;
    mutable bool layoutDirty_ = true;
    bool relayoutPending_ = false;

    PanelItem hot_;
    PanelItem pressed_;
    PanelItem selected_;
    PanelItem focus_;
    PanelItem dropMark_;

    std::unique_ptr<PanelFind> find_;
    std::unique_ptr<AccessibleItemCache> accessibleItems_;
    friend class AccessibleItemCache;
};

} // namespace tarvik::widgets
