// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in the desktop's language. The program is run by ctest under LANG=de_DE.UTF-8,
// fr_FR.UTF-8 and C (TARVIK_EXPECTED_LANGUAGE names what it should pick): the launcher, its
// dialogs and Qt's own buttons read in that language, every caption fits its control, and
// under C every text is the English one.

#include "app/data_location_select_form.h"
#include "app/tarvik_main_form.h"
#include "app/translations.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "settings/settings_form.h"
#include "support/fake_platform.h"
#include "widgets/dialogs.h"
#include "widgets/picture_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace tarvik {
namespace {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Empty when the variable is not set, and Shown::in then picks the English text.
QString expectedLanguage() {
    return qEnvironmentVariable("TARVIK_EXPECTED_LANGUAGE");
}

// What a user reads, by language: English as the program is written, and its translations.
struct Shown {
    const char* english;
    const char* german;
    const char* french;
    // Any language but "de" and "fr" falls back to English, so a new language needs a field and a
    // case here. The literals hold letters such as "ö" and are read as UTF-8, so the source has to
    // stay in that encoding.
    QString in(const QString& language) const {
        return QString::fromUtf8(language == QLatin1String("de")   ? german
                                 : language == QLatin1String("fr") ? french
                                                                   : english);
    }
};

class Translation : public ::testing::Test {
protected:
    // Installed once for the suite, before a test builds a window. It waits until here because the
    // application object does not exist yet while statics are initialised.
    static void SetUpTestSuite() {
        installed = new QString(InstallTranslations(*QCoreApplication::instance()));
    }
    static void TearDownTestSuite() { delete installed; }
    static QString* installed;
    QString language = expectedLanguage();
    // Built before a test's body runs and destroyed after it, so it outlives the windows the test
    // creates.
    test::FakePlatform fake;
};
QString* Translation::installed = nullptr;

QString actionText(const QMenu& menu, const char* name) {
    for (const QAction* action : menu.actions())
        if (action->objectName() == QLatin1String(name))
            return action->text();
    // A missing action gives a text such as "(no Shutdown1)", so the failed comparison names it.
    // Only the menu's own actions are searched, not those of submenus.
    return QStringLiteral("(no %1)").arg(QLatin1String(name));
}

// Every label, check box and captioned button of the window shows its whole caption, and
// no caption runs into an input of the window.
void expectCaptionsFit(const QWidget& window) {
    // The search goes through all levels, and hidden captions are measured too; visibility matters
    // only for the inputs further down.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        QString text;
        int needed = 0;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            // A wrapping label breaks its text to its width, so the length of an unbroken line
            // says nothing about the fit.
            if (text.isEmpty() || label->wordWrap())
                continue;
            // The widest line decides: lines of 80 and 120 pixels need 120, plus the margins.
            for (const QString& line : text.split(QLatin1Char('\n')))
                needed = std::max(needed, label->fontMetrics().horizontalAdvance(line));
            needed += label->contentsMargins().left() + label->contentsMargins().right();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
            // Null for check boxes and push buttons, whose size hint is used instead. A tool
            // button with a 16 pixel icon and a caption 70 wide needs 16 + 8 + 70 = 94; the "&" is
            // taken out first because it marks the shortcut letter and is not drawn.
            const auto* tool = qobject_cast<const QToolButton*>(widget);
            if (text.isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            // A tool button draws its caption beside its picture; the others as Qt sizes them.
            needed = tool ? tool->iconSize().width() + 8 +
                                tool->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&')))
                          : button->sizeHint().width();
        } else {
            continue;
        }
        SCOPED_TRACE(text.toStdString());
        EXPECT_LE(needed, widget->width()) << qPrintable(widget->objectName());
        // The part of the control the caption takes, left or right aligned.
        QRect caption = widget->geometry();
        // Cut to the control, so a caption that is too wide does not also reach past its edge into
        // a neighbour. A 90 pixel caption in a 150 pixel label at x = 10 covers 10 to 99, and an
        // input at 120 is no clash although it overlaps the label.
        caption.setWidth(std::min(needed, widget->width()));
        if (widget->layoutDirection() == Qt::RightToLeft)
            caption.moveRight(widget->geometry().right());
        // Only siblings are compared, because geometry() is relative to the parent and rectangles
        // under different parents share no origin.
        for (const QWidget* other : widget->parentWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            // isVisibleTo asks whether the input would show once the window does. The windows are
            // not shown here, so isVisible would rule out every input and nothing would be
            // compared.
            if (other == widget || !other->isVisibleTo(&window) ||
                !(qobject_cast<const QLineEdit*>(other) || qobject_cast<const QComboBox*>(other)))
                continue;
            EXPECT_FALSE(caption.intersects(other->geometry()))
                << qPrintable(widget->objectName()) << " runs into "
                << qPrintable(other->objectName());
        }
    }
}

TEST_F(Translation, TheDesktopsLanguageIsPicked) {
    EXPECT_EQ(*installed, language);
    EXPECT_EQ(TranslationLanguage(), language);
}

TEST_F(Translation, TheLaunchersMenuAndToolsReadInIt) {
    TTarvikMainForm form;
    // The keys compare as pointers, so the order is not by name and a lookup by text could miss;
    // the loop just walks the items.
    const std::map<const char*, Shown> items{
        {"Settings1", {"Settings", "Einstellungen", "Paramètres"}},
        {"ManageButtons1", {"Manage Buttons", "Knöpfe verwalten", "Gérer les boutons"}},
        {"AddApplication1",
         {"Add Application...", "Programm hinzufügen...", "Ajouter une application..."}},
        {"Shutdown1", {"Quit Tarvik", "Tarvik beenden", "Quitter Tarvik"}},
        {"StartAtLogIn",
         {"Start Tarvik when I log in", "Tarvik bei der Anmeldung starten",
          "Démarrer Tarvik à l'ouverture de session"}},
    };
    for (const auto& [name, shown] : items)
        EXPECT_EQ(actionText(*form.PopupMenu1, name), shown.in(language)) << name;
    // The extra parentheses around Shown keep the commas in its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(form.SpeedButton4->accessibleName(),
              (Shown{"Manage Buttons", "Knöpfe verwalten", "Gérer les boutons"}.in(language)));
    EXPECT_EQ(
        form.SpeedButton5->accessibleName(),
        (Shown{"Expand All Panels", "Alle Bereiche aufklappen", "Déplier tous les panneaux"}.in(
            language)));
}

TEST_F(Translation, QtsOwnButtonsReadInIt) {
    const auto question =
        widgets::messageBox(nullptr, widgets::MessageKind::Question, QStringLiteral("?"), true);
    // text() keeps the "&", so the expected texts carry it. These captions come from Qt's own
    // translations, not from the program's.
    EXPECT_EQ(question->button(QMessageBox::Yes)->text(),
              (Shown{"&Yes", "&Ja", "&Oui"}.in(language)));
    EXPECT_EQ(question->button(QMessageBox::No)->text(),
              (Shown{"&No", "&Nein", "&Non"}.in(language)));
    const auto warning =
        widgets::messageBox(nullptr, widgets::MessageKind::Warning, QStringLiteral("!"));
    EXPECT_EQ(warning->button(QMessageBox::Ok)->text(), (Shown{"OK", "OK", "OK"}.in(language)));
    QMessageBox cancel(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel);
    EXPECT_EQ(cancel.button(QMessageBox::Cancel)->text(),
              (Shown{"Cancel", "Abbrechen", "Annuler"}.in(language)));
}

TEST_F(Translation, TheDialogsReadInItAndTheirCaptionsFit) {
    TsettingsForm settings;
    EXPECT_EQ(
        settings.windowTitle(),
        (Shown{"Tarvik Settings", "Tarvik-Einstellungen", "Paramètres de Tarvik"}.in(language)));
    EXPECT_EQ(settings.CheckBox5->text(),
              (Shown{"Show Button Icons", "Symbole auf den Knöpfen zeigen",
                     "Afficher les icônes des boutons"}
                   .in(language)));
    EXPECT_EQ(settings.SpeedButton3->accessibleName(),
              (Shown{"Cancel", "Abbrechen", "Annuler"}.in(language)));
    TAddEditCategoryForm category;
    EXPECT_EQ(category.CheckBox2->text(),
              (Shown{"Panel expanded when opened", "Beim Öffnen aufgeklappt",
                     "Panneau déplié à l'ouverture"}
                   .in(language)));
    TAddEditButtonsForm button;
    // French and English are the same word here, so only the German run can tell a translated item
    // from an untranslated one.
    EXPECT_EQ(button.ComboBox2->itemText(1),
              (Shown{"APPLICATION", "PROGRAMM", "APPLICATION"}.in(language)));
    EXPECT_EQ(
        button.SpeedButton5->text(),
        (Shown{"Get Application Icon", "Programmsymbol holen", "Icône du programme"}.in(language)));
    TManageMyDataForm manage;
    EXPECT_EQ(manage.PageControl1->tabText(1),
              (Shown{"Buttons", "Knöpfe", "Boutons"}.in(language)));
    TDataLocationSelectForm location;
    EXPECT_EQ(location.windowTitle(), (Shown{"Tarvik - Please Select Data Location",
                                             "Tarvik - Bitte den Datenordner wählen",
                                             "Tarvik - Veuillez choisir l'emplacement des données"}
                                           .in(language)));
    // The dialogs stay alive up to here so that their captions can be measured together. A new
    // dialog has to join this list to be measured.
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{&settings, &category, &button, &manage, &location}) {
        SCOPED_TRACE(window->objectName().toStdString());
        expectCaptionsFit(*window);
    }
}

TEST_F(Translation, MessagesOfTheModelReadInIt) {
    EXPECT_EQ(
        widgets::modelMessage("No category selected"),
        (Shown{"No category selected", "Keine Kategorie gewählt", "Aucune catégorie choisie"}.in(
            language)));
    // The path leads in German and ends the sentence in English and French, so it has to be filled
    // into the translated text, not appended to it.
    EXPECT_EQ(widgets::unableToWriteMessage("/data/UserData.txt"),
              (Shown{"Unable to write to /data/UserData.txt",
                     "/data/UserData.txt kann nicht geschrieben werden",
                     "Impossible d'écrire dans /data/UserData.txt"}
                   .in(language)));
    // A text the model composed stays as it is.
    EXPECT_EQ(widgets::modelMessage("/data/UserData.txt could not be read (gone)."),
              QStringLiteral("/data/UserData.txt could not be read (gone)."));
}

} // namespace
} // namespace tarvik
