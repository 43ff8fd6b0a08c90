#include "documents/Unit_Sal_SaleDeliveryData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// One call: the number prompt's own state, the warehouse save's row refusals (TL001: the message, the row
// in the detail) and the sale functions' refusals are refusals; anything else an error.
PgResult fDeliveryCall(const QString &sql, const QVariantList &values)
{
    const QSqlDatabase db = fDatabaseFor({});
    PgResult result = fTransactionState(db) == TransactionState::Open
                          ? fExecParamsUnderSavepoint(db, QStringLiteral("sal_delivery"), sql, values)
                          : fExecParams(db, sql, values);
    if (result.ok()) return result;
    const QString state = result.sqlState();
    if (state == QLatin1String("TS002")) throw SaleDeliveryNumberNeeded();
    if (state == QLatin1String("TS001")) {
        const QJsonObject detail = QJsonDocument::fromJson(result.errorDetail().toUtf8()).object();
        throw SaleDocumentRefused(result.error(), detail.value(QLatin1String("line")).toInt(),
                                  detail.value(QLatin1String("field")).toString());
    }
    if (state == QLatin1String("TL001") || state.startsWith(QLatin1String("P0")) ||
        state.startsWith(QLatin1String("23")) || state == QLatin1String("42501") ||
        state == QLatin1String("55P03"))
        throw SaleDocumentRefused(result.error(), 0, {}, {}, result.errorDetail());
    throw SqlError(result.error());
}
} // namespace

QString SaleDeliveryData::fDeliver(int recNo, int documentNo)
{
    return fDeliveryCall(QStringLiteral("SELECT Sal.SP_SaveDocSellar(?, ?, ?)"),
                         {recNo, documentNo, Session.CompanyCode})
        .text(0, 0);
}

int SaleDeliveryData::fRemoveDelivery(int recNo, int dRecNo)
{
    return fDeliveryCall(QStringLiteral("SELECT dbo.SP_Clr_DeleteDocCellarInSal(?, ?, ?)"),
                         {recNo, dRecNo, Session.CompanyCode})
        .text(0, 0)
        .toInt();
}

QString SaleDeliveryData::fRemovalMessage(int code)
{
    switch (code) {
    case 7:
        return {};
    case 1:
        return QStringLiteral("سند انبار در وضعیت موقت نمی باشد");
    case 2:
        return QStringLiteral("سند انبار در اسناد دیگر استفاده شده است");
    case 3:
        return QStringLiteral("بر مبنای سند انبار اسناد اتوماتیک صادر شده است.");
    case 4:
        return QStringLiteral("شما دسترسی به سند انبار ندارید");
    default:
        return QStringLiteral(" در حذف سند انبار مشکل ایجاد شده ");
    }
}

void SaleDeliveryData::pPrepareServiceReturn(int recNo)
{
    fDeliveryCall(QStringLiteral("SELECT Sal.SP_ServiceDocOutCellar(?, 1, ?)"), {recNo, Session.CompanyCode});
}

QString SaleDeliveryData::fIssueServiceReturn(int recNo)
{
    return fDeliveryCall(QStringLiteral("SELECT Sal.SP_ServiceDocOutCellar(?, 2, ?)"),
                         {recNo, Session.CompanyCode})
        .text(0, 0);
}

QList<SaleDeliveryNote> SaleDeliveryData::fNotes(int recNo)
{
    const PgResult result = fDeliveryCall(
        QStringLiteral("SELECT RecNo, IndexDocument, DocumentNo, IndexState FROM Tbl_Clr_HeadDocument "
                       "WHERE Company = ? AND RefSale = ? ORDER BY RecNo"),
        {Session.CompanyCode, recNo});
    QList<SaleDeliveryNote> notes;
    for (int r = 0; r < result.rows(); ++r)
        notes.append({result.text(r, 0).toInt(), result.text(r, 1).toInt(), result.text(r, 2).toInt(),
                      result.text(r, 3).toInt()});
    return notes;
}

bool SaleDeliveryData::fHasRows(int recNo, int kindOfService)
{
    return fDeliveryCall(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument WHERE Company = ? "
                              "AND RefRecNo = ? AND coalesce(KindOfService, 1) = ?)"),
               {Session.CompanyCode, recNo, kindOfService})
               .text(0, 0) == QLatin1String("t");
}

bool SaleDeliveryData::fHasServiceParts(int recNo)
{
    return fDeliveryCall(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d JOIN "
                              "Tbl_Por_NewProductTree t ON t.Company = d.Company AND t.RNObject = d.RNObject "
                              "AND t.KindOfService = 2 AND t.Parent = 0 WHERE d.Company = ? AND "
                              "d.RefRecNo = ? AND d.KindOfService = 2)"),
               {Session.CompanyCode, recNo})
               .text(0, 0) == QLatin1String("t");
}

SqlStatement SaleDeliveryData::fServiceReturnRows(int recNo)
{
    return {QStringLiteral(
                "SELECT AutoNumber, Row, RNObject, DRNCellar, CodeObject, NameObject, NameScruple, "
                "PriValue, ForValue, SerialObject, Des FROM Tbl_Clr_TempExportation WHERE Company = ? AND "
                "UserID = ? AND RNDocument = ? ORDER BY Row, AutoNumber"),
            {Session.CompanyCode, Session.UserCode, recNo}};
}

void SaleDeliveryData::pSetServiceReturnSerial(int key, const QString &serial)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_TempExportation SET SerialObject = ? WHERE Company = ? AND "
                            "UserID = ? AND AutoNumber = ?"),
             {serial.isEmpty() ? QVariant() : QVariant(serial), Session.CompanyCode, Session.UserCode, key});
}

int SaleDeliveryData::fCellarDeliveryNote(int recNo, int cellar)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE Company = ? AND IndexDocument = "
                                    "1124 AND RefSale = ? AND RNCellar = ? ORDER BY RecNo LIMIT 1"),
                     {Session.CompanyCode, recNo, cellar})
        .toInt();
}

int SaleDeliveryData::fRowsDeliveryNote(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT T2.RefRecNo FROM Sal.Tbl_DetailDocument T1 JOIN Tbl_Clr_DetailDocument T2"
                                    " ON T2.Company = T1.Company AND T2.DRecNo = T1.RecNoAdvert WHERE T1.Company = ?"
                                    " AND T1.RefRecNo = ? AND T2.DIndexDocument = 1124 ORDER BY T2.RefRecNo LIMIT 1"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

int SaleDeliveryData::fDeliveryParty()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(SalDelivery, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
                     {Session.CompanyCode})
        .toInt();
}

SqlStatement SaleDeliveryData::fDeliveryBaseRows(int baseKind, int documentKind, int recNo, const QString &date,
                                                 int cellar, int formal)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_DebrisSaleDocumentsInCellar(?, ?, ?, ?, ?, ?)"),
            {baseKind, documentKind, recNo, date, cellar, formal}};
}
