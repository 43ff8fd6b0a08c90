#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "specials/Unit_Clr_NewObjectSpecial.h"

#include <QAction>
#include <QCheckBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Editor = 3;
constexpr int NoDelete = 2;

// Specials of group 10 (fixed, not informational): 1 thickness 10..20 compulsory, 2 colour, 3 date,
// 4 logical compulsory, 5 twice the thickness, 6 logical optional.
void pFillBoxes(TForm_Clr_NewObjectSpecial &form, const QStringList &values)
{
    for (int recNo = 1; recNo <= values.size(); ++recNo) {
        QWidget *control = form.fValueControl(recNo);
        if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(values[recNo - 1] == QLatin1String("1"));
        else if (auto *edit = qobject_cast<TMyEdit *>(control); edit && !edit->isReadOnly())
            edit->setText(values[recNo - 1]);
    }
}

QString fBox(const TForm_Clr_NewObjectSpecial &form, int recNo)
{
    QWidget *control = form.fValueControl(recNo);
    if (auto *check = qobject_cast<QCheckBox *>(control)) return check->isChecked() ? "1" : "0";
    return static_cast<TMyEdit *>(control)->text();
}
} // namespace

// An item's values of its group's fixed specials as a user types them: one box per special, computed
// specials following their operands, the checks of a confirmation, values stored and read back, and their
// deletion under its own right.
class tst_NewObjectSpecial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1405/09/27");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup)"
            " VALUES (10, 1, 0, '01', 'پارچه');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'پارچه کتان', 101, 0, 0);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode,"
            " MinValue, MaxValue, SpecialFormul) VALUES (1, 1, 'ضخامت', 1, 2, 10, 20, ''),"
            " (2, 1, 'رنگ', 4, 2, NULL, NULL, ''), (3, 1, 'تولید', 3, 2, NULL, NULL, ''),"
            " (4, 1, 'بسته', 5, 2, NULL, NULL, ''), (5, 1, 'دو برابر', 6, 2, NULL, NULL, E'@SP1\\r\\n * "
            "\\r\\n2\\r\\n'),"
            " (6, 1, 'براق', 5, 2, NULL, NULL, '');"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority, "
            "IsCompulsory) VALUES (1, 10, 1, 1, 1, 1), (1, 10, 2, 1, 2, 0), (1, 10, 3, 1, 3, 0),"
            " (1, 10, 4, 1, 4, 1), (1, 10, 5, 1, 5, 0), (1, 10, 6, 1, 6, 0);")));
        pAddUser(Editor, QStringLiteral("ویرایشگر"), Password, {1032, 1033, 1034});
        pAddUser(NoDelete, QStringLiteral("بی حذف"), Password, {1033});
        pSetRightsLookup([](int user, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {user, company, right}) == QLatin1String("1");
        });
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_NewObjectSpecial; UPDATE Tbl_Clr_DefineObject SET "
                                    "DesObject = 'پیشین'")));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        Session.UserCode = Editor;
        ScriptedResponder::start();
    }

    void cleanup() { ScriptedResponder::stop(); }

    // Boxes 1..6 as typed; the refusal shown, or empty when the values are stored.
    void confirm_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("stored") << QStringList{"10", "سبز", "1405/01/31", "1", "", "0"} << "";
        QTest::newRow("upper bound") << QStringList{"20", "", "", "1", "", "1"} << "";
        QTest::newRow("below the bounds")
            << QStringList{"9", "", "", "1", "", "0"} << "مقدار ضخامت در بازه معرفی شده نمی باشد.";
        QTest::newRow("above the bounds")
            << QStringList{"21", "", "", "1", "", "0"} << "مقدار ضخامت در بازه معرفی شده نمی باشد.";
        QTest::newRow("compulsory number empty")
            << QStringList{"", "", "", "1", "", "0"} << "ضخامت ویژگی اجباری است.";
        QTest::newRow("compulsory logical unticked")
            << QStringList{"15", "", "", "0", "", "0"} << "بسته ویژگی اجباری است.";
        QTest::newRow("no such date")
            << QStringList{"15", "", "1405/13/40", "1", "", "0"} << "تاریخ ورودی اشتباه می باشد.";
    }
    void confirm()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, refusal);
        TForm_Clr_NewObjectSpecial form;
        form.pPrepare(10, 1, false);
        // An item without values opens on the defaults, today's date in a date box.
        QCOMPARE(fBox(form, 3), Session.TodaySolar);
        form.AclNew->trigger();
        pFillBoxes(form, values);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        const QString stored =
            fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewObjectSpecial WHERE RNObject = 1"));
        QCOMPARE(stored, refusal.isEmpty() ? QStringLiteral("6") : QStringLiteral("0"));
        QCOMPARE(form.vObjectSpecialDes.isEmpty(), !refusal.isEmpty());
        if (!refusal.isEmpty()) return;
        // Read back as typed, a stored unticked logical unticked, the computed special worked out again.
        TForm_Clr_NewObjectSpecial again;
        again.pPrepare(10, 1, false);
        for (int recNo : {1, 2, 3, 4, 6})
            QCOMPARE(fBox(again, recNo), values[recNo - 1]);
        QCOMPARE(fBox(again, 5), QString::number(values[0].toInt() * 2));
        QVERIFY(again.AclEdit->isEnabled());
    }

    // The computed box follows its operand at once; an empty operand counts 0.
    void computedFollowsOperands()
    {
        TForm_Clr_NewObjectSpecial form;
        form.pPrepare(10, 1, false);
        form.AclNew->trigger();
        pFillBoxes(form, {"12.5"});
        QCOMPARE(fBox(form, 5), QStringLiteral("25"));
        pFillBoxes(form, {""});
        QCOMPARE(fBox(form, 5), QStringLiteral("0"));
        // Leaving without confirming hands the caller nothing.
        form.reject();
        QVERIFY(form.vObjectSpecialDes.isEmpty());
    }

    // The name suffix replaces the one the item's earlier values gave, which the server reports.
    void nameSuffix()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsNameObject = 1, PriorityInName = 1 "
                           "WHERE RNGroup = 10 AND RNSpecial = 2")));
        QString name = QStringLiteral("پارچه کتان");
        for (const QString &colour : {QStringLiteral("سبز"), QStringLiteral("قرمز")}) {
            TForm_Clr_NewObjectSpecial form;
            form.pPrepare(10, 1, false);
            form.AclNew->trigger();
            pFillBoxes(form, {"12", colour, "", "1"});
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(form.vObjectSpecialName, colour);
            name = TForm_Clr_NewObjectSpecial::fItemName(name, form.vPreviousSpecialName,
                                                         form.vObjectSpecialName);
        }
        QCOMPARE(name, QStringLiteral("پارچه کتان قرمز"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Clr.Tbl_DefineGroupObjectSpec SET IsNameObject = 0 WHERE RNGroup = 10")));
    }
    void itemName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first suffix") << "پارچه"
                                      << ""
                                      << "سبز"
                                      << "پارچه سبز";
        QTest::newRow("replaced") << "پارچه سبز"
                                  << "سبز"
                                  << "قرمز"
                                  << "پارچه قرمز";
        QTest::newRow("taken off") << "پارچه سبز"
                                   << "سبز"
                                   << ""
                                   << "پارچه";
        QTest::newRow("not a word of its own") << "پارچهسبز"
                                               << "سبز"
                                               << "قرمز"
                                               << "پارچهسبز قرمز";
    }
    void itemName()
    {
        QFETCH(QString, name);
        QFETCH(QString, previous);
        QFETCH(QString, suffix);
        QFETCH(QString, expected);
        QCOMPARE(TForm_Clr_NewObjectSpecial::fItemName(name, previous, suffix), expected);
    }

    void deleteNeedsItsRight()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_NewObjectSpecial (Company, RNGroup, RNObject, "
                                    "RNSpecial, Value) VALUES (1, 10, 1, 1, '12')")));
        // Without the delete right: refused by the window and by the server for a direct call.
        QCOMPARE(fConnectAs(1, NoDelete, Password), QString());
        Session.UserCode = NoDelete;
        {
            TForm_Clr_NewObjectSpecial form;
            form.pPrepare(10, 1, false);
            form.AclDelete->trigger();
            QCOMPARE(fShownMessages().size(), 1);
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            QVERIFY(!q.exec(QStringLiteral("SELECT Clr.SP_DeleteSpecialsObject(1)")));
            QVERIFY(!q.exec(QStringLiteral("DELETE FROM Clr.Tbl_NewObjectSpecial")));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewObjectSpecial")),
                 QStringLiteral("1"));

        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        Session.UserCode = Editor;
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        TForm_Clr_NewObjectSpecial form;
        form.pPrepare(10, 1, false);
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_NewObjectSpecial")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT DesObject FROM Tbl_Clr_DefineObject WHERE RecNo = 1")),
                 QString());
        QCOMPARE(fBox(form, 3), Session.TodaySolar);
    }
};

QTEST_MAIN(tst_NewObjectSpecial)
#include "tst_newobjectspecial.moc"
