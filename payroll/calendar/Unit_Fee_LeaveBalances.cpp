#include "calendar/Unit_Fee_LeaveBalances.h"

#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "reports/Unit_Fee_Main.h"

#include <QAction>
#include <QToolButton>

namespace {
// A card row's month: its name, the opening row's "-".
const QString MonthName = QStringLiteral(
    "(ARRAY['-', 'فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی', "
    "'بهمن', 'اسفند'])[r.Month + 1] AS NameOfMonth");
} // namespace

QStringList fPersonsFromCurrent(const DataSet &persons)
{
    QStringList codes;
    for (int row = qMax(0, persons.recNo() - 1); row < persons.recordCount(); ++row)
        codes << persons.valueAt(row, QStringLiteral("PersonelCode")).toString();
    return codes;
}

bool pRefreshRemains(QWidget *window, const QStringList &persons)
{
    if (persons.isEmpty()) return false;
    std::vector<QVariantList> refused;
    if (!fRunWithProgress(window,
                          QStringLiteral("SELECT PersonelCode, Message FROM dbo.SP_Fee_RefreshRemains(?, ?)"),
                          {Session.CompanyCode, fSqlTextArray(persons)}, &refused))
        return false;
    if (refused.empty()) {
        pBalloonStatus(2);
        return true;
    }
    QStringList lines;
    for (const QVariantList &row : refused)
        lines << QStringLiteral("پرسنل %1: %2").arg(row.value(0).toString(), row.value(1).toString());
    pMsgError(QStringLiteral("مانده مرخصی و سنوات این پرسنل بروز نشد:") + u'\n' + lines.join(u'\n'));
    return false;
}

void pOpenVacationCard(DataSet &rows, const QString &person)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_CalculateVacationForPersonel(?, ?, 0, 0, 'VacationCard')"),
             {Session.CompanyCode, person});
    // The amounts at the working day of the month's type; the opening row at the first month's.
    rows.close();
    rows.setSql(
        QStringLiteral(
            "SELECT %1, r.PersonelCode, r.Company, r.Year, r.Month, r.DayinMonth, r.MonthDay, "
            "dbo.Fun_Fee_DurationText(r.MonthVactory, d.DayMinutes) AS Estehgagi, "
            "dbo.Fun_Fee_DurationText(r.MonthUsed, d.DayMinutes) AS USED, "
            "dbo.Fun_Fee_DurationText(r.SaveVactory, d.DayMinutes) AS Saved, "
            "dbo.Fun_Fee_DurationText(r.Remain, d.DayMinutes) AS Remained, p.NamePersonel, p.FamilyPersonel, "
            "b.BuyVacation FROM Tbl_Fee_TempVactory r JOIN dbo.View_Fee_PersonelName p ON p.Company = "
            "r.Company AND p.PersonelCode = r.PersonelCode LEFT JOIN LATERAL (SELECT c.Hour * 60 + "
            "coalesce(c.Minute, 0) AS DayMinutes FROM Tbl_Fee_MonthInfo i JOIN Tbl_Fee_DefineWorkCalendar c "
            "ON c.Company = i.Company AND c.EmployeeCode = i.EmployeeCode AND c.Year = i.Year WHERE "
            "i.Company "
            "= r.Company AND i.PersonelCode = r.PersonelCode AND (r.Month = 0 OR (i.Year, i.Month) = "
            "(r.Year, "
            "r.Month)) ORDER BY i.Year, i.Month LIMIT 1) d ON true LEFT JOIN dbo.Fun_Fee_LeaveDaysBought(?, "
            "?) b "
            "ON b.Year = r.Year AND b.Month = r.Month WHERE r.Company = ? AND r.PersonelCode = ? ORDER BY "
            "r.Year, r.Month")
            .arg(MonthName),
        {Session.CompanyCode, person, Session.CompanyCode, person});
    rows.open();
}

void pOpenYearsCard(DataSet &rows, const QString &person)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_CalculatePersonelYears(?, ?, 'YearsCard')"),
             {Session.CompanyCode, person});
    rows.close();
    rows.setSql(
        QStringLiteral("SELECT %1, r.PersonelCode, r.Company, r.Year, r.Month, r.BuyYears, r.SaveYears, "
                       "r.PriceBuyYears, r.PriceSaveYears, r.Remain, r.Remain + r.SaveYears - r.BuyYears "
                       "AS FirstValue, p.NamePersonel, p.FamilyPersonel FROM Tbl_Fee_TempYears r JOIN "
                       "dbo.View_Fee_PersonelName p ON p.Company = r.Company AND p.PersonelCode = "
                       "r.PersonelCode WHERE r.Company = ? AND r.PersonelCode = ? ORDER BY r.Year, "
                       "r.Month")
            .arg(MonthName),
        {Session.CompanyCode, person});
    rows.open();
}

namespace {
void pPrintCard(QWidget *window, ListPrint kind, const QString &templateName,
                void (*open)(DataSet &, const QString &), const QString &person)
{
    if (person.isEmpty()) return;
    DataSet rows;
    try {
        open(rows, person);
    } catch (const SqlError &e) {
        return pMsgSqlError(e);
    }
    if (rows.isEmpty()) return;
    // The card's title names its person.
    const FeePrintRequest request(
        {{QStringLiteral("PersonelCode"), person},
         {QStringLiteral("NamePersonel"), rows.value(QStringLiteral("NamePersonel"))},
         {QStringLiteral("FamilyPersonel"), rows.value(QStringLiteral("FamilyPersonel"))}});
    pPrintList(window, kind, templateName, rows);
}
} // namespace

void pPrintVacationCard(QWidget *window, const QString &person, ListPrint kind)
{
    pPrintCard(window, kind, QStringLiteral("Rep_Fee_CartVactory"), pOpenVacationCard, person);
}

void pPrintYearsCard(QWidget *window, const QString &person, ListPrint kind)
{
    pPrintCard(window, kind, QStringLiteral("Rep_Fee_CartYears"), pOpenYearsCard, person);
}

QToolButton *fBalancesButton(QWidget *window, DataSet *persons, const std::function<void()> &reread)
{
    const auto current = [persons] {
        return persons->isEmpty() ? QString() : persons->value(QStringLiteral("PersonelCode")).toString();
    };
    const auto action = [window](const char *name, const char *caption, const std::function<void()> &run) {
        auto *a = new QAction(QString::fromUtf8(caption), window);
        a->setObjectName(QLatin1String(name));
        QObject::connect(a, &QAction::triggered, window, run);
        return a;
    };
    const QList<QAction *> actions{action("AclRefreshAll_Remains", "بروزرساني اطلاعات",
                                          [=] {
                                              pRefreshRemains(window, fPersonsFromCurrent(*persons));
                                              reread();
                                          }),
                                   action("AclVacationCard", "محاسبه و چاپ کارت مرخصی",
                                          [=] { pPrintVacationCard(window, current(), ListPrint::Preview); }),
                                   action("AclVacationCardDesign", "طراحی کارت مرخصی",
                                          [=] { pPrintVacationCard(window, current(), ListPrint::Design); }),
                                   action("AclYearsCard", "کارت سنوات خدمت",
                                          [=] { pPrintYearsCard(window, current(), ListPrint::Preview); }),
                                   action("AclYearsCardDesign", "طراحی کارت سنوات",
                                          [=] { pPrintYearsCard(window, current(), ListPrint::Design); })};
    return fMenuButton("ToolButton_Balances", QStringLiteral("مانده مرخصی و سنوات"), actions, window);
}
