#include "designer/Unit_Fin_DefaultBooklet.h"

#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "designer/Unit_Fin_Elements.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
int number(const QStringList &f, int i)
{
    return f.value(i).trimmed().toInt();
}
bool flag(const QStringList &f, int i)
{
    const QString v = f.value(i).trimmed();
    return v == u"1" || v.compare(u"True", Qt::CaseInsensitive) == 0;
}
QStringList lines(const QString &text)
{
    QStringList list;
    for (const QString &line : text.split(u'\n'))
        if (!line.trimmed().isEmpty()) list << line.trimmed();
    return list;
}
} // namespace

TFinPage pParseDefaultPage(const QString &line)
{
    const QStringList f = line.split(u',');
    TFinPage p;
    p.PageName = f.value(0);
    p.NoteNumber = f.value(1);
    p.PaperKind = f.value(2).trimmed();
    p.PageOrientation = f.value(3).trimmed();
    p.PageNo = number(f, 4);
    p.DefFontName = f.value(5);
    p.DefFontSize = number(f, 6);
    p.DefFontColor = number(f, 7);
    p.DefFontStyle = f.value(8);
    p.PageTitle = f.value(9);
    return p;
}

TFinComponent pParseDefaultComponent(const QString &line)
{
    // ",key,PageNo,...," : the first field is the empty one before the leading comma.
    const QStringList f = line.split(u',');
    TFinComponent c;
    c.CurrentComponentID = number(f, 1);
    c.PageNo = number(f, 2);
    c.cClassName = f.value(3).trimmed();
    c.cLeft = number(f, 4);
    c.cTop = number(f, 5);
    c.cWidth = number(f, 6);
    c.cHeight = number(f, 7);
    c.cName = f.value(8);
    c.cCaption = f.value(9);
    c.cHint = f.value(10);
    c.cFontName = f.value(11);
    c.cFontSize = number(f, 12);
    c.cFontStyle = f.value(13);
    c.cFontColor = number(f, 14);
    c.cConstValue = f.value(15).trimmed().toLongLong();
    c.cLineStyle = f.value(16).trimmed();
    c.cGroupID = f.value(17).trimmed().toLongLong();
    c.IsRadix = flag(f, 18);
    c.Refrence_cID_Radix = number(f, 19);
    c.IsCompareYear = flag(f, 20);
    return c;
}

TFinTemplate fParseDefaultTemplate(const QString &pages, const QString &components, const QString &sums)
{
    TFinTemplate t;
    for (const QString &line : lines(pages))
        t.pages << pParseDefaultPage(line);
    for (const QString &line : lines(components)) {
        const TFinComponent c = pParseDefaultComponent(line);
        if (c.CurrentComponentID) t.components << c;
    }
    for (const QString &line : lines(sums)) {
        const QStringList f = line.split(u',');
        bool a = false, b = false;
        const int result = f.value(0).trimmed().toInt(&a);
        const int item = f.value(1).trimmed().toInt(&b);
        if (a && b) t.sums << TFinTemplateSum{result, item, number(f, 2) < 0 ? -1 : 1};
    }
    return t;
}

bool pCreateDefaultBooklet(int reportId, const TFinTemplate &layout, TFinMergeResult *result)
{
    TFinMergeResult r;
    try {
        TransactionScope scope;
        // Two merges of one booklet wait for each other, so the second sees the first one's pages.
        pExecSQL(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('Fin_Reports.Default'), ?)"),
                 {reportId});
        QHash<int, int> pageOf;    // page number -> new page
        QHash<int, qint64> copyOf; // template key -> new element
        for (const TFinPage &p : layout.pages) {
            QSqlQuery q = fOpenQuery(
                QStringLiteral(
                    "INSERT INTO Fin_Pages (Company, ReportID, PageName, NoteNumber, PaperKind, "
                    "PageOrientation, "
                    "PageNo, DefFontName, DefFontSize, DefFontColor, DefFontStyle, PageTitle) SELECT "
                    "r.CompanyID, r.ReportID, ?, NULLIF(?, ''), COALESCE(NULLIF(?, ''), 'A4'), "
                    "COALESCE(NULLIF(?, ''), 'P'), ?, NULLIF(?, ''), NULLIF(?, 0), ?, NULLIF(?, ''), "
                    "NULLIF(?, '') FROM Fin_Reports r WHERE r.ReportID = ? AND NOT EXISTS (SELECT 1 FROM "
                    "Fin_Pages p WHERE p.ReportID = r.ReportID AND p.PageNo = ?) RETURNING PageID"),
                {p.PageName, p.NoteNumber, p.PaperKind, p.PageOrientation, p.PageNo, p.DefFontName,
                 p.DefFontSize, p.DefFontColor, p.DefFontStyle, p.PageTitle, reportId, p.PageNo});
            if (!q.next()) continue; // the booklet has this page number: its page stays as it is
            pageOf.insert(p.PageNo, q.value(0).toInt());
            ++r.pages;
        }
        for (const TFinComponent &c : layout.components) {
            if (!pageOf.contains(c.PageNo)) continue;
            TComponentData d;
            d.Flag = QStringLiteral("Insert");
            d.Page_ID = pageOf.value(c.PageNo);
            d._ClassName = c.cClassName;
            d._Left = c.cLeft;
            d._Top = c.cTop;
            d._Width = c.cWidth;
            d._Height = c.cHeight;
            d._Caption = c.cCaption;
            d._Hint = c.cHint;
            d._FontName = c.cFontName;
            d._FontSize = c.cFontSize;
            d._FontStyle = c.cFontStyle;
            d._FontColor = c.cFontColor;
            d._LineStyle = c.cLineStyle;
            d._GroupID = c.cGroupID;
            d._IsRadix = c.IsRadix;
            d._IsCompareYear = c.IsCompareYear;
            copyOf.insert(c.CurrentComponentID, fInsertComponentRow(d));
            if (c.cConstValue)
                pExecSQL(QStringLiteral("UPDATE Fin_Components SET cConstValue = ?, DataKind = 'C' WHERE "
                                        "ComponentID = ?"),
                         {c.cConstValue, copyOf.value(c.CurrentComponentID)});
            ++r.elements;
        }
        // A reference the server's rules refuse (not a base element of another page of the year kind) is
        // left out; the rest of the merge stands.
        for (const TFinComponent &c : layout.components)
            if (copyOf.contains(c.CurrentComponentID) && copyOf.contains(c.Refrence_cID_Radix))
                fExecSQL(
                    QStringLiteral("UPDATE Fin_Components SET Refrence_cID_Radix = ?, DataKind = 'R' WHERE "
                                   "ComponentID = ?"),
                    {copyOf.value(c.Refrence_cID_Radix), copyOf.value(c.CurrentComponentID)});
        for (const TFinTemplateLine &l : layout.lines) {
            if (!copyOf.contains(l.element)) continue;
            pExecSQL(
                QStringLiteral("INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, CodeMoein, "
                               "CodeFormal, Add_Minus) SELECT Company, ComponentID, ?, ?, '', ? FROM "
                               "Fin_Components WHERE ComponentID = ?"),
                {l.codeTotal, l.codeMoein, l.addMinus, copyOf.value(l.element)});
            pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = 'F' WHERE ComponentID = ?"),
                     {copyOf.value(l.element)});
            ++r.lines;
        }
        // A Moein that requires detail accounts counts only through them.
        if (r.lines) fSqlValue(QStringLiteral("SELECT dbo.SP_Fin_RefreshDetailLines(?)"), {reportId});
        for (const TFinTemplateSum &s : layout.sums) {
            if (!copyOf.contains(s.result) || !copyOf.contains(s.item)) continue;
            pExecSQL(
                QStringLiteral("INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus) SELECT "
                               "Company, ComponentID, ?, ? FROM Fin_Components WHERE ComponentID = ?"),
                {copyOf.value(s.item), s.addMinus, copyOf.value(s.result)});
            pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = 'S' WHERE ComponentID = ?"),
                     {copyOf.value(s.result)});
            ++r.sums;
        }
        scope.commit();
    } catch (const SqlError &e) {
        r = {};
        r.error = e.text;
        if (result) *result = r;
        return false;
    }
    if (result) *result = r;
    return true;
}

namespace {
// One column of a statement: a year heading over its two value columns, then rows from the top down, each
// rowHeight high (the labels' and boxes' own height stays). The page's pixels are the sheet's (A4 at 96 dpi).
class StatementColumn
{
public:
    using Boxes = QPair<int, int>; // this year's box, the comparison year's

    StatementColumn(TFinTemplate &layout, int &key, int pageNo, int labelLeft, int labelWidth, int current,
                    int compare, int rowHeight)
        : m_layout(layout), m_key(key), m_pageNo(pageNo), m_labelLeft(labelLeft), m_labelWidth(labelWidth),
          m_current(current), m_compare(compare), m_rowHeight(rowHeight)
    {
        add(QStringLiteral("TLabel"), m_current, m_y, BoxWidth, 24, QStringLiteral("13X2"), {}, true);
        add(QStringLiteral("TLabel"), m_compare, m_y, BoxWidth, 24, QStringLiteral("13X1"), {}, true);
        m_y += m_rowHeight;
    }

    void heading(const QString &text)
    {
        m_y += 6;
        add(QStringLiteral("TLabel"), m_labelLeft, m_y, m_labelWidth, 24, text, {}, true);
        m_y += m_rowHeight;
    }

    // A row reading the general account's Moeins on one side.
    Boxes account(const TFinChartAccount &account, int addMinus)
    {
        const Boxes boxes = row(account.nameTotal, false);
        for (const QString &moein : account.moeins)
            for (int box : {boxes.first, boxes.second})
                m_layout.lines << TFinTemplateLine{box, account.codeTotal, moein, addMinus};
        return boxes;
    }

    // A row adding others up.
    Boxes sum(const QString &caption, const QList<Boxes> &items, bool bold = false)
    {
        const Boxes boxes = row(caption, bold);
        for (const Boxes &item : items) {
            m_layout.sums << TFinTemplateSum{boxes.first, item.first, 1};
            m_layout.sums << TFinTemplateSum{boxes.second, item.second, 1};
        }
        return boxes;
    }

    // A sum under a line (a double line under the column's last total).
    Boxes total(const QString &caption, const QList<Boxes> &items, bool last = false)
    {
        line(false);
        const Boxes boxes = sum(caption, items, true);
        if (last) line(true);
        return boxes;
    }

    // How far down the column has come.
    int bottom() const { return m_y; }

private:
    static constexpr int BoxWidth = 90;

    int add(const QString &className, int left, int top, int width, int height, const QString &caption,
            const QString &hint, bool bold, bool compareYear = false, const QString &lineStyle = {})
    {
        m_layout.components << TFinComponent{.CurrentComponentID = ++m_key,
                                             .PageNo = m_pageNo,
                                             .cClassName = className,
                                             .cLeft = left,
                                             .cTop = top,
                                             .cWidth = width,
                                             .cHeight = height,
                                             .cCaption = caption,
                                             .cHint = hint,
                                             .cFontName = QStringLiteral("Tahoma"),
                                             .cFontSize = className == u"THPanel" ? 8 : 10,
                                             .cFontStyle = bold ? QStringLiteral("Bold") : QString(),
                                             .cLineStyle = lineStyle,
                                             .IsCompareYear = compareYear};
        return m_key;
    }

    Boxes row(const QString &caption, bool bold)
    {
        add(QStringLiteral("TLabel"), m_labelLeft, m_y, m_labelWidth, 24, caption, {}, bold);
        const int current =
            add(QStringLiteral("THPanel"), m_current, m_y + 2, BoxWidth, 20, {}, caption, false);
        const int compare = add(QStringLiteral("THPanel"), m_compare, m_y + 2, BoxWidth, 20, {},
                                caption + QStringLiteral(" مقايسه اي"), false, true);
        m_y += m_rowHeight;
        return {current, compare};
    }

    void line(bool dbl)
    {
        add(QStringLiteral("TLine"), m_compare, m_y, m_current + BoxWidth - m_compare, dbl ? 6 : 2, {}, {},
            false, false, dbl ? QStringLiteral("DblLineH") : QStringLiteral("LineH"));
        m_y += dbl ? 8 : 4;
    }

    TFinTemplate &m_layout;
    int &m_key;
    int m_pageNo, m_labelLeft, m_labelWidth, m_current, m_compare, m_rowHeight;
    int m_y = 20;
};

// The groups' sections of one column, each a row per account and its total; the totals' boxes.
QList<StatementColumn::Boxes> fSections(StatementColumn &column, const QList<const TFinChartGroup *> &groups,
                                        int addMinus)
{
    QList<StatementColumn::Boxes> totals;
    for (const TFinChartGroup *g : groups) {
        column.heading(g->name);
        QList<StatementColumn::Boxes> rows;
        for (const TFinChartAccount &a : g->accounts)
            rows << column.account(a, addMinus);
        totals << column.total(QStringLiteral("جمع ") + g->name, rows);
    }
    return totals;
}

// The income statement (page 3, portrait) and the balance sheet (page 2, landscape: assets on the right
// half, liabilities and equity on the left) from the chart, their rows of the heights given; how far down
// each page's longest column comes. Every account reads its balance on its column's side, revenues and
// costs alike on the credit side, so a column's total is the plain sum of its rows and the sheet's two
// totals agree whatever the chart's natures say.
QPair<int, int> fChartStatements(TFinTemplate &layout, const QList<TFinChartGroup> &chart, int sheetRow,
                                 int incomeRow)
{
    QList<const TFinChartGroup *> debit, credit, profit;
    for (const TFinChartGroup &g : chart)
        if (!g.accounts.isEmpty()) (g.profitAndLoss ? profit : g.creditSide ? credit : debit) << &g;
    int key = 0;
    StatementColumn income(layout, key, 3, 500, 260, 400, 290, incomeRow);
    const StatementColumn::Boxes net =
        income.total(QStringLiteral("سود (زيان) خالص"), fSections(income, profit, -1), true);

    StatementColumn assets(layout, key, 2, 780, 300, 670, 560, sheetRow);
    assets.heading(QStringLiteral("دارايي ها:"));
    assets.total(QStringLiteral("جمع دارايي ها"), fSections(assets, debit, 1), true);

    StatementColumn equity(layout, key, 2, 250, 290, 140, 30, sheetRow);
    equity.heading(QStringLiteral("بدهي ها و حقوق صاحبان سهام:"));
    QList<StatementColumn::Boxes> totals = fSections(equity, credit, -1);
    totals << equity.sum(QStringLiteral("سود (زيان) سال"), {net});
    equity.total(QStringLiteral("جمع بدهي ها و حقوق صاحبان سهام"), totals, true);
    return {qMax(assets.bottom(), equity.bottom()), income.bottom()};
}

// The statements laid out in rows of 28 pixels, closer (down to 22) where a long chart would run past the
// foot of the page under its heading.
void pChartStatements(TFinTemplate &layout, const QList<TFinChartGroup> &chart)
{
    constexpr int Row = 28, Closest = 22, SheetRoom = 620, IncomeRoom = 950;
    TFinTemplate laid = layout;
    const QPair<int, int> bottoms = fChartStatements(laid, chart, Row, Row);
    if (bottoms.first <= SheetRoom && bottoms.second <= IncomeRoom) {
        layout = laid;
        return;
    }
    const auto closer = [&](int bottom, int room) {
        return bottom <= room ? Row : qMax(Closest, Row * room / bottom);
    };
    fChartStatements(layout, chart, closer(bottoms.first, SheetRoom), closer(bottoms.second, IncomeRoom));
}
} // namespace

QList<TFinChartGroup> fStatementChart(int company)
{
    // Natures: a general account's 1 debtor, 2 creditor; a Moein's 1 and 3 debtor, 2 and 4 creditor.
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT g.RecNo, g.NameGroup, g.TypeAccount, t.CodeTotal, t.NameTotal, m.CodeMoein, "
            "CASE WHEN t.EssenceAccount = 2 THEN 1 WHEN t.EssenceAccount = 1 THEN -1 ELSE 0 END + CASE WHEN "
            "m.EssenceAccount IN (2, 4) THEN 1 WHEN m.EssenceAccount IN (1, 3) THEN -1 ELSE 0 END FROM "
            "Tbl_Acc_DefineGroup g JOIN Tbl_Acc_DefineTotal t ON t.Company = g.Company AND t.RefGroup = "
            "g.RecNo JOIN Tbl_Acc_DefineMoein m ON m.Company = t.Company AND m.RefTotal = t.RecNo WHERE "
            "g.Company = ? AND g.TypeAccount IN (0, 1) ORDER BY g.CodeGroup, g.RecNo, t.CodeTotal, "
            "m.CodeMoein"),
        {company});
    QList<TFinChartGroup> chart;
    QList<int> natures;
    int group = -1;
    while (q.next()) {
        if (chart.isEmpty() || q.value(0).toInt() != group) {
            group = q.value(0).toInt();
            TFinChartGroup g;
            g.name = q.value(1).toString().trimmed();
            g.profitAndLoss = q.value(2).toInt() == 1;
            chart << g;
            natures << 0;
        }
        TFinChartGroup &g = chart.last();
        const QString code = q.value(3).toString();
        if (g.accounts.isEmpty() || g.accounts.last().codeTotal != code)
            g.accounts << TFinChartAccount{code, q.value(4).toString().trimmed(), {}};
        g.accounts.last().moeins << q.value(5).toString();
        natures.last() += q.value(6).toInt();
    }
    for (int i = 0; i < chart.size(); ++i) {
        chart[i].creditSide = !chart[i].profitAndLoss && natures[i] > 0;
        chart[i].natureGiven = chart[i].profitAndLoss || natures[i] != 0;
    }
    return chart;
}

QStringList fGroupsWithoutNature(int reportId)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CompanyID FROM Fin_Reports WHERE ReportID = ?"), {reportId});
    QStringList groups;
    if (q.next())
        for (const TFinChartGroup &g : fStatementChart(q.value(0).toInt()))
            if (!g.natureGiven && !g.accounts.isEmpty()) groups << g.name;
    return groups;
}

TFinTemplate fDefaultBookletTemplate(int reportId)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CompanyID, ReportTitle FROM Fin_Reports WHERE ReportID = ?"), {reportId});
    if (!q.next()) return {};
    return fDefaultBookletTemplate(fStatementChart(q.value(0).toInt()), q.value(1).toString());
}

TFinTemplate fDefaultBookletTemplate(const QList<TFinChartGroup> &chart, const QString &bookletTitle)
{
    // The statutory booklet's 35 pages with their names, note numbers, orientations and fonts; page 11
    // holds the three lines of its own that the booklet is known by.
    static const char *const pages =
        "مقدمه,,A4,P,1,B Nazanin,14,0,,\n"
        "ترازنامه,,A4,L,2,B Nazanin,14,0,,\n"
        "صورت سود و زيان,,A4,P,3,B Nazanin,14,0,,\n"
        "صورت سود و زيان جامع,,A4,P,4,B Nazanin,14,0,,\n"
        "صورت جريان وجوه نقد,,A4,P,5,B Nazanin,14,0,,\n"
        "تاريخچه فعاليت - مبناي تهيه صورتهاي مالي,1و2,A4,P,6,B Nazanin,14,0,,\n"
        "عدم ارائه صورتهاي مالي تلفيقي- خلاصه اهم رويه هاي حسابداري,3و4,A4,P,7,B Nazanin,14,0,,\n"
        "ادامه يادداشت 4,4-2 الي 3,A4,P,8,B Nazanin,14,0,,\n"
        "ادامه يادداشت 4,4-3-2,A4,P,9,B Nazanin,14,0,,\n"
        "ادامه يادداشت 4 - موجودي نقد,4-4الي 6و5,A4,P,10,B Nazanin,14,0,,\n"
        "سرمايه گذاريهاي کوتاه مدت,6,A4,P,11,B Nazanin,14,0,,\n"
        "حسابها و اسناد دريافتني تجاري - ساير حسابها و اسناد دريافتني,8و7,A4,P,12,B Nazanin,14,0,,\n"
        "موجودي مواد و کالا,9,A4,P,13,B Nazanin,14,0,,\n"
        "سفارشات و پيش پرداخت ها,10,A4,P,14,B Nazanin,14,0,,\n"
        "داراييهاي ثابت مشهود,11,A4,L,15,B Nazanin,14,0,,\n"
        "ادامه يادداشت 11 - داراييهاي نامشهود,11-1و12,A4,P,16,B Nazanin,14,0,,\n"
        "سرمايه گذاريهاي بلند مدت ,13,A4,P,17,B Nazanin,14,0,,\n"
        "ساير داراييها - حسابها و اسناد پرداختني تجاري,14و15,A4,P,18,B Nazanin,14,0,,\n"
        "ساير حسابها و اسناد پرداختني - پيش دريافتها,16و17,A4,P,19,B Nazanin,14,0,,\n"
        "ذخيره ماليات,18,A4,L,20,B Nazanin,14,0,,\n"
        "سود سهام پرداختني - تسهيلات مالي دريافتي,19و20,A4,P,21,B Nazanin,14,0,,\n"
        "ادامه يادداشت 20,20-ب الي د,A4,P,22,B Nazanin,14,0,,\n"
        "حسابها و اسناد پرداختني بلند مدت,21,A4,P,23,B Nazanin,14,0,,\n"
        "ذخيره مزاياي پايان خدمت کارکنان - سرمايه - اندوخته قانوني,22و23و24,A4,P,24,B Nazanin,14,0,,\n"
        "ساير اندوخته ها - فروش خالص و درآمد ارائه خدمات,25و26,A4,P,25,B Nazanin,14,0,,\n"
        "ادامه يادداشت 26,26-1الي3,A4,P,26,B Nazanin,14,0,,\n"
        "بهاي تمام شده کالاي فروش رفته و خدمات ارائه شده,27,A4,P,27,B Nazanin,14,0,,\n"
        "ادامه يادداشت 27,27-2الي3,A4,P,28,B Nazanin,14,0,,\n"
        "هزينه هاي فروش اداري وعمومي - خالص ساير درآمدهاو هزينه هاي عملياتي,28و29,A4,P,29,B Nazanin,14,0,,\n"
        "هزينه هاي مالي - خالص ساير درآمدها و هزينه هاي غير عملياتي,30و31,A4,P,30,B Nazanin,14,0,,\n"
        "تعديلات سنواتي,32,A4,P,31,B Nazanin,14,0,,\n"
        "صورت تطبيق سود عملياتي - مبادلات غير نقدي,33و34,A4,P,32,B Nazanin,14,0,,\n"
        "تعهدات و بدهيهاي احتمالي,35,A4,P,33,Tahoma,10,0,,\n"
        "رويدادهاي بعد از تاريخ ترازنامه - معاملات با اشخاص وابسته,36و37,A4,P,34,B Nazanin,14,0,,\n"
        "سود انباشته در پايان سال - وضعيت ارزي,38و39,A4,P,35,B Nazanin,14,0,,\n";
    static const char *const components =
        ",37746,11,TLabel,529,195,233,33,Label_37746_GrpID0,سرمايه گذاريهاي سريع المعامله دربازار:,,B "
        "Nazanin,14,,0,0,,0,0,0,1,\n"
        ",37749,11,THPanel,400,269,90,20,Panel_37749_GrpID0,,اوراق مشاركت ,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",37750,11,THPanel,290,269,90,20,Panel_37750_GrpID0,,اوراق مشاركت  مقايسه "
        "اي,Tahoma,8,,0,0,,0,0,0,1,\n";
    TFinTemplate layout = fParseDefaultTemplate(QString::fromUtf8(pages), QString::fromUtf8(components), {});
    pChartStatements(layout, chart);
    // The statements are headed by their own names between the company and the period; the notes keep
    // the booklet's title.
    const QStringList title = bookletTitle.split(u'#');
    for (TFinPage &p : layout.pages) {
        if (p.PageNo == 1 || !p.NoteNumber.isEmpty()) continue;
        QStringList heading{title.value(0).trimmed(), p.PageName.trimmed(), title.value(2).trimmed()};
        heading.removeAll(QString());
        p.PageTitle = heading.join(u'#');
    }
    return layout;
}
