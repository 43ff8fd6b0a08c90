#include "TestDatabase.h"
#include "core/Unit_DM_Exchequer.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QAction>
#include <QTest>
#include <QWidget>

// The treasury data module's lists: the bank advices and the guarantee letters of a kind, with the names
// their windows show, limited to the issuers the user may see, and loading the current document into the
// open window while the list is live.
class tst_DMExchequer : public QObject
{
    Q_OBJECT

    TDM_Exchequer dm;

    static QStringList column(const DataSet &list, const QString &field)
    {
        QStringList values;
        for (int row = 0; row < list.recordCount(); ++row)
            values << list.valueAt(row, field).toString();
        return values;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.UserCode = 1;
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', 'صندوق "
            "یک');"
            "INSERT INTO Tbl_Exr_WarrantyKind (Company, Id, Title) VALUES (1, 1, 'حسن انجام کار');"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, IndexKind, "
            "DocumentNo,"
            " AdvertNo, DayNo, DocumentDate, IssuantID, RNCash, WarrantyKindId) VALUES"
            " (1, 1, '1403/01/01', 200, 0, 1, 1, 1, '1403/02/01', 1, 1, NULL),"
            " (1, 2, '1403/01/01', 200, 1, 2, 2, 1, '1403/05/01', 2, NULL, NULL),"
            " (1, 3, '1403/01/01', 220, 0, 1, 1, 2, '1403/05/01', 1, NULL, 1),"
            " (1, 4, '1402/01/01', 200, 0, 1, 1, 1, '1402/05/01', 1, NULL, NULL);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, AggreementNumber) VALUES"
            " (1, 1, 1, 1, NULL), (1, 2, 2, 1, NULL), (1, 3, 3, 1, 'G-1'), (1, 4, 3, 2, 'G-2')")));
    }

    void bankAdvices_data()
    {
        QTest::addColumn<QString>("users");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("every issuer") << "%%" << -1 << QString() << QStringList{"1", "2"};
        QTest::newRow("the user's own") << QString() << -1 << QString() << QStringList{"1"};
        QTest::newRow("withdrawals") << "%%" << 1 << QString() << QStringList{"2"};
        QTest::newRow("from a date") << "%%" << -1 << "1403/03/01" << QStringList{"2"};
    }

    void bankAdvices()
    {
        QFETCH(QString, users);
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(QStringList, documents);
        ExrAdviceFilter filter;
        if (kind >= 0) filter.IndexKind = kind;
        filter.FromDate = from;
        QVERIFY(dm.CADO_CommuniqueBank(200, filter, users));
        QCOMPARE(column(dm.ADO_CommuniqueBank, QStringLiteral("RecNo")), documents);
    }

    // An advice whose counter party is a cash box names the box.
    void adviceNames()
    {
        QVERIFY(dm.CADO_CommuniqueBank(200));
        DataSet &list = dm.ADO_CommuniqueBank;
        QVERIFY(list.locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(list.asString(QStringLiteral("CodeFormal1")) + u'|' +
                     list.asString(QStringLiteral("NameFormal")) + u'|' +
                     list.asString(QStringLiteral("Operation")) + u'|' +
                     list.asString(QStringLiteral("State")),
                 QStringLiteral("C01|صندوق یک|واریز|تایید شده"));
    }

    // A given letter is listed once per line, with its kind's title.
    void givenLetters()
    {
        QVERIFY(dm.CADO_PaidWarranty(220));
        QCOMPARE(column(dm.ADO_PaidWarranty, QStringLiteral("AggreementNumber")),
                 (QStringList{"G-1", "G-2"}));
        QCOMPARE(column(dm.ADO_PaidWarranty, QStringLiteral("Title")),
                 (QStringList{QStringLiteral("حسن انجام کار"), QStringLiteral("حسن انجام کار")}));
        QVERIFY(dm.CADO_ReceiptWarranty(225));
        QCOMPARE(dm.ADO_ReceiptWarranty.recordCount(), 0);
    }

    // Moving in the list loads the document into its open window only while the list's Tag is 1.
    void scrollLoadsTheWindow()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("Form_Exr_CommuniqueBank"));
        auto *search = new QAction(&window);
        search->setObjectName(QStringLiteral("AclSearch"));
        int loads = 0;
        connect(search, &QAction::triggered, this, [&loads] { ++loads; });
        QVERIFY(dm.CADO_CommuniqueBank(200));
        DataSet &list = dm.ADO_CommuniqueBank;
        list.setProperty("Tag", 0);
        list.first();
        list.next();
        QCOMPARE(loads, 0);
        list.setProperty("Tag", 1);
        list.first();
        QCOMPARE(loads, 1);
    }
};

QTEST_MAIN(tst_DMExchequer)
#include "tst_dmexchequer.moc"
