#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_6020Report.h"
#include "designer/Unit_Fin_6020ReportData.h"
#include "designer/Unit_Fin_ComponentProperty.h"
#include "designer/Unit_Fin_DesignER.h"
#include "designer/Unit_Fin_DesignERData.h"
#include "designer/Unit_Fin_Disclosure.h"
#include "designer/Unit_Fin_Elements.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_GuidMAP.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "ledger/Unit_Acc_AccountPerusal.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QTest>

// A booklet's value boxes of every kind evaluated over a small ledger and checked, to the rial, against
// sums taken straight from the voucher lines; the levels' "other" row; copies, deletes and cycles; and the
// server's rules tried as users' own roles.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 5;   // statements and their changes
constexpr int Viewer = 6;       // statements only, details of Moein 111 hidden
constexpr int Stranger = 7;     // no statement right
constexpr int OtherCompany = 8; // the statements right in company 2

int nextVoucher = 1;

struct Line
{
    int moein;
    int person;
    const char *debtor;
    const char *creditor;
};

bool voucher(const QString &year, const QString &date, int state, const QList<Line> &lines, int species = 1)
{
    const int recNo = nextVoucher++;
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                       "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, "
                       "SystemDocument, IssuantID) VALUES (1, %1, '%2', %1, %1, %1, '%3', 2, %4, 0, 1);")
            .arg(recNo)
            .arg(year, date)
            .arg(species);
    int row = 0;
    for (const Line &l : lines)
        sql += QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                              "RNMoein, RNPersona, Debtor, Creditor) VALUES (1, %1, %2, %3, %4, %5, %6, %7);")
                   .arg(recNo * 100 + ++row)
                   .arg(recNo)
                   .arg(row)
                   .arg(l.moein)
                   .arg(l.person ? QString::number(l.person) : QStringLiteral("NULL"))
                   .arg(QLatin1String(l.debtor), QLatin1String(l.creditor));
    sql += QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = %1 WHERE RecNo = %2;")
               .arg(state)
               .arg(recNo);
    const PgResult r = fExecText(VoucherTest::mainDb(), sql + QStringLiteral("COMMIT;"));
    if (!r.ok()) {
        qWarning("%s", qPrintable(r.error()));
        fExecText(VoucherTest::mainDb(), QStringLiteral("ROLLBACK"));
    }
    return r.ok();
}

// A grid's rows, cells joined by "|", rows by a space.
QString rows(const QTableWidget *grid)
{
    QStringList list;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
        list << cells.join(u'|');
    }
    return list.join(u' ');
}

// One row of a grid selected and current, as a click leaves it.
void pickRow(QTableWidget *grid, int row)
{
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int insertId(const QString &sql, const QVariantList &values = {})
{
    return VoucherTest::value(sql + QStringLiteral(" RETURNING 1 * 1"), values).toInt();
}

int page(int report, const QString &name)
{
    return VoucherTest::value(
               QStringLiteral("INSERT INTO Fin_Pages (Company, ReportID, PageName) VALUES (1, ?, ?) "
                              "RETURNING PageID"),
               {report, name})
        .toInt();
}

int box(int pageId, bool compareYear = false)
{
    return VoucherTest::value(
               QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, IsCompareYear) "
                              "VALUES (1, ?, 'THPanel', ?) RETURNING ComponentID"),
               {pageId, int(compareYear)})
        .toInt();
}

// The independent figure of an account formula: its lines' balances summed straight from the voucher lines
// up to the period's end, the years before carried (notes left out), a line on a Moein that requires detail
// accounts counting only with one.
QString fromLines(int element, const QString &end)
{
    return VoucherTest::value(
        QStringLiteral(
            "SELECT trim_scale(COALESCE(sum(CASE WHEN l.Add_Minus = 1 THEN d.Debtor - d.Creditor ELSE "
            "d.Creditor - d.Debtor END), 0)) FROM Fin_Calculation l JOIN Tbl_Acc_DefineMoein m ON "
            "m.Company = 1 AND m.CodeMoein = l.CodeMoein JOIN Tbl_Acc_DetailDocumentAccounting d ON "
            "d.Company = 1 AND d.RNMoein = m.RecNo JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = 1 "
            "AND h.RecNo = d.RefRecNo LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = 1 AND p.RecNo = "
            "d.RNPersona WHERE l.ComponentID = ? AND h.DocumentStateNo <> 1 AND h.DocumentDate <= ? "
            "AND CASE WHEN COALESCE(l.CodeFormal, '') = '' THEN m.Formal = '' ELSE p.CodePersona = "
            "l.CodeFormal END"),
        {element, end});
}
// The session's fiscal year 1403, as the worksheet reads it.
void pSessionYear1403()
{
    Session.FiscalYearName = QStringLiteral("1403");
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
}

// The Moein balances of the first half of 1403 in the connection's balance table.
void pFillFirstHalf()
{
    fFillAccountPerusal(false, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"),
                        QStringLiteral("Moein"), true, QStringLiteral("1403"));
}
} // namespace

class tst_StatementEvaluation : public QObject
{
    Q_OBJECT

    int report = 0, page1 = 0, page2 = 0;
    int eConst = 0, ePercent = 0, eCash = 0, eRevenue = 0, eCashBefore = 0, eMoeinOnly = 0, eSum = 0,
        eMinus = 0, eHundred = 0, eNegative = 0, eNote = 0, eEmptySum = 0, eNoKind = 0, eLevel = 0;
    // For the base-element rules: a title and a base element on page 2, a plain box of each year on page 1.
    int eTitle = 0, eBase = 0, eReader = 0, eCompare = 0;

    void pAs(int user)
    {
        QCOMPARE(UserRoles::fConnectAs(user == OtherCompany ? 2 : 1, user, Password), QString());
        Session.UserCode = user;
        Session.CompanyCode = user == OtherCompany ? 2 : 1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        using VoucherTest::run;
        QVERIFY(
            fExecText(
                VoucherTest::mainDb(),
                QStringLiteral(
                    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') "
                    "ON CONFLICT DO "
                    "NOTHING;"
                    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                    "EndFiscalYear) VALUES "
                    "(9000, 1, '1402', '1402/01/01', '1402/12/29'), (9001, 1, '1403', '1403/01/01', "
                    "'1403/12/30'), "
                    "(9100, 2, '1403', '1403/01/01', '1403/12/30');"
                    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) "
                    "VALUES (1, 1, 2, 4);"
                    "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                    "VALUES "
                    "(1, 1, '1', 'دارایی', 0), (1, 2, '2', 'درآمد', 1);"
                    "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
                    "(1, 11, 1, '11', 'نقد'), (1, 21, 2, '21', 'فروش');"
                    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                    "Formal) VALUES "
                    "(1, 111, 11, '1101', 'دریافتنی', '{2}'), (1, 112, 11, '1102', 'بانک', '{2}'), "
                    "(1, 211, 21, '2101', 'فروش کالا', '');"
                    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES "
                    "(1, 501, '501', 'علی'), (1, 502, '502', 'رضا');"))
                .ok());
        // The comparison year, the booklet's period, a note and a voucher after the period.
        QVERIFY(voucher("1402/01/01", "1402/05/01", 2, {{111, 501, "1000", "0"}, {211, 0, "0", "1000"}}));
        QVERIFY(voucher("1402/01/01", "1402/09/01", 2, {{111, 501, "7", "0"}, {211, 0, "0", "7"}}));
        QVERIFY(voucher("1403/01/01", "1403/02/10", 2,
                        {{111, 501, "250.5", "0"}, {111, 502, "300", "0"}, {211, 0, "0", "550.5"}}));
        QVERIFY(
            voucher("1403/01/01", "1403/03/01", 3, {{112, 502, "4000000", "0"}, {211, 0, "0", "4000000"}}));
        QVERIFY(voucher("1403/01/01", "1403/04/01", 1, {{111, 501, "999", "0"}, {211, 0, "0", "999"}}));
        QVERIFY(voucher("1403/01/01", "1403/08/01", 2, {{111, 501, "55", "0"}, {211, 0, "0", "55"}}));

        report =
            VoucherTest::value(
                QStringLiteral(
                    "INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, CurrentFiscalYear_RecNo, "
                    "PreviousFiscalYear_RecNo, CurrentEndDate, ReportTitle) VALUES (1, 'صورت ها', 1, "
                    "9001, 9000, 14030631, 'الف#ب#ج#') RETURNING ReportID"))
                .toInt();
        page1 = page(report, QStringLiteral("ترازنامه"));
        page2 = page(report, QStringLiteral("یادداشت ها"));
        QString error;
        eConst = box(page1);
        QVERIFY(fSetConstant(eConst, 5000000, &error));
        ePercent = box(page1);
        QVERIFY(fSetDecimal(ePercent, QStringLiteral("12.50"), &error));
        eCash = box(page1);
        QVERIFY(
            fSetFormula(eCash, {{"11", "1101", "501", "", "", 1}, {"11", "1101", "502", "", "", 1}}, &error));
        eRevenue = box(page1);
        QVERIFY(fSetFormula(eRevenue, {{"21", "2101", "", "", "", -1}}, &error));
        eCashBefore = box(page1, true);
        QVERIFY(fSetFormula(eCashBefore, {{"11", "1101", "501", "", "", 1}}, &error));
        eMoeinOnly = box(page1);
        QVERIFY(fSetFormula(eMoeinOnly, {{"11", "1101", "", "", "", 1}}, &error));
        eSum = box(page2);
        QVERIFY2(fSetSum(eSum, {{eRevenue, 1, 0}, {eCash, -1, 0}, {eConst, 1, 0}}, &error),
                 qPrintable(error));
        eHundred = box(page1);
        QVERIFY(fSetConstant(eHundred, 100, &error));
        eNegative = box(page1);
        QVERIFY(fSetConstant(eNegative, -30, &error));
        eMinus = box(page1);
        QVERIFY(fSetSum(eMinus, {{eHundred, 1, 0}, {eNegative, -1, 0}}, &error));
        eNote = box(page1);
        QVERIFY(VoucherTest::run(
            QStringLiteral("UPDATE Fin_Components SET IsRadix = 1 WHERE ComponentID = ?"), {eSum}));
        QVERIFY2(fSetReference(eNote, eSum, &error), qPrintable(error));
        eNoKind = box(page1);
        eEmptySum = box(page1);
        QVERIFY(fSetSum(eEmptySum, {{eNoKind, 1, 0}}, &error));
        eLevel = box(page1);
        QVERIFY(fSetFormula(eLevel,
                            {{"11", "1101", "501", "", "", 1},
                             {"11", "1101", "502", "", "", 1},
                             {"11", "1102", "502", "", "", 1}},
                            &error));
        QVERIFY(fSetLevel(eLevel, QStringLiteral("1000"), &error));
        eTitle = VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, "
                                                   "cCaption) VALUES (1, ?, 'TLabel', 'عنوان') RETURNING "
                                                   "ComponentID"),
                                    {page2})
                     .toInt();
        eBase = box(page2);
        QVERIFY(fSetConstant(eBase, 7, &error));
        QVERIFY(VoucherTest::run(
            QStringLiteral("UPDATE Fin_Components SET IsRadix = 1 WHERE ComponentID = ?"), {eBase}));
        eReader = box(page1);
        eCompare = box(page1, true);

        UserRoles::pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {550, 552, 4082});
        UserRoles::pAddUser(Viewer, QStringLiteral("بیننده"), Password, {550, 552});
        UserRoles::pAddUser(Stranger, QStringLiteral("غریبه"), Password, {});
        UserRoles::pAddUser(OtherCompany, QStringLiteral("دیگری"), Password, {550, 552, 4082}, 2);
        QVERIFY(run(QStringLiteral(
                        "INSERT INTO Tbl_Main_AccessDocumentAccounting (UserID, Company, System, AccessView) "
                        "VALUES (?, 1, 111, 1)"),
                    {Viewer}));
    }

    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // Every kind of box against its own computation: constants and decimals as stored, account formulas
    // against the voucher lines of the booklet's period or comparison period, sums and references from them.
    void amountsOfEveryKind()
    {
        TFin_Evaluation e(report);
        QCOMPARE(e.periodStart(false), QStringLiteral("1403/01/01"));
        QCOMPARE(e.periodEnd(false), QStringLiteral("1403/06/31"));
        QCOMPARE(e.periodStart(true), QStringLiteral("1402/01/01"));
        QCOMPARE(e.periodEnd(true), QStringLiteral("1402/06/31"));
        const auto amount = [&](int id) { return e.ComponentValue(id).BigFloatToStr(); };
        QCOMPARE(amount(eConst), QStringLiteral("5000000"));
        QCOMPARE(amount(ePercent), QStringLiteral("12.50"));
        for (int f : {eCash, eRevenue, eMoeinOnly, eLevel})
            QCOMPARE(Money::fromText(amount(f)).value(),
                     Money::fromText(fromLines(f, QStringLiteral("1403/06/31"))).value());
        QCOMPARE(Money::fromText(amount(eCashBefore)).value(),
                 Money::fromText(fromLines(eCashBefore, QStringLiteral("1402/06/31"))).value());
        QCOMPARE(amount(eCash), QStringLiteral("1557.5"));
        QCOMPARE(amount(eRevenue), QStringLiteral("4001557.5"));
        QCOMPARE(amount(eCashBefore), QStringLiteral("1000"));
        // A Moein that requires detail accounts counts only through its detail lines.
        QCOMPARE(amount(eMoeinOnly), QStringLiteral("0"));
        // 4,001,557.5 - 1,557.5 + 5,000,000, with the decimal digit of its items.
        QCOMPARE(amount(eSum), QStringLiteral("9000000.0"));
        QCOMPARE(amount(eNote), QStringLiteral("9000000.0"));
        // A subtracted item takes off its magnitude: 100 - (-30) gives 70.
        QCOMPARE(amount(eMinus), QStringLiteral("70"));
        QCOMPARE(amount(eNoKind), QString());
        QCOMPARE(amount(eEmptySum), QString());
        QCOMPARE(e.errors(), QStringList());

        QCOMPARE(e.Calculation_Recursive(eConst), QStringLiteral(" 5,000,000"));
        QCOMPARE(e.Calculation_Recursive(ePercent), QStringLiteral(" 12.5"));
        QCOMPARE(e.Calculation_Recursive(eCash), QStringLiteral(" 1,557.5"));
        QCOMPARE(e.Calculation_Recursive(eSum), QStringLiteral(" 9,000,000."));
        QCOMPARE(e.Calculation_Recursive(eMoeinOnly), QStringLiteral("-"));
        QCOMPARE(e.Calculation_Recursive(eEmptySum), QStringLiteral("-"));
        QCOMPARE(e.Calculation_Recursive(eNegative), QStringLiteral(" ( 30 )"));
    }

    // Accounts at or below the importance level are gathered into one "other" row.
    void levelGathersSmallAccounts()
    {
        TFin_Evaluation e(report);
        QCOMPARE(e.fLevel(eLevel), Money::fromText(u"1000"));
        QStringList rows;
        for (const TFin_FormulaRow &r : e.fFormulaRows(eLevel, e.fLevel(eLevel)))
            rows << r.codeMoein + u'/' + r.codeFormal + u'=' + r.amount.toString();
        QCOMPARE(rows.join(u' '), QStringLiteral("1101/501=1257.5 1102/502=4000000 سایر/سایر=300"));
        // Without a level every account stands alone and the amount is their sum.
        QCOMPARE(e.fFormulaRows(eLevel).size(), 3);
        QCOMPARE(e.ComponentValue(eLevel).BigFloatToStr(), QStringLiteral("4001557.5"));
    }

    // Amounts in the unit of the booklet: millions of rials, rounded half away from zero, "-" below one.
    void textInTheUnit_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("text");
        QTest::newRow("rials") << "1234567" << 1 << " 1,234,567";
        QTest::newRow("negative") << "-1500" << 1 << " ( 1,500 )";
        QTest::newRow("zero") << "0" << 1 << "-";
        QTest::newRow("decimal") << "12.50" << 1 << " 12.5";
        QTest::newRow("below one") << "0.25" << 1 << " 0.25";
        QTest::newRow("millions down") << "2499999" << 1000000 << " 2";
        QTest::newRow("millions half up") << "2500000" << 1000000 << " 3";
        QTest::newRow("below a million") << "999999" << 1000000 << "-";
        QTest::newRow("negative millions") << "-7400000" << 1000000 << " ( 7 )";
        QTest::newRow("decimal keeps its figure") << "12.5" << 1000000 << " 12.5";
        QTest::newRow("constant below a million") << "500000" << 1000000 << "-";
        QTest::newRow("decimal point stays") << "12.00" << 1 << " 12.";
        QTest::newRow("beyond a double") << "123456789012345678" << 1 << " 123,456,789,012,345,678";
    }
    void textInTheUnit()
    {
        QFETCH(QString, amount);
        QFETCH(int, base);
        QFETCH(QString, text);
        QCOMPARE(fAmountText(TBigFloat::StrToBigFloat(amount).value(), base), text);
    }

    // The years a box is computed for: a comparison box's own year is the booklet's comparison year.
    void yearsOfABox()
    {
        Session.CompanyCode = 1;
        TForm_Fin_FiscalYear_Company view;
        view.Componenet_ID = eCashBefore;
        view.pShowYears();
        QCOMPARE(view.Label_CurrentYear->text() + u' ' + view.Label_OtherYear->text(),
                 QStringLiteral("1402 1403"));
        view.Componenet_ID = eCash;
        view.pShowYears();
        QCOMPARE(view.Label_CurrentYear->text() + u' ' + view.Label_CurrentEnd->text(),
                 QStringLiteral("1403 1403/06/31"));
    }

    // The designer shows an element's fiscal years only when nothing ties it to its year: not for a note
    // reference, a base read by another page, account lines or sum items.
    void fiscalYearViewRefused_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("note reference") << eNote << "بخاطر داشتن یادداشت قابل تغییر سال مالی نمی باشد";
        QTest::newRow("a base nobody reads") << eBase << QString();
        QTest::newRow("read by a page, with items")
            << eSum << "بدلیل یادداشت بودن در گزارش ترازنامه قابل تغییر سال مالی نمی باشد ";
        QTest::newRow("account lines") << eCash << "بخاطر داشتن سر فصل حساب قابل تغییر سال مالی نمی باشد";
        QTest::newRow("sum items") << eMinus << "بخاطر داشتن فرمول قابل تغییر سال مالی نمی باشد";
        QTest::newRow("a constant") << eConst << QString();
    }
    void fiscalYearViewRefused()
    {
        QFETCH(int, element);
        QFETCH(QString, refusal);
        QCOMPARE(fFinFiscalYearRefusal(element), refusal);
    }

    // The designer's legend on F1, the placement mark removed, and the two actions that stay hidden.
    void designerLegendAndHiddenActions()
    {
        TForm_Fin_DesignER designer(page1, false);
        QCOMPARE(designer.Action_GuidMAP->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(!designer.Action_Refresh->isVisible());
        QVERIFY(!designer.Action_DeleteAll->isVisible());
        QCOMPARE(designer.Action_DeleteAll->text(), QStringLiteral("حذف تمام عناصر "));
        QVERIFY(designer.pSetDesignMode(true));
        designer.pSetPin(QPointF(300, 200));
        QVERIFY(designer.Action_DelerePin->isEnabled());
        designer.Action_DelerePin->trigger();
        QVERIFY(!designer.fHasPin());
        QVERIFY(!designer.Action_DelerePin->isEnabled());
        ScriptedResponder::start();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        designer.Action_DeleteAll->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{
                     QStringLiteral("تمام عناصر موجود در فرم طراحی جاری حذف خواهند شد . آیا مطمئن هستید؟ ")});
        QVERIFY(!designer.IsChangeDesign);
        ScriptedResponder::stop();
        QVERIFY(designer.pSetDesignMode(false));
    }

    // A definition that makes a box read itself is refused by the saving code and by the server.
    void cyclesRefused()
    {
        QString error;
        QVERIFY(!fSetSum(eCash, {{eSum, 1, 0}}, &error));
        QVERIFY2(error.contains(QStringLiteral("به خودش ارجاع")), qPrintable(error));
        QVERIFY(!fSetReference(eSum, eNote, &error));
        pAs(Accountant);
        QVERIFY(UserRoles::fUserMessage(QStringLiteral("INSERT INTO Fin_FormSum (Company, cSumResultID, "
                                                       "cItemID, Add_Minus) VALUES (1, ?, ?, 1)"),
                                        {eRevenue, eNote})
                    .contains(QStringLiteral("به خودش ارجاع")));
        QVERIFY(UserRoles::fUserMessage(
                    QStringLiteral("UPDATE Fin_Components SET DataKind = 'R', Refrence_cID_Radix = ? "
                                   "WHERE ComponentID = ?"),
                    {eSum, eCash})
                    .contains(QStringLiteral("به خودش ارجاع")));
        UserRoles::pRestoreInstallation();
        TFin_Evaluation e(report);
        QCOMPARE(e.ComponentValue(eSum).BigFloatToStr(), QStringLiteral("9000000.0"));
    }

    // What an element may hold, tried as a user with the statements right by direct writes: a title takes no
    // value; a note reference reads only a base element of another page of the booklet and of its year kind;
    // an element others read keeps its base flag, its year and a page apart from its readers.
    void baseElementRulesHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("refusal");
        const QString title = QStringLiteral("عنوان و خط مقداری نمی گیرند");
        const QString notBase = QStringLiteral("یادداشت فقط از فرمول مبنا خوانده می شود");
        const QString samePage =
            QStringLiteral("یادداشت از فرمول مبنای صفحه دیگری از همین گزارش خوانده می شود");
        const QString reference = QStringLiteral(
            "UPDATE Fin_Components SET DataKind = 'R', Refrence_cID_Radix = ? WHERE ComponentID = ?");
        QTest::newRow("a box points at a title") << reference << QList<int>{eTitle, eReader} << notBase;
        QTest::newRow("a box points at a box not a base")
            << reference << QList<int>{eRevenue, eReader} << notBase;
        QTest::newRow("a box points at a base of its own page")
            << reference << QList<int>{eSum, eBase} << samePage;
        QTest::newRow("a comparison box points at a base of this year")
            << reference << QList<int>{eBase, eCompare}
            << QStringLiteral("سال فرمول مبنا با سال این فرمول یکی نیست");
        QTest::newRow("a new box points at a title")
            << QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, DataKind, "
                              "Refrence_cID_Radix) VALUES (1, ?, 'THPanel', 'R', ?)")
            << QList<int>{page1, eTitle} << notBase;
        QTest::newRow("a title takes a constant")
            << QStringLiteral(
                   "UPDATE Fin_Components SET DataKind = 'C', cConstValue = 5 WHERE ComponentID = ?")
            << QList<int>{eTitle} << title;
        QTest::newRow("a title becomes a base")
            << QStringLiteral("UPDATE Fin_Components SET IsRadix = 1 WHERE ComponentID = ?")
            << QList<int>{eTitle} << title;
        QTest::newRow("a title reads a base")
            << QStringLiteral("UPDATE Fin_Components SET Refrence_cID_Radix = ? WHERE ComponentID = ?")
            << QList<int>{eSum, eTitle} << title;
        QTest::newRow("a sum adds a title")
            << QStringLiteral(
                   "INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus) VALUES (1, ?, ?, 1)")
            << QList<int>{eMinus, eTitle} << title;
        QTest::newRow("a title sums")
            << QStringLiteral(
                   "INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus) VALUES (1, ?, ?, 1)")
            << QList<int>{eTitle, eHundred} << title;
        QTest::newRow("a title has account lines")
            << QStringLiteral(
                   "INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, CodeMoein, Add_Minus) "
                   "VALUES (1, ?, '11', '1101', 1)")
            << QList<int>{eTitle} << title;
        QTest::newRow("a title has a level")
            << QStringLiteral(
                   "INSERT INTO Fin_CompRelation (Company, cParent_ID, Base_Amount) VALUES (1, ?, 5)")
            << QList<int>{eTitle} << title;
        QTest::newRow("a box with lines turns into a title")
            << QStringLiteral(
                   "UPDATE Fin_Components SET cClassName = 'TLabel', DataKind = NULL WHERE ComponentID = ?")
            << QList<int>{eCash} << title;
        QTest::newRow("a base others read leaves the base")
            << QStringLiteral("UPDATE Fin_Components SET IsRadix = 0 WHERE ComponentID = ?")
            << QList<int>{eSum} << QStringLiteral("شما نمی توانید این فرمول را از مبنا خارج نمایید");
        QTest::newRow("a base others read changes its year")
            << QStringLiteral("UPDATE Fin_Components SET IsCompareYear = 1 WHERE ComponentID = ?")
            << QList<int>{eSum}
            << QStringLiteral("بدلیل یادداشت بودن در گزارش ترازنامه قابل تغییر سال مالی نمی باشد");
        QTest::newRow("a reader changes its year")
            << QStringLiteral("UPDATE Fin_Components SET IsCompareYear = 1 WHERE ComponentID = ?")
            << QList<int>{eNote} << QStringLiteral("سال فرمول مبنا با سال این فرمول یکی نیست");
        QTest::newRow("a reader moves to its base's page")
            << QStringLiteral("UPDATE Fin_Components SET PageID = ? WHERE ComponentID = ?")
            << QList<int>{page2, eNote} << samePage;
        QTest::newRow("a base moves to its reader's page")
            << QStringLiteral("UPDATE Fin_Components SET PageID = ? WHERE ComponentID = ?")
            << QList<int>{page1, eSum} << samePage;
    }
    void baseElementRulesHeld()
    {
        QFETCH(QString, sql);
        QFETCH(QList<int>, keys);
        QFETCH(QString, refusal);
        const QString before = VoucherTest::value(QStringLiteral(
            "SELECT string_agg(concat_ws('|', ComponentID, PageID, cClassName, DataKind, cConstValue, "
            "IsRadix, "
            "IsCompareYear, Refrence_cID_Radix), ',' ORDER BY ComponentID) FROM Fin_Components"));
        pAs(Accountant);
        QVariantList values;
        for (int key : keys)
            values << key;
        QCOMPARE(UserRoles::fUserMessage(sql, values).trimmed(), refusal.trimmed());
        UserRoles::pRestoreInstallation();
        QCOMPARE(
            VoucherTest::value(QStringLiteral(
                "SELECT string_agg(concat_ws('|', ComponentID, PageID, cClassName, DataKind, cConstValue, "
                "IsRadix, IsCompareYear, Refrence_cID_Radix), ',' ORDER BY ComponentID) FROM "
                "Fin_Components")),
            before);
    }

    // What the rules let through, and a base of another booklet; then two sessions at once: a base that a
    // second session is about to read cannot leave the base in the meantime.
    void baseElementsReadAndKept()
    {
        pAs(Accountant);
        const QString reference = QStringLiteral(
            "UPDATE Fin_Components SET DataKind = 'R', Refrence_cID_Radix = ? WHERE ComponentID = ?");
        QCOMPARE(UserRoles::fUserMessage(reference, {eBase, eReader}), QString());
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("UPDATE Fin_Components SET cCaption = 'متن دیگر', "
                                                        "cLeft = 40 WHERE ComponentID = ?"),
                                         {eTitle}),
                 QString());
        // Once nothing reads it, a base may leave the base.
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("UPDATE Fin_Components SET DataKind = NULL, "
                                                        "Refrence_cID_Radix = NULL WHERE ComponentID = ?"),
                                         {eReader}),
                 QString());
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("UPDATE Fin_Components SET IsRadix = 0 WHERE "
                                                        "ComponentID = ?"),
                                         {eBase}),
                 QString());
        UserRoles::pRestoreInstallation();
        const int other =
            VoucherTest::value(QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, "
                                              "CurrentFiscalYear_RecNo, CurrentEndDate) VALUES (1, 'دیگر', "
                                              "9001, 14031230) RETURNING ReportID"))
                .toInt();
        const int otherBase =
            VoucherTest::value(
                QStringLiteral("INSERT INTO Fin_Components (Company, PageID, cClassName, IsRadix) "
                               "VALUES (1, ?, 'THPanel', 1) RETURNING ComponentID"),
                {page(other, QStringLiteral("صفحه دیگر"))})
                .toInt();
        pAs(Accountant);
        QCOMPARE(UserRoles::fUserMessage(reference, {otherBase, eReader}),
                 QStringLiteral("یادداشت از فرمول مبنای صفحه دیگری از همین گزارش خوانده می شود"));
        UserRoles::pRestoreInstallation();
        QVERIFY(VoucherTest::run(QStringLiteral("DELETE FROM Fin_Reports WHERE ReportID = ?"), {other}));
        QVERIFY(VoucherTest::run(
            QStringLiteral("UPDATE Fin_Components SET IsRadix = 1 WHERE ComponentID = ?"), {eBase}));

        pAs(Accountant);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(UserRoles::fUserMessage(reference, {eBase, eReader}), QString());
        const QString outcome = UserRoles::fSecondSessionAfterWait(
            1, Accountant, Password,
            QStringLiteral("UPDATE Fin_Components SET IsRadix = 0 WHERE ComponentID = %1").arg(eBase),
            [&] { return main.commit(); });
        UserRoles::pRestoreInstallation();
        QVERIFY2(outcome.contains(QStringLiteral("شما نمی توانید این فرمول را از مبنا خارج نمایید")),
                 qPrintable(outcome));
        QCOMPARE(
            VoucherTest::value(QStringLiteral("SELECT concat(IsRadix, '|', (SELECT Refrence_cID_Radix FROM "
                                              "Fin_Components WHERE ComponentID = ?)) FROM Fin_Components "
                                              "WHERE ComponentID = ?"),
                               {eReader, eBase}),
            QStringLiteral("1|%1").arg(eBase));
        QVERIFY(
            VoucherTest::run(QStringLiteral("UPDATE Fin_Components SET DataKind = NULL, Refrence_cID_Radix = "
                                            "NULL WHERE ComponentID = ?"),
                             {eReader}));
    }

    // The properties dialog writes each change at once and clears a value by the dialog's own paths: a
    // constant 0, an empty decimal, the last sum item or account row removed, the note reference removed.
    void propertiesDialogWritesAtOnce()
    {
        ScriptedResponder::start();
        const int boxOf = box(page1);
        QVERIFY(VoucherTest::run(QStringLiteral("UPDATE Fin_Components SET cHint = 'کادر ' || ComponentID "
                                                "WHERE cHint IS NULL AND cClassName = 'THPanel'")));
        const auto stored = [&] {
            return VoucherTest::value(
                QStringLiteral("SELECT concat_ws('|', COALESCE(DataKind, '-'), cConstValue, cPercentValue, "
                               "Refrence_cID_Radix) FROM Fin_Components WHERE ComponentID = ?"),
                {boxOf});
        };
        TComponentData d;
        d._ID = boxOf;
        d.Page_ID = page1;
        d._ClassName = QStringLiteral("THPanel");
        {
            TForm_Fin_ComponentProperty dialog(d);
            QCOMPARE(dialog.PageControlMain->count(), 6);
            QCOMPARE(dialog.lblCaption->text(), QStringLiteral("کادر %1").arg(boxOf));
            dialog.edtConst->setText(QStringLiteral("1,234"));
            dialog.SaveConstValue(-1);
            QCOMPARE(stored(), QStringLiteral("C|-1234"));
            QCOMPARE(dialog.lblCaption->text(),
                     QStringLiteral("کادر %1 - حالت فعلی :   مقدار ثابت  ").arg(boxOf));
            dialog.edtConst->setText(QStringLiteral("0"));
            dialog.SaveConstValue(1);
            QCOMPARE(stored(), QStringLiteral("-|0"));
            dialog.edtConst->setText(QStringLiteral("12a"));
            ScriptedResponder::clear();
            dialog.SaveConstValue(1);
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مقدار عددی وارد نمایید")});
            QCOMPARE(stored(), QStringLiteral("-|0"));

            dialog.edtPercent->setText(QStringLiteral("12.5"));
            dialog.SavePercentValue(-1);
            QCOMPARE(stored(), QStringLiteral("P|0|-12.5"));
        }
        {
            TForm_Fin_ComponentProperty dialog(d);
            QCOMPARE(dialog.edtPercent->text(), QStringLiteral("12.5"));
            QCOMPARE(dialog.pnldecAM->text(), QStringLiteral("-"));
            dialog.edtPercent->clear();
            dialog.SavePercentValue(1);
            QCOMPARE(stored(), QStringLiteral("-|0"));

            // Candidates: the page's value boxes of the year that no sum uses yet, all after «نمايش همه».
            const auto candidates = [&] {
                QStringList list;
                for (int r = 0; r < dialog.dbgCalc_FormAll->rowCount(); ++r)
                    list << dialog.dbgCalc_FormAll->item(r, 0)->data(Qt::UserRole).toString();
                return list;
            };
            QVERIFY(!candidates().contains(QString::number(eHundred)));
            QVERIFY(!candidates().contains(QString::number(eCashBefore)));
            QVERIFY(candidates().contains(QString::number(eNote)));
            dialog.ButtonShowAllClick();
            QVERIFY(candidates().contains(QString::number(eHundred)));
            QCOMPARE(dialog.ButtonShowAll->text(), QStringLiteral("فقط استفاده نشده ها"));
            // A note reference added reads through its base element and is listed by its own name.
            pickRow(dialog.dbgCalc_FormAll, int(candidates().indexOf(QString::number(eNote))));
            ScriptedResponder::clear();
            dialog.AddFormItems(-1);
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(VoucherTest::value(
                         QStringLiteral("SELECT concat(cItemID, '|', Add_Minus, '|', OriginalItemID) "
                                        "FROM Fin_FormSum WHERE cSumResultID = ?"),
                         {boxOf}),
                     QStringLiteral("%1|-1|%2").arg(eSum).arg(eNote));
            QCOMPARE(dialog.dbgCalc_Form->item(0, 1)->text(), QStringLiteral("کادر %1").arg(eNote));
            QCOMPARE(stored().left(1), QStringLiteral("S"));
            dialog.dbgCalc_Form->selectAll();
            dialog.Action_FormDeleteExecute();
            QCOMPARE(stored(), QStringLiteral("-|0"));

            // The note tree offers the base elements of the booklet's other pages of this year only.
            QCOMPARE(dialog.TreeViewRadix->topLevelItemCount(), 1);
            QTreeWidgetItem *page = dialog.TreeViewRadix->topLevelItem(0);
            QCOMPARE(page->text(0), QStringLiteral("1 - یادداشت ها"));
            QStringList bases;
            for (int i = 0; i < page->childCount(); ++i)
                bases << page->child(i)->data(0, Qt::UserRole).toString();
            QCOMPARE(bases, (QStringList{QString::number(eSum), QString::number(eBase)}));
            dialog.TreeViewRadix->setCurrentItem(page->child(1));
            dialog.Action_SaveRefrenceRadixExecute();
            QCOMPARE(stored(), QStringLiteral("R|0|%1").arg(eBase));
            QCOMPARE(dialog.LabelNote->text(),
                     QStringLiteral("یادداشت انتخاب شده : 1 - یادداشت ها \\ کادر %1").arg(eBase));
        }
        // Another sum adds this note through its base; removing the reference gives that sum the box itself.
        const int other = box(page1);
        QString error;
        QVERIFY2(fAddSumItems(other, {boxOf}, 1, &error), qPrintable(error));
        {
            TForm_Fin_ComponentProperty dialog(d);
            QVERIFY(dialog.Button_RefrenceRadixDelete->isEnabled());
            dialog.Action_RefrenceRadixDeleteExecute();
            QCOMPARE(stored(), QStringLiteral("-|0"));
            QCOMPARE(VoucherTest::value(
                         QStringLiteral("SELECT concat(cItemID, '|', OriginalItemID) FROM Fin_FormSum "
                                        "WHERE cSumResultID = ?"),
                         {other}),
                     QStringLiteral("%1|").arg(boxOf));

            // Accounts: the rows with their balances and the total; the last row removed clears the kind.
            QVERIFY(fSetFormula(boxOf, {{"11", "1101", "501", "", "", 1}, {"11", "1101", "502", "", "", 1}},
                                &error));
            dialog.ReOpen();
            QCOMPARE(dialog.dbgMoeinFormal->rowCount(), 2);
            QCOMPARE(dialog.Label_Total->text(), QStringLiteral("جمع کل : 1,557.5"));
            dialog.dbgMoeinFormal->selectAll();
            dialog.Action_CalcDeleteExecute();
            QCOMPARE(stored(), QStringLiteral("-|0"));
            QCOMPARE(dialog.dbgMoeinFormal->rowCount(), 0);
        }
        // The "other" row of a level is not a line to remove.
        {
            TComponentData l = d;
            l._ID = eLevel;
            TForm_Fin_ComponentProperty dialog(l);
            QCOMPARE(dialog.MyEdit_BaseAmount->text(), QStringLiteral("1000"));
            QVERIFY(!dialog.MyEdit_BaseAmount->isEnabled());
            const int last = dialog.dbgMoeinFormal->rowCount() - 1;
            QCOMPARE(dialog.dbgMoeinFormal->item(last, 0)->text(), QStringLiteral("سایر"));
            pickRow(dialog.dbgMoeinFormal, last);
            ScriptedResponder::clear();
            dialog.Action_CalcDeleteExecute();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("این سطر قابل حذف نیست")});
            QCOMPARE(
                VoucherTest::value(
                    QStringLiteral("SELECT count(*) FROM Fin_Calculation WHERE ComponentID = ?"), {eLevel}),
                QStringLiteral("3"));
        }
        // A base that others read keeps its flag, in the dialog and when it closes.
        {
            TComponentData b = d;
            b._ID = eSum;
            b.Page_ID = page2;
            TForm_Fin_ComponentProperty dialog(b);
            QVERIFY(dialog.CheckBoxIsRadix->isChecked());
            ScriptedResponder::clear();
            dialog.CheckBoxIsRadix->click();
            QVERIFY(dialog.CheckBoxIsRadix->isChecked());
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("شما نمی توانید این فرمول را از مبنا خارج نمایید")});
            dialog.close();
            QCOMPARE(dialog.fResult()._IsRadix, true);
        }
        QVERIFY(VoucherTest::run(QStringLiteral("DELETE FROM Fin_Components WHERE ComponentID IN (?, ?)"),
                                 {other, boxOf}));
        ScriptedResponder::stop();
    }

    // Decimal texts a lax reader would take are refused input, in the saving code and on the server.
    void faultyDecimalsRefused_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *t : {"-0", "-0.00", "-.0", "1.2.3", "abc", "", "12a", "1,000", "1e5", " 12"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void faultyDecimalsRefused()
    {
        QFETCH(QString, text);
        QString error;
        QVERIFY(!fSetDecimal(ePercent, text, &error));
        QVERIFY(!error.isEmpty());
        if (!text.isEmpty())
            QVERIFY(!VoucherTest::run(
                QStringLiteral("UPDATE Fin_Components SET cPercentValue = ? WHERE ComponentID = ?"),
                {text, ePercent}));
        QCOMPARE(
            VoucherTest::value(
                QStringLiteral("SELECT cPercentValue FROM Fin_Components WHERE ComponentID = ?"), {ePercent}),
            QStringLiteral("12.50"));
    }

    // Only the balances the user may see: the details of a Moein hidden from the user count nowhere; no other
    // company's balances; nothing without the statements right.
    void balancesHideWhatTheUserMayNotSee()
    {
        pAs(Viewer);
        {
            TFin_Evaluation e(report);
            QCOMPARE(e.ComponentValue(eCash).BigFloatToStr(), QStringLiteral("0"));
            QCOMPARE(e.ComponentValue(eRevenue).BigFloatToStr(), QStringLiteral("4001557.5"));
        }
        QVERIFY(UserRoles::fUserMessage(
                    QStringLiteral("SELECT count(*) FROM dbo.SP_Fin_AccountPerusal(2, 'Moein', "
                                   "'1403/01/01', '1403/12/30')"))
                    .contains(QStringLiteral("دسترسی")));
        pAs(Stranger);
        QVERIFY(UserRoles::fUserMessage(
                    QStringLiteral("SELECT count(*) FROM dbo.SP_Fin_AccountPerusal(1, 'Moein', "
                                   "'1403/01/01', '1403/12/30')"))
                    .contains(QStringLiteral("مجوز")));
        UserRoles::pRestoreInstallation();
        Session.CompanyCode = 1;
    }

    // A copy carries the pages, boxes and every definition over to the copies' keys and evaluates alike; a
    // booklet with pages is locked; a box that is an item of a sum is not deleted; a booklet's delete takes
    // everything with it.
    void copyLockAndDelete()
    {
        pAs(Accountant);
        QString copy;
        QCOMPARE(UserRoles::fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Fin_CopyReport(?, 'کپی', 1000000, 9001, 9000, "
                                    "14031230, 'الف#ب#ج#')"),
                     {report}, &copy),
                 QString());
        QCOMPARE(
            UserRoles::fUserMessage(
                QStringLiteral("UPDATE Fin_Reports SET ReportName = 'دیگر' WHERE ReportID = ?"), {report}),
            QStringLiteral("شما قادر به تغییر این گزارش نمی باشید"));
        QCOMPARE(fDeleteComponent(eCash, false), false);
        pAs(Viewer);
        QVERIFY(!UserRoles::fUserMessage(
                     QStringLiteral("SELECT dbo.SP_Fin_CopyReport(?, 'کپی', 1, 9001, 9000, 14030631, "
                                    "'')"),
                     {report})
                     .isEmpty());
        QVERIFY(!UserRoles::fUserMessage(QStringLiteral("DELETE FROM Fin_Reports WHERE ReportID = ?"), {copy})
                     .isEmpty());
        pAs(OtherCompany);
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("SELECT count(*) FROM Fin_Components")), QString());
        QString seen;
        UserRoles::fUserMessage(QStringLiteral("SELECT count(*) FROM Fin_Reports"), {}, &seen);
        QCOMPARE(seen, QStringLiteral("0"));
        UserRoles::pRestoreInstallation();
        Session.CompanyCode = 1;

        const auto count = [&](const QString &table, const QString &key, int booklet) {
            return VoucherTest::value(
                QStringLiteral("SELECT count(*) FROM %1 x JOIN Fin_Components c ON c.ComponentID = "
                               "x.%2 JOIN Fin_Pages p ON p.PageID = c.PageID WHERE p.ReportID = ?")
                    .arg(table, key),
                {booklet});
        };
        for (const auto &[table, key] : {std::pair{"Fin_FormSum", "cSumResultID"},
                                         {"Fin_Calculation", "ComponentID"},
                                         {"Fin_CompRelation", "cParent_ID"}})
            QCOMPARE(count(QLatin1String(table), QLatin1String(key), copy.toInt()),
                     count(QLatin1String(table), QLatin1String(key), report));
        // Sum items and references name the copies, never the source's boxes.
        QCOMPARE(VoucherTest::value(
                     QStringLiteral(
                         "SELECT count(*) FROM Fin_FormSum s JOIN Fin_Components c ON c.ComponentID = "
                         "s.cItemID JOIN Fin_Pages p ON p.PageID = c.PageID JOIN Fin_Components r ON "
                         "r.ComponentID = s.cSumResultID JOIN Fin_Pages rp ON rp.PageID = r.PageID WHERE "
                         "rp.ReportID = ? AND p.ReportID <> rp.ReportID"),
                     {copy}),
                 QStringLiteral("0"));
        TFin_Evaluation source(report), copied(copy.toInt());
        QCOMPARE(copied.periodEnd(false), QStringLiteral("1403/12/30"));
        QCOMPARE(copied.periodEnd(true), QStringLiteral("1402/12/29"));
        const int copiedSum =
            VoucherTest::value(QStringLiteral("SELECT c.ComponentID FROM Fin_Components c JOIN Fin_Pages "
                                              "p ON p.PageID = c.PageID WHERE p.ReportID = ? AND "
                                              "c.DataKind = 'R'"),
                               {copy})
                .toInt();
        // Over the whole year 1403 both sides add the voucher after June: 4,001,612.5 - 1,612.5 + 5,000,000.
        QCOMPARE(copied.ComponentValue(copiedSum).BigFloatToStr(), QStringLiteral("9000000.0"));
        QCOMPARE(copied.Calculation_Recursive(copiedSum), QStringLiteral(" 9,000,000."));

        QVERIFY(VoucherTest::run(QStringLiteral("DELETE FROM Fin_Reports WHERE ReportID = ?"), {copy}));
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT (SELECT count(*) FROM Fin_Pages WHERE ReportID = ?) + (SELECT "
                                    "count(*) FROM Fin_Components WHERE PageID NOT IN (SELECT PageID FROM "
                                    "Fin_Pages)) + (SELECT count(*) FROM Fin_Calculation WHERE ComponentID "
                                    "NOT IN (SELECT ComponentID FROM Fin_Components))"),
                     {copy}),
                 QStringLiteral("0"));
    }

    // The connection's balance tables: the Moein level replacing what was there, the detail level added; the
    // comparison table over the year before the named one.
    void balanceTablesFilled()
    {
        QCOMPARE(fPreviousYear(QStringLiteral("1400")), QStringLiteral("1399"));
        QCOMPARE(fPreviousYear(QStringLiteral("1400/01/01")), QStringLiteral("1399/01/01"));
        QCOMPARE(fPreviousYear(QStringLiteral("abc")), QStringLiteral("abc"));
        Session.CompanyCode = 1;
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(fFillAccountPerusal(false, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"),
                                         QStringLiteral("Moein"), true, QStringLiteral("1403")),
                     QStringLiteral("Tbl_Fin_TempAccountPerusal"));
            fFillAccountPerusal(false, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"),
                                QStringLiteral("Formal"), false, QStringLiteral("1403"));
        }
        QCOMPARE(
            VoucherTest::value(QStringLiteral(
                "SELECT string_agg(CodeMoein || '/' || CodeFormal || '=' || (DebrisDebtorFinal - "
                "DebrisCreditorFinal), ' ' ORDER BY AutoNumber) FROM pg_temp.Tbl_Fin_TempAccountPerusal")),
            QStringLiteral("1101/=1557.5000 1102/=4000000.0000 2101/=-4001557.5000 1101/501=1257.5000 "
                           "1101/502=300.0000 1102/502=4000000.0000"));
        fFillAccountPerusal(true, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                            QStringLiteral("Moein"), true, QStringLiteral("1403"));
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT string_agg(CodeMoein || '=' || DebrisDebtorFinal, ' ' ORDER "
                                    "BY AutoNumber) FROM pg_temp.Tbl_Fin_TempAccountPerusalYear WHERE "
                                    "DebrisDebtorFinal > 0")),
                 QStringLiteral("1101=1007.0000"));
    }

    // The refresh gives a Moein's formula line the detail accounts used on it up to the end of the box's
    // year, once; a detail account already in a line of the booklet's boxes of that year is not added.
    void detailLinesRefreshed()
    {
        const int booklet =
            VoucherTest::value(
                QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, CurrentFiscalYear_RecNo, "
                               "PreviousFiscalYear_RecNo, CurrentEndDate) VALUES (1, 'تازه', 9001, "
                               "9000, 14030631) RETURNING ReportID"))
                .toInt();
        const int sheet = page(booklet, QStringLiteral("صفحه"));
        const int own = box(sheet), compared = box(sheet, true), taken = box(sheet);
        QString error;
        QVERIFY(fSetFormula(own, {{"11", "1101", "", "", "", 1}}, &error));
        QVERIFY(fSetFormula(compared, {{"11", "1101", "", "", "", -1}}, &error));
        QVERIFY(
            fSetFormula(taken, {{"11", "1102", "", "", "", 1}, {"11", "1102", "502", "", "", 1}}, &error));
        QCOMPARE(VoucherTest::value(QStringLiteral("SELECT dbo.SP_Fin_RefreshDetailLines(?)"), {booklet}),
                 QStringLiteral("3"));
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT string_agg(ComponentID - ? || ':' || CodeFormal || ':' || "
                                    "Add_Minus, ' ' ORDER BY ComponentID, CodeFormal) FROM "
                                    "Fin_Calculation WHERE ComponentID IN (?, ?, ?) AND CodeFormal <> ''"),
                     {own, own, compared, taken}),
                 QStringLiteral("0:501:1 0:502:1 1:501:-1 2:502:1"));
        QCOMPARE(VoucherTest::value(QStringLiteral("SELECT dbo.SP_Fin_RefreshDetailLines(?)"), {booklet}),
                 QStringLiteral("0"));
        TFin_Evaluation e(booklet);
        QCOMPARE(e.ComponentValue(own).BigFloatToStr(), QStringLiteral("1557.5"));
        QCOMPARE(e.ComponentValue(compared).BigFloatToStr(), QStringLiteral("-1000"));
    }

    // A formula's detail disclosed on a new page: a row per account above the level, one "other" row for
    // those at or below it, their sum read by the disclosed box, whose amount stays what it was; boxes that
    // are not account formulas are refused and nothing is written.
    void noteDisclosed()
    {
        pAs(Accountant);
        const int disclosed = box(page1);
        QString error;
        QVERIFY(fSetFormula(disclosed,
                            {{"11", "1101", "501", "", "", 1},
                             {"11", "1101", "502", "", "", 1},
                             {"11", "1102", "502", "", "", 1}},
                            &error));
        QVERIFY(fSetLevel(disclosed, QStringLiteral("1000"), &error));
        const QString before = TFin_Evaluation(report).ComponentValue(disclosed).BigFloatToStr();
        const QString pages = VoucherTest::value(QStringLiteral("SELECT count(*) FROM Fin_Pages"));
        for (int refused : {eConst, eNote}) {
            QCOMPARE(fDiscloseNote(refused, &error), 0);
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(VoucherTest::value(QStringLiteral("SELECT count(*) FROM Fin_Pages")), pages);

        const int note = fDiscloseNote(disclosed, &error);
        QVERIFY2(note, qPrintable(error));
        QCOMPARE(
            VoucherTest::value(QStringLiteral("SELECT PageOrientation || (PageName LIKE '%افشاء شده )') FROM "
                                              "Fin_Pages WHERE PageID = ?"),
                               {note}),
            QStringLiteral("Ltrue"));
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT string_agg(cHint, ',' ORDER BY cTop) FROM Fin_Components "
                                    "WHERE PageID = ? AND cClassName = 'THPanel'"),
                     {note}),
                 QStringLiteral("علی,رضا,سایر,جمع"));
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT string_agg(l.CodeMoein || '/' || l.CodeFormal, ',') FROM "
                                    "Fin_Calculation l JOIN Fin_Components c USING (ComponentID) WHERE "
                                    "c.PageID = ? AND c.cHint = 'سایر'"),
                     {note}),
                 QStringLiteral("1101/502"));
        const QString sum =
            VoucherTest::value(QStringLiteral("SELECT ComponentID FROM Fin_Components WHERE PageID = ? "
                                              "AND cHint = 'جمع' AND IsRadix = 1"),
                               {note});
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT concat(DataKind, '|', Refrence_cID_Radix, '|', (SELECT "
                                    "count(*) FROM Fin_Calculation l WHERE l.ComponentID = c.ComponentID), "
                                    "'|', (SELECT count(*) FROM Fin_CompRelation r WHERE r.cParent_ID = "
                                    "c.ComponentID)) FROM Fin_Components c WHERE ComponentID = ?"),
                     {disclosed}),
                 QStringLiteral("R|%1|0|0").arg(sum));
        QCOMPARE(TFin_Evaluation(report).ComponentValue(disclosed).BigFloatToStr(), before);
        // Disclosed once, the box reads a note: a second disclosure is refused.
        QCOMPARE(fDiscloseNote(disclosed, &error), 0);
        QCOMPARE(error, QStringLiteral("دستور افشاء برای فرمول هایی که از یادداشت میخوانند قابل اجرا نیست"));
    }

    // The worksheet's levels against the voucher lines themselves, the walk down and back, and accounts
    // picked into a formula once each per nature, those the booklet uses for the year left out.
    void worksheet()
    {
        pAs(Accountant);
        pSessionYear1403();
        TForm_Fin_6020Report sheet;
        sheet.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        sheet.pShowLevel(AccountLevel::Total);
        // The general accounts' balances at the period's end, each netted to its side.
        QCOMPARE(rows(sheet.Grid_Current),
                 QStringLiteral("11|نقد|4,001,557.5||||4,001,557.5| 21|فروش||4,001,557.5||||4,001,557.5"));
        QCOMPARE(rows(sheet.Grid_Previous), QStringLiteral("11|نقد|1,000||||1,000| 21|فروش||1,000||||1,000"));
        sheet.pDrillDown(0);
        QCOMPARE(sheet.PrPnl, AccountLevel::Moein);
        QCOMPARE(rows(sheet.Grid_Current),
                 QStringLiteral(
                     "11|نقد|1101|دریافتنی|1,557.5||||1,557.5| 11|نقد|1102|بانک|4,000,000||||4,000,000|"));
        sheet.pDrillDown(0);
        QCOMPARE(
            rows(sheet.Grid_Current),
            QStringLiteral("1101|دریافتنی|501|علی|1,257.5||||1,257.5| 1101|دریافتنی|502|رضا|300||||300|"));
        // The turnover of both detail accounts chosen: the window offers each, its lines end at the balance
        // the worksheet shows.
        sheet.Grid_Current->setRangeSelected(
            QTableWidgetSelectionRange(0, 0, 1, sheet.Grid_Current->columnCount() - 1), true);
        const QVariantMap request = sheet.fCircuitRequest(false);
        QCOMPARE(request.value(QStringLiteral("p_level")).toString(), QStringLiteral("Formal"));
        QCOMPARE(request.value(QStringLiteral("Accounts")).toList().size(), 2);
        TForm_Acc_AccountCircuit turnover;
        QVERIFY(turnover.pShowTurnover(request));
        QCOMPARE(turnover.ComboBox_Code->count(), 2);
        DataSet &lines = *turnover.ADO_TempAccountCircuit;
        QVERIFY(lines.rowCount() > 0);
        lines.setRecNo(lines.rowCount());
        QCOMPARE(Money::fromText(lines.value(QStringLiteral("DebrisDebtor")).toString()).value(),
                 Money::fromText(u"1257.5").value());
        // The worksheet's own print of the turnover: each line with its running balance, the account in
        // the description line.
        QVERIFY(turnover.fOpenExport(0));
        ReportEngine print;
        QString error;
        QVERIFY2(print.loadTemplate(QStringLiteral("Rep_Acc_6020Circuit"), &error), qPrintable(error));
        print.setDataSet(ReportDataSetFirst, turnover.ADO_Export);
        const QVariantMap fields = turnover.fPrintFields();
        for (auto f = fields.begin(); f != fields.end(); ++f)
            fReportMemoText(print, f.key(), f.value().toString());
        QCOMPARE(print.prepare(), 1);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("turnover.pdf"));
        QVERIFY2(print.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &expected :
             {QStringLiteral("1,007"), QStringLiteral("250.5"), QStringLiteral("1,257.5"),
              QStringLiteral("1403/02/10"), fFoldedText(QStringLiteral("گردش حساب گزارش 6020")),
              fFoldedText(QStringLiteral("علی")), fFoldedText(QStringLiteral("مانده بدهکار"))})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
        sheet.AclReturnExecute();
        QCOMPARE(sheet.PrPnl, AccountLevel::Moein);
        sheet.AclReturnExecute();
        QCOMPARE(sheet.Grid_Current->rowCount(), 2);

        const int target = box(page2);
        TForm_Fin_6020Report pick;
        pick.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        pick.pSetPicking(target, AccountLevel::Formal);
        // 1101/501 and 1101/502 already stand in the booklet's current-year formulas.
        QCOMPARE(rows(pick.Grid_Current), QString());
        const int fresh =
            VoucherTest::value(QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, "
                                              "CurrentFiscalYear_RecNo, CurrentEndDate) VALUES (1, "
                                              "'برگ', 9001, 14030631) RETURNING ReportID"))
                .toInt();
        const int freshPage = page(fresh, QStringLiteral("برگ"));
        const int freshBox = box(freshPage);
        // Three worksheets open on the same list: the second pick of the same account with the same nature
        // writes nothing, with the other nature a line of its own.
        std::vector<std::unique_ptr<TForm_Fin_6020Report>> sheets;
        for (int n = 0; n < 3; ++n) {
            sheets.push_back(std::make_unique<TForm_Fin_6020Report>());
            sheets.back()->MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
            sheets.back()->pSetPicking(freshBox, AccountLevel::Moein);
            QCOMPARE(sheets.back()->Grid_Current->rowCount(), 3);
            sheets.back()->Grid_Current->setRangeSelected(
                QTableWidgetSelectionRange(0, 0, 0, sheets.back()->Grid_Current->columnCount() - 1), true);
        }
        QCOMPARE(sheets[0]->pAddAccountsToFormula(1), 1);
        QCOMPARE(sheets[1]->pAddAccountsToFormula(1), 0);
        QCOMPARE(sheets[2]->pAddAccountsToFormula(-1), 1);
        // Once in the booklet's formulas, the account leaves the lists.
        TForm_Fin_6020Report after;
        after.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        after.pSetPicking(freshBox, AccountLevel::Moein);
        QCOMPARE(after.Grid_Current->rowCount(), 2);
        QCOMPARE(
            VoucherTest::value(QStringLiteral("SELECT string_agg(CodeTotal || '/' || CodeMoein || '/' || "
                                              "CodeFormal || ':' || Add_Minus, ' ' ORDER BY CalcID) FROM "
                                              "Fin_Calculation WHERE ComponentID = ?"),
                               {freshBox}),
            QStringLiteral("11/1101/:1 11/1101/:-1"));

        // Rows of the previous year picked with the current ones go to the comparison-year box chosen.
        const int freshCompare = box(freshPage, true);
        QVERIFY(VoucherTest::run(
            QStringLiteral("UPDATE Fin_Components SET cHint = 'مقایسه ای' WHERE ComponentID = ?"),
            {freshCompare}));
        TForm_Fin_6020Report both;
        both.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        both.pSetPicking(freshBox, AccountLevel::Moein);
        QVERIFY(!both.ComboBox_CompareElement->isHidden());
        QCOMPARE(both.ComboBox_CompareElement->count(), 2);
        QCOMPARE(both.ComboBox_CompareElement->itemText(1), QStringLiteral("مقایسه ای"));
        both.ComboBox_CompareElement->setCurrentIndex(1);
        QCOMPARE(both.Grid_Current->columnCount(), 10);
        both.Grid_Current->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 9), true);
        both.Grid_Previous->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 9), true);
        QCOMPARE(both.pAddAccountsToFormula(1), 2);
        QCOMPARE(
            VoucherTest::value(QStringLiteral("SELECT string_agg(CodeTotal || '/' || CodeMoein || ':' || "
                                              "Add_Minus, ' ') FROM Fin_Calculation WHERE ComponentID = ?"),
                               {freshCompare}),
            QStringLiteral("21/2101:1"));
        // A comparison-year element has no such choice.
        TForm_Fin_6020Report compare;
        compare.pSetPicking(freshCompare, AccountLevel::Moein);
        QVERIFY(compare.ComboBox_CompareElement->isHidden());

        // The rows of both years are one unit of work: a row the server refuses (formula lines into a
        // title) leaves none of the current year's rows either.
        const int title = VoucherTest::value(QStringLiteral("INSERT INTO Fin_Components (Company, PageID, "
                                                            "cClassName, cCaption) VALUES (1, ?, 'TLabel', "
                                                            "'عنوان') RETURNING ComponentID"),
                                             {freshPage})
                              .toInt();
        const int refusedBox = box(freshPage);
        QVERIFY_THROWS_EXCEPTION(
            SqlError,
            fFin6020AddAccounts(AccountLevel::Moein, {{QStringLiteral("11"), QStringLiteral("1101")}},
                                refusedBox, {{QStringLiteral("21"), QStringLiteral("2101")}}, title, 1));
        QCOMPARE(VoucherTest::value(
                     QStringLiteral("SELECT count(*) FROM Fin_Calculation WHERE ComponentID IN (?, ?)"),
                     {refusedBox, title}),
                 QStringLiteral("0"));
        QCOMPARE(VoucherTest::value(QStringLiteral("SELECT COALESCE(DataKind, '') FROM Fin_Components WHERE "
                                                   "ComponentID = ?"),
                                    {refusedBox}),
                 QString());
    }

    // The filter keeps the balances of the chosen vouchers alone, at every level and in the drill-down;
    // the current list goes to a workbook only under right 30, as it is shown.
    // A classification adjustment (a voucher of species 200) moves the statements' figures and fills the
    // worksheet's adjustment pair between the books' balance and the statements', under the special filter
    // too, and counts in the worksheet's turnover; the ledger's review and turnover leave it out, even when
    // its species or its voucher is asked for.
    void classificationAdjustments()
    {
        const auto review = [](const PerusalSpecialFilter &filter) {
            PerusalRequest request;
            request.level = QStringLiteral("Moein");
            request.startDate = QStringLiteral("1403/01/01");
            request.endDate = QStringLiteral("1403/06/31");
            pApplySpecialFilter(request, filter);
            QVariantList values;
            const QString sql = fPerusalSql(request, values);
            return VoucherTest::value(
                QStringLiteral("SELECT count(*) || ':' || COALESCE(string_agg(r.Code || '=' || "
                               "trim_scale(r.DebrisDebtor - r.DebrisCreditor), ' ' ORDER BY r.Code), '') "
                               "FROM (%1) r")
                    .arg(sql),
                values);
        };
        UserRoles::pRestoreInstallation();
        pSessionYear1403();
        const int adjustment = nextVoucher;
        PerusalSpecialFilter withAdjustment, adjustmentsOnly, withoutAdjustments;
        withAdjustment.adverts = {3, adjustment};
        adjustmentsOnly.species = {200};
        withoutAdjustments.species = {1};
        const QString before = review({});
        QVERIFY2(before.contains(QStringLiteral("1101=1557.5")), qPrintable(before));
        const QString voucher3 = review(withAdjustment);
        QCOMPARE(voucher3, QStringLiteral("2:1101=550.5 2101=-550.5"));
        QVERIFY(voucher("1403/01/01", "1403/06/31", 2, {{211, 0, "100", "0"}, {111, 501, "0", "100"}}, 200));
        const auto drop = qScopeGuard([adjustment] {
            UserRoles::pRestoreInstallation();
            fExecText(
                VoucherTest::mainDb(),
                QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = %1; DELETE "
                               "FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = %1")
                    .arg(adjustment));
        });
        pAs(Accountant);

        TFin_Evaluation e(report);
        QCOMPARE(e.ComponentValue(eCash).BigFloatToStr(), QStringLiteral("1457.5"));
        QCOMPARE(e.ComponentValue(eRevenue).BigFloatToStr(), QStringLiteral("4001457.5"));
        QCOMPARE(Money::fromText(e.ComponentValue(eCash).BigFloatToStr()).value(),
                 Money::fromText(fromLines(eCash, QStringLiteral("1403/06/31"))).value());
        pFillFirstHalf();
        QCOMPARE(
            VoucherTest::value(QStringLiteral(
                "SELECT string_agg(concat_ws('/', CodeMoein, trim_scale(DebrisDebtor - DebrisCreditor), "
                "trim_scale(DebrisDebtor2), trim_scale(DebrisCreditor2), trim_scale(DebrisDebtorFinal - "
                "DebrisCreditorFinal)), ' ' ORDER BY CodeMoein) FROM pg_temp.Tbl_Fin_TempAccountPerusal")),
            QStringLiteral("1101/1557.5/0/100/1457.5 1102/4000000/0/0/4000000 "
                           "2101/-4001557.5/100/0/-4001457.5"));

        pSessionYear1403();
        TForm_Fin_6020Report sheet;
        sheet.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        sheet.pShowLevel(AccountLevel::Total);
        QCOMPARE(rows(sheet.Grid_Current), QStringLiteral("11|نقد|4,001,557.5|||100|4,001,457.5| "
                                                          "21|فروش||4,001,557.5|100|||4,001,457.5"));
        // Under the special filter, the adjustment among the chosen vouchers, alone, or left out.
        struct Case
        {
            const PerusalSpecialFilter &filter;
            AccountLevel level;
            const char *current;
        };
        const Case cases[] = {
            {withAdjustment, AccountLevel::Total, "11|نقد|550.5|||100|450.5| 21|فروش||550.5|100|||450.5"},
            {withAdjustment, AccountLevel::Formal,
             "1101|دریافتنی|501|علی|250.5|||100|150.5| 1101|دریافتنی|502|رضا|300||||300|"},
            {adjustmentsOnly, AccountLevel::Moein,
             "11|نقد|1101|دریافتنی||||100||100 21|فروش|2101|فروش کالا|||100||100|"},
            {withoutAdjustments, AccountLevel::Total,
             "11|نقد|4,001,557.5||||4,001,557.5| 21|فروش||4,001,557.5||||4,001,557.5"},
        };
        for (const Case &c : cases) {
            TForm_Fin_6020Report filtered;
            filtered.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
            filtered.vSpecialFilter = c.filter;
            filtered.pShowLevel(c.level);
            QCOMPARE(rows(filtered.Grid_Current), QString::fromUtf8(c.current));
        }

        sheet.pDrillDown(0);
        sheet.pDrillDown(0);
        sheet.Grid_Current->setRangeSelected(
            QTableWidgetSelectionRange(0, 0, 0, sheet.Grid_Current->columnCount() - 1), true);
        TForm_Acc_AccountCircuit turnover;
        QVERIFY(turnover.pShowTurnover(sheet.fCircuitRequest(false)));
        DataSet &lines = *turnover.ADO_TempAccountCircuit;
        lines.setRecNo(lines.rowCount());
        // The worksheet's turnover ends at the statements' balance: the books' 1,257.5 less the adjustment.
        QCOMPARE(Money::fromText(lines.value(QStringLiteral("DebrisDebtor")).toString()).value(),
                 Money::fromText(u"1157.5").value());
        QVariantMap books = sheet.fCircuitRequest(false);
        books.remove(QStringLiteral("p_adjustments"));
        TForm_Acc_AccountCircuit ledger;
        QVERIFY(ledger.pShowTurnover(books));
        DataSet &booked = *ledger.ADO_TempAccountCircuit;
        booked.setRecNo(booked.rowCount());
        QCOMPARE(Money::fromText(booked.value(QStringLiteral("DebrisDebtor")).toString()).value(),
                 Money::fromText(u"1257.5").value());
        UserRoles::pRestoreInstallation();
        QCOMPARE(review({}), before);
        QCOMPARE(review(withAdjustment), voucher3);
        QCOMPARE(review(adjustmentsOnly), QStringLiteral("0:"));
    }

    void worksheetFilterAndExport()
    {
        pAs(Accountant);
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        ScriptedResponder::start();
        pSetRightsLookup([](int userId, int company, int right) {
            return UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE "
                                                    "UserID = ? AND Company = ? AND StateIndex = ?"),
                                     {userId, company, right}) == QLatin1String("1");
        });
        TForm_Fin_6020Report sheet;
        sheet.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        // Before a level is shown, neither the filter nor the export does anything.
        ScriptedResponder::clear();
        sheet.AclFilter->trigger();
        sheet.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 0);

        // Voucher 3 alone: nothing carried from 1402, nor the bank's voucher 4.
        sheet.vSpecialFilter.adverts = {3};
        struct Case
        {
            AccountLevel level;
            const char *current;
        };
        const Case cases[] = {
            {AccountLevel::Total, "11|نقد|550.5||||550.5| 21|فروش||550.5||||550.5"},
            {AccountLevel::Moein,
             "11|نقد|1101|دریافتنی|550.5||||550.5| 21|فروش|2101|فروش کالا||550.5||||550.5"},
            {AccountLevel::Formal, "1101|دریافتنی|501|علی|250.5||||250.5| 1101|دریافتنی|502|رضا|300||||300|"},
        };
        for (const Case &c : cases) {
            sheet.pShowLevel(c.level);
            QCOMPARE(rows(sheet.Grid_Current), QString::fromUtf8(c.current));
        }
        // Walked down from the general accounts, the filter still holds.
        sheet.pShowLevel(AccountLevel::Total);
        sheet.pDrillDown(0);
        QCOMPARE(rows(sheet.Grid_Current), QStringLiteral("11|نقد|1101|دریافتنی|550.5||||550.5|"));
        // The filter dialog asked for, its own title.
        ScriptedResponder::clear();
        sheet.AclFilter->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فيلتر خاص")});

        // Without right 30 the export is refused with a message; with it the export window opens.
        ScriptedResponder::clear();
        sheet.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shown().first().kind != QLatin1String("Form"));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, "
                                               "StateIndex) VALUES (1, ?, 30)"),
                                {Accountant}));
        ScriptedResponder::clear();
        sheet.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));

        // The workbook holds the rows shown under their merged heading.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheet.xlsx"));
        {
            TForm_Main_ExportTo window;
            window.vShowExcel = false;
            QVERIFY(sheet.fConfExport(window));
            QCOMPARE(window.MyEdit_Title->text(), QStringLiteral("کل / معين"));
            window.MyEdit_PathFileName->setText(path);
            QCOMPARE(window.AclExportToExcelExecute(), path);
        }
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 30"),
            {Accountant}));
        const QJsonObject book = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QStringList cells;
        const QJsonObject all = book.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const char *shown : {"مانده صورتهاي مالي", "1101", "دریافتنی", "550.5"})
            QVERIFY2(cells.contains(QString::fromUtf8(shown)), shown);
        QVERIFY(!cells.contains(QStringLiteral("2101")));
        QVERIFY(!XlsxCheck::fMerges(book).isEmpty());
        pSetRightsLookup({});
    }

    // A formula line naming a cost centre and a project reads the lines that carry both (the kept balances
    // hold each alone), against a sum taken straight from the voucher lines; the balances are the session
    // user's own: another company and a user without the statements right are refused.
    void costCentreAndProjectTogether()
    {
        UserRoles::pRestoreInstallation();
        const PgResult made = fExecText(
            VoucherTest::mainDb(),
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                           "NameCostCenter) VALUES (1, 31, 'C31', 'اداری'), (1, 32, 'C32', 'فروش');"
                           "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) "
                           "VALUES (1, 41, 'P41', 'طرح یک'), (1, 42, 'P42', 'طرح دو');"
                           "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                           "Formal) VALUES (1, 213, 21, '2103', 'خدمات', '{4}{5}');"
                           "BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                           "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                           "CodeDocumentSpecies, SystemDocument, IssuantID) VALUES (1, 80, '1403/01/01', 80, "
                           "80, 80, '1403/05/01', 2, 1, 0, 1);"
                           "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "RNMoein, RNCostcenter, RNProject, Debtor, Creditor) VALUES"
                           " (1, 8001, 80, 1, 213, 31, 41, 70, 0), (1, 8002, 80, 2, 213, 31, 42, 20, 0),"
                           " (1, 8003, 80, 3, 213, 32, 41, 5, 0), (1, 8004, 80, 4, 211, NULL, NULL, 0, 95);"
                           "COMMIT;"));
        QVERIFY2(made.ok(), qPrintable(made.error()));
        const int together = box(page1), wholeMoein = box(page1), otherPair = box(page1);
        QString error;
        QVERIFY(fSetFormula(together, {{"21", "2103", "", "C31", "P41", 1}}, &error));
        QVERIFY(fSetFormula(wholeMoein, {{"21", "2103", "", "", "", 1}}, &error));
        QVERIFY(fSetFormula(otherPair, {{"21", "2103", "", "C32", "P42", 1}}, &error));
        const QString byLines = VoucherTest::value(QStringLiteral(
            "SELECT trim_scale(sum(d.Debtor - d.Creditor)) FROM Tbl_Acc_DetailDocumentAccounting d JOIN "
            "Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE "
            "d.Company = 1 AND d.RNMoein = 213 AND d.RNCostcenter = 31 AND d.RNProject = 41 AND "
            "h.DocumentStateNo <> 1 AND h.DocumentDate <= '1403/06/31'"));
        QCOMPARE(byLines, QStringLiteral("70"));
        {
            TFin_Evaluation e(report);
            QCOMPARE(e.ComponentValue(together).BigFloatToStr(), byLines);
            // The Moein's tokens make it one that wants detail accounts: on its own it counts nothing, while
            // its lines with a project count without their detail.
            QCOMPARE(e.ComponentValue(wholeMoein).BigFloatToStr(), QStringLiteral("0"));
            QCOMPARE(e.fFormulaRows(wholeMoein).value(0).nameFormal,
                     QStringLiteral("***** فاقد تفضيلي ***** جهت بروز رساني"));
            QCOMPARE(e.ComponentValue(otherPair).BigFloatToStr(), QStringLiteral("0"));
            const QList<TFin_FormulaRow> listed = e.fFormulaRows(together);
            QCOMPARE(listed.size(), 1);
            QCOMPARE(listed.value(0).nameFormal, QStringLiteral("***** فاقد تفضيلي *****"));
        }
        pAs(Accountant);
        QCOMPARE(VoucherTest::value(QStringLiteral(
                     "SELECT string_agg(CodeCostCenter || '/' || CodeProject || '=' || "
                     "trim_scale(DebrisDebtorFinal), ' ' ORDER BY 1) FROM dbo.SP_Fin_CostProjectPerusal(1, "
                     "'1403/01/01', '1403/06/31', '{2103}')")),
                 QStringLiteral("C31/P41=70 C31/P42=20 C32/P41=5"));
        QVERIFY(
            UserRoles::fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Fin_CostProjectPerusal(2, "
                                                   "'1403/01/01', '1403/12/30', '{2103}')"))
                .contains(QStringLiteral("دسترسی")));
        pAs(Stranger);
        QVERIFY(
            UserRoles::fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Fin_CostProjectPerusal(1, "
                                                   "'1403/01/01', '1403/12/30', '{2103}')"))
                .contains(QStringLiteral("مجوز")));
        UserRoles::pRestoreInstallation();
        Session.CompanyCode = 1;
    }

    // The balance table carries the currency balances beside the rial ones: the opening, the period's
    // turnover, the closing balance and their unions, against the voucher lines' own currency amounts.
    void currencyBalancesCarried()
    {
        UserRoles::pRestoreInstallation();
        const PgResult made = fExecText(
            VoucherTest::mainDb(),
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) "
                "VALUES "
                "(1, 7, 'دلار', 2, '2');"
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) "
                "VALUES (1, 214, 21, '2104', 'ارزی', '{8}');"
                "BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
                "AdvertNo, DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, SystemDocument, "
                "IssuantID) VALUES (1, 81, '1403/01/01', 81, 81, 81, '1403/05/02', 2, 1, 0, 1);"
                "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
                "RNValuta, CurEqualRate, Debtor, Creditor, VDebtor, VCreditor) VALUES"
                " (1, 8101, 81, 1, 214, 7, 50, 500, 0, 10, 0), (1, 8102, 81, 2, 211, NULL, 0, 0, 500, 0, "
                "0);"
                "COMMIT;"));
        QVERIFY2(made.ok(), qPrintable(made.error()));
        pFillFirstHalf();
        QCOMPARE(
            VoucherTest::value(QStringLiteral(
                "SELECT concat_ws('/', trim_scale(DebrisDebtorFinal), trim_scale(StartVDebtor), "
                "trim_scale(PerusalVDebtor), trim_scale(DebrisVDebtor), trim_scale(DebrisVCreditor), "
                "trim_scale(UnionVDebtor), trim_scale(UnionDebtor)) FROM pg_temp.Tbl_Fin_TempAccountPerusal "
                "WHERE CodeMoein = '2104'")),
            VoucherTest::value(QStringLiteral(
                "SELECT concat_ws('/', trim_scale(sum(Debtor)), 0, trim_scale(sum(VDebtor)), "
                "trim_scale(sum(VDebtor)), 0, trim_scale(sum(VDebtor)), trim_scale(sum(Debtor))) FROM "
                "Tbl_Acc_DetailDocumentAccounting WHERE Company = 1 AND RNMoein = 214")));
    }
};

QTEST_MAIN(tst_StatementEvaluation)
#include "tst_statementevaluation.moc"
