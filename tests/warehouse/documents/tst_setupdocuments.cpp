#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Clr_SetupDocuments.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QListWidget>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 2;
constexpr int Clerk = 3;

QString fSetting(const QString &column, int kind = 1002)
{
    return fValue(QStringLiteral("SELECT %1 FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND IndexKind = ?")
                      .arg(column),
                  {kind});
}

void pGoTo(TForm_Clr_SetupDocuments &form, int kind)
{
    QVERIFY(form.ADO_SetupDocuments->locate({QStringLiteral("IndexKind")}, {kind}));
}
} // namespace

// The kinds' settings window: rows edited in place under the settings right, list settings chosen in a
// check list, and nothing written by a user without the right, through the window or around it.
class tst_SetupDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (1, 1, '1', 'مواد', 0), (2, 1, '2', 'کالا', 0), (3, 1, '3', 'همه', 1)")));
        pAddUser(Manager, QStringLiteral("مدیر"), Password, {1239, 1240});
        pAddUser(Clerk, QStringLiteral("کاربر"), Password, {1239});
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup()
    {
        pRestoreInstallation();
        pSetRightsLookup({});
    }

    // A check column and each list picker write the row; the counterpart picker offers inventory kinds
    // or detail kinds as the row's own check box says when it opens; one voucher species is kept.
    void editInPlace()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        pSetRightsLookup([](int, int, int right) { return right == 1239 || right == 1240; });
        ScriptedResponder::clear();
        TForm_Clr_SetupDocuments form;
        QVERIFY(ScriptedResponder::shownTexts().isEmpty());
        QVERIFY(!form.MyDBGrid_SetupDocuments->ReadOnly());
        pGoTo(form, 1002);
        form.ADO_SetupDocuments->edit();
        form.ADO_SetupDocuments->setValue(QStringLiteral("PrDate"), 1);
        form.ADO_SetupDocuments->post();

        TForm_Clr_SetupCheckBox kinds(TForm_Clr_SetupCheckBox::CellarKinds, form.ADO_SetupDocuments);
        QCOMPARE(kinds.CheckListBox->count(), 3);
        for (int i = 0; i < 3; ++i)
            kinds.CheckListBox->item(i)->setCheckState(i == 1 ? Qt::Unchecked : Qt::Checked);
        kinds.AclOk->trigger();

        form.ADO_SetupDocuments->edit();
        form.ADO_SetupDocuments->setValue(QStringLiteral("Cellar"), 0);
        form.ADO_SetupDocuments->post();
        TForm_Clr_SetupCheckBox detail(TForm_Clr_SetupCheckBox::FormalKinds, form.ADO_SetupDocuments);
        QCOMPARE(detail.CheckListBox->count(), 11);
        QCOMPARE(detail.CheckListBox->item(1)->text(), QStringLiteral("2-اشخاص"));
        for (int i = 0; i < 11; ++i)
            detail.CheckListBox->item(i)->setCheckState(i == 1 || i == 2 ? Qt::Checked : Qt::Unchecked);
        detail.AclOk->trigger();
        // Opened again, the stored list is checked.
        TForm_Clr_SetupCheckBox again(TForm_Clr_SetupCheckBox::FormalKinds, form.ADO_SetupDocuments);
        QCOMPARE(again.CheckListBox->item(2)->checkState(), Qt::Checked);
        QCOMPARE(again.CheckListBox->item(3)->checkState(), Qt::Unchecked);

        TForm_Clr_SetupCheckBox species(TForm_Clr_SetupCheckBox::VoucherSpecies, form.ADO_SetupDocuments);
        QVERIFY(species.CheckListBox->count() > 2);
        const QString second = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_DefineDocumentSpecies WHERE "
                                                     "Company = 1 ORDER BY RecNo OFFSET 1 LIMIT 1"));
        species.CheckListBox->item(0)->setCheckState(Qt::Checked);
        species.CheckListBox->item(1)->setCheckState(Qt::Checked);
        species.AclOk->trigger();

        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(':', PrDate, KindCellar, Cellar, StateFormal, DocumentSpecies)"
                     " FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND IndexKind = 1002")),
                 QStringLiteral("1:1,3:0:2,3:") + second);
    }

    // A base list typed into its cell is written when the window is closed on its row (it was dropped
    // without a word, and the sale delivery went on refusing the invoice as no base of its note).
    void typedCellKeptOnClosing()
    {
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        pSetRightsLookup([](int, int, int right) { return right == 1239 || right == 1240; });
        const QString before = fSetting(QStringLiteral("IndexBase"), 1124);
        const auto restore = qScopeGuard([&before] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = ? WHERE Company = 1 AND "
                                "IndexKind = 1124"),
                 {before});
        });
        auto form = std::make_unique<TForm_Clr_SetupDocuments>();
        form->show();
        pGoTo(*form, 1124);
        form->ADO_SetupDocuments->setValue(QStringLiteral("IndexBase"),
                                           QString(before + QStringLiteral(",3001")));
        form->close();
        QCOMPARE(fSetting(QStringLiteral("IndexBase"), 1124), QString(before + QStringLiteral(",3001")));
    }

    // Without the right the grid is read-only and the denial is told; the server refuses the write
    // around the window, and another company's rows are not seen.
    void withoutTheRight()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        pSetRightsLookup([](int, int, int right) { return right == 1239; });
        ScriptedResponder::clear();
        {
            TForm_Clr_SetupDocuments form;
            QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
            QVERIFY(form.MyDBGrid_SetupDocuments->ReadOnly());
            QVERIFY(!form.AclDefaultValue->isEnabled());
            QVERIFY(form.ADO_SetupDocuments->recordCount() > 40);
        }
        const QString before = fSetting(QStringLiteral("NameKind"));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET NameKind = 'دور زدن' WHERE Company "
                                       "= 1 AND IndexKind = 1002")));
        QVERIFY(!q.exec(QStringLiteral("DELETE FROM Tbl_Clr_SetupDocuments WHERE Company = 1")));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SetupDocuments WHERE Company = 2")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        pRestoreInstallation();
        QCOMPARE(fSetting(QStringLiteral("NameKind")), before);
    }
};

QTEST_MAIN(tst_SetupDocuments)
#include "tst_setupdocuments.moc"
