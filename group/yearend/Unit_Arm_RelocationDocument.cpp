#include "yearend/Unit_Arm_RelocationDocument.h"

#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "yearend/Unit_Arm_RelocationDocumentData.h"

TForm_Arm_RelocationDocument::TForm_Arm_RelocationDocument(QWidget *parent)
    : TForm_Acc_RelocationDocument(parent, fArmRelocationListSql())
{
    setObjectName(QStringLiteral("Form_Arm_RelocationDocument"));
}

void TForm_Arm_RelocationDocument::pMove(int step)
{
    if (ADO_ListHead.isEmpty()) return;
    const int sourcePosition = ADO_ListHead.recNo();
    const int targetPosition = qBound(1, sourcePosition + step, ADO_ListHead.recordCount());
    try {
        pArmSwapDaysNo(ADO_ListHead.value(QStringLiteral("Company")),
                       ADO_ListHead.value(QStringLiteral("RecNo")),
                       ADO_ListHead.valueAt(targetPosition - 1, QStringLiteral("Company")),
                       ADO_ListHead.valueAt(targetPosition - 1, QStringLiteral("RecNo")));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReOpenDataSet(ADO_ListHead, QStringLiteral("DocumentNo"));
    ADO_ListHead.setRecNo(targetPosition);
}
