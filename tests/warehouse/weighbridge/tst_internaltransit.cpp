#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WeighbridgeTest.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "session/Unit_DM_Main.h"
#include "weighbridge/Unit_Clr_InternalTransitPermit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace WeighbridgeTest;

namespace {
constexpr int Clerk = 3;
constexpr int Confirmer = 4;

QString fSave(const QString &header, const QString &lines)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    // The window's save: a stored permit with its version as read now.
    q.prepare(QStringLiteral("SELECT Clr.SP_SaveInternalTransit(?::jsonb, ?::jsonb, Main.Fun_RecordVersion("
                             "'clr.transit', 1, ARRAY[?::jsonb ->> 'HeadInternalTransitId']))"));
    q.addBindValue(header);
    q.addBindValue(lines);
    q.addBindValue(header);
    if (!q.exec()) return QStringLiteral("<%1>").arg(q.lastError().databaseText().section(u'\n', 0, 0));
    return q.next() ? q.value(0).toString() : QString();
}

QString fHeader(qint64 id, int ownerKind, int owner)
{
    return QStringLiteral("{\"HeadInternalTransitId\": %1, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": "
                          "\"1403/02/01\", \"OwnerKind\": %2, \"OwnerId\": %3, \"AccDefineCompanyId\": 30, "
                          "\"GroupingType\": 2}")
        .arg(id)
        .arg(ownerKind)
        .arg(owner);
}

const QString Rows =
    QStringLiteral("[{\"DefineObjectId\": 1, \"DefineScrupleId\": 100, \"PriValue\": \"1,200\", "
                   "\"DefineCellarId\": 500, \"NameEmployee\": \"رضا\"}]");
} // namespace

// Internal transit permits on the server and in their window: numbers and operation-order numbers, the
// owner kept in the column of its kind, the rows checked, the states with their rights, and registered
// permits only changed or deleted.
class tst_InternalTransit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'گندم', 100, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
            "'20', 'احمد');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 30, "
            "'30', "
            "'حمل سریع')")));
        pAddUser(Clerk, QStringLiteral("تالی"), Password, {1325, 1330, 1331, 1332, 1333});
        pAddUser(Confirmer, QStringLiteral("تایید"), Password, {1325, 1330, 15011, 15012, 15013, 15014});
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.TodaySolar = QStringLiteral("1403/02/10");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void heldByTheServer()
    {
        pAs(Clerk);
        const QString first = fSave(fHeader(0, 2, 20), Rows);
        QVERIFY2(first.toLongLong() > 0, qPrintable(first));
        QCOMPARE(fSave(fHeader(0, 3, 30), Rows).isEmpty(), false);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', DocumentNo, NoEvacuation, IndexState, "
                     "coalesce(OwnerPersonaId, 0), coalesce(OwnerCompanyId, 0), GroupingType), ' ' "
                     "ORDER BY DocumentNo) FROM Tbl_Clr_HeadInternalTransit")),
                 QStringLiteral("1/1/3/20/0/2 2/2/3/0/30/2"));
        // The owner changed from a person to a company keeps the company only; the rows are replaced.
        QCOMPARE(fSave(fHeader(first.toLongLong(), 3, 30), Rows), first);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', coalesce(OwnerPersonaId, 0), OwnerCompanyId, "
                            "(SELECT string_agg(concat_ws(' ', Row, PriValue::float8, DefineCellarId), ',') "
                            "FROM Tbl_Clr_DetailInternalTransit d WHERE d.HeadInternalTransitId = "
                            "t.HeadInternalTransitId)) "
                            "FROM Tbl_Clr_HeadInternalTransit t WHERE HeadInternalTransitId = ?"),
                        {first}),
                 QStringLiteral("0/30/1 1200 500"));
        QCOMPARE(fSave(fHeader(0, 2, 20), QStringLiteral("[{\"DefineObjectId\": 9}]")),
                 QStringLiteral("<ERROR:  کد کالا را وارد کنید>"));
        QVERIFY(fAsUser(QStringLiteral("DELETE FROM Tbl_Clr_HeadInternalTransit"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fAsUser(QStringLiteral("SELECT Clr.SP_SetInternalTransitState(%1, 1)").arg(first))
                    .contains(QStringLiteral("اجازه")));

        pAs(Confirmer);
        QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SetInternalTransitState(%1, 1)").arg(first)),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', IndexState, RefSeconder) FROM Tbl_Clr_HeadInternalTransit "
                            "WHERE HeadInternalTransitId = ?"),
                        {first}),
                 QStringLiteral("4/4"));
        pAs(Clerk);
        QCOMPARE(fSave(fHeader(first.toLongLong(), 2, 20), Rows),
                 QStringLiteral("<ERROR:  سند تایید شده قابل ویرایش و حذف نمی باشد.>"));
        QVERIFY(fAsUser(QStringLiteral("SELECT Clr.SP_DeleteInternalTransit(%1)").arg(first))
                    .contains(QStringLiteral("سند تایید شده")));
    }

    // A confirmed or closed permit is changed by no writer: the save, the delete, a step it does not take,
    // the tables written directly by the installation; it goes back only by its own steps with their rights,
    // and is then saved again.
    void statesHeld_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString locked = QStringLiteral("سند تایید شده قابل ویرایش و حذف نمی باشد.");
        const QString noStep = QStringLiteral("وضعیت سند اجازه این عمل را نمی دهد.");
        for (const int state : {4, 6}) {
            QTest::addRow("%d: deleted", state)
                << state << Clerk << "SELECT Clr.SP_DeleteInternalTransit(%1)" << locked;
            QTest::addRow("%d: the switch of the steps back, by the user", state)
                << state << Confirmer << "SELECT Main.SP_SwitchRule('Clr.InternalTransitBack', true)"
                << "permission denied";
            QTest::addRow("%d: back to registered by the user directly", state)
                << state << Confirmer
                << "UPDATE Tbl_Clr_HeadInternalTransit SET IndexState = 3 WHERE HeadInternalTransitId = %1"
                << "permission denied";
            QTest::addRow("%d: header changed directly", state)
                << state << 0
                << "UPDATE Tbl_Clr_HeadInternalTransit SET FullDes = 'x' WHERE HeadInternalTransitId = %1"
                << locked;
            QTest::addRow("%d: header deleted directly", state)
                << state << 0 << "DELETE FROM Tbl_Clr_HeadInternalTransit WHERE HeadInternalTransitId = %1"
                << locked;
            QTest::addRow("%d: back to registered directly", state)
                << state << 0
                << "UPDATE Tbl_Clr_HeadInternalTransit SET IndexState = 3 WHERE HeadInternalTransitId = %1"
                << noStep;
            QTest::addRow("%d: a row changed directly", state)
                << state << 0
                << "UPDATE Tbl_Clr_DetailInternalTransit SET PriValue = 1 WHERE HeadInternalTransitId = %1"
                << locked;
            QTest::addRow("%d: a row deleted directly", state)
                << state << 0 << "DELETE FROM Tbl_Clr_DetailInternalTransit WHERE HeadInternalTransitId = %1"
                << locked;
            QTest::addRow("%d: a row added directly", state)
                << state << 0
                << "INSERT INTO Tbl_Clr_DetailInternalTransit (HeadInternalTransitId, Company, Row, "
                   "DefineObjectId) VALUES (%1, 1, 2, 1)"
                << locked;
        }
        QTest::addRow("6: back to confirmed directly")
            << 6 << 0
            << "UPDATE Tbl_Clr_HeadInternalTransit SET IndexState = 4 WHERE HeadInternalTransitId = %1"
            << noStep;
        QTest::addRow("3: closed without its confirmation")
            << 3 << 0
            << "UPDATE Tbl_Clr_HeadInternalTransit SET IndexState = 6 WHERE HeadInternalTransitId = %1"
            << noStep;
    }
    void statesHeld()
    {
        QFETCH(int, state);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        pAs(Clerk);
        const qint64 id = fSave(fHeader(0, 2, 20), Rows).toLongLong();
        QVERIFY(id > 0);
        pAs(Confirmer);
        if (state >= 4)
            QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SetInternalTransitState(%1, 1)").arg(id)),
                     QString());
        if (state == 6)
            QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SetInternalTransitState(%1, 3)").arg(id)),
                     QString());
        const QString shown = QStringLiteral(
            "SELECT concat_ws('/', IndexState, FullDes, (SELECT string_agg(concat_ws(' ', Row, "
            "PriValue::float8), ',') "
            "FROM Tbl_Clr_DetailInternalTransit d WHERE d.HeadInternalTransitId = t.HeadInternalTransitId)) "
            "FROM Tbl_Clr_HeadInternalTransit t WHERE HeadInternalTransitId = ?");
        const QString before = fValue(shown, {id});
        QString error;
        if (user != 0) {
            pAs(user);
            error = fAsUser(sql.arg(id));
        } else {
            QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
            if (!q.exec(sql.arg(id))) error = q.lastError().databaseText();
        }
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(shown, {id}), before);
        // The way back: its own steps, then a save.
        pAs(Confirmer);
        if (state == 6)
            QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SetInternalTransitState(%1, 4)").arg(id)),
                     QString());
        if (state >= 4)
            QCOMPARE(fAsUser(QStringLiteral("SELECT Clr.SP_SetInternalTransitState(%1, 2)").arg(id)),
                     QString());
        pAs(Clerk);
        QCOMPARE(fSave(fHeader(id, 2, 20), Rows), QString::number(id));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_HeadInternalTransit WHERE HeadInternalTransitId = ?"), {id}));
    }

    // The window: a new permit after a shown one starts empty with one row; a row without an item is
    // refused; the saved permit shows its number, operation order and state, and once confirmed it is no
    // longer offered for editing.
    void enteredInTheWindow()
    {
        pAs(Clerk);
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_InternalTransitPermit form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.PageControl->currentIndex(), 1);
        QCOMPARE(form.ADO_HeadDocument.recordCount(), 2);
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_NameOwner->text(), QString());
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        form.MyEdit_NameCompany->setText(QStringLiteral("حمل سریع"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("کد کالا را وارد کنید"));
        ScriptedResponder::clear();
        QVERIFY(form.AclOk->isEnabled());
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(QStringLiteral("DefineObjectId"), 1);
        form.ADO_Exportation.setValue(QStringLiteral("PriValue"), QStringLiteral("5"));
        form.ADO_Exportation.post();
        form.ComboBox_OutputProcedure->setCurrentIndex(3);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("3"));
        QCOMPARE(form.MyEdit_NoEvacuation->text(), QStringLiteral("3"));
        QCOMPARE(form.StaticText_Status->text(), QStringLiteral("ثبت شده"));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', AccDefineCompanyId, OutputProcedure) FROM "
                                       "Tbl_Clr_HeadInternalTransit WHERE DocumentNo = 3")),
                 QStringLiteral("30/3"));
        QVERIFY(form.AclEdit->isEnabled());
        pAs(Confirmer);
        form.AclConf->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد انتخابی تایید شدند.")});
        ScriptedResponder::clear();
        QCOMPARE(form.StaticText_Status->text(), QStringLiteral("تایید شده"));
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
    }

    // The advanced search keeps the permits whose header or one of whose rows meets the dialog's terms
    // (typed text taken as it stands, the states ticked), over what the user may see; an empty search
    // lists them all again.
    void searched_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("listed");
        QTest::newRow("nothing asked") << "" << "" << "1 2 3 4";
        QTest::newRow("number from 3") << "MyEdit_Low0" << "3" << "3 4";
        QTest::newRow("confirmed") << "CheckBox_22" << "" << "1 3";
        QTest::newRow("a row's vehicle, in part") << "MyEdit_Des8" << "ع34" << "4";
        QTest::newRow("a row's container") << "MyEdit_Des9" << "C-9" << "4";
        QTest::newRow("a row's driver") << "MyEdit_Des11" << "حسن" << "4";
        // Rows of a warehouse the clerk holds no right for are neither shown nor searched.
        QTest::newRow("a hidden warehouse's driver") << "MyEdit_Des11" << "رضا" << "";
        QTest::newRow("a percent sign is itself") << "MyEdit_Des8" << "%" << "";
        QTest::newRow("customs number") << "MyEdit_Des4" << "گ-7" << "4";
    }
    void searched()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        pAs(Clerk);
        if (fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadInternalTransit")) == u"3")
            QVERIFY(fSave(fHeader(0, 2, 20).replace(QStringLiteral("}"), QStringLiteral(", \"NoCustoms\": \"گ-7\"}")),
                          QStringLiteral("[{\"DefineObjectId\": 1, \"DefineScrupleId\": 100, \"PriValue\": \"3\", "
                                         "\"Plaque\": \"12ع345\", \"Nocontainer\": \"C-9\", "
                                         "\"NameEmployee\": \"حسن\"}]"))
                        .toLongLong() > 0);
        TForm_Clr_InternalTransitPermit form;
        form.pReadList(0);
        TForm_Main_Filter dialog;
        form.pAddSearchItems(dialog);
        dialog.show();
        if (auto *edit = dialog.findChild<TMyEdit *>(box)) edit->setText(text);
        if (auto *check = dialog.findChild<QCheckBox *>(box)) check->setChecked(true);
        QVERIFY(box.isEmpty() || dialog.findChild<QWidget *>(box));
        dialog.AclOk->trigger();
        form.pApplySearch(dialog.fSQLTerm());
        QStringList listed;
        for (int row = 0; row < form.ADO_HeadDocument.recordCount(); ++row)
            listed << form.ADO_HeadDocument.valueAt(row, QStringLiteral("DocumentNo")).toString();
        QTEST(listed.join(u' '), "listed");
        // The search over, the whole list again.
        form.pApplySearch(FilterClause{});
        QCOMPARE(form.ADO_HeadDocument.recordCount(), 4);
    }

    // A permit prints with its operation order and tally rows (the one shown, with no others chosen); the
    // print asks for the print right.
    void printed()
    {
        pAs(Clerk);
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_InternalTransitPermit form;
        form.pReadList(0);
        form.AclLast->trigger();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("permit.pdf"));
        ScriptedResponder::clear();
        form.pPrint(1);
        QCOMPARE(fShownMessages().size(), 1); // no print right yet
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 31)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.pPrint(1);
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : QStringList{"پروانه ترانزیت داخلی", "حمل سریع", "احمد", "گندم", "12ع345",
                                                "C-9"})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        QVERIFY(!text.contains(QStringLiteral("رضا")));
    }
};

QTEST_MAIN(tst_InternalTransit)
#include "tst_internaltransit.moc"
