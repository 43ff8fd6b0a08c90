#include "yearend/Unit_Arm_RelocationDocument.h"

#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"

TForm_Arm_RelocationDocument::TForm_Arm_RelocationDocument(QWidget *parent)
    : TForm_Acc_RelocationDocument(
          parent,
          QStringLiteral("SELECT Company, RecNo, DocumentDate, DocumentNo, DaysNo, AdvertNo, "
                         "NameDocumentSpecies, NameArmAccounting, DocumentState, Tot "
                         "FROM View_Arm_HeadDocumentAccounting "
                         "WHERE Company = ANY ((dbo.Fun_Arm_GroupCompanies(?))[2:]) AND FiscalYear = ? "
                         "AND DocumentStateNo IN (1, 2) AND CodeDocumentSpecies <> 200 "
                         "ORDER BY DocumentDate, DocumentNo"))
{
    setObjectName(QStringLiteral("Form_Arm_RelocationDocument"));
}

// The server finds both vouchers as they are now (the messages of a source or target gone, of two dates).
void TForm_Arm_RelocationDocument::pMove(int step)
{
    if (ADO_ListHead.isEmpty()) return;
    const int sourcePosition = ADO_ListHead.recNo();
    const int targetPosition = qBound(1, sourcePosition + step, ADO_ListHead.recordCount());
    try {
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Arm_SwapDaysNo(?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, ADO_ListHead.value(QStringLiteral("Company")),
                    ADO_ListHead.value(QStringLiteral("RecNo")),
                    ADO_ListHead.valueAt(targetPosition - 1, QStringLiteral("Company")),
                    ADO_ListHead.valueAt(targetPosition - 1, QStringLiteral("RecNo"))});
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReOpenDataSet(ADO_ListHead, QStringLiteral("DocumentNo"));
    ADO_ListHead.setRecNo(targetPosition);
}
