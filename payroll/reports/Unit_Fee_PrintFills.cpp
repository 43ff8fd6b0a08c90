#include "reports/Unit_Fee_PrintFills.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "personnel/Unit_Fee_DefinePersonel.h"
#include "report/ReportEngine.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QString fText(const QVariantMap &context, const char *key)
{
    return context.value(QLatin1String(key)).toString();
}

// The contract's own values: the employer's registration, the main amounts and the rest of the decree's
// shown items in whole rials, the year's working time and the person's first active account.
void pContractFill(ReportEngine &report, const QString &person, int fiat, const QString &items,
                   int employeeCode, int codeInsurance, int year)
{
    const int company = Session.CompanyCode;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RegistryDate, RegistryNo, PostalCode, AddressCompany"
                                            " FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"),
                             {company});
    if (q.next())
        for (int i = 0; i < 4; ++i)
            fReportMemoText(report,
                            QStringLiteral("Memo_") +
                                QStringList{QStringLiteral("RegistryDate"), QStringLiteral("RegistryNo"),
                                            QStringLiteral("PostalCode"), QStringLiteral("Address")}
                                    .at(i),
                            q.value(i).toString());
    const QVariantList decree{company, person, fiat};
    qint64 found = 0;
    q = fOpenQuery(
        QStringLiteral("SELECT ItemName, round(Amount)::bigint FROM %1 WHERE Company = ? AND"
                       " PersonelCode = ? AND FiatCode = ? AND ItemName IN ('P101', 'P105', 'P102',"
                       " 'P106')")
            .arg(items),
        decree);
    while (q.next()) {
        const qint64 amount = q.value(1).toLongLong();
        fReportMemoText(report, QStringLiteral("Memo_") + q.value(0).toString().mid(1), fFormatInt64(amount));
        found += amount;
    }
    // The decree's items shown on decrees for its insurance kind and employment type, each in whole rials.
    q = fOpenQuery(
        QStringLiteral("SELECT coalesce(sum(round(i.Amount)), 0)::bigint FROM %1 i WHERE i.Company = ?"
                       " AND i.PersonelCode = ? AND i.FiatCode = ? AND EXISTS (SELECT 1 FROM"
                       " Tbl_Fee_BehoofDetail d WHERE d.Company = i.Company AND 'P' || d.BehoofCode ="
                       " i.ItemName AND d.EmployeeCode = ? AND d.CodeInsurance = ? AND d.FiatView = 1"
                       " AND d.ON_OFF = 1)")
            .arg(items),
        decree + QVariantList{employeeCode, codeInsurance});
    const qint64 total = q.next() ? q.value(0).toLongLong() : 0;
    fReportMemoText(report, QStringLiteral("Memo_Other"), fFormatNumber(double(total - found)));
    fReportMemoText(report, QStringLiteral("Memo_Sum"), fFormatInt64(total));
    q = fOpenQuery(QStringLiteral("SELECT Hour, Minute FROM Tbl_Fee_DefineWorkCalendar WHERE Company = ? AND"
                                  " EmployeeCode = ? AND Year = ?"),
                   {company, employeeCode, year});
    const bool calendar = q.next();
    fReportMemoText(report, QStringLiteral("Memo_WorkTime"),
                    (calendar ? q.value(0).toString() : QString()) + QStringLiteral(" : ") +
                        (calendar ? q.value(1).toString() : QString()));
    q = fOpenQuery(
        QStringLiteral(
            "SELECT ' حساب ' || coalesce(da.NameAccount, '') || '     شماره ' || pa.AccountNumber ||"
            " '     نزد  ' || coalesce(b.NameBank, '') || '     شعبه ' || coalesce(ar.NameArm, '')"
            " FROM Tbl_Fee_PersonelAccount pa LEFT JOIN Tbl_Fee_DefineAccount da ON da.Company ="
            " pa.Company AND da.RecNo = pa.RNAccount LEFT JOIN Tbl_Acc_DefineBank b ON b.Company ="
            " pa.Company AND b.RecNo = pa.CodeBank LEFT JOIN Tbl_Acc_DefineArm ar ON ar.Company ="
            " pa.Company AND ar.RefBank = pa.CodeBank AND ar.CodeArm = pa.CodeArm"
            " WHERE pa.Company = ? AND pa.PersonelCode = ? AND pa.Active = 1 ORDER BY pa.RowNo LIMIT 1"),
        {company, person});
    fReportMemoText(report, QStringLiteral("Memo_Account"), q.next() ? q.value(0).toString() : QString());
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

void pFiatFill(ReportEngine &report, const QVariantMap &context, bool contract)
{
    const QString person = fText(context, "PersonelCode");
    const int fiat = context.value(QStringLiteral("FiatCode")).toInt();
    const bool draft = context.value(QStringLiteral("Draft")).toBool();
    if (person.isEmpty()) return;
    const QString master =
        draft ? QStringLiteral("Tbl_Fee_TempFiatMaster") : QStringLiteral("Tbl_Fee_FiatMaster");
    const QString items =
        draft ? QStringLiteral("Tbl_Fee_TempFiatItems") : QStringLiteral("Tbl_Fee_FiatItems");
    const QJsonArray fiats{QJsonObject{{"personelcode", person}, {"fiatcode", fiat}}};
    try {
        // The decree's header as the decree print reads it, the person's own file beside it.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT r.PersonelCode, r.NationalCode, r.FiatCode, r.ExportDate, r.ExecuteDate, r.ExpDate,"
                " r.EmployeeName, r.NameInsurance, r.UnitName, r.PostName, r.Extra::text AS Extra,"
                " a.NamePersona, a.FamilyPersona, p.Certificate, p.BirthDate, g.Name AS BirthPlace,"
                " p.IndexSingle, p.IndexDutyState, p.WorkStart, f.NoInsurance, f.InsuranceNumber,"
                " f.EmployeeCode, f.CodeInsurance"
                " FROM dbo.Fun_Fee_PrintFiatRows(?, ?, ?::jsonb) r"
                " JOIN %1 f ON f.Company = ? AND f.PersonelCode = r.PersonelCode AND f.FiatCode = r.FiatCode"
                " JOIN Tbl_Fee_DefinePersonel p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode"
                " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
                " LEFT JOIN Tbl_Main_Geography g ON g.Company = p.Company AND g.Parent = p.BirthPlaceCode"
                " LIMIT 1")
                .arg(master),
            {Session.CompanyCode, draft,
             QString::fromUtf8(QJsonDocument(fiats).toJson(QJsonDocument::Compact)), Session.CompanyCode});
        if (!q.next()) return;
        const QSqlRecord row = q.record();
        const auto value = [&](const char *column) {
            return row.value(QString::fromLatin1(column).toLower());
        };
        const QJsonObject extra = QJsonDocument::fromJson(value("Extra").toByteArray()).object();
        const auto form = [&](const char *name) { return extra.value(QLatin1String(name)).toString(); };
        const bool single = value("IndexSingle").toInt() == 1;
        const int duty = value("IndexDutyState").isNull() ? -1 : value("IndexDutyState").toInt();
        QList<std::pair<const char *, QString>> memos{
            {"Memo_PersonelCode", value("PersonelCode").toString()},
            {"Memo_FirstName", value("NamePersona").toString()},
            {"Memo_LastName", value("FamilyPersona").toString()},
            {"Memo_Certificate", value("Certificate").toString()},
            {"Memo_NationalCode", value("NationalCode").toString()},
            {"Memo_BirthDate", value("BirthDate").toString()},
            {"Memo_BirthPlace", value("BirthPlace").toString()},
            {"Memo_Single", single ? QStringLiteral("مجرد") : QStringLiteral("متاهل")},
            {"Memo_Duty", fDutyStates().value(duty)},
            {"Memo_ChildQty", form("ChildQty")},
            {"Memo_JobName", form("JobCode")}};
        // Service length, study and work place as the person's file stood at the decree's execution; the
        // work records counted are the fiscal year's (its name, else the year it starts in).
        bool named = false;
        int year = Session.FiscalYearName.trimmed().toInt(&named);
        if (!named) year = Session.FiscalYearStart.left(4).toInt();
        const QJsonObject counted =
            QJsonDocument::fromJson(
                fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_PrintFiatMemos(?, ?, ?, ?, ?)::text"),
                          {Session.CompanyCode, value("PersonelCode"), value("EmployeeCode"),
                           value("ExecuteDate"), year})
                    .toUtf8())
                .object();
        const auto memo = [&](const char *name) {
            const QJsonValue v = counted.value(QLatin1String(name));
            return v.isDouble() ? QString::number(v.toInt()) : v.toString();
        };
        memos << std::pair{"Memo_StudyLevel", memo("StudyLevel")}
              << std::pair{"Memo_StudyBranch", memo("StudyBranch")}
              << std::pair{"Memo_WorkPlace", memo("WorkPlace")};
        // The shift-work days: the working time of each weekday the type's calendar works in that month.
        for (const auto &[name, day] :
             {std::pair{"Memo_Sat", "Sat"}, std::pair{"Memo_Sun", "Sun"}, std::pair{"Memo_Mon", "Mon"},
              std::pair{"Memo_Tue", "Tue"}, std::pair{"Memo_Wed", "Wed"}, std::pair{"Memo_Thu", "Thu"}})
            memos << std::pair{name, memo(day)};
        if (!contract) {
            memos << std::pair{"Memo_YearsY", memo("YearsY")} << std::pair{"Memo_YearsM", memo("YearsM")}
                  << std::pair{"Memo_YearsD", memo("YearsD")};
            const bool exempt = value("NoInsurance").toInt() == 1;
            memos << std::pair{"Memo_Unit", value("UnitName").toString()}
                  << std::pair{"Memo_Post", value("PostName").toString()}
                  << std::pair{"Memo_WorkStart", value("WorkStart").toString()}
                  << std::pair{"Memo_Insurance",
                               exempt ? QStringLiteral("*معاف از بیمه*") : value("NameInsurance").toString()}
                  << std::pair{"Memo_InsuranceNumber", exempt ? QStringLiteral("*معاف از بیمه*")
                                                              : value("InsuranceNumber").toString()}
                  << std::pair{"Memo_FiatCode", value("FiatCode").toString()}
                  << std::pair{"Memo_Employee", value("EmployeeName").toString()}
                  << std::pair{"Memo_Execute", value("ExecuteDate").toString()}
                  << std::pair{"Memo_Exp", value("ExpDate").toString()}
                  << std::pair{"Memo_Export", value("ExportDate").toString()};
            const QColor blue(0, 0, 255);
            fReportShapeColor(report, QStringLiteral("Shape_Single"), single ? blue : Qt::white);
            fReportShapeColor(report, QStringLiteral("Shape_Couple"), single ? Qt::white : blue);
        } else {
            memos << std::pair{"Memo_ExportDate", value("ExportDate").toString()}
                  << std::pair{"Memo_ExecuteDate", value("ExecuteDate").toString()}
                  << std::pair{"Memo_ExpDate", value("ExpDate").toString()}
                  << std::pair{"Memo_PersonelAddress", form("Address")}
                  << std::pair{"Memo_PersonelPostalCode", form("PostalCode")}
                  << std::pair{"Memo_CityName", form("AddressCity")};
            pContractFill(report, value("PersonelCode").toString(), fiat, items,
                          value("EmployeeCode").toInt(), value("CodeInsurance").toInt(),
                          value("ExecuteDate").toString().left(4).toInt());
        }
        for (const auto &[memo, text] : memos)
            fReportMemoText(report, QLatin1String(memo), text);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void pRequestLoanFill(ReportEngine &report, const QVariantMap &context)
{
    try {
        // Amounts in whole rials with their groups; the instalments taken by the work record or settled by
        // hand are repaid, the rest due.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT r.RequestNO, r.PersonelCode, n.PersonelName, k.FarsiLoan, r.RequestDate,"
                " round(r.RequestPrice)::bigint, r.MonthNumber, r.FirstMonth, r.FirstYear,"
                " round(r.PayPrice)::bigint, r.GuarantyIndex, s.PersonelName, r.NameBank, r.NameArm, "
                "r.Serial,"
                " r.Des, trim_scale(r.LotRate)::text,"
                " (SELECT coalesce(round(sum(d.DebitPrice) FILTER (WHERE d.Status IN (1, 2))), 0)::bigint"
                "    FROM Tbl_Fee_Debit d WHERE d.Company = r.Company AND d.PersonelCode = r.PersonelCode"
                "     AND d.RequestNO = r.RequestNO),"
                " (SELECT coalesce(round(sum(d.DebitPrice) FILTER (WHERE d.Status = 0)), 0)::bigint"
                "    FROM Tbl_Fee_Debit d WHERE d.Company = r.Company AND d.PersonelCode = r.PersonelCode"
                "     AND d.RequestNO = r.RequestNO)"
                " FROM Tbl_Fee_RequestLoan r"
                " LEFT JOIN View_Fee_PersonelName n ON n.Company = r.Company AND n.PersonelCode = "
                "r.PersonelCode"
                " LEFT JOIN View_Fee_PersonelName s ON s.Company = r.Company AND s.PersonelCode = "
                "r.CodeSponsor"
                " LEFT JOIN Tbl_Fee_DefineLoan k ON k.Company = r.Company AND k.CodeLoan = r.CodeLoan"
                " WHERE r.Company = ? AND r.PersonelCode = ? AND r.RequestNO = ?"),
            {Session.CompanyCode, fText(context, "PersonelCode"),
             context.value(QStringLiteral("RequestNO")).toInt()});
        if (!q.next()) return;
        static const QStringList Guaranties{QStringLiteral("سفته"), QStringLiteral("چک"),
                                            QStringLiteral("شخص")};
        const auto text = [&](int i) { return q.value(i).toString(); };
        // A zero reads "0": nothing repaid is a figure, not a blank.
        const auto amount = [&](int i) {
            const qint64 value = q.value(i).toLongLong();
            return value == 0 ? QStringLiteral("0") : fFormatInt64(value);
        };
        const QList<std::pair<const char *, QString>> memos{
            {"Memo_RequestNO", text(0)},
            {"Memo_PersonelCode", text(1)},
            {"Memo_Name", text(2)},
            {"Memo_LoanType", text(3)},
            {"Memo_RequestDate", text(4)},
            {"Memo_RequestPrice", amount(5)},
            {"Memo_MonthNumber", text(6)},
            {"Memo_Month", fSolarMonthName(q.value(7).toInt() + 1)},
            {"Memo_Year", text(8)},
            {"Memo_PayPrice", amount(9)},
            {"Memo_Guaranty", Guaranties.value(q.value(10).toInt())},
            {"Memo_Sponsor", text(11)},
            {"Memo_NameBank", text(12)},
            {"Memo_NameArm", text(13)},
            {"Memo_Serial", text(14)},
            {"Memo_Explain", text(15)},
            {"Memo_LotRate", text(16)},
            {"Memo_PayDebit", amount(17)},
            {"Memo_RemainDebit", amount(18)}};
        for (const auto &[memo, value] : memos)
            fReportMemoText(report, QLatin1String(memo), value);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
