#include "Unit_Bud_Main.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>
#include <QSqlRecord>

BudgetSettings &Budget()
{
    static BudgetSettings settings;
    return settings;
}

void pBudDefaultValue()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Main.Tbl_SystemManager WHERE Company = ?"),
                             {Session.CompanyCode});
    const bool found = q.next();
    auto length = [&](const char *column) { return found ? q.value(QLatin1String(column)).toInt() : 0; };
    BudgetSettings &b = Budget();
    b.BudLenGroup = length("BudLenGroup");
    b.BudLenTotal = length("BudLenTotal");
    b.BudLenMoein = length("BudLenMoein");
    b.BudLenOther = length("BudLenOther");
    b.BudLenPersona = length("BudLenPersona");
    b.BudLenCompany = length("BudLenCompany");
    b.BudLenCostCenter = length("BudLenCostCenter");
    b.BudLenProject = length("BudLenProject");
    b.BudLenCredibility = length("BudLenCredibility");
    b.BudLenAccountBank = length("BudLenAccountBank");
    b.BudLenValuta = length("BudLenValuta");
    b.BudLenCellar = length("BudLenCellar");
    b.BudLenAsset = length("BudLenAsset");
    b.BudLenCash = length("BudLenCash");
    b.BudLenSalGroupObject = length("BudLenSalGroupObject");
    b.BudLenSalGroupCustomer = length("BudLenSalGroupCustomer");
    b.ClrLenKind = length("ClrLenKind");
    b.BudgetBase = length("BudgetBase") == 1;
}

void pActiveBudget(const QString &fiscalYearStart)
{
    BudgetSettings &b = Budget();
    b.ActiveBudgetRecNo = 0;
    b.ActiveBudgetStart.clear();
    b.ActiveBudgetEnd.clear();
    // Several active periods in one year: the first by key, so the choice does not depend on the plan.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, StartDate, EndDate FROM dbo.Tbl_Clr_StandardPeriod"
                                            " WHERE Company = ? AND IsActive = 1 AND FiscalYear = ?"
                                            " ORDER BY RecNo LIMIT 1"),
                             {Session.CompanyCode, fiscalYearStart});
    if (!q.next()) return;
    b.ActiveBudgetRecNo = q.value(0).toInt();
    b.ActiveBudgetStart = q.value(1).toString();
    b.ActiveBudgetEnd = q.value(2).toString();
}

bool fImportFromAcc(const QString &kindWord)
{
    if (kindWord.isEmpty()) return false;
    if (fMsgYesNo(QStringLiteral("آیا مایلید اطلاعات از سیستم حسابداری کپی شوند؟")) != mrYes) return false;
    if (kindWord != QLatin1String("'GroupFormal'"))
        pMsgInfo(QStringLiteral(
            "برای جلوگیری از بوجود آمدن اطلاعات تکراری ، بهتر است  طول کد در سطوح متناظر یکسان باشد"));
    QStringList refused;
    try {
        // One statement: the copy is the server's one transaction, all of it or nothing.
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Code, Name, Reason FROM "
                                                "dbo.SP_Bud_ImportCodingDataFromAcc(?, ?, ?)"),
                                 {Session.CompanyCode, Budget().ActiveBudgetRecNo, kindWord});
        while (q.next())
            refused << QStringLiteral("%1 \"%2\": %3")
                           .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    } catch (const SqlError &e) {
        pMsgError(QStringLiteral("خطا: ") + e.text);
        return false;
    }
    if (refused.isEmpty()) {
        pBalloonStatus(1);
    } else {
        // The first rows with their reasons in the message itself, every row under «بیشتر».
        constexpr int Shown = 5;
        QString text = QStringLiteral("%1 سطر از حسابداری کپی نشدند:\n").arg(refused.size()) +
                       refused.mid(0, Shown).join(u'\n');
        if (refused.size() > Shown) text += QStringLiteral("\n...");
        // Lengths that differ refuse a whole level; the user is told where they are set, and who sets them
        // (the system manager's window is the administrator's, not the budget's).
        if (refused.join(u'\n').contains(QStringLiteral("طول کد با طول کد بودجه")))
            text += QStringLiteral(
                "\nطول کدهای بودجه در «تنظيمات سيستم» > «مديريت سيستم»، برگه «بودجه» تعیین می شود؛ اگر این پنجره "
                "در دسترس شما نیست، از مدیر سیستم بخواهید طول کدها را یکسان کند.");
        Form_MyMsgDialog()->MyDialog({}, text, refused.join(u'\n'), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    }
    return true;
}
