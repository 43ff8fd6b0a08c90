#include "FormMessages.h"
#include "GridTyping.h"
#include "Unit_Clr_Settings.h"
#include "PdfText.h"
#include "ScalePty.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WeighbridgeTest.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"
#include "weighbridge/Unit_Clr_CellarWeight.h"
#include "weighbridge/Unit_Clr_SelectBascule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;
using namespace WeighbridgeTest;

namespace {
constexpr int Weigher = 3;

QString fStored()
{
    return fValue(QStringLiteral(
        "SELECT concat_ws('/', h.IndexStatus, h.IndexBase, h.RefFormal, c.NameCompany, c.ManifestNo, "
        "string_agg(concat_ws(' ', d.RNObject, d.FirstWeight::float8, d.LastWeight::float8, "
        "d.NetWeight::float8), "
        "', ' ORDER BY d.Row)) FROM Clr.Tbl_HeadWeight h JOIN Clr.Tbl_DetailWeight d ON d.Company = "
        "h.Company AND "
        "d.RefRecNo = h.RecNo LEFT JOIN Tbl_Clr_InfoCarry c ON c.Company = h.Company AND c.RefWeight = "
        "h.RecNo "
        "GROUP BY h.Company, h.RecNo, c.NameCompany, c.ManifestNo"));
}
} // namespace

// The ticket window as a weigher works it: a ticket typed by keyboard and weighed twice on a simulated
// scale, its net the difference; the cable pulled while a weight is read, which is told and loses nothing;
// the ticket confirmed and no longer offered for editing.
class tst_CellarWeightWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    // Presses the gross or tare cell's button: the reading window opens over the ticket; the scale sends
    // its frame (or is unplugged) while it waits, and the weight shown is accepted (or the window left).
    void pWeigh(TForm_Clr_CellarWeight &form, int column, ScalePty &scale, const QByteArray &frame,
                bool unplug = false)
    {
        form.MyDBGrid_Exportation->SetSelectedIndex(column);
        TForm_Clr_SelectBascule *reading = form.Form_SelectBascule;
        QTimer::singleShot(100, reading, [&, reading] {
            if (unplug) {
                scale.fSend("+00");
                scale.pUnplug();
                QTest::qWaitFor([] { return !fShownMessages().isEmpty(); }, 3000);
                reading->AclExit->trigger();
                return;
            }
            reading->pClearReadings();
            scale.fSend(frame);
            QTest::qWaitFor([reading] { return reading->ADO_Bascule->rowCount() == 1; }, 3000);
            reading->AclOk->trigger();
        });
        Q_EMIT form.MyDBGrid_Exportation->OnEditButtonClick();
    }

    // The window opened by the weigher on a new ticket.
    void pNewTicket(TForm_Clr_CellarWeight &form)
    {
        pAs(Weigher);
        QVERIFY(dm->CADO_DefineAccessUser());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
    }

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
            // The items are kept in a storage place: typed ones are found only there.
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(500, 1, '101', 'انبار', '001');"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) SELECT o.RecNo, "
            "1, "
            "o.RecNo, p.RecNo FROM Tbl_Clr_DefineObject o, Tbl_Clr_PhysicalPlace p WHERE o.Company = 1 AND "
            "p.Company = 1 AND p.RNCellar = 500;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
            "'20', 'احمد')")));
        pAddUser(Weigher, QStringLiteral("توزین"), Password, {1325, 1330, 1331, 1332, 1333, 15011, 15012});
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/02/10");
        TBasculeReader::SilenceMs = 2000;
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

    void weighedTwice()
    {
        ScalePty scale;
        QVERIFY(scale.fReady());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_DefineBascule (RecNo, Company, BasculeName, IndexType, "
                                "PortName, IndexUnit, IsActive) VALUES (1, 1, 'ورودی', 1, ?, 1, 1)"),
                 {scale.fPort()}));
        pAs(Weigher);
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_CellarWeight form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.PageControl->currentIndex(), 1);
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_DocumentDate->text(), QStringLiteral("1403/02/10"));
        form.ComboBox_Base->setCurrentIndex(1);
        QTest::keyClicks(form.MyEdit_CodeFormal, QStringLiteral("20"));
        QCOMPARE(form.MyEdit_NameFormal->text(), QStringLiteral("احمد"));
        form.MyEdit_NameCompany->setText(QStringLiteral("باربری"));
        form.MyEdit_NameEmployee->setText(QStringLiteral("رضا"));
        QTest::keyClicks(form.MyEdit_ManifestNo, QStringLiteral("77"));
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameObject")), QStringLiteral("گندم"));
        // The basis stays once the ticket has an item.
        QVERIFY(!form.ComboBox_Base->isEnabled());

        pWeigh(form, TForm_Clr_CellarWeight::ColFirstWeight, scale, "+023450kg\r\n");
        pWeigh(form, TForm_Clr_CellarWeight::ColLastWeight, scale, "+008120kg\r\n");
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(Money::fromText(form.ADO_Exportation.asString(QStringLiteral("NetWeight")))->toString(),
                 QStringLiteral("15330"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fStored(), QStringLiteral("3/2/20/باربری/77/1 23450 8120 15330"));
        QCOMPARE(form.StaticText_Status->text(), QStringLiteral("پذيرش"));

        // The cable pulled while the tare is read again: told, and the ticket keeps what it had.
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        pWeigh(form, TForm_Clr_CellarWeight::ColLastWeight, scale, {}, true);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("ارتباط با پورت %1 قطع شد.").arg(scale.fPort())});
        ScriptedResponder::clear();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(Money::fromText(form.ADO_Exportation.asString(QStringLiteral("LastWeight")))->toString(),
                 QStringLiteral("8120"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fStored(), QStringLiteral("3/2/20/باربری/77/1 23450 8120 15330"));

        // Confirmed: told once, and no longer offered for editing or deleting.
        form.AclConf->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد انتخابی تایید شدند.")});
        ScriptedResponder::clear();
        QCOMPARE(form.StaticText_Status->text(), QStringLiteral("اتمام توزين"));
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());

        // Both prints of the ticket: its row, and once more with the warehouse document made from it.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate) "
            "VALUES (1, 900, '1403/01/01', 1001, 41, '1403/03/01');"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, Value, "
            "PriValue, "
            "DIndexDocument, RefWeight) SELECT 1, 950, 900, 1, 100, 15330, 15330, 1001, DRecNo FROM "
            "Clr.Tbl_DetailWeight;"
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, ViewRight FROM Clr.Tbl_DocumentKindRights "
            "WHERE "
            "IndexDocument = 1001")));
        QTemporaryDir dir;
        for (bool base : {false, true}) {
            const QString pdf =
                dir.filePath(base ? QStringLiteral("base.pdf") : QStringLiteral("tickets.pdf"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            form.pPrint(base, 1);
            const QString text = fPdfText(pdf).simplified();
            for (const QString &shown : QStringList{"احمد", "گندم", "23,450", "8,120", "15,330", "77"})
                QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
            QCOMPARE(text.contains(QStringLiteral("41")), base);
        }
        ScriptedResponder::clear();
    }

    // The advanced search keeps the tickets whose header, rows or carriage meet the dialog's terms: here
    // the one confirmed ticket weighed above (number 1, net 15,330).
    void searched_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("listed");
        QTest::newRow("nothing asked") << "" << "" << 1;
        QTest::newRow("its number") << "MyEdit_Equal0" << "1" << 1;
        QTest::newRow("another number") << "MyEdit_Equal0" << "2" << 0;
        QTest::newRow("weighing finished") << "CheckBox_34" << "" << 1;
        QTest::newRow("unloading") << "CheckBox_31" << "" << 0;
        QTest::newRow("net from 15,000") << "MyEdit_Low8" << "15000" << 1;
        QTest::newRow("net from 16,000") << "MyEdit_Low8" << "16000" << 0;
    }
    void searched()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        pAs(Weigher);
        TForm_Clr_CellarWeight form;
        form.pReadList(0);
        TForm_Main_Filter dialog;
        form.pAddSearchItems(dialog);
        dialog.show();
        if (auto *edit = dialog.findChild<TMyEdit *>(box)) edit->setText(text);
        if (auto *check = dialog.findChild<QCheckBox *>(box)) check->setChecked(true);
        QVERIFY(box.isEmpty() || dialog.findChild<QWidget *>(box));
        dialog.AclOk->trigger();
        form.pApplySearch(dialog.fSQLTerm());
        QTEST(form.ADO_ListDocument.recordCount(), "listed");
        form.pApplySearch(FilterClause{});
        QCOMPARE(form.ADO_ListDocument.recordCount(), 1);
    }

    // A row is not left while it fails its checks: neither for a new row nor for another one; a typed item
    // is found only where it is kept in a storage place, with its barcode in the weighing unit, which the
    // ticket keeps.
    void rowsLeftWhole()
    {
        QVERIFY(fRun(QStringLiteral(
            "TRUNCATE Clr.Tbl_HeadAutoDocument, Tbl_Clr_InfoCarry, Clr.Tbl_DetailWeight, Clr.Tbl_HeadWeight "
            "CASCADE;"
            "DELETE FROM Tbl_Clr_DetailDocument;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (2, 1, '1002', 'جو', 100, 0, 0);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) "
            "VALUES "
            "(1, 1, 1, 100, '6260002', 2), (2, 1, 1, 100, '6260001', 1)")));
        TForm_Clr_CellarWeight form;
        pNewTicket(form);
        QTest::keyClicks(form.MyEdit_CodeFormal, QStringLiteral("20"));
        form.MyEdit_NameCompany->setText(QStringLiteral("باربری"));
        form.MyEdit_NameEmployee->setText(QStringLiteral("رضا"));
        QTest::keyClicks(form.MyEdit_ManifestNo, QStringLiteral("78"));
        DataSet &rows = form.ADO_Exportation;
        pTypeCell(form.MyDBGrid_Exportation, rows, QStringLiteral("CodeObject"), QStringLiteral("1001"));
        QCOMPARE(rows.asString(QStringLiteral("BarCode")), QStringLiteral("6260001"));

        // Without its gross weight the row stays, and no row is added.
        ScriptedResponder::clear();
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("وزن با بار را مشخص کنید.")});
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(form.MyDBGrid_Exportation->SelectedIndex(), int(TForm_Clr_CellarWeight::ColFirstWeight));
        ScriptedResponder::clear();
        pTypeCell(form.MyDBGrid_Exportation, rows, QStringLiteral("FirstWeight"), QStringLiteral("900"));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(rows.recordCount(), 2);

        // An item kept in no place is not found; the row without an item is not left for the first.
        pTypeCell(form.MyDBGrid_Exportation, rows, QStringLiteral("CodeObject"), QStringLiteral("1002"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QString());
        QVERIFY(rows.value(QStringLiteral("RNObject")).isNull());
        form.MyDBGrid_Exportation->setCurrentIndex(rows.index(0, TForm_Clr_CellarWeight::ColDes));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کد کالا را وارد کنید")});
        QCOMPARE(rows.recNo(), 2);
        QCOMPARE(form.MyDBGrid_Exportation->currentIndex().row(), 1);
        ScriptedResponder::clear();

        // Deleting it is no leaving; the ticket keeps the barcode.
        form.AclDel->trigger();
        QCOMPARE(rows.recordCount(), 1);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', RNObject, RNBarCode, BarCode) FROM "
                                       "Clr.Tbl_DetailWeight")),
                 QStringLiteral("1 2 6260001"));
    }

    // Where the company keeps item attributes, the item picker shows them beside code and name.
    void itemPickerAttributes()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrObjectSpecial) VALUES (1, 1) ON CONFLICT "
            "(Company) DO UPDATE SET ClrObjectSpecial = 1;"
            "UPDATE Tbl_Clr_DefineObject SET DesObject = 'درجه یک' WHERE RecNo = 1")));
        TForm_Clr_CellarWeight form;
        pNewTicket(form);
        form.MyDBGrid_Exportation->SetSelectedIndex(TForm_Clr_CellarWeight::ColNameObject);
        QStringList captions;
        QTimer::singleShot(0, qApp, [&] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            for (int i = 0; i < list->MyDBGrid_ListMulti->Columns().Count(); ++i)
                captions << list->MyDBGrid_ListMulti->Columns().Items(i)->Title().Caption();
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("DesObject")}, {QStringLiteral("درجه یک")}));
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        QVERIFY(captions.contains(QStringLiteral("ویژگی ها")));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameObject")), QStringLiteral("گندم"));
        form.AclUndo->trigger();
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET ClrObjectSpecial = 0")));
    }

    // A sale remittance ticket: the picker offers the confirmed goods rows of sale remittance kinds with
    // something left, the row chosen fills the ticket's row and party, and the panel shows its quantities.
    void saleRemittancePicked()
    {
        // The party of a sale row is its customer; kind 3001 is a sale remittance.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, SalDelivery, ClrSaleCode) VALUES (1, 1, '3001') ON "
            "CONFLICT (Company) DO UPDATE SET SalDelivery = 1, ClrSaleCode = '3001';"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
            " VALUES (1, 1, '1', 1, 20);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind) VALUES"
            " (1, 20, '20', 'فاکتور', 3001), (1, 22, '22', 'پیش فاکتور', 3003);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 1, 'P1', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
            " (1, 1, 1, 22, 1, 1), (1, 2, 1, 20, 2, 1);"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) VALUES"
            " (1, 1, 1, 20, 3, 1);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
            " IndexStatus, RefCustomer, RefProcess, RefForm) VALUES"
            " (1, 80, '1403/01/01', 3001, 5, '1403/01/20', 2, 1, 1, 20),"
            " (1, 81, '1403/01/01', 3003, 6, '1403/01/20', 2, 1, 1, 22);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, DIndexStatus) VALUES (1, 810, 80, 1, 1, 1, 100, 20000, 20000, 2),"
            " (1, 812, 80, 2, 1, 1, 100, 500, 500, 1), (1, 813, 81, 1, 1, 1, 100, 500, 500, 2)")));
        const QList<int> kinds = ClrSession.ClrSaleCode;
        ClrSession.ClrSaleCode = {3001};
        TForm_Clr_CellarWeight form;
        pNewTicket(form);
        form.ComboBox_Base->setCurrentIndex(2);
        form.MyDBGrid_Exportation->SetSelectedIndex(TForm_Clr_CellarWeight::ColAdvertNo);
        QString offered;
        QTimer::singleShot(0, qApp, [&] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered += list->ADO_MultiList->valueAt(row, QStringLiteral("DRecNo")).toString() + u' ';
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        ClrSession.ClrSaleCode = kinds;
        QCOMPARE(offered, QStringLiteral("810 "));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("RecNoAdvert")), QStringLiteral("810"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("AdvertNo")), QStringLiteral("5"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameObject")), QStringLiteral("گندم"));
        QCOMPARE(form.MyEdit_CodeFormal->text(), QStringLiteral("20"));
        QCOMPARE(form.MyEdit_NameFormal->text(), QStringLiteral("احمد"));
        QCOMPARE(form.Label_BaseNo->text(), QStringLiteral("5"));
        QCOMPARE(form.Label_BaseInBascule->text(), QStringLiteral("20,000"));
        form.MyEdit_NameCompany->setText(QStringLiteral("باربری"));
        form.MyEdit_NameEmployee->setText(QStringLiteral("رضا"));
        QTest::keyClicks(form.MyEdit_ManifestNo, QStringLiteral("78"));
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, QStringLiteral("LastWeight"),
                  QStringLiteral("8120"));
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, QStringLiteral("FirstWeight"),
                  QStringLiteral("23450"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', d.RecNoAdvert, d.IndexAdvert, d.FinalWeight::float8) "
                                       "FROM Clr.Tbl_DetailWeight d JOIN Clr.Tbl_HeadWeight h ON h.RecNo = "
                                       "d.RefRecNo WHERE h.IndexBase = 3")),
                 QStringLiteral("810 3001 15330"));
        QCOMPARE(form.Label_Weighed->text(), QStringLiteral("15,330"));
        QCOMPARE(form.Label_NotWeighed->text(), QStringLiteral("4,670"));
    }
};

QTEST_MAIN(tst_CellarWeightWindow)
#include "tst_cellarweightwindow.moc"
