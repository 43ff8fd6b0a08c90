#pragma once

// The main window. Its creation makes the session's shared queries, the hidden main forms the modules
// registered and one menu frame per module; fStartUp then settles the regional settings, logs a user in
// and fills the status bar. Shown, it checks the database, takes the working fiscal year and shows the
// user's notifications. It shows one module's menu at a time (ControlSystem), watches for inactivity and,
// closing, hands over to the shut-down form. Its destruction frees the queries and closes the main
// connection.

#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <exception>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TFrame_Menu;
class TNavBar;

class TForm_Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_Main(QWidget *parent = nullptr);
    ~TForm_Main() override;

    // The start-up before the window is shown; false when the program must end without showing it. An
    // exception on the way ends the program through pStartUpFailed.
    bool fStartUp(const QStringList &arguments);

    // The log-in of the run. A user name or password among the first two arguments logs in without showing
    // the log-in form first; otherwise, or when that does not log anyone in, the form is shown. Ends the
    // program when nobody logged in.
    void pLogIn(const QStringList &arguments);

    // The show handler: database check, working fiscal year, notifications; runs once.
    void AclFormShowExecute();

    // 1 once a user has logged in.
    int Tag = 0;

    // The status bar's panels, counted from 0: 5 shows the fiscal year, 6 the user.
    void pSetStatusPanel(int index, const QString &text);
    QString fStatusPanel(int index) const;

    // The module menu: one action per module, named as its entry ("PopupMenu_Treasury", ...); triggering
    // one switches to that module.
    QMenu *PopupMenu_Package;
    QAction *fModuleAction(const QString &name) const;
    // Whether the module of that entry offers the session's user anything under his rights.
    bool fModuleOffersAny(const QString &name) const;
    // The administration menu "تنظيمات سيستم" and its entries by name ("Menu_DefineUser", ...).
    QMenu *Menu_Main;
    QAction *Menu_Notification;
    QAction *fMenuEntry(const QString &name) const;
    QPushButton *BitBtn_Package;

    // The module frame of a frame class ("TFrame_Acc_Main"); the frame shown now and its bar.
    TFrame_Menu *fFrame(const QString &frameClass) const;
    TFrame_Menu *fShownFrame() const;
    TNavBar *ActiveNavBar = nullptr;

    // Shows the frame alone and names the module in the caption; refused while a voucher form is open.
    void ControlSystem(TFrame_Menu *frame, QAction *entry, TNavBar *navBar);
    // Filters the frame's bar by the kept rights as a switch to its module does.
    void pFilterFrame(TFrame_Menu *frame) const;
    // The administration menu and the shown module's bar filtered again, after the kept rights were read
    // again ("TForm_Main.pRightsTakenUp").
    void pFilterMenus() const;

    // Keyboard mode of the navigation bar (Scroll Lock): Up, Down and the digits 1 to 9 move between the
    // groups of the active bar and run its items.
    QAction *AclSetNavBar;
    QAction *AclNavBarUp;
    QAction *AclNavBarDown;
    QAction *AclSelectItemNavBar;
    bool ScrollLock = false;
    int KeyDown = 0;
    void AclSetNavBarExecute();
    // Switches the keyboard mode off, for forms that need the arrow keys.
    void ScrollLockOFF();

    // The inactivity watch, every 100 seconds; the source of idle seconds is replaceable for tests.
    QTimer *Timer1;
    std::function<int()> IdleSeconds;
    void Timer1Timer();

    // The background picture (1 to 4); "Save" also keeps the number in the user's row.
    void pSetPicture(int pictureNo, bool save);
    QLabel *Image_Main;
    int fPictureNo() const { return vPictureNo; }

    // The notification list of the session's user.
    void Menu_NotificationClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fStartUpSteps(const QStringList &arguments);
    void AclCreateExecute();
    void AclDestroyExecute();
    void pBuildMenus();
    void pBuildModules();
    void pBuildStatusBar();
    void pFitStatusPanels();
    void pModuleClick(int entryIndex);
    void pAdministrationClick(int entryIndex);
    void pReadServerDate();
    void pFillStatusBar();
    void pApplyStyle();
    bool fDatabaseSettingsAccepted();
    void pWorkingFiscalYear();
    bool fFirstSetUp(bool named);
    void pDefineFiscalYear();
    void pNotifications();
    bool fSecurePassword() const;
    void pInactivityClose();
    void pLoadPicture();

    QList<QLabel *> vStatusPanels;
    QList<TFrame_Menu *> vFrames;
    QList<QPointer<QWidget>> vModuleForms;
    int vPictureNo = 2;
    bool vShown = false;
    bool vFirstSetUpOffered = false; // the first set-up opens once a session
    bool vIdleClosing = false;
};

// The start-up cannot go on: the error box names the failure, and the program ends.
void pStartUpFailed(const std::exception &e);

// The main window of the running program, or null.
TForm_Main *Form_Main();

// The program computes with "." as decimal separator and formats dates itself. The desktop's regional
// settings are never rewritten: when they differ the program works in the C locale (its own numbers and
// dates) and leaves them as they are.
QLocale fWorkingLocale(const QLocale &system);
