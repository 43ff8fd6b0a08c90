#include "operations/Unit_Exr_SaleReceiptsData.h"

#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

QList<SaleCustomerReceipt> fExrCustomerReceipts(int IndexDocument, const QString &codeFormal,
                                                const QString &date, const QList<int> &taken)
{
    QStringList held;
    for (int row : taken)
        held << QString::number(row);
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, FinalNo, Serial, Series, RNAccountBank, Num::text, Rate::text, Des,"
                       " RNValuta, CodeValuta, NameValuta, Date, RefBank, NameBank, ArmName"
                       " FROM Exr.Fun_SaleReceiptBases(?, ?, ?, ?::integer[])"),
        {IndexDocument, codeFormal, date, QString(u'{' + held.join(u',') + u'}')});
    QList<SaleCustomerReceipt> receipts;
    while (q.next())
        receipts.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toInt(), q.value(5).toString(),
                         q.value(6).toString(), q.value(7).toString(), q.value(8).toInt(),
                         q.value(9).toString(), q.value(10).toString(), q.value(11).toString(),
                         q.value(12).toInt(), q.value(13).toString(), q.value(14).toString()});
    return receipts;
}

SqlStatement fExrCustomerReceiptsSource(const QList<SaleCustomerReceipt> &receipts)
{
    QJsonArray rows;
    for (const SaleCustomerReceipt &r : receipts)
        rows << QJsonObject{{QStringLiteral("company"), Session.CompanyCode},
                            {QStringLiteral("recno"), r.RecNo},
                            {QStringLiteral("finalno"), r.FinalNo},
                            {QStringLiteral("serial"), r.Serial},
                            {QStringLiteral("series"), r.Series},
                            {QStringLiteral("rnaccountbank"), r.RNAccountBank},
                            {QStringLiteral("num"), r.Num},
                            {QStringLiteral("rate"), r.Rate},
                            {QStringLiteral("des"), r.Des},
                            {QStringLiteral("rnvaluta"), r.RNValuta},
                            {QStringLiteral("codevaluta"), r.CodeValuta},
                            {QStringLiteral("namevaluta"), r.NameValuta},
                            {QStringLiteral("date"), r.Date},
                            {QStringLiteral("refbank"), r.RefBank},
                            {QStringLiteral("namebank"), r.NameBank},
                            {QStringLiteral("armname"), r.ArmName}};
    return {
        QStringLiteral(
            "(SELECT r.company AS Company, r.recno, r.finalno, r.serial, r.series, r.rnaccountbank, r.num,"
            " r.rate, r.des, r.date, nullif(r.refbank, 0) AS refbank, r.namebank, r.armname AS ArmName,"
            " r.num AS ViewNum, coalesce(v.RecNo, nullif(r.rnvaluta, 0)) AS rnvaluta,"
            " coalesce(v.CodeFormal, r.codevaluta) AS CodeValuta,"
            " coalesce(v.NameValuta, r.namevaluta) AS NameValuta FROM jsonb_to_recordset(?::jsonb) AS"
            " r(company integer, recno integer, finalno text, serial text, series text, rnaccountbank"
            " integer, num numeric, rate numeric, des text, rnvaluta integer, codevaluta text, namevaluta"
            " text, date text, refbank integer, namebank text, armname text) LEFT JOIN"
            " Tbl_Acc_DefineAccountBank b ON b.Company = r.company AND b.RecNo = r.rnaccountbank LEFT JOIN"
            " Tbl_Acc_DefineValuta v ON v.Company = r.company AND v.RecNo = b.RNValuta) Tbl_Test"),
        {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}};
}

QString fExrCustomerReceiptsOrder()
{
    return QStringLiteral(" Order By finalno");
}
