#pragma once

// The program's run: the data modules in their fixed order, then the main window (its start-up logs the
// user in), then the shared message dialog, then the message loop. A change of user ends the loop, makes
// the session's data modules and the main window anew and runs the loop again, so each of them must be
// creatable more than once in one process.
//
// The later modules' data modules are reached by hooks "<class>.Create" and "<class>.Free" (TDM_Asset,
// TDM_Accountancy, TDM_Cellar, TDM_Sale, TDM_SalaryFee, TDM_Exchequer, TDM_Replication, TDM_Budget,
// TDM_Car, TDM_Produc, in that order); a module registers them with its forms.
//
// With the environment variable TARVANEL_EXIT_AT_LOGIN set, the process ends as soon as the log-in window
// is on screen (the start-up benchmark).

#include <QStringList>
#include <Qt>

class QObject;
class QTranslator;
class QWidget;
class TForm_Main;

int fRunProgram(const QStringList &arguments);

// Qt's own texts (the file, print and colour dialogs, the standard buttons) in Persian, from Qt's installed
// catalogue, for as long as owner lives; null when the catalogue is not installed.
QTranslator *fLoadQtTranslations(QObject *owner);

// The main window opens maximised; after a change of user it opens as the last user left it, never
// minimised. The state is read from the window being left and given to the next user's window.
constexpr Qt::WindowStates FirstMainWindowState = Qt::WindowMaximized;
Qt::WindowStates fStateForNextUser(const QWidget &leftWindow);
void pShowMainWindow(TForm_Main &mainWindow, Qt::WindowStates state);

// For the shut-down form: logs the log-out, frees the document-kind choosers and ends this run's loop; the
// program then starts again with a new log-in.
void pChangeUser();
