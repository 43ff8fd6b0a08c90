#include "reports/Unit_Fee_PrintFills.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEngine.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QString fText(const QVariantMap &context, const char *key)
{
    return context.value(QLatin1String(key)).toString();
}
} // namespace

void pFillCell(ReportEngine &report, const QString &cell, const QString &digits)
{
    const qsizetype length = digits.size();
    for (int i = 1; i <= 13; ++i)
        fReportMemoText(report, cell + QString::number(i),
                        i > 13 - length ? QString(digits.at(i + length - 13 - 1)) : QString());
}

void pShortTaxFill(ReportEngine &report, const QVariantMap &context)
{
    const int year = context.value(QStringLiteral("Year")).toInt();
    const int month = context.value(QStringLiteral("Month")).toInt();
    fReportMemoText(report, QStringLiteral("Memo_Month"), fSolarMonthName(month));
    fReportMemoText(report, QStringLiteral("Memo_Year"), QString::number(year));
    static const QString Letters = QStringLiteral("ABCDEFGHIJKL");
    static const QStringList Columns{
        QStringLiteral("AThisMonth"), QStringLiteral("BThisMonth"), QStringLiteral("CThisMonth"),
        QStringLiteral("DThisMonth"), QStringLiteral("EThisMonth"), QStringLiteral("FThisMonth"),
        QStringLiteral("GOldMonth"),  QStringLiteral("HOldMonth"),  QStringLiteral("IOldMonth"),
        QStringLiteral("JOldMonth"),  QStringLiteral("KOldMonth"),  QStringLiteral("LOldMonth")};
    QStringList amounts;
    for (const QString &column : Columns)
        amounts << QStringLiteral("coalesce(round(s.%1), 0)::bigint::text AS %1").arg(column);
    try {
        // The saved summary of the office and month, as the list window shows it; whole rials, half a
        // rial away from zero.
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT c.NameCompany, c.TelCompany, c.PostalCode, c.EconomicCode, c.NationalCode,"
                           " a.NoArm, a.AddressArm, s.PayType, coalesce(round(s.PayPrice), 0)::bigint::text"
                           " AS PayPrice, %1 FROM Tbl_Fee_ShortReportTaxFee s JOIN Tbl_Fee_DefineArmTax a"
                           " ON a.Company = s.Company AND a.CodeArm = s.CodeArm LEFT JOIN"
                           " Tbl_Main_DefineCompany c ON c.CompanyID = s.Company"
                           " WHERE s.Company = ? AND s.Year = ? AND s.Month = ? AND s.CodeArm = ?")
                .arg(amounts.join(QStringLiteral(", "))),
            {Session.CompanyCode, year, month, context.value(QStringLiteral("CodeArm")).toInt()});
        if (!q.next()) return;
        const QSqlRecord row = q.record();
        const auto value = [&](const QString &column) { return row.value(column.toLower()).toString(); };
        for (const auto &[memo, column] :
             {std::pair{"Memo_CodeUnitTax", "NoArm"}, std::pair{"Memo_CompanyName", "NameCompany"},
              std::pair{"Memo_Address", "AddressArm"}, std::pair{"Memo_Telphone", "TelCompany"},
              std::pair{"Memo_PostalCode", "PostalCode"}, std::pair{"Memo_EconomicCode", "EconomicCode"},
              std::pair{"Memo_NationalCode", "NationalCode"}})
            fReportMemoText(report, QLatin1String(memo), value(QLatin1String(column)));
        fReportMemoText(report, QStringLiteral("Memo_Pay"),
                        fNumToWords(value(QStringLiteral("PayPrice")), QStringLiteral("Rial")));
        // A cheque (personal or guaranteed), a cash or treasury deposit, or a card or bank transfer.
        const int payType = value(QStringLiteral("PayType")).toInt();
        const QString marked = payType == 1 || payType == 5   ? QStringLiteral("Shape_Check")
                               : payType == 6 || payType == 7 ? QStringLiteral("Shape_Naghd")
                               : payType == 2 || payType == 3 ? QStringLiteral("Shape1")
                                                              : QString();
        if (!marked.isEmpty()) fReportShapeColor(report, marked, QColor(192, 192, 192));
        for (int i = 0; i < Columns.size(); ++i)
            pFillCell(report, QStringLiteral("Memo_") + Letters.at(i), value(Columns.at(i)));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void pRetiredFill(ReportEngine &report, const QVariantMap &context)
{
    const bool workPlace = context.value(QStringLiteral("WorkPlace")).toBool();
    const int year = context.value(QStringLiteral("Year")).toInt();
    const int month = context.value(QStringLiteral("MonthNo")).toInt();
    const QString nameArm = fText(context, "NameArm");
    fReportMemoText(report, QStringLiteral("Memo_Name"), Session.CompanyTitle);
    fReportMemoText(report, QStringLiteral("Memo_Code"),
                    fText(context, workPlace ? "WorkPlaceNO" : "PromiseNO"));
    fReportMemoText(report, QStringLiteral("Memo_State"), nameArm);
    fReportMemoText(report, QStringLiteral("Memo_City"), nameArm);
    fReportMemoText(report, QStringLiteral("Memo_Year"), QString::number(year));
    fReportMemoText(report, QStringLiteral("Memo_Month"), QString::number(month));
    for (const auto &[memo, key] : {std::pair{"Memo_No", "No"}, std::pair{"Memo_Date", "Date"},
                                    std::pair{"Memo_Des", "Des"}, std::pair{"Memo_Address", "Address"}})
        fReportMemoText(report, QLatin1String(memo), fText(context, key));
    if (year <= 0 || month < 1 || month > 12) return;
    const QString lastDay = QStringLiteral("%1/%2/%3")
                                .arg(year)
                                .arg(month, 2, 10, QLatin1Char('0'))
                                .arg(fSolarMonthDays(year, month), 2, 10, QLatin1Char('0'));
    const int codeInsurance = context.value(QStringLiteral("CodeInsurance")).toInt();
    // The month's regular payslips of the insurance kind whose person's decree in force on the last
    // day (the latest executed, then the highest number) is of the list's workshop or contract row.
    fReportMemoText(
        report, QStringLiteral("Memo_Count"),
        fSqlValue(QStringLiteral(
                      "SELECT count(*) FROM Tbl_Fee_MonthFee f JOIN View_Fee_PersonelName p"
                      " ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode"
                      " WHERE f.Company = ? AND coalesce(f.OrderCode, 0) = 0 AND f.CodeInsurance = ?"
                      " AND f.Year = ? AND f.Month = ? AND (SELECT CASE WHEN ?::boolean THEN "
                      "d.CodeArmInsurance = ?::integer"
                      " ELSE d.PromiseNO = ?::text END FROM Tbl_Fee_FiatMaster d WHERE d.Company = f.Company"
                      " AND d.PersonelCode = f.PersonelCode AND d.CodeInsurance = ? AND ?::varchar BETWEEN"
                      " d.ExecuteDate AND d.EXPDate ORDER BY d.ExecuteDate DESC, d.FiatCode DESC"
                      " LIMIT 1)"),
                  {Session.CompanyCode, codeInsurance, year, month, workPlace,
                   context.value(QStringLiteral("CodeArm")).toInt(), fText(context, "PromiseNO"),
                   codeInsurance, lastDay}));
}
