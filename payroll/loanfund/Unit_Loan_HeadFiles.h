#pragma once

// The fund's bank statements ("ثبت صورتحساب وامهای پرداخت شده" for loans, "ثبت صورتحساب بیمه" for
// insurance): a statement's workbook read with the project's reader and handed to the server as values,
// saved with the user's own loaded rows, confirmed or cancelled under its rights, and, for loans, compared
// with the fund's instalments.
//
// The window's kind chooses the statements listed (those of the session's fiscal year or kept without one)
// and is the kind a new statement takes; the workbook is read with ClrExcelImport::fReadRows up to the
// first row lacking a key cell. The rows grid is edited while a statement is entered ("ردیف جدید", "حذف
// ردیف", every cell but the worked-out ones) and saved with the statement; its cells read as the
// workbook's (dbo.Fun_Loan_BankFileRow, shared with the import). The blank workbooks ("فرمت فایل
// تسهیلات", "فرمت فایل بیمه") are sheets named «فرمت فایل ورودی از اکسل» with the kind's guide line green
// across the columns on row 1 and the boxed captions on row 3. The rows have a navigator of their own
// ("ردیف اول" ... "ردیف آخر") and "انتخاب همه" (Ctrl+A); "تایید و ثبت درخواست ها" and "لغو و حذف درخواست
// ها" take the chosen rows (the current one when no other is), «ردیفی انتخاب نشده است» without one; a paid
// loans row whose request was made is not deleted («برای این ردیف درخواست صادر شده.»), another confirmed
// row neither. An insurance statement's paid row names the member's request of its kind and number where
// the fund holds one (cancelling leaves that request); a row naming none is what «خطا2» marks: the first
// pass returns it so marked and makes nothing, the window then asks «آیا درخواست های جدید ثبت شوند؟»
// (after the first pass is committed, so no transaction waits on the answer) and on yes a second pass
// makes those rows' requests, which cancelling deletes again. dbo.Fun_Loan_CompareBankFile lists a loans
// statement's differences (kind 0 against each request's earliest instalment, kinds 1 and 2 every
// instalment of a period).

#include "loanfund/Unit_Loan_Record.h"

#include <QHash>
#include <QJsonObject>

class QJsonArray;
class QLabel;
class QPushButton;

class TForm_Loan_HeadFiles : public TLoanRecordForm
{
    Q_OBJECT

public:
    // Domain 1 loans, 2 insurance.
    explicit TForm_Loan_HeadFiles(int domain = 1, QWidget *parent = nullptr);
    ~TForm_Loan_HeadFiles() override;

    int vDomain;
    QComboBox *ComboBox_IndexState;
    DataSet *ADO_Rows;
    TMyDBGrid *MyDBGrid_Rows;
    QPushButton *AdvGBtn_ExportToPay;
    QLabel *Label_Reading;
    QPushButton *Toolbutton_Confirm;
    QPushButton *Toolbutton_Return;
    QPushButton *AdvGlow_Compare;
    QPushButton *AdvGBtn_Format;
    QAction *AclInsert, *AclDel, *AclSelectAll;

    // The workbook's rows loaded as the user's rows of a statement being entered; the refused ones' lines
    // ("در سطر " + row + reason). False, with the message, when nothing could be read or loaded.
    bool fImport(const QString &path, QStringList &refused, QString &error);
    // Confirms (1) or cancels (2) the shown statement's chosen rows; the refused rows' lines. An insurance
    // statement's row naming no request the fund holds is refused, marked «خطا2», unless fresh is 1: then
    // its request is made.
    bool fConfirm(int operation, QStringList &refused, int fresh = 0, QList<int> rows = {});
    // The chosen rows' keys, the current row's when no other is chosen.
    QList<int> fChosenRows() const;
    // The confirm and cancel buttons: the rows done, and for «خطا2» rows the question whether their new
    // requests are to be made, on yes a second pass for them.
    void pConfirmRows(int operation);
    int fKind() const;
    // The blank workbook's guide line for the kind shown.
    QString fGuideLine() const;

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

    // The rows edited since they were read (all cells of each, the new ones without an Id) and the ones
    // deleted (Id and Deleted), for the server's row save.
    QJsonArray fChangedRows() const;
    // Takes the current row out of the statement being entered; a confirmed row stays.
    void pDeleteRow();

private:
    void pSetKindList();
    void pReadRows();
    void pLockButtons();
    QJsonObject fRowObject(int row) const;
    QHash<int, QJsonObject> vOriginal;
    QList<int> vDeleted;
};

class TForm_Loan_HeadFilesIns : public TForm_Loan_HeadFiles
{
    Q_OBJECT

public:
    explicit TForm_Loan_HeadFilesIns(QWidget *parent = nullptr) : TForm_Loan_HeadFiles(2, parent) {}
};
