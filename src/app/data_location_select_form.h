#pragma once
// The first-start dialog that asks where the users' data lie.

#include <QDialog>

class QLineEdit;

namespace tarvik::widgets {
class BevelPanel;
class PictureButton;
} // namespace tarvik::widgets

namespace tarvik {

class TDataLocationSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit TDataLocationSelectForm(QWidget* parent = nullptr);

    QLineEdit* Edit2 = nullptr;            // the folder; filled by the caller, read after OK
    widgets::BevelPanel* Panel1 = nullptr; // the bar of the OK and Cancel buttons
    widgets::PictureButton* SpeedButton2 = nullptr; // OK
    widgets::PictureButton* SpeedButton3 = nullptr; // Cancel

public slots:
    void SpeedButton2Click();
    void SpeedButton3Click();

private:
    void createEdit();
    void createButtons();
};

} // namespace tarvik
