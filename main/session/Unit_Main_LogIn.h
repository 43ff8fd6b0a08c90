#pragma once

// The log-in, the gate of every run. Its show action brings the database to the program's level, asks for
// the administrator's password at the first start of a fresh database, lists the modules of the company
// and offers this computer account's last log-in. Its OK action has the server check the password (it
// connects as the user's own role with it; no stored password or hash is ever read), starts the session
// and reconnects every connection that acts for the user under that role.

#include "data/Unit_Connections.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QHash>
#include <QPair>
#include <QVariant>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;
class TForm_Main;
class TMyEdit;

// The connections that act for the user: after log-in each runs under the user's own role. Master stays
// with the installation's role, for the server's own work (backup).
inline const QStringList UserConnections{Connection::Main,   Connection::Tunnel,  Connection::AttachLog,
                                         Connection::Report, Connection::Default, Connection::FireDac};

// A password as its user's role keeps it: trailing blanks have never counted in a password.
QString fLogInPassword(const QString &typed);

// What the session keeps of the person the user stands for (its code and full name, empty for none): the
// person's code and name, and the cashier that person is.
void pSessionPersona(const QString &codePersona, const QString &nameFormal);

class TForm_Main_LogIn : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_LogIn(TForm_Main *mainWindow);
    ~TForm_Main_LogIn() override;

    TMyEdit *MyEdit_UserName;
    TMyEdit *MyEdit_PassWord;
    QListWidget *ListView_Systems; // one item per module; its data is the module number
    QLabel *Label_Company;         // NameCompany of the company dataset's current row
    QWidget *Panel_Company;        // hidden until Ctrl+F11
    QComboBox *DBLookupCombo_Company;
    QStatusBar *StatusBar1;
    QToolButton *ToolButton_ChangeCompany;
    QCheckBox *CheckBox_Remember; // never shown; no password is ever remembered
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Exit;

    QAction *AclOk;
    QAction *AclExit;
    QAction *AclChangeMode;
    QAction *AclAllowChangeCompany;

    void AclFormInitExecute();
    // Runs once per form, when it is first shown (or by pLogInWith).
    void AclFormShowExecute();
    void AclOkExecute();
    void AclExitExecute();
    void AclItemsExecute();
    void AclEndUserExecute();
    void AclChangeModeExecute();
    void AclAllowChangeCompanyExecute();
    void DBLookupCombo_CompanyCloseUp();

    // A log-in named on the command line: prepares the form as its show action does, fills the two boxes
    // and runs OK, without showing the form.
    void pLogInWith(const QString &userName, const QString &password);
    // Whether this showing is over: logged in, sent to the password change, left, or the program ends.
    bool fFinished() const { return vFinished; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct RememberedRow
    {
        QString UserName;
        QVariant Company;
        int System = 0;
        QString Password;
        QString WinUser;
    };
    struct UserRow
    {
        int UserID = 0;
        QString UserName;
        bool Active = false;
        QString SQLUserName;
    };

    enum class PasswordCheck
    {
        Accepted,
        Refused,
        Inactive
    };

    void pLogIn();
    std::optional<UserRow> fUserRow(int company, const QString &userName) const;
    bool fHasUsers() const;
    QString fUserField(int userId, const char *name) const;
    PasswordCheck fServerChecksPassword(const UserRow &user, const QString &password, bool &legacy);
    void pRefused(const QString &text, const QString &userName);
    void pPauseAfterRefusals(const QString &userName);
    void pStartSession(const UserRow &user);
    void pSessionMasterCompany();
    bool fDetailAccountsClash();
    void pModuleSwitches();
    void pBaseCurrency();
    void pClearScratchRows();
    void pModuleMenu();
    bool fAlreadyConnected(const QString &userName);
    bool fReconnect(const QString &password);
    void pCompleteLogIn();
    void pChangePassword();
    void pCodingProcesses();
    void pRestoreInstallationConnections();

    std::optional<QPair<QString, QString>> fFirstAdministrator();
    void pSetCompany(const QVariant &companyId);
    int fChosenCompany() const;
    void pSelectRememberedModule();
    const RememberedRow *fRememberedRowOf(const QString &userName) const;
    void pFollowUserName();
    void pOpenLandingModule();
    void pReadRemembered();
    void pWriteRemembered();
    void pWriteRememberedRow();
    void pFinish(int result);

    TForm_Main *vMainWindow;
    // The open connections that act for the user, as they were before anyone logged in (Main first).
    QList<std::pair<QString, ConnectionTarget>> vInstallation;
    QList<RememberedRow> vRemembered;
    std::optional<int> vSystemPosition;
    bool vRememberedOpen = false;
    bool vPrepared = false;
    bool vFinished = false;
    // Per typed name (case folded): the refusals on this form and when the next try may go out.
    QHash<QString, std::pair<int, QDeadlineTimer>> vRefusals;
};
