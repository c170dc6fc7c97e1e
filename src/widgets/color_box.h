// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colour picker for stored colours: the named colours, a None entry and a Custom
// entry that asks the colour dialog. It works in the 32-bit colour values of the
// data files, so a stored colour comes back unchanged even when it has no entry.

#include "model/launcher/colour.h"

#include <QComboBox>

namespace tarvik::widgets {

class ColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColorBox(QWidget* parent = nullptr);

    // The colour of the chosen entry; clNone for the None entry.
    model::Colour selected() const;
    // Chooses the colour's entry; a colour without one is shown as the Custom entry.
    void setSelected(model::Colour colour);

    int customIndex() const { return 0; }
    int noneIndex() const { return count() - 1; }

private:
    void addColour(const QString& text, model::Colour colour);
    void setCustomColour(model::Colour colour);
    void chooseCustomColour();

    // The entry to return to when the colour dialog is cancelled.
    int settledIndex_ = 0;
};

} // namespace tarvik::widgets
