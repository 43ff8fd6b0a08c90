#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main_FormSystems.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {
constexpr int FormId = 900;
constexpr int Language = 2;

QString fValue(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}
} // namespace

// The editor over the form-text catalogue writes a component's texts for the session's language, one
// caption and one hint per language, and numbers item captions in the order they are added.
class tst_FormSystems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.UiLanguageNo = Language;
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_FormSystems (Id, Code, Name, Caption, Parent) "
                                        "VALUES (?, '99', 'Form_Test', 'فرم آزمون', 0)"),
                         {FormId}));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void texts()
    {
        ScriptedResponder::clear();
        TForm_Main_FormSystems form;
        form.pSelectForm(FormId);
        QCOMPARE(form.Edit_Name->text(), QStringLiteral("Form_Test"));
        QVERIFY(form.ADO_Component->isEmpty());
        form.AclAddComponentExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        QCOMPARE(form.ADO_Component->recordCount(), 1);
        const QVariant component = form.ADO_Component->value(QStringLiteral("RowID"));
        QCOMPARE(fValue(QStringLiteral("SELECT ComponentVisible || '/' || ComponentType FROM "
                                       "Tbl_Main_FormComponent WHERE RefRecNo = ?"),
                        {FormId}),
                 QStringLiteral("1/1"));
        QVERIFY(form.Edit_ComponentCaption->text().isEmpty());

        const auto captions = [&] {
            return fValue(QStringLiteral("SELECT string_agg(CaptionName, '|') FROM Tbl_Main_ComponentCaption "
                                         "WHERE RefRecNo = ? AND languageType = ?"),
                          {component, Language});
        };
        for (const QString &text : {QStringLiteral("ذخیره"), QStringLiteral("ثبت")}) {
            form.Edit_ComponentCaption->setText(text);
            form.AclSaveCaptionExecute();
            QCOMPARE(captions(), text);
        }
        form.Edit_ComponentHint->setText(QStringLiteral("راهنما"));
        form.AclSaveHintExecute();
        form.AclDeleteCaptionExecute();
        QCOMPARE(captions(), QString());
        QVERIFY(form.Edit_ComponentCaption->text().isEmpty());
        QCOMPARE(form.Edit_ComponentHint->text(), QStringLiteral("راهنما"));

        const auto items = [&] {
            return fValue(
                QStringLiteral("SELECT string_agg(ComponentItem::text, ',' ORDER BY ComponentItem) "
                               "FROM Tbl_Main_ComponentItemCaption WHERE RefRecNo = ? AND languageType = ?"),
                {component, Language});
        };
        for (int i = 0; i < 3; ++i)
            form.AclAddItemExecute();
        QCOMPARE(items(), QStringLiteral("0,1,2"));
        form.ADO_ItemCaption->setRecNo(2);
        form.AclDeleteItemExecute();
        QCOMPARE(items(), QStringLiteral("0,2"));
        form.AclAddItemExecute();
        QCOMPARE(items(), QStringLiteral("0,2,3"));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());

        // The component goes only after the question, and with it its texts.
        const auto texts = [&] {
            return fValue(
                QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Main_FormComponent WHERE RowID = ?) || '/' "
                               "|| (SELECT count(*) FROM Tbl_Main_ComponentHint WHERE RefRecNo = ?) || '/' "
                               "|| (SELECT count(*) FROM Tbl_Main_ComponentItemCaption WHERE RefRecNo = ?)"),
                {component, component, component});
        };
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDeleteComponentExecute();
        QCOMPARE(texts(), QStringLiteral("1/1/3"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteComponentExecute();
        QCOMPARE(texts(), QStringLiteral("0/0/0"));
        QVERIFY(form.ADO_Component->isEmpty());
    }

    // The catalogue's component texts are written only by a holder of the editor's right, whoever writes;
    // every user reads them.
    void rightOnTheServer_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("without the right") << 7 << false;
        QTest::newRow("with the right") << 8 << true;
    }
    void rightOnTheServer()
    {
        QFETCH(int, user);
        QFETCH(bool, allowed);
        const QString password = QStringLiteral("Pass-%1").arg(user);
        UserRoles::pAddUser(user, QStringLiteral("کاربر %1").arg(user), password,
                            user == 8 ? QList<int>{33} : QList<int>{});
        QCOMPARE(UserRoles::fConnectAs(1, user, password), QString());
        const auto refused = [](const QString &sql, const QVariantList &values) {
            return !UserRoles::fUserMessage(sql, values).isEmpty();
        };
        QCOMPARE(refused(QStringLiteral("INSERT INTO Tbl_Main_FormComponent (RefRecNo, ComponentType, "
                                        "ComponentName, ComponentVisible) VALUES (?, 2, 'Label_Right', 1)"),
                         {FormId}),
                 !allowed);
        QCOMPARE(refused(QStringLiteral("INSERT INTO Tbl_Main_ComponentCaption (RefRecNo, languageType, "
                                        "CaptionName) VALUES (-1, ?, 'دستکاری')"),
                         {Language}),
                 !allowed);
        QCOMPARE(refused(QStringLiteral("SELECT count(*) FROM Tbl_Main_FormComponent"), {}), false);
        UserRoles::pRestoreInstallation();
        QVERIFY(fExecSQL(
            QStringLiteral("DELETE FROM Tbl_Main_FormComponent WHERE ComponentName = 'Label_Right'")));
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_ComponentCaption WHERE RefRecNo = -1")));
    }
};

QTEST_MAIN(tst_FormSystems)
#include "tst_formsystems.moc"
