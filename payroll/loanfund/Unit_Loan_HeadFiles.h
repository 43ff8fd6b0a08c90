#pragma once

// The fund's bank statements ("ثبت صورتحساب وامهای پرداخت شده" for loans, "ثبت صورتحساب بیمه" for
// insurance): a statement's workbook read with the project's reader and handed to the server as values,
// saved with the user's own loaded rows, confirmed or cancelled under its rights, and, for loans, compared
// with the fund's instalments.

#include "loanfund/Unit_Loan_Record.h"

#include <QHash>
#include <QJsonObject>

class QJsonArray;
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
