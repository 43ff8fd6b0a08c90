#include "yearend/Unit_Arm_DocumentTotal.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_DM_Accountancy.h"
#include "yearend/Unit_Arm_DocumentTotalData.h"

#include <QAction>

const TSummaryLedger &fArmSummaryLedger()
{
    static const TSummaryLedger ledger{
        QStringLiteral("Tbl_Arm_HeadDocumentAccounting"),
        QStringLiteral("Company = ANY (dbo.Fun_Arm_GroupCompanies(?))"),
        QStringLiteral("dbo.SP_Arm_IssueDocumentTotal"),
        QStringLiteral("dbo.Fun_Arm_BookLegal"),
        QStringLiteral("[dbo].[Tbl_Arm_DocumentTotal]"),
        []() -> DataSet & { return DM_Accountancy().ADO_Arm_DocumentTotal; },
        [] { DM_Accountancy().CADO_Arm_DocumentTotal(); },
        [](const QList<int> &advertNos, int summaryNo, const QString &summaryDate, QWidget *parent) {
            pShowSummaryPrint(Session.FiscalYearStart, advertNos, summaryNo, summaryDate, parent, true);
        }};
    return ledger;
}

TForm_Arm_DocumentTotal::TForm_Arm_DocumentTotal(QWidget *parent)
    : TForm_Acc_DocumentTotal(parent, fArmSummaryLedger())
{
    setObjectName(QStringLiteral("Form_Arm_DocumentTotal"));
}

void TForm_Arm_DocumentTotal::AclDeleteExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), RightDeleteSummaries, 0, true,
                      QStringLiteral("[dbo].[Tbl_Arm_DocumentTotal]")))
        return;
    if (vList->isEmpty() || fMsgDelete() != mrYes) return;
    QList<int> rows = MyDBGrid_DocumentTotal->SelectedRows();
    if (rows.size() < 2) rows = {vList->recNo() - 1};
    QList<int> keys;
    for (int row : rows)
        keys << vList->valueAt(row, QStringLiteral("RecNo")).toInt();
    try {
        pArmDeleteSummaries(keys);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    vReload();
    pMsgInfo(QStringLiteral("اطلاعات حذف شد."));
}
