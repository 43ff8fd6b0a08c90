#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "pricing/Unit_Sal_Clause.h"
#include "pricing/Unit_Sal_DefineBelong.h"
#include "session/Unit_DM_Main.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

// The factor windows walked as a fresh first administrator: groups, factors under a group with the rules
// between their choices, what a used group or factor keeps, and the conditions of a factor with their items
// and tiers saved whole; each window fits a 1366x768 screen.
class tst_SaleFactorWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    static void pFits(QWidget &form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(20);
        // The screen keeps room for the window's title bar, which the offscreen frame leaves out.
        QVERIFY2(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768 - 32,
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    }

    static QString fFactors()
    {
        return fValue(
            QStringLiteral("SELECT string_agg(BelongCode || ':' || BelongName || ':' || IndexCalType || "
                           "IndexRelation, ' ' ORDER BY BelongCode) FROM Sal.Tbl_DefineBelong WHERE "
                           "Company = 1"));
    }

    // Types a tier into the current row of the tiers grid.
    static void pTier(TForm_Sal_Clause &form, const QString &low, const QString &high, const QString &amount)
    {
        form.ADO_Tiers->setValue(QStringLiteral("Low"), low);
        form.ADO_Tiers->setValue(QStringLiteral("High"), high);
        form.ADO_Tiers->setValue(QStringLiteral("Amount"), amount);
        form.ADO_Tiers->post();
    }

    // What the conditions window shows of its factor: the visible columns of its items and tiers, the
    // items' box, the kind choices, the value word; and the name a typed goods code finds.
    static QString fClauseLayout(TForm_Sal_Clause &clause, const QString &code)
    {
        QStringList parts;
        for (TMyDBGrid *grid : {clause.MyDBGrid_Right, clause.MyDBGrid_Left}) {
            QStringList captions;
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns().Items(i)->Visible())
                    captions << grid->Columns().Items(i)->Title().Caption();
            parts << captions.join(u',');
        }
        for (const char *name : {"GroupBox_Items", "Panel_Customer"})
            parts << QString::number(clause.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&clause));
        for (const char *name : {"AclKindOfService", "AclGiftKind"})
            parts << QString::number(clause.findChild<QAction *>(QLatin1String(name))->isVisible());
        parts << clause.AclAmount->text();
        if (!code.isEmpty()) {
            clause.AclNew->trigger();
            clause.ADO_Items->setValue(QStringLiteral("Code"), code);
            clause.ADO_Items->post();
            clause.pLookupItem();
            parts << clause.ADO_Items->value(QStringLiteral("Name")).toString();
            clause.AclUndo->trigger();
        }
        return parts.join(u'|');
    }

    // The conditions window of the current factor, laid out and read as the factor window opens it.
    static QString fOpenedClause(TForm_Sal_DefineBelong &form, const QString &code)
    {
        QString layout;
        QTimer::singleShot(0, &form, [&] {
            auto *clause = qobject_cast<TForm_Sal_Clause *>(QApplication::activeModalWidget());
            if (!clause) return;
            layout = clause->windowTitle() + u'|' + fClauseLayout(*clause, code);
            clause->done(QDialog::Rejected);
        });
        form.AclClause->trigger();
        return layout;
    }

    // Types a cell of the grid's current row as its editor writes it, and leaves the cell (with Enter).
    static void pType(TMyDBGrid &grid, const QString &field, const QString &text, bool enter = false)
    {
        DataSet *rows = grid.DataSource();
        grid.setCurrentIndex(rows->index(rows->recNo() - 1, rows->fieldIndex(field)));
        QVERIFY(grid.model()->setData(grid.currentIndex(), text));
        Q_EMIT grid.itemDelegate()->closeEditor(nullptr, enter ? QAbstractItemDelegate::SubmitModelCache
                                                               : QAbstractItemDelegate::NoHint);
    }

    // Enter on a cell of the grid's current row, its editor opened and closed untouched.
    static void pEnter(TMyDBGrid &grid, const QString &field)
    {
        DataSet *rows = grid.DataSource();
        grid.setCurrentIndex(rows->index(rows->recNo() - 1, rows->fieldIndex(field)));
        Q_EMIT grid.itemDelegate()->closeEditor(nullptr, QAbstractItemDelegate::SubmitModelCache);
    }

    // A new condition of an amount discount on goods, its dates typed.
    static void pNewDiscount(TForm_Sal_Clause &form)
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) "
            "VALUES (1, 1, '1', 'کسورات', 1);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexCalType, IndexRelation, IndexValue) VALUES (1, 2, 1, '102', 'تخفیف کالا', 1, 2, 2, 1)")));
        pNewCondition(form, 2, 1, 2, QStringLiteral("تخفیف کالا"));
    }

    // A new condition of the factor (on goods), dated 1403.
    static void pNewCondition(TForm_Sal_Clause &form, int belong, int valueKind, int relation,
                              const QString &title)
    {
        form.pManagerForm(belong, valueKind, relation, 0, title);
        pFits(form);
        form.AclNew->trigger();
        form.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
    }

    // The saved tiers of the goods discount, by item.
    static QString fSavedTiers()
    {
        return fValue(QStringLiteral(
            "SELECT string_agg(i.RefObject || ':' || t.Low::int || '-' || t.High::int || 'x' ||"
            " t.EachBelong::int || '=' || t.Amount::int, ' ' ORDER BY i.RefObject, t.Low) FROM"
            " Sal.Tbl_DetailClause i JOIN Sal.Tbl_DetailStepwise t ON t.RefDRecNo = i.DRecNo"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') "
                           "ON CONFLICT DO NOTHING")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_HeadClause; DELETE FROM "
            "Sal.Tbl_DefineBelong;"
            " DELETE FROM Sal.Tbl_DefineGroupBelong; DELETE FROM Tbl_Clr_DefineObject; TRUNCATE "
            "Tbl_Main_DefineAccessUser;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1000001', 'پیچ', 101), (1, 2, '1000002', 'مهره', 101);"
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 1, RecNo FROM Main.Tbl_SystemActionForms WHERE "
            "RecNo > 0")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // The conditions window opened right after a new factor is saved is laid out as it is for that factor
    // in a window opened afresh: by the factor's group (quantity or rial, its district) and its choices.
    void clauseAfterNewFactor_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<int>("district");
        QTest::addColumn<int>("relation");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("gift on goods") << 1 << 1 << 2 << 1 << QStringLiteral("1000001")
                                       << QStringLiteral("گروه کالا,کد کالا,عنوان کالا,واحد سنجش|از مبلغ,"
                                                         "تا مبلغ,هر,کد انبار,کد کالا,عنوان کالا,واحد "
                                                         "سنجش,مقدار|1|0|0|1|مقدار :|پیچ");
        QTest::newRow("percent on goods and services")
            << 2 << 4 << 2 << 2 << QString()
            << QStringLiteral("گروه کالا/خدمات,کد کالا/خدمات,عنوان کالا/خدمات,واحد سنجش|از مبلغ,تا "
                              "مبلغ,هر,درصد|1|0|1|0|درصد :");
        QTest::newRow("amount on a customer's goods")
            << 2 << 1 << 4 << 1 << QStringLiteral("1000002")
            << QStringLiteral("گروه کالا,کد کالا,عنوان کالا,واحد سنجش|از مبلغ,تا مبلغ,هر,مبلغ|1|1|0|0|"
                              "مبلغ :|مهره");
        QTest::newRow("independent amount")
            << 2 << 2 << 1 << 1 << QString()
            << QStringLiteral("کد نحوه فروش,عنوان نحوه فروش|از مبلغ,تا مبلغ,هر,مبلغ|0|0|0|0|مبلغ :");
    }

    void clauseAfterNewFactor()
    {
        QFETCH(int, effect);
        QFETCH(int, district);
        QFETCH(int, relation);
        QFETCH(int, value);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, "
                                    "GroupName, IndexEffectType, IndexDistrictSale) VALUES (1, 1, '1', "
                                    "'عوامل', %1, %2); SELECT dbo.ManageDuplicatePK(1, 'Sal', "
                                    "'Tbl_DefineBelong')")
                         .arg(effect)
                         .arg(district)));
        TForm_Sal_DefineBelong form;
        pFits(form);
        form.ComboBox_Filter->setCurrentIndex(1);
        form.AclNew->trigger();
        form.MyEdit_Code->setText(QStringLiteral("01"));
        form.MyEdit_Name->setText(QStringLiteral("عامل نو"));
        form.MyEdit_CalOrdering->setText(QStringLiteral("1"));
        form.RadioGroup_Relation->setCurrentIndex(relation - 1);
        form.RadioGroup_Value->setCurrentIndex(value - 1);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.fEditing());
        const QString saved = fOpenedClause(form, code);
        QCOMPARE(saved, QStringLiteral("تعيين شرط(عامل نو)|") + shown);
        QCOMPARE(fShownMessages(), QStringList());
        TForm_Sal_DefineBelong afresh;
        afresh.show();
        QCOMPARE(fOpenedClause(afresh, code), saved);
    }

    // A group is made with its presets; one that factors belong to opens but changes nothing, and stays.
    void groups()
    {
        TForm_Sal_DefineGroupBelong form;
        pFits(form);
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(form.ComboBox_EffectType->currentText(), QStringLiteral("ريالي"));
        QCOMPARE(form.ComboBox_DistrictSale->currentText(), QStringLiteral("دارایی ثابت"));
        form.MyEdit_Name->setText(QStringLiteral("کسورات"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا کد را وارد کنيد.")});
        ScriptedResponder::clear();
        form.MyEdit_Code->setText(QStringLiteral("1"));
        form.ComboBox_DistrictSale->setCurrentIndex(3);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.fEditing());
        QCOMPARE(
            fValue(QStringLiteral("SELECT GroupCode || GroupName || IndexOperationType || IndexEffectType ||"
                                  " IndexDistrictSale FROM Sal.Tbl_DefineGroupBelong")),
            QStringLiteral("1کسورات124"));
        // The same code again is a duplicate.
        form.AclNew->trigger();
        form.MyEdit_Code->setText(QStringLiteral("1"));
        form.MyEdit_Name->setText(QStringLiteral("جوایز"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد تکراري مي باشد")});
        form.AclUndo->trigger();
        ScriptedResponder::clear();

        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode,"
                                    " BelongName, CalOrdering) SELECT 1, 1, RecNo, '101', 'تخفیف', 1 FROM"
                                    " Sal.Tbl_DefineGroupBelong")));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(form.MyEdit_Name->isReadOnly());
        QVERIFY(!form.ComboBox_EffectType->isEnabled());
        form.AclUndo->trigger();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("از گروه عامل انتخابی در معرفی عوامل استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineGroupBelong")),
                 QStringLiteral("1"));
    }

    // Factors go under the group chosen in the filter, their code the group's and their own; the choices
    // follow one another; a factor with conditions keeps its code and type but takes a new title.
    void factors()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName,"
                                " IndexEffectType, IndexDistrictSale) VALUES (1, 1, '1', 'کسورات', 2, 4),"
                                " (1, 2, '2', 'جوایز', 1, 1); SELECT dbo.ManageDuplicatePK(1, 'Sal', "
                                "'Tbl_DefineBelong')")));
        TForm_Sal_DefineBelong form;
        pFits(form);
        QCOMPARE(form.ComboBox_Filter->count(), 3);
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("گروه عامل را مشخص کنید.")});
        QVERIFY(!form.fEditing());
        ScriptedResponder::clear();

        form.ComboBox_Filter->setCurrentIndex(1);
        QCOMPARE(form.MyEdit_GroupCode->text(), QStringLiteral("1"));
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        QCOMPARE(form.RadioGroup_DocumentUse->currentText(), QStringLiteral("اختياري"));
        form.MyEdit_Code->setText(QStringLiteral("01"));
        form.MyEdit_Name->setText(QStringLiteral("تخفیف کالا"));
        // Goods are looked at per row: the document total and its spreading are closed.
        form.RadioGroup_Relation->setCurrentIndex(1);
        QCOMPARE(form.RadioGroup_CalType->currentIndex(), 1);
        QVERIFY(!form.RadioGroup_Cost->isEnabled());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا اولویت محاسبه را وارد کنيد.")});
        ScriptedResponder::clear();
        form.MyEdit_CalOrdering->setText(QStringLiteral("2"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fFactors(), QStringLiteral("101:تخفیف کالا:22"));

        // The same own code under the other group is another factor; a quantity factor only adds. The
        // filter lists only its group's factors.
        form.ComboBox_Filter->setCurrentIndex(2);
        QCOMPARE(form.ADO_List->recordCount(), 0);
        form.AclNew->trigger();
        form.RadioGroup_BelongType->setCurrentIndex(1);
        QCOMPARE(form.RadioGroup_BelongType->currentIndex(), 0);
        form.MyEdit_Code->setText(QStringLiteral("01"));
        form.MyEdit_Name->setText(QStringLiteral("اشانتیون"));
        form.MyEdit_CalOrdering->setText(QStringLiteral("1"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fFactors(), QStringLiteral("101:تخفیف کالا:22 201:اشانتیون:11"));

        // With conditions: the title changes, the code and the type stay.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) "
            "SELECT 1, 1,"
            " RecNo, '1403/01/01', '1403/12/30', 1 FROM Sal.Tbl_DefineBelong WHERE BelongCode = '101';"
            "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService) VALUES"
            " (1, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, Amount) VALUES"
            " (1, 1, 1, 1, 10, 500)")));
        form.ComboBox_Filter->setCurrentIndex(0);
        QVERIFY(form.ADO_List->locate({QStringLiteral("BelongCode")}, {QStringLiteral("101")}));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_Code->isReadOnly());
        QVERIFY(!form.RadioGroup_BelongType->isEnabled());
        QVERIFY(!form.MyEdit_Name->isReadOnly());
        form.MyEdit_Name->setText(QStringLiteral("تخفیف پیچ"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fFactors(), QStringLiteral("101:تخفیف پیچ:22 201:اشانتیون:11"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("روش محاسبه عوامل انتخابی مشخص شده است."));
        QVERIFY(form.AclClause->isVisible());
        // The conditions window opens on the factor, with its condition.
        QString caption;
        int conditions = -1;
        QTimer::singleShot(0, this, [&] {
            auto *clause = qobject_cast<TForm_Sal_Clause *>(QApplication::activeModalWidget());
            if (!clause) return;
            caption = clause->windowTitle();
            conditions = clause->ADO_Clause->recordCount();
            clause->done(QDialog::Rejected);
        });
        form.AclClause->trigger();
        QCOMPARE(caption, QStringLiteral("تعيين شرط(تخفیف پیچ)"));
        QCOMPARE(conditions, 1);
    }

    // The conditions of the value-added tax: 1402 at 9 % and 1403 at 10 %, a third touching the second
    // refused with the server's message, and a goods discount with an item, its tiers and an overlap.
    void conditions()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) "
            "VALUES"
            " (1, 1, '1', 'کسورات', 1);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexCalType, IndexRelation, IndexValue, IndexSpecial) VALUES (1, 1, 1, '101', 'مالیات بر ارزش "
            "افزوده',"
            " 9, 2, 1, 2, 2), (1, 2, 1, '102', 'تخفیف کالا', 1, 2, 2, 1, 1)")));
        TForm_Sal_Clause vat;
        vat.pManagerForm(1, 2, 1, 0, QStringLiteral("مالیات بر ارزش افزوده"));
        pFits(vat);
        QCOMPARE(vat.windowTitle(), QStringLiteral("تعيين شرط(مالیات بر ارزش افزوده)"));
        const auto save = [&](const QString &start, const QString &end, const QString &rate) {
            vat.AclNew->trigger();
            QVERIFY(vat.fEditing());
            QCOMPARE(vat.MyEdit_Title->text(), QStringLiteral("مالیات بر ارزش افزوده"));
            QCOMPARE(vat.ADO_Tiers->recordCount(), 1);
            vat.MyEdit_StartDate->setText(start);
            vat.MyEdit_EndDate->setText(end);
            pTier(vat, QStringLiteral("1"), QStringLiteral("999999999999"), rate);
            vat.AclOk->trigger();
        };
        save(QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"), QStringLiteral("9"));
        save(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"), QStringLiteral("10"));
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(h.StartDate || '=' || t.Amount::numeric(5,2), ' ' ORDER BY"
                     " h.StartDate) FROM Sal.Tbl_HeadClause h JOIN Sal.Tbl_DetailClause i ON"
                     " i.RefRecNo = h.RecNo JOIN Sal.Tbl_DetailStepwise t ON t.RefDRecNo = i.DRecNo")),
                 QStringLiteral("1402/01/01=9.00 1403/01/01=10.00"));
        save(QStringLiteral("1403/12/30"), QStringLiteral("1404/12/29"), QStringLiteral("12"));
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     "قبلا شرایطی \" در بازه \"1403/01/01\" تا \"1403/12/30\" تعریف شده است.")});
        QVERIFY(vat.fEditing());
        vat.AclUndo->trigger();
        ScriptedResponder::clear();
        QCOMPARE(vat.ADO_Clause->recordCount(), 2);

        // A goods discount: an item typed by its code, two tiers; overlapping tiers are refused.
        TForm_Sal_Clause discount;
        discount.pManagerForm(2, 1, 2, 0, QStringLiteral("تخفیف کالا"));
        pFits(discount);
        discount.AclNew->trigger();
        QCOMPARE(discount.ComboBox_TypeBase->currentText(), QStringLiteral("مقدار"));
        discount.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        discount.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        discount.ADO_Items->setValue(QStringLiteral("Code"), QStringLiteral("1000001"));
        discount.ADO_Items->post();
        discount.pLookupItem();
        QCOMPARE(discount.ADO_Items->value(QStringLiteral("Name")).toString(), QStringLiteral("پیچ"));
        pTier(discount, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("500"));
        // Enter past the value, the last column, starts the next tier, which takes the next low once typed.
        pEnter(*discount.MyDBGrid_Left, QStringLiteral("Amount"));
        QCOMPARE(discount.ADO_Tiers->recordCount(), 2);
        pType(*discount.MyDBGrid_Left, QStringLiteral("High"), QStringLiteral("20"));
        QCOMPARE(discount.ADO_Tiers->value(QStringLiteral("Low")).toString(), QStringLiteral("11"));
        pType(*discount.MyDBGrid_Left, QStringLiteral("Low"), QStringLiteral("10"));
        pType(*discount.MyDBGrid_Left, QStringLiteral("Amount"), QStringLiteral("700"));
        discount.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("بازه ورودی تداخل دارد.")});
        ScriptedResponder::clear();
        // The rows stay as edited: the second tier corrected, the save goes through.
        QCOMPARE(discount.ADO_Tiers->recordCount(), 2);
        discount.ADO_Tiers->last();
        pTier(discount, QStringLiteral("11"), QStringLiteral("20"), QStringLiteral("700"));
        discount.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(t.Low::int || '-' || t.High::int || ':' || t.Amount::int,"
                     " ' ' ORDER BY t.Low) FROM Sal.Tbl_HeadClause h JOIN Sal.Tbl_DetailClause i"
                     " ON i.RefRecNo = h.RecNo JOIN Sal.Tbl_DetailStepwise t ON t.RefDRecNo ="
                     " i.DRecNo WHERE h.RefBelong = 2 AND i.RefObject = 1")),
                 QStringLiteral("1-10:500 11-20:700"));
        // Moving between conditions shows each one's rows; deleting one takes its items and tiers along.
        QCOMPARE(discount.ADO_Items->recordCount(), 1);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        discount.AclDelete->trigger();
        // Only the question was asked.
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("آيا اطلاعات حذف شود؟"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailClause i JOIN Sal.Tbl_HeadClause h ON"
                                  " h.RecNo = i.RefRecNo WHERE h.RefBelong = 2")),
            QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailStepwise")), QStringLiteral("2"));
    }

    // Enter on a tier's last cell moves on to a new row that stays only once typed in: left untouched
    // (Enter through its cells too) the save drops it; typed in, it takes the next low and "each" 1. On a
    // row above the last, Enter goes on to the next row.
    void enterPastTheLastTier_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("enters");
        QTest::addColumn<QString>("saved");
        QTest::newRow("untouched") << QStringList() << 0 << QStringLiteral("1:1-10x1=500");
        QTest::newRow("entered through") << QStringList() << 4 << QStringLiteral("1:1-10x1=500");
        QTest::newRow("typed in") << QStringList{QStringLiteral("High=20"), QStringLiteral("Amount=700")} << 0
                                  << QStringLiteral("1:1-10x1=500 1:11-20x1=700");
        QTest::newRow("typed, entered on")
            << QStringList{QStringLiteral("Amount=700"), QStringLiteral("High=20")} << 2
            << QStringLiteral("1:1-10x1=500 1:11-20x1=700");
    }

    void enterPastTheLastTier()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, enters);
        QFETCH(QString, saved);
        TForm_Sal_Clause form;
        pNewDiscount(form);
        if (QTest::currentTestFailed()) return;
        pType(*form.MyDBGrid_Right, QStringLiteral("Code"), QStringLiteral("1000001"));
        TMyDBGrid &tiers = *form.MyDBGrid_Left;
        pType(tiers, QStringLiteral("Low"), QStringLiteral("1"));
        pType(tiers, QStringLiteral("High"), QStringLiteral("10"));
        pType(tiers, QStringLiteral("Amount"), QStringLiteral("500"), true);
        QCOMPARE(form.ADO_Tiers->recordCount(), 2);
        QCOMPARE(form.ADO_Tiers->recNo(), 2);
        QCOMPARE(tiers.SelectedField(), QStringLiteral("Low"));
        for (const QString &cell : typed)
            pType(tiers, cell.section(u'=', 0, 0), cell.section(u'=', 1));
        for (int i = 0; i < enters; ++i)
            pEnter(tiers, tiers.SelectedField());
        // Enter on the first row's last cell goes on to the second row.
        form.ADO_Tiers->first();
        pEnter(tiers, QStringLiteral("Amount"));
        QCOMPARE(form.ADO_Tiers->recNo(), 2);
        QCOMPARE(tiers.SelectedField(), QStringLiteral("Low"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.fEditing());
        QCOMPARE(fSavedTiers(), saved);
    }

    // Enter past a found item's code moves on to a new item row: untouched the save drops it; a code typed
    // in it makes an item with its first tier to fill.
    void enterPastTheLastItem()
    {
        TForm_Sal_Clause form;
        pNewDiscount(form);
        if (QTest::currentTestFailed()) return;
        TMyDBGrid &items = *form.MyDBGrid_Right;
        pType(items, QStringLiteral("Code"), QStringLiteral("1000001"), true);
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        QCOMPARE(form.ADO_Tiers->recordCount(), 0);
        // A code not found keeps the cursor on the new row.
        pEnter(items, QStringLiteral("Code"));
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        form.ADO_Items->first();
        pTier(form, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("500"));
        form.ADO_Items->last();
        pEnter(items, QStringLiteral("Code"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fSavedTiers(), QStringLiteral("1:1-10x1=500"));

        form.AclEdit->trigger();
        form.ADO_Items->last();
        pEnter(items, QStringLiteral("Code"));
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        pType(items, QStringLiteral("Code"), QStringLiteral("1000002"));
        QCOMPARE(form.ADO_Items->value(QStringLiteral("Name")).toString(), QStringLiteral("مهره"));
        QCOMPARE(form.ADO_Tiers->recordCount(), 1);
        pType(*form.MyDBGrid_Left, QStringLiteral("Low"), QStringLiteral("1"));
        pType(*form.MyDBGrid_Left, QStringLiteral("High"), QStringLiteral("5"));
        pType(*form.MyDBGrid_Left, QStringLiteral("Amount"), QStringLiteral("100"));
        // Back on the first item its own tier shows.
        form.ADO_Items->first();
        QCOMPARE(form.ADO_Tiers->value(QStringLiteral("Amount")).toDouble(), 500.0);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fSavedTiers(), QStringLiteral("1:1-10x1=500 2:1-5x1=100"));
    }

    // A customer's goods discount: the typed customer code shows its name, and one that names no customer
    // is refused, not saved as none; the base of tiers already laid out stays, and the user is told why.
    void customerAndBase()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, Caption) VALUES"
            " (1, 13, '13', 'پخش البرز', 'سهامی خاص') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 22,"
            " '000022', 13) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) "
            "VALUES (1, 1, '1', 'کسورات', 1);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexCalType, IndexRelation, IndexValue) VALUES (1, 2, 1, '102', 'تخفیف مشتری', 1, 2, 4, 1)")));
        TForm_Sal_Clause form;
        pNewCondition(form, 2, 1, 4, QStringLiteral("تخفیف مشتری"));
        pType(*form.MyDBGrid_Right, QStringLiteral("Code"), QStringLiteral("1000001"));
        pTier(form, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("500"));
        form.AclLAddExecute();
        pTier(form, QStringLiteral("11"), QStringLiteral("20"), QStringLiteral("700"));
        form.ComboBox_TypeBase->setCurrentIndex(1);
        QCOMPARE(form.ComboBox_TypeBase->currentIndex(), 0);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     "نوع مبنا تغییر نمی کند: ردیف جاری بیش از یک بازه یا کالای رایگان دارد.")});
        ScriptedResponder::clear();

        form.MyEdit_CustomerCode->setText(QStringLiteral("000099"));
        Q_EMIT form.MyEdit_CustomerCode->editingFinished();
        QCOMPARE(form.Label_CustomerName->text(), QString());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد مشتری نامعتبر مي باشد.")});
        QVERIFY(form.fEditing());
        ScriptedResponder::clear();
        form.MyEdit_CustomerCode->setText(QStringLiteral("000022"));
        Q_EMIT form.MyEdit_CustomerCode->editingFinished();
        QCOMPARE(form.Label_CustomerName->text(), QStringLiteral("پخش البرز"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT HRefCustomer FROM Sal.Tbl_HeadClause WHERE RefBelong = 2")),
                 QStringLiteral("22"));
    }

    // The same by the keys, as the administrator typed it: a code and Enter, then a tier cell by cell with
    // Enter after each; the rows Enter leaves at the end of both grids are not saved.
    void enterByTheKeys()
    {
        TForm_Sal_Clause form;
        pNewDiscount(form);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Each key to the widget that has the focus: the first opens the cell's editor.
        const auto type = [](const QString &keys) {
            for (const QChar key : keys)
                QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        TMyDBGrid &items = *form.MyDBGrid_Right;
        items.setFocus();
        items.setCurrentIndex(form.ADO_Items->index(0, form.ADO_Items->fieldIndex(QStringLiteral("Code"))));
        type(QStringLiteral("1000001"));
        QCOMPARE(form.ADO_Items->valueAt(0, QStringLiteral("Name")).toString(), QStringLiteral("پیچ"));
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        form.ADO_Items->first();
        TMyDBGrid &tiers = *form.MyDBGrid_Left;
        tiers.setFocus();
        tiers.setCurrentIndex(form.ADO_Tiers->index(0, form.ADO_Tiers->fieldIndex(QStringLiteral("Low"))));
        for (const QString &cell : {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1")})
            type(cell);
        QCOMPARE(tiers.SelectedField(), QStringLiteral("Amount"));
        type(QStringLiteral("500"));
        QCOMPARE(form.ADO_Tiers->recordCount(), 2);
        QCOMPARE(tiers.SelectedField(), QStringLiteral("Low"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fSavedTiers(), QStringLiteral("1:1-10x1=500"));
    }

    // A gift: the condition's goods item, and per tier the warehouse and the free item typed by their codes;
    // the free quantity is kept in the item's main unit too.
    void gifts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, Active) VALUES"
            " (1, 500, '01', 'انبار یک', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
            " IndexDistrictSale) VALUES (1, 2, '2', 'جوایز', 1, 1);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexCalType, IndexRelation) VALUES (1, 3, 2, '201', 'اشانتیون', 1, 2, 2)")));
        TForm_Sal_Clause form;
        pNewCondition(form, 3, 0, 2, QStringLiteral("اشانتیون"));
        form.ADO_Items->setValue(QStringLiteral("Code"), QStringLiteral("1000001"));
        form.ADO_Items->post();
        form.pLookupItem();
        // The list on any cell of the items, hidden fields' too (a view column is not a grid column's index).
        for (int column = 0; column < form.MyDBGrid_Right->model()->columnCount(); ++column) {
            form.MyDBGrid_Right->setCurrentIndex(form.MyDBGrid_Right->model()->index(0, column));
            QTimer::singleShot(0, this, [] {
                if (auto *list = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    list->done(QDialog::Rejected);
            });
            form.AclShowList->trigger();
        }
        QCOMPARE(form.ADO_Items->value(QStringLiteral("Code")).toString(), QStringLiteral("1000001"));
        ScriptedResponder::clear();
        // The warehouse first: a new warehouse clears the gift.
        form.ADO_Tiers->setValue(QStringLiteral("CellarCode"), QStringLiteral("01"));
        form.ADO_Tiers->post();
        form.pLookupTier();
        form.ADO_Tiers->setValue(QStringLiteral("Code"), QStringLiteral("1000002"));
        pTier(form, QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("2"));
        form.pLookupTier();
        QCOMPARE(form.ADO_Tiers->value(QStringLiteral("Name")).toString(), QStringLiteral("مهره"));
        // A gift of the same range again: quantity factors may give two.
        form.AclLAddExecute();
        // The warehouse first: a new warehouse clears the gift.
        form.ADO_Tiers->setValue(QStringLiteral("CellarCode"), QStringLiteral("01"));
        form.ADO_Tiers->post();
        form.pLookupTier();
        form.ADO_Tiers->setValue(QStringLiteral("Code"), QStringLiteral("1000001"));
        pTier(form, QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("1"));
        form.pLookupTier();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(',', t.RefCellar, t.RefObject, t.KindOfService,"
                     " t.RefScruple, t.Amount::int, t.PriAmount::int, t.ForAmount::int), ' ' ORDER BY"
                     " t.RefObject DESC) FROM Sal.Tbl_DetailStepwise t")),
                 QStringLiteral("500,2,1,101,2,2,0 500,1,1,101,1,1,0"));
        // Without its warehouse a goods gift is refused by the server's words.
        form.AclEdit->trigger();
        form.ADO_Tiers->first();
        form.ADO_Tiers->setValue(QStringLiteral("CellarCode"), QString());
        form.ADO_Tiers->post();
        form.pLookupTier();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("انبار را مشخص کنید.")});
    }

    // A sale document dated inside a saved condition holds it: the item it used is not taken off and the
    // condition is not deleted, each told why; an item no document used goes.
    void usedConditionHeld()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) "
            "VALUES (1, 1, '1', 'کسورات', 1);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexCalType, IndexRelation, IndexValue) VALUES (1, 2, 1, '102', 'تخفیف کالا', 1, 2, 2, 1);"
            "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) VALUES"
            " (1, 301, 2, '1403/01/01', '1403/12/30', 1);"
            "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple)"
            " VALUES (1, 3011, 301, 1, 1, 101), (1, 3012, 301, 2, 1, 101);"
            "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) VALUES"
            " (1, 30111, 3011, 1, 10, 1, 500), (1, 30121, 3012, 1, 10, 1, 500);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
            " IndexStatus, DocumentDate) VALUES (1, 100, '1403/01/01', 100, 3002, 1, '1403/05/01');"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " DIndexStatus) VALUES (1, 100, 100, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType,"
            " AmountBelong) VALUES (1, 100, 100, 100, 2, 1, 10)")));
        const auto items = [] { return fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailClause")); };
        TForm_Sal_Clause form;
        form.pManagerForm(2, 1, 2, 0, QStringLiteral("تخفیف کالا"));
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.ADO_Items->first();
        form.AclRDel->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از عامل فوق برای این کالا در اسناد فروش استفاده شده است.")});
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        ScriptedResponder::clear();
        form.ADO_Items->last();
        form.AclRDel->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.ADO_Items->recordCount(), 1);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(items(), QStringLiteral("1"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("از عامل فوق در اسناد فروش استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadClause")), QStringLiteral("1"));
    }

    // «انتخاب گروه» lists the goods groups below the root and brings the members of the one chosen, its
    // subgroups' too, under the chosen group's name.
    void groupPicked()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Sal.Tbl_GroupObjectDetail; DELETE FROM Sal.Tbl_GroupObject;"
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES"
            " (1, 1, 0, '', 'گروه كالا'), (1, 10, 1, '01', 'ابزار'), (1, 11, 10, '0101', 'پیچ ها');"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 1, 1, 11);")));
        // The next cases remove the items the members name, and the groups (a branch with branches stays).
        const auto undo = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_GroupObjectDetail;"
                                        " DELETE FROM Sal.Tbl_GroupObject WHERE RecNo = 11;"
                                        " DELETE FROM Sal.Tbl_GroupObject WHERE RecNo = 10;"
                                        " DELETE FROM Sal.Tbl_GroupObject WHERE RecNo = 1")));
        });
        TForm_Sal_Clause form;
        pNewDiscount(form);
        QStringList offered;
        QTimer::singleShot(0, this, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered << list->ADO_MultiList->valueAt(row, QStringLiteral("GroupName")).toString();
            list->ADO_MultiList->locate({QStringLiteral("GroupName")}, {QStringLiteral("ابزار")})
                ? list->AclOk->trigger()
                : list->reject();
        });
        form.AclSelectGroup->trigger();
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("ابزار"), QStringLiteral("پیچ ها")}));
        QCOMPARE(form.ADO_Items->recordCount(), 1);
        QCOMPARE(form.ADO_Items->value(QStringLiteral("Name")).toString(), QStringLiteral("پیچ"));
        QCOMPARE(form.ADO_Items->value(QStringLiteral("GroupName")).toString(), QStringLiteral("ابزار"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // A goods group brings each of its items once, each with a tier; the bulk values fill every tier.
    void groupAndBulk()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Sal.Tbl_GroupObjectDetail; DELETE FROM Sal.Tbl_GroupObject;"
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES"
            " (1, 1, 0, '', 'گروه كالا'), (1, 10, 1, '01', 'ابزار');"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 1, 1, "
            "10),"
            " (1, 2, 2, 10);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexDistrictSale) "
            "VALUES"
            " (1, 1, '1', 'کسورات', 1);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexCalType, IndexRelation, IndexValue) VALUES (1, 2, 1, '102', 'تخفیف کالا', 1, 2, 2, 2)")));
        TForm_Sal_Clause form;
        form.pManagerForm(2, 2, 2, 0, QStringLiteral("تخفیف کالا"));
        pFits(form);
        form.AclNew->trigger();
        form.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        form.pAddGroupMembers(10);
        form.pAddGroupMembers(10);
        QCOMPARE(form.ADO_Items->recordCount(), 2);
        QCOMPARE(form.ADO_Items->valueAt(1, QStringLiteral("GroupName")).toString(), QStringLiteral("ابزار"));
        form.MyEdit_BulkLow->setText(QStringLiteral("5"));
        form.AclLow->trigger();
        form.MyEdit_BulkHigh->setText(QStringLiteral("3"));
        form.AclHigh->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("تا مقدار نمی تواند کوچکتر از 5 باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_BulkHigh->setText(QStringLiteral("50"));
        form.AclHigh->trigger();
        form.MyEdit_BulkAmount->setText(QStringLiteral("2.5"));
        form.AclAmount->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(i.RefObject || ':' || t.Low::int || '-' || t.High::int ||"
                     " ':' || t.Amount::numeric(5,2), ' ' ORDER BY i.RefObject) FROM"
                     " Sal.Tbl_DetailClause i JOIN Sal.Tbl_DetailStepwise t ON t.RefDRecNo ="
                     " i.DRecNo")),
                 QStringLiteral("1:5-50:2.50 2:5-50:2.50"));
    }
};

QTEST_MAIN(tst_SaleFactorWindows)
#include "tst_salefactorwindows.moc"
