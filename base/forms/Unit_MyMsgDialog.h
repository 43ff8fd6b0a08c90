#pragma once

// The shared message dialog: a Persian message with an icon, up to five buttons and an expandable detail
// text. Every error it shows is written to Main.Tbl_ErrorLog.

#include <QDialog>
#include <QFlags>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

enum class TypeAlarm
{
    msgWarning = 1,
    msgError = 2,
    msgInformation = 4,
    msgQuestion = 8,
    msgCustom = 16
};
Q_DECLARE_FLAGS(TAlarm, TypeAlarm)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAlarm)
enum class TypeBtn
{
    BtnYes = 1,
    BtnNo = 2,
    BtnOk = 4,
    BtnCancel = 8,
    BtnMore = 16
};
Q_DECLARE_FLAGS(TBtn, TypeBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBtn)

class TForm_MyMsgDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_MyMsgDialog(QWidget *parent = nullptr);

    // Shows the dialog modally and returns "Yes", "No", "Ok" or "Cancel".
    QString MyDialog(const QString &NormalMsg, const QString &ErrorMsg, const QString &DetailMessage,
                     const QString &UserID, const QString &Company, TAlarm Alarm, TBtn Btn, bool Wink);
    // Shows the dialog modally as it stands (for callers that fill it themselves) and returns the result.
    QString fShowModal();
    // The detail opens with the dialog (a list the user asked to see), not only through «بيشتر».
    bool vDetailOpen = false;

    QLabel *Label_MsgFarsi = nullptr;
    QLabel *Image_View = nullptr;
    // Hidden; they hold the pictures Image_View shows.
    QLabel *Image_Warning = nullptr;
    QLabel *Image_Error = nullptr;
    QLabel *Image_Information = nullptr;
    QLabel *Image_Question = nullptr;
    QPushButton *BitBtn_More = nullptr;
    QPushButton *BitBtn_Yes = nullptr;
    QPushButton *BitBtn_Ok = nullptr;
    QPushButton *BitBtn_No = nullptr;
    QPushButton *BitBtn_Cancel = nullptr;
    QPlainTextEdit *Memo_MsgEnglish = nullptr;
    QTimer *Timer = nullptr;

public Q_SLOTS:
    void done(int r) override;

private:
    void pApplyKind(TypeAlarm kind);
    void pSetDetailOpen(bool open);
    void pFitToContents();
    QPushButton *fButton(TypeBtn button) const;

    QString vResult; // survives from one call to the next
};

// The one instance, created at start after the main window and reused for every message.
TForm_MyMsgDialog *Form_MyMsgDialog();

class SqlError;
// The standard SQL error's text. It names no database product: the system's server is PostgreSQL.
inline const QString StandardSqlErrorText =
    QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است.");
// The standard SQL-error dialog, with the server's message as its detail.
void pMsgSqlError(const QString &detail);
void pMsgSqlError(const SqlError &error);
// The message a refusal the server words for the user (a Persian message): every line of it, without the
// server's context, detail and hint lines nor the driver's text; empty for any other failure.
QString fServerRefusalText(const SqlError &error);
// A refusal the server words for the user (a Persian message) is shown as it is; any other failure with the
// standard SQL message.
void pMsgServerRefusal(const SqlError &error);
// A failed save's refusal (pMsgServerRefusal); when the server refused because another writer changed the
// record since the window read it (fChangedElsewhere), the question whether to read it again: true for
// yes, and the window then shows what is stored. A window that keeps its edit is refused the same way
// again.
bool fRefusedReadAgain(const SqlError &error);
// Refusals found in a batch of rows, one a line, under the title, in the message dialog's «more» part.
void pMsgFindings(const QStringList &lines,
                  const QString &title = QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"));
