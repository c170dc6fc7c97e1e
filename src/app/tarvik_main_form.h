// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launcher window: a borderless window docked at the bottom-right corner of the
// primary screen, as large as its category panel needs, with a title panel of tool
// buttons, a tray icon and the menu they share.

#include "model/launcher/colour.h"
#include "model/launcher/launcher_load.h"
#include "model/launcher/user_data.h"
#include "model/user/last_load.h"
#include "model/window/geometry.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QScreen;
class QTimer;

namespace tarvik::widgets {
class BevelLine;
class BevelPanel;
class CategoryButtons;
class ImageList;
class PictureButton;
class WindowPlace;
} // namespace tarvik::widgets

namespace tarvik {

class ButtonQuickEdits;
class LauncherHotkey;
class TManageMyDataForm;
class TsettingsForm;

class TTarvikMainForm : public QWidget {
    Q_OBJECT
public:
    // Time after start before a desktop without a system tray counts as having none.
    static constexpr int TrayWaitMilliseconds = 5000;
    // A load that takes longer is left to end by itself: the share stalls, and the window
    // answers meanwhile.
    static constexpr std::chrono::milliseconds LoadPatience{400};
    // How often a data root that is away, or a save elsewhere, is looked at again.
    static constexpr int ReadAgainMilliseconds = 3000;
    // The title panel's note while the buttons shown are not the data root's as it is now.
    static constexpr const char* NotCurrentText = QT_TR_NOOP("Not current");
    // Said when an edit is asked for meanwhile.
    static constexpr const char* NotCurrentMessage = QT_TR_NOOP(
        "The data folder cannot be reached at the moment, so the buttons shown are the ones "
        "last loaded and cannot be changed. Tarvik reads the folder again by itself as soon as "
        "it answers.");

    // The start's two look-ups, also made before the window exists to decode the pictures
    // early: the user's name from the log-on (empty when the system cannot tell or it is
    // all blanks), and Tarvik.ini when it exists (empty on a first start).
    static std::string logOnUserName();
    static std::string existingSettingsFile();

    explicit TTarvikMainForm(QWidget* parent = nullptr);
    ~TTarvikMainForm() override;
    TTarvikMainForm(const TTarvikMainForm&) = delete;
    TTarvikMainForm& operator=(const TTarvikMainForm&) = delete;

    // The windows the title panel opens; they are created when one is first asked for
    // (manageButtonsWindowNeeded, settingsWindowNeeded).
    void setManageButtonsForm(TManageMyDataForm* form) { manageForm_ = form; }
    void setSettingsForm(TsettingsForm* form) { settingsForm_ = form; }
    // Loads take their pictures from this cache instead of the window's own.
    void setPictureCache(model::PictureCache& cache) { pictureCache_ = &cache; }
    // The user's files a start read ahead, for the first load to take.
    void setUserFilesAhead(model::UserFilesAhead& files) { filesAhead_ = &files; }
    // Where the last buttons loaded are kept, to show while the data root is away; none is
    // kept without it.
    void setCacheFolder(const std::filesystem::path& folder) {
        lastLoad_ = model::LastLoad(folder);
    }
    // False while the buttons shown are not the data root's as it is now: kept from the last
    // load while it is away, or waiting for a load that is slow.
    bool isCurrent() const { return current_; }

    // The start: user name, Tarvik.ini (asking for the data root on a first start) and
    // the first load. False when the program has to end.
    bool FormCreate();
    // Loads the launcher model from the user's files and applies it. False when the
    // program has to end.
    bool GetUserData();
    // Sizes the window to its content and docks it.
    void ResizeForm();
    // True when visible windows above this one leave nothing of it uncovered.
    bool FormIsCovered();

    // Whose buttons under which data root the loads read (FormCreate finds them).
    void useUser(std::string dataRoot, std::string windowsUserName);
    // The user's data of the last load.
    const model::UserData& userData() const { return user_; }
    // Its buttons as the design's named lists.
    const model::LauncherModel& launcherModel() const { return user_.lists; }
    bool staysOnTop() const {
        return dockedByDesktop_ ? dockedAboveAll_
                                : windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    }
    // The window's opacity, 0 to 255.
    int alphaBlendValue() const { return alphaBlendValue_; }
    // True once the program was told to end.
    bool programEnded() const { return programEnded_; }
    // True when the desktop turned out to have no system tray.
    bool withoutTray() const { return withoutTray_; }
    // The key combination that shows the window, as UserSettings.ini holds it.
    std::string showLauncherHotkey() const;
    // What the desktop granted for it, where the desktop decides; empty otherwise.
    QString grantedHotkey() const;

    // The designed controls.
    // Title bar with the tool buttons; a double click minimises.
    widgets::BevelPanel* Panel1 = nullptr;
    widgets::BevelPanel* Panel2 = nullptr;          // client area holding the category panel
    widgets::PictureButton* SpeedButton3 = nullptr; // Settings
    widgets::PictureButton* SpeedButton4 = nullptr; // Manage Buttons
    widgets::BevelLine* Bevel1 = nullptr;           // separator after Manage Buttons
    widgets::PictureButton* SpeedButton5 = nullptr; // Expand All Panels
    widgets::PictureButton* SpeedButton6 = nullptr; // Collapse All Panels
    widgets::BevelLine* Bevel2 = nullptr;           // separator before Minimise
    widgets::PictureButton* SpeedButton2 = nullptr; // Minimise
    widgets::CategoryButtons* theButtons = nullptr;
    widgets::ImageList* ImageList = nullptr;
    QMenu* PopupMenu1 = nullptr;         // the tray and title-bar menu
    QAction* Settings1 = nullptr;        // menu: Settings
    QAction* ManageButtons1 = nullptr;   // menu: Manage Buttons
    QAction* AddApplication1 = nullptr;  // menu: Add Application...
    QAction* N1 = nullptr;               // menu separator
    QAction* MinimizeRestore1 = nullptr; // menu: Minimise or Restore
    QAction* Shutdown1 = nullptr;        // menu: quit with the fade
    QAction* StartAtLogIn = nullptr;     // after the designed items, where the system has autostart
    QSystemTrayIcon* TrayIcon = nullptr;
    // A launch button's own menu, for the button it last opened on.
    QMenu* ButtonMenu = nullptr;
    QAction* ModifyButton1 = nullptr;         // button menu: the button editor on its record
    QAction* RemoveButton1 = nullptr;         // button menu: the removal question
    QAction* OpenContainingFolder1 = nullptr; // button menu: only for files and folders

public slots:
    void theButtonsCategoryCollapase(int category);
    void theButtonsButtonClicked(int category, int button, const QString& caption);
    void TrayIconClick();
    void Minimise();
    // Another start asks for the window: it comes back and to the front however it was
    // put away.
    void showRequested();
    // The key combination was pressed, wherever the keyboard was, or tarvik --toggle ran:
    // the window comes to the front with the keyboard on its buttons, or hides when it is
    // there already.
    void showLauncherHotkeyPressed();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Shutdown();
    void ChangeSettings();
    void ManageButtons();
    void AddApplication();
    // Writes or removes the autostart entry; a failure is reported.
    void StartAtLogInClick(bool on);
    // Gives the window a taskbar entry to come back from when there is no system tray.
    void checkSystemTray();
    void theButtonsButtonMenu(int category, int button, const QPoint& globalPos);
    // Edits of one loaded record without the Manage Buttons window; a save reloads.
    void ModifyButton(int record);
    void RemoveButton(int record);
    void OpenContainingFolder(int record);
    void moveButtonBefore(int record, int before);
    void moveButtonToEnd(int record, int category);
    // Files, folders and addresses dropped on a category become buttons there.
    void theButtonsItemsDropped(int category, const QList<QUrl>& items);

signals:
    // The program has to end; the start connects this to leaving the event loop.
    void programEndRequested();
    // A window the title panel opens is wanted before it was created: Manage Buttons (with
    // its two editors, which the launcher's quick edits share) or the settings.
    void manageButtonsWindowNeeded();
    void settingsWindowNeeded();

public:
    void ShellOpen(const std::string& target);
    void ShellOpenWithParameters(const std::string& program, const std::string& parameters);
    // The closing fade.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createTitlePanel();
    void createClientPanel();
    void createMenu();
    void createStartAtLogInItem();
    void createTrayIcon();
    void createButtonMenu();
    // Runs one quick edit on the last load's lists and reloads after it saved; `asks` when
    // it may open a dialog.
    void quickEdit(const std::function<bool(ButtonQuickEdits&)>& edit, bool asks = true);
    bool addDroppedItem(const QUrl& item, const std::string& category);
    void watchScreens();
    void watchScreen(QScreen* screen);
    void layoutChildren();
    void layoutTitlePanel();
    void layoutClientPanel();
    void createFindLabel();
    void showFind(const QString& text, int matches);
    void layoutFindLabel(int toolsEnd, int expandEnd);

    std::string settingsFile();
    std::string askDataLocation();
    // One load, read on a thread of its own and applied on the window's.
    struct LoadJob {
        std::string root;
        std::string user;
        std::string ButtonImagesPath;
        model::LoadResult result;
        bool away = false; // the data root is away: nothing was read
    };
    void runLoad(LoadJob& job, model::UserFilesAhead* ahead);
    bool finishLoad(LoadJob& job);
    void applyAndSize(model::LauncherData& data);
    void saveKeptPictures();
    void showKeptButtons();
    void showLastLoad();
    void whileShareIsSlow();
    void setCurrent(bool current);
    void readAgainLater();
    // True, after saying why, while no edit may be made.
    bool refusedWhileNotCurrent();
    void applyLoad(model::LauncherData& data);
    void applyPanelSettings(const model::PanelSettings& panel);
    void buildCategories(const model::LauncherData& data);
    void setAllCollapsed(bool collapsed);
    void setStayOnTop(bool on);
    void restoreStayOnTop();
    QRect dockingArea();
    static model::Rect toRect(const QRect& r);
    QRect heldAround(const QRect& exact) const;
    void releaseHold();
    void openTarget(const std::string& target, const std::string& parameters);
    void bringToFront();
    void showRestored();
    void restoreWindow();
    void showTrayIcon();
    // Message boxes stand over the window while it is shown, else on their own.
    QWidget* messageParent();
    bool endWithWarning(const QString& text);
    void applyHotkey(const std::string& text);
    void releaseHotkey();
    void claimHotkeyAgain();
    bool endProgram();

    LauncherHotkey* hotkey_ = nullptr; // made by the first load
    TManageMyDataForm* manageForm_ = nullptr;
    int menuRecord_ = -1;       // the record of the button the button menu is open for
    int menuLaunchRecord_ = -1; // the record its click opens
    TsettingsForm* settingsForm_ = nullptr;

    model::AutoColourCycle autoColours_;
    model::PictureCache ownPictureCache_;
    model::PictureCache* pictureCache_ = &ownPictureCache_;
    model::UserFilesAhead* filesAhead_ = nullptr;
    model::LastLoad lastLoad_{{}};
    bool loadRunning_ = false;
    bool loadAgain_ = false;
    bool current_ = true;
    bool loadedOnce_ = false;                // a load of the data root has been shown
    bool showingKept_ = false;               // the kept copy is shown
    std::vector<std::string> refusalsShown_; // said once, until they change
    std::string trayHint_;                   // the tray's hint of the last load shown
    QTimer* readAgain_ = nullptr;
    QLabel* notCurrentLabel_ = nullptr;
    model::UserData user_;
    // While a load is applied or every category is toggled at once: the window is sized
    // once afterwards, not at each category's change.
    bool loading_ = false;
    int taskbarHeight_ = model::DefaultTaskbarHeight; // the last one a query found
    model::Colour regularButtonColour_ = model::clWhite;
    model::Colour hotButtonColour_ = model::clNavy;
    bool stayOnTopSetting_ = false;
    int alphaBlendValue_ = 255;
    bool programEnded_ = false;
    bool withoutTray_ = false;
    // The desktop docks the window (a Wayland layer shell) and keeps it off the taskbar; it
    // stays above ordinary windows, and above all while it stays on top.
    bool dockedByDesktop_ = false;
    bool dockedAboveAll_ = false;
    QPointer<QScreen> watchedScreen_;
    // What is typed to find a button, in the title panel.
    QLabel* findLabel_ = nullptr;
    // A click on a category caption keeps the window's left edge and width while the
    // pointer stays over it, so the next click at the same place hits the same category.
    bool pointerToggle_ = false;
    std::optional<QRect> heldGeometry_;
    // Where the window was last put (the window system may report its place late), and
    // Qt's idea of it kept true. A child of the window.
    widgets::WindowPlace* place_ = nullptr;
};

} // namespace tarvik
