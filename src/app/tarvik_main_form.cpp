// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tarvik_main_form.h"

#include "model/window/geometry.h"
#include "platform/platform.h"
#include "widgets/bevel_panel.h"
#include "widgets/category_buttons.h"
#include "widgets/display_colour.h"
#include "widgets/form_look.h"
#include "widgets/image_list.h"
#include "widgets/picture_button.h"
#include "widgets/tool_pictures.h"
#include "widgets/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace tarvik {
namespace {

// Builds the launcher window's menu, panels, tool buttons and tray icon, and positions the
// controls by hand instead of with Qt layouts. The constructor makes everything once and wires the
// menu entries, tool buttons and tray icon to the window's slots, several of which are shared.
// After that, work comes in through events: a resize lays out both panels and then their contents,
// and a change of screen or taskbar calls ResizeForm. The layout code uses the controls without
// null checks, so they must all exist before the first resize event is delivered.
QColor cream() {
    return widgets::DisplayColour(model::clCream);
}

// A right click on the control opens the shared menu.
void offerMenu(QWidget* control, QMenu* menu) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the connection ends if the menu is destroyed
    // first. The position arrives in the control's own coordinates while popup wants screen ones,
    // hence the mapping.
    QObject::connect(
        control, &QWidget::customContextMenuRequested, menu,
        [control, menu](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
}

} // namespace

TTarvikMainForm::TTarvikMainForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TTarvikMainForm"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setFont(widgets::tahoma(11));
    widgets::fillBackground(*this, Qt::white);
    setWindowOpacity(1.0);
    // The launcher is seldom the active window, and its hints are meant for hovering.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    place_ = new widgets::WindowPlace(*this);
    // The menu comes first because the title panel and the tray icon are both handed PopupMenu1
    // while they are being made.
    createMenu();
    createTitlePanel();
    createClientPanel();
    createFindLabel();
    createButtonMenu();
    createTrayIcon();
    watchScreens();
}

// The menu, panels and tray icon are children of the window, so the base class destructor deletes
// them; the member pointers to them own nothing.
TTarvikMainForm::~TTarvikMainForm() = default;

void TTarvikMainForm::createMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Entries are appended, so the order of these calls is the order in the menu. The object name
    // stays the same in every language; only the caption is translated.
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    Settings1 = item("Settings1", tr("Settings"));
    ManageButtons1 = item("ManageButtons1", tr("Manage Buttons"));
    AddApplication1 = item("AddApplication1", tr("Add Application..."));
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    MinimizeRestore1 = item("MinimizeRestore1", tr("Minimize / Restore"));
    Shutdown1 = item("Shutdown1", tr("Quit Tarvik"));
    createStartAtLogInItem();
    connect(Settings1, &QAction::triggered, this, &TTarvikMainForm::ChangeSettings);
    connect(ManageButtons1, &QAction::triggered, this, &TTarvikMainForm::ManageButtons);
    connect(AddApplication1, &QAction::triggered, this, &TTarvikMainForm::AddApplication);
    // Shares the tray icon's handler, so the entry and a click on the icon act alike.
    connect(MinimizeRestore1, &QAction::triggered, this, &TTarvikMainForm::TrayIconClick);
    connect(Shutdown1, &QAction::triggered, this, &TTarvikMainForm::Shutdown);
}

void TTarvikMainForm::createTitlePanel() {
    Panel1 = new widgets::BevelPanel(
        cream(), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    offerMenu(Panel1, PopupMenu1);
    Panel1->installEventFilter(this); // a double click minimises
    const auto button = [this](const char* name, widgets::ToolPicture picture, QSize size,
                               const QString& hint, bool showHint) {
        return widgets::pictureButton(Panel1, name, picture, size, hint, showHint);
    };
    using widgets::ToolPicture;
    SpeedButton3 = button("SpeedButton3", ToolPicture::Emblem, {34, 35}, tr("Settings"), true);
    SpeedButton4 = button("SpeedButton4", ToolPicture::Tools, {43, 35}, tr("Manage Buttons"), true);
    SpeedButton5 =
        button("SpeedButton5", ToolPicture::ExpandAll, {34, 35}, tr("Expand All Panels"), true);
    SpeedButton6 =
        button("SpeedButton6", ToolPicture::CollapseAll, {34, 35}, tr("Collapse All Panels"), true);
    SpeedButton2 = button("SpeedButton2", ToolPicture::Minimise, {44, 35}, tr("Minimise"), false);
    SpeedButton2->setPictureAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Bevel1 = new widgets::BevelLine(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel2 = new widgets::BevelLine(Panel1);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    offerMenu(SpeedButton3, PopupMenu1);
    offerMenu(SpeedButton2, PopupMenu1);
    connect(SpeedButton3, &QToolButton::clicked, this, &TTarvikMainForm::ChangeSettings);
    connect(SpeedButton4, &QToolButton::clicked, this, &TTarvikMainForm::ManageButtons);
    connect(SpeedButton5, &QToolButton::clicked, this, &TTarvikMainForm::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TTarvikMainForm::SpeedButton6Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TTarvikMainForm::Minimise);
}

void TTarvikMainForm::createClientPanel() {
    // There is no top edge here because Panel1, directly above, already has a bottom edge; another
    // would double the line.
    Panel2 =
        new widgets::BevelPanel(Qt::white, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge, this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    ImageList = new widgets::ImageList(this);
    ImageList->setObjectName(QStringLiteral("ImageList"));
    theButtons = new widgets::CategoryButtons(Panel2);
    theButtons->setObjectName(QStringLiteral("theButtons"));
    theButtons->setFont(widgets::tahoma(16));
    // White and navy are also the initial values of regularButtonColour_ and hotButtonColour_, so
    // the control and the fields agree before any settings are applied.
    theButtons->setRegularButtonColor(Qt::white);
    theButtons->setSelectedButtonColor(cream());
    theButtons->setHotButtonColor(widgets::DisplayColour(model::clNavy));
    theButtons->setGradientFill(true);
    theButtons->setVerticalCategoryCaptions(true);
    theButtons->setImages(ImageList);
    // The window is not shown yet, so Qt remembers this choice and hands over the keyboard once
    // the window becomes active.
    theButtons->setFocus(); // the keyboard starts on the buttons, not on a tool button
    connect(theButtons, &widgets::CategoryButtons::buttonClicked, this,
            &TTarvikMainForm::theButtonsButtonClicked);
    // Nothing is resized here; the flag marks a toggle made with the pointer, the case in which
    // the window holds its left edge and width.
    connect(theButtons, &widgets::CategoryButtons::captionClicked, this,
            [this] { pointerToggle_ = true; });
    connect(theButtons, &widgets::CategoryButtons::categoryCollapsed, this,
            &TTarvikMainForm::theButtonsCategoryCollapase);
    connect(theButtons, &widgets::CategoryButtons::itemsDropped, this,
            &TTarvikMainForm::theButtonsItemsDropped);
}

void TTarvikMainForm::createTrayIcon() {
    TrayIcon = new QSystemTrayIcon(this); // its picture comes when it is shown
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(QStringLiteral("Tarvik"));
    TrayIcon->setContextMenu(PopupMenu1);
    // Other reasons are ignored: a right click opens the menu set above without help from this
    // handler.
    connect(TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A quick second click arrives as a double click; it is a click all the same.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    TrayIconClick();
            });
}

// The desktop's panel may come up, move or change after the window was placed.
void TTarvikMainForm::watchScreens() {
    watchScreen(QGuiApplication::primaryScreen());
    // The new screen's signals report later changes only, so the window is also sized at once for
    // the screen as it is now.
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        watchScreen(screen);
        ResizeForm();
    });
    platform::platform().watchTaskbar(*this, [this] { ResizeForm(); });
}

void TTarvikMainForm::watchScreen(QScreen* screen) {
    // The pointer is a QPointer and turns null when a screen is destroyed, so disconnect is not
    // called on a dead one. Dropping the old connections keeps a former primary screen from
    // resizing the window, and keeps a screen passed in twice from being connected twice. A null
    // screen just ends the watching.
    if (watchedScreen_)
        disconnect(watchedScreen_, nullptr, this, nullptr);
    watchedScreen_ = screen;
    if (!screen)
        return;
    // A panel that appears changes the available area, a new resolution the whole geometry. One
    // change can emit both signals, so ResizeForm has to bear being run twice in a row.
    connect(screen, &QScreen::availableGeometryChanged, this, &TTarvikMainForm::ResizeForm);
    connect(screen, &QScreen::geometryChanged, this, &TTarvikMainForm::ResizeForm);
}

void TTarvikMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void TTarvikMainForm::layoutChildren() {
    // The panels are sized before their contents, since the two calls below read the panels' new
    // rectangles. A window lower than the title panel gives Panel2 a height of 0, not a negative
    // one.
    Panel1->setGeometry(0, 0, width(), model::TitlePanelHeight);
    Panel2->setGeometry(0, model::TitlePanelHeight, width(),
                        std::max(0, height() - model::TitlePanelHeight));
    layoutTitlePanel();
    layoutClientPanel();
}

// Left to right, each tool button with its own margins; the minimise button keeps to the
// right edge, giving up its margin rather than covering the separator when the window is
// at its narrowest.
void TTarvikMainForm::layoutTitlePanel() {
    constexpr int Margin = 3;
    const QRect client = Panel1->clientRect();
    const int buttonTop = client.top() + Margin;
    int x = client.left();
    // Advances x past each control, so the order of the calls is the order on screen. With the
    // client's left edge at 0 and widths of 34 and 43, SpeedButton3 sits at 3, SpeedButton4 at 37,
    // and Bevel1 at 80 + 3 = 83.
    const auto place = [&](QWidget* control, int leftMargin, int rightMargin, bool fullHeight) {
        x += leftMargin;
        if (fullHeight)
            control->setGeometry(x, client.top(), control->width(), client.height());
        else
            control->move(x, buttonTop);
        x += control->width() + rightMargin;
    };
    place(SpeedButton3, Margin, 0, false);
    place(SpeedButton4, 0, 0, false);
    place(Bevel1, Margin, Margin, true);
    const int toolsEnd = x;
    place(SpeedButton5, 0, 0, false);
    place(SpeedButton6, Margin, 0, false);
    place(Bevel2, Margin, Margin, true);
    // QRect::right() is the last pixel inside, hence the + 1; x - Margin is the first pixel after
    // Bevel2. With x at 200 and a button 44 wide, a client 300 wide gives max(197, 253) = 253 and
    // the full margin; one 242 wide gives max(197, 195) = 197, leaving 1 pixel at the right.
    SpeedButton2->move(std::max(x - Margin, client.right() + 1 - Margin - SpeedButton2->width()),
                       buttonTop);
    layoutFindLabel(toolsEnd, x);
}

// The category panel gets at least its content's size whenever the window has room for
// it, so it scrolls only when the window had to be kept smaller than its content.
void TTarvikMainForm::layoutClientPanel() {
    constexpr int BorderWidth = 5;
    const QSize content = theButtons->contentSize();
    const QRect area = Panel2->rect();
    // Only space beyond the content goes to margins. An area 110 wide with content 104 wide has 6
    // spare, so 3 on each side; with 40 spare the margin stops at 5 and the buttons take the other
    // 30. With none spare they fill the panel.
    const int spareWidth = std::max(0, area.width() - content.width());
    const int spareHeight = std::max(0, area.height() - content.height());
    const int marginX = std::min(BorderWidth, spareWidth / 2);
    const int marginY = std::min(BorderWidth, spareHeight / 2);
    theButtons->setGeometry(area.adjusted(marginX, marginY, -marginX, -marginY));
}

bool TTarvikMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested before the cast, which is valid for mouse events only. Returning
    // true keeps the double click from reaching the panel; everything else passes on.
    if (watched == Panel1 && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Minimise();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tarvik
