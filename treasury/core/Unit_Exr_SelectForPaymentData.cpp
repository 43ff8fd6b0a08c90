#include "core/Unit_Exr_SelectForPaymentData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "text/Unit_Numbers.h"

#include <QSqlQuery>

SqlStatement fExrPurposePicks(int line)
{
    return {QStringLiteral(
                "SELECT AutoNumber, DocumentNo, DocumentDate, NameFormal, ServiceName, SumTot, SumTotValuta"
                " FROM Tbl_Exr_TempSelectForPayment WHERE Company = ? AND UserID = ? AND RefRecNo = ? ORDER "
                "BY AutoNumber"),
            {Session.CompanyCode, Session.UserCode, line}};
}

QVariant fExrReadPurchasePurposes(int request)
{
    const QVariant version =
        fRecordVersion(QStringLiteral("exr.purchasepurposes"), {QString::number(request)});
    pExecSQL(QStringLiteral("SELECT Exr.SP_ReadPurchasePurposes(?)"), {request});
    return version;
}

void pExrSavePurchasePurposes(int request, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_SavePurchasePurposes(?, ?)"), {request, version});
}

ExrPurchasePurposes::Totals fExrPurposeTotals(int line)
{
    ExrPurchasePurposes::Totals totals;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT count(DISTINCT (StateFormal, RefFormal, coalesce(RNValuta, 0))), min(StateFormal),"
            " min(RefFormal), nullif(min(RNValuta), dbo.Fun_Acc_BaseValuta(?)),"
            " coalesce(sum(SumTot), 0)::text, coalesce(sum(SumTotValuta), 0)::text"
            " FROM Tbl_Exr_TempSelectForPayment WHERE Company = ? AND UserID = ? AND RefRecNo = ?"),
        {Session.CompanyCode, Session.CompanyCode, Session.UserCode, line});
    if (q.next()) {
        totals.groups = q.value(0).toInt();
        totals.stateFormal = q.value(1).toInt();
        totals.refFormal = q.value(2);
        totals.valuta = q.value(3);
        totals.sumTot = fStrToMoney(q.value(4).toString());
        totals.sumTotValuta = fStrToMoney(q.value(5).toString());
    }
    return totals;
}

void pExrDropPurposePicks(int line)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempSelectForPayment WHERE Company = ? AND UserID = ?"
                            " AND RefRecNo = ?"),
             {Session.CompanyCode, Session.UserCode, line});
}

void pExrDropPurposePick(const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempSelectForPayment WHERE AutoNumber = ? AND Company = ?"
                            " AND UserID = ?"),
             {autoNumber, Session.CompanyCode, Session.UserCode});
}

SqlStatement fExrPurposeDocumentSources(int line)
{
    return {QStringLiteral(
                "(SELECT ? AS Company, RefRecNo AS RecNo, KindOfService, min(NameKind) AS NameKind,"
                " min(DocumentNo) AS DocumentNo, min(DocumentDate) AS DocumentDate,"
                " min(NameFormal) AS NameFormal, sum(SumTot) AS SumTot,"
                " sum(SumTotValuta) AS SumTotValuta"
                " FROM Exr.Fun_PurchasePurposeSources(?) GROUP BY RefRecNo, KindOfService, RefFormal) Tbl"),
            {Session.CompanyCode, line}};
}

SqlStatement fExrPurposeLineSources(int line, const QVariant &document, const QVariant &kind)
{
    return {QStringLiteral(
                "(SELECT ? AS Company, DRecNo, KindOfService, CASE KindOfService WHEN 1 THEN 'خرید کالا'"
                " ELSE 'خرید خدمات' END AS KindOfServiceName, DocumentNo, DocumentDate, NameFormal,"
                " ServiceName, SumTot,"
                " SumTotValuta"
                " FROM Exr.Fun_PurchasePurposeSources(?, ?) WHERE KindOfService = ?) Tbl"),
            {Session.CompanyCode, line, document, kind}};
}

void pExrAddPurchasePurposes(int line, const QStringList &kinds, const QStringList &rows)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_AddPurchasePurposes(?, ?::integer[], ?::integer[])"),
             {line, QString(u'{' + kinds.join(u',') + u'}'), QString(u'{' + rows.join(u',') + u'}')});
}

QString fExrPurposeDocumentsOrder()
{
    return QStringLiteral(" Order By DocumentDate, DocumentNo");
}

QString fExrPurposeLinesOrder()
{
    return QStringLiteral(" Order By DRecNo");
}
