#include "TestDatabase.h"
#include "chart/Unit_Acc_DefaultFormal.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The codes the picker lists, in its order, read to the end.
QString codes(TForm_Acc_SelectFormal &picker)
{
    picker.ADO_ListFormals->fetchAll();
    QStringList list;
    for (int row = 0; row < picker.ADO_ListFormals->recordCount(); ++row)
        list << picker.ADO_ListFormals->valueAt(row, QStringLiteral("CodeFormal")).toString();
    list.sort();
    return list.join(u',');
}
} // namespace

// The detail-account picker: typed filters, searches on the server with bound values, group filters, and
// the result fields the callers read.
class tst_SelectFormal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        // Persons 2001-2003 (one inactive), a company, a bank account and another company's person; names are
        // stored with the Arabic yeh and kaf, as the edit control keeps them.
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                           "FamilyPersona, Active) "
                           "VALUES (1, 1, '2001', 'علي', 'كريمي', 1), (1, 2, '2002', 'مينا', 'احمدي', 1), "
                           "(1, 3, '2003', 'رضا', 'نوري', 0), (2, 4, '2004', 'علي', 'ديگري', 1)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, "
                               "Caption) VALUES (1, 5, '3001', 'پارس 100%', 'آقاي')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, "
                                   "NumberAccount, RNValuta) VALUES (1, 6, '7001', '0102', 9)")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router) VALUES "
            "(1, 10, 'مشتريان', 0, 2, '{10}'), (1, 11, 'عمده', 10, 2, '{10}{11}'), "
            "(1, 12, 'خرده', 10, 2, '{10}{12}'), (1, 13, 'شرکتها', 0, 3, '{13}'), (1, 14, 'بانکها', 0, 7, "
            "'{14}')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, RNPersona) "
                               "VALUES (1, 1, 11, 1), (1, 2, 12, 1), (1, 3, 12, 2)")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    void filter_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QString>("codeFrom");
        QTest::addColumn<QString>("codeTo");
        QTest::addColumn<QList<int>>("excluded");
        QTest::addColumn<bool>("activeOnly");
        QTest::addColumn<QString>("expected");
        // An account in two groups is listed once per group.
        QTest::newRow("every kind") << QList<int>() << ""
                                    << "" << QList<int>() << true << "2001,2001,2002,3001,7001";
        QTest::newRow("persons and companies") << QList<int>{2, 3} << ""
                                               << "" << QList<int>() << true << "2001,2001,2002,3001";
        QTest::newRow("inactive too") << QList<int>{2} << ""
                                      << "" << QList<int>() << false << "2001,2001,2002,2003";
        QTest::newRow("code range") << QList<int>() << "2002"
                                    << "3001" << QList<int>() << true << "2002,3001";
        QTest::newRow("excluded") << QList<int>{2, 3} << ""
                                  << "" << QList<int>{1, 5} << true << "2002";
    }

    // The caller's values narrow the list; another company's accounts never show.
    void filter()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QString, codeFrom);
        QFETCH(QString, codeTo);
        QFETCH(QList<int>, excluded);
        QFETCH(bool, activeOnly);
        QFETCH(QString, expected);
        TForm_Acc_SelectFormal picker;
        picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), {},
                           {kinds, codeFrom, codeTo, excluded, activeOnly}, false);
        picker.pOpen();
        QCOMPARE(codes(picker), expected);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // A list empty before any search names where detail accounts are made; a filled one says all rows show.
    void emptyListSaysWhere()
    {
        TForm_Acc_SelectFormal picker;
        picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), {}, {{9}, {}, {}, {}, true}, false);
        picker.pOpen();
        QCOMPARE(
            picker.Label_Status->text(),
            QStringLiteral("تفصیلی ای برای انتخاب نیست؛ تفصیلی ها (اشخاص، شرکت ها و ...) در «سرفصل حسابها» "
                           "> «تفصیلی» تعریف می شوند."));
        picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), {}, {{2}, {}, {}, {}, true}, false);
        picker.pOpen();
        QCOMPARE(picker.Label_Status->text(), QStringLiteral("همه ی ردیف ها"));
    }

    // The add button opens a definition window only for a user whose save there the server would take:
    // with the detail-account right (416) alone, detail accounts are offered and customers (3011) are not.
    void addOfferedByRight()
    {
        pSetRightsLookup([](int, int, int right) { return right == 416; });
        TForm_Acc_SelectFormal picker;
        picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), {}, {{9}, {}, {}, {}, true}, false);
        const bool formals = !picker.ToolButton_Add->isHidden();
        picker.pManageForm(QStringLiteral("Tbl_DefineCustomer"), {}, {{9}, {}, {}, {}, true}, false);
        const bool customers = !picker.ToolButton_Add->isHidden();
        picker.pManageForm(QString(), {}, {{9}, {}, {}, {}, true}, false);
        const bool none = !picker.ToolButton_Add->isHidden();
        pSetRightsLookup({});
        QVERIFY(formals);
        QVERIFY(!customers);
        QVERIFY(!none);
    }

    // An account made in the definition window the add button opened shows once that window closes, and the
    // empty list's word goes, though the picker's window was never activated again.
    void accountAddedShowsWhenItsWindowCloses()
    {
        QPointer<QWidget> opened;
        Registry::pRegisterForm(QStringLiteral("TForm_Acc_DefineFormal"), [&opened](QWidget *owner) {
            opened = new QWidget(owner);
            return RegisteredForm{opened, {}};
        });
        pSetRightsLookup([](int, int, int right) { return right == 416; });
        const auto restore = qScopeGuard([] {
            pSetRightsLookup({});
            QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 7")));
        });
        TForm_Acc_SelectFormal picker;
        picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), {},
                           {{2}, QStringLiteral("2500"), {}, {}, true}, false);
        picker.show();
        QCOMPARE(codes(picker), QString());
        QVERIFY(picker.Label_Status->text().startsWith(QStringLiteral("تفصیلی ای برای انتخاب نیست")));
        picker.ToolButton_Add->click();
        QVERIFY(opened);
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                               "FamilyPersona, Active) VALUES (1, 7, '2501', 'سارا', 'تازه', 1)")));
        opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!opened);
        QCOMPARE(codes(picker), QStringLiteral("2501"));
        QCOMPARE(picker.Label_Status->text(), QStringLiteral("همه ی ردیف ها"));
        QCOMPARE(picker.vCodeFormal, QStringLiteral("2501"));
        // A picker closed while the window it opened is still up takes it along without reading again.
        {
            TForm_Acc_SelectFormal second;
            second.pManageForm(QStringLiteral("View_Acc_ListFormal"), {}, {{2}, {}, {}, {}, true}, false);
            second.show();
            second.ToolButton_Add->click();
            QVERIFY(opened);
        }
        QVERIFY(!opened);
    }

    void search_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Persian yeh and kaf") << 2 << QStringLiteral("علی کریمی") << "2001,2001";
        QTest::newRow("code") << 1 << "300"
                              << "3001";
        QTest::newRow("percent taken literally") << 2 << "0%"
                                                 << "3001";
        QTest::newRow("underscore taken literally") << 2 << "_"
                                                    << "";
        QTest::newRow("title") << 3 << QStringLiteral("آقای") << "3001";
        QTest::newRow("group") << 0 << QStringLiteral("خرده") << "2001,2002";
    }

    // Each search box searches its column on the server, the typed text normalised and matched as it stands.
    void search()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TForm_Acc_SelectFormal picker;
        picker.pManageForm({}, {}, {}, false);
        picker.pOpen();
        picker.MyEdit_Search[box]->setText(text);
        QCOMPARE(codes(picker), expected);
    }

    // A value holding quotes reaches the server only as a bound value: the statement text stays the
    // program's.
    void quoteChangesNoSql()
    {
        const QString marker = QStringLiteral("QZX' OR '1'='1");
        QCOMPARE(
            TestDatabase::fAsSuperuser(
                QStringLiteral("ALTER DATABASE %1 SET log_statement = 'all'").arg(TestDatabase::fName())),
            QString());
        TestDatabase::pReconnectInstallation();
        {
            TForm_Acc_SelectFormal picker;
            picker.pManageForm({}, {}, {{2}, marker, marker, {}, true}, false);
            picker.pOpen();
            QCOMPARE(codes(picker), QString());
            picker.MyEdit_Search[2]->setText(marker);
            QCOMPARE(codes(picker), QString());
        }
        QCOMPARE(TestDatabase::fAsSuperuser(
                     QStringLiteral("ALTER DATABASE %1 RESET log_statement").arg(TestDatabase::fName())),
                 QString());
        TestDatabase::pReconnectInstallation();
        const QString log = TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_read_file(current_setting('data_directory') || '/../server.log')"));
        bool listed = false;
        for (const QString &line : log.split(u'\n')) {
            if (!line.contains(QLatin1String("view_acc_listformal"), Qt::CaseInsensitive)) continue;
            listed = true;
            QVERIFY2(!line.contains(QLatin1String("QZX")), qPrintable(line));
        }
        QVERIFY(listed);
        QVERIFY(log.contains(QLatin1String("QZX"))); // the value itself was sent, bound
    }

    // Enter returns the current row; after a search that found nothing, and after Esc, nothing.
    void result()
    {
        TForm_Acc_SelectFormal picker;
        picker.pManageForm({}, {}, {{7}, {}, {}, {}, true}, false);
        picker.pOpen();
        picker.AclOkExecute();
        QCOMPARE(picker.vCodeFormal, QStringLiteral("7001"));
        QCOMPARE(picker.vRNFormal, QStringLiteral("6"));
        QCOMPARE(picker.vStateFormal, 7);
        QCOMPARE(picker.vRNValuta, QStringLiteral("9"));
        QCOMPARE(picker.vRNGroupFormal, QString());
        picker.MyEdit_Search[2]->setText(QStringLiteral("هيچ"));
        picker.AclOkExecute();
        QCOMPARE(picker.vCodeFormal, QString());
        picker.MyEdit_Search[2]->clear();
        QCOMPARE(picker.vCodeFormal, QStringLiteral("7001"));
        picker.AclCloseExecute();
        QCOMPARE(picker.vCodeFormal, QString());
        QCOMPARE(picker.vStateFormal, 0);
    }

    // A group lists the members of every leaf below it; the row gives its group and the group's path.
    void groupFilter()
    {
        TForm_Acc_SelectFormal picker;
        picker.pManageForm({}, {}, {{2, 3}, {}, {}, {}, true}, false);
        picker.pOpen();
        QCOMPARE(picker.Model->fNodeCount(), 4); // groups of kinds 2 and 3 only
        picker.pFilterGroup(10);
        QCOMPARE(codes(picker), QStringLiteral("2001,2001,2002"));
        picker.pFilterGroup(11);
        QCOMPARE(codes(picker), QStringLiteral("2001"));
        QCOMPARE(picker.vRNGroupFormal, QStringLiteral("11"));
        QCOMPARE(picker.vNameRouter, QStringLiteral("مشتريان / عمده"));
        picker.MyEdit_Search[1]->setText(QStringLiteral("2002"));
        QCOMPARE(codes(picker), QString());
        picker.pCancelFilter();
        QCOMPARE(codes(picker), QStringLiteral("2002"));
    }

    // The first default of a company makes its row, later ones change that row; the boxes show them.
    void defaults()
    {
        TForm_Acc_DefineFormalAssumption form;
        form.pSaveDefault(2, 1, 11);
        form.pSaveDefault(7, 6, 0);
        form.pSaveDefault(2, 2, 12);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) || '|' || min(RNPersona) || '|' || "
                                          "min(RNGroupFormalPersona) || '|' || min(RNAccountBank) FROM "
                                          "Tbl_Acc_DefineFormalAssumption WHERE Company = 1")),
                 QStringLiteral("1|2|12|6"));
        QCOMPARE(form.MyEdit_Code[2]->text(), QStringLiteral("2002"));
        QCOMPARE(form.MyEdit_Name[2]->text(), QStringLiteral("مينا احمدي"));
        QCOMPARE(form.MyEdit_Group[2]->text(), QStringLiteral("خرده"));
        QCOMPARE(form.MyEdit_Code[7]->text(), QStringLiteral("7001"));
        QCOMPARE(form.MyEdit_Group[7]->text(), QString());
    }
};

QTEST_MAIN(tst_SelectFormal)
#include "tst_selectformal.moc"
