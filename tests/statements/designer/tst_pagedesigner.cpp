#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Collection.h"
#include "designer/Unit_Fin_DefaultBooklet.h"
#include "designer/Unit_Fin_DesignER.h"
#include "designer/Unit_Fin_DesignHistory.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_PagePrint.h"
#include "designer/Unit_Fin_SearchMoeinFormal.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The page designer as an accountant uses it, run as a user's own role: a page designed from nothing,
// saved, reopened with its amounts and printed to PDF (read back with pdftotext against the evaluation);
// every step undone and redone; saves that write each element once, in one transaction or not at all;
// the clipboard, also with forged or foreign contents; the default booklet's merge; the booklet print.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 5;   // statements and their changes, company 1
constexpr int OtherCompany = 8; // the same rights in company 2

QString value(const QString &sql, const QVariantList &values = {})
{
    return UserRoles::fValue(sql, values);
}

int newPage(int report, const QString &name, int pageNo = 1, int company = 1)
{
    return VoucherTest::value(
               QStringLiteral("INSERT INTO Fin_Pages (Company, ReportID, PageName, PageNo, "
                              "PageTitle) VALUES (?, ?, ?, ?, ?) RETURNING PageID"),
               QVariantList{company, report, name, pageNo, QString(name + QStringLiteral("#سال 13X2"))})
        .toInt();
}

QString row(qint64 id)
{
    return value(
        QStringLiteral(
            "SELECT concat(PageID, '|', cClassName, '|', cLeft, '|', cTop, '|', cWidth, '|', "
            "cHeight, '|', cCaption, '|', cHint, '|', cGroupID) FROM Fin_Components WHERE ComponentID = ?"),
        {id});
}
} // namespace

class tst_PageDesigner : public QObject
{
    Q_OBJECT

    int report = 0, report2 = 0;

    void pAs(int user)
    {
        QCOMPARE(UserRoles::fConnectAs(user == OtherCompany ? 2 : 1, user, Password), QString());
        Session.UserCode = user;
        Session.CompanyCode = user == OtherCompany ? 2 : 1;
    }

    // The element just created on the sheet, by its caption or hint.
    qint64 saved(int page, const QString &text)
    {
        return value(
                   QStringLiteral("SELECT ComponentID FROM Fin_Components WHERE PageID = ? AND (cCaption = ? "
                                  "OR cHint = ?)"),
                   {page, text, text})
            .toLongLong();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fExecText(VoucherTest::mainDb(),
                      QStringLiteral(
                          "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), "
                          "(2, 'دو') ON CONFLICT DO NOTHING;"
                          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                          "StartFiscalYear, EndFiscalYear) VALUES (9000, 1, '1402', '1402/01/01', "
                          "'1402/12/29'), (9001, 1, '1403', '1403/01/01', '1403/12/30'), (9100, 2, '1403', "
                          "'1403/01/01', '1403/12/30');"))
                .ok());
        report = VoucherTest::value(
                     QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                                    "CurrentFiscalYear_RecNo, PreviousFiscalYear_RecNo, CurrentEndDate, "
                                    "ReportTitle) VALUES (1, 'صورت ها', 1, 9001, 9000, 14031230, 'شرکت یک') "
                                    "RETURNING ReportID"))
                     .toInt();
        report2 = VoucherTest::value(
                      QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                                     "CurrentFiscalYear_RecNo, CurrentEndDate) VALUES (2, 'دیگر', 1, 9100, "
                                     "14031230) RETURNING ReportID"))
                      .toInt();
        UserRoles::pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {550, 552, 4082});
        UserRoles::pAddUser(OtherCompany, QStringLiteral("دیگری"), Password, {550, 552, 4082}, 2);
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        pAs(Accountant);
    }

    // A page from nothing: two titles, two value boxes, a line and a double line; the moves written once
    // with their last place; reopened, given amounts, shown and printed to PDF with those amounts.
    void designSaveReopenPrint()
    {
        const int page = newPage(report, QStringLiteral("ترازنامه"));
        qint64 cash = 0, total = 0;
        {
            TForm_Fin_DesignER designer(page);
            QVERIFY(!designer.fDesignMode());
            QCOMPARE(designer.SheetSize, QSizeF(800, 1110));
            QCOMPARE(designer.ReportTitle, QStringLiteral("ترازنامه\nسال 13X2"));
            QVERIFY(designer.pSetDesignMode(true));
            // No placement mark yet: nothing is made, the user is told where to click.
            designer.Action_Label->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().value(0),
                     QStringLiteral("لطفا ابتدا با کلیک روی صفحه سفید ، محل ایجاد عنصر را مشخص کنید"));
            QCOMPARE(designer.History.HistoryAry.size(), 0);
            designer.pSetPin(QPointF(760, 100));
            designer.pCommitTyped(QStringLiteral("NL"), QStringLiteral("موجودی نقد"));
            designer.pCommitTyped(QStringLiteral("NL"), QString()); // blank: nothing, the mark still moves
            designer.pCommitTyped(QStringLiteral("NL"), QStringLiteral("جمع دارایی ها، سال 13X2"));
            QCOMPARE(designer.fPin(), QPointF(760, 100 + 3 * 34));
            const qint64 box = designer.CreatePanelProc(400, 106, QStringLiteral("نقد"));
            const qint64 sum = designer.CreatePanelProc(400, 174, QStringLiteral("جمع"));
            const qint64 line = designer.CreateLineProc(300, 160, TLineStyle::lsTop, QSizeF(200, 40));
            const qint64 dbl = designer.CreateLineProc(300, 200, TLineStyle::lsTopBottom, QSizeF(200, 1));
            // A line's thickness is its style's whatever the mouse did.
            QCOMPARE(designer.fElement(line)->_Height, 2);
            QCOMPARE(designer.fElement(dbl)->_Height, 6);
            QVERIFY(box < 0 && sum < 0);
            for (int x : {410, 420, 430})
                designer.pSetGeometry(box, QRect(x, 106, 90, 20));
            QVERIFY(designer.IsChangeDesign);
            QVERIFY(designer.fSave(false));
            QVERIFY(!designer.IsChangeDesign);
            // Saved and read again: the keys are the rows'.
            QCOMPARE(value(QStringLiteral("SELECT string_agg(cClassName, ',' ORDER BY cClassName) FROM "
                                          "Fin_Components WHERE PageID = ?"),
                           {page}),
                     QStringLiteral("THPanel,THPanel,TLabel,TLabel,TLine,TLine"));
            cash = saved(page, QStringLiteral("نقد"));
            total = saved(page, QStringLiteral("جمع"));
            QCOMPARE(row(cash), QStringLiteral("%1|THPanel|430|106|90|20||نقد|0").arg(page));
            QVERIFY(designer.fItem(cash));
            // Three moves of one element, one write.
            for (int x : {440, 450, 460})
                designer.pSetGeometry(cash, QRect(x, 106, 90, 20));
            TSaveSummary summary;
            QVERIFY(fSaveHistory(designer.History, &summary));
            QCOMPARE(summary.updated, 1);
            QCOMPARE(summary.inserted, 0);
            QCOMPARE(row(cash), QStringLiteral("%1|THPanel|460|106|90|20||نقد|0").arg(page));
        }
        QString error;
        QVERIFY(fSetConstant(int(cash), 1250000, &error));
        QVERIFY(fSetSum(int(total), {{int(cash), 1, 0}, {int(cash), 1, 0}}, &error));

        TForm_Fin_DesignER designer(page, true);
        QVERIFY(ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("F5")));
        QCOMPARE(designer.History.HistoryAry.size(), 6);
        designer.RefreshValues();
        TFin_Evaluation evaluation(report);
        QCOMPARE(designer.fShownValue(cash), evaluation.Calculation_Recursive(int(cash)));
        QCOMPARE(designer.fShownValue(total), QStringLiteral(" 2,500,000"));
        // The box's tooltip is its name and amount; the waiting text is gone and the designer usable again.
        QCOMPARE(designer.fItem(total)->toolTip(), designer.fElement(total)->_Hint + QStringLiteral(" =  2,500,000"));
        QVERIFY(designer.isEnabled());
        QVERIFY(designer.LabelHint->isHidden());

        // Printed from view mode only.
        ReportEngine print;
        QVERIFY(designer.pSetDesignMode(true));
        QVERIFY(!designer.fPreparePrint(print, &error));
        QVERIFY(designer.pSetDesignMode(false));
        QVERIFY2(designer.fPreparePrint(print, &error), qPrintable(error));
        QCOMPARE(print.prepare(), 1);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        QVERIFY(print.exportPdf(pdf, &error));
        const QString text = fPdfText(pdf);
        for (const QString &expected :
             {QStringLiteral("1,250,000"), QStringLiteral("2,500,000"),
              fFoldedText(QStringLiteral("موجودی نقد")), fFoldedText(QStringLiteral("ترازنامه"))})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
        // A reprint builds the page again: one header, one footer.
        QVERIFY(designer.fPreparePrint(print, &error));
        QCOMPARE(print.prepare(), 1);
        QCOMPARE(print.pageTexts(0).count(QStringLiteral("ترازنامه\nسال 13X2")), 1);
    }

    // Each step undone shows the sheet as it was before it, and redone as after; a save after undoing
    // writes what the sheet shows.
    void undoRestoresEachStep()
    {
        const int page = newPage(report, QStringLiteral("یادداشت"), 2);
        TForm_Fin_DesignER designer(page);
        designer.pSetDesignMode(true);
        const qint64 box = designer.CreatePanelProc(100, 100, QStringLiteral("الف"));
        designer.pSetGeometry(box, QRect(150, 100, 90, 20));
        designer.pSetGeometry(box, QRect(150, 100, 120, 30));
        designer.pSelect({box});
        designer.pSetCompareYear(true);
        // The element menu's delete asks; No keeps the box.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        designer.Action_DelComponent->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("تمام عناصر انتخاب شده حذف خواهند شد . آیا مطمئن هستید؟ ")});
        QVERIFY(designer.fItem(box));
        designer.pDeleteSelected();
        QVERIFY(!designer.fItem(box));
        const QList<QString> states{QStringLiteral("150,100,120,30,1"), QStringLiteral("150,100,120,30,0"),
                                    QStringLiteral("150,100,90,20,0"), QStringLiteral("100,100,90,20,0"),
                                    QString()};
        const auto shown = [&] {
            const auto d = designer.fElement(box);
            if (!d) return QString();
            const QGraphicsItem *item = designer.fItem(box);
            if (!item || item->pos() != QPointF(d->_Left, d->_Top)) return QStringLiteral("sheet differs");
            return QStringLiteral("%1,%2,%3,%4,%5")
                .arg(d->_Left)
                .arg(d->_Top)
                .arg(d->_Width)
                .arg(d->_Height)
                .arg(int(d->_IsCompareYear));
        };
        for (const QString &state : states) {
            QVERIFY(designer.Action_Undo->isEnabled());
            designer.Action_Undo->trigger();
            QCOMPARE(shown(), state);
        }
        QVERIFY(!designer.Action_Undo->isEnabled());
        QVERIFY(!designer.IsChangeDesign);
        for (qsizetype i = states.size() - 2; i >= 0; --i) {
            designer.Action_Redo->trigger();
            QCOMPARE(shown(), states[i]);
        }
        designer.Action_Redo->trigger();
        QCOMPARE(shown(), QString()); // deleted again
        // Back to the first move, then saved: that is what is written.
        for (int i = 0; i < 3; ++i)
            designer.Action_Undo->trigger();
        QCOMPARE(shown(), states[2]);
        TSaveSummary summary;
        QVERIFY(fSaveHistory(designer.History, &summary));
        QCOMPARE(summary.inserted, 1);
        QCOMPARE(row(saved(page, QStringLiteral("الف"))),
                 QStringLiteral("%1|THPanel|150|100|90|20||الف|0").arg(page));
        // A change after an undo drops the steps undone.
        designer.pSetGeometry(box, QRect(10, 10, 90, 20));
        QVERIFY(!designer.Action_Redo->isEnabled());
    }

    // What a save counts and refuses: an element made and deleted writes nothing; an item of a sum stays;
    // a refused write leaves every row and the history as they were.
    void saveWritesAllOrNothing()
    {
        const int page = newPage(report, QStringLiteral("یادداشت ۲"), 3);
        QString error;
        const int item =
            VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, "
                                              "cHint) VALUES (1, ?, 'THPanel', 'قلم') RETURNING "
                                              "ComponentID"),
                               {page})
                .toInt();
        const int sum =
            VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, "
                                              "cHint) VALUES (1, ?, 'THPanel', 'جمع') RETURNING "
                                              "ComponentID"),
                               {page})
                .toInt();
        QVERIFY(fSetSum(sum, {{item, 1, 0}}, &error));
        {
            TForm_Fin_DesignER designer(page);
            designer.pSetDesignMode(true);
            const qint64 once = designer.CreatePanelProc(10, 10, QStringLiteral("موقت"));
            designer.pSelect({once, item});
            designer.pDeleteSelected();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(designer.fSave(true));
            QCOMPARE(ScriptedResponder::shownTexts().last(),
                     QStringLiteral(" تعداد 1 عنصر حذف شدند و  \n تعداد 1 عنصر غیر قابل حذف هستند "));
            QVERIFY(designer.fItem(item)); // back after the reload
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Components WHERE PageID = ?"), {page}),
                     QStringLiteral("2"));
        }
        // The sum and its item deleted together both go.
        {
            TForm_Fin_DesignER designer(page);
            designer.pSetDesignMode(true);
            designer.pSelect({item, sum});
            designer.pDeleteSelected();
            TSaveSummary summary;
            QVERIFY(fSaveHistory(designer.History, &summary));
            QCOMPARE(summary.deleted, 2);
            QCOMPARE(summary.refused, 0);
        }
        TForm_Fin_DesignER designer(page);
        designer.pSetDesignMode(true);
        const qint64 kept = designer.CreatePanelProc(10, 10, QStringLiteral("ماندنی"));
        QVERIFY(designer.fSave(false));
        const qint64 keptId = saved(page, QStringLiteral("ماندنی"));
        designer.pSetGeometry(keptId, QRect(300, 300, 90, 20));
        designer.pSetPin(QPointF(700, 50));
        designer.pCommitTyped(QStringLiteral("NL"), QString(5000, u'ب')); // longer than the column takes
        QVERIFY(!designer.fSave(false));
        QVERIFY(ScriptedResponder::shownTexts().last().startsWith(QStringLiteral("تغییرات ذخیره نشد:")));
        QCOMPARE(row(keptId), QStringLiteral("%1|THPanel|10|10|90|20||ماندنی|0").arg(page));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Components WHERE PageID = ?"), {page}),
                 QStringLiteral("1"));
        QVERIFY(designer.IsChangeDesign);
        QCOMPARE(designer.fElement(keptId)->_Left, 300);
        Q_UNUSED(kept);
        // Cancel on leaving design mode keeps the mode and the changes.
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        QVERIFY(!designer.pSetDesignMode(false));
        QVERIFY(designer.fDesignMode());
        QVERIFY(designer.IsChangeDesign);
        // No drops them: the page as saved.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(designer.pSetDesignMode(false));
        QCOMPARE(designer.fElement(keptId)->_Left, 10);
    }

    // Alignment and sizes follow the last element picked; one member of a group brings the group.
    void alignSizeAndGroup()
    {
        const int page = newPage(report, QStringLiteral("ابزار"), 4);
        TForm_Fin_DesignER designer(page);
        designer.pSetDesignMode(true);
        const qint64 a = designer.CreatePanelProc(10, 10, QStringLiteral("a"));
        const qint64 b = designer.CreatePanelProc(200, 50, QStringLiteral("b"));
        const qint64 c = designer.CreatePanelProc(400, 90, QStringLiteral("c"));
        designer.pSetGeometry(c, QRect(400, 90, 150, 40));
        designer.pSelect({a, b, c});
        designer.SameSizeSelected(true, false);
        QCOMPARE(designer.fElement(a)->_Width, 150);
        QCOMPARE(designer.fElement(b)->_Height, 20);
        designer.AlignSelected(Qt::RightEdge);
        QCOMPARE(designer.fElement(a)->_Left + designer.fElement(a)->_Width, 550);
        designer.AlignSelected(Qt::BottomEdge);
        QCOMPARE(designer.fElement(b)->_Top + designer.fElement(b)->_Height, 130);
        designer.pSelect({a, b});
        designer.pSetGroup(true);
        designer.pSelect({});
        designer.pSelect({b});
        QCOMPARE(designer.fSelected().size(), 2);
        designer.pSetGroup(false);
        designer.pSelect({b});
        QCOMPARE(designer.fSelected(), QList<qint64>{b});
    }

    // The clipboard carries any text intact; a paste of copies lands 10 pixels right and down in one new
    // group; forged or foreign contents do nothing; a cut moves the rows with their definitions, only the
    // user's company's.
    void clipboard()
    {
        const int from = newPage(report, QStringLiteral("مبدا"), 5);
        const int to = newPage(report, QStringLiteral("مقصد"), 6);
        TForm_Fin_DesignER source(from);
        source.pSetDesignMode(true);
        source.pSetPin(QPointF(700, 40));
        const QString tricky = QStringLiteral("جمع، \"کل\", 1;DROP TABLE Fin_Pages,\n");
        source.pCommitTyped(QStringLiteral("NL"), tricky);
        const qint64 box = source.CreatePanelProc(100, 100, QStringLiteral("کادر"));
        QVERIFY(source.fSave(false));
        const qint64 title = saved(from, tricky);
        const qint64 saved_box = saved(from, QStringLiteral("کادر"));
        QVERIFY(title > 0 && box < 0);
        QString error;
        QVERIFY(fSetConstant(int(saved_box), 77, &error));

        source.pSelect({title, saved_box});
        source.pCopy(false);
        TForm_Fin_DesignER target(to);
        target.pSetDesignMode(true);
        QVERIFY(target.Action_Paste->isEnabled());
        target.pPaste();
        QCOMPARE(target.fSelected().size(), 2);
        const TComponentData copy = *target.fElement(target.fSelected().first());
        QCOMPARE(copy._Caption, tricky);
        QCOMPARE(copy._Left, source.fElement(title)->_Left + 10);
        QCOMPARE(copy._Top, source.fElement(title)->_Top + 10);
        QVERIFY(copy._GroupID != 0);
        QCOMPARE(target.fElement(target.fSelected().last())->_GroupID, copy._GroupID);
        QVERIFY(target.fSave(false));
        QCOMPARE(
            value(QStringLiteral("SELECT count(*) FROM Fin_Components WHERE PageID = ? AND cCaption = ?"),
                  {to, tricky}),
            QStringLiteral("1"));
        // A pasted box has no kind of its own.
        QCOMPARE(
            value(QStringLiteral("SELECT COALESCE(DataKind, 'none') FROM Fin_Components WHERE PageID = ? AND "
                                 "cHint = 'کادر'"),
                  {to}),
            QStringLiteral("none"));

        // Text that only looks like the designer's, and a damaged document, are not ours.
        auto *forged = new QMimeData;
        forged->setText(QStringLiteral("CutFromDesigner\n1;DROP TABLE Fin_Pages,\n"));
        QApplication::clipboard()->setMimeData(forged);
        QVERIFY(!fReadDesignClipboard(QApplication::clipboard()->mimeData()).valid);
        auto *damaged = new QMimeData;
        damaged->setData(FinDesignerMime, "{\"mode\":\"cut\",\"elements\":[{\"id\":\"1;DROP");
        QVERIFY(!fReadDesignClipboard(damaged).valid);
        delete damaged;
        const QString pages = value(QStringLiteral("SELECT count(*) FROM Fin_Pages"));
        target.pPaste();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Pages")), pages);

        // A cut moves the box with its constant.
        source.pSelect({saved_box});
        source.pCopy(true);
        target.pPaste();
        QCOMPARE(
            value(QStringLiteral("SELECT concat(PageID, '|', DataKind, '|', cConstValue) FROM Fin_Components "
                                 "WHERE ComponentID = ?"),
                  {saved_box}),
            QStringLiteral("%1|C|77").arg(to));
        QVERIFY(target.fItem(saved_box));

        // Another company's element named in a cut is not seen, so it does not move.
        pAs(OtherCompany);
        const int foreignPage = newPage(report2, QStringLiteral("دیگر"), 1, 2);
        const int foreign = VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, "
                                                              "cClassName) VALUES (2, ?, 'TLabel') RETURNING "
                                                              "ComponentID"),
                                               {foreignPage})
                                .toInt();
        pAs(Accountant);
        QCOMPARE(fMoveCutElements({foreign, -5}, to, &error), 0);
        QCOMPARE(value(QStringLiteral("SELECT PageID FROM Fin_Components WHERE ComponentID = ?"), {foreign}),
                 QString::number(foreignPage));
        // Nor does the user's own element move onto another company's page.
        QCOMPARE(fMoveCutElements({saved_box}, foreignPage, &error), 0);
        QCOMPARE(row(saved_box).section(u'|', 0, 0), QString::number(to));
    }

    // The merge of a template of our own: pages the booklet has keep their content and the template's sums
    // that name them are left out; note references point to the new copies; a second merge adds nothing.
    void defaultBookletMerged()
    {
        const int booklet =
            VoucherTest::value(
                QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                               "CurrentFiscalYear_RecNo, CurrentEndDate) VALUES (1, 'پیش فرض', 1, "
                               "9001, 14031230) RETURNING ReportID"))
                .toInt();
        const int own = newPage(booklet, QStringLiteral("صفحه خودم"), 1);
        const TFinTemplate layout = fParseDefaultTemplate(
            QStringLiteral("اول,,A4,P,1,Tahoma,10,0,,\nدوم,2,A4,L,2,B Nazanin,14,0,,\nسوم,3,A4,P,3,,,,,\n"),
            QStringLiteral(",10,1,THPanel,1,1,90,20,,,a,,8,,0,0,,0,0,0,0,\n"
                           ",20,2,THPanel,1,1,90,20,,,b,,8,,0,5,,0,0,0,0,\n"
                           ",21,2,THPanel,1,30,90,20,,,c,,8,,0,0,,0,1,0,1,\n"
                           ",22,3,THPanel,1,60,90,20,,,d,,8,,0,0,,0,0,21,1,\n"
                           ",30,3,TLine,1,1,200,2,,,,,0,,0,0,LineH,0,0,0,0,\n"
                           ",31,3,THPanel,1,90,90,20,,,e,,8,,0,0,,0,0,0,0,\n"
                           "not a line\n"),
            QStringLiteral("21,20,1,\n31,10,1,\n31,22,-1,\nx,1,1,\n"));
        QCOMPARE(layout.components.size(), 6);
        QCOMPARE(layout.sums.size(), 3);
        TFinMergeResult result;
        QVERIFY2(pCreateDefaultBooklet(booklet, layout, &result), qPrintable(result.error));
        QCOMPARE(result.pages, 2);
        QCOMPARE(result.elements, 5);
        QCOMPARE(result.sums, 2); // the one naming page 1's element is left out
        QCOMPARE(value(QStringLiteral(
                           "SELECT string_agg(PageName || ':' || PageNo || PageOrientation, ',' ORDER BY "
                           "PageNo) FROM Fin_Pages WHERE ReportID = ?"),
                       {booklet}),
                 QStringLiteral("صفحه خودم:1P,دوم:2L,سوم:3P"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Components WHERE PageID = ?"), {own}),
                 QStringLiteral("0"));
        const QString b =
            value(QStringLiteral("SELECT c.ComponentID FROM Fin_Components c JOIN Fin_Pages p USING "
                                 "(PageID) WHERE p.ReportID = ? AND c.cHint = 'c'"),
                  {booklet});
        QCOMPARE(
            value(QStringLiteral("SELECT concat(c.DataKind, '|', c.Refrence_cID_Radix) FROM Fin_Components c "
                                 "JOIN Fin_Pages p USING (PageID) WHERE p.ReportID = ? AND c.cHint = 'd'"),
                  {booklet}),
            QStringLiteral("R|") + b);
        QCOMPARE(
            value(QStringLiteral("SELECT concat(DataKind, '|', IsRadix, IsCompareYear) FROM Fin_Components "
                                 "WHERE ComponentID = ?"),
                  {b}),
            QStringLiteral("S|11"));
        QCOMPARE(
            value(QStringLiteral("SELECT concat(c.DataKind, '|', c.cConstValue) FROM Fin_Components c JOIN "
                                 "Fin_Pages p USING (PageID) WHERE p.ReportID = ? AND c.cHint = 'b'"),
                  {booklet}),
            QStringLiteral("C|5"));
        QVERIFY(pCreateDefaultBooklet(booklet, layout, &result));
        QCOMPARE(result.pages + result.elements + result.sums, 0);

        // The booklet shipped, in a company without a chart yet: the 35 statutory pages with their notes,
        // orientations and fonts, the balance sheet's total of its liabilities and equity holding the year's
        // profit of the income statement (the figures over a chart: tst_defaultbooklet).
        const int shipped =
            VoucherTest::value(
                QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                               "CurrentFiscalYear_RecNo, PreviousFiscalYear_RecNo, CurrentEndDate) "
                               "VALUES (1, 'نمونه', 1, 9001, 9000, 14031230) RETURNING ReportID"))
                .toInt();
        QVERIFY(pCreateDefaultBooklet(shipped, fDefaultBookletTemplate(shipped), &result));
        QCOMPARE(result.pages, 35);
        QCOMPARE(result.sums, 4);
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT string_agg(PageNo || PageOrientation || ':' || COALESCE(NoteNumber, '') "
                      "|| ':' || DefFontName || DefFontSize, ' ' ORDER BY PageNo) FROM Fin_Pages "
                      "WHERE ReportID = ? AND PageNo IN (1, 2, 15, 22, 33)"),
                  {shipped}),
            QStringLiteral("1P::B Nazanin14 2L::B Nazanin14 15L:11:B Nazanin14 22P:20-ب الي د:B Nazanin14 "
                           "33P:35:Tahoma10"));
        QCOMPARE(value(QStringLiteral("SELECT PageName FROM Fin_Pages WHERE ReportID = ? AND PageNo = 17"),
                       {shipped}),
                 QStringLiteral("سرمايه گذاريهاي بلند مدت "));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(c.cClassName || ':' || COALESCE(NULLIF(c.cHint, ''), "
                                 "c.cCaption) || ':' "
                                 "|| c.IsCompareYear, '|' ORDER BY c.ComponentID) FROM Fin_Components c JOIN "
                                 "Fin_Pages p USING (PageID) WHERE p.ReportID = ? AND p.PageNo = 11"),
                  {shipped}),
            QStringLiteral("TLabel:سرمايه گذاريهاي سريع المعامله دربازار::1|THPanel:اوراق مشاركت :0|"
                           "THPanel:اوراق مشاركت  مقايسه اي:1"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Fin_Components c JOIN Fin_Pages p USING (PageID) "
                                      "WHERE p.ReportID = ? AND c.DataKind = 'S'"),
                       {shipped}),
                 QStringLiteral("4"));
    }

    // The collection dialog's presets and paste, and the table it makes: columns from the mark leftwards,
    // texts right-aligned, value boxes of each year, lines under the heading and the total, one group.
    void collectionTable()
    {
        const TCollectionLayout one = fCollectionPreset(1, 5);
        QCOMPARE(one.bodyRows.size(), 5);
        QCOMPARE(one.bodyRows[0].size(), 3);
        QCOMPARE(one.bodyRows[4][1].text, QStringLiteral("فرمول سال جاری"));
        QCOMPARE(one.bodyRows[4][2].kind, int(ckCompareYear));
        const auto pasted = fPastedCells(QStringLiteral("الف\t \tج\nد\n"));
        QCOMPARE(pasted.size(), 2);
        QCOMPARE(pasted[0][1].text, QStringLiteral("-"));
        QCOMPARE(pasted[1].size(), 3);
        QCOMPARE(pasted[1][1].text, QString());
        TForm_Fin_Collection dialog;
        dialog.RadioGroupColumns->button(1)->click();
        dialog.SpinEditRowCount->setValue(7);
        QCOMPARE(dialog.fLayout().bodyRows[6][2].kind, int(ckCompareYear));
        dialog.StringGridCollection->item(0, 0)->setText(QStringLiteral("بانک"));
        QCOMPARE(dialog.fLayout().bodyRows[0][1].text, QStringLiteral("بانک جاری"));
        QVERIFY(!dialog.IsOK);
        // The fixed presets leave only their text columns to pick and edit; the one-line editor writes
        // the picked cell, which names its row's boxes.
        QVERIFY(!(dialog.StringGridCollection->item(0, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(dialog.StringGridCollection->item(6, 0)->flags() & Qt::ItemIsEditable);
        dialog.StringGridCollection->setCurrentCell(1, 0);
        dialog.EditView->setFocus();
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("صندوق"));
        QApplication::sendEvent(dialog.EditView, &typed);
        QCOMPARE(dialog.fLayout().bodyRows[1][0].text, QStringLiteral("صندوق"));
        QCOMPARE(dialog.fLayout().bodyRows[1][2].text, QStringLiteral("صندوق مقایسه ای"));
        dialog.RadioGroupColumns->button(2)->click();
        QVERIFY(dialog.StringGridCollection->item(0, 1)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(dialog.StringGridCollection->item(0, 2)->flags() & Qt::ItemIsEditable));
        dialog.StringGridCollection->item(0, 0)->setText(QStringLiteral("بانک"));
        QCOMPARE(dialog.fLayout().bodyRows[0][2].text, QStringLiteral("بانک"));
        QCOMPARE(dialog.fLayout().bodyRows[0][3].text, QStringLiteral("بانک مقایسه ای"));
        QCOMPARE(dialog.StringGridHeader->columnWidth(1), 100);
        dialog.RadioGroupColumns->button(1)->click();
        // Pasted into the heading or the total, the first line alone, in the free preset.
        for (QTableWidget *grid : {dialog.StringGridHeader, dialog.StringGridSum}) {
            dialog.pPaste(grid, QStringLiteral("الف\tب\tج\nد\n"));
            QCOMPARE(dialog.RadioGroupColumns->checkedId(), 3);
            const TCollectionLayout l = dialog.fLayout();
            const QList<TCollectionCell> row = grid == dialog.StringGridHeader ? l.headerRow : l.sumRow;
            QCOMPARE(row.size(), 3);
            QCOMPARE(row[2].text, QStringLiteral("ج"));
            QCOMPARE(l.bodyRows.size(), 7);
            QCOMPARE(l.bodyRows[0].size(), 3);
        }
        const QString wide = QStringLiteral("وجوه نقد و معادل های نقد در پایان دوره مالی");
        dialog.pPaste(dialog.StringGridCollection, wide + QStringLiteral("\tالف"));
        QVERIFY(dialog.StringGridCollection->columnWidth(0) >=
                dialog.StringGridCollection->fontMetrics().horizontalAdvance(wide) + 30);
        QCOMPARE(dialog.StringGridCollection->columnWidth(1), 100);
        dialog.pPaste(dialog.StringGridCollection, QStringLiteral("نقد\t\t\nبانک\t\t\nسایر\t\t"));
        dialog.StringGridSum->setItem(0, 0, new QTableWidgetItem(QStringLiteral("جمع")));
        // A cell and a column of value boxes take their row's title.
        dialog.pSetCellKind(dialog.StringGridCollection, 1, 1, ckCurrentYear);
        dialog.pSetColumnKind(2, ckCompareYear);
        TCollectionLayout l = dialog.fLayout();
        QCOMPARE(l.bodyRows[1][1].text, QStringLiteral("بانک"));
        QCOMPARE(l.bodyRows[1][1].kind, int(ckCurrentYear));
        QCOMPARE(l.bodyRows[0][1].kind, int(ckText));
        QCOMPARE(l.bodyRows[2][2].text, QStringLiteral("سایر مقایسه ای"));
        QCOMPARE(l.headerRow[2].text, QStringLiteral("-"));
        QCOMPARE(l.sumRow[2].text, QStringLiteral("جمع مقایسه ای"));
        QCOMPARE(l.sumRow[2].kind, int(ckCompareYear));
        // A row removed keeps the others in order; a column removed goes from all three grids.
        dialog.pDeleteRow(dialog.StringGridCollection, 0);
        l = dialog.fLayout();
        QCOMPARE(l.bodyRows.size(), 2);
        QCOMPARE(l.bodyRows[0][1].text, QStringLiteral("بانک"));
        QCOMPARE(l.bodyRows[1][2].kind, int(ckCompareYear));
        QCOMPARE(dialog.SpinEditRowCount->value(), 2);
        dialog.pDeleteColumn(dialog.StringGridCollection, 1);
        l = dialog.fLayout();
        QCOMPARE(dialog.SpinEditColCount->value(), 2);
        QCOMPARE(l.bodyRows[0][1].text, QStringLiteral("بانک مقایسه ای"));
        QCOMPARE(l.headerRow.size(), 2);
        QCOMPARE(l.sumRow.size(), 2);
        // The only row left is emptied, not removed.
        dialog.pDeleteRow(dialog.StringGridHeader, 0);
        QCOMPARE(dialog.StringGridHeader->rowCount(), 1);
        QCOMPARE(dialog.fLayout().headerRow[1].text, QString());

        const int page = newPage(report, QStringLiteral("جدول"), 8);
        TForm_Fin_DesignER designer(page);
        designer.pSetDesignMode(true);
        designer.pSetPin(QPointF(700, 100));
        TCollectionLayout table = fCollectionPreset(1, 3);
        for (int r = 0; r < 3; ++r)
            table.bodyRows[r][0].text = QStringLiteral("ردیف %1").arg(r + 1);
        table.bodyRows[1][0]
            .text.clear(); // an empty cell makes nothing; its row's boxes stay in their columns
        table.doubleLine = true;
        const QList<qint64> made = designer.pCreateCollection(table);
        QMap<QString, int> classes;
        QSet<qint64> groups;
        int textRight = 0, currentLeft = 10000, compareLeft = 10000;
        for (qint64 id : made) {
            const TComponentData d = *designer.fElement(id);
            ++classes[d._ClassName];
            groups << d._GroupID;
            if (d._ClassName == u"TLabel" && d._Caption.startsWith(QStringLiteral("ردیف")))
                textRight = qMax(textRight, d._Left + d._Width);
            if (d._ClassName == u"THPanel")
                (d._IsCompareYear ? compareLeft : currentLeft) =
                    qMin(d._IsCompareYear ? compareLeft : currentLeft, d._Left);
        }
        // Two heading titles with their lines, two titles and six boxes in the body, the total's title, two
        // boxes and their double lines.
        QCOMPARE(classes.value(QStringLiteral("TLabel")), 2 + 2 + 1);
        QCOMPARE(classes.value(QStringLiteral("THPanel")), 6 + 2);
        QCOMPARE(classes.value(QStringLiteral("TLine")), 2 + 2);
        QCOMPARE(groups.size(), 1);
        QVERIFY(*groups.begin() != 0);
        QCOMPARE(textRight, 700);
        QVERIFY(currentLeft + 90 < textRight && compareLeft + 90 <= currentLeft);
        QCOMPARE(designer.fSelected().size(), made.size());
        QVERIFY(!designer.fHasPin());
        QVERIFY(designer.fSave(false));
        QCOMPARE(value(QStringLiteral(
                           "SELECT count(DISTINCT cGroupID) || '/' || count(*) FROM Fin_Components WHERE "
                           "PageID = ?"),
                       {page}),
                 QStringLiteral("1/%1").arg(made.size()));
        // Each total adds the three boxes of its year above it, and nothing else.
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT string_agg(concat((SELECT count(*) FROM Fin_FormSum f WHERE f.cSumResultID "
                      "= s.ComponentID), '/', (SELECT count(*) FROM Fin_FormSum f JOIN Fin_Components i "
                      "ON i.ComponentID = f.cItemID WHERE f.cSumResultID = s.ComponentID AND "
                      "i.IsCompareYear = s.IsCompareYear AND i.PageID = s.PageID AND i.ComponentID <> "
                      "s.ComponentID)), ',') FROM Fin_Components s WHERE s.PageID = ? AND s.DataKind = "
                      "'S'"),
                  {page}),
            QStringLiteral("3/3,3/3"));
    }

    // A title's text and a box's name edited in place, undone as a step; moves snap to the grid's points
    // while snapping is on.
    void editInPlaceAndSnap()
    {
        const int page = newPage(report, QStringLiteral("ویرایش"), 9);
        TForm_Fin_DesignER designer(page);
        designer.resize(1300, 700);
        designer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&designer));
        designer.pSetDesignMode(true);
        // Every design command shows at 1366 px: none behind a bar's overflow button.
        QApplication::processEvents();
        for (const QToolBar *bar : designer.findChildren<QToolBar *>()) {
            const auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY2(!more || !more->isVisible(), qPrintable(bar->actions().value(0)->text()));
        }
        const qint64 title = designer.CreateLabelProc(700, 100, QStringLiteral("عنوان"));
        const qint64 box = designer.CreatePanelProc(400, 106, QStringLiteral("نقد"));
        const qint64 line = designer.CreateLineProc(300, 160, TLineStyle::lsTop, QSizeF(200, 2));
        designer.pSelect({title});
        designer.Action_Edit->trigger();
        auto *editor = designer.View->viewport()->findChild<QLineEdit *>(QStringLiteral("TmpEdit"));
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("عنوان"));
        editor->setText(QStringLiteral("عنوان بلندتر از پیش"));
        QTest::keyClick(editor, Qt::Key_Return);
        const TComponentData edited = *designer.fElement(title);
        QCOMPARE(edited._Caption, QStringLiteral("عنوان بلندتر از پیش"));
        QCOMPARE(edited._Left + edited._Width, 700);
        QVERIFY(designer.pCommitEdit(box, QStringLiteral("بانک")));
        QCOMPARE(designer.fElement(box)->_Hint, QStringLiteral("بانک"));
        for (const auto &[id, text] : {std::pair{title, QStringLiteral("  ")},
                                       {line, QStringLiteral("خط")},
                                       {box, QStringLiteral("بانک")}})
            QVERIFY(!designer.pCommitEdit(id, text));
        designer.pUndo();
        designer.pUndo();
        QCOMPARE(designer.fElement(title)->_Caption, QStringLiteral("عنوان"));
        QCOMPARE(designer.fElement(box)->_Hint, QStringLiteral("نقد"));

        designer.Action_Grid->trigger();
        QVERIFY(!designer.GroupBoxGrid->isHidden());
        designer.SpinEditGrid->setValue(10);
        designer.CheckBoxSnapToGrid->setChecked(true);
        QCOMPARE(designer.fSnapSize(), 10);
        QWidget *viewport = designer.View->viewport();
        designer.pSelect({});
        const QPoint from = designer.View->mapFromScene(QPointF(445, 116));
        const QPoint to = from + QPoint(23, 7);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(10, 3));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCOMPARE(designer.fElement(box)->_Left, 420);
        QCOMPARE(designer.fElement(box)->_Top, 110);
        QCOMPARE(designer.fItem(box)->pos(), QPointF(420, 110));
        // Leaving design mode hides the grid; the answer No drops the changes.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(designer.pSetDesignMode(false));
        QVERIFY(designer.GroupBoxGrid->isHidden());
    }

    // Disclosure from the sheet: the box pressed inside its group is the one disclosed, after the question;
    // the new page holds the heading and the sum the box now reads.
    void disclosureFromTheSheet()
    {
        const int page = newPage(report, QStringLiteral("افشا"), 9);
        qint64 box = 0;
        {
            TForm_Fin_DesignER designer(page);
            designer.pSetDesignMode(true);
            const qint64 a = designer.CreatePanelProc(100, 100, QStringLiteral("نقد"));
            const qint64 b = designer.CreatePanelProc(100, 140, QStringLiteral("بانک"));
            designer.pSelect({a, b});
            designer.pSetGroup(true);
            QVERIFY(designer.fSave(false));
            box = saved(page, QStringLiteral("نقد"));
        }
        QString error;
        QVERIFY(fSetFormula(int(box), {{"11", "1101", "", "", "", 1}}, &error));
        TForm_Fin_DesignER designer(page);
        designer.pSetDesignMode(true);
        designer.pSelect({box});
        QCOMPARE(designer.fSelected().size(), 2); // its group came with it
        // Two selected and none pressed: which one is meant is not known.
        QCOMPARE(designer.pDisclose(false), 0);
        QVERIFY(ScriptedResponder::shownTexts().last().startsWith(QStringLiteral("برای اجرای عملیات افشاء")));
        designer.pPressed(QPointF(), box);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QCOMPARE(designer.pDisclose(false), 0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        const int note = designer.pDisclose(false);
        QVERIFY(note);
        QCOMPARE(value(QStringLiteral(
                           "SELECT string_agg(cHint, ',' ORDER BY cTop) FROM Fin_Components WHERE PageID = ? "
                           "AND cClassName = 'THPanel'"),
                       {note}),
                 QStringLiteral("جمع"));
        QCOMPARE(fDataKindText(designer.fElement(box)->_DataKind), QStringLiteral("R"));
    }

    void formalKinds_data()
    {
        QTest::addColumn<QString>("formal");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("kinds 1, 4 and 2") << "{1}{4}{2}"
                                          << "1,2";
        QTest::newRow("none") << ""
                              << "0";
        QTest::newRow("only 4, 5 and 8") << "{4}{5}{8}"
                                         << "0";
    }
    void formalKinds()
    {
        QFETCH(QString, formal);
        QFETCH(QString, kinds);
        QCOMPARE(fFormalKinds(formal), kinds);
    }

    // The boxes whose formula lines name a Moein, narrowed by a detail account; codes are values, never text
    // of the statement.
    void accountSearch()
    {
        const int page = newPage(report, QStringLiteral("جستجو"), 7);
        const auto box = [page](const QString &hint, const QString &formal) {
            const int id =
                VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, "
                                                  "cHint) VALUES (1, ?, 'THPanel', ?) RETURNING ComponentID"),
                                   {page, hint})
                    .toInt();
            QString e;
            fSetFormula(id, {{"11", "1101", formal, "", "", 1}}, &e);
        };
        box(QStringLiteral("نقد علی"), QStringLiteral("501"));
        box(QStringLiteral("نقد رضا"), QStringLiteral("502"));
        TForm_Fin_SearchMoeinFormal search(nullptr, report);
        const auto found = [&](const QString &moein, const QString &formal) {
            search.MyEdit_Moein->setText(moein);
            search.MyEdit_Formal->setText(formal);
            search.Action_Search->trigger();
            QStringList hints;
            for (int r = 0; r < search.ADO_Search.rowCount(); ++r) {
                search.ADO_Search.setRecNo(r + 1);
                hints << search.ADO_Search.value(QStringLiteral("cHint")).toString();
            }
            return hints.join(u',');
        };
        QCOMPARE(found(QStringLiteral("1101"), QString()), QStringLiteral("نقد علی,نقد رضا"));
        QCOMPARE(found(QStringLiteral("1101"), QStringLiteral("502")), QStringLiteral("نقد رضا"));
        QCOMPARE(found(QStringLiteral("1102"), QString()), QString());
        QCOMPARE(found(QStringLiteral("1101' OR '1'='1"), QStringLiteral("' OR 1=1 --")), QString());
    }

    // The booklet's full print: every page in page-number order, each value box as the evaluation gives it;
    // a booklet without pages says so.
    void bookletPrinted()
    {
        const int booklet =
            VoucherTest::value(
                QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                               "CurrentFiscalYear_RecNo, CurrentEndDate, ReportTitle) VALUES (1, "
                               "'چاپی', 1000000, 9001, 14031230, 'عنوان#دوم') RETURNING ReportID"))
                .toInt();
        ReportEngine print;
        QString error;
        QVERIFY(!fBuildBookletPrint(print, booklet, &error));
        QCOMPARE(error, QStringLiteral("این صورت مالی گزارشی ندارد"));
        const int second = newPage(booklet, QStringLiteral("دوم"), 2);
        const int first = newPage(booklet, QStringLiteral("اول"), 1);
        VoucherTest::run(QStringLiteral("UPDATE Fin_Pages SET PageTitle = NULL WHERE PageID = ?"), {first});
        const auto box = [](int page, qint64 value) {
            const int id =
                VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, "
                                                  "cLeft, cTop, cWidth, cHeight) VALUES (1, ?, 'THPanel', "
                                                  "100, 100, 90, 20) RETURNING ComponentID"),
                                   {page})
                    .toInt();
            QString e;
            fSetConstant(id, value, &e);
            return id;
        };
        const int big = box(first, 1500000);
        const int small = box(first, 999999);
        const int minus = box(second, -2600000);
        const int sum = box(second, 0);
        QVERIFY(fSetSum(sum, {{big, 1, 0}, {minus, -1, 0}}, &error));
        QVERIFY2(fBuildBookletPrint(print, booklet, &error), qPrintable(error));
        QCOMPARE(print.prepare(), 2);
        TFin_Evaluation evaluation(booklet);
        const QStringList one = print.pageTexts(0), two = print.pageTexts(1);
        QVERIFY(one.contains(QStringLiteral("عنوان\nدوم")));
        QVERIFY(one.contains(evaluation.Calculation_Recursive(big)));
        QVERIFY(one.contains(QStringLiteral("-")));
        QVERIFY(two.contains(QStringLiteral("( 3 )")) ||
                two.contains(evaluation.Calculation_Recursive(minus)));
        // A subtracted item counts in the print as in the designer.
        QVERIFY(two.contains(evaluation.Calculation_Recursive(sum)));
        QVERIFY(one.contains(QStringLiteral("1")) && two.contains(QStringLiteral("2")));
        Q_UNUSED(small);
    }
};

QTEST_MAIN(tst_PageDesigner)
#include "tst_pagedesigner.moc"
