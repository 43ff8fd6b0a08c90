#include "yearend/Unit_Arm_StartAndEndDocument.h"

#include "data/DataSet.h"

TForm_Arm_StartAndEndDocument::TForm_Arm_StartAndEndDocument(QWidget *parent)
    : TForm_Acc_StartAndEndDocument(parent)
{
    setObjectName(QStringLiteral("Form_Arm_StartAndEndDocument"));
    vCheckFunction = QStringLiteral("dbo.SP_Arm_CheckMoeinAndRelations");
    vHeadTable = QStringLiteral("Tbl_Arm_HeadDocumentAccounting");
    vIssueFunction = QStringLiteral("dbo.SP_Arm_StartAndEndDocument");
}
