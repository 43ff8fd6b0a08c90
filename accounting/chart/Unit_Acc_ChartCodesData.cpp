#include "chart/Unit_Acc_ChartCodesData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
const QString ChartQuote = QStringLiteral("\"");

bool fChartDigits(const QString &code)
{
    if (code.isEmpty()) return false;
    for (const QChar c : code)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// "*", "فعال" and "1" all mean yes: the workbook guide says 1 is active.
bool fChartYes(const QString &text)
{
    return text == QLatin1String("*") || text == QStringLiteral("فعال") || text == QLatin1String("1");
}

// A small number written in a cell (empty: 0); false when the text is not one of the allowed values.
bool fChartChoice(const QString &text, int last, int &value)
{
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0 && value <= last;
}

bool fChartExists(const QString &sql, const QVariantList &values)
{
    return fOpenQuery(sql, values).next();
}

// The rows of the block from row 4 (index 3) while any of the columns is filled.
int fChartLastRow(const XlsxSheet &sheet, const QList<int> &columns)
{
    int row = 3;
    for (; row < sheet.rowCount(); ++row) {
        bool any = false;
        for (int column : columns)
            any = any || !fCellText(sheet, row, column).isEmpty();
        if (!any) break;
    }
    return row;
}

// Runs the rows' inserts in one transaction: check(row) gives the reason a row is refused, or inserts it
// and gives an empty text. A row the server refuses asks goOn whether to go on.
ChartImportResult fChartImportRows(int first, int last, const ChartImportGoOn &goOn,
                                   const std::function<QString(int)> &check)
{
    ChartImportResult result;
    TransactionScope transaction;
    for (int row = first; row < last; ++row) {
        QString why;
        try {
            why = check(row);
        } catch (const SqlError &e) {
            result.errors << QStringLiteral("در سطر %1 %2").arg(row + 1).arg(e.text);
            if (!goOn(e.text)) return ChartImportResult{false, 0, result.errors};
            continue;
        }
        if (why.isEmpty())
            ++result.taken;
        else
            result.errors << QStringLiteral("در سطر %1 %2").arg(row + 1).arg(why);
    }
    transaction.commit();
    result.committed = true;
    return result;
}

const char *const ChartKindColumns[] = {
    "others", "personels", "companies", "costcenters", "projects", "credibilities", "accountbanks",
    "valuta", "cellar",    "asset",     "cash",        "objectss", "customergroup"};
const char *const ChartKindTitles[] = {"ارتباط با ساير",          "ارتباط با اشخاص",
                                       "ارتباط با شرکت ها",       "ارتباط با مراکز مسئوليت",
                                       "ارتباط با پروژه ها",      "ارتباط با اعتبارات اسنادي",
                                       "ارتباط با حسابهاي بانکي", "ارتباط با ارز",
                                       "ارتباط با انبار",         "ارتباط با اموال و دارايي ثابت",
                                       "ارتباط با صندوق",         "ارتباط با کالاها",
                                       "ارتباط با گروه مشتريان"};
} // namespace

QString fTotalCodeError(const QString &code, const QString &groupCode)
{
    if (!fChartDigits(code) || code.size() != Session.AccLenTotal)
        return QStringLiteral("فرمت استاندارد کد کل %1 رقمي مي باشد.").arg(Session.AccLenTotal);
    if (code.left(Session.AccLenGroup) != groupCode)
        return QStringLiteral("کد گروه باید ") + ChartQuote + groupCode + ChartQuote +
               QStringLiteral(" باشد.");
    return {};
}

QString fMoeinCodeError(const QString &code, const QString &totalCode)
{
    if (!fChartDigits(code) || code.size() < Session.AccLenMoein)
        return QStringLiteral("فرمت استاندارد کد معين %1 رقمي مي باشد.").arg(Session.AccLenMoein);
    if (code.size() > Session.AccLenMoein)
        return QStringLiteral("فرمت استاندارد معين کل %1 رقمي مي باشد.").arg(Session.AccLenMoein);
    if (code.left(Session.AccLenTotal) != totalCode)
        return QStringLiteral("کد کل باید ") + ChartQuote + totalCode + ChartQuote + QStringLiteral(" باشد.");
    return {};
}

QList<ExportColumn> fTotalExportColumns()
{
    auto column = [](const char *field, const char *caption) {
        ExportColumn c;
        c.fieldName = QLatin1String(field);
        c.caption = QString::fromUtf8(caption);
        c.display = c.caption;
        return c;
    };
    return {column("CodeGroup", "کد گروه حساب"),
            column("CodeTotal", "کد حساب کل"),
            column("NameTotal", "عنوان حساب کل"),
            column("NameTotalEN", "عنوان لاتین"),
            column("Active", "فعال"),
            column("EssenceAccount", "ماهیت حساب")};
}

QList<ExportColumn> fMoeinExportColumns()
{
    QList<ExportColumn> columns;
    auto add = [&](const QString &field, const QString &caption) {
        ExportColumn c;
        c.fieldName = field;
        c.caption = caption;
        c.display = caption;
        columns << c;
    };
    add(QStringLiteral("CodeTotal"), QStringLiteral("کد حساب کل*"));
    add(QStringLiteral("CodeMoein"), QStringLiteral("کد معين*"));
    add(QStringLiteral("NameMoein"), QStringLiteral("عنوان*"));
    add(QStringLiteral("NameMoeinEN"), QStringLiteral("عنوان لاتين"));
    add(QStringLiteral("EssenceAccount"), QStringLiteral("*کد ماهيت حساب"));
    add(QStringLiteral("SAEssenceAccount"), QStringLiteral("ماهيت حساب"));
    add(QStringLiteral("SActive"), QStringLiteral("وضعيت"));
    add(QStringLiteral("IndexCash"), QStringLiteral("*کد نوع مبادلات"));
    add(QStringLiteral("SIndexCash"), QStringLiteral("نوع مبادلات"));
    add(QStringLiteral("MoeinType"), QStringLiteral("کد ارتباط با خريد خدمات"));
    add(QStringLiteral("SMoeinType"), QStringLiteral("ارتباط با خريد خدمات"));
    for (int kind = 0; kind < 13; ++kind)
        add(QLatin1String(ChartKindColumns[kind]), QString::fromUtf8(ChartKindTitles[kind]));
    add(QStringLiteral("IsDetection"), QStringLiteral("ارتباط با شماره و تاريخ پيگيري"));
    add(QStringLiteral("vBudgetReporting"), QStringLiteral("مشارکت در گزارش بودجه"));
    return columns;
}

QString fTotalListSql()
{
    return QStringLiteral("SELECT T.*, CASE T.Active WHEN 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive,"
                          " CASE T.EssenceAccount WHEN 1 THEN 'بدهکار' WHEN 2 THEN 'بستانکار' ELSE 'مهم "
                          "نيست' END AS SEssenceAccount,"
                          " G.CodeGroup, G.NameGroup"
                          " FROM Tbl_Acc_DefineTotal T"
                          " LEFT JOIN Tbl_Acc_DefineGroup G ON G.Company = T.Company AND G.RecNo = T.RefGroup"
                          " WHERE T.Company = ? AND (? = 0 OR T.RefGroup = ?)");
}

QString fMoeinListSql()
{
    QString kinds;
    for (int kind = 0; kind < 13; ++kind)
        kinds += QStringLiteral(", CASE WHEN strpos(M.Formal, '{%1}') > 0 THEN '*' ELSE '-' END AS %2")
                     .arg(kind + 1)
                     .arg(QLatin1String(ChartKindColumns[kind]));
    return QStringLiteral(
               "SELECT M.*, T.CodeTotal, T.NameTotal, Acc.Fun_FormalsMoein(M.Company, M.RecNo) AS Formals,"
               " CASE M.Active WHEN 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive,"
               " CASE M.EssenceAccount WHEN 1 THEN 'بدهکار طي دوره' WHEN 2 THEN 'بستانکار طي دوره'"
               "  WHEN 3 THEN 'بدهکار' WHEN 4 THEN 'بستانکار' ELSE 'مهم نيست' END AS SAEssenceAccount,"
               " CASE M.IndexCash WHEN 1 THEN 'نقدي' WHEN 2 THEN 'غير نقدي' ELSE '' END AS SIndexCash,"
               " CASE M.MoeinType WHEN 1 THEN 'خريد خدمات' WHEN 2 THEN 'ماليات ارزش افزوده خدمات'"
               "  WHEN 3 THEN 'عوارض ارزش افزوده خدمات' WHEN 4 THEN 'ماليات تکليفي' ELSE 'بدون ارتباط' END"
               " AS SMoeinType,"
               " CASE WHEN M.BudgetReporting = 1 THEN '*' ELSE '-' END AS vBudgetReporting") +
           kinds +
           QStringLiteral(" FROM Tbl_Acc_DefineMoein M"
                          " LEFT JOIN Tbl_Acc_DefineTotal T ON T.Company = M.Company AND T.RecNo = M.RefTotal"
                          " WHERE M.Company = ? AND (? = 0 OR M.RefTotal = ?)");
}

ChartImportResult fAccImportTotalRows(const XlsxSheet &sheet, const ChartImportGoOn &goOn)
{
    const int last = fChartLastRow(sheet, {0, 1, 2, 3, 4, 5});
    return fChartImportRows(3, last, goOn, [&](int row) -> QString {
        const QString group = fCellText(sheet, row, 0);
        const QString code = fCellText(sheet, row, 1);
        const QString name = fCellText(sheet, row, 2);
        if (group.isEmpty()) return QStringLiteral("کد گروه حساب ها وارد نشده است");
        QSqlQuery found = fOpenQuery(
            QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineGroup WHERE Company = ? AND CodeGroup = ?"),
            {Session.CompanyCode, group});
        if (!found.next()) return QStringLiteral("کد گروه حساب ها نامعتبر است");
        const int refGroup = found.value(0).toInt();
        if (code.isEmpty()) return QStringLiteral("کد حساب کل وارد نشده است");
        if (name.isEmpty()) return QStringLiteral("عنوان حساب کل وارد نشده است");
        if (const QString error = fTotalCodeError(code, group); !error.isEmpty()) return error;
        if (fChartExists(
                QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = ?"),
                {Session.CompanyCode, code}))
            return QStringLiteral(" کد حساب کل \" ") + code + QStringLiteral(" \" قبلا در سیستم وارد شده");
        if (fChartExists(
                QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineTotal WHERE Company = ? AND NameTotal = ?"),
                {Session.CompanyCode, name}))
            return QStringLiteral(" عنوان حساب کل \" ") + name + QStringLiteral(" \" قبلا در سیستم وارد شده");
        int essence = 0;
        if (!fChartChoice(fCellText(sheet, row, 5), 2, essence))
            return QStringLiteral("ماهیت حساب نامعتبر است");
        const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineTotal"));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DefineTotal (RecNo, Company, CodeTotal, NameTotal, NameTotalEN,"
                     " Active, RefGroup, EssenceAccount) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {recNo, Session.CompanyCode, code, name, fCellText(sheet, row, 3),
                  fChartYes(fCellText(sheet, row, 4)) ? 1 : 0, refGroup, essence});
        return {};
    });
}

ChartImportResult fAccImportMoeinRows(const XlsxSheet &sheet, const QString &totalCode, bool &layoutOk,
                                      const ChartImportGoOn &goOn)
{
    const QList<ExportColumn> columns = fMoeinExportColumns();
    layoutOk = true;
    for (int column = 0; column < 25 && layoutOk; ++column) {
        const QString title = fCellText(sheet, 2, column);
        if (title.isEmpty()) break;
        layoutOk = QString(title).remove(u'*') == QString(columns[column].caption).remove(u'*');
    }
    if (!layoutOk) return {};
    const int last = fChartLastRow(sheet, {0, 1, 2, 4, 7});
    return fChartImportRows(3, last, goOn, [&](int row) -> QString {
        const QString kol = fCellText(sheet, row, 0);
        const QString code = fCellText(sheet, row, 1);
        const QString name = fCellText(sheet, row, 2);
        if (kol.isEmpty()) return QStringLiteral(" کد حساب کل وارد نشده است");
        QSqlQuery found = fOpenQuery(
            QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineTotal WHERE Company = ? AND CodeTotal = ?"),
            {Session.CompanyCode, kol});
        if (!found.next()) return QStringLiteral("کد حساب کل نامعتبر می باشد");
        const int refTotal = found.value(0).toInt();
        if (code.isEmpty()) return QStringLiteral(" کد وارد نشده است");
        if (name.isEmpty()) return QStringLiteral(" عنوان وارد نشده است");
        if (fCellText(sheet, row, 4).isEmpty()) return QStringLiteral(" کد ماهیت حساب وارد نشده است");
        if (fCellText(sheet, row, 7).isEmpty()) return QStringLiteral(" کد نوع مبادلات وارد نشده است");
        if (!totalCode.isEmpty() && code.left(Session.AccLenTotal) != totalCode)
            return QStringLiteral("کد کل باید ") + ChartQuote + totalCode + ChartQuote +
                   QStringLiteral(" باشد.");
        if (const QString error = fMoeinCodeError(code, kol); !error.isEmpty()) return error;
        if (fChartExists(
                QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND CodeMoein = ?"),
                {Session.CompanyCode, code}))
            return QStringLiteral(" کد \" ") + code + QStringLiteral(" \" قبلا در سیستم وارد شده");
        int essence = 0, cash = 0, moeinType = 0;
        if (!fChartChoice(fCellText(sheet, row, 4), 4, essence))
            return QStringLiteral(" کد ماهیت حساب نامعتبر است");
        if (!fChartChoice(fCellText(sheet, row, 7), 2, cash))
            return QStringLiteral(" کد نوع مبادلات نامعتبر است");
        if (!fChartChoice(fCellText(sheet, row, 9), 4, moeinType))
            return QStringLiteral(" کد ارتباط با خريد خدمات نامعتبر است");
        QString formal;
        for (int kind = 1; kind <= 13; ++kind)
            if (fCellText(sheet, row, 10 + kind) == QLatin1String("*"))
                formal += QStringLiteral("{%1}").arg(kind);
        const int recNo = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_DefineMoein"));
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, RefTotal, CodeMoein, NameMoein,"
                           " NameMoeinEN, EssenceAccount, Formal, Active, IsDetection, BudgetReporting,"
                           " IndexCash, MoeinType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {recNo, Session.CompanyCode, refTotal, code, name, fCellText(sheet, row, 3), essence, formal,
             fChartYes(fCellText(sheet, row, 6)) ? 1 : 0, fChartYes(fCellText(sheet, row, 24)) ? 1 : 0,
             fChartYes(fCellText(sheet, row, 25)) ? 1 : 0, cash, moeinType});
        return {};
    });
}
