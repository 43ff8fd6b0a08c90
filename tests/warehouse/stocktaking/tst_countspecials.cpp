#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "stocktaking/Unit_Clr_CountObject.h"

#include <QAction>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
constexpr int Viewer = 4;

QString fStored()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(d.SerialObject, '') || '|' || coalesce((SELECT string_agg(v.SpecialValue, ',' ORDER "
        "BY "
        "v.SpecialValue) FROM Clr.Tbl_DetailDocumentSpecial s JOIN Clr.Tbl_DetailDocumentSpecialAndValue v "
        "ON "
        "v.Company = s.Company AND v.refRecNo = s.RecNo WHERE s.TagSystem = 4 AND s.RefDRecNoTag = "
        "d.DRecNo), "
        "'') || '|' || (SELECT count(*) FROM Clr.Tbl_DetailTempSpecial WHERE TagSystem = 4) FROM "
        "Tbl_Clr_DetailSupplyTag d WHERE d.DRecNo = 70"));
}
} // namespace

// The special values of a count sheet's row: typed in the row specials window opened from the count sheet,
// stored on the tag row with the row's attribute text, shown again the next time, and refused by the server
// without the count's right or once documents settled the tag.
class tst_CountSpecials : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void pOpen(TForm_Clr_DetailDocumentSpecial &form)
    {
        form.pManagerForm(4, QStringLiteral("1"), QStringLiteral("1200"), QStringLiteral("0"),
                          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("500"),
                          QStringLiteral("پارچه"), QStringLiteral("1001"), false, QStringLiteral("0"), 0, 70,
                          0, 70, 0, QString(), QStringLiteral("1"), QString(), QString(), 0, 0);
        form.vCountHeader = 60;
        form.vCountNo = 1;
        form.BitBtn_OkAndPost->setEnabled(true);
        form.setAttribute(Qt::WA_DontShowOnScreen);
        form.show();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (1, 1, '1001', 'پارچه', 101);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (500, 1, "
            "'101', "
            "'انبار الف');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (10, 1, 0, '01', 'پارچه', '{10}');"
            "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (1, 1, 1, 10);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 4, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "ControlStock, IsCompulsory) VALUES (1, 10, 1, 2, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES (1, 1, 'یک شمارشی');"
            "INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, NamePeriod, DatePeriod, "
            "RNMethod)"
            " VALUES (50, 1, '1403/01/01', 'پایان بهار', '1403/03/01', 1);"
            "INSERT INTO Tbl_Clr_HeadSupplyTag (RecNo, Company, RefPeriod, RNCellar, RNMethod, RNPhysical)"
            " SELECT 60, 1, 50, 500, 1, RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNCellar = 500;"
            "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag)"
            " VALUES (1, 60, 70, 1, 1);"
            // A tag its documents settled.
            "INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, NamePeriod, DatePeriod, "
            "RNMethod)"
            " VALUES (51, 1, '1403/01/01', 'پایان تابستان', '1403/06/01', 1);"
            "INSERT INTO Tbl_Clr_HeadSupplyTag (RecNo, Company, RefPeriod, RNCellar, RNMethod, RNPhysical)"
            " SELECT 61, 1, 51, 500, 1, RecNo FROM Tbl_Clr_PhysicalPlace WHERE RNCellar = 500;"
            "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag)"
            " VALUES (1, 61, 71, 1, 1);"
            "UPDATE Tbl_Clr_HeadSupplyTag SET Status = 1 WHERE RecNo = 61;")));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {1292, 1293});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1292});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument) VALUES (1, 1, 500, ?, 1)"),
                     {Keeper}));
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY(dm->CADO_DefineAccessUser());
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

    void init() { ScriptedResponder::clear(); }

    // The count sheet opens the window for its current row.
    void openedFromTheCountSheet()
    {
        TForm_Clr_CountObject form(50);
        // Its items take a compulsory attribute: a further variant row may be deleted here.
        QVERIFY(form.AclDelete->isVisible());
        QVERIFY(form.ADO_Count->locate({QStringLiteral("DRecNo")}, {70}));
        QVERIFY(form.AclSpecial->isEnabled());
        form.AclSpecial->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: ثبت ویژگی های کالا")});
    }

    // Typed sets are stored on the row with their distinct values; the row takes their attribute text; the
    // window shows the stored values again, and a change replaces them.
    void storedOnTheRow()
    {
        {
            TForm_Clr_DetailDocumentSpecial form;
            pOpen(form);
            for (const char *colour : {"آبی", "سبز"}) {
                form.AclNewExecute();
                static_cast<TMyEdit *>(form.fBox(1))->setText(QString::fromUtf8(colour));
                form.AclOkExecute();
            }
            form.BitBtn_OkAndPostClick();
            QVERIFY2(ScriptedResponder::shown().isEmpty(),
                     qPrintable(ScriptedResponder::shown().value(0).detail));
            QCOMPARE(form.vSerialObject, QStringLiteral("<<آبی>>"));
        }
        QCOMPARE(fStored(), QStringLiteral("<<آبی>>|آبی,سبز|0"));
        {
            TForm_Clr_DetailDocumentSpecial form;
            pOpen(form);
            QCOMPARE(form.ADO_DetailSpecial->recordCount(), 1);
            form.AclDeleteExecute();
            form.AclNewExecute();
            static_cast<TMyEdit *>(form.fBox(1))->setText(QStringLiteral("قرمز"));
            form.AclOkExecute();
            form.BitBtn_OkAndPostClick();
        }
        QCOMPARE(fStored(), QStringLiteral("<<قرمز>>|قرمز|0"));
        // Closed without confirming: the stored values stay, nothing is left behind.
        {
            TForm_Clr_DetailDocumentSpecial form;
            pOpen(form);
            form.AclNewExecute();
            static_cast<TMyEdit *>(form.fBox(1))->setText(QStringLiteral("زرد"));
            form.AclOkExecute();
            form.reject();
        }
        QCOMPARE(fStored(), QStringLiteral("<<قرمز>>|قرمز|0"));
    }

    // The store is the count's: refused without its right and once the tag is settled.
    void heldByTheServer_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("without the count's right") << Viewer << false << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("settled tag") << Keeper << true << "به دلیل صدور سند امکان ویرایش وجود ندارد.";
    }
    void heldByTheServer()
    {
        QFETCH(int, user);
        QFETCH(bool, settled);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(
            QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, "
                           "RNGroup, RNObject, RNCellar, RefDRecNo, RefDRecNoTag, Selected) VALUES (1, "
                           "%1, 4, 1, 10, 1, 500, 0, 0, 1)")
                .arg(user)));
        const bool done = q.exec(settled ? QStringLiteral("SELECT Clr.SP_PostCountSpecial(61, 1, 71, 1)")
                                         : QStringLiteral("SELECT Clr.SP_PostCountSpecial(60, 1, 70, 1)"));
        const QString error = q.lastError().text();
        q.exec(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY(!done);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fStored(), QStringLiteral("<<قرمز>>|قرمز|0"));
    }
};

QTEST_MAIN(tst_CountSpecials)
#include "tst_countspecials.moc"
