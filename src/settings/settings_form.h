// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings dialog: the user's display options. The main window fills it from what it
// shows now, shows it modally and reloads after OK; OK writes every option to
// UserSettings.ini in one replacement of the file.

#include "model/launcher/colour.h"
#include "model/launcher/user_data.h"
#include "model/user/settings_files.h"

#include <QDialog>
#include <QString>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace tarvik::widgets {
class BevelPanel;
class ColorBox;
class PictureButton;
} // namespace tarvik::widgets

namespace tarvik {

class HotkeyEdit;

// What the launcher window shows that the stored settings do not say.
struct ShownByLauncher {
    bool StaysOnTop = false; // the window's style now
    // The panel's button colours, which stay as they were where the file names none.
    model::Colour RegularButtonColor = 0;
    model::Colour HotButtonColor = 0;
    // What the desktop granted for the key combination, in its own words, where the
    // desktop decides; empty where the combination stored is the one that works.
    QString GrantedHotkey;
};

class TsettingsForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 484;
    // The designed 521, and a row below the designed controls for the hotkey.
    static constexpr int HotkeyTop = 482;
    static constexpr int ClientHeight = 521 + 34;

    explicit TsettingsForm(QWidget* parent = nullptr);

    // Fills every control afresh from the user's settings for a showing whose OK writes the
    // user's settings file; positions outside a track bar's range show its nearest end.
    void fillControls(const model::UserData& data, const ShownByLauncher& shown);

    widgets::BevelPanel* Panel2 = nullptr;          // header
    QLabel* Image1 = nullptr;                       // the emblem
    QLabel* Label3 = nullptr;                       // the program's name
    QLabel* Image2 = nullptr;                       // the banner
    QLineEdit* Edit1 = nullptr;                     // the user's name
    QCheckBox* CheckBox1 = nullptr;                 // stays on top
    QCheckBox* CheckBox2 = nullptr;                 // minimise after a launch
    widgets::ColorBox* ColorBox1 = nullptr;         // button colour
    widgets::ColorBox* ColorBox3 = nullptr;         // button hover colour
    QSlider* TrackBar1 = nullptr;                   // button height
    QSlider* TrackBar2 = nullptr;                   // button width
    QCheckBox* CheckBox3 = nullptr;                 // gradient fill
    QCheckBox* CheckBox4 = nullptr;                 // category label on the side
    QCheckBox* CheckBox5 = nullptr;                 // button icons
    widgets::BevelPanel* Panel1 = nullptr;          // footer
    widgets::PictureButton* SpeedButton2 = nullptr; // OK
    widgets::PictureButton* SpeedButton3 = nullptr; // Cancel
    HotkeyEdit* Hotkey = nullptr;                   // shows the launcher from anywhere
    QLabel* HotkeyGranted = nullptr;                // what the desktop granted, if it decides

public slots:
    void SaveSettingsAndClose();
    void SpeedButton3Click();

private:
    // The options as the controls show them.
    model::UserSettings chosenSettings() const;
    model::UserSettings shown_; // as the controls were filled
    void createHeader();
    void createBody();
    void showGrantedHotkey(const QString& granted);
    void createFooter();
    widgets::ColorBox* createColorBox(const char* name, int top, model::Colour colour);
    QSlider* createTrackBar(const char* name, int left, int top,
                            const model::NumberSetting& setting);
    QCheckBox* createCheckBox(const char* name, const QString& caption, int top);

    std::string settingsFile_;
};

} // namespace tarvik
