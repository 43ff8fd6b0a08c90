#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_ServicePicker.h"
#include "specials/Unit_Clr_NewDefineSpecial.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace UserRoles;

// The warehouse's specials window names the sale service a numeric special measures through the sales
// module's picker: only the company's active services are offered, a kind that measures nothing loses it,
// and without the sales module the window offers none.
class tst_SpecialServicePicker : public QObject
{
    Q_OBJECT

    static QString fService(int special)
    {
        return fValue(QStringLiteral("SELECT coalesce(RefService, 0) FROM Clr.Tbl_NewDefineSpecial WHERE "
                                     "RecNo = ?"),
                      {special});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = false;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, Active) VALUES"
            " (1, 30, '30', 'برش', 1), (1, 31, '31', 'رنگ آمیزی', 0), (2, 32, '32', 'بسته بندی', 1);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (2, 1, 'متر برش', 2, 2), (3, 1, 'رنگ', 4, 2);")));
        QVERIFY(fGrantOnly({1345, 1346, 1347}));
        pSetRightsLookup([](int user, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {user, company, right}) == QLatin1String("1");
        });
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    void withoutSales()
    {
        TForm_Clr_NewDefineSpecial form;
        form.show();
        QVERIFY(!form.Button_Service->isVisible() && !form.MyEdit_Service->isVisible());
        pRegisterSalServicePicker();
    }

    // Picked while editing a decimal special, shown as code and name, saved; a text kind drops it.
    void pickedAndSaved()
    {
        TForm_Clr_NewDefineSpecial form;
        form.show();
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {2}));
        QVERIFY(form.Button_Service->isVisible() && !form.Button_Service->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(form.fEditing() && form.Button_Service->isEnabled());
        QStringList offered;
        QTimer::singleShot(0, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r)
                offered << list->ADO_MultiList->valueAt(r, QStringLiteral("ServiceCode")).toString();
            list->MyDBGrid_ListMulti->selectionModel()->select(
                list->ADO_MultiList->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list->AclOk->trigger();
        });
        // The list is a real modal window here, chosen from by the timer above.
        ScriptedResponder::stop();
        form.Button_Service->click();
        ScriptedResponder::start();
        QCOMPARE(offered, QStringList{QStringLiteral("30")});
        QCOMPARE(form.MyEdit_Service->text(), QStringLiteral("30 - برش"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fService(2), QStringLiteral("30"));
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {3}));
        QCOMPARE(form.MyEdit_Service->text(), QString());
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {2}));
        QCOMPARE(form.MyEdit_Service->text(), QStringLiteral("30 - برش"));

        form.AclEdit->trigger();
        form.ComboBox_Kind->setCurrentIndex(3);
        QVERIFY(form.MyEdit_Service->text().isEmpty() && !form.Button_Service->isEnabled());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fService(2), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_SpecialServicePicker)
#include "tst_specialservicepicker.moc"
