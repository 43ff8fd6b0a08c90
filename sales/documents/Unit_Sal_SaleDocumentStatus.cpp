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

QString SaleDocumentStatus::fCreditText(int outcome)
{
    switch (outcome) {
    case 1:
        return QStringLiteral("ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است");
    case 2:
        return QStringLiteral("ارزش اين فاکتور از سقف اعتبار هر فاکتور اين مشتري بيشتر است آيا ادامه ميدهيد");
    case 3:
        return QStringLiteral("با اين فاکتور بدهي مشتري از سقف اعتباراتش بيشتر مي شود ");
    case 4:
        return QStringLiteral("با اين فاکتور بدهي  اين مشتري از سقف اعتباراتش بيشتر ميشود آيا ادامه ميدهيد ");
    default:
        return {};
    }
}

void SaleDocumentStatus::pAnswerCredit(int recNo, int outcome)
{
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_AnswerCreditCustomer(?, ?, ?)"),
                             {Session.CompanyCode, recNo, outcome});
}

int SaleDocumentStatus::fStoredStatus(int recNo)
{
    return fSqlValue(
               QStringLiteral("SELECT IndexStatus FROM Sal.Tbl_HeadDocument WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, recNo})
        .toInt();
}
