#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// Sale processes on the server: a process and its steps saved at once, the rules of a process in use for
// every writer, the step window's save, the users' rights per process and form, and the sale documents
// those rights hide. Company 1 has four forms: 10 a normal form, 11 a sale invoice, 12 a return invoice, 13 a
// warehouse form; company 2 has form 20.
class tst_SaleProcesses : public QObject
{
    Q_OBJECT

    // Admin may give process rights (3078 with 3173) and is named like nobody special; Editor edits processes
    // without the access right; Clerk has access rows only; Manager is named "مدیر" with no right at all.
    static constexpr int Admin = 2, Editor = 3, Clerk = 4, Manager = 5, NoRight = 6, Other = 7;
    const QString Password = QStringLiteral("Pass 1234!");

    // Sal.SP_SaveProcess as the connected user, for company 1 unless told: empty when it went through (the
    // new RecNo in recNo), else the server's message.
    static QString save(int recNo, const QString &code, const QString &name, const QString &forms,
                        int type = 1, int startForm = 0, int startProcess = 0, int active = 1,
                        int *saved = nullptr, int company = 1)
    {
        QString value;
        const QString error = fUserMessage(
            QStringLiteral(
                "SELECT Sal.SP_SaveProcess(?, ?, ?, ?, NULL, NULL, ?, ?, ?, NULL, NULL, 1, ?, 1, 0,"
                " NULL, ?::integer[], '{}', Main.Fun_RecordVersion('sal.process', ?, ARRAY[?::text]))"),
            {company, recNo, code, name, type, startForm, startProcess, active, forms, company, recNo},
            &value);
        if (saved) *saved = value.toInt();
        return error;
    }

    // The steps of a process as "form:priority:conf:cancel:finish" in priority order.
    static QString steps(int process)
    {
        return fValue(
            QStringLiteral("SELECT string_agg(concat_ws(':', RefForm, Priority, Conf, Cancel, Finish), ' '"
                           " ORDER BY Priority) FROM Sal.Tbl_ProcessForm WHERE Company = 1"
                           " AND RefProcess = ?"),
            {process});
    }

    static QString as(int user, const QString &sql, const QVariantList &values = {})
    {
        const QString error = fConnectAs(user == Other ? 2 : 1, user, QStringLiteral("Pass 1234!"));
        if (!error.isEmpty()) return error;
        QString value;
        const QString refusal = fUserMessage(sql, values, &value);
        return refusal.isEmpty() ? value : refusal;
    }

    // A process made by the installation role with its steps, for the fixtures.
    static int process(const QString &code, const QString &name, const QString &forms, int company = 1)
    {
        return fValue(QStringLiteral("SELECT Sal.SP_SaveProcess(?, 0, ?, ?, NULL, NULL, 1, NULL, NULL, NULL,"
                                     " NULL, 1, 1, 1, 0, NULL, ?::integer[], '{}')"),
                      {company, code, name, forms})
            .toInt();
    }

    // A sale document of a process, with a row and a factor.
    static bool document(int recNo, int process, int company = 1)
    {
        return fRun(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess, RefForm)"
                                   " VALUES (?, ?, ?, 10)"),
                    {company, recNo, process}) &&
               fRun(QStringLiteral(
                        "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo) VALUES (?, ?, ?)"),
                    {company, recNo * 10, recNo}) &&
               fRun(QStringLiteral(
                        "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo) VALUES (?, ?, ?)"),
                    {company, recNo, recNo});
    }

    // The users' rights on a step, written by the installation role.
    static bool access(int process, int form, const QString &rows)
    {
        return fRun(
            QStringLiteral("SELECT Sal.SP_SaveProcessAccess(1, ?, ?, ?::jsonb, Main.Fun_RecordVersion("
                           "'sal.processaccess', 1, ARRAY[?::text, ?::text]))"),
            {process, form, rows, process, form});
    }

    static bool clearDocuments()
    {
        return fRun(QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong; DELETE FROM Sal.Tbl_DetailDocument;"
                                   " DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_HeadSalePrice;"
                                   " DELETE FROM Sal.Tbl_ProcessAccess; DELETE FROM Sal.Tbl_ProcessForm;"
                                   " DELETE FROM Sal.Tbl_DefineProcess"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'a'), (2, 'b')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES"
            " (1, 10, '010', 'پیش فاکتور', 3001, 1), (1, 11, '011', 'فاکتور فروش', 3002, 2),"
            " (1, 12, '012', 'فاکتور برگشت', 3003, 3), (1, 13, '013', 'حواله انبار', 1101, NULL),"
            " (2, 20, '020', 'پیش فاکتور', 3001, 1)")));
        const QList<int> processRights{3076, 3077, 3078, 3079};
        pAddUser(Admin, QStringLiteral("سرپرست فروش"), Password, processRights + QList<int>{3173, 3085});
        pAddUser(Editor, QStringLiteral("ویرایشگر"), Password, processRights);
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        pAddUser(Manager, QStringLiteral("مدیر"), Password);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        pAddUser(Other, QStringLiteral("شرکت دیگر"), Password, processRights + QList<int>{3173}, 2);
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(clearDocuments());
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // The chain's order: new forms follow in the order given, a form left out loses its step, the others
    // close the gap, and a form chosen again comes last.
    void stepsFollowTheChosenForms()
    {
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        int p = 0;
        QCOMPARE(save(0, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11,13}"), 1, 0, 0,
                      1, &p),
                 QString());
        QVERIFY(p > 0);
        QCOMPARE(steps(p), QStringLiteral("10:1:0:0:0 11:2:0:0:0 13:3:0:0:0"));
        QCOMPARE(save(p, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,13}")),
                 QString());
        QCOMPARE(steps(p), QStringLiteral("10:1:0:0:0 13:2:0:0:0"));
        QCOMPARE(save(p, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{11,10,13}")),
                 QString());
        QCOMPARE(steps(p), QStringLiteral("10:1:0:0:0 13:2:0:0:0 11:3:0:0:0"));
        QCOMPARE(save(p, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{}")), QString());
        QCOMPARE(steps(p), QString());
    }

    void saveRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("forms");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << ""
                                 << "الف"
                                 << "{10}" << 1 << "لطفا کد را وارد کنيد.";
        QTest::newRow("two digits") << "12"
                                    << "الف"
                                    << "{10}" << 1 << "فرمت استاندارد کد 3 رقمي مي باشد.";
        QTest::newRow("not digits") << "1a2"
                                    << "الف"
                                    << "{10}" << 1 << "فرمت استاندارد کد 3 رقمي مي باشد.";
        QTest::newRow("no title") << "002"
                                  << " "
                                  << "{10}" << 1 << "لطفا عنوان را وارد کنيد.";
        QTest::newRow("same code") << "001"
                                   << "دیگر"
                                   << "{10}" << 1 << "کد تکراري مي باشد";
        QTest::newRow("same title") << "002"
                                    << "فروش"
                                    << "{10}" << 1 << "عنوان تکراري مي باشد";
        QTest::newRow("no type") << "002"
                                 << "الف"
                                 << "{10}" << 3 << "لطفا نوع فرآيند را وارد کنيد.";
        // A form of another company is refused with the header, which is never left saved alone.
        QTest::newRow("other company's form") << "002"
                                              << "الف"
                                              << "{10,20}" << 1 << "فرم فروش انتخابی وجود ندارد.";
    }

    void saveRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, forms);
        QFETCH(int, type);
        QFETCH(QString, message);
        QVERIFY(process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10}")) > 0);
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        QCOMPARE(save(0, code, name, forms, type), message);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineProcess")), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_ProcessForm")), QStringLiteral("1"));
    }

    // Two editors saving a new process of one code at once: the second waits for the first and is refused;
    // the unique indexes hold the installation role's direct writes too.
    void uniqueCodesAndRows()
    {
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        QVERIFY(fExecSQL(QStringLiteral("BEGIN")));
        QCOMPARE(save(0, QStringLiteral("005"), QStringLiteral("اول"), QStringLiteral("{10}")), QString());
        const QString second = fSecondSessionAfterWait(
            1, Admin, Password,
            QStringLiteral(
                "SELECT Sal.SP_SaveProcess(1, 0, '005', 'دوم', NULL, NULL, 1, NULL, NULL, NULL, NULL, 1,"
                " 1, 1, 0, NULL, '{11}', '{}')"),
            [] { return fExecSQL(QStringLiteral("COMMIT")); });
        QVERIFY2(second.contains(QStringLiteral("کد تکراري مي باشد")), qPrintable(second));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(ProcessName, ',') FROM Sal.Tbl_DefineProcess")),
                 QStringLiteral("اول"));
        const QString p = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineProcess"));
        QVERIFY(access(p.toInt(), 10, QStringLiteral("[{\"RefUser\": 4}]")));
        for (const QString &sql :
             {QStringLiteral("INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName)"
                             " VALUES (1, 990, '005', 'دیگر')"),
              QStringLiteral("INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName)"
                             " VALUES (1, 991, '006', 'اول')"),
              QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority)"
                             " VALUES (1, 990, %1, 10, 5)")
                  .arg(p),
              QStringLiteral(
                  "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser)"
                  " VALUES (1, 990, %1, 10, 4)")
                  .arg(p)})
            QVERIFY2(!fRun(sql), qPrintable(sql));
    }

    // The code length is the company's setting: with four digits "001" is refused and "0001" taken.
    void codeLengthOfTheSettings()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, SalLenProcess) VALUES (1, 4)"
                                " ON CONFLICT (Company) DO UPDATE SET SalLenProcess = 4")));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        QCOMPARE(save(0, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10}")),
                 QStringLiteral("فرمت استاندارد کد 4 رقمي مي باشد."));
        QCOMPARE(save(0, QStringLiteral("0001"), QStringLiteral("فروش"), QStringLiteral("{10}")), QString());
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET SalLenProcess = NULL WHERE Company = 1")));
    }

    // A sale process starts from normal forms or return invoices, a return process from normal forms or sale
    // invoices; with a start process named, only from its steps.
    void startFormFitsTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("startForm");
        QTest::addColumn<bool>("startProcess");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("sale from a normal form") << 1 << 10 << false << true;
        QTest::newRow("sale from a return invoice") << 1 << 12 << false << true;
        QTest::newRow("sale from a sale invoice") << 1 << 11 << false << false;
        QTest::newRow("return from a sale invoice") << 2 << 11 << false << true;
        QTest::newRow("return from a return invoice") << 2 << 12 << false << false;
        QTest::newRow("return from a step of the start process") << 2 << 11 << true << true;
        QTest::newRow("return from a form outside the start process") << 2 << 10 << true << false;
    }

    void startFormFitsTheType()
    {
        QFETCH(int, type);
        QFETCH(int, startForm);
        QFETCH(bool, startProcess);
        QFETCH(bool, accepted);
        const int start = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{11,13}"));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        const QString error = save(0, QStringLiteral("002"), QStringLiteral("برگشت"), QStringLiteral("{12}"),
                                   type, startForm, startProcess ? start : 0);
        QCOMPARE(error.isEmpty(), accepted);
        if (!accepted) QCOMPARE(error, QStringLiteral("فرم شروع با نوع و فرآيند شروع سازگار نیست."));
    }

    // The step window saves order and operations at once; priorities may swap in one save; close never
    // stays on an invoice step, whoever writes it.
    void stepWindowSave()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11,12}"));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        // The window's save, with the process's version as read now.
        const QString call =
            QStringLiteral("SELECT Sal.SP_SaveProcessSteps(1, ?, ?::integer[], ?::integer[],"
                           " ?::integer[], ?::integer[], Main.Fun_RecordVersion('sal.process',"
                           " 1, ARRAY[?::text]))");
        QCOMPARE(fUserMessage(call, {p, QStringLiteral("{11,10,12}"), QStringLiteral("{10,11}"),
                                     QStringLiteral("{12}"), QStringLiteral("{10,11,12}"), p}),
                 QString());
        QCOMPARE(steps(p), QStringLiteral("11:1:1:0:0 10:2:1:0:1 12:3:0:1:0"));
        // Not the process's steps: the window showed an older chain.
        QCOMPARE(fUserMessage(call, {p, QStringLiteral("{11,10}"), QStringLiteral("{}"), QStringLiteral("{}"),
                                     QStringLiteral("{}"), p}),
                 QStringLiteral("مراحل فرآیند تغییر کرده است؛ پنجره را دوباره باز کنید."));
        QCOMPARE(fUserMessage(call, {p, QStringLiteral("{11,10,10}"), QStringLiteral("{}"),
                                     QStringLiteral("{}"), QStringLiteral("{}"), p}),
                 QStringLiteral("مراحل فرآیند تغییر کرده است؛ پنجره را دوباره باز کنید."));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Finish = 1")));
        QCOMPARE(steps(p), QStringLiteral("11:1:1:0:0 10:2:1:0:1 12:3:0:1:0"));
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Priority = 1 WHERE RefForm = 12")));
    }

    // A process named by a sale document keeps its code, titles, type, start and steps, for the save
    // function and for direct SQL of the installation role alike, and is not deleted; it may be deactivated
    // and its reservation changed. One named only by a price declaration may change but is not deleted.
    void processInUse()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        QVERIFY(document(1, p));
        const QString used = QStringLiteral(
            "از فرآیند انتخابی در اسناد فروش استفاده شده است و کد، عنوان، توضیحات، نوع، سرور، فرآیند"
            " شروع، فرم شروع و مراحل آن قابل تغییر نیست.");
        QCOMPARE(fConnectAs(1, Admin, Password), QString());
        QCOMPARE(save(p, QStringLiteral("002"), QStringLiteral("فروش"), QStringLiteral("{10,11}")), used);
        QCOMPARE(save(p, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"), 2), used);
        // The header's allowed change and the steps' forbidden one fail together.
        QCOMPARE(save(p, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10}"), 1, 0, 0, 0),
                 used);
        QCOMPARE(fValue(QStringLiteral("SELECT IsActive FROM Sal.Tbl_DefineProcess WHERE RecNo = ?"), {p}),
                 QStringLiteral("1"));
        QCOMPARE(
            save(p, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"), 1, 0, 0, 0),
            QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Sal.SP_SaveProcessSteps(1, ?, '{11,10}', '{}', '{}', '{}',"
                                        " Main.Fun_RecordVersion('sal.process', 1, ARRAY[?::text]))"),
                         {p, p}),
            used);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteProcess(1, ?)"), {p}),
                 QStringLiteral("از فرآیند انتخابی در اسناد فروش استفاده شده است."));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT IsActive || '/' || ReserveStatus FROM Sal.Tbl_DefineProcess"
                                       " WHERE RecNo = ?"),
                        {p}),
                 QStringLiteral("0/1"));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET ReserveStatus = 2, RefFormRsv = 10,"
                                    " IsActive = 1, ImageIndex = 22")));
        for (const QString &sql :
             {QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET ProcessCode = '009'"),
              QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefStartForm = 12"),
              QStringLiteral("DELETE FROM Sal.Tbl_DefineProcess"),
              QStringLiteral("DELETE FROM Sal.Tbl_ProcessForm"),
              QStringLiteral("UPDATE Sal.Tbl_ProcessForm SET Conf = 1"),
              QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority)"
                             " VALUES (1, 999, %1, 12, 3)")
                  .arg(p)})
            QVERIFY2(!fRun(sql), qPrintable(sql));
        QCOMPARE(steps(p), QStringLiteral("10:1:0:0:0 11:2:0:0:0"));

        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong; DELETE FROM Sal.Tbl_DetailDocument;"
                                    " DELETE FROM Sal.Tbl_HeadDocument")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                                "EndFiscalYear) VALUES (9401, 1, '1403/01/01', '1403/12/30') ON CONFLICT DO "
                                "NOTHING;")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, "
                           "StartDate, RefValuta, RefIssuant, RefProcess) VALUES (1, 1, '1403/01/01', 1, "
                           "'1403/01/02', 1, 1, ?)"),
            {p}));
        QCOMPARE(fConnectAs(1, Admin, Password), QString());
        QCOMPARE(save(p, QStringLiteral("002"), QStringLiteral("فروش دوم"), QStringLiteral("{10}")),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteProcess(1, ?)"), {p}),
                 QStringLiteral("از فرآیند انتخابی در اعلامیه قیمت استفاده شده است."));
    }

    // A form a process names as its start, contract or reservation form is in use like a step.
    void formsNamedByAProcessStay()
    {
        QVERIFY(fValue(QStringLiteral(
                           "SELECT Sal.SP_SaveProcess(1, 0, '001', 'فروش', NULL, NULL, 1, 12, NULL, 11,"
                           " 13, 1, 1, 1, 0, NULL, '{10}', '{}')"))
                    .toInt() > 0);
        for (const int form : {11, 12, 13})
            QVERIFY2(!fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = ?"),
                           {form}),
                     qPrintable(QString::number(form)));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm WHERE Company = 1")),
                 QStringLiteral("4"));
    }

    // A delete takes the steps and the access rows along, all in one transaction.
    void deleteTakesStepsAndAccess()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        const int q = process(QStringLiteral("002"), QStringLiteral("برگشت"), QStringLiteral("{12}"));
        QVERIFY(access(p, 10, QStringLiteral("[{\"RefUser\": 4, \"IsView\": 1}]")));
        QVERIFY(access(q, 12, QStringLiteral("[{\"RefUser\": 4, \"IsView\": 1}]")));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteProcess(1, ?)"), {p}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT RefProcess::text, ',') FROM"
                                       " (SELECT RecNo AS RefProcess FROM Sal.Tbl_DefineProcess UNION ALL"
                                       " SELECT RefProcess FROM Sal.Tbl_ProcessForm UNION ALL"
                                       " SELECT RefProcess FROM Sal.Tbl_ProcessAccess) r")),
                 QString::number(q));
    }

    // Every writing function asks its right of the session's own user; no user's role writes the tables
    // itself, whatever rights it holds or settings it makes; another company's rows are out of reach.
    void rightsHeldByTheServer_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::newRow("new without 3077")
            << int(NoRight)
            << "SELECT Sal.SP_SaveProcess(1, 0, '003', 'ج', NULL, NULL, 1, NULL, NULL,"
               " NULL, NULL, 1, 1, 1, 0, NULL, '{10}', '{}')";
        QTest::newRow("edit without 3078")
            << int(Clerk)
            << "SELECT Sal.SP_SaveProcess(1, %1, '001', 'فروش', NULL, NULL, 1, NULL,"
               " NULL, NULL, NULL, 1, 0, 1, 0, NULL, '{10}', '{}')";
        QTest::newRow("delete without 3079") << int(Clerk) << "SELECT Sal.SP_DeleteProcess(1, %1)";
        QTest::newRow("steps without 3078")
            << int(Clerk) << "SELECT Sal.SP_SaveProcessSteps(1, %1, '{10}', '{10}', '{}', '{}')";
        QTest::newRow("access without 3173") << int(Editor)
                                             << "SELECT Sal.SP_SaveProcessAccess(1, %1, 10,"
                                                " '[{\"RefUser\": 4, \"IsView\": 1}]')";
        QTest::newRow("access list without 3078")
            << int(Clerk) << "SELECT * FROM Sal.Fun_ProcessAccessList(1, %1, 10)";
        QTest::newRow("process icon without 3078")
            << int(Clerk) << "SELECT Sal.SP_SetImageIndex(1, 'Sal.Tbl_DefineProcess', %1, 22)";
        QTest::newRow("form icon without 3085")
            << int(Editor) << "SELECT Sal.SP_SetImageIndex(1, 'Sal.Tbl_DefineForm', 10, 22)";
        for (const int user : {int(Admin), int(NoRight)}) {
            const QByteArray who = user == Admin ? "every right" : "no right";
            QTest::newRow(QByteArray(QByteArray("insert process, ") + who).constData())
                << user
                << "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode) VALUES (1, 99, '099')";
            QTest::newRow(QByteArray(QByteArray("update process, ") + who).constData())
                << user << "UPDATE Sal.Tbl_DefineProcess SET ImageIndex = 30";
            QTest::newRow(QByteArray(QByteArray("delete process, ") + who).constData())
                << user << "DELETE FROM Sal.Tbl_DefineProcess";
            QTest::newRow(QByteArray(QByteArray("insert step, ") + who).constData())
                << user
                << "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm) VALUES (1, 99, %1, "
                   "12)";
            QTest::newRow(QByteArray(QByteArray("update step, ") + who).constData())
                << user << "UPDATE Sal.Tbl_ProcessForm SET Conf = 1";
            QTest::newRow(QByteArray(QByteArray("delete step, ") + who).constData())
                << user << "DELETE FROM Sal.Tbl_ProcessForm";
            QTest::newRow(QByteArray(QByteArray("insert access, ") + who).constData())
                << user
                << "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView)"
                   " VALUES (1, 99, %1, 10, 6, 1)";
            QTest::newRow(QByteArray(QByteArray("update access, ") + who).constData())
                << user << "UPDATE Sal.Tbl_ProcessAccess SET IsView = 1";
            QTest::newRow(QByteArray(QByteArray("delete access, ") + who).constData())
                << user << "DELETE FROM Sal.Tbl_ProcessAccess";
            QTest::newRow(QByteArray(QByteArray("insert factor, ") + who).constData())
                << user << "INSERT INTO Sal.Tbl_DetailBelong (Company, RefRecNo) VALUES (1, 1)";
        }
    }

    void rightsHeldByTheServer()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10}"));
        QVERIFY(access(p, 10, QStringLiteral("[{\"RefUser\": 4}]")));
        const QString before = fValue(QStringLiteral(
            "SELECT (SELECT string_agg(concat_ws(':', RecNo, ProcessCode, IsActive, ImageIndex), ',')"
            " FROM Sal.Tbl_DefineProcess) || '|' || steps || '|' || (SELECT string_agg(concat_ws(':', "
            "RefUser,"
            " IsView), ',') FROM Sal.Tbl_ProcessAccess) || '|' || (SELECT count(*) FROM Sal.Tbl_DetailBelong)"
            " || '|' || (SELECT coalesce(ImageIndex, 0) FROM Sal.Tbl_DefineForm WHERE RecNo = 10)"
            " FROM (SELECT string_agg(concat_ws(':', RefForm, Conf), ',') AS steps FROM Sal.Tbl_ProcessForm) "
            "s"));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        for (const bool settings : {false, true}) {
            if (settings)
                QCOMPARE(
                    fUserMessage(QStringLiteral(
                        "SELECT set_config('tarvanel.company', '1', false), set_config('tarvanel.rules_off',"
                        " 'TableRights.sal.tbl_defineprocess,Sal.ProcessInUse', false)")),
                    QString());
            QVERIFY2(!fUserMessage(sql.contains(u"%1") ? sql.arg(p) : sql).isEmpty(), qPrintable(sql));
        }
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT (SELECT string_agg(concat_ws(':', RecNo, ProcessCode, IsActive, ImageIndex), ',')"
                " FROM Sal.Tbl_DefineProcess) || '|' || steps || '|' || (SELECT string_agg(concat_ws(':',"
                " RefUser, IsView), ',') FROM Sal.Tbl_ProcessAccess) || '|' || (SELECT count(*) FROM"
                " Sal.Tbl_DetailBelong) || '|' || (SELECT coalesce(ImageIndex, 0) FROM Sal.Tbl_DefineForm"
                " WHERE RecNo = 10) FROM (SELECT string_agg(concat_ws(':', RefForm, Conf), ',') AS steps"
                " FROM Sal.Tbl_ProcessForm) s")),
            before);
    }

    // Another company's processes, steps and access rows are invisible and out of reach of its functions.
    void otherCompanyOutOfReach()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10}"));
        QVERIFY(access(p, 10, QStringLiteral("[{\"RefUser\": 4, \"IsView\": 1}]")));
        QVERIFY(document(1, p));
        QCOMPARE(as(Other,
                    QStringLiteral("SELECT (SELECT count(*) FROM Sal.Tbl_DefineProcess) + (SELECT count(*)"
                                   " FROM Sal.Tbl_ProcessForm) + (SELECT count(*) FROM Sal.Tbl_ProcessAccess)"
                                   " + (SELECT count(*) FROM Sal.Tbl_HeadDocument) + (SELECT count(*) FROM"
                                   " Sal.Tbl_DetailBelong)")),
                 QStringLiteral("0"));
        // Its functions act on the session's company, whatever company they are given.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteProcess(1, ?)"), {p}),
                 QStringLiteral("فرآیند انتخابی وجود ندارد."));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT Sal.SP_SaveProcessSteps(1, ?, '{10}', '{10}', '{}', '{}')"), {p}),
                 QStringLiteral("فرآیند انتخابی وجود ندارد."));
        QCOMPARE(as(Other, QStringLiteral("SELECT Sal.Fun_ProcessRight(?, 10, 'view')"), {p}),
                 QStringLiteral("false"));
        QCOMPARE(as(Other, QStringLiteral("SELECT Sal.Fun_ProcessUse(1, ?)"), {p}), QStringLiteral("0"));
        int saved = 0;
        QCOMPARE(save(0, QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{20}"), 1, 0, 0, 1,
                      &saved, 1),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT Company FROM Sal.Tbl_DefineProcess WHERE RecNo = ?"), {saved}),
                 QStringLiteral("2"));
    }

    // The process rights of a user are its rows per form; a process administrator is known by its rights
    // (3078 with 3173), not by its name, and holds every right of every step of its company.
    void processRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("held");
        QTest::newRow("clerk views form 10") << int(Clerk) << 10 << "view" << true;
        QTest::newRow("clerk inserts on form 10") << int(Clerk) << 10 << "insert" << true;
        QTest::newRow("clerk does not edit on form 10") << int(Clerk) << 10 << "edit" << false;
        QTest::newRow("clerk confirms on form 11") << int(Clerk) << 11 << "confirm" << true;
        QTest::newRow("clerk does not view form 11") << int(Clerk) << 11 << "view" << false;
        QTest::newRow("clerk views the process") << int(Clerk) << 0 << "view" << true;
        QTest::newRow("clerk unconfirms the process nowhere") << int(Clerk) << 0 << "unconfirm" << false;
        QTest::newRow("not a step") << int(Clerk) << 12 << "insert" << false;
        QTest::newRow("administrator deletes") << int(Admin) << 11 << "delete" << true;
        QTest::newRow("administrator, not a step") << int(Admin) << 12 << "view" << false;
        QTest::newRow("editor without 3173") << int(Editor) << 10 << "view" << false;
        QTest::newRow("named manager") << int(Manager) << 10 << "view" << false;
        QTest::newRow("no right") << int(NoRight) << 10 << "view" << false;
    }

    void processRights()
    {
        QFETCH(int, user);
        QFETCH(int, form);
        QFETCH(QString, right);
        QFETCH(bool, held);
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        QVERIFY(access(
            p, 10, QStringLiteral("[{\"RefUser\": 4, \"IsView\": 1, \"IsInsert\": 1}, {\"RefUser\": 6}]")));
        QVERIFY(access(p, 11, QStringLiteral("[{\"RefUser\": 4, \"IsOK\": 1}]")));
        QCOMPARE(
            as(user, QStringLiteral("SELECT Sal.Fun_ProcessRight(?, nullif(?, 0), ?)"), {p, form, right}),
            held ? QStringLiteral("true") : QStringLiteral("false"));
    }

    // The access window lists each active user of the company once, with its row or all off, but neither a
    // process administrator nor an inactive user (whose rows stay); saving twice leaves one row a user.
    void accessRows()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        const QString list = QStringLiteral(
            "SELECT string_agg(concat_ws(':', RefUser, IsView, IsInsert, IsOK), ' ' ORDER BY RefUser)"
            " FROM Sal.Fun_ProcessAccessList(1, ?, 10)");
        QCOMPARE(as(Admin, list, {p}), QStringLiteral("3:0:0:0 4:0:0:0 5:0:0:0 6:0:0:0"));
        const QString write =
            QStringLiteral("SELECT Sal.SP_SaveProcessAccess(1, ?, 10, ?::jsonb,"
                           " Main.Fun_RecordVersion('sal.processaccess', 1, ARRAY[?::text, '10']))");
        const QString rows =
            QStringLiteral("[{\"RefUser\": 4, \"IsView\": 1, \"IsOK\": 1}, {\"RefUser\": 5}]");
        QCOMPARE(fUserMessage(write, {p, rows, p}), QString());
        QCOMPARE(fUserMessage(write, {p, rows, p}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_ProcessAccess")), QStringLiteral("2"));
        QCOMPARE(as(Admin, list, {p}), QStringLiteral("3:0:0:0 4:1:0:1 5:0:0:0 6:0:0:0"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveProcessAccess(1, ?, 12, '[]')"), {p}),
                 QStringLiteral("فرم انتخابی از مراحل فرآیند نیست."));
        QCOMPARE(fUserMessage(write, {p, QStringLiteral("[{\"RefUser\": 7, \"IsView\": 1}]"), p}),
                 QStringLiteral("کاربر انتخابی وجود ندارد."));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Main_DefineUser SET Active = 0 WHERE Company = 1 AND UserID = 4")));
        QCOMPARE(as(Admin, list, {p}), QStringLiteral("3:0:0:0 5:0:0:0 6:0:0:0"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Main_DefineUser SET Active = 1 WHERE Company = 1 AND UserID = 4")));
        QCOMPARE(as(Admin, list, {p}), QStringLiteral("3:0:0:0 4:1:0:1 5:0:0:0 6:0:0:0"));
    }

    // Sale documents, their rows and factors of a process the user may not view are hidden from that user;
    // a process administrator sees them all; documents naming no process stay readable.
    void documentsOfHiddenProcesses_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("seen");
        QTest::newRow("viewer of one process") << int(Clerk) << "1,3|10,30|1,3";
        QTest::newRow("administrator") << int(Admin) << "1,2,3|10,20,30|1,2,3";
        QTest::newRow("named manager") << int(Manager) << "3|30|3";
        QTest::newRow("no view") << int(NoRight) << "3|30|3";
    }

    void documentsOfHiddenProcesses()
    {
        QFETCH(int, user);
        QFETCH(QString, seen);
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        const int q = process(QStringLiteral("002"), QStringLiteral("برگشت"), QStringLiteral("{10}"));
        // The clerk views one form of p only, and holds only an insert right on q.
        QVERIFY(access(p, 11, QStringLiteral("[{\"RefUser\": 4, \"IsView\": 1}]")));
        QVERIFY(access(
            q, 10, QStringLiteral("[{\"RefUser\": 4, \"IsInsert\": 1}, {\"RefUser\": 6, \"IsInsert\": 1}]")));
        QVERIFY(document(1, p));
        QVERIFY(document(2, q));
        QVERIFY(document(3, 0));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefProcess = NULL WHERE RecNo = 3")));
        QCOMPARE(
            as(user,
               QStringLiteral(
                   "SELECT (SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM Sal.Tbl_HeadDocument)"
                   " || '|' || (SELECT string_agg(DRecNo::text, ',' ORDER BY DRecNo) FROM"
                   " Sal.Tbl_DetailDocument) || '|' || (SELECT string_agg(RefRecNo::text, ','"
                   " ORDER BY RefRecNo) FROM Sal.Tbl_DetailBelong)")),
            seen);
        // What a process is used by is known whatever the user sees.
        QCOMPARE(as(user, QStringLiteral("SELECT Sal.Fun_ProcessUse(1, ?)"), {q}), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_SaleProcesses)
#include "tst_saleprocesses.moc"
