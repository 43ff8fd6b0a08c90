#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "items/Unit_Clr_GroupObject.h"
#include "specials/Unit_Clr_GroupObjectSpec.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace UserRoles;

// A group's specials as a user attaches them: priorities in order, fixed ones compulsory, the per-row
// switches corrected with their messages, one barcode special per group, and detaching with the value list.
class tst_GroupObjectSpec : public QObject
{
    Q_OBJECT

    static QString fAttached()
    {
        return fValue(QStringLiteral(
            "SELECT string_agg(format('%s:%s:%s:%s%s%s%s', SpecType, RNSpecial, Priority, IsCompulsory, "
            "ControlStock, "
            "IsBarCode, AutoInc), ' ' ORDER BY SpecType, Priority) FROM Clr.Tbl_DefineGroupObjectSpec"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            // The group window shows its specials' buttons where the company keeps item specials.
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrObjectSpecial) VALUES (1, 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'پارچه');"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 4, 2), (2, 1, 'شماره توپ', 1, 2), (3, 1, 'تاریخ تولید', 3, 2);")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    // The group window opens the windows of its selected group.
    void openedFromGroupWindow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("caption");
        QTest::newRow("specials") << "AclGroupSpecials" << "تعیین ویژگی های گروه کالا";
        QTest::newRow("serial structures") << "AclSerialBarcode" << "تعریف ساختار سریال و بارکد";
    }
    void openedFromGroupWindow()
    {
        QFETCH(QString, action);
        QFETCH(QString, caption);
        TForm_Clr_GroupObject groups;
        QVERIFY(groups.fSelectNode(10));
        groups.findChild<QAction *>(action)->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + caption});
    }

    void attachAndCorrect()
    {
        TForm_Clr_GroupObjectSpec form;
        form.vGroupObject_RecNo = 10;
        form.show();
        QVERIFY(!form.Button_AddFixed->isEnabled());
        form.AclEdit->trigger();
        // The offered list is in key order: رنگ (1), شماره توپ (2), تاریخ تولید (3).
        form.ADO_Offered->first();
        form.Button_AddRow->click();
        form.ADO_Offered->next();
        form.Button_AddFixed->click();
        form.Button_AddRow->click();
        form.ADO_Offered->next();
        form.Button_AddRow->click();
        form.Button_AddRow->click();
        QCOMPARE(fShownMessages().size(), 1); // the same special twice in one role
        QCOMPARE(fAttached(), QStringLiteral("1:2:1:1000 2:1:1:0000 2:2:2:0000 2:3:3:0000"));

        // An optional special takes no barcode or stock control; a date is not numbered.
        ScriptedResponder::clear();
        form.ADO_Row->last(); // the per-row specials in priority order: 1, 2, 3
        QCOMPARE(form.ADO_Row->value(QStringLiteral("RNSpecial")).toInt(), 3);
        form.CheckBox_BarCode->setChecked(true);
        form.CheckBox_AutoInc->setChecked(true);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 3);
        QCOMPARE(fAttached(), QStringLiteral("1:2:1:1000 2:1:1:0000 2:2:2:0000 2:3:3:0000"));

        // A barcode special ticked on a second row leaves the first.
        form.AclEdit->trigger();
        form.ADO_Row->first();
        for (int special : {1, 2}) {
            if (special == 2) form.ADO_Row->next();
            QCOMPARE(form.ADO_Row->value(QStringLiteral("RNSpecial")).toInt(), special);
            form.CheckBox_RowCompulsory->setChecked(true);
            form.CheckBox_ControlStock->setChecked(true);
            form.CheckBox_BarCode->setChecked(true);
        }
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fAttached(), QStringLiteral("1:2:1:1000 2:1:1:1100 2:2:2:1110 2:3:3:0000"));

        // Detaching takes the special's value list in the group with it.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, "
                                    "SpecialValue) VALUES (1, 2, 10, '7')")));
        form.AclEdit->trigger();
        form.ADO_Row->first();
        form.ADO_Row->next();
        form.Button_RemoveRow->click();
        QCOMPARE(fAttached(), QStringLiteral("1:2:1:1000 2:1:1:1100 2:3:3:0000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DefaultValueSpecial")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_GroupObjectSpec)
#include "tst_groupobjectspec.moc"
