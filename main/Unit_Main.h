#pragma once

// The main window. Its creation makes the session's shared queries, then pLogIn logs a user in; its
// destruction frees the queries and closes the main connection.

#include <QMainWindow>

class QAction;
class QDialog;
class QLabel;
class QMenu;

class TForm_Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_Main(QWidget *parent = nullptr);
    ~TForm_Main() override;

    void AclCreateExecute();
    void AclFormInitExecute();
    void AclDestroyExecute();

    // The log-in of the run. A user name or password among the first two arguments logs in without showing
    // the log-in form first; otherwise, or when that does not log anyone in, the form is shown. Ends the
    // program when nobody logged in.
    void pLogIn(const QStringList &arguments);

    // 1 once a user has logged in.
    int Tag = 0;

    // The status bar's panels, counted from 0: 5 shows the fiscal year, 6 the user.
    void pSetStatusPanel(int index, const QString &text);
    QString fStatusPanel(int index) const;

    // The module menu: one action per module, named as its item ("PopupMenu_Treasury", ...); triggering
    // one opens that module.
    QMenu *PopupMenu_Package;
    QAction *fModuleAction(const QString &name) const;

private:
    QList<QLabel *> vStatusPanels;
};

// The application's count of requests to end the program (0, 1, 2), which the closing of the main window
// reads.
int fApplicationTag();
void pSetApplicationTag(int tag);

// Shows a form modally and returns its result. With the scripted responder running the form is recorded
// (kind "Form", its caption) and not shown, and the result is QDialog::Rejected.
int fShowFormModal(QDialog &form);
