#include "FormMessages.h"
#include "ScalePty.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "WeighbridgeTest.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "weighbridge/Unit_Clr_DefineBascule.h"
#include "weighbridge/Unit_Clr_SelectBascule.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>

using namespace UserRoles;
using WeighbridgeTest::fAsUser;
using WeighbridgeTest::Password;

namespace {
constexpr int Keeper = 3;
constexpr int Viewer = 4;

} // namespace

// Weighbridges defined by their window under the server's rights, and the reading window over the ports
// of the active ones.
class tst_BasculeWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void pAs(int user, int company = 1)
    {
        QCOMPARE(fConnectAs(company, user, Password), QString());
        Session.CompanyCode = company;
        Session.UserCode = user;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), "
                           "(2, 'دو')")));
        pAddUser(Keeper, QStringLiteral("باسکول دار"), Password, {1325, 1326, 1327, 1328, 1329});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {1325, 1326});
        pAddUser(Keeper, QStringLiteral("دیگری"), Password, {1325, 1326, 1327, 1328, 1329}, 2);
        ScriptedResponder::start();
        TBasculeReader::SilenceMs = 400;
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The window saves a weighbridge with its port settings; a second one of the same title is refused,
    // saving a row under its own title is not.
    void definedInTheWindow()
    {
        pAs(Keeper);
        TForm_Clr_DefineBascule form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.ComboBox_Port->findText(QStringLiteral("COM5")) >= 0);
        QCOMPARE(form.ComboBox_Port->findText(QStringLiteral("COM6")), -1);
        for (const QString &name : {QStringLiteral("ورودی"), QStringLiteral("ورودی")}) {
            form.AclNew->trigger();
            QVERIFY(form.CheckBox_Active->isChecked());
            form.MyEdit_BasculeName->setText(name);
            form.ComboBox_Type->setCurrentIndex(1);
            form.ComboBox_Port->setEditText(QStringLiteral("ttyUSB0"));
            form.ComboBox_Unit->setCurrentIndex(1);
            form.Button_Setting->click();
            form.ComboBox_BaudRate->setCurrentIndex(15);
            form.ComboBox_Parity->setCurrentIndex(3);
            form.AclOk->trigger();
        }
        QCOMPARE(fShownMessages().size(), 1);
        form.AclUndo->trigger();
        // Ctrl+G goes back to the list.
        form.MyEdit_BasculeName->setFocus();
        QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), form.MyDBGrid_List);
        ScriptedResponder::clear();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws('/', BasculeName, IndexType, PortName, IndexUnit, "
                     "IsActive, BaudRate, DataBits, StopBits, Parity), ' ') FROM Clr.Tbl_DefineBascule")),
                 QStringLiteral("ورودی/2/ttyUSB0/2/1/15/0/0/3"));
        form.AclEdit->trigger();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.AclOk->isEnabled());
    }

    // Without the rights a user's role writes nothing, and another company's rows are neither read nor
    // written; the title is unique within a company only.
    void heldByTheServer()
    {
        pAs(Viewer);
        QVERIFY(fAsUser(QStringLiteral(
                            "INSERT INTO Clr.Tbl_DefineBascule (RecNo, Company, BasculeName, IndexType, "
                            "PortName) VALUES (50, 1, 'خروجی', 1, 'COM1')"))
                    .contains(QStringLiteral("needs right 1327")));
        QVERIFY(fAsUser(QStringLiteral("DELETE FROM Clr.Tbl_DefineBascule"))
                    .contains(QStringLiteral("needs right 1329")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DefineBascule")), QStringLiteral("1"));
        pAs(Keeper, 2);
        QCOMPARE(fAsUser(QStringLiteral(
                     "INSERT INTO Clr.Tbl_DefineBascule (RecNo, Company, BasculeName, IndexType, "
                     "PortName) VALUES (51, 2, 'ورودی', 1, 'COM1')")),
                 QString());
        QVERIFY(!fAsUser(QStringLiteral(
                             "INSERT INTO Clr.Tbl_DefineBascule (RecNo, Company, BasculeName, IndexType, "
                             "PortName) VALUES (52, 1, 'دیگر', 1, 'COM1')"))
                     .isEmpty());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DefineBascule")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DefineBascule")));
    }

    // Two active weighbridges, one on a port that is absent: a message names it and the other delivers
    // its reading, which the window hands on in the unit of its weighbridge.
    void readingWindow()
    {
        ScalePty scale;
        QVERIFY(scale.fReady());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_DefineBascule (RecNo, Company, BasculeName, IndexType, "
                                "PortName, IndexUnit, IsActive, BaudRate, DataBits) VALUES "
                                "(1, 1, 'ورودی', 1, ?, 2, 1, 15, 5), (2, 1, 'خراب', 1, 'COM9', 1, 1, 0, 0), "
                                "(3, 1, 'کنار', 1, 'COM8', 1, 0, 0, 0)"),
                 {scale.fPort()}));
        pAs(Keeper);
        TForm_Clr_SelectBascule form;
        QSignalSpy accepted(&form, &TForm_Clr_SelectBascule::weightAccepted);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("پورت COM9 وجود ندارد.")});
        ScriptedResponder::clear();
        QVERIFY(scale.fSend("+012340kg\r\n"));
        QVERIFY(QTest::qWaitFor([&] { return form.ADO_Bascule->rowCount() == 1; }, 3000));
        QCOMPARE(form.MyEdit_Qty->text(), QStringLiteral("12,340"));
        QCOMPARE(form.MyEdit_BasculeName->text(), QStringLiteral("ورودی"));
        // A ton weighbridge in a company without a unit named so hands on no unit.
        form.AclOk->trigger();
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().at(0).value<Money>().toString(), QStringLiteral("12340"));
        QCOMPARE(accepted.first().at(1).toInt(), 0);

        // Shown again: the earlier reading stays while a new one is awaited; the weight box may be typed.
        form.show();
        QCOMPARE(form.ADO_Bascule->rowCount(), 1);
        ScriptedResponder::clear();
        form.MyEdit_Qty->setText(QStringLiteral("9,000"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple, IndexMeasure) "
                           "VALUES (500, 1, 'تن', 3)")));
        form.AclOk->trigger();
        QCOMPARE(accepted.last().at(0).value<Money>().toString(), QStringLiteral("9000"));
        QCOMPARE(accepted.last().at(1).toInt(), 500);
        form.AclClear->trigger();
        QCOMPARE(form.ADO_Bascule->rowCount(), 0);
        // A pseudo-terminal tells no modem lines: the panels stay bare.
        QCOMPARE(form.Panel_CTS->text(), QStringLiteral("CTS:"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DefineBascule")));
    }

    // The status bar shows the lines of a port that tells them while it is open, and bare captions once it
    // has closed; a line error is told once per error.
    void modemLinePanels()
    {
        ScalePty first;
        ScalePty second;
        QVERIFY(first.fReady() && second.fReady());
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_DefineBascule (RecNo, Company, BasculeName, IndexType, "
                                "PortName, IndexUnit, IsActive) VALUES (1, 1, 'ورودی', 1, ?, 1, 1), "
                                "(2, 1, 'خروجی', 1, ?, 1, 1)"),
                 {first.fPort(), second.fPort()}));
        pAs(Keeper);
        BasculePort::LineProbe &probe = BasculePort::fLineProbe();
        const BasculePort::LineProbe system = probe;
        TBasculeReader::SilenceMs = 5000;
        const auto restore = qScopeGuard([&] {
            probe = system;
            TBasculeReader::SilenceMs = 400;
        });
        probe.modemLines = [&](QSerialPort &port) {
            return port.portName() == second.fPort()
                       ? std::optional<BasculePort::ModemLines>()
                       : std::optional(BasculePort::ModemLines{true, false, false, true});
        };
        int errors = 0;
        probe.lineErrors = [&](QSerialPort &port, BasculePort::LineCounts &) {
            return port.portName() == second.fPort() ? std::exchange(errors, 0) : 0;
        };
        ScriptedResponder::clear();
        TForm_Clr_SelectBascule form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto panels = [&] {
            return QStringList{form.Panel_CTS->text(), form.Panel_DSR->text(), form.Panel_Ring->text(),
                               form.Panel_RLSD->text()};
        };
        QCOMPARE(panels(), (QStringList{"CTS: On", "DSR: Off", "Ring: Off", "RLSD: On"}));
        errors = BasculePort::FrameError | BasculePort::ParityError;
        QVERIFY(QTest::qWaitFor([] { return fShownMessages().size() == 2; }, 2000));
        QCOMPARE(fShownMessages(), (QStringList{"Frame error", "Parity error"}));
        QVERIFY(!form.fReaders().value(2)->fReading());
        QCOMPARE(panels(), (QStringList{"CTS: On", "DSR: Off", "Ring: Off", "RLSD: On"}));
        QVERIFY(first.fSend("+000700kg\n"));
        QVERIFY(QTest::qWaitFor([&] { return form.ADO_Bascule->rowCount() == 1; }, 3000));
        QCOMPARE(panels(), (QStringList{"CTS:", "DSR:", "Ring:", "RLSD:"}));
        ScriptedResponder::clear();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_DefineBascule")));
    }
};

QTEST_MAIN(tst_BasculeWindows)
#include "tst_basculewindows.moc"
