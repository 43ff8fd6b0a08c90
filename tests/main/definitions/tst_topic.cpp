#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Topic.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTest>

namespace {
QString topics()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(string_agg(NameTopic, ' | ' ORDER BY RecNo), '') FROM "
                                    "Tbl_Main_DefineTopic WHERE Company = 1"));
}

} // namespace

class tst_Topic : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void add(TForm_Main_Topic &form, const QString &name)
    {
        form.AclNew->trigger();
        form.MyEdit_NameTopic->setText(name);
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
        QVERIFY(UserRoles::fRun(
            QStringLiteral("TRUNCATE Tbl_Main_DefineTopic, Tbl_Main_DetailStation, Tbl_Main_ControlUsers")));
        dm = std::make_unique<TDM_Main>();
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Equal titles are both kept; a topic a capacity row names is neither changed nor deleted; a delete is
    // logged with the topic's key and title.
    void topicsOfCompany()
    {
        TForm_Main_Topic form;
        add(form, QStringLiteral(" قطع برق "));
        const int first = form.vRecNo;
        add(form, QStringLiteral("قطع برق"));
        add(form, QString());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا عنوان فعالیت را وارد کنيد.")});
        form.AclUndo->trigger();
        QCOMPARE(topics(), QStringLiteral("قطع برق | قطع برق"));

        const int used = form.vRecNo;
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DetailStation (Company, DRecNo, RNTopic) VALUES (1, 1, ") +
            QString::number(used) + u')'));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("اين رکورد قابل اصلاح نمي باشد."),
                                                QStringLiteral("اين رکورد قابل حذف نمي باشد.")}));
        QVERIFY(!form.fEditing());
        QVERIFY(UserRoles::fUserMessage(QStringLiteral("DELETE FROM Tbl_Main_DefineTopic WHERE RecNo = ") +
                                        QString::number(used))
                    .contains(QStringLiteral("اين رکورد قابل حذف نمي باشد.")));

        dm->ADO_Definetopic.first();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(topics(), QStringLiteral("قطع برق"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Code || ':' || Name FROM Tbl_Main_ControlUsers")),
                 QString::number(first) + QStringLiteral(":قطع برق"));
    }
};

QTEST_MAIN(tst_Topic)
#include "tst_topic.moc"
