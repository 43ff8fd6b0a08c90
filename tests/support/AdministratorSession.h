#pragma once

// A new installation's first administrator logged in to the main window, for the tests that walk the menus
// as that user. The test registers the forms of the modules it walks before opening it. Header only: the
// support library links base alone, and the shell lives in main.

#include "TestDatabase.h"
#include "UserRoles.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_FirstAdministrator.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"

#include <memory>

class AdministratorSession
{
public:
    static inline const QString Password = QStringLiteral("Strong1!pass");

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;

    // Creates the test database, defines the first administrator and logs in as that user.
    bool fOpen()
    {
        TestDatabase::pCreate();
        TForm_Main_Main::pRegister();
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        TForm_Main_FirstAdministrator first;
        ScriptedResponder::queueAnswer(Password);
        if (!first.fExecute()) return false;
        mainWindow = std::make_unique<TForm_Main>();
        return mainWindow->fStartUp({first.vUserName, Password});
    }

    void pClose()
    {
        mainWindow.reset();
        dm.reset();
        ScriptedResponder::stop();
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }
};
