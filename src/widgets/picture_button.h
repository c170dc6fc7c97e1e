// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A flat button that shows only a picture, at a fixed size, for the windows' tool rows.

#include <QToolButton>

namespace tarvik::widgets {

class PictureButton : public QToolButton {
    Q_OBJECT
public:
    // The hint names the button for assistive technology always, and is shown as a tooltip
    // only when showHint is set.
    PictureButton(const QIcon& picture, const QSize& size, const QString& hint, bool showHint,
                  QWidget* parent = nullptr);

    // Where the 32 x 32 picture sits inside the button; centred unless set.
    void setPictureAlignment(Qt::Alignment alignment);
    Qt::Alignment pictureAlignment() const { return alignment_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

} // namespace tarvik::widgets
