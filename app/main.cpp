#include "Session.h"
#include "Unit_DM_Access.h"
#include "Unit_DM_Main.h"
#include "Unit_Main.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvanel"));
    QApplication::setOrganizationName(QStringLiteral("TarvanelSystemZelan"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));

    TDM_Access access;
    if (!access.DataModuleCreate()) return 1;
    TDM_Main dmMain;
    if (!dmMain.DataModuleCreate(access)) return 1;

    TForm_Main mainWindow;
    // Without a successful log-in the program ends here.
    mainWindow.pLogIn(QApplication::arguments().mid(1));
    mainWindow.show();
    return QApplication::exec();
}
