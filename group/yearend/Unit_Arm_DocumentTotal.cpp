#include "yearend/Unit_Arm_DocumentTotal.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QAction>

TForm_Arm_DocumentTotal::TForm_Arm_DocumentTotal(QWidget *parent)
    : TForm_Acc_DocumentTotal(parent, DM_Accountancy().ADO_Arm_DocumentTotal,
                              [] { DM_Accountancy().CADO_Arm_DocumentTotal(); })
{
    setObjectName(QStringLiteral("Form_Arm_DocumentTotal"));
    for (QAction *action : {AclNew, AclView})
        action->setVisible(false);
}

void TForm_Arm_DocumentTotal::AclDeleteExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), 496, 0, true, QStringLiteral("[dbo].[Tbl_Arm_DocumentTotal]")))
        return;
    if (vList->isEmpty() || fMsgDelete() != mrYes) return;
    QList<int> rows = MyDBGrid_DocumentTotal->SelectedRows();
    if (rows.size() < 2) rows = {vList->recNo() - 1};
    QList<int> keys;
    for (int row : rows)
        keys << vList->valueAt(row, QStringLiteral("RecNo")).toInt();
    try {
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_DeleteDocumentTotal(?, ?::integer[])"),
                   {Session.CompanyCode, fSqlIntArray(keys)});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    vReload();
    pMsgInfo(QStringLiteral("اطلاعات حذف شد."));
}
