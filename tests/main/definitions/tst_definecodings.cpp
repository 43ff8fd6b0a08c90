#include "FormMessages.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_DefineCodings.h"
#include "definitions/Unit_Main_DefineForms.h"
#include "forms/FieldBinder.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Salary items of the information group: a date (type 3), a coding onto type 100503 (type 0, a decree
// item), a computed number (type 3) and an earning that no form may take.
const QString Seed = QStringLiteral(
    "DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM Main.Tbl_FormItems; DELETE FROM Main.Tbl_Codings;"
    "DELETE FROM Main.Tbl_CodingTypes; DELETE FROM Tbl_Fee_BehoofMaster;"
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex,"
    " BehoofTypeIndex, INTypeIndex, LinkedCodingTable) VALUES (1, 50, 'تاریخ اخذ', 'P50', 2, 3, 9, NULL),"
    " (1, 53, 'مقطع', 'P53', 2, 0, 7, 100503), (1, 57, 'معدل', 'P57', 2, 3, 1, NULL),"
    " (1, 70, 'پایه', 'P70', 0, 1, 1, NULL)");

QString items()
{
    return fSqlValue(QStringLiteral(
        "SELECT string_agg(concat_ws(':', RefBehoof, fOrder, fMandatory, fLeadToFiat), ' ' ORDER BY fOrder)"
        " FROM Main.Tbl_FormItems"));
}
} // namespace

// The coding window and the form items window as a user with every right of them: what they save through
// the server, what they refuse, and the payroll windows they open through the registry.
class tst_DefineCodings : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
    }

    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(Seed));
        QVERIFY(fGrantOnly({759, 761, 762, 764, 765, 766, 767, 768}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // A form and a plain coding; a title equal but for blanks is refused with the server's words; the
    // codings of the plain one are numbered after the last; a used type is not deleted.
    void typesAndCodings()
    {
        TForm_Main_DefineCodings types;
        const auto add = [&](const QString &title, int kind) {
            types.AclNew->trigger();
            types.MyEdit_Title->setText(title);
            types.ComboBox_Type->setCurrentIndex(kind);
            types.AclOk->trigger();
        };
        add(QStringLiteral("سوابق تحصیلی"), 1);
        QVERIFY(types.CheckBox_Standalone->isVisibleTo(&types));
        // A process's icon is read from the chosen file and saved with it; a later save keeps it.
        QTemporaryDir dir;
        QFile icon(dir.filePath(QStringLiteral("rank.ico")));
        QVERIFY(icon.open(QIODevice::WriteOnly) && icon.write(QByteArray("\0\0\1\0icon", 8)) == 8);
        icon.close();
        const auto storedIcon = [] {
            return fSqlValue(QStringLiteral("SELECT encode(ctIcon, 'hex') FROM Main.Tbl_CodingTypes WHERE "
                                            "ctTitle = 'سوابق تحصیلی'"));
        };
        QVERIFY(!types.AclIcon->isEnabled());
        types.AclEdit->trigger();
        ScriptedResponder::queueAnswer(icon.fileName());
        types.AclIcon->trigger();
        types.AclOk->trigger();
        QCOMPARE(storedIcon(), QStringLiteral("0000010069636f6e"));
        types.AclEdit->trigger();
        types.CheckBox_Standalone->setChecked(true);
        types.AclOk->trigger();
        QCOMPARE(storedIcon(), QStringLiteral("0000010069636f6e"));
        ScriptedResponder::clear();
        add(QStringLiteral("مقاطع"), 0);
        QVERIFY(!types.CheckBox_Standalone->isVisibleTo(&types));
        add(QStringLiteral("سوابق  تحصیلی "), 1);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عنوان تکراري مي باشد")});
        types.AclUndo->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(ctTitle || ctType, ',' ORDER BY ctTitle) FROM "
                                          "Main.Tbl_CodingTypes WHERE ctSystem = 1")),
                 QStringLiteral("سوابق تحصیلی1,مقاطع0"));
        QCOMPARE(types.ADO_List->recordCount(), 2);

        QVERIFY(types.ADO_List->locate({QStringLiteral("ctTitle")}, {QStringLiteral("مقاطع")}));
        const int plain = types.ADO_List->value(QStringLiteral("ID")).toInt();
        TForm_Main_DefineCodings codings(nullptr, plain, -1, false);
        QVERIFY(codings.windowTitle().endsWith(QStringLiteral("مقاطع")));
        for (const QString &title : {QStringLiteral("دیپلم"), QStringLiteral("کارشناسی")}) {
            codings.AclNew->trigger();
            codings.MyEdit_Title->setText(title);
            codings.AclOk->trigger();
        }
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT string_agg(cCode || cTitle, ',' ORDER BY cCode) FROM Main.Tbl_Codings")),
                 QStringLiteral("1دیپلم,2کارشناسی"));

        ScriptedResponder::clear();
        types.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("رکورد انتخابی دارای آیتم می باشد و قابل حذف نمی باشد")});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_CodingTypes")), QStringLiteral("2"));
    }

    // The default types go only into an empty list, all of them with their values in one call; a
    // second run, from the window or as a user role straight at the server, and a user without the add
    // right change nothing.
    void defaultTypes()
    {
        const auto counts = [] {
            return UserRoles::fValue(QStringLiteral("SELECT count(*) || ':' || (SELECT count(*) FROM "
                                                    "Main.Tbl_Codings c JOIN Main.Tbl_CodingTypes t"
                                                    " ON t.ID = c.cType AND t.ctTitle = 'مدرک تحصیلی') FROM "
                                                    "Main.Tbl_CodingTypes WHERE ctSystem = 1"));
        };
        const QString password = QStringLiteral("Pass 1234!");
        const QString run = QStringLiteral("SELECT dbo.SP_Fee_CodingTypesSetDefaults(1)");
        UserRoles::pAddUser(5, QStringLiteral("بی حق"), password, {759, 762});
        UserRoles::pAddUser(6, QStringLiteral("با حق"), password, {759, 761});
        QVERIFY(UserRoles::fValueAs(1, 5, password, run).contains(QLatin1String("permission denied")));
        UserRoles::pRestoreInstallation();
        QCOMPARE(counts(), QStringLiteral("0:0"));

        TForm_Main_DefineCodings types;
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        types.AclDefaults->trigger();
        QCOMPARE(counts(), QStringLiteral("0:0"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        types.AclDefaults->trigger();
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟"),
                                                QStringLiteral("مقادیر پیش فرض ایجاد شد!")}));
        QCOMPARE(counts(), QStringLiteral("6:6"));
        QCOMPARE(types.ADO_List->recordCount(), 6);

        ScriptedResponder::clear();
        types.AclDefaults->trigger();
        QVERIFY(fShownMessages().isEmpty());
        QVERIFY(UserRoles::fValueAs(1, 6, password, run).contains(QStringLiteral("تعریف شده است")));
        UserRoles::pRestoreInstallation();
        QCOMPARE(counts(), QStringLiteral("6:6"));
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID IN (5, 6);"
                                               "DELETE FROM Tbl_Main_DefineUser WHERE UserID IN (5, 6)")));
    }

    // Three items placed in order; the decree flag only for a decree item; a salary item twice is refused;
    // the personnel-file items window reloads the choices; the formula window gets the current item.
    void formItems()
    {
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, "
                                               "ctType, ctStandalone) VALUES (100501, 'سوابق "
                                               "تحصیلی', 1, 1, 0)")));
        QVariantList formula;
        Registry::pRegisterHook(QStringLiteral("TForm_Fee_DefineBehoofFormul.ShowForm"),
                                [&](const QVariantList &arguments) {
                                    formula = arguments;
                                    return QVariant();
                                });
        Registry::pRegisterHook(QStringLiteral("TForm_Fee_DefineBehoof.ShowForm"), [](const QVariantList &) {
            UserRoles::fRun(
                QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                               "LatinBehoof, AgentTypeIndex,"
                               " BehoofTypeIndex, INTypeIndex) VALUES (1, 58, 'رشته', 'P58', 2, 3, 8)"));
            return QVariant();
        });
        TForm_Main_DefineForms form(nullptr, 100501);
        QVERIFY(form.windowTitle().endsWith(QStringLiteral("سوابق تحصیلی")));
        QCOMPARE(form.ComboBox_Behoof->count(), 3);
        const auto add = [&](int behoof, bool mandatory, bool decree) {
            form.AclNew->trigger();
            FieldBinder::pSetLookupKey(form.ComboBox_Behoof, behoof);
            form.CheckBox_Mandatory->setChecked(mandatory);
            form.CheckBox_LeadToFiat->setChecked(decree);
            form.AclOk->trigger();
        };
        add(50, true, true);
        add(53, false, true);
        QVERIFY(form.CheckBox_LeadToFiat->isVisibleTo(&form));
        add(57, false, false);
        QVERIFY(!form.CheckBox_LeadToFiat->isVisibleTo(&form));
        QCOMPARE(items(), QStringLiteral("50:1:1:0 53:2:0:1 57:3:0:0"));
        add(53, false, false);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آیتم تکراري مي باشد")});
        form.AclUndo->trigger();
        QCOMPARE(form.ADO_DefineForms->recordCount(), 3);
        // An edit sends the version the list read: the item changed meanwhile (its formula) refuses it,
        // and read again it saves.
        QVERIFY(form.ADO_DefineForms->locate({QStringLiteral("RefBehoof")}, {53}));
        form.AclEdit->trigger();
        form.CheckBox_Mandatory->setChecked(true);
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Main.Tbl_FormItems SET FormulDesList = 'رشته' WHERE "
                                               "RefForm = 100501 AND RefBehoof = 53")));
        pAnswerChangedElsewhere(true);
        form.AclOk->trigger();
        QVERIFY2(fShownMessages().value(0).startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")),
                 qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(items(), QStringLiteral("50:1:1:0 53:2:0:1 57:3:0:0"));
        QVERIFY(form.ADO_DefineForms->locate({QStringLiteral("RefBehoof")}, {53}));
        form.AclEdit->trigger();
        form.CheckBox_Mandatory->setChecked(true);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(items(), QStringLiteral("50:1:1:0 53:2:1:1 57:3:0:0"));

        form.AclDefineBehoof->trigger();
        QCOMPARE(form.ComboBox_Behoof->count(), 4);
        QVERIFY(form.ADO_DefineForms->locate({QStringLiteral("RefBehoof")}, {57}));
        form.AclFormul->trigger();
        QCOMPARE(formula.value(0).toInt(), form.ADO_DefineForms->value(QStringLiteral("ID")).toInt());
        QCOMPARE(formula.value(1).toInt(), 100501);
        QCOMPARE(formula.value(2).toString(), QStringLiteral("تعریف آیتم محاسباتی در فرآیند کدینگی"));
    }
};

QTEST_MAIN(tst_DefineCodings)
#include "tst_definecodings.moc"
