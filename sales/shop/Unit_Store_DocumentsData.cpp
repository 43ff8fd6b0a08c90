#include "Unit_Store_DocumentsData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
int fInt(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt();
}
} // namespace

StoreSavedDocument ShopDocumentsData::fSave(const QVariantMap &header, const QStringList &accept)
{
    QVariantMap sent = header;
    sent.insert(QStringLiteral("Company"), Session.CompanyCode);
    if (!accept.isEmpty()) sent.insert(QStringLiteral("Accept"), accept);
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_Store_SaveDocument(?::jsonb)"), {SaleDocumentsData::fJson(sent)});
    const QJsonObject saved = QJsonDocument::fromJson(result.text(0, 0).toUtf8()).object();
    return {fInt(saved, "Id"), fInt(saved, "DocumentNo"), fInt(saved, "DayNo"), fInt(saved, "IndexStatus")};
}

void ShopDocumentsData::pManage(const QString &operation, int id, const QVariant &version)
{
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation(?, ?, ?, ?::bigint)"),
                             {operation, id, Session.CompanyCode, version});
}

int ShopSettlementData::fRun(Operation operation, int document, int index, int instalmentMethod,
                             int prepaymentMethod)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearing(?, ?, ?, ?, ?, ?)"),
        {int(operation), document, index, instalmentMethod, prepaymentMethod, Session.CompanyCode});
    return result.text(0, 0).toInt();
}

void ShopSettlementData::pSaveHead(int id, const QVariantMap &values)
{
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearingHead(?, ?::jsonb, ?)"),
                             {id, SaleDocumentsData::fJson(values), Session.CompanyCode});
}

void ShopSettlementData::pSaveLine(const QVariantMap &line)
{
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearingLine(?::jsonb, false, ?)"),
                             {SaleDocumentsData::fJson(line), Session.CompanyCode});
}

void ShopSettlementData::pDeleteLine(int id, const QVariant &version)
{
    QVariantMap line{{QStringLiteral("Id"), id}, {QStringLiteral("RecordVersion"), version}};
    SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearingLine(?::jsonb, true, ?)"),
                             {SaleDocumentsData::fJson(line), Session.CompanyCode});
}

QString ShopSettlementData::fExport(int id, bool accept)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_ExportRecieveAndClearing(?, ?, ?)"), {id, accept, Session.CompanyCode});
    return result.text(0, 0);
}

SqlStatement ShopDocumentsData::fDocumentList(const StoreDocumentListFilter &f)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_Store_DocumentList(?, ?, ?, ?, ?, ?, ?, ?::integer[], ?, ?)"),
            {f.from, f.to, f.listType, f.scoped, f.process, f.customer, f.item, fSqlIntArray(f.statuses), f.sent,
             f.delivered}};
}

SqlStatement ShopDocumentsData::fNoDocuments()
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_Store_DocumentList(?, ?, ?, ?, ?, ?, ?, ?::integer[], ?, ?) WHERE false"),
            {}};
}

bool ShopSettlementData::fAutoExport()
{
    return fSqlValue(
               QStringLiteral("SELECT AutoSendInformationToExr FROM Sal.Tbl_Store_Setting WHERE Company = ?"),
               {Session.CompanyCode})
               .toInt() == 1;
}

SqlStatement ShopSettlementData::fSettleableTerm()
{
    return {QStringLiteral(" And IndexStatus >= 1 And AdvertNo Is Null And RecNo_FiscalYear = ?"
                           " And Id_StoreCashBox In (Select b.Id From Sal.Fun_Store_UserCashBoxes(?) b)"
                           " Order By DocumentNo Desc"),
            {Session.FiscalYearNo, Session.CompanyCode}};
}

bool ShopSettlementData::fHasCashBoxes()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Fun_Store_UserCashBoxes(?)"), {Session.CompanyCode});
}

SqlStatement ShopSettlementData::fHead(int id)
{
    return {QStringLiteral("Select * From View_RecieveAndClearingHead Where Company = ? And Id = ?"),
            {Session.CompanyCode, id}};
}

SqlStatement ShopSettlementData::fLines(int id)
{
    return {QStringLiteral("Select * From View_RecieveAndClearingDetails Where Company = ? And Id_Head = ?"
                           " Order By Row"),
            {Session.CompanyCode, id}};
}

SqlStatement ShopSettlementData::fCustomerReturnsTerm(int customer)
{
    return {QStringLiteral(" And RecNo_Customer = ? And coalesce(Remind, 0) > 0"), {customer}};
}
