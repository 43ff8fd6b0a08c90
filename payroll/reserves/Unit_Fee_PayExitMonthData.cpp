#include "reserves/Unit_Fee_PayExitMonthData.h"

#include "reserves/Unit_Fee_Reserves.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {

QString fExtendedPayJson(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
} // namespace

QList<FeeKeyText> fFeeExtendedPayItems(int employee, int insurance)
{
    QList<FeeKeyText> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT DISTINCT BehoofCode, FarsiBehoof FROM dbo.View_Fee_ListBehoof WHERE Company = "
                       "? AND EmployeeCode = ? AND CodeInsurance = ? AND BehoofTypeIndex = 2 AND INTypeIndex "
                       "IN (0, 6) AND ON_OFF = 1 ORDER BY BehoofCode"),
        {Session.CompanyCode, employee, insurance});
    while (q.next())
        items.append({q.value(0), q.value(1).toString()});
    return items;
}

QList<FeeExtendedPayHead> fFeeExtendedPays(int employee, int insurance)
{
    QList<FeeExtendedPayHead> heads;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.OrderCode, h.PayDate, m.FarsiBehoof, CASE h.SeeTax WHEN 0 THEN 'معاف از "
            "مالیات' ELSE 'مشمول مالیات' END, h.CentTax FROM Tbl_Fee_HeaderExtendedPay h LEFT JOIN "
            "Tbl_Fee_BehoofMaster m ON m.Company = h.Company AND m.BehoofCode = h.BehoofCode WHERE "
            "h.Company = ? AND h.EmployeeCode = ? AND h.CodeInsurance = ? AND h.PayDate BETWEEN ? "
            "AND ? ORDER BY h.PayDate, h.OrderCode"),
        {Session.CompanyCode, employee, insurance, Session.FiscalYearStart, Session.FiscalYearEnd});
    while (q.next())
        heads.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString()});
    return heads;
}

QList<FeeExtendedPayCandidate> fFeeExtendedPayCandidates(int employee, int insurance, const QString &date)
{
    QList<FeeExtendedPayCandidate> persons;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT l.PersonelCode, btrim(coalesce(l.FirstName, '') || ' ' || coalesce(l.LastName, "
            "'')), l.NameCostCenter, n.Single, l.FiatCode FROM dbo.SP_Fee_MonthInfo(?, 0, 0, NULL, "
            "3, ?, ?, ?, ?) l LEFT JOIN dbo.View_Fee_PersonelName n ON n.Company = ? AND "
            "n.PersonelCode = l.PersonelCode ORDER BY l.PersonelCode"),
        {Session.CompanyCode, insurance, employee, date.left(7), date, Session.CompanyCode});
    while (q.next())
        persons.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toInt()});
    return persons;
}

std::optional<FeeExtendedPay> fFeeExtendedPay(int order, int employee, int insurance)
{
    const QVariant version = fRecordVersion(QStringLiteral("fee.extendedpay"), {QString::number(order)});
    QSqlQuery head =
        fOpenQuery(QStringLiteral("SELECT PayDate, BehoofCode, SeeTax, CentTax FROM "
                                  "Tbl_Fee_HeaderExtendedPay WHERE Company = ? AND OrderCode = ?"),
                   {Session.CompanyCode, order});
    if (!head.next()) return std::nullopt;
    FeeExtendedPay pay;
    pay.payDate = head.value(0).toString();
    pay.item = head.value(1).toInt();
    pay.taxed = head.value(2).toInt() == 1;
    pay.cent = head.value(3).toString();
    pay.version = version;
    QSqlQuery rows = fOpenQuery(
        QStringLiteral(
            "SELECT d.PersonelCode, n.PersonelName, d.Price, d.PriceTax, d.Pay, (SELECT "
            "max(f.FiatCode) FROM Tbl_Fee_FiatMaster f WHERE f.Company = d.Company AND "
            "f.PersonelCode = d.PersonelCode AND f.EmployeeCode = ? AND f.CodeInsurance = ?) FROM "
            "Tbl_Fee_DetailExtendedPay d LEFT JOIN dbo.View_Fee_PersonelName n ON n.Company = "
            "d.Company AND n.PersonelCode = d.PersonelCode WHERE d.Company = ? AND d.OrderCode = ? "
            "ORDER BY d.PersonelCode"),
        {employee, insurance, Session.CompanyCode, order});
    while (rows.next())
        pay.rows.append({rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                         rows.value(3).toString(), rows.value(4).toString(), rows.value(5).toInt()});
    return pay;
}

bool fFeeHasPayslipOfMonth(const QString &person, const QString &date)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 WHERE dbo.Fun_Fee_PayslipsExist(?, NULL, ?, ?, NULL, NULL, ?, true)"),
        {Session.CompanyCode, date.left(4).toInt(), date.mid(5, 2).toInt(), person});
}

bool fFeeExtendedPayRowPosted(int order, const QString &person)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_DetailExtendedPay WHERE Company = ? AND OrderCode = ? "
                       "AND PersonelCode = ? AND AdvertNo > 0"),
        {Session.CompanyCode, order, person});
}

QList<FeeExtendedPayTax> fFeeExtendedPayTaxes(const QJsonArray &rows, int employee, const QString &date,
                                              const QVariant &cent)
{
    QList<FeeExtendedPayTax> taxes;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT r.person, t.tax, r.price - t.tax FROM jsonb_to_recordset(?::jsonb) AS "
            "r(person varchar, fiat integer, price numeric) CROSS JOIN LATERAL (SELECT "
            "dbo.Fun_Fee_ExtendedPayTax(?, r.person, r.fiat, ?, ?, ?::integer, r.price) AS tax) t"),
        {fExtendedPayJson(rows), Session.CompanyCode, employee, date, cent});
    while (q.next())
        taxes.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return taxes;
}

bool fFeeValidSolarDate(const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(dbo.Fun_Main_ValidSolarDate(?), false)"), {date}) ==
           u"true";
}

void pCheckFeeExtendedPayChange(int order, bool remove)
{
    FeeReserve::fServerCall(QStringLiteral("SELECT dbo.Fun_Fee_ExtendedPayRefusal(?, ?, ?)"),
                            {Session.CompanyCode, order, remove});
}

int fSaveFeeExtendedPay(const QVariant &order, int employee, int insurance, const QString &payDate, int item,
                        const QVariant &cent, const QJsonObject &automatic, const QJsonArray &rows,
                        const QVariant &version)
{
    const PgResult saved = FeeReserve::fServerCall(
        QStringLiteral(
            "SELECT dbo.SP_Fee_SaveExtendedPay(?, ?, ?, ?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::bigint)"),
        {Session.CompanyCode, order, employee, insurance, payDate, item, cent,
         QString::fromUtf8(QJsonDocument(automatic).toJson(QJsonDocument::Compact)), fExtendedPayJson(rows),
         version});
    return saved.text(0, 0).toInt();
}

void pDeleteFeeExtendedPay(int order)
{
    FeeReserve::fServerCall(QStringLiteral("SELECT dbo.SP_Fee_DeleteExtendedPay(?, ?)"),
                            {Session.CompanyCode, order});
}

QSet<QString> fFeePaidElsewhere(const QString &payDate, int item, int order)
{
    QSet<QString> paid;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT d.PersonelCode FROM Tbl_Fee_DetailExtendedPay d JOIN Tbl_Fee_HeaderExtendedPay "
            "h ON h.Company = d.Company AND h.OrderCode = d.OrderCode WHERE h.Company = ? AND "
            "h.PayDate = ? AND h.BehoofCode = ? AND h.OrderCode <> ?"),
        {Session.CompanyCode, payDate, item, order});
    while (q.next())
        paid.insert(q.value(0).toString());
    return paid;
}

void pOpenFeeExtendedPayPrint(DataSet &rows, int order)
{
    rows.close();
    rows.setSql(QStringLiteral("SELECT n.PersonelCode, n.PersonelName, n.Certificate, n.NationalCode, "
                               "m.FarsiBehoof, h.PayDate, d.Price, d.PriceTax, d.Pay, d.PayType, d.AdvertNo "
                               "FROM Tbl_Fee_DetailExtendedPay d JOIN Tbl_Fee_HeaderExtendedPay h ON "
                               "h.Company = d.Company AND h.OrderCode = d.OrderCode JOIN "
                               "dbo.View_Fee_PersonelName n ON n.Company = d.Company AND n.PersonelCode = "
                               "d.PersonelCode LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = h.Company AND "
                               "m.BehoofCode = h.BehoofCode WHERE d.Company = ? AND d.OrderCode = ? ORDER BY "
                               "d.PersonelCode"),
                {Session.CompanyCode, order});
    rows.open();
}
