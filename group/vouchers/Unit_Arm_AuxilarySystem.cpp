#include "vouchers/Unit_Arm_AuxilarySystem.h"

#include "forms/Unit_Application.h"
#include "vouchers/Unit_Arm_DocumentData.h"
#include "vouchers/Unit_Arm_ShowDocument.h"

#include <QApplication>

TForm_Arm_AuxilarySystem::TForm_Arm_AuxilarySystem(QWidget *parent)
    : TForm_Acc_AuxilarySystem(parent, GroupLedger)
{
    setObjectName(QStringLiteral("Form_Arm_AuxilarySystem"));
}

void TForm_Arm_AuxilarySystem::ShowForm()
{
    TForm_Arm_AuxilarySystem form(QApplication::activeWindow());
    fShowFormModal(form);
}

void TForm_Arm_AuxilarySystem::pAction(const QString &action, const QList<int> &keys)
{
    pArmStagedVoucherStep(action, keys);
}

void TForm_Arm_AuxilarySystem::pShowIssued(const QString &fiscalYear, int advertNo)
{
    pShowGroupVoucher(fiscalYear, advertNo, this);
}
