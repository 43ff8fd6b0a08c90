#include "FormMessages.h"
#include "LoanFundFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "loanfund/Unit_Loan_HeadFiles.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;
const QString Hostile = QStringLiteral("'); DELETE FROM Tbl_Loan_DefinePersonnel; --");

} // namespace

// The loans statement window as a clerk uses it: a bank's workbook read with the project's reader up to
// the first row lacking a key cell, its cells stored as they are, the statement saved with its rows and
// confirmed into the loans it describes.
class tst_LoanHeadFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/02/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
            " VALUES (1, 1, '1001', 'نام', 'خانواده');"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'), (1, "
            "2, 10, 'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode, "
            "EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '12', 1, 10, 10, 98, 0, '12');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
            " SELECT 1, 9070, '970', 'اداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
            " WHERE RecNo = 9070);"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, "
            "StartDate, EndDate, RNCostCenter, IsActive)"
            " SELECT 1, Id, 1, '1400/01/01', '1409/12/29', 9070, 1 FROM Tbl_Loan_DefinePersonnel;"
            "INSERT INTO Tbl_Loan_GroupLoan (Id, Company, GroupName) VALUES (1, 1, 'وام ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoan (Id, Company, Id_GroupLoan, Code, Name) VALUES (1, 1, 1, '5', "
            "'ضروری');"
            "INSERT INTO Tbl_Loan_DefineLoanTreaty (Id, Company, Id_Loan, Title, MaxLoan, MaxPaymentNumber)"
            " VALUES (1, 1, 1, 'قرارداد', 50000000, 36);")));
        pAddUser(Clerk, QStringLiteral("کارمند صندوق"), Password,
                 {1012, 1014, 14020, 14021, 14022, 14023, 14024, 14025, 14070, 14071, 14072, 14073, 14074});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void importSaveConfirm()
    {
        const QString path = dir.filePath(QStringLiteral("bank.xlsx"));
        const QJsonArray cells{"7",          "12",      "0012345679", "5",      "1403/01/10", "1403/01/15",
                               "1403/02/01", "1200000", "12",         "100000", Hostile};
        // The second row lacks its personnel code: the reading ends there, the third row is not read.
        QVERIFY(XlsxCheck::fWriteRows(path, {cells, QJsonArray{"8", "", "1"}, cells}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_HeadFiles form;
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            QStringList refused;
            QString error;
            QVERIFY2(form.fImport(path, refused, error), qPrintable(error));
            QCOMPARE(refused, QStringList());
            // A row typed in beside the loaded one; a cell that does not read keeps the statement unsaved.
            QVERIFY(form.AclInsert->isEnabled());
            form.AclInsert->trigger();
            const QStringList typed{"8",          "12",  "0012345679", "5",     "1403/01/11", "1403/01/15",
                                    "1403/02/01", "abc", "6",          "50000", "دستی"};
            const QStringList fields{"RequestNo",
                                     "PersonelCode",
                                     "NationalCode",
                                     "Id_Loan",
                                     "RequestDate_Loan",
                                     "ConfirmDate_Loan",
                                     "PayStartDate_Loan",
                                     "Amount_Loan",
                                     "PaymentNumber_Loan",
                                     "PaymentAmount_Loan",
                                     "Des"};
            for (int i = 0; i < fields.size(); ++i)
                form.ADO_Rows->setValue(fields[i], typed[i]);
            ScriptedResponder::clear();
            form.AclOk->trigger();
            QVERIFY(form.fEditing());
            QVERIFY(fShownMessages().join(u' ').contains(QStringLiteral("مقدار نامعتبر")));
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_HeadFiles")), QStringLiteral("0"));
            form.ADO_Rows->last();
            form.ADO_Rows->edit();
            form.ADO_Rows->setValue(QStringLiteral("Amount_Loan"), QStringLiteral("300,000"));
            form.ADO_Rows->post();
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            QVERIFY(form.vId > 0);
            QCOMPARE(
                fValue(QStringLiteral("SELECT string_agg(Row || ':' || Des || ':' || Amount_Loan::bigint, '|'"
                                      " ORDER BY Row) || '|' || max(Id_Head) FROM Tbl_Loan_DetailFiles")),
                QStringLiteral("1:") + Hostile + QStringLiteral(":1200000|2:دستی:300000|") +
                    QString::number(form.vId));
            // The typed row taken out again: the statement keeps the loaded one.
            form.AclEdit->trigger();
            form.ADO_Rows->last();
            form.AclDel->trigger();
            form.AclOk->trigger();
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) || '|' || max(Des) || '|' || max(Id_Head) FROM"
                                           " Tbl_Loan_DetailFiles")),
                     QStringLiteral("1|") + Hostile + u'|' + QString::number(form.vId));
            ScriptedResponder::clear();
            QVERIFY(form.Toolbutton_Confirm->isEnabled());
            QVERIFY(!form.ADO_Rows->isEmpty());
            QCOMPARE(LoanFundFixture::fMissingFields(QStringLiteral("Rep_Loan_Invoice"), *form.ADO_Rows),
                     QStringList());
            form.Toolbutton_Confirm->click();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند شماره %1 تایید شد.").arg(form.vId)});
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT count(*) || '|' || min(RequestStatus_Index) FROM Tbl_Loan_RequestLoan")),
                     QStringLiteral("1|3"));
            QCOMPARE(form.ADO_Rows->value(QStringLiteral("StatusTitle")).toString(),
                     QStringLiteral("تایید شده"));
            // The rows' own navigator and select-all.
            const int count = form.ADO_Rows->recordCount();
            form.findChild<QAction *>(QStringLiteral("AclRowLast"))->trigger();
            QCOMPARE(form.ADO_Rows->recNo(), count);
            form.findChild<QAction *>(QStringLiteral("AclRowFirst"))->trigger();
            QCOMPARE(form.ADO_Rows->recNo(), 1);
            form.findChild<QAction *>(QStringLiteral("AclRowNext"))->trigger();
            QCOMPARE(form.ADO_Rows->recNo(), qMin(2, count));
            form.AclSelectAll->trigger();
            QSet<int> chosen;
            for (const QModelIndex &index : form.MyDBGrid_Rows->selectionModel()->selectedIndexes())
                chosen << index.row();
            QCOMPARE(chosen.size(), count);
            // A paid loans row made its request: it is not deleted.
            form.AclEdit->trigger();
            QVERIFY(form.ADO_Rows->locate({QStringLiteral("StatusTitle")}, {QStringLiteral("تایید شده")}));
            ScriptedResponder::clear();
            form.AclDel->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای این ردیف درخواست صادر شده.")});
            QCOMPARE(form.ADO_Rows->recordCount(), count);
            form.AclUndo->trigger();
        }
        ScriptedResponder::stop();
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("1"));
    }

    // The blank workbook of each statement: the kind's columns under its guide line, green across them.
    void blankWorkbooks_data()
    {
        QTest::addColumn<int>("domain");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("merge");
        const QString loans =
            QStringLiteral(":مبالغ عددی وریالی بدون حروف اضافه وارد شود، همچنین کدهای شناسایی و تاریخ ها بدون"
                           " حروف فاصله یا خط زیر وارد شوند");
        // The loans' guide follows the kind's caption.
        QTest::newRow("paid loans") << 1 << 0 << loans << QStringLiteral("A1:K1");
        QTest::newRow("loan instalments") << 1 << 1 << loans << QStringLiteral("A1:G1");
        QTest::newRow("insurance requests")
            << 2 << 0 << QStringLiteral("ستون های A تا K باید پر شوند!") << QStringLiteral("A1:Q1");
        QTest::newRow("insurance premiums")
            << 2 << 2 << QStringLiteral("ستون های B,C,D,F,J,K باید پر شوند!") << QStringLiteral("A1:Q1");
    }

    void blankWorkbooks()
    {
        QFETCH(int, domain);
        QFETCH(int, kind);
        QFETCH(QString, guide);
        QFETCH(QString, merge);
        ScriptedResponder::start();
        TForm_Loan_HeadFiles form(domain);
        form.ComboBox_IndexState->setCurrentIndex(kind);
        if (domain == 1) guide.prepend(form.ComboBox_IndexState->currentText());
        QCOMPARE(form.fGuideLine(), guide);
        form.AdvGBtn_Format->click();
        QString opened;
        for (const ShownDialog &shown : ScriptedResponder::shown())
            if (shown.kind == u"OpenFile") opened = shown.text;
        ScriptedResponder::stop();
        QVERIFY(!opened.isEmpty());
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(opened), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("فرمت فایل ورودی از اکسل"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("A1")).value(QStringLiteral("v")).toString(), guide);
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("A1")).value(QStringLiteral("color")).toString(),
                 QStringLiteral("FF008000"));
        QCOMPARE(XlsxCheck::fMerges(sheet), QStringList{merge});
        const QString last = merge.mid(3, 1) + u'3';
        QVERIFY(!XlsxCheck::fCell(sheet, last).value(QStringLiteral("v")).toString().isEmpty());
        QCOMPARE(XlsxCheck::fCell(sheet, last).value(QStringLiteral("border")).toString(),
                 QStringLiteral("thin"));
    }

    // An insurance statement whose row names no request the fund holds: the first pass says so and asks
    // «آیا درخواست های جدید ثبت شوند؟»; no leaves the row as it was, yes makes its request.
    void insuranceSecondPass()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Loan_DefineInsurance (Id, Company, Code, Name, InsuranceTypeIndex)"
            " VALUES (2, 1, '8', 'درمان', 1);"
            "INSERT INTO Tbl_Loan_InsuranceTreaty (Id, Company, Id_Insurance, Title, AgeRange, BelowAgeAmount,"
            " AboveAgeAmount, ExecuteDate, ExpireDate) VALUES (20, 1, 2, 'درمان', 60, 1200000, 2400000,"
            " '1403/01/01', '1403/12/29');")));
        pAddUser(Clerk + 1, QStringLiteral("کارمند بیمه"), Password, {1014, 14070, 14071, 14072, 14073, 14074});
        const QString path = dir.filePath(QStringLiteral("insurance.xlsx"));
        QJsonArray sheet;
        sheet.append(QJsonArray{"31", "0", "12", "8", "1200000", "1403/02/01", "1403/12/29"});
        QVERIFY(XlsxCheck::fWriteRows(path, sheet));
        QCOMPARE(fConnectAs(1, Clerk + 1, Password), QString());
        Session.UserCode = Clerk + 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_HeadFilesIns form;
            form.AclNew->trigger();
            QStringList refused;
            QString error;
            QVERIFY2(form.fImport(path, refused, error), qPrintable(error));
            QCOMPARE(refused, QStringList());
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            QVERIFY(form.vId > 0);
            const QString made =
                QStringLiteral("SELECT count(*) || '|' || (SELECT count(*) FROM Tbl_Loan_DetailFiles WHERE"
                               " Id_Head = %1 AND Id_Payment IS NOT NULL) FROM Tbl_Loan_RequestInsurance")
                    .arg(form.vId);
            const QString question = QStringLiteral("آیا درخواست های جدید ثبت شوند؟");
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.Toolbutton_Confirm->click();
            QStringList shown = fShownMessages();
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown.last(), question);
            QVERIFY(ScriptedResponder::shown().first().detail.contains(QStringLiteral("خطا2")));
            QCOMPARE(fValue(made), QStringLiteral("0|0"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.Toolbutton_Confirm->click();
            shown = fShownMessages();
            QCOMPARE(shown.size(), 3);
            QCOMPARE(shown[1], question);
            QCOMPARE(shown[2], QStringLiteral("سند شماره %1 تایید شد.").arg(form.vId));
            QCOMPARE(fValue(made), QStringLiteral("1|1"));
            QCOMPARE(fValue(QStringLiteral("SELECT RequestNo || '/' || RequestInsertMethod_Index FROM"
                                           " Tbl_Loan_RequestInsurance")),
                     QStringLiteral("31/1"));
            // Cancelled, the request the statement made goes with it.
            ScriptedResponder::clear();
            form.Toolbutton_Return->click();
            QCOMPARE(fValue(made), QStringLiteral("0|0"));
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Loan_DetailFiles WHERE Id_Head = ?"), {form.vId}));
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Loan_HeadFiles WHERE Id = ?"), {form.vId}));
        }
        ScriptedResponder::stop();
        Session.FiscalYearStart.clear();
        Session.FiscalYearEnd.clear();
        pRestoreInstallation();
    }

    // The list holds the chosen kind's statements of the domain and fiscal year (one kept without a year
    // too); choosing another kind shows its first statement, and a statement keeps its kind while entered.
    void statementsOfTheKind()
    {
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Loan_HeadFiles (Id, Company, DocumentDate, RecNoFiscalYear, "
                           "IndexState, IndexType)"
                           " VALUES (101, 1, '1403/03/01', 9001, 1, 1), (102, 1, '1399/01/01', NULL, 1, 1),"
                           " (103, 1, '1403/03/01', 9001, 2, 1), (104, 1, '1403/03/01', 9001, 1, 2),"
                           " (105, 1, '1404/03/01', 9002, 1, 1), (106, 2, '1403/03/01', 9001, 1, 1)")));
        const auto listed = [](const TForm_Loan_HeadFiles &form) {
            QStringList ids;
            for (int row = 0; row < form.ADO_List->recordCount(); ++row)
                ids << form.ADO_List->valueAt(row, QStringLiteral("Id")).toString();
            return ids.join(u' ');
        };
        const QString paid = fValue(QStringLiteral(
            "SELECT string_agg(Id::text, ' ' ORDER BY Id) FROM Tbl_Loan_HeadFiles WHERE IndexState = 0"));
        QVERIFY(!paid.isEmpty());
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        Session.FiscalYearNo = 9001;
        ScriptedResponder::start();
        {
            TDM_Main dm;
            QVERIFY(dm.CADO_DefineAccessUser());
            TForm_Loan_HeadFiles form;
            QCOMPARE(listed(form), paid);
            form.ComboBox_IndexState->setCurrentIndex(1);
            QCOMPARE(listed(form), QStringLiteral("101 102"));
            QCOMPARE(form.vId, 101);
            form.AclNew->trigger();
            QVERIFY(!form.ComboBox_IndexState->isEnabled());
            form.AclUndo->trigger();
            QVERIFY(form.ComboBox_IndexState->isEnabled());
            form.ComboBox_IndexState->setCurrentIndex(2);
            QCOMPARE(listed(form), QStringLiteral("103"));
            TForm_Loan_HeadFilesIns insurance;
            insurance.ComboBox_IndexState->setCurrentIndex(1);
            QCOMPARE(listed(insurance), QStringLiteral("104"));
            // A statement without rows has none to confirm.
            QVERIFY(insurance.ADO_Rows->isEmpty());
            ScriptedResponder::clear();
            insurance.Toolbutton_Confirm->click();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ردیفی انتخاب نشده است")});
        }
        ScriptedResponder::stop();
        Session.FiscalYearNo = 0;
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_LoanHeadFiles)
#include "tst_loanheadfiles.moc"
