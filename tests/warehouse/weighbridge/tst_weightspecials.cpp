#include "FormMessages.h"
#include "GridTyping.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WeighbridgeTest.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "weighbridge/Unit_Clr_CellarWeight.h"
#include "weighbridge/Unit_Clr_WeightData.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace UserRoles;
using namespace WeighbridgeTest;

namespace {
constexpr int Weigher = 3;
constexpr int Other = 4;

// Each stored ticket row: "item attribute-text stored-values", in row order; and the scratch sets left.
QString fStored()
{
    return fValue(QStringLiteral(
        "SELECT coalesce(string_agg(concat_ws(' ', d.RNObject, coalesce(d.SerialObject, '-'), "
        "coalesce((SELECT string_agg(v.SpecialValue, ',' ORDER BY v.SpecialValue) FROM "
        "Clr.Tbl_DetailDocumentSpecial s JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = s.Company "
        "AND v.refRecNo = s.RecNo WHERE s.TagSystem = 3 AND s.RefDRecNoSale = d.DRecNo), '-')), ', ' ORDER BY "
        "d.Row), '') || '|' || (SELECT count(*) FROM Clr.Tbl_DetailTempSpecial WHERE TagSystem = 3) || '|' || "
        "(SELECT count(*) FROM Clr.Tbl_DetailDocumentSpecial WHERE TagSystem = 3) FROM Clr.Tbl_DetailWeight d"));
}

// The row specials window as the ticket window opens it for its current row (what a user types in it).
void pGiveColours(TForm_Clr_CellarWeight &ticket, const QStringList &colours, bool confirm = true)
{
    const DataSet &r = ticket.ADO_Exportation;
    TForm_Clr_DetailDocumentSpecial form;
    form.pManagerForm(3, r.asString(QStringLiteral("RNObject")), QStringLiteral("1164"), QStringLiteral("0"),
                      QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                      r.asString(QStringLiteral("NameObject")), r.asString(QStringLiteral("CodeObject")), false,
                      QStringLiteral("0"), 0, r.value(QStringLiteral("DRecNo")).toInt(), 0,
                      r.value(QStringLiteral("SpecialLink")).toInt(), 0, QString(), QString(), QString(),
                      QString(), 0, 0);
    form.BitBtn_OkAndPost->setEnabled(true);
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    // The stored set shown gives way to the one typed.
    if (!colours.isEmpty() && confirm && !form.ADO_DetailSpecial->isEmpty()) form.AclDeleteExecute();
    for (const QString &colour : colours) {
        form.AclNewExecute();
        static_cast<TMyEdit *>(form.fBox(1))->setText(colour);
        form.AclOkExecute();
    }
    if (confirm)
        form.BitBtn_OkAndPostClick();
    else
        form.reject();
}
} // namespace

// The special values of weighing ticket rows: the ticket window offers the row specials window when an
// item with per-row specials is entered and from its action; the values typed are stored with the ticket
// row, with its attribute text, when the ticket is saved, shown again, kept by later saves, dropped with
// the row or its item; the store is the save's alone.
class tst_WeightSpecials : public QObject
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
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, Equal)"
            " VALUES (1, 1, '1001', 'پارچه', 100, 0, 0), (2, 1, '1002', 'گندم', 100, 0, 0);"
            // The items are kept in a storage place: typed ones are found only there.
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(500, 1, '101', 'انبار', '001');"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) SELECT o.RecNo, 1, "
            "o.RecNo, p.RecNo FROM Tbl_Clr_DefineObject o, Tbl_Clr_PhysicalPlace p WHERE o.Company = 1 AND "
            "p.Company = 1 AND p.RNCellar = 500;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
            "'20', 'احمد');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (10, 1, 0, '01', 'پارچه', '{10}');"
            "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (1, 1, 1, 10);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 4, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "ControlStock, IsCompulsory) VALUES (1, 10, 1, 2, 1, 1, 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, UseSpecialInDocuments) VALUES (1, 1) ON CONFLICT "
            "(Company) DO UPDATE SET UseSpecialInDocuments = 1")));
        pAddUser(Weigher, QStringLiteral("توزین"), Password, {1325, 1330, 1331, 1332, 1333});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {1325, 1330, 1331, 1332, 1333});
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/02/10");
        pAs(Weigher);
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

    void typedSavedAndKept()
    {
        TForm_Clr_CellarWeight form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        form.AclNew->trigger();
        form.ComboBox_Base->setCurrentIndex(1);
        QTest::keyClicks(form.MyEdit_CodeFormal, QStringLiteral("20"));
        form.MyEdit_NameCompany->setText(QStringLiteral("باربری"));
        form.MyEdit_NameEmployee->setText(QStringLiteral("رضا"));
        QTest::keyClicks(form.MyEdit_ManifestNo, QStringLiteral("77"));
        // An item with per-row specials opens the row specials window; one without does not.
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ثبت ویژگی های کالا")});
        ScriptedResponder::clear();
        QVERIFY(form.ADO_Exportation.value(QStringLiteral("SpecialLink")).toInt() < 0);
        pGiveColours(form, {QStringLiteral("آبی"), QStringLiteral("سبز")});
        QCOMPARE(fShownMessages(), QStringList());
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(QStringLiteral("FirstWeight"), QStringLiteral("1000"));
        form.ADO_Exportation.setValue(QStringLiteral("LastWeight"), QStringLiteral("200"));
        form.ADO_Exportation.post();
        form.AclInsert->trigger();
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, QStringLiteral("CodeObject"),
                  QStringLiteral("1002"));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(QStringLiteral("FirstWeight"), QStringLiteral("500"));
        form.ADO_Exportation.setValue(QStringLiteral("LastWeight"), QStringLiteral("100"));
        form.ADO_Exportation.post();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fStored(), QStringLiteral("1 <<آبی>> آبی,سبز, 2 - -|0|1"));
        // Shown again with the ticket; seen, not changed, while browsing.
        QVERIFY(form.ADO_Exportation.locate({QStringLiteral("RNObject")}, {1}));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("SerialObject")), QStringLiteral("<<آبی>>"));
        ScriptedResponder::clear();
        form.AclSpecial->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ثبت ویژگی های کالا")});
        ScriptedResponder::clear();

        // Edited without opening the window, the row keeps its values; the other row's weight changes.
        form.AclEdit->trigger();
        QVERIFY(form.ADO_Exportation.locate({QStringLiteral("RNObject")}, {2}));
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(QStringLiteral("LessWeight"), QStringLiteral("10"));
        form.ADO_Exportation.post();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fStored(), QStringLiteral("1 <<آبی>> آبی,سبز, 2 - -|0|1"));

        // The window shows the stored values; closed without confirming, they stay as stored.
        form.AclEdit->trigger();
        QVERIFY(form.ADO_Exportation.locate({QStringLiteral("RNObject")}, {1}));
        {
            const DataSet &r = form.ADO_Exportation;
            TForm_Clr_DetailDocumentSpecial shown;
            shown.pManagerForm(3, QStringLiteral("1"), QStringLiteral("1164"), QStringLiteral("0"),
                               QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(),
                               QString(), false, QStringLiteral("0"), 2, r.value(QStringLiteral("DRecNo")).toInt(),
                               0, r.value(QStringLiteral("SpecialLink")).toInt(), 0, QString(), QString(),
                               QString(), QString(), 0, 0);
            shown.setAttribute(Qt::WA_DontShowOnScreen);
            shown.show();
            QCOMPARE(shown.ADO_DetailSpecial->recordCount(), 1);
            shown.reject();
        }
        pGiveColours(form, {QStringLiteral("زرد")}, false);
        form.AclOk->trigger();
        QCOMPARE(fStored(), QStringLiteral("1 <<آبی>> آبی,سبز, 2 - -|0|1"));

        // Changed and saved: the stored set is replaced.
        form.AclEdit->trigger();
        QVERIFY(form.ADO_Exportation.locate({QStringLiteral("RNObject")}, {1}));
        pGiveColours(form, {QStringLiteral("قرمز")});
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fStored(), QStringLiteral("1 <<قرمز>> قرمز, 2 - -|0|1"));

        // Another user's sets are not this ticket's.
        const int link = fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight WHERE RNObject = 1")).toInt();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, "
                                    "RNGroup, RNObject, RefDRecNoSale, Selected) VALUES (1, ?, 3, 1, 10, 1, ?, 1)"),
                     {Other, link}));
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fStored(), QStringLiteral("1 <<قرمز>> قرمز, 2 - -|1|1"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial")));

        // Through the save: the row given another item loses its values, a new row takes the sets given
        // to its link, and a row removed takes its values along.
        // The ticket's header with its version as read before each save.
        const int ticket = form.vRecNo;
        const auto header = [ticket] {
            return QVariantMap{{QStringLiteral("RecNo"), ticket},
                               {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                               {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/10")},
                               {QStringLiteral("IndexBase"), 2},
                               {QStringLiteral("RefFormal"), 20},
                               {QStringLiteral("RecordVersion"),
                                fRecordVersion(QStringLiteral("clr.weight"), {QString::number(ticket)})}};
        };
        const QVariantMap carry{{QStringLiteral("ManifestNo"), QStringLiteral("77")},
                                {QStringLiteral("NameCompany"), QStringLiteral("باربری")},
                                {QStringLiteral("NameEmployee"), QStringLiteral("رضا")}};
        const int other =
            fValue(QStringLiteral("SELECT DRecNo FROM Clr.Tbl_DetailWeight WHERE RNObject = 2")).toInt();
        const auto line = [](int drecno, int item, int specialLink) {
            return QVariantMap{{QStringLiteral("DRecNo"), drecno},
                               {QStringLiteral("RNObject"), item},
                               {QStringLiteral("FirstWeight"), QStringLiteral("1000")},
                               {QStringLiteral("LastWeight"), QStringLiteral("200")},
                               {QStringLiteral("SpecialLink"), specialLink}};
        };
        form.close();
        QCOMPARE(fRefusal([&] {
                     WeightData::fSave(header(), {line(link, 2, link), line(other, 1, other)}, carry);
                 }),
                 QString());
        QCOMPARE(fStored(), QStringLiteral("2 - -, 1 - -|0|0"));
        const QString set = fValue(QStringLiteral(
            "INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, RNObject, "
            "RefDRecNoSale, Selected) VALUES (1, 3, 3, 1, 10, 1, -9, 1) RETURNING AutoNumber"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                                    "SpecialID, SpecialValue) VALUES (1, 3, ?, 1, 'سبز')"),
                     {set.toInt()}));
        QCOMPARE(fRefusal([&] {
                     WeightData::fSave(header(), {line(link, 2, link), line(0, 1, -9)}, carry);
                 }),
                 QString());
        QCOMPARE(fStored(), QStringLiteral("2 - -, 1 <<سبز>> سبز|0|1"));
        QCOMPARE(fRefusal([&] { WeightData::fSave(header(), {line(link, 2, link)}, carry); }), QString());
        QCOMPARE(fStored(), QStringLiteral("2 - -|0|0"));
    }

    // Only the ticket's save stores a row's values and attribute text: a user's role writes neither.
    // Picked alone, an item with per-row specials opens the row specials window; picked with another, each
    // fills its row and no window opens.
    void picked_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("alone") << QStringList{"1001"} << QStringList{QStringLiteral("Form: ثبت ویژگی های کالا")};
        QTest::newRow("with another") << QStringList{"1001", "1002"} << QStringList();
    }

    void picked()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, shown);
        TForm_Clr_CellarWeight form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        form.MyDBGrid_Exportation->SetSelectedIndex(TForm_Clr_CellarWeight::ColCodeObject);
        QTimer::singleShot(0, qApp, [&] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            for (const QString &code : codes) {
                QVERIFY(list->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {code}));
                list->MyDBGrid_ListMulti->selectionModel()->select(
                    list->ADO_MultiList->index(list->ADO_MultiList->recNo() - 1, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), shown);
        QCOMPARE(form.ADO_Exportation.recordCount(), codes.size());
        for (int row = 0; row < codes.size(); ++row)
            QCOMPARE(form.ADO_Exportation.valueAt(row, QStringLiteral("CodeObject")).toString(), codes.at(row));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclUndo->trigger();
    }

    void storedByTheSaveOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("stored set") << "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, "
                                       "RefDRecNoSale, RNObject) VALUES (999, 1, 3, 1, 1)";
        QTest::newRow("attribute text") << "UPDATE Clr.Tbl_DetailWeight SET SerialObject = '<<x>>'";
        QTest::newRow("post of another kind") << "SELECT Clr.SP_PostDocumentSpecial(1, 1, 4)";
    }
    void storedByTheSaveOnly()
    {
        QFETCH(QString, sql);
        pAs(Weigher);
        QVERIFY(!fAsUser(sql).isEmpty());
    }
};

QTEST_MAIN(tst_WeightSpecials)
#include "tst_weightspecials.moc"
