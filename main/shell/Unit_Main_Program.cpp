#include "shell/Unit_Main_Program.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Access.h"
#include "session/Unit_DM_Main.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <cstdlib>
#include <memory>

namespace {
bool changeUser = false;

// Those a change of user keeps come last.
const char *const ModuleDataModules[] = {"TDM_Asset",     "TDM_Accountancy", "TDM_Cellar",      "TDM_Sale",
                                         "TDM_SalaryFee", "TDM_Exchequer",   "TDM_Replication", "TDM_Budget",
                                         "TDM_Car",       "TDM_Produc"};
constexpr int KeptByChangeOfUser = 2;

void pDataModules(const char *step, int count)
{
    for (int i = 0; i < count; ++i)
        Registry::fCallHook(QLatin1String(ModuleDataModules[i]) + u'.' + QLatin1String(step));
}

class ExitAtLogIn : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("Form_Main_LogIn"))
            std::_Exit(0);
        return false;
    }
};
} // namespace

QTranslator *fLoadQtTranslations(QObject *owner)
{
    auto translator = std::make_unique<QTranslator>(owner);
    if (!translator->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator.release();
}

int fRunProgram(const QStringList &arguments)
{
    fLoadQtTranslations(qApp);
    if (qEnvironmentVariableIsSet("TARVANEL_EXIT_AT_LOGIN")) qApp->installEventFilter(new ExitAtLogIn(qApp));
    TForm_Main_Main::pRegister();
    TDM_Access access;
    if (!access.DataModuleCreate()) return 1;
    QStringList logIn = arguments;
    const int recreated = int(std::size(ModuleDataModules)) - KeptByChangeOfUser;
    Qt::WindowStates windowState = FirstMainWindowState;
    for (bool first = true;; first = false) {
        if (!first) Session = SessionValues();
        TDM_Main dmMain;
        if (!dmMain.DataModuleCreate(access)) return 1;
        {
            std::unique_ptr<TForm_Main> mainWindow;
            try {
                pDataModules("Create", first ? int(std::size(ModuleDataModules)) : recreated);
                mainWindow = std::make_unique<TForm_Main>();
            } catch (const std::exception &e) {
                pStartUpFailed(e);
                return 0;
            }
            if (!mainWindow->fStartUp(logIn)) return 0;
            logIn.clear(); // a change of user asks who logs in
            Form_MyMsgDialog();
            pShowMainWindow(*mainWindow, windowState);
            changeUser = false;
            const int exitCode = QApplication::exec();
            if (!changeUser) return exitCode;
            windowState = fStateForNextUser(*mainWindow);
        }
        pDataModules("Free", recreated);
    }
}

Qt::WindowStates fStateForNextUser(const QWidget &leftWindow)
{
    return leftWindow.windowState() & ~Qt::WindowMinimized;
}

void pShowMainWindow(TForm_Main &mainWindow, Qt::WindowStates state)
{
    // Maximised, it covers the screen also where no window manager maximises it (a bare X server).
    if (state & Qt::WindowMaximized)
        if (const QScreen *screen = mainWindow.screen()) mainWindow.setGeometry(screen->availableGeometry());
    mainWindow.setWindowState(state);
    mainWindow.show();
    // The module keys (F1..F11, Ctrl+1) work at once, also where no window manager hands it the focus.
    mainWindow.activateWindow();
}

void pChangeUser()
{
    for (const char *chooser : {"Form_Clr_TableDocuments", "Form_Sal_TableDocuments"})
        delete fFindForm(QLatin1String(chooser));
    pControlUsers(Form_Main(), TOperationType::OpLogOff, 0, {}, {}, {});
    changeUser = true;
    QApplication::exit(0);
}
