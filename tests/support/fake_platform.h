// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Platform stand-in for tests: records shell opens and taskbar requests, and answers
// from values the test sets (panel, stacking order, user, places, icons).
// Installs itself while it lives; any InstanceLock it handed out may outlive it.

#include "platform/platform.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tarvik::test {

struct RecordedOpen {
    std::string target;
    std::string parameters;
};

// Records the combinations claimed; answers from the platform's table of results.
class FakeHotkey final : public platform::GlobalHotkey {
public:
    using Results = std::map<QString, platform::HotkeyResult>; // by portable text
    FakeHotkey(const Results& results, std::vector<QString>& claimed)
        : results_(results), claimed_(claimed) {}
    platform::HotkeyResult setKey(const QKeySequence& key) override {
        const QString text = key.toString(QKeySequence::PortableText);
        claimed_.push_back(text);
        const auto it = results_.find(text);
        const auto result =
            key.isEmpty() || it == results_.end() ? platform::HotkeyResult::Registered : it->second;
        held_ = result == platform::HotkeyResult::Registered ? text : QString();
        return result;
    }
    // The combination held now; empty when none.
    QString held() const { return held_; }
    // The user presses the combination held.
    void press() {
        if (!held_.isEmpty())
            emit activated();
    }

private:
    const Results& results_;
    std::vector<QString>& claimed_;
    QString held_;
};

class FakePlatform final : public platform::Platform {
public:
    FakePlatform() { platform::setPlatform(this); }
    ~FakePlatform() override { platform::setPlatform(nullptr); }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // Answers.
    bool lockAvailable = true; // false: another copy runs
    std::optional<std::string> userName = std::string("tester");
    std::vector<platform::InstalledApplication> applications; // the installed applications
    int applicationListReads = 0;
    std::string textEditor = "notepad.exe"; // the desktop's text editor as a launch target
    std::string programFolderPath;
    std::string settingsReadPath;
    std::string settingsWritePath;
    std::string dataRoot;
    platform::OpenResult openResult{true, {}};
    std::optional<platform::Panel> panel; // nothing: no taskbar found
    std::vector<QRect> stacking;          // windows above the asked one, topmost first
    std::set<std::string> programFiles;
    std::map<std::string, QImage> icons;
    std::map<std::string, platform::Shortcut> shortcuts;
    FakeHotkey::Results hotkeyResults; // a combination not listed is registered
    bool darkColours = false;          // the desktop asks for dark windows

    // The last hot key handed out, while it lives.
    QPointer<FakeHotkey> hotkey;
    std::vector<QString> hotkeysClaimed; // every setKey, in order ("" for none)

    // Records.
    std::function<void(platform::ShowRequest)> showListener; // what a later start's request runs
    int showRequestsSent = 0;
    int toggleRequestsSent = 0;
    bool copyListening = true; // whether a running copy answers the requests
    std::vector<RecordedOpen> opens;
    int panelQueries = 0;
    std::vector<const QWidget*> stackingQueries;

    // Whether the window was last kept off (true) or put on (false) the taskbar.
    std::optional<bool> offTaskbar(const QWidget* window) const {
        const auto it = offTaskbar_.find(window);
        return it == offTaskbar_.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    // Whether a lock handed out is still alive.
    bool lockHeld() const { return *lockHeld_; }

    std::unique_ptr<platform::InstanceLock> lockSingleInstance() override {
        if (!lockAvailable || *lockHeld_)
            return nullptr;
        return std::make_unique<Lock>(lockHeld_);
    }
    std::unique_ptr<QObject>
    listenForShowRequests(std::function<void(platform::ShowRequest)> onRequest) override {
        showListener = std::move(onRequest);
        return std::make_unique<QObject>();
    }
    bool askRunningCopyToShow() override {
        ++showRequestsSent;
        return copyListening;
    }
    bool askRunningCopyToToggle() override {
        ++toggleRequestsSent;
        return copyListening;
    }
    std::string defaultTextEditor() override { return textEditor; }
    std::optional<std::string> logOnName() override { return userName; }
    std::string programFolder() override { return programFolderPath; }
    std::string settingsFileToRead() override { return settingsReadPath; }
    std::string settingsFileToWrite() override { return settingsWritePath; }
    std::string dataRootProposal() override { return dataRoot; }
    platform::OpenResult shellOpen(const std::string& target,
                                   const std::string& parameters) override {
        opens.push_back({target, parameters});
        return openResult;
    }
    std::optional<platform::Panel> taskbar() override {
        ++panelQueries;
        return panel;
    }
    std::unique_ptr<platform::GlobalHotkey> globalHotkey() override {
        auto made = std::make_unique<FakeHotkey>(hotkeyResults, hotkeysClaimed);
        hotkey = made.get();
        return made;
    }
    std::vector<QRect> windowsAbove(const QWidget& window) override {
        stackingQueries.push_back(&window);
        return stacking;
    }
    void keepOffTaskbar(QWidget& window) override { offTaskbar_[&window] = true; }
    void putOnTaskbar(QWidget& window) override { offTaskbar_[&window] = false; }
    bool isProgramFile(const std::string& path) override { return programFiles.count(path) > 0; }
    std::vector<platform::InstalledApplication> installedApplications() override {
        ++applicationListReads;
        return applications;
    }
    QImage programIcon(const std::string& path) override {
        const auto it = icons.find(path);
        return it == icons.end() ? QImage() : it->second;
    }
    bool prefersDarkColours() override { return darkColours; }
    std::optional<platform::Shortcut> readShortcut(const std::string& path) override {
        const auto it = shortcuts.find(path);
        return it == shortcuts.end() ? std::nullopt : std::optional(it->second);
    }
    // Starting at log-in goes to the system's own entry; its tests move that to a folder of theirs.
    QString autostartEntryPath() override {
        return platform::systemPlatform().autostartEntryPath();
    }
    bool startsAtLogIn() override { return platform::systemPlatform().startsAtLogIn(); }
    QString setStartAtLogIn(bool on, const QString& program) override {
        return platform::systemPlatform().setStartAtLogIn(on, program);
    }

private:
    class Lock final : public platform::InstanceLock {
    public:
        explicit Lock(std::shared_ptr<bool> held) : held_(std::move(held)) { *held_ = true; }
        ~Lock() override { *held_ = false; }

    private:
        std::shared_ptr<bool> held_;
    };

    std::shared_ptr<bool> lockHeld_ = std::make_shared<bool>(false);
    std::map<const QWidget*, bool> offTaskbar_;
};

} // namespace tarvik::test
