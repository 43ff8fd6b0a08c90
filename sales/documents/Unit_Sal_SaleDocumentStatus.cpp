#include "documents/Unit_Sal_SaleDocumentStatus.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QJsonObject>

SaleStatusResult SaleDocumentStatus::fSetStatus(int recNo, SaleStatusStep step, int dRecNo, int loadedStatus)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_SetDocumentStatus(?, ?, ?, ?, ?)"),
        {recNo, int(step), dRecNo > 0 ? QVariant(dRecNo) : QVariant(QMetaType(QMetaType::Int)),
         loadedStatus >= 0 ? QVariant(loadedStatus) : QVariant(QMetaType(QMetaType::Int)),
         Session.CompanyCode});
    SaleStatusResult status;
    if (result.rows() == 0) return status;
    const QJsonObject o = QJsonDocument::fromJson(result.text(0, 0).toUtf8()).object();
    status.IndexStatus = o.value(QLatin1String("indexstatus")).toInt();
    status.DIndexStatus = o.value(QLatin1String("dindexstatus")).toInt();
    return status;
}

int SaleDocumentStatus::fCreditOutcome(int recNo)
{
    const PgResult result =
        SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.Fun_CheckCreditCustomerOnDocumentSaving(?, ?)"),
                                 {Session.CompanyCode, recNo});
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}

void SaleDocumentStatus::pAnswerCredit(int recNo, int outcome)
{
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(?, ?, ?)"),
                             {Session.CompanyCode, recNo, outcome});
}
