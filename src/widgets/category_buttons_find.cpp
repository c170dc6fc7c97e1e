// SPDX-License-Identifier: GPL-3.0-or-later
// Type to find on the category panel: the typed text picks out matching buttons, the others
// are dimmed, a collapsed category shows how many it holds, and the keys move among them.

#include "widgets/category_buttons_find.h"

#include "model/launcher/find_text.h"
#include "widgets/shown_text.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace tarvik::widgets {
namespace {

constexpr int CountHeight = 18;
constexpr int CountMargin = 2;
const QColor FoundMarker(255, 221, 87);

// UTF-16 units of the first code points of a text.
int unitsOf(std::u32string_view text) {
    return static_cast<int>(std::ranges::count_if(text, [](char32_t c) { return c > 0xFFFF; }) +
                            static_cast<std::ptrdiff_t>(text.size()));
}

bool ordered(const PanelItem& a, const PanelItem& b) {
    return std::tie(a.category, a.button) < std::tie(b.category, b.button);
}

// Letters, digits, blanks and signs, typed without Ctrl, Alt or Meta.
bool typesText(const QKeyEvent& event) {
    if (event.text().isEmpty() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return std::ranges::all_of(event.text(), [](QChar c) { return c.isPrint(); });
}

QString foundDescription(const QString& text, int count) {
    const QString found =
        count == 1 ? QCoreApplication::translate("tarvik::widgets::CategoryButtons", "1 button")
                   : QCoreApplication::translate("tarvik::widgets::CategoryButtons", "%1 buttons")
                         .arg(count);
    return QCoreApplication::translate("tarvik::widgets::CategoryButtons", "Find \"%1\": %2 found")
        .arg(text, found);
}

} // namespace

const PanelFind::Match* PanelFind::matchOf(PanelItem item) const {
    const auto at = std::ranges::lower_bound(matches, item, ordered, &Match::item);
    return at != matches.end() && at->item == item ? &*at : nullptr;
}

QString CategoryButtons::findText() const {
    return find_->text;
}

int CategoryButtons::findMatchCount() const {
    return static_cast<int>(find_->matches.size());
}

int CategoryButtons::findMatchCount(int category) const {
    return find_->active() && category >= 0 &&
                   static_cast<std::size_t>(category) < find_->perCategory.size()
               ? find_->perCategory[static_cast<std::size_t>(category)]
               : 0;
}

bool CategoryButtons::isFound(PanelItem item) const {
    return find_->matchOf(item) != nullptr;
}

PanelItem CategoryButtons::currentFind() const {
    return find_->currentItem();
}

PanelItem CategoryButtons::keyboardItem() const {
    const PanelItem found = focus_.isCaption() ? foundInStrip(focus_.category) : PanelItem{};
    return found.isValid() ? found : focus_;
}

void CategoryButtons::setFindText(const QString& text) {
    PanelFind& find = *find_;
    if (text == find.text)
        return;
    if (!find.active()) {
        find.focus = focus_;
        find.selected = selected_;
        find.scroll = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    } else if (text.isEmpty()) {
        // Every collapsed flag is still as it was: the find never changes one.
        focus_ = validItem(find.focus) ? find.focus : PanelItem{};
        selected_ = find.selected;
        horizontalScrollBar()->setValue(find.scroll.x());
        verticalScrollBar()->setValue(find.scroll.y());
        notifyFocus();
    }
    const PanelItem previous = find.currentItem();
    find.text = text;
    find.matches.clear();
    find.perCategory.assign(categories_.size(), 0);
    find.current = -1;
    const std::u32string typed = text.toStdU32String();
    for (int c = 0; c < categoryCount() && !text.isEmpty(); ++c)
        for (int b = 0; b < buttonCount(c); ++b) {
            // Only the shown part: a match past it could not be marked, and the letters of
            // a whole long caption would take megabytes at every key.
            const std::u32string caption =
                shownPart(categories_[c].buttons[b].caption).toString().toStdU32String();
            const auto place = model::FindInCaption(caption, typed);
            if (!place)
                continue;
            const std::u32string_view all(caption);
            find.matches.push_back({{c, b},
                                    unitsOf(all.substr(0, place->start)),
                                    unitsOf(all.substr(place->start, place->length))});
            ++find.perCategory[static_cast<std::size_t>(c)];
        }
    // A match stays current while it still matches; otherwise the first one is.
    if (!find.matches.empty()) {
        const PanelFind::Match* kept = find.matchOf(previous);
        find.current = kept ? static_cast<int>(kept - find.matches.data()) : 0;
    }
    resetTransientItems();
    showCurrentFind();
    viewport()->update();
    const int count = findMatchCount();
    setAccessibleDescription(text.isEmpty() ? QString() : foundDescription(text, count));
    emit findChanged(text, count);
}

// Keys while finding; false for a key that keeps its usual meaning.
bool CategoryButtons::findKey(const QKeyEvent& event) {
    if (!find_->active()) {
        // A blank typed first is still Space, which launches or toggles.
        if (!typesText(event) || event.text().at(0).isSpace())
            return false;
        setFindText(event.text());
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Escape:
        setFindText({});
        return true;
    case Qt::Key_Backspace: {
        QString text = find_->text;
        text.chop(text.size() > 1 && text.back().isLowSurrogate() ? 2 : 1);
        setFindText(text);
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveFind(event.key());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event.isAutoRepeat())
            launchFound();
        return true;
    default:
        break;
    }
    if (!typesText(event))
        return false;
    setFindText(find_->text + event.text());
    return true;
}

// Up and Down step through a category's matches; Left and Right go to the nearest category
// with matches, to the match closest to the current row.
void CategoryButtons::moveFind(int key) {
    PanelFind& find = *find_;
    if (find.current < 0)
        return;
    const auto& matches = find.matches;
    const PanelItem from = find.currentItem();
    const int count = static_cast<int>(matches.size());
    int next = find.current;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const int step = key == Qt::Key_Down ? 1 : -1;
        if (find.current + step >= 0 && find.current + step < count &&
            matches[static_cast<std::size_t>(find.current + step)].item.category == from.category)
            next = find.current + step;
    } else {
        const int step = key == Qt::Key_Right ? 1 : -1;
        int category = from.category + step;
        while (category >= 0 && category < categoryCount() &&
               find.perCategory[static_cast<std::size_t>(category)] == 0)
            category += step;
        if (category < 0 || category >= categoryCount())
            return;
        int best = -1;
        for (int i = 0; i < count; ++i) {
            const PanelItem item = matches[static_cast<std::size_t>(i)].item;
            if (item.category == category &&
                (best < 0 ||
                 std::abs(item.button - from.button) <
                     std::abs(matches[static_cast<std::size_t>(best)].item.button - from.button)))
                best = i;
        }
        next = best;
    }
    if (next == find.current)
        return;
    find.current = next;
    repaintItem(from);
    repaintItem({from.category});
    showCurrentFind();
}

// The current match gets the keyboard focus; in a collapsed category its strip does, and
// shows the match's caption.
void CategoryButtons::showCurrentFind() {
    const PanelItem current = find_->currentItem();
    if (!current.isValid())
        return;
    const PanelItem focus = focus_;
    setFocusItem(current);
    repaintItem(current);
    repaintItem({current.category});
    // Within one strip the focus stays on it, but the match it shows changed.
    if (focus == focus_ && foundInStrip(current.category).isValid())
        notifyFocus();
}

// Launches as a click would, after the panel is back as it was.
void CategoryButtons::launchFound() {
    const PanelItem found = find_->currentItem();
    if (!found.isValid())
        return;
    setFindText({});
    setFocusItem(found);
    activate(found);
}

bool CategoryButtons::dimmedByFind(PanelItem item) const {
    return find_->active() && !isFound(item);
}

PanelItem CategoryButtons::foundInStrip(int category) const {
    const PanelItem current = find_->currentItem();
    return current.category == category && isCollapsed(category) ? current : PanelItem{};
}

// The typed letters of a match are marked, and stay readable on any button colour.
void CategoryButtons::paintFoundText(QPainter& painter, PanelItem item, const QRect& text,
                                     const QString& shown) const {
    const PanelFind::Match* match = find_->active() ? find_->matchOf(item) : nullptr;
    if (!match)
        return;
    const QString& caption = categories_[item.category].buttons[item.button].caption;
    // A caption cut short ends in an ellipsis: only the letters before it are marked.
    const int visible = shown == caption ? static_cast<int>(caption.size())
                                         : std::max(0, static_cast<int>(shown.size()) - 1);
    if (match->start >= visible)
        return;
    const QFontMetrics metrics = painter.fontMetrics();
    const int left = text.left() + metrics.horizontalAdvance(caption.left(match->start));
    const int right =
        text.left() +
        metrics.horizontalAdvance(caption.left(std::min(visible, match->start + match->length)));
    const QRect mark(left, text.center().y() - metrics.height() / 2, right - left,
                     metrics.height());
    painter.save();
    painter.fillRect(mark, FoundMarker);
    painter.setClipRect(mark);
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.restore();
}

int CategoryButtons::foundCountRoom(int category) const {
    return findMatchCount(category) == 0 || !isCollapsed(category) ? 0 : CountHeight + CountMargin;
}

// A collapsed category's number of matches, below its sign; the space it takes.
int CategoryButtons::paintFoundCount(QPainter& painter, int category, const QRect& box,
                                     int top) const {
    const int count = findMatchCount(category);
    if (foundCountRoom(category) == 0)
        return 0;
    const QRect badge(box.left() + CountMargin, box.top() + top, box.width() - CountMargin * 2,
                      CountHeight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FoundMarker);
    painter.drawRoundedRect(badge, 4, 4);
    painter.setPen(Qt::black);
    QFont small = painter.font();
    small.setPixelSize(std::min(CountHeight - 4, std::max(8, badge.width() / 2)));
    painter.setFont(small);
    painter.drawText(badge, Qt::AlignCenter, QString::number(count));
    painter.restore();
    return CountHeight + CountMargin;
}

} // namespace tarvik::widgets
