#include "yearend/Unit_Arm_CloseAccount.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "vouchers/Unit_Arm_ShowDocument.h"

#include <QTreeWidget>

TForm_Arm_CloseAccount::TForm_Arm_CloseAccount(QWidget *parent) : TForm_Acc_CloseAccount(parent)
{
    setObjectName(QStringLiteral("Form_Arm_CloseAccount"));
    vStepTable = QStringLiteral("Tbl_Arm_CloseAccount");
    vHeadTable = QStringLiteral("Tbl_Arm_HeadDocumentAccounting");
    vCloseFunction = QStringLiteral("dbo.SP_Arm_CloseAccount");
    pManagerForm(1, 1, 1, 1);
}

void TForm_Arm_CloseAccount::pSetClosingRights()
{
    pSetRight(Verb::New, 503);
    pSetRight(Verb::Edit, 504);
    pSetRight(Verb::Delete, 505);
}

bool TForm_Arm_CloseAccount::fMayDropDrafts() const
{
    return !fAccessDenied({}, 503) || !fAccessDenied({}, 504) || !fAccessDenied({}, 505);
}

void TForm_Arm_CloseAccount::pListBalances()
{
    pListMoein(TreeView_ListMoein,
               QStringLiteral("SELECT CodeMoein, RNMoein, CodeFormal, CodeCostCenter, CodeProject FROM "
                              "dbo.Fun_Arm_CloseBalances(?, ?, ?, ?, ?, ARRAY[?, ?, ?]::integer[])"),
               {Session.CompanyCode, Session.FiscalYearStart, MyEdit_SDate->text(), MyEdit_EDate->text(),
                fArm(), vTypeAcc1, vTypeAcc2, vTypeAcc3});
}

bool TForm_Arm_CloseAccount::fCheckDocuments()
{
    if (fSqlIsEmpty(QStringLiteral(
                        "SELECT 1 WHERE dbo.Fun_Arm_CloseHasNotes(?, ?, ?, ?, ?, ARRAY[?, ?, ?]::integer[])"),
                    {Session.CompanyCode, Session.FiscalYearStart, MyEdit_SDate->text(), MyEdit_EDate->text(),
                     fArm(), vTypeAcc1, vTypeAcc2, vTypeAcc3}))
        return true;
    pMsgError(QStringLiteral("در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!"));
    return false;
}

// A draft is its user's: the server keeps the other users' drafts from this window.
int TForm_Arm_CloseAccount::pInsertSetting()
{
    const int recNo = fGeneratePK(QStringLiteral("dbo"), vStepTable);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Arm_CloseAccount (RecNo, Company, UserID, IndexType, FiscalYear) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {recNo, Session.CompanyCode, Session.UserCode, vIndexType, Session.FiscalYearStart});
    return recNo;
}

void TForm_Arm_CloseAccount::pDeleteIssued(int voucher)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocument(?, ?, ?)"),
               {Session.CompanyCode, Session.CompanyCode, voucher});
}

void TForm_Arm_CloseAccount::pShowIssued(int advertNo)
{
    pShowGroupVoucher(Session.FiscalYearStart, advertNo, this, 1);
}
