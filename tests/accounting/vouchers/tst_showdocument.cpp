#include "TestDatabase.h"
#include "VoucherTestSupport.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "vouchers/Unit_Acc_ShowDocument.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

// The voucher viewer: header and lines of one voucher, found by its fiscal year and reference number.
class tst_ShowDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        using VoucherTest::run;
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        pSetRightsLookup([](int, int, int) { return true; });
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) VALUES "
                               "(1, 5, 'مشتریان', '{4}{5}'), (1, 4, 'اشخاص', '{4}')")));
        const QString head = QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo, Tot, Attach) VALUES (1, %1, '%2', %3, %4, '%5', 1, %6, 0)");
        QVERIFY(run(head.arg(1).arg(VoucherTest::Year).arg(7).arg(7).arg("1403/02/01").arg(1200)));
        QVERIFY(run(head.arg(2).arg("1402/01/01").arg(3).arg(7).arg("1402/05/01").arg(90)));
        QVERIFY(run(head.arg(3).arg(VoucherTest::Year).arg(9).arg(9).arg("1403/03/01").arg(0)));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "CodeMoein, "
            "RNGroupFormal, Des, Debtor, Creditor) VALUES (1, 1, 1, 1, 10, '1101', 5, 'الف', 1200, 0), "
            "(1, 2, 1, 2, 999, '9999', NULL, 'ب', 0, 1200), (1, 3, 2, 1, 10, '1101', NULL, 'ج', 90, 0), "
            "(1, 4, 2, 2, 10, '1101', NULL, 'د', 0, 90)")));
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    // The header and the lines come from the year asked for; a date in its place finds nothing; the
    // footer follows the line asked for, empty names where its Moein is gone.
    void showsTheVoucher_data()
    {
        QTest::addColumn<QString>("fiscalYear");
        QTest::addColumn<int>("advertNo");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("documentNo");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("footer"); // NameGroup, NameTotal, NameMoein, RouterFormal
        const QString year = VoucherTest::Year;
        QTest::newRow("this year, first line")
            << year << 7 << 1 << "7" << 2 << QStringList{"دارایی", "دارایی جاری", "صندوق", "اشخاص / مشتریان"};
        QTest::newRow("Moein gone") << year << 7 << 2 << "7" << 2 << QStringList{"", "", "", ""};
        QTest::newRow("earlier year")
            << "1402/01/01" << 7 << 2 << "3" << 2 << QStringList{"دارایی", "دارایی جاری", "صندوق", ""};
        QTest::newRow("a date is no year")
            << "1403/02/01" << 7 << 1 << "" << 0 << QStringList{"", "", "", ""};
        QTest::newRow("voucher without lines") << year << 9 << 1 << "9" << 0 << QStringList{"", "", "", ""};
    }
    void showsTheVoucher()
    {
        QFETCH(QString, fiscalYear);
        QFETCH(int, advertNo);
        QFETCH(int, row);
        QFETCH(QString, documentNo);
        QFETCH(int, lines);
        QFETCH(QStringList, footer);
        TForm_Acc_ShowDocument form;
        form.pManagerForm(advertNo, fiscalYear, row);
        QCOMPARE(form.DBEdit_DocumentNo->text(), documentNo);
        QCOMPARE(form.CADO_ShowDocument.recordCount(), lines);
        if (lines > 0) QCOMPARE(form.CADO_ShowDocument.value("Row").toInt(), row);
        QStringList shown;
        for (const char *field : {"NameGroup", "NameTotal", "NameMoein", "RouterFormal"})
            shown << form.vFooter.value(QLatin1String(field))->text();
        QCOMPARE(shown, footer);
        for (QAction *move : {form.AclFirst, form.AclBack, form.AclNext, form.AclLast})
            QCOMPARE(move->isEnabled(),
                     lines > 0 && (row == 1) == (move == form.AclNext || move == form.AclLast));
    }

    // Other modules open the viewer and the print through their hooks; the viewer's print opens the print
    // window.
    void opensThroughHooks()
    {
        pRegisterVoucherForms();
        ScriptedResponder::clear();
        Registry::fCallHook(QStringLiteral("TForm_Acc_ShowDocument.ShowVoucher"), {VoucherTest::Year, 7});
        Registry::fCallHook(QStringLiteral("TForm_Acc_DocumentForPrint.pManagerForm"),
                            {VoucherTest::Year, QVariantList{7, 9}});
        TForm_Acc_ShowDocument form;
        form.pManagerForm(7, VoucherTest::Year);
        form.AclPrintPreview->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{"Form: نمايش سند", "Form: نوع چاپ گزارش", "Form: نوع چاپ گزارش"}));
    }
};

QTEST_MAIN(tst_ShowDocument)
#include "tst_showdocument.moc"
