#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "definitions/Unit_Main_StandardDes.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {
QString descriptions()
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(SystemCode || ':' || Description, ' | ' ORDER BY RecNo), "
                       "'') FROM Tbl_Main_StandardDes WHERE Company = 1"));
}

} // namespace

class tst_StandardDes : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void add(TForm_Main_StandardDes &form, int system, const QString &text)
    {
        form.ComboBox_System->setCurrentIndex(form.ComboBox_System->findData(system));
        form.AclNew->trigger();
        form.MyEdit_Description->setText(text);
        form.AclOk->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(QStringLiteral("TRUNCATE Tbl_Main_StandardDes, Main.Tbl_System")));
        QVERIFY(fGrantOnly({33, 34, 35}));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Main.Tbl_System (Company, ShowAccounting, ShowCellar, ShowAsset, "
                           "ShowExchange, ShowReplication) VALUES (1, 1, 1, 0, 0, 0)")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Only switched-on systems are offered; a text that differs only by spaces, in any system, is a
    // duplicate; the row itself is no duplicate of its own text.
    void saving()
    {
        TForm_Main_StandardDes form;
        QCOMPARE(form.ComboBox_System->count(), 4);
        QCOMPARE(form.ComboBox_System->itemText(2), QStringLiteral("انبار و حسابداري انبار"));
        add(form, 2, QStringLiteral("بابت خرید کالا"));
        add(form, 5, QStringLiteral(" بابت  خرید کالا"));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("شرح تکراري مي باشد")});
        form.MyEdit_Description->setText(QStringLiteral("O'Reilly + Co"));
        form.AclOk->trigger();
        QCOMPARE(descriptions(), QStringLiteral("2:بابت خرید کالا | 5:O'Reilly + Co"));
        QCOMPARE(dm->ADO_StandardDes.recordCount(), 1);
        // The server keeps both rules for a writer that skips the window.
        QVERIFY(UserRoles::fUserMessage(QStringLiteral(
                                            "INSERT INTO Tbl_Main_StandardDes (Company, RecNo, SystemCode, "
                                            "Description) VALUES (1, 900, 6, 'بابت خرید  کالا ')"))
                    .contains(QStringLiteral("شرح تکراري مي باشد")));
        QVERIFY(UserRoles::fUserMessage(QStringLiteral("UPDATE Tbl_Main_StandardDes SET Description = ' '"))
                    .contains(QStringLiteral("لطفا شرح را وارد کنيد.")));
        QCOMPARE(descriptions(), QStringLiteral("2:بابت خرید کالا | 5:O'Reilly + Co"));

        form.ComboBox_System->setCurrentIndex(form.ComboBox_System->findData(2));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());

        // Deleting the last row of a system empties the fields and turns Edit and Delete off.
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(descriptions(), QStringLiteral("5:O'Reilly + Co"));
        QVERIFY(form.MyEdit_Description->text().isEmpty());
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
    }

    // Without a system switched on nothing can be saved; the pick list's new item opens this window.
    void noSystem()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_System SET ShowAccounting = 0, ShowCellar = "
                                               "0, ShowExchange = 0, ShowSale = 0, ShowSalaryFee = 0, ShowReplication = 0")));
        TForm_Main_StandardDes form;
        QCOMPARE(form.ComboBox_System->count(), 0);
        form.AclNew->trigger();
        form.MyEdit_Description->setText(QStringLiteral("متن"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا کد را وارد کنيد.")});
        QCOMPARE(descriptions(), QString());

        pRegisterDefinitionForms();
        const RegisteredForm made = Registry::fCreateForm(QStringLiteral("Main.StandardDes"), nullptr);
        QVERIFY(qobject_cast<TForm_Main_StandardDes *>(made.form));
        QCOMPARE(made.caption, QStringLiteral("شرح استاندارد"));
        delete made.form;
    }
};

QTEST_MAIN(tst_StandardDes)
#include "tst_standarddes.moc"
