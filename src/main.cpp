#include "app/program_start.h"
#include "widgets/form_look.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Menus, tooltips and messages match the windows, whatever the desktop's theme.
    QApplication::setPalette(tarvik::widgets::ownPalette());
    return tarvik::RunTarvik(application);
}
