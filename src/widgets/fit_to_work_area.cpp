// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fit_to_work_area.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace tarvik::widgets {
namespace {

// A window manager's frame before the first showing tells its size: room for a title bar.
constexpr QMargins GuessedFrame(4, 30, 4, 4);

// A child of the bottom strip with the geometry it was designed with. Positions are worked out
// from these records at every fit, so repeated showings do not add up their shifts.
struct StripChild {
    QPointer<QWidget> widget;
    QRect designed;
    std::vector<std::pair<QPointer<QWidget>, QPoint>> rightChildren; // of a full-width bar
};

// Refits the dialog each time it is shown: fit() chooses a size, arrange() applies it to the
// scroller and the strip, and place() moves the window. The designed size is the dialog's size at
// construction, so it must be final by then. As a child of the dialog, the fitter is destroyed
// with it.
class WorkAreaFitter final : public QObject {
public:
    WorkAreaFitter(QDialog& dialog, int bottomStrip, QWidget* fitsAnySize)
        : QObject(&dialog), dialog_(dialog), designed_(dialog.size()), strip_(bottomStrip),
          fitsAnySize_(fitsAnySize),
          fitsAnySizeDesigned_(fitsAnySize ? fitsAnySize->size() : QSize()) {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    bool frameKnown() const {
        const QWindow* window = dialog_.windowHandle();
        // All-zero margins count as unknown, so the guess is used until a real frame is reported.
        return window && !window->frameMargins().isNull();
    }

    QMargins frame() const {
        if (frameKnown())
            return dialog_.windowHandle()->frameMargins();
        // The guess is divided by the scale: at 2.0 the title bar's 30 becomes 15, at 1.5 the
        // sides' 4 becomes 3, rounded up.
        const qreal ratio = std::max<qreal>(1.0, dialog_.devicePixelRatioF());
        return QMargins(qCeil(GuessedFrame.left() / ratio), qCeil(GuessedFrame.top() / ratio),
                        qCeil(GuessedFrame.right() / ratio), qCeil(GuessedFrame.bottom() / ratio));
    }

    void fit() {
        const QScreen* screen =
            dialog_.screen() ? dialog_.screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QMargins margins = frame();
        const QSize room(area.width() - margins.left() - margins.right(),
                         area.height() - margins.top() - margins.bottom());
        QSize size = designed_.boundedTo(room);
        // A scroll bar in one direction takes room that the other can give back; content
        // that fits any size needs none.
        const int bar = dialog_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Designed 800 x 700 with room for 1200 x 600 gives 800 x 600; with a 16 pixel scroll bar
        // the width becomes 816, so the bar does not cover content and force a second one.
        if (size.height() < designed_.height() && !fitsAnySize_)
            size.setWidth(std::min(size.width() + bar, room.width()));
        if (size.width() < designed_.width() && !fitsAnySize_)
            size.setHeight(std::min(size.height() + bar, room.height()));
        // Once the scroller exists, arranging goes on even at the designed size, so that a dialog
        // once capped grows back on a larger screen.
        if (size != designed_ || scroller_)
            arrange(size);
        place(area, margins);
    }

    void arrange(QSize size) {
        if (!scroller_)
            makeScroller();
        dialog_.setFixedSize(size);
        // Negative when the width was cut, positive when room for a vertical scroll bar was added;
        // the right-hand children follow it either way.
        const int dx = size.width() - designed_.width();
        const int dy = size.height() - designed_.height();
        scroller_->setGeometry(0, 0, size.width(), size.height() - strip_);
        if (fitsAnySize_)
            fitContent(QSize(size.width(), size.height() - strip_));
        for (const StripChild& child : stripChildren_) {
            if (!child.widget)
                continue;
            QRect place = child.designed.translated(0, dy);
            // A full-width child is stretched, one centred in the right half is shifted, and one
            // in the left half keeps its x.
            if (child.designed.width() >= designed_.width())
                place.setWidth(size.width());
            else if (child.designed.center().x() > designed_.width() / 2)
                place.translate(dx, 0);
            child.widget->setGeometry(place);
            for (const auto& [inner, at] : child.rightChildren)
                if (inner)
                    inner->move(at + QPoint(dx, 0));
        }
    }

    // Centred in the work area, as the windows are designed, and never beyond it.
    void place(const QRect& area, const QMargins& margins) {
        const QSize outer = dialog_.size().grownBy(margins);
        // Until the window manager has framed the window once, its position is its client's.
        const QPoint offset = frameKnown() ? QPoint() : QPoint(margins.left(), margins.top());
        // The corner of the outer frame; the offset taken off here is put back in the move below.
        QPoint corner = dialog_.pos() - offset;
        if (!area.contains(QRect(corner, outer))) {
            corner = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
            // Should the window still be larger than the area, its top left corner stays visible
            // and the overflow goes right and down.
            corner.setX(std::max(area.left(), corner.x()));
            corner.setY(std::max(area.top(), corner.y()));
            dialog_.move(corner + offset);
        }
    }

    // The page shrinks to the room and the content by the same amount, which keeps its margins.
    // Designed 800 x 700 with a strip of 50 has a page 650 high; in a window 600 high the page is
    // 550 and the content loses 100.
    void fitContent(QSize room) {
        const QSize designedPage(designed_.width(), designed_.height() - strip_);
        const QSize page = designedPage.boundedTo(room);
        scroller_->widget()->setFixedSize(page);
        fitsAnySize_->resize(fitsAnySizeDesigned_ + (page - designedPage));
    }

    void makeScroller() {
        // The keyboard order survives the move into the scrolled page.
        std::vector<QPointer<QWidget>> order;
        // The focus chain is a ring, so the walk ends on coming back to the dialog. It has to be
        // recorded before the children move, because a new parent in another window takes them out
        // of the chain.
        for (QWidget* w = dialog_.nextInFocusChain(); w && w != &dialog_; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
                order.emplace_back(w);

        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("ScrolledContent"));
        page->setPalette(dialog_.palette());
        page->setAutoFillBackground(true);
        page->setFont(dialog_.font());
        page->setFixedSize(designed_.width(), designed_.height() - strip_);
        const int stripTop = designed_.height() - strip_;
        // Listed before the scroll area is created, so that the scroller is not among the children
        // to be moved.
        const auto children = dialog_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            if (child->isWindow())
                continue;
            // The top edge alone decides: in a dialog 700 high with a strip of 50, a child at y
            // 650 stays in the strip, while one at 640 scrolls even if it reaches lower.
            if (child->y() >= stripTop) {
                StripChild kept{child, child->geometry(), {}};
                if (child->width() >= designed_.width())
                    for (QWidget* inner : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                        if (inner->geometry().center().x() > designed_.width() / 2)
                            kept.rightChildren.emplace_back(inner, inner->pos());
                stripChildren_.push_back(std::move(kept));
                continue;
            }
            // setParent hides a widget and resets its position, so both are saved first. isHidden
            // tells a child hidden on purpose from one that is invisible only because the dialog
            // is not shown yet.
            const bool hidden = child->isHidden();
            const QRect geometry = child->geometry();
            child->setParent(page);
            child->setGeometry(geometry);
            child->setVisible(!hidden);
        }
        scroller_ = new QScrollArea(&dialog_);
        scroller_->setObjectName(QStringLiteral("WorkAreaScroller"));
        scroller_->setFrameShape(QFrame::NoFrame);
        scroller_->setPalette(dialog_.palette());
        scroller_->setWidget(page);
        // Behind the strip's children, which remain direct children of the dialog.
        scroller_->lower();
        scroller_->show();
        for (std::size_t i = 1; i < order.size(); ++i)
            if (order[i - 1] && order[i])
                QWidget::setTabOrder(order[i - 1], order[i]);
    }

    QDialog& dialog_;
    const QSize designed_;
    const int strip_;
    const QPointer<QWidget> fitsAnySize_;
    const QSize fitsAnySizeDesigned_;
    // Null until the designed size first fails to fit, then kept for the dialog's life.
    QScrollArea* scroller_ = nullptr;
    std::vector<StripChild> stripChildren_;
};

} // namespace

void fitToWorkArea(QDialog& dialog, int bottomStrip, QWidget* fitsAnySize) {
    new WorkAreaFitter(dialog, bottomStrip, fitsAnySize);
}

} // namespace tarvik::widgets
