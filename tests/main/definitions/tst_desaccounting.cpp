#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DesAccounting.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace {
// The stored templates rendered by the server for one asset row: "operation:debit / credit;...".
QString rendered()
{
    return fSqlValue(QStringLiteral(
        "SELECT coalesce(string_agg(IndexItems || ':' || Main.Fun_DesRender(ENDebtor, r) || ' / ' ||"
        " Main.Fun_DesRender(ENCreditor, r), ';' ORDER BY IndexItems), '') FROM Tbl_Main_DesAccounting,"
        " jsonb_build_object('NoPlaque', '1203', 'NameFormal', 'نیک') AS r WHERE Company = 1 AND RefSystem = "
        "7"));
}
} // namespace

class tst_DesAccounting : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    // Adds the field of that name from the offered list, or the text when it is not one.
    void addItem(TForm_Main_DesAccounting &form, const QString &item)
    {
        if (!form.ADO_Fields->locate({QStringLiteral("ENName")}, {item})) form.MyEdit_Literal->setText(item);
        form.AclAdd->trigger();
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
        QVERIFY(UserRoles::fRun(QStringLiteral("TRUNCATE Tbl_Main_DesAccounting")));
        QVERIFY(fGrantOnly({3636}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Composing, removing the last item, copying between the lines and operations; only OK stores, and the
    // server renders what the editor composed.
    void compose()
    {
        pRegisterDesAccounting();
        const RegisteredForm made =
            Registry::fCreateForm(QStringLiteral("TForm_Main_DesAccounting"), nullptr);
        std::unique_ptr<QWidget> owner(made.form);
        Registry::fCallHook(QStringLiteral("TForm_Main_DesAccounting.pManagerForm"),
                            {QVariant::fromValue<QObject *>(made.form), 7});
        auto &form = *qobject_cast<TForm_Main_DesAccounting *>(made.form);
        QCOMPARE(form.ComboBox_Operation->count(), 12);
        QVERIFY(!form.AclAdd->isEnabled());

        form.AclEdit->trigger();
        addItem(form, QStringLiteral("O'Reilly + Co"));
        addItem(form, QStringLiteral("NoPlaque"));
        addItem(form, QStringLiteral("x + y"));
        QCOMPARE(form.Memo_Debtor->toPlainText(), QStringLiteral("O'Reilly + Co+@پلاک دارایی+x + y"));
        form.AclDel->trigger();
        QCOMPARE(form.Memo_Debtor->toPlainText(), QStringLiteral("O'Reilly + Co+@پلاک دارایی"));
        form.AclDown->trigger();
        form.RadioButton_Creditor->setChecked(true);
        addItem(form, QStringLiteral("NameFormal"));
        form.AclOk->trigger();
        QCOMPARE(rendered(), QStringLiteral("1:O'Reilly + Co 1203 / O'Reilly + Co 1203 نیک"));

        // Paste onto another operation is stored only by OK; Undo leaves it as it was.
        form.AclCopy->trigger();
        form.ComboBox_Operation->setCurrentIndex(11);
        QVERIFY(form.Memo_Debtor->toPlainText().isEmpty());
        form.AclEdit->trigger();
        form.AclPast->trigger();
        form.AclUndo->trigger();
        QVERIFY(form.Memo_Debtor->toPlainText().isEmpty());
        form.AclEdit->trigger();
        form.AclPast->trigger();
        form.RadioButton_Debtor->setChecked(true);
        form.AclDel->trigger();
        form.AclDel->trigger();
        form.AclOk->trigger();
        QCOMPARE(rendered(), QStringLiteral("1:O'Reilly + Co 1203 / O'Reilly + Co 1203 نیک;"
                                            "12:شرح معرفی نشده است / O'Reilly + Co 1203 نیک"));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT FACreditor FROM Tbl_Main_DesAccounting WHERE IndexItems = 12")),
            QStringLiteral("O'Reilly + Co+@پلاک دارایی+@طرف مقابل"));
    }

    // Without the edit right the templates stay locked.
    void editRight()
    {
        QVERIFY(fGrantOnly({}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Main_DesAccounting form;
        form.pManagerForm(7);
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
    }
};

QTEST_MAIN(tst_DesAccounting)
#include "tst_desaccounting.moc"
