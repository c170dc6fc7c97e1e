// SPDX-License-Identifier: GPL-3.0-or-later
// What is typed to find a button shows in the title panel, between the tool buttons and
// Minimise, with the number of buttons found; in the same place, while the buttons shown are
// not the data root's as it is now, a note says so.

#include "app/tarvik_main_form.h"
#include "widgets/bevel_panel.h"
#include "widgets/category_buttons.h"
#include "widgets/form_look.h"
#include "widgets/picture_button.h"

#include <QFontMetrics>

namespace tarvik {
namespace {

constexpr int FindLabelMinWidth = 64;
constexpr int FindLabelGap = 4;

} // namespace

void TTarvikMainForm::createFindLabel() {
    findLabel_ = new QLabel(Panel1);
    findLabel_->setObjectName(QStringLiteral("FindText"));
    findLabel_->setFont(widgets::tahoma(13, true));
    findLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    findLabel_->setTextFormat(Qt::PlainText);
    findLabel_->hide();
    connect(theButtons, &widgets::CategoryButtons::findChanged, this, &TTarvikMainForm::showFind);
    notCurrentLabel_ = new QLabel(Panel1);
    notCurrentLabel_->setObjectName(QStringLiteral("NotCurrent"));
    notCurrentLabel_->setFont(widgets::tahoma(13, true));
    notCurrentLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    notCurrentLabel_->setTextFormat(Qt::PlainText);
    QPalette look = notCurrentLabel_->palette();
    look.setColor(QPalette::WindowText, widgets::schemeColour(widgets::NoteRed));
    notCurrentLabel_->setPalette(look);
    notCurrentLabel_->hide();
}

void TTarvikMainForm::showFind(const QString& text, int matches) {
    QPalette look = findLabel_->palette();
    look.setColor(QPalette::WindowText,
                  widgets::schemeColour(matches > 0 ? widgets::SteelBlue : widgets::NoteRed));
    findLabel_->setPalette(look);
    // Screen readers hear the typed text and the count as the label's name changes.
    findLabel_->setAccessibleName(theButtons->accessibleDescription());
    findLabel_->setVisible(!text.isEmpty());
    layoutTitlePanel();
}

// The label takes the room after Expand All and Collapse All; when the window is too narrow
// for that, it covers those two while it shows: they would change the window's size anyway.
void TTarvikMainForm::layoutFindLabel(int toolsEnd, int expandEnd) {
    const QString text = theButtons->findText();
    const bool finding = !text.isEmpty();
    const bool note = !finding && !current_;
    const int right = SpeedButton2->x() - FindLabelGap;
    const int needed =
        note ? QFontMetrics(notCurrentLabel_->font()).horizontalAdvance(tr(NotCurrentText))
             : FindLabelMinWidth;
    const bool cover = (finding || note) && right - expandEnd < needed;
    for (QWidget* control : {static_cast<QWidget*>(SpeedButton5),
                             static_cast<QWidget*>(SpeedButton6), static_cast<QWidget*>(Bevel2)})
        control->setVisible(!cover);
    const QRect client = Panel1->clientRect();
    const int left = cover ? toolsEnd : expandEnd;
    notCurrentLabel_->setVisible(note);
    notCurrentLabel_->setGeometry(left, client.top(), std::max(0, right - left), client.height());
    if (!finding)
        return;
    findLabel_->setGeometry(left, client.top(), std::max(0, right - left), client.height());
    // Quoted, so that a blank typed last shows; the end of a long text is what is being
    // typed, so it is the part kept.
    const QString count =
        QStringLiteral("%1  %2").arg(QChar(0x201D)).arg(theButtons->findMatchCount());
    const QFontMetrics metrics(findLabel_->font());
    const int room =
        std::max(0, findLabel_->width() - metrics.horizontalAdvance(QChar(0x201C) + count));
    findLabel_->setText(QChar(0x201C) + metrics.elidedText(text, Qt::ElideLeft, room) + count);
}

} // namespace tarvik
