// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/category_buttons_accessible.h"

#include "widgets/shown_text.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <memory>

namespace tarvik::widgets {
namespace {

// Blanks are every character up to and including the space, as in the data files.
QString trimmedCaption(const QString& text) {
    // Both ends move inwards and the text is cut once. Two blanks, "Mail" and a tab make size 7:
    // first stops at 2, last at 6, and mid(2, 4) gives "Mail". A caption of blanks alone brings
    // first up to last, so the result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// A category (item.isCaption()) or a button of the panel.
class ItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Only the panel and two indices are kept, so every answer is read afresh from the panel and
    // isValid() has to come before any use of them.
    ItemInterface(CategoryButtons* panel, PanelItem item) : panel_(panel), item_(item) {}

    CategoryButtons* panel() const { return panel_; }
    PanelItem item() const { return item_; }

    bool isValid() const override {
        // The panel pointer is tested first because it turns null once the panel is gone, and the
        // category is tested before buttonCount() is asked about it.
        if (!panel_ || item_.category < 0 || item_.category >= panel_->categoryCount())
            return false;
        return item_.isCaption() || item_.button < panel_->buttonCount(item_.category);
    }
    // An item has no QObject that Qt could look it up by, which is why the cache registers it by
    // hand and finds it again by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* host = QAccessible::queryAccessibleInterface(panel_.data());
        return host ? host->window() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        if (!isValid())
            return nullptr;
        if (item_.isCaption())
            return QAccessible::queryAccessibleInterface(panel_.data());
        // Naming only the category leaves the button at CaptionItem, so this asks for the
        // category's own interface.
        return cache().interfaceFor({item_.category});
    }
    int childCount() const override {
        return isValid() && item_.isCaption() ? panel_->buttonCount(item_.category) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        // childCount() is 0 for a button and for an invalid item, so this one test turns those
        // away too, before the cache is reached through the panel.
        if (childCount() <= index || index < 0)
            return nullptr;
        return cache().interfaceFor({item_.category, index});
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* other = dynamic_cast<const ItemInterface*>(child);
        if (!isValid() || !item_.isCaption() || !other || other->panel_ != panel_ ||
            other->item_.category != item_.category || !other->item_.isButton())
            return -1;
        return other->item_.button;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!isValid() || !item_.isCaption())
            return nullptr;
        // Assistive tools ask in screen coordinates, while itemAt() takes viewport ones. A place
        // on the caption or in another category yields no child.
        const PanelItem hit = panel_->itemAt(panel_->viewport()->mapFromGlobal(QPoint(x, y)));
        if (hit.category != item_.category || !hit.isButton())
            return nullptr;
        return cache().interfaceFor(hit);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return {};
        return shownText(trimmedCaption(item_.isCaption()
                                            ? panel_->categoryCaption(item_.category)
                                            : panel_->buttonCaption(item_.category, item_.button)));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect box = panel_->itemRect(item_);
        if (box.isEmpty())
            return {};
        // Only the corner is mapped, since the size is the same on the screen.
        return QRect(panel_->viewport()->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override {
        return item_.isCaption() ? QAccessible::Grouping : QAccessible::Button;
    }
    QAccessible::State state() const override;

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the action interface is the second base, so its address differs from
        // that of this object, and a bare this returned as void* would be misread.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override {
        const QString main = item_.isCaption() ? toggleAction() : pressAction();
        return {main, setFocusAction()};
    }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Dereferences the panel, so callers check isValid() first, directly or through childCount().
    AccessibleItemCache& cache() const { return AccessibleItemCache::of(*panel_); }

    QPointer<CategoryButtons> panel_;
    PanelItem item_;
};

QAccessible::State ItemInterface::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    // keyboardItem() names a single item, so at most one item of the panel reports the focus.
    state.focused = panel_->hasFocus() && panel_->keyboardItem() == item_;
    const QRect box = panel_->itemRect(item_);
    state.invisible = box.isEmpty();
    // A box that lies wholly outside the viewport makes the item offscreen without making it
    // invisible.
    state.offscreen = !box.intersects(panel_->viewport()->rect());
    if (item_.isCaption()) {
        state.expandable = true;
        state.expanded = !panel_->isCollapsed(item_.category);
        state.collapsed = !state.expanded;
    }
    return state;
}

// Names are compared with those actionNames() gives for the same kind of item, so a toggle asked
// of a button, or any unknown name, does nothing.
void ItemInterface::doAction(const QString& name) {
    if (!isValid())
        return;
    if (name == setFocusAction()) {
        // The item is painted and cannot take the focus itself: the panel takes it, and then its
        // inner focus moves to the item.
        panel_->setFocus(Qt::OtherFocusReason);
        panel_->setFocusItem(item_);
    } else if (name == (item_.isCaption() ? toggleAction() : pressAction())) {
        panel_->activate(item_);
    }
}

// The panel itself: its children are the categories.
class PanelInterface final : public QAccessibleWidget {
public:
    explicit PanelInterface(CategoryButtons* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    int childCount() const override { return panel()->categoryCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return AccessibleItemCache::of(*panel()).interfaceFor({index});
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* item = dynamic_cast<const ItemInterface*>(child);
        // Buttons are grandchildren of the panel, so they get -1 here, as do interfaces of other
        // panels or other kinds.
        if (!item || item->panel() != panel() || !item->item().isCaption())
            return -1;
        return item->item().category;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const PanelItem hit = panel()->itemAt(panel()->viewport()->mapFromGlobal(QPoint(x, y)));
        if (!hit.isValid())
            return nullptr;
        // A hit on a button still answers with its category; asking that category's childAt() for
        // the same place then leads to the button.
        return AccessibleItemCache::of(*panel()).interfaceFor({hit.category});
    }
    QAccessibleInterface* focusChild() const override {
        if (!panel()->hasFocus() || !panel()->keyboardItem().isValid())
            return nullptr;
        // This may be a button, so a descendant further down than the panel's direct children.
        return AccessibleItemCache::of(*panel()).interfaceFor(panel()->keyboardItem());
    }

private:
    CategoryButtons* panel() const { return static_cast<CategoryButtons*>(widget()); }
};

QAccessibleInterface* panelFactory(const QString& className, QObject* object) {
    // Qt also tries the names of an object's base classes, so a subclass of the panel is served as
    // well. Null leaves the object to other factories.
    if (className != QLatin1String(CategoryButtons::staticMetaObject.className()) || !object ||
        !object->isWidgetType())
        return nullptr;
    // Qt's accessibility cache owns what a factory returns.
    return new PanelInterface(static_cast<CategoryButtons*>(object));
}

} // namespace

AccessibleItemCache::~AccessibleItemCache() {
    reset();
}

QAccessibleInterface* AccessibleItemCache::interfaceFor(PanelItem item) {
    const auto key = std::make_pair(item.category, item.button);
    // Asking twice for an item gives the same interface, so tools can compare pointers.
    if (const auto found = ids_.find(key); found != ids_.end())
        return QAccessible::accessibleInterface(found->second);
    auto created = std::make_unique<ItemInterface>(panel_, item);
    // Checked before registering, so an invalid item leaves no entry behind and the unique_ptr
    // deletes it.
    if (!created->isValid())
        return nullptr;
    // From here on Qt's accessibility cache owns the interface; reset() deletes it there.
    ItemInterface* registered = created.release();
    ids_.emplace(key, QAccessible::registerAccessibleInterface(registered));
    return registered;
}

void AccessibleItemCache::reset() {
    // Deleting by id also destroys the interface, so pointers handed out earlier must not be used
    // after this.
    for (const auto& entry : ids_)
        QAccessible::deleteAccessibleInterface(entry.second);
    ids_.clear();
}

void installCategoryButtonsAccessibility() {
    // The static's initialiser runs once, so repeated calls install a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    (void)installed;
}

} // namespace tarvik::widgets
