#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Fee_DefineBehoofFormul.h"
#include "session/Unit_DM_Main.h"

#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// Presses the window's buttons by their captions, "@P9" taking that operand from the list.
void pType(TForm_Fee_DefineBehoofFormul &window, const QStringList &keys)
{
    for (const QString &key : keys) {
        if (key.startsWith(u'@')) {
            for (int row = 0; row < window.MyDBGrid_ListParams->rowCount(); ++row)
                if (window.MyDBGrid_ListParams->item(row, 2)->data(Qt::UserRole).toString() == key)
                    window.pTakeOperand(row);
            continue;
        }
        auto *button = window.findChild<QPushButton *>(QStringLiteral("BitBtn_") + key);
        QVERIFY2(button, qPrintable(key));
        button->click();
    }
}

QString stored(const char *column, int item)
{
    return UserRoles::fValue(
        QStringLiteral("SELECT coalesce(%1, '<null>') FROM Tbl_Fee_BehoofDetail WHERE Company = 1"
                       " AND BehoofCode = ? AND EmployeeCode = 1 AND CodeInsurance = 1 ORDER BY"
                       " FromDate DESC LIMIT 1")
            .arg(QLatin1String(column)),
        {item});
}
} // namespace

// Formulas composed from the buttons as the salary evaluator reads them: numbers, decimal points and
// MAX/MIN separators, the merged lines the server reads, a Test that refuses what does not read, and a
// save that refuses a ring of items.
class tst_FormulaWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.TodaySolar = QStringLiteral("1403/05/10");
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "TRUNCATE Tbl_Fee_BehoofDetail, Tbl_Fee_FiatItems, Tbl_Fee_MonthFeeItems, Tbl_Fee_MonthFee;"
            "DELETE FROM Main.Tbl_FormItems; DELETE FROM Tbl_Fee_BehoofMaster; DELETE FROM "
            "Tbl_Fee_DefineEmployeeType;"
            "DELETE FROM Tbl_Fee_DefineInsurance;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'قراردادی');"
            "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
            "'تامین');"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex) VALUES (1, 5, 'حقوق پایه', 0, 0, 6), (1, 9, 'اضافه کار', 0, 1, 6), (1, 11, "
            "'پاداش', 0, 1, 6);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "FormulList)"
            " VALUES (1, 5, 1, 1, '1370/01/01', NULL), (1, 9, 1, 1, '1370/01/01', E'@P5\\r\\n * "
            "\\r\\n2\\r\\n'),"
            " (1, 11, 1, 1, '1370/01/01', NULL)")));
        QVERIFY(fGrantOnly({649, 654, 656}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    void composing_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QStringList>("merged");
        QTest::newRow("a number of two digits")
            << QStringList{"1", "2", "+", "3"} << QStringList{"12", " + ", "3"}
            << QStringList{"12", " + ", "3"};
        // The point is the decimal point outside MAX and MIN: one token, read 1.5 here and by the server.
        QTest::newRow("a fraction") << QStringList{"1", ".", "5", "*", "@P5"}
                                    << QStringList{"1.5", " * ", "@P5"} << QStringList{"1.5", " * ", "@P5"};
        QTest::newRow("arguments of max") << QStringList{"Max", "@P5", ".", "1", "0", ")", "-", "1"}
                                          << QStringList{"MAX(", "@P5", ".", "10", ")", " - ", "1"}
                                          << QStringList{"MAX(@P5.10)", " - ", "1"};
        QTest::newRow("leading minus")
            << QStringList{"-", "@P5"} << QStringList{" - ", "@P5"} << QStringList{"", " - ", "@P5"};
        QTest::newRow("whole division")
            << QStringList{"@P5", "DIV", "2"} << QStringList{"@P5", " DIV ", "2"} << QStringList{"@P5 DIV 2"};
    }
    void composing()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, tokens);
        QFETCH(QStringList, merged);
        TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1});
        window.pClearFormul();
        pType(window, keys);
        QCOMPARE(window.fTokens(), tokens);
        QCOMPARE(TForm_Fee_DefineBehoofFormul::fMerge(tokens), merged);
        QVERIFY(window.AclTestFormulExecute());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عبارت محاسباتی صحیح میباشد .")});
    }

    // The savings funds' operands of the active funds, titled as the fund-share items read them.
    void fundOperands()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DefineDepository WHERE Company = 1;"
            "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository, Active) VALUES "
            "(1, 12, 'صندوق الف', 1), (1, 3, 'صندوق بسته', 0)")));
        TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1});
        QStringList funds;
        for (int row = 0; row < window.MyDBGrid_ListParams->rowCount(); ++row) {
            const QString param = window.MyDBGrid_ListParams->item(row, 2)->data(Qt::UserRole).toString();
            if (param.startsWith(QStringLiteral("@D")))
                funds << param + u'=' + window.MyDBGrid_ListParams->item(row, 0)->text();
        }
        QCOMPARE(funds, (QStringList{QStringLiteral("@D12=صندوق الف سهم کارفرما/مزایا"),
                                     QStringLiteral("@DM12=صندوق الف سهم کارفرما/کسورات"),
                                     QStringLiteral("@DE12=صندوق الف سهم کارمند/کسورات"),
                                     QStringLiteral("@DD12=ذخیره صندوق الف")}));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineDepository WHERE Company = 1")));
    }

    // Test answers "correct" only for a list that reads, and names the token where one does not.
    void testRefuses_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("token");
        QTest::newRow("trailing operator") << QStringList{"@P5", "+"} << 2;
        QTest::newRow("unclosed group") << QStringList{"(", "@P5", "+", "1"} << 1;
        QTest::newRow("two operands") << QStringList{"@P5", "@P9"} << 2;
        QTest::newRow("two operators") << QStringList{"@P5", "+", "*", "2"} << 3;
    }
    void testRefuses()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, token);
        TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1});
        pType(window, keys);
        QVERIFY(!window.AclTestFormulExecute());
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY2(fShownMessages().constFirst().contains(QStringLiteral("جزء %1").arg(token)),
                 qPrintable(fShownMessages().constFirst()));
        ScriptedResponder::clear();
        QVERIFY(!window.AclOkExecute()); // nor is it saved
        QCOMPARE(stored("FormulList", 11), QStringLiteral("<null>"));
    }

    // Saved as tokens, descriptions and merged lines; a ring through the pair's formulas is refused;
    // an empty formula is stored as null, an empty ceiling as empty text.
    void saving()
    {
        {
            TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1});
            pType(window, {"@P9", "+", "1", "0", "0"});
            QVERIFY2(window.AclOkExecute(), qPrintable(fShownMessages().join(u'|')));
        }
        QCOMPARE(stored("FormulList", 11), QStringLiteral("@P9\r\n + \r\n100\r\n"));
        QCOMPARE(stored("FormulDesList", 11), QStringLiteral("اضافه کار\r\n + \r\n100\r\n"));
        QCOMPARE(stored("FormulMerge", 11), QStringLiteral("@P9\r\n + \r\n100\r\n"));
        {
            // P5 naming P11, which names P9, which names P5.
            TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 5, 1, 1});
            pType(window, {"@P11", "*", "2"});
            ScriptedResponder::clear();
            QVERIFY(!window.AclOkExecute());
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("فرمول عاملها حلقه می سازد: P5 ← P11 ← P9 ← P5")});
        }
        QCOMPARE(stored("FormulList", 5), QStringLiteral("<null>"));
        {
            TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1});
            QCOMPARE(window.fTokens(), (QStringList{"@P9", " + ", "100"}));
            window.pClearFormul();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(window.AclOkExecute());
        }
        QCOMPARE(stored("FormulList", 11), QStringLiteral("<null>"));
        {
            TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1, true});
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(window.AclOkExecute());
        }
        QCOMPARE(stored("FormulCeil", 11), QString());
        {
            // A new dated row takes the date given.
            TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 11, 1, 1});
            window.AclAddExecute();
            pType(window, {"5"});
            ScriptedResponder::clear();
            QVERIFY(!window.AclOkExecute());
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا تاریخ اعمال فرمول را وارد کنيد.")});
            window.MyEdit_FormulDate->setText(QStringLiteral("1403/01/01"));
            QVERIFY(window.AclOkExecute());
        }
        QCOMPARE(UserRoles::fValue(
                     QStringLiteral("SELECT string_agg(FromDate || '=' || coalesce(FormulList, ''), ',' ORDER"
                                    " BY FromDate) FROM Tbl_Fee_BehoofDetail WHERE BehoofCode = 11")),
                 QStringLiteral("1370/01/01=,1403/01/01=5\r\n"));
    }

    // The save button says it stores and closes; an empty expression, the window's first state for an item
    // without a formula, is stored only when the user says so (the default answer keeps what is stored);
    // the brackets' keys read left to right, so "(" is not drawn as ")".
    void emptyFormulaAsks()
    {
        TForm_Fee_DefineBehoofFormul window({FormulaTarget::ItemSettings, 9, 1, 1});
        auto *ok = window.findChild<QPushButton *>(QStringLiteral("AclOk"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("ذخيره و خروج"));
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("BitBtn_("))->layoutDirection(), Qt::LeftToRight);
        window.pClearFormul();
        ScriptedResponder::clear();
        QVERIFY(!window.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "عبارت محاسباتي خالي است و فرمول ذخيره شده پاک مي شود. ادامه مي دهيد؟")});
        QCOMPARE(stored("FormulList", 9), QStringLiteral("@P5\r\n * \r\n2\r\n"));
        TForm_Fee_DefineBehoofFormul fresh({FormulaTarget::ItemSettings, 5, 1, 1});
        ScriptedResponder::clear();
        QVERIFY(!fresh.AclOkExecute());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("عبارت محاسباتي وارد نشده است. فرمول خالي ذخيره شود؟")});
    }
};

QTEST_MAIN(tst_FormulaWindow)
#include "tst_formulawindow.moc"
