#include "FormMessages.h"
#include "InsuranceFixture.h"
#include "ModalAction.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "insurance/Unit_Fee_DefineArmInsurance.h"
#include "insurance/Unit_Fee_DefineInsurance.h"
#include "insurance/Unit_Fee_InsuranceReports.h"
#include "insurance/Unit_Fee_InsuranceTable.h"
#include "insurance/Unit_Fee_ItemsInsurance.h"
#include "insurance/Unit_Fee_TaminInsFile.h"
#include "items/Unit_Fee_DefineBehoofFormul.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;
} // namespace

// The insurance windows as a payroll officer: the kinds with the copy of a year's table, a branch with its
// contract rows, the file items' expressions, and a month's list built, printed, filed and kept.
class tst_InsuranceWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        // A fiscal year across two solar years: the tables of both are the year's.
        Session.FiscalYearStart = QStringLiteral("1403/07/01");
        Session.FiscalYearEnd = QStringLiteral("1404/06/31");
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, InsuranceFixture::OfficerRights);
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        ScriptedResponder::clear();
        QVERIFY(InsuranceFixture::fSeed());
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
    }

    // A title taken is refused; a kind in use keeps its title but takes a new workshop number; a year's
    // table is pasted with its rates once, into a kind without one.
    void kinds()
    {
        TForm_Fee_DefineInsurance form;
        form.AclNew->trigger();
        form.MyEdit_NameInsurance->setText(QStringLiteral(" بی جدول "));
        form.AclOk->trigger();
        QVERIFY2(fShownMessages().value(0).contains(QStringLiteral("تکراري")),
                 qPrintable(fShownMessages().join(u'|')));
        form.AclUndo->trigger();
        ScriptedResponder::clear();

        QVERIFY(form.ADO_List->locate({QStringLiteral("CodeInsurance")}, {1}));
        form.AclEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("برای بیمه انتخاب شده، عامل حقوقی تعریف شده است.")});
        QVERIFY(form.MyEdit_NameInsurance->isReadOnly());
        form.MyEdit_WorkPlaceNO->setText(QStringLiteral("42"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());

        ScriptedResponder::clear();
        form.btn_Copy_Paste->click(); // copy kind 1's latest year
        QCOMPARE(form.Copy_Year, QStringLiteral("1403"));
        QVERIFY(form.ADO_List->locate({QStringLiteral("CodeInsurance")}, {3}));
        form.btn_Copy_Paste->click();
        form.btn_Copy_Paste->click();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("برای سال 1403 جدول بیمه تعریف شده  است"));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT WorkPlaceNO FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance = 1")),
            QStringLiteral("42"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Code || ':' || NoDisket, ',' ORDER BY Code) FROM "
                                  "Tbl_Fee_InsuranceTableDetail WHERE CodeInsurance = 3 AND Year = 1403")),
            QStringLiteral("1:0,2:1"));
    }

    // The insurer kinds are the codes of the coding «جدول نوع بيمه اي» names, under its title; the kinds
    // stored before it keep their codes, 1 to 4 under their old names where the coding lacks them, and
    // one picked from «لیست » + the title is stored by its code.
    void insurerKinds()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem) VALUES (9003, 'نوع بیمه گر', 3)"
            " ON CONFLICT (ID) DO NOTHING;"
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (510, 1, 9003, 0,"
            " 'تامین اجتماعی کشور'), (511, 1, 9003, 7, 'بیمه نفت'), (512, 2, 9003, 8, 'دیگری');"
            "UPDATE Main.Tbl_SystemManager SET FeeInsuranceTypes = 9003 WHERE Company = 1")));
        TForm_Fee_DefineInsurance form;
        QCOMPARE(form.Label_IndexKind->text(), QStringLiteral("نوع بیمه گر :"));
        QStringList offered;
        for (int i = 0; i < form.DBLookupComboBox_IndexKind->count(); ++i)
            offered << form.DBLookupComboBox_IndexKind->itemData(i).toString() + u'=' +
                           form.DBLookupComboBox_IndexKind->itemText(i);
        QCOMPARE(offered.join(u'|'),
                 QStringLiteral("0=تامین اجتماعی کشور|1=بيمه سازمان بازنشستگي|2=بيمه جهاد كشاورزي|3=بيمه "
                                "مس|4=بيمه فولاد|7=بیمه نفت"));
        QStringList listed;
        for (int row = 0; row < form.ADO_List->recordCount(); ++row) {
            form.ADO_List->setRecNo(row + 1);
            listed << form.ADO_List->value(QStringLiteral("CodeInsurance")).toString() + u'=' +
                          form.ADO_List->value(QStringLiteral("NameKind")).toString();
        }
        listed.sort();
        QCOMPARE(listed.join(u'|'),
                 QStringLiteral("1=تامین اجتماعی کشور|2=بيمه سازمان بازنشستگي|3=تامین اجتماعی کشور"));
        form.AclNew->trigger();
        form.MyEdit_NameInsurance->setText(QStringLiteral("نفت"));
        QVERIFY(fInModal<TForm_MultiList>(
            [&] { form.AclSelectInsuranceType->trigger(); },
            [&](TForm_MultiList *list) {
                QCOMPARE(list->StaticText_Title->text(), QStringLiteral("لیست نوع بیمه گر"));
                QVERIFY(list->ADO_MultiList->locate({QStringLiteral("Code")}, {7}));
                list->AclOk->trigger();
            }));
        QCOMPARE(form.DBLookupComboBox_IndexKind->currentText(), QStringLiteral("بیمه نفت"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT IndexKind FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND "
                                       "NameInsurance = 'نفت'")),
                 QStringLiteral("7"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineInsurance WHERE NameInsurance = 'نفت';"
                                    "DELETE FROM Main.Tbl_Codings WHERE ID BETWEEN 510 AND 512;"
                                    "UPDATE Main.Tbl_SystemManager SET FeeInsuranceTypes = NULL")));
    }

    // The rate kinds are the codes of the coding the settings name; without it the list says where.
    void rateKinds()
    {
        {
            TForm_Fee_InsuranceTable form;
            QCOMPARE(form.DBLookupComboBox_Code->count(), 0);
            QCOMPARE(form.DBLookupComboBox_Code->placeholderText(),
                     QStringLiteral("«جدول گروه بيمه اي» در تنظيمات سيستم انتخاب نشده است"));
        }
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemManager SET FeeInsuranceCode = 9001 WHERE Company = 1")));
        TForm_Fee_InsuranceTable form;
        QCOMPARE(form.DBLookupComboBox_Code->count(), 2);
        QCOMPARE(form.DBLookupComboBox_Code->itemText(0), QStringLiteral("عادی"));
    }

    // The tables listed are those of the years the fiscal year starts and ends in, unless every year's is
    // asked.
    void tablesOfTheFiscalYear()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, PriceInsurance,"
                           " MinFee, ChildQtyLimit) VALUES (1, 3, 1402, 0, 300000, 3), (1, 3, 1405, 0, "
                           "500000, 3), (1, 3, 1403, 0, 350000, 3)")));
        TForm_Fee_InsuranceTable form;
        form.pSetInsurance(3);
        const auto years = [&form] {
            QStringList listed;
            for (int row = 0; row < form.ADO_InsuranceTable->recordCount(); ++row) {
                form.ADO_InsuranceTable->setRecNo(row + 1);
                listed << form.ADO_InsuranceTable->value(QStringLiteral("Year")).toString();
            }
            return listed.join(u',');
        };
        QCOMPARE(years(), QStringLiteral("1403,1404"));
        form.CheckBox_AllYears->setChecked(true);
        QCOMPARE(years(), QStringLiteral("1402,1403,1404,1405"));
    }

    // A yearly table's counterparties are the company's active company accounts and are stored with it;
    // a table in use is not opened for editing, and one that came into use while it was being edited
    // (another session's score values under its year) is refused by the server's save and stays as it was.
    void tableCounterpartiesAndUse()
    {
        TForm_Fee_InsuranceTable form;
        form.pSetInsurance(3);
        QCOMPARE(form.vYear, 1404);
        QStringList listed;
        for (int i = 0; i < form.vParties[1]->count(); ++i)
            listed << form.vParties[1]->itemText(i);
        QCOMPARE(listed, QStringList({QString(), QStringLiteral("301 سازمان تامین اجتماعی")}));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.vParties[0]->setCurrentIndex(1);
        form.vParties[2]->setCurrentIndex(1);
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'|')));
        const QString parties = QStringLiteral(
            "SELECT concat_ws(':', FormalCompanyTreatment, FormalCompanyIdle, FormalCompanyFine, "
            "trunc(MinFee)) "
            "FROM Tbl_Fee_InsuranceTable WHERE Company = 1 AND CodeInsurance = 3 AND Year = 1404");
        QCOMPARE(fValue(parties), QStringLiteral("301:301:400000"));

        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rpt.Tbl_CatalogTables (RecNo, OwnerNameEN, TableNameEN) VALUES (9101, 'Fee', "
            "'Tbl_Fee_InsuranceTable');"
            "INSERT INTO Main.Tbl_DefineTables (ID, TblName, TblSystem, TblHeader3, TblDetail1) VALUES (1, "
            "'سختی کار', 1, 9101, 9001);"
            "INSERT INTO Main.Tbl_FormsData (Company, RefTable, H3, D1, FormValue) VALUES (1, 1, '1404', "
            "'1', "
            "5);")));
        const QString used = QStringLiteral("از این جدول بیمه در داده های جدول امتیازی استفاده شده است");
        ScriptedResponder::clear();
        form.MyEdit_MinFee->setText(QStringLiteral("500000"));
        form.vParties[0]->setCurrentIndex(0);
        form.AclOk->trigger();
        QVERIFY2(fShownMessages().join(u'|').contains(used), qPrintable(fShownMessages().join(u'|')));
        QVERIFY(form.fEditing());
        QCOMPARE(fValue(parties), QStringLiteral("301:301:400000"));
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QCOMPARE(fShownMessages(), QStringList{used});
        QVERIFY(!form.fEditing());
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{used});
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_InsuranceTable WHERE CodeInsurance = 3")),
            QStringLiteral("1"));
    }

    // A contract number twice refuses the save; empty rows are left out; the rows are stored as typed text.
    void branchWithContractRows()
    {
        TForm_Fee_DefineArmInsurance form;
        form.pSetInsurance(2);
        form.AclNew->trigger();
        form.MyEdit_NameArm->setText(QStringLiteral("غرب"));
        form.ComboBox_City->setCurrentIndex(form.ComboBox_City->findText(QStringLiteral("تهران")));
        for (const QString &row :
             {QStringLiteral("5"), QString(), QStringLiteral("1');DROP TABLE x;--"), QStringLiteral("5")}) {
            form.AclAddRow->trigger();
            form.Grid_PromiseNO->item(form.Grid_PromiseNO->rowCount() - 1, 0)->setText(row);
        }
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ردیف پیمان تکراری وارد شده است")});
        form.Grid_PromiseNO->removeRow(3);
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(p.PromiseNO, '|' ORDER BY p.PromiseNO) FROM "
                     "Tbl_Fee_DefinePromiseNO p JOIN Tbl_Fee_DefineArmInsurance a USING (Company, "
                     "CodeArm) WHERE a.NameArm = 'غرب'")),
                 QStringLiteral("1');DROP TABLE x;--|5"));
    }

    // An expression is stored as its tokens; one naming no item of the company is refused by the server.
    void itemExpressions()
    {
        TForm_Fee_ItemsInsurance form;
        form.pSetInsurance(2);
        form.AclNew->trigger();
        form.DBLookupComboBox_Item->setCurrentIndex(0);
        form.MyEdit_Priority->setText(QStringLiteral("1"));
        form.MyEdit_Formul->setText(QStringLiteral("@P5+@P110 / 1000"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        form.AclNew->trigger();
        form.DBLookupComboBox_Item->setCurrentIndex(1);
        form.MyEdit_Priority->setText(QStringLiteral("2"));
        form.MyEdit_Formul->setText(QStringLiteral("@P5 + 1);DELETE FROM Tbl_Fee_MonthFee;--"));
        form.AclOk->trigger();
        QVERIFY2(fShownMessages().value(0).contains(QStringLiteral("عبارت محاسباتی نامعتبر است")),
                 qPrintable(fShownMessages().join(u'|')));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(FormulList, '|') FROM Tbl_Fee_ItemsInsurance")),
                 QStringLiteral("@P5\n+\n@P110\n/\n1000"));
    }

    // A file item's expression composed in the payroll formula window: its operands are the company's
    // salary items alone, and its tokens are stored with the item; an empty one clears the three columns.
    void itemExpressionEditor()
    {
        // The insurance form's items are not this window's: the payroll's own items are offered.
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM Main.Tbl_FormItems;"
                           "DELETE FROM Tbl_Fee_FiatDetail WHERE BehoofCode = 69;"
                           "DELETE FROM Tbl_Fee_BehoofMaster WHERE BehoofCode IN (60, 61, 62, 69, 171, 172, "
                           "173)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_ItemsInsurance (Company, CodeInsurance, ItemType, "
                                    "CodeItem, Priority) VALUES (1, 2, 1, 601, 1), (1, 2, 0, 601, 1)")));
        FormulaTarget target;
        target.kind = FormulaTarget::InsuranceItem;
        target.insurance = 2;
        target.itemType = 1;
        target.codeItem = 601;
        const auto stored = [] {
            return fValue(QStringLiteral(
                "SELECT ItemType || ':' || coalesce(replace(FormulList, E'\\n', '|'), '<null>') || ':' || "
                "coalesce(FormulMerge, '<null>') FROM Tbl_Fee_ItemsInsurance WHERE ItemType = 1"));
        };
        {
            TForm_Fee_DefineBehoofFormul window(target);
            QStringList operands;
            for (int row = 0; row < window.MyDBGrid_ListParams->rowCount(); ++row)
                operands << window.MyDBGrid_ListParams->item(row, 2)->data(Qt::UserRole).toString();
            QCOMPARE(operands, (QStringList{"@P5", "@P100", "@P103", "@P104", "@P110", "@P160"}));
            for (const QString &row : {QStringLiteral("@P5"), QStringLiteral("@P110")}) {
                window.pTakeOperand(operands.indexOf(row));
                if (row == QLatin1String("@P5"))
                    window.AppendText(QStringLiteral(" + "), QStringLiteral(" + "));
            }
            QVERIFY2(window.AclOkExecute(), qPrintable(fShownMessages().join(u'|')));
        }
        pRestoreInstallation();
        QCOMPARE(stored(), QStringLiteral("1:@P5|+|@P110:@P5\r\n + \r\n@P110\r\n"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(FormulList) FROM Tbl_Fee_ItemsInsurance WHERE ItemType = 0")),
            QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        {
            TForm_Fee_DefineBehoofFormul window(target);
            QCOMPARE(window.fTokens(), (QStringList{"@P5", " + ", "@P110"}));
            window.pClearFormul();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes")); // the empty expression is asked
            QVERIFY(window.AclOkExecute());
        }
        pRestoreInstallation();
        QCOMPARE(stored(), QStringLiteral("1:<null>:<null>"));
    }

    // «تعريف آيتمهاي ديسکت بيمه» opens the coding window on the shared list of items, and the items
    // added there are offered on return.
    void itemListDefined()
    {
        // The hook outlives the test: what it keeps lives as long.
        static QVariantList asked;
        Registry::pRegisterHook(QStringLiteral("TForm_Main_DefineCodings.ShowForm"),
                                [](const QVariantList &arguments) {
                                    asked = arguments;
                                    fRun(QStringLiteral("INSERT INTO Main.Tbl_Codings (ID, Company, cType, "
                                                        "cCode, cTitle) VALUES (603, 1, 9002, 3, 'کسور')"));
                                    return QVariant();
                                });
        TForm_Fee_ItemsInsurance form;
        form.pSetInsurance(2);
        QCOMPARE(form.DBLookupComboBox_Item->count(), 2);
        form.AclDefineInsuranceItems->trigger();
        QCOMPARE(asked, (QVariantList{9002, -1, false}));
        QCOMPARE(form.DBLookupComboBox_Item->count(), 3);
        QCOMPARE(form.DBLookupComboBox_Item->itemText(2), QStringLiteral("کسور"));
    }

    // The officer builds the month's workshop list twice (one list), prints its summary, writes its files
    // (the list is filed) and cannot delete it then.
    void monthList()
    {
        QTemporaryDir dir;
        TForm_Fee_InsuranceReports form;
        form.ComboBox_MonthName->clear();
        form.ComboBox_MonthNo->clear();
        form.ComboBox_MonthName->addItem(QStringLiteral("فروردين"));
        form.ComboBox_MonthNo->addItem(QStringLiteral("1403/01"));
        for (int round = 0; round < 2; ++round) {
            form.AclNew->trigger();
            form.ComboBox_Insurance->setCurrentIndex(
                form.ComboBox_Insurance->findText(QStringLiteral("تامین اجتماعی - مرکزی")));
            QVERIFY(form.ComboBox_Insurance->currentIndex() > 0);
            QMetaObject::invokeMethod(form.ComboBox_Insurance, "activated",
                                      Q_ARG(int, form.ComboBox_Insurance->currentIndex()));
            QCOMPARE(form.MyEdit_WorkPlaceNO->text(), QStringLiteral("1234567890"));
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        QCOMPARE(form.ADO_Lists->recordCount(), 1);
        QCOMPARE(form.vReportNumber, 1);
        QCOMPARE(form.fPrint(), QStringLiteral("Rep_Fee_ShortTamin"));
        QCOMPARE(form.ADO_Print->value(QStringLiteral("MyCount0")).toInt() +
                     form.ADO_Print->value(QStringLiteral("MyCount1")).toInt(),
                 3);
        form.RadioButton_Detail->setChecked(true);
        QCOMPARE(form.fPrint(), QStringLiteral("Rep_Fee_MonthTamin"));
        QCOMPARE(form.ADO_Print->recordCount(), 3);

        TForm_Fee_TaminInsFile files(&form);
        files.pSetList(form.vReportNumber, QStringLiteral("01"), QStringLiteral("فروردین"),
                       QStringLiteral("000"));
        QVERIFY(!files.AclCreateFloppyExecute());
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("مسیر مشخص شده برای فایل ماهانه بیمه شدگان نامعتبر می باشد ."));
        files.Edit_PersonelPath->setText(dir.filePath(QStringLiteral("DSKWOR01.dbf")));
        files.Edit_WorkPlacePath->setText(dir.filePath(QStringLiteral("DSKKAR01.dbf")));
        QVERIFY(files.AclCreateFloppyExecute());
        // The bar went through the list's three persons and is reset for the next run.
        QCOMPARE(files.ProgressBar->maximum(), 3);
        QCOMPARE(files.ProgressBar->value(), files.ProgressBar->minimum() - 1);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("DSKWOR01.dbf"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("DSKKAR01.dbf"))));
        // The workshop file holds the list's totals: 31 + 22 + 30 days, capped totals 33,300,000 +
        // 23,686,667 + 36,000,000, national codes kept.
        QProcess python;
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, dbfread\n"
                            "k = list(dbfread.DBF(sys.argv[1], encoding='latin1'))[0]\n"
                            "w = list(dbfread.DBF(sys.argv[2], encoding='latin1'))\n"
                            "print(k['DSK_NUM'], k['DSK_TDD'], int(k['DSK_TMASH']), w[0]['PER_NATCOD'])"),
             dir.filePath(QStringLiteral("DSKKAR01.dbf")), dir.filePath(QStringLiteral("DSKWOR01.dbf"))});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("3 83 92986667 0020112345"));
        // The window's grids show both files as written: a row a person, the totals' one row.
        QCOMPARE(files.Grid_Persons->rowCount(), 3);
        QCOMPARE(files.Grid_Workshop->rowCount(), 1);
        QCOMPARE(files.Grid_Workshop->horizontalHeaderItem(9)->text(), QStringLiteral("تعداد نفرات ليست"));
        QCOMPARE(files.Grid_Workshop->item(0, 9)->text(), QStringLiteral("3"));
        QCOMPARE(files.Grid_Workshop->item(0, 1)->text(), QStringLiteral("شرکت نمونه"));
        files.Edit_WorkPlacePath->clear();
        QVERIFY(!files.AclCreateFloppyExecute());
        QCOMPARE(files.Grid_Workshop->rowCount(), 1); // a refused run leaves what was written
        form.pReadLists();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Filed || ':' || (SELECT count(*) FROM Tbl_Fee_InsuranceReports) FROM "
                     "Tbl_Fee_InsuranceReportHeads")),
                 QStringLiteral("1:3"));
    }
};

QTEST_MAIN(tst_InsuranceWindows)
#include "tst_insurancewindows.moc"
