#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_DefineOperation.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
} // namespace

// A company made after the treasury was set up has the counter-side account rows to choose accounts for,
// once its operation codes window opens; a user adds them only for its own company.
class tst_OperationAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')")));
        pAddUser(Keeper, QStringLiteral("خزانه دار"), Password, {201, 202, 203});
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void rowsOfALaterCompany()
    {
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_OperationMoein")), QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        {
            TForm_Exr_DefineOperation form;
            QCOMPARE(form.ADO_OperationMoein->recordCount(), 14);
            QVERIFY(form.ADO_OperationMoein->locate({QStringLiteral("Id")}, {500}));
            QCOMPARE(form.ADO_OperationMoein->value(QStringLiteral("OperationName")).toString(),
                     QStringLiteral("دریافت وجه نقد"));
        }
        // Again nothing; another company named by the user is its own.
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(1)")), QStringLiteral("0"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(2)")), QStringLiteral("0"));
        // Nor by its own writes.
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral(
            "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName) VALUES (2, 500, 'x')")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Company || ':' || n, ' ' ORDER BY Company) FROM "
                                       "(SELECT Company, count(*) AS n FROM Tbl_Exr_OperationMoein GROUP BY "
                                       "Company) s")),
                 QStringLiteral("1:14"));
        // The installation names the company.
        QCOMPARE(fValue(QStringLiteral("SELECT Exr.SP_OperationMoeinRows(2)")), QStringLiteral("14"));
    }

    // The entry panel's account picker lists the company's active accounts with the detail levels each
    // takes; an account that takes a currency ticks «معین ارزی», another leaves the box as it was.
    void accountPicker_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valuta");
        QTest::newRow("currency account") << "102" << true;
        QTest::newRow("rial account") << "101" << false;
    }

    void accountPicker()
    {
        QFETCH(QString, code);
        QFETCH(bool, valuta);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 71, '101', 'صندوق', '{1}', 1), (1, 72, '102', 'بانک ارزی', '{7}{8}', 1),"
            " (1, 73, '103', 'بسته', '', 0), (2, 74, '104', 'دیگر', '', 1) ON CONFLICT DO NOTHING")));
        TForm_Exr_DefineOperation form;
        form.AclNew->trigger();
        QStringList offered;
        auto *answer = new QTimer;
        answer->setSingleShot(true);
        connect(answer, &QTimer::timeout, this, [answer, &offered, code] {
            answer->deleteLater();
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r)
                offered << list->ADO_MultiList->valueAt(r, QStringLiteral("CodeMoein")).toString();
            list->ADO_MultiList->locate({QStringLiteral("CodeMoein")}, {code});
            list->AclOk->trigger();
            if (list->isVisible()) list->reject();
        });
        answer->start(0);
        form.AclSelectMoein->trigger();
        offered.sort();
        QCOMPARE(offered, (QStringList{"101", "102"}));
        QCOMPARE(form.MyEdit_CodeMoein->text(), code);
        QCOMPARE(form.CheckBox_IsValuta->isChecked(), valuta);
    }

    // The operation codes beside the accounts: a code keeps the list to its accounts, moving in the list
    // shows the account's code, and while editing a code is the one saved and its name the title's.
    void codesBesideTheAccounts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 71, '101', 'صندوق', '{1}', 1), (1, 72, '102', 'بانک ارزی', '{7}{8}', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 31, 0, 'دریافت', 71, 1), (1, 32, 1, 'پرداخت', 71, 1),"
            " (1, 33, 0, 'دریافت ارزی', 72, 0)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        pSetRightsLookup([](int, int, int) { return true; });
        TForm_Exr_DefineOperation form;
        QVERIFY(form.ADO_DefineOperation->locate({QStringLiteral("RecNo")}, {32}));
        QCOMPARE(form.ADO_OperationsConsts->value(QStringLiteral("Id")).toInt(), 1);
        QVERIFY(form.ADO_OperationsConsts->locate({QStringLiteral("Id")}, {0}));
        form.pFilterByCode();
        QStringList shown;
        for (int row = 0; row < form.ADO_DefineOperation->recordCount(); ++row)
            shown << form.ADO_DefineOperation->valueAt(row, QStringLiteral("RecNo")).toString();
        QCOMPARE(shown, (QStringList{"31", "33"}));

        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        // No operation chosen yet: none is taken for it.
        form.MyEdit_CodeMoein->setText(QStringLiteral("102"));
        form.MyEdit_NameOperation->setText(QStringLiteral("بانک"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("نوع عملیات نامعتبر است")});
        QVERIFY(form.ADO_OperationsConsts->locate({QStringLiteral("Id")}, {1}));
        form.pFilterByCode();
        QCOMPARE(form.ComboBox_Operation->currentData().toInt(), 1);
        Q_EMIT form.MyDBGrid_OperationsConsts->doubleClicked(QModelIndex());
        QCOMPARE(form.MyEdit_NameOperation->text(),
                 form.ADO_OperationsConsts->asString(QStringLiteral("OperationName")));
        form.AclUndo->trigger();
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_OperationAccounts)
#include "tst_operationaccounts.moc"
