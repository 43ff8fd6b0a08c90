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

TFinTemplate fDefaultBookletTemplate()
{
    // The statutory booklet's 35 pages with their names, note numbers, orientations and fonts. Of their
    // elements the balance sheet (page 2) and the income statement (page 3) are ours, each row with this
    // year's and the comparison year's box and the totals summed from the rows above them; page 11 holds
    // the three lines of its own that the booklet is known by. The account formulas are the accountant's.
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
        ",1,2,TLabel,400,60,90,33,,13X2,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",2,2,TLabel,290,60,90,33,,13X1,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",3,2,TLabel,560,95,200,33,,دارايي ها:,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",4,2,TLabel,560,130,200,33,,موجودي نقد,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",5,2,THPanel,400,136,90,20,,,موجودي نقد,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",6,2,THPanel,290,136,90,20,,,موجودي نقد مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",7,2,TLabel,560,165,200,33,,حسابهاي دريافتني تجاري,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",8,2,THPanel,400,171,90,20,,,حسابهاي دريافتني تجاري,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",9,2,THPanel,290,171,90,20,,,حسابهاي دريافتني تجاري مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",10,2,TLine,290,198,200,2,,,,,0,,0,0,LineH,0,0,0,0,\n"
        ",11,2,TLabel,560,205,200,33,,جمع دارايي ها,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",12,2,THPanel,400,211,90,20,,,جمع دارايي ها,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",13,2,THPanel,290,211,90,20,,,جمع دارايي ها مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",14,2,TLine,290,238,200,6,,,,,0,,0,0,DblLineH,0,0,0,0,\n"
        ",15,2,TLabel,500,260,260,33,,بدهي ها و حقوق صاحبان سهام:,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",16,2,TLabel,560,295,200,33,,حسابهاي پرداختني تجاري,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",17,2,THPanel,400,301,90,20,,,حسابهاي پرداختني تجاري,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",18,2,THPanel,290,301,90,20,,,حسابهاي پرداختني تجاري مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",19,2,TLabel,560,330,200,33,,سرمايه,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",20,2,THPanel,400,336,90,20,,,سرمايه,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",21,2,THPanel,290,336,90,20,,,سرمايه مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",22,2,TLine,290,363,200,2,,,,,0,,0,0,LineH,0,0,0,0,\n"
        ",23,2,TLabel,500,370,260,33,,جمع بدهي ها و حقوق صاحبان سهام,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",24,2,THPanel,400,376,90,20,,,جمع بدهي ها و حقوق صاحبان سهام,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",25,2,THPanel,290,376,90,20,,,جمع بدهي ها و حقوق صاحبان سهام مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",26,2,TLine,290,403,200,6,,,,,0,,0,0,DblLineH,0,0,0,0,\n"
        ",31,3,TLabel,400,60,90,33,,13X2,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",32,3,TLabel,290,60,90,33,,13X1,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",33,3,TLabel,560,95,200,33,,درآمد فروش,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",34,3,THPanel,400,101,90,20,,,درآمد فروش,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",35,3,THPanel,290,101,90,20,,,درآمد فروش مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",36,3,TLabel,500,130,260,33,,بهاي تمام شده کالاي فروش رفته,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",37,3,THPanel,400,136,90,20,,,بهاي تمام شده کالاي فروش رفته,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",38,3,THPanel,290,136,90,20,,,بهاي تمام شده کالاي فروش رفته مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",39,3,TLine,290,163,200,2,,,,,0,,0,0,LineH,0,0,0,0,\n"
        ",40,3,TLabel,560,170,200,33,,سود ناخالص,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",41,3,THPanel,400,176,90,20,,,سود ناخالص,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",42,3,THPanel,290,176,90,20,,,سود ناخالص مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",43,3,TLabel,500,205,260,33,,هزينه هاي اداري و عمومي,,Tahoma,10,,0,0,,0,0,0,0,\n"
        ",44,3,THPanel,400,211,90,20,,,هزينه هاي اداري و عمومي,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",45,3,THPanel,290,211,90,20,,,هزينه هاي اداري و عمومي مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",46,3,TLine,290,238,200,2,,,,,0,,0,0,LineH,0,0,0,0,\n"
        ",47,3,TLabel,560,245,200,33,,سود عملياتي,,Tahoma,10,Bold,0,0,,0,0,0,0,\n"
        ",48,3,THPanel,400,251,90,20,,,سود عملياتي,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",49,3,THPanel,290,251,90,20,,,سود عملياتي مقايسه اي,Tahoma,8,,0,0,,0,0,0,1,\n"
        ",50,3,TLine,290,278,200,6,,,,,0,,0,0,DblLineH,0,0,0,0,\n"
        ",37746,11,TLabel,529,195,233,33,Label_37746_GrpID0,سرمايه گذاريهاي سريع المعامله دربازار:,,B "
        "Nazanin,14,,0,0,,0,0,0,1,\n"
        ",37749,11,THPanel,400,269,90,20,Panel_37749_GrpID0,,اوراق مشاركت ,Tahoma,8,,0,0,,0,0,0,0,\n"
        ",37750,11,THPanel,290,269,90,20,Panel_37750_GrpID0,,اوراق مشاركت  مقايسه "
        "اي,Tahoma,8,,0,0,,0,0,0,1,\n";
    static const char *const sums =
        "12,5,1,\n12,8,1,\n13,6,1,\n13,9,1,\n24,17,1,\n24,20,1,\n25,18,1,\n25,21,1,\n"
        "41,34,1,\n41,37,-1,\n42,35,1,\n42,38,-1,\n48,41,1,\n48,44,-1,\n49,42,1,\n"
        "49,45,-1,\n";
    return fParseDefaultTemplate(QString::fromUtf8(pages), QString::fromUtf8(components),
                                 QString::fromUtf8(sums));
}
