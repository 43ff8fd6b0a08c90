#include "yearend/Unit_Arm_CloseAccount.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "vouchers/Unit_Arm_ShowDocument.h"
#include "yearend/Unit_Arm_CloseAccountData.h"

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
    pSetRight(Verb::New, RightCloseNew);
    pSetRight(Verb::Edit, RightCloseEdit);
    pSetRight(Verb::Delete, RightCloseDelete);
}

bool TForm_Arm_CloseAccount::fMayDropDrafts() const
{
    return !fAccessDenied({}, RightCloseNew) || !fAccessDenied({}, RightCloseEdit) ||
           !fAccessDenied({}, RightCloseDelete);
}

ArmCloseScope TForm_Arm_CloseAccount::fScope() const
{
    return {MyEdit_SDate->text(), MyEdit_EDate->text(), fArm(), vTypeAcc1, vTypeAcc2, vTypeAcc3};
}

void TForm_Arm_CloseAccount::pListBalances()
{
    pListMoein(TreeView_ListMoein, fArmCloseBalances(fScope()));
}

bool TForm_Arm_CloseAccount::fCheckDocuments()
{
    if (!fArmCloseHasNotes(fScope())) return true;
    pMsgError(QStringLiteral("در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!"));
    return false;
}

int TForm_Arm_CloseAccount::pInsertSetting()
{
    return fArmNewCloseStep(vIndexType);
}

void TForm_Arm_CloseAccount::pDeleteIssued(int voucher)
{
    pArmDeleteCloseVoucher(voucher);
}

void TForm_Arm_CloseAccount::pShowIssued(int advertNo)
{
    pShowGroupVoucher(Session.FiscalYearStart, advertNo, this, 1);
}
