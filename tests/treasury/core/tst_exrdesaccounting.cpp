#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_DesAccounting.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// One article's fields as a posting would give them.
QVariant field(const QString &name)
{
    static const QVariantMap row{{QStringLiteral("documentno"), 12},
                                 {QStringLiteral("namecash"), QStringLiteral("صندوق مرکزی")},
                                 {QStringLiteral("des"), QStringLiteral("بابت اجاره")}};
    return row.value(name.toLower());
}

// The server's rendering of the stored template for the same fields.
QString serverRendered(int item, bool debit)
{
    return fSqlValue(
        QStringLiteral("SELECT Main.Fun_DesRender(%1, jsonb_build_object('DocumentNo', 12, "
                       "'NameCash', 'صندوق مرکزی', 'Des', 'بابت اجاره')) FROM Exr.Tbl_DesAccounting "
                       "WHERE Company = 1 AND IndexItems = ?")
            .arg(debit ? QStringLiteral("ENDebtor") : QStringLiteral("ENCreditor")),
        {item});
}
} // namespace

// The treasury's article descriptions: templates of fixed texts and fields, composed in the shared editor
// with the treasury's operations, rendered the same by the program and by the server, never run as SQL.
class tst_ExrDesAccounting : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void addItem(TForm_Exr_DesAccounting &form, const QString &item)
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
        QVERIFY(UserRoles::fRun(QStringLiteral("TRUNCATE Exr.Tbl_DesAccounting")));
        QVERIFY(fGrantOnly({11001}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    void composeAndRender()
    {
        TForm_Exr_DesAccounting form;
        QCOMPARE(form.ComboBox_Operation->count(), 63);
        // Items 4 and 6 offer no counter party; cash receipts offer the box.
        form.ComboBox_Operation->setCurrentIndex(3);
        QVERIFY(!form.ADO_Fields->locate({QStringLiteral("ENName")}, {QStringLiteral("NameFormal")}));
        form.ComboBox_Operation->setCurrentIndex(0);
        QVERIFY(form.ADO_Fields->locate({QStringLiteral("ENName")}, {QStringLiteral("NameCash")}));

        // The defaults fill items 1 to 56 with the line's own description and keep a composed item.
        form.AclEdit->trigger();
        addItem(form, QStringLiteral("رسید"));
        addItem(form, QStringLiteral("DocumentNo"));
        addItem(form, QStringLiteral("Des"));
        form.AclDel->trigger();
        addItem(form, QStringLiteral("'); DROP TABLE x; --"));
        addItem(form, QStringLiteral("NameCash"));
        form.AclOk->trigger();
        QCOMPARE(form.Memo_Debtor->toPlainText(),
                 QStringLiteral("رسید+@شماره رسید+'); DROP TABLE x; --+@عنوان صندوق"));
        form.AclDefault->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Exr.Tbl_DesAccounting WHERE Company = 1")),
                 QStringLiteral("56"));

        const QString receipt = QStringLiteral("رسید 12 '); DROP TABLE x; -- صندوق مرکزی");
        QCOMPARE(fExrStandardDescription(1, true, field), receipt);
        QCOMPARE(serverRendered(1, true), receipt);
        QCOMPARE(fExrStandardDescription(2, false, field), QStringLiteral("بابت اجاره"));
        QCOMPARE(serverRendered(2, false), QStringLiteral("بابت اجاره"));
        // An item without a template says so.
        QCOMPARE(fExrStandardDescription(60, true, field), QStringLiteral("شرح معرفی نشده است"));

        // The table keeps templates only: a field that is not a plain name is refused.
        QVERIFY(!fExecSQL(
            QStringLiteral("UPDATE Exr.Tbl_DesAccounting SET ENDebtor = ?::jsonb WHERE IndexItems = 1"),
            {QStringLiteral("[{\"field\": \"1; DROP TABLE x\"}]")}));
    }

    void editRight()
    {
        QVERIFY(fGrantOnly({}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Exr_DesAccounting form;
        form.AclEdit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        form.AclDefault->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Exr.Tbl_DesAccounting")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_ExrDesAccounting)
#include "tst_exrdesaccounting.moc"
