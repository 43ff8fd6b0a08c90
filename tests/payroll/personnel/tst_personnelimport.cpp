#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "data/Session.h"
#include "loanfund/Unit_Loan_Import.h"
#include "personnel/Unit_Fee_PersonelImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using FeePersonelImport::Kind;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // both imports
constexpr int Clerk = 4;   // the personnel window without either import's right; the loan fund's import
const QString Injection = QStringLiteral("1);DELETE FROM x;--");
const QString PersianYehKaf = QStringLiteral("کیک ی"); // U+06A9, U+06CC
const QString ArabicYehKaf = QStringLiteral("كيك ي");  // U+0643, U+064A

// A workbook written by openpyxl, an independent writer: titles in rows 1 to 3, the rows from row 4, each a
// list of cells from column A (an empty text leaves the cell empty).
bool fWriteWorkbook(const QString &path, const QJsonArray &rows)
{
    return XlsxCheck::fRunPython(
        QStringLiteral(R"PY(
import json, sys, openpyxl
rows = json.loads(r"""%1""")
wb = openpyxl.Workbook()
ws = wb.active
ws.cell(row=1, column=1, value="ورودی از اکسل")
for r, row in enumerate(rows, 4):
    for c, v in enumerate(row, 1):
        if v != "":
            ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY")
            .arg(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))),
        path);
}

QString q(const QString &v)
{
    return QStringLiteral("\" ") + v + QStringLiteral(" \"");
}
} // namespace

// The workbook imports of persons and of their bank accounts, as users with and without their rights: every
// cell stored as written or its row refused with its sheet row, the rows after a refused one imported, and
// one default account a person.
class tst_PersonnelImport : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    static QString value(const QString &sql, const QVariantList &values = {})
    {
        pRestoreInstallation();
        const QString v = fValue(sql, values);
        return v;
    }

    // The rows written to a workbook and imported by `run` as the user.
    template <typename Run> QStringList importWith(int user, const QJsonArray &rows, bool *ok, Run run)
    {
        const QString path = dir.filePath(QStringLiteral("book.xlsx"));
        [&] { QVERIFY(fWriteWorkbook(path, rows)); }();
        [&] { QCOMPARE(fConnectAs(1, user, Password), QString()); }();
        QStringList refused;
        QString error;
        const bool done = run(path, refused, error);
        if (ok)
            *ok = done;
        else
            [&] { QVERIFY2(done, qPrintable(error)); }();
        pRestoreInstallation();
        return refused;
    }

    QStringList import(int user, Kind kind, const QJsonArray &rows, bool *ok = nullptr)
    {
        return importWith(user, rows, ok, [kind](const QString &path, QStringList &refused, QString &error) {
            return FeePersonelImport::fImport(kind, path, refused, error);
        });
    }

    // The loan fund's members and their records, imported by the fund's own run over the same fixture.
    QStringList import(int user, LoanImport::Kind kind, const QJsonArray &rows, bool *ok = nullptr)
    {
        return importWith(user, rows, ok, [kind](const QString &path, QStringList &refused, QString &error) {
            return LoanImport::fImport(kind, path, refused, error);
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {663, 664, 691});
        pAddUser(Clerk, QStringLiteral("منشی"), Password, {663, 14001, 14002});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Detail accounts 01 to 05, birth place 10, country 98, banks and account types 1 and 2.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Loan_PersonnelRelatives; DELETE FROM Tbl_Loan_PersonnelEmploymentHistory; "
            "DELETE FROM Tbl_Loan_DefinePersonnel; DELETE "
            "FROM Tbl_Fee_DefinePersonel; DELETE FROM "
            "Tbl_Fee_DefineAccount; DELETE FROM "
            "Tbl_Acc_DefineBank;"
            "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo BETWEEN 1 AND 5; DELETE FROM Tbl_Main_Geography;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccCheckNationalCode, FeeLenPersonel) VALUES (1, "
            "0, 6)"
            " ON CONFLICT (Company) DO UPDATE SET AccCheckNationalCode = 0, FeeLenPersonel = 6;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " SELECT 1, r, '0' || r, 'نام' || r, 'خانواده' || r, 1 FROM generate_series(1, 5) r;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ایران'),"
            " (1, 2, 10, 'تهران');"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) SELECT 1, b, 'بانک' || b"
            " FROM generate_series(1, 2) b;"
            "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount) SELECT 1, t, 'نوع' || t"
            " FROM generate_series(1, 2) t;")));
    }

    // Quotes, a statement in a cell, Persian and Arabic letters stored as written; a refused row in the
    // middle reported with its sheet row and the rows after it imported; empty cells take their defaults.
    void persons()
    {
        const auto row = [](const QString &a, const QString &b, const QString &g, const QString &h,
                            const QString &i, const QString &o, const QString &l = QString()) {
            return QJsonArray{
                a, b,  QStringLiteral("10"), "", "", "", g, h, i, QStringLiteral("1360/05/20 00:00:00"), "",
                l, "", QStringLiteral("98"), o};
        };
        const QStringList refused = import(
            Officer, Kind::Persons,
            {row("000001", "01", "O'Brien", Injection, "0012345679", PersianYehKaf),
             row("000002", "02", PersianYehKaf, ArabicYehKaf, "0012345670", ArabicYehKaf, "1"),
             row(Injection, "03", "12", "", "0012345671", ""),
             row("000004", "09", "12", "", "0012345672", ""), row("000005", "05", "12", "", "0012345679", ""),
             row("", "", "", "", "", "", "1"), row("000003", "03", "12", "", "0012345673", "")});
        QCOMPARE(refused, QStringList({QStringLiteral("در سطر 6 طول کد پرسنلی") + q(Injection) +
                                           QStringLiteral(" با طول مشخص شده مغایرت دارد "),
                                       QStringLiteral("در سطر 7 کد تفضیلی ") + q(QStringLiteral("09")) +
                                           QStringLiteral("نامعتبر می باشد "),
                                       QStringLiteral("در سطر 8 کد ملی ") + q(QStringLiteral("0012345679")) +
                                           QStringLiteral(" قبلا در سیستم وارد شده "),
                                       QStringLiteral("در سطر 9 کد پرسنلی وارد نشده است ")}));
        QCOMPARE(
            value(QStringLiteral(
                "SELECT string_agg(concat_ws('|', PersonelCode, RNFormal, Certificate, CertificateSerial,"
                " NationalCode, BirthDate, MachineCode, BirthPlaceCode, EmissionPlaceCode, RefCountery,"
                " IndexSex, IndexSingle, IndexDutyState, ActivePersonel, Iranian), ';' ORDER BY PersonelCode)"
                " FROM Tbl_Fee_DefinePersonel WHERE Company = 1")),
            QStringList({"000001|1|O'Brien|" + Injection + "|0012345679|1360/05/20|" + PersianYehKaf +
                             "|10|10|98|1|0|0|0|1",
                         "000002|2|" + PersianYehKaf + "|" + ArabicYehKaf + "|0012345670|1360/05/20|" +
                             ArabicYehKaf + "|10|10|98|1|0|0|1|1",
                         QStringLiteral("000003|3|12|0012345673|1360/05/20|10|10|98|1|0|0|0|1")})
                .join(u';'));

        // Without the new person's right nothing is stored.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefinePersonel")));
        bool ok = true;
        import(Clerk, Kind::Persons, {row("000001", "01", "12", "", "0012345679", "")}, &ok);
        QVERIFY(!ok);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefinePersonel")), QStringLiteral("0"));
    }

    // Accounts for persons 000001 (one default account at bank 1) and 000002 (none): a new default takes the
    // default from the other, a first account is the default whatever it says, and refused rows are told.
    void accounts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, NationalCode, IndexSex,"
            " IndexSingle, IndexDutyState) VALUES (1, '000001', 1, '0012345679', 1, 1, 0), (1, '000002', 2, "
            "'0012345670', 1, 1, 0);"
            "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank,"
            " AccountNumber, Active) VALUES (1, '000001', 1, 1, 1, '111', 1)")));
        const QStringList refused =
            import(Officer, Kind::Accounts,
                   {QJsonArray{"000001", "2", "2", "222", ""}, QJsonArray{"000002", "1", "1", Injection, "1"},
                    QJsonArray{"O'Brien", "1", "1", "444", ""}, QJsonArray{"000002", "1", "1", "333", "0"},
                    QJsonArray{"000001", "1", "2", "555", "1"}, QJsonArray{"000002", "2", "1", "666", ""}});
        QCOMPARE(refused,
                 QStringList({QStringLiteral("در سطر 5شماره حساب") + q(Injection) +
                                  QStringLiteral("نامعتبر می باشد "),
                              QStringLiteral("در سطر 6 کد پرسنلی ") + q(QStringLiteral("O'Brien")) +
                                  QStringLiteral("نامعتبر می باشد "),
                              QStringLiteral("در سطر 8 برای کد پرسنلی ") + q(QStringLiteral("000001")) +
                                  QStringLiteral("امکان ایجاد حساب جدید وجود ندارد"),
                              QStringLiteral("در سطر 9برای پرسنل مربوطه کد بانک ") + q(QStringLiteral("1")) +
                                  QStringLiteral(" قبلا در سیستم وارد شده ")}));
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(concat_ws('|', PersonelCode, CodeBank, AccountNumber, Active), ';'"
                     " ORDER BY PersonelCode, RowNo) FROM Tbl_Fee_PersonelAccount WHERE Company = 1")),
                 QStringLiteral("000001|1|111|0;000001|2|222|1;000002|1|333|1"));

        // Without the import's own right nothing is stored.
        bool ok = true;
        import(Clerk, Kind::Accounts, {QJsonArray { "000002", "2", "2", "777", "1" }}, &ok);
        QVERIFY(!ok);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Fee_PersonelAccount")), QStringLiteral("3"));

        // Nor with the right, called directly for another company.
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        for (const QString &function :
             {QStringLiteral("SP_Fee_ImportPersonelAccounts"), QStringLiteral("SP_Fee_ImportPersonel")})
            QVERIFY(!fUserMessage(QStringLiteral("SELECT * FROM dbo.%1(2, ?::jsonb)").arg(function),
                                  {QStringLiteral("[{\"Row\": 4, \"A\": \"000002\"}]")})
                         .isEmpty());
        pRestoreInstallation();
    }
    // The loan fund's members from their workbook: codes unique as numbers, each refused row (a cell
    // the table refuses included) reported with its sheet row and never stored, the others stored
    // inactive; a user without the fund's new-member right stores nothing.
    void loanMembers()
    {
        const auto row = [](const QString &a, const QString &b, const QString &c, const QString &g,
                            const QString &i, const QString &j, const QString &m) {
            return QJsonArray{a, b, c, "", "", "", g, "", i, j, "", QStringLiteral("1"), m, ""};
        };
        const QString tehran = QStringLiteral("تهران");
        const QString iran = QStringLiteral("ایران");
        const QJsonArray rows{
            row("12", "01", tehran, "123", "0012345679", "1360/05/20", iran),
            row("00012", "02", tehran, "123", "0012345670", "1360/05/20", iran),
            row("13", "02", "", "123", "0012345670", "1360/05/20", iran),
            row("14", "02", tehran, "123", "0012345679", "1360/05/20", iran),
            row("15", "02", tehran, "123", "0012345670", "1360/13/01", iran),
            row("16", "02", tehran, "12a", "0012345670", "1360/05/20", iran),
            row("17", "02", tehran, "123", "0012345670", "1360/05/20", QStringLiteral("ايران"))};
        bool ok = true;
        import(Officer, LoanImport::Kind::Members, rows, &ok);
        QVERIFY(!ok);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Loan_DefinePersonnel")), QStringLiteral("0"));
        const QStringList refused = import(Clerk, LoanImport::Kind::Members, rows);
        QCOMPARE(refused.size(), 5);
        QCOMPARE(refused.value(0), QStringLiteral("در سطر 5 کد پرسنلی ") + q(QStringLiteral("00012")) +
                                       QStringLiteral(" قبلا در سیستم وارد شده "));
        QCOMPARE(refused.value(1), QStringLiteral("در سطر 6محل تولد وارد نشده"));
        QVERIFY(refused.value(2).startsWith(QStringLiteral("در سطر 7 کد ملی ")));
        QCOMPARE(refused.value(3), QStringLiteral("در سطر 8تاریخ تولد بدرستی وارد نشده!"));
        QVERIFY(refused.value(4).startsWith(QStringLiteral("در سطر 9 ")));
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(PersonelCode || '/' || IsActive || '/' || Iranian || '/' ||"
                     " EmissionPlaceCode || '/' || RefCountery, ' ' ORDER BY PersonelCode)"
                     " FROM Tbl_Loan_DefinePersonnel")),
                 QStringLiteral("12/0/1/10/98 17/0/1/10/98"));
    }
    // Employment records by the members' codes taken as numbers, each saved active (the older one becomes
    // inactive) with the status its title names; a row whose employment type or cost centre is not the
    // company's is reported and stores nothing.
    void loanEmployment()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_DefineEmployeeType; DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 7;"
            "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
            "'رسمی');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 7, '701', 'اداری');"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'), (1, "
            "2, 10, 'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode,"
            " EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '00012', 1, 10, 10, 98, 0, '12');"
            "INSERT INTO Tbl_Loan_PersonnelEmploymentHistory (Company, Id_Personnel, EmployeeCode, StartDate,"
            " EndDate, RNCostCenter, IsActive)"
            " SELECT 1, Id, 1, '1390/01/01', '1399/12/29', 7, 1 FROM Tbl_Loan_DefinePersonnel;")));
        const auto row = [](const QString &a, const QString &b, const QString &d, const QString &e,
                            const QString &o) {
            return QJsonArray{a, b, QStringLiteral("1409/12/29"), d, e, QStringLiteral("تهران"), "", "", "", "", "", "", "", "", o};
        };
        const QStringList refused =
            import(Clerk, LoanImport::Kind::Employment,
                   {row("12", "1400/01/01", "1", "701", QStringLiteral("شاغل")),
                    row("12", "1401/01/01", "9", "701", ""), row("12", "1401/01/01", "1", "999", ""),
                    row("99", "1401/01/01", "1", "701", "")});
        QCOMPARE(refused.size(), 3);
        QVERIFY(refused.value(0).startsWith(QStringLiteral("در سطر 5 کد نوع استخدامی")));
        QVERIFY(refused.value(1).startsWith(QStringLiteral("در سطر 6 کد مرکز مسئولیت")));
        QVERIFY(refused.value(2).startsWith(QStringLiteral("در سطر 7 کد پرسنلی")));
        QCOMPARE(value(QStringLiteral(
                     "SELECT string_agg(e.StartDate || '=' || e.IsActive || '=' || coalesce(e.Province, ''),"
                     " ' ' ORDER BY e.StartDate) || '/' || min(m.IsActive) || '/' || min(m.Status_Index)"
                     " FROM View_Loan_PersonnelEmploymentHistory e JOIN Tbl_Loan_DefinePersonnel m"
                     " ON m.Id = e.Id_Personnel")),
                 QStringLiteral("1390/01/01=0= 1400/01/01=1=تهران/1/1"));
    }
    // Relatives by the members' codes taken as numbers; a second father, a relation or education out of
    // range, or a birth date the table refuses, reported and not stored.
    void loanRelatives()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 1, 98, 'ايران'), (1, "
            "2, 10, 'تهران')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Loan_DefinePersonnel (Company, PersonelCode, RecNoPersona, BirthPlaceCode,"
            " EmissionPlaceCode, RefCountery, IndexDutyState, Certificate)"
            " VALUES (1, '00012', 1, 10, 10, 98, 0, '12')")));
        const auto row = [](const QString &a, const QString &b, const QString &d, const QString &f,
                            const QString &k) {
            return QJsonArray{
                a, b,  "", d, QStringLiteral("رضایی"), f, QStringLiteral("0012345679"), "", "", "",
                k, "", "", ""};
        };
        const QStringList refused = import(
            Clerk, LoanImport::Kind::Relatives,
            {row("12", "0", QStringLiteral("محمد"), "1330/01/01", "1"),
             row("12", "0", QStringLiteral("احمد"), "", ""), row("12", "8", QStringLiteral("زهرا"), "", ""),
             row("12", "1", QStringLiteral("زهرا"), "1335", ""),
             row("12", "2", QStringLiteral("مریم"), "", "9"), row("12", "3", QStringLiteral("علی"), "", "")});
        QCOMPARE(refused.size(), 4);
        QCOMPARE(refused.value(0), QStringLiteral("در سطر 5 برای پرسنل مورد نظر پدر معرفی شده است."));
        QVERIFY(refused.value(1).startsWith(QStringLiteral("در سطر 6 کد نسبت ")));
        QVERIFY(refused.value(2).startsWith(QStringLiteral("در سطر 7 ")));
        QVERIFY(refused.value(3).startsWith(QStringLiteral("در سطر 8 کد تحصیلات ")));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Name || '=' || Index_Relation, ' ' ORDER BY Id) FROM"
                                      " Tbl_Loan_PersonnelRelatives")),
                 QStringLiteral("محمد=0 علی=3"));
    }
};

QTEST_MAIN(tst_PersonnelImport)
#include "tst_personnelimport.moc"
