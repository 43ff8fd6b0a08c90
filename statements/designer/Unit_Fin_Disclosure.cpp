#include "designer/Unit_Fin_Disclosure.h"

#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "designer/Unit_Fin_Elements.h"
#include "designer/Unit_Fin_Evaluation.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A definition written under the disclosure's transaction: its refusal ends the whole disclosure.
void pRequire(bool ok, const QString &error)
{
    if (!ok) throw SqlError(error);
}

qint64 fElement(int page, const QString &className, int left, int top, int width, int height,
                const QString &caption, const QString &hint, qint64 group, bool compareYear,
                const QString &lineStyle = {})
{
    TComponentData d;
    d.Flag = QStringLiteral("Insert");
    d.Page_ID = page;
    d._ClassName = className;
    d._Left = left;
    d._Top = top;
    d._Width = width;
    d._Height = height;
    d._Caption = caption;
    d._Hint = hint;
    d._FontName = QStringLiteral("Tahoma");
    d._FontSize = className == u"TLabel" ? 10 : 8;
    d._GroupID = group;
    d._IsCompareYear = compareYear;
    d._LineStyle = lineStyle;
    return fInsertComponentRow(d);
}
} // namespace

int fDiscloseNote(int componentId, QString *error)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT c.cClassName, COALESCE(c.DataKind, ''), c.IsCompareYear, p.ReportID, "
                       "COALESCE(c.cHint, '') FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = "
                       "c.PageID WHERE c.ComponentID = ?"),
        {componentId});
    const auto refuse = [error](const QString &why) {
        if (error) *error = why;
        return 0;
    };
    if (!q.next()) return refuse(QStringLiteral("برای دسترسی به خصوصیات ، ابتدا باید تغییرات را ذخیره کنید"));
    if (q.value(0).toString() != u"THPanel")
        return refuse(QStringLiteral("دستور افشا فقط برای فرمولها قابل اجراست"));
    const DataKind kind = fDataKind(q.value(1).toString());
    if (kind == DataKind::Reference)
        return refuse(QStringLiteral("دستور افشاء برای فرمول هایی که از یادداشت میخوانند قابل اجرا نیست"));
    if (kind != DataKind::Formula) return refuse(QStringLiteral("دستور افشا فقط برای فرمولها قابل اجراست"));
    const bool compareYear = q.value(2).toInt() == 1;
    const int reportId = q.value(3).toInt();
    const QString name = q.value(4).toString();
    try {
        TFin_Evaluation evaluation(reportId);
        evaluation.pLoadBalances();
        const std::optional<Money> level = evaluation.fLevel(componentId);
        const QList<TFin_FormulaRow> rows = evaluation.fFormulaRows(componentId, level);
        QList<TFin_FormulaRow> gathered;
        if (level)
            for (const TFin_FormulaRow &r : evaluation.fFormulaRows(componentId))
                if (r.amount <= *level) gathered << r;

        TransactionScope scope;
        QSqlQuery page = fOpenQuery(
            QStringLiteral(
                "INSERT INTO Fin_Pages (Company, ReportID, PageName, NoteNumber, PaperKind, PageOrientation, "
                "PageNo, DefFontName, DefFontSize, DefFontColor, DefFontStyle, PageTitle) SELECT Company, "
                "ReportID, left(PageName || ' ( ' || ? || ' - افشاء شده )', 1000), NoteNumber, PaperKind, "
                "'L', PageNo, DefFontName, DefFontSize, DefFontColor, DefFontStyle, PageTitle FROM "
                "Fin_Pages WHERE PageID = (SELECT PageID FROM Fin_Components WHERE ComponentID = ?) "
                "RETURNING PageID"),
            {name, componentId});
        if (!page.next()) throw SqlError(QStringLiteral("صفحه این عنصر یافت نشد."));
        const int newPage = page.value(0).toInt();
        const qint64 group = QTime::currentTime().toString(QStringLiteral("HHmmsszzz")).toLongLong();
        constexpr int TextRight = 1000, BoxLeft = 600;
        int top = 60;
        fElement(newPage, QStringLiteral("TLabel"), TextRight - 120, top, 120, 33,
                 QStringLiteral("عنوان تفضیلی"), {}, group, compareYear);
        fElement(newPage, QStringLiteral("TLabel"), BoxLeft, top, 90, 33, QStringLiteral("مقدار"), {}, group,
                 compareYear);
        fElement(newPage, QStringLiteral("TLine"), BoxLeft, top + 33, 90, 2, {}, {}, group, false,
                 QStringLiteral("LineH"));
        QList<TSumItem> items;
        for (const TFin_FormulaRow &r : rows) {
            if (r.amount == Money() && r.calcId) continue;
            top += 38;
            const bool other = r.calcId == 0;
            const QString title = other ? r.codeTotal : !r.codeFormal.isEmpty() ? r.nameFormal : r.nameMoein;
            fElement(newPage, QStringLiteral("TLabel"), TextRight - 300, top, 300, 33, title, {}, group,
                     compareYear);
            const qint64 box = fElement(newPage, QStringLiteral("THPanel"), BoxLeft, top + 6, 90, 20, {},
                                        title, group, compareYear);
            QList<TFormulaLine> lines;
            for (const TFin_FormulaRow &g : other ? gathered : QList<TFin_FormulaRow>{r})
                lines << TFormulaLine{g.codeTotal, g.codeMoein, g.codeFormal, {}, {}, g.addMinus};
            QString why;
            pRequire(fSetFormula(int(box), lines, &why), why);
            items << TSumItem{int(box), 1, 0};
        }
        top += 38;
        fElement(newPage, QStringLiteral("TLabel"), TextRight - 120, top, 120, 33, QStringLiteral("جمع"), {},
                 group, compareYear);
        const qint64 sumId = fElement(newPage, QStringLiteral("THPanel"), BoxLeft, top + 6, 90, 20, {},
                                      QStringLiteral("جمع"), group, compareYear);
        pExecSQL(QStringLiteral("UPDATE Fin_Components SET IsRadix = 1 WHERE ComponentID = ?"), {sumId});
        fElement(newPage, QStringLiteral("TLine"), BoxLeft, top + 35, 90, 6, {}, {}, group, false,
                 QStringLiteral("DblLineH"));
        QString why;
        pRequire(fSetSum(int(sumId), items, &why), why);
        // The disclosed box reads the sum now; its own lines and level go.
        pExecSQL(QStringLiteral("DELETE FROM Fin_Calculation WHERE ComponentID = ?"), {componentId});
        pExecSQL(QStringLiteral("DELETE FROM Fin_CompRelation WHERE cParent_ID = ?"), {componentId});
        pRequire(fSetReference(componentId, int(sumId), &why), why);
        scope.commit();
        return newPage;
    } catch (const SqlError &e) {
        return refuse(e.text);
    }
}
