#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintManagement.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// "Des:PathFile:PrintDefault" of the stored template rows of a code, in their order.
QStringList storedTemplates(int code)
{
    QStringList rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Des, PathFile, PrintDefault FROM Tbl_Main_DetailPrintManagement "
                                  "WHERE Company = 1 AND CodeManagement = ? ORDER BY RecNo"),
                   {code});
    while (q.next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return rows;
}

QStringList registered()
{
    QStringList rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Code, FormName, FormCaption FROM Tbl_Main_PrintManagement "
                                  "WHERE Company = 1 ORDER BY Code"));
    while (q.next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return rows;
}

const QString Geography = QStringLiteral("1:Form_Main_Geography:موقعيت هاي جغرافيايي");
const QString AllFiles = QStringLiteral("0:مسیر کلیه فایلهای چاپی:مسیر کلیه فایلهای چاپی");

} // namespace

class tst_PrintManagement : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main_PrintManagement> form;
    bool mayEdit = true;
    int accountingCalls = 0;
    bool salesFails = false;

    DataSet &templates() { return form->ADO_DetailPrintManagement; }

    void openOnGeography()
    {
        form = std::make_unique<TForm_Main_PrintManagement>();
        QVERIFY(DM_Main().ADO_PrintManagement.locate({QStringLiteral("Code")}, {1}));
    }

    void edit()
    {
        form->AclEdit->trigger();
        QVERIFY(form->fEditing());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        pSetRightsLookup([this](int, int, int right) { return mayEdit && right == 14; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        ScriptedResponder::start();
    }

    void init()
    {
        mayEdit = true;
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DetailPrintManagement")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DetailPrintManagement (Company, CodeManagement, Des, "
                               "PathFile, PrintDefault) VALUES (1, 1, 'ساده', 'a.fr3', 0), "
                               "(1, 1, 'کامل', 'b.fr3', 1), (2, 1, 'دیگر', 'c.fr3', 1)")));
        ScriptedResponder::clear();
    }

    void cleanup() { form.reset(); }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        TestDatabase::pDrop();
    }

    void registeringRenamesAndKeepsTemplates()
    {
        pRegisterPrintForm(1, QStringLiteral("Old_Name"), QStringLiteral("قدیمی"));
        pRegisterPrintForm(7, QStringLiteral("Rep_Main_Seven"), QStringLiteral("هفت"));
        pRegisterPrintForm(1, QStringLiteral("Form_Main_Geography"), QStringLiteral("موقعيت هاي جغرافيايي"));
        QVERIFY(registered().contains(Geography));
        QVERIFY(registered().contains(QStringLiteral("7:Rep_Main_Seven:هفت")));
        QCOMPARE(storedTemplates(1), QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"}));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_PrintManagement")));
    }

    void openingRegistersTheModules()
    {
        Registry::pRegisterHook(
            QStringLiteral("TForm_Acc_Main.ConfigPrintTable"), [this](const QVariantList &) {
                ++accountingCalls;
                pRegisterPrintForm(400, QStringLiteral("Rep_Acc_Test"), QStringLiteral("حسابداری"));
                return QVariant();
            });
        openOnGeography();
        QCOMPARE(accountingCalls, 1);
        QCOMPARE(registered(), QStringList({AllFiles, Geography, "400:Rep_Acc_Test:حسابداری"}));
        QCOMPARE(form->MyDBGrid_ListPrintManagement->Columns().Items(0)->Title().Caption(),
                 QStringLiteral("نام فرم"));
        // The template rows follow the report list.
        QCOMPARE(templates().recordCount(), 2);
        QCOMPARE(templates().asString(QStringLiteral("CalPrintDefault")), QString());
        templates().last();
        QCOMPARE(templates().asString(QStringLiteral("CalPrintDefault")), QStringLiteral("پیش فرض"));
        QCOMPARE(form->Label_Path->text(), QStringLiteral("b.fr3"));
        QVERIFY(DM_Main().ADO_PrintManagement.locate({QStringLiteral("Code")}, {400}));
        QCOMPARE(templates().recordCount(), 0);
    }

    // Refresh deletes and registers again in one transaction: the template rows stay, and a failing
    // registration leaves the list as it was.
    void offeredToTheMenu()
    {
        TForm_Main_PrintManagement::pRegister();
        const RegisteredForm opened =
            Registry::fCreateForm(QStringLiteral("TForm_Main_PrintManagement"), nullptr);
        std::unique_ptr<QWidget> window(opened.form);
        QVERIFY(qobject_cast<TForm_Main_PrintManagement *>(window.get()));
        QCOMPARE(opened.caption, QStringLiteral("تنظيمات چاپ "));
    }

    void refresh()
    {
        openOnGeography();
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_PrintManagement SET FormCaption = 'کهنه' WHERE Code = 1")));
        form->AclRefresh->trigger();
        QVERIFY(registered().contains(Geography));
        QCOMPARE(storedTemplates(1), QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"}));

        Registry::pRegisterHook(
            QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [this](const QVariantList &) {
                if (salesFails)
                    pExecSQL(QStringLiteral("SELECT no_such_column FROM Tbl_Main_PrintManagement"));
                return QVariant();
            });
        salesFails = true;
        const QStringList before = registered();
        ScriptedResponder::clear();
        form->AclRefresh->trigger();
        salesFails = false;
        QCOMPARE(registered(), before);
        QCOMPARE(ScriptedResponder::shown().size(), 1);
    }

    void editingNeedsThePrintSettingsRight()
    {
        openOnGeography();
        mayEdit = false;
        form->AclEdit->trigger();
        QVERIFY(!form->fEditing());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد.")});
        QVERIFY(!form->AclNewRow->isEnabled());
        mayEdit = true;
        edit();
        QVERIFY(form->AclNewRow->isEnabled() && form->AclDefault->isEnabled() &&
                form->AclDeleteRow->isEnabled());
        QVERIFY(!form->AclRefresh->isEnabled() && !form->AclNext->isEnabled());
        QVERIFY(!form->MyDBGrid_ListPrintManagement->isEnabled());
    }

    // Edits stay in the batch: saved together by Ok, dropped by Undo.
    void batch_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("ok") << true;
        QTest::newRow("undo") << false;
    }
    void batch()
    {
        QFETCH(bool, save);
        openOnGeography();
        edit();
        form->AclNewRow->trigger();
        QCOMPARE(templates().asString(QStringLiteral("Des")), QString());
        QCOMPARE(templates().asString(QStringLiteral("PathFile")), QString());
        QCOMPARE(templates().value(QStringLiteral("PrintDefault")).toInt(), 0);
        templates().setValue(QStringLiteral("Des"), QStringLiteral("تازه"));
        ScriptedResponder::queueAnswer(QStringLiteral("/somewhere/Rep_New.fr3"));
        form->AclShowList->trigger();
        templates().first();
        form->AclDeleteRow->trigger();
        QCOMPARE(storedTemplates(1), QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"})); // nothing written yet
        (save ? form->AclOk : form->AclUndo)->trigger();
        QVERIFY(!form->fEditing());
        const QStringList expected = save ? QStringList({"کامل:b.fr3:1", "تازه:/somewhere/Rep_New.fr3:0"})
                                          : QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"});
        QCOMPARE(storedTemplates(1), expected);
        QCOMPARE(templates().recordCount(), expected.size());
        QVERIFY(fSqlValue(QStringLiteral(
                    "SELECT count(*) FROM Tbl_Main_DetailPrintManagement WHERE Company = 2")) ==
                QStringLiteral("1"));
    }

    void duplicateDescriptionsAreRefused()
    {
        openOnGeography();
        edit();
        templates().first();
        templates().setValue(QStringLiteral("Des"), QStringLiteral("کامل"));
        templates().post();
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("رکوردهای وارد شده تکراری می باشد.")});
        QVERIFY(form->fEditing()); // the edits stay
        QCOMPARE(storedTemplates(1), QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"}));
    }

    void makingDefault_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("yes") << 1 << "Yes" << 1 << QStringList({"ساده:a.fr3:1", "کامل:b.fr3:0"});
        QTest::newRow("no") << 1 << "No" << 1 << QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"});
        QTest::newRow("already default") << 2 << "" << 0 << QStringList({"ساده:a.fr3:0", "کامل:b.fr3:1"});
    }
    void makingDefault()
    {
        QFETCH(int, row);
        QFETCH(QString, answer);
        QFETCH(int, questions);
        QFETCH(QStringList, expected);
        openOnGeography();
        edit();
        templates().setRecNo(row);
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        form->AclDefault->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), questions);
        if (questions)
            QCOMPARE(ScriptedResponder::shownTexts().value(0),
                     QStringLiteral("گزینه پیش فرض وجود دارد.\nآیا گزینه قبلی از انتخاب خارج شود؟"));
        QCOMPARE(templates().recNo(), row);
        form->AclOk->trigger();
        QCOMPARE(storedTemplates(1), expected);
    }

    void firstDefaultNeedsNoQuestion()
    {
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DetailPrintManagement SET PrintDefault = 0")));
        openOnGeography();
        edit();
        templates().first();
        form->AclDefault->trigger();
        QCOMPARE(templates().asString(QStringLiteral("CalPrintDefault")), QStringLiteral("پیش فرض"));
        QVERIFY(ScriptedResponder::shown().isEmpty());
        form->AclOk->trigger();
        QCOMPARE(storedTemplates(1), QStringList({"ساده:a.fr3:1", "کامل:b.fr3:0"}));
    }
};

QTEST_MAIN(tst_PrintManagement)
#include "tst_printmanagement.moc"
