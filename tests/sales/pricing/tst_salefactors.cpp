#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // every right of the factor windows, company 1
constexpr int NoRight = 4;  // only the menu items
constexpr int Stranger = 5; // every right, company 2
constexpr int Viewer = 6;   // groups and factors, but no right on conditions
const QList<int> Rights{3062, 3063, 3064, 3065, 3066, 3067, 3068, 3069, 3070, 3118, 3119, 3120, 3121};

// Company 1: rial group 1 ("1", goods and services) and quantity group 2 ("2", goods); factors 1 VAT
// (relation 1, a percentage of the row), 2 a goods discount (relation 2, an amount per row), 3 a gift
// (quantity, relation 2), 4 a spare rial factor; goods items 1 and 2, warehouse 500. Company 2: group 1 and
// factor 1.
const QString Fixture = QStringLiteral(
    "DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_HeadClause; DELETE FROM Sal.Tbl_DefineBelong;"
    " DELETE FROM Sal.Tbl_DefineGroupBelong; DELETE FROM Tbl_Clr_DefineObject;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
    " (1, 1, '1000001', 'پیچ', 101), (1, 2, '1000002', 'مهره', 101);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) VALUES (1, 1, '1', 'کسور و اضافات', 2, 4), (1, 2, '2', 'جوایز', 1, 1),"
    " (2, 1, '1', 'کسور', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexCalType, IndexRelation, IndexValue, IndexSpecial, IndexDocumentUse) VALUES"
    " (1, 1, 1, '101', 'مالیات بر ارزش افزوده', 10, 2, 1, 2, 2, 1),"
    " (1, 2, 1, '102', 'تخفیف کالا', 1, 2, 2, 1, 1, 1),"
    " (1, 3, 2, '201', 'اشانتیون', 1, 2, 2, 1, 1, 1),"
    " (1, 4, 1, '103', 'هزینه حمل', 2, 1, 1, 1, 1, 2),"
    " (2, 1, 1, '101', 'مالیات دیگر', 10, 2, 1, 2, 2, 1);"
    "SELECT dbo.ManageDuplicatePK(c, 'Sal', t) FROM unnest(ARRAY[1, 2]) c,"
    " unnest(ARRAY['Tbl_DefineGroupBelong', 'Tbl_DefineBelong']) t;");

// A sale document of company 1 dated `date` whose row of item 1 carries factor `belong`.
QString fDocumentWith(int recNo, const QString &date, int belong)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
               " IndexStatus, DocumentDate) VALUES (1, %1, '1402/01/01', %1, 3002, 1, '%2');"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
               " DIndexStatus) VALUES (1, %1, %1, 1, 1, 1, 1);"
               "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType,"
               " AmountBelong) VALUES (1, %1, %1, %1, %3, 1, 10)")
        .arg(recNo)
        .arg(date)
        .arg(belong);
}

QJsonObject fTier(double low, double high, const QString &amount, const QJsonObject &more = {})
{
    QJsonObject tier = more;
    tier.insert(QStringLiteral("Low"), low);
    tier.insert(QStringLiteral("High"), high);
    tier.insert(QStringLiteral("Amount"), amount);
    return tier;
}

// An item naming `ref` (goods of kind 1 unless said), its tiers; a saved item keeps its DRecNo.
QJsonObject fItem(const QJsonValue &ref, const QJsonArray &tiers, const QJsonValue &drecno = QJsonValue())
{
    QJsonObject item{
        {QStringLiteral("Ref"), ref}, {QStringLiteral("Tiers"), tiers}, {QStringLiteral("DRecNo"), drecno}};
    if (!ref.isNull()) item.insert(QStringLiteral("KindOfService"), 1);
    return item;
}

QString fJson(const QJsonArray &items)
{
    return QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
}

// The window's save, a stored condition with its version as read now.
const QString SaveSql = QStringLiteral("SELECT Sal.SP_SaveClause(a.c, a.r, a.b, a.t, a.s, a.e, a.k, a.u, "
                                       "a.i, Main.Fun_RecordVersion('sal.clause', a.c,"
                                       " ARRAY[a.r::text])) FROM (SELECT ?::integer, ?::integer, ?::integer, "
                                       "?::text, ?::text, ?::text, ?::integer,"
                                       " ?::integer, ?::jsonb) a(c, r, b, t, s, e, k, u, i)");

// Saves a condition as the connected user: the server's message, or empty (its key into recNo).
QString fSave(int recNo, int belong, const QString &start, const QString &end, const QJsonArray &items,
              int base = 2, int company = 1, QString *key = nullptr)
{
    return fUserMessage(SaveSql,
                        {company, recNo, belong, QStringLiteral("شرط"), start, end, base,
                         QVariant(QMetaType(QMetaType::Int)), fJson(items)},
                        key);
}

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error();
}

// A user's direct statement inside a transaction rolled back: the server's message, or "rows N".
QString fUserStatement(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.exec(QStringLiteral("BEGIN"));
    QString outcome;
    if (q.exec(sql)) {
        outcome = QStringLiteral("rows %1").arg(q.numRowsAffected());
    } else {
        outcome = q.lastError().databaseText().section(u'\n', 0, 0);
        outcome.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    }
    QSqlQuery(QSqlDatabase::database(Connection::Main)).exec(QStringLiteral("ROLLBACK"));
    return outcome;
}

const QString Held = QStringLiteral(
    "SELECT concat_ws(' | ',"
    " (SELECT jsonb_agg(to_jsonb(g) ORDER BY g.Company, g.RecNo) FROM Sal.Tbl_DefineGroupBelong g),"
    " (SELECT jsonb_agg(to_jsonb(b) ORDER BY b.Company, b.RecNo) FROM Sal.Tbl_DefineBelong b),"
    " (SELECT jsonb_agg(to_jsonb(h) ORDER BY h.Company, h.RecNo) FROM Sal.Tbl_HeadClause h),"
    " (SELECT jsonb_agg(to_jsonb(i) ORDER BY i.Company, i.DRecNo) FROM Sal.Tbl_DetailClause i),"
    " (SELECT jsonb_agg(to_jsonb(t) ORDER BY t.Company, t.RecNo) FROM Sal.Tbl_DetailStepwise t))");
} // namespace

// Sale factors on the server: groups and factors held once used, dated conditions that do not overlap,
// tiers that do not overlap for amount factors, conditions saved and deleted whole under their rights, and
// each company's definitions its own.
class tst_SaleFactors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                "'یک'), (2, 'دو') ON CONFLICT DO NOTHING;"
                                "INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar,"
                                " Active) VALUES (1, 500, '01', 'انبار یک', 1) ON CONFLICT DO NOTHING")));
        pAddUser(Clerk, QStringLiteral("کارشناس فروش"), Password, Rights);
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {3062, 3063, 3067});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, Rights, 2);
        pAddUser(Viewer, QStringLiteral("تعریف عوامل"), Password, {3064, 3065, 3066, 3068, 3069, 3070});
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
        QVERIFY(fRunAsSteps(Fixture));
    }

    // A first administrator of a new company holds every right of the factor windows.
    void administratorHoldsTheRights()
    {
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY RecNo) FROM "
                                  "Main.Tbl_SystemActionForms WHERE RecNo IN (3064, 3065, 3066, 3068, 3069,"
                                  " 3070, 3118, 3119, 3120, 3121)")),
            QStringLiteral("3064,3065,3066,3068,3069,3070,3118,3119,3120,3121"));
    }

    // Groups and factors as a clerk writes them by hand: what each rule refuses, and what stays open.
    void definitionRules_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("outcome"); // the start of the server's message, or "rows N"
        const QString used = fDocumentWith(100, QStringLiteral("1402/03/10"), 2);
        const QString clause = QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase)"
            " VALUES (1, 1, 2, '1402/01/01', '1402/12/29', 1);"
            "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService) VALUES"
            " (1, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, Amount) VALUES"
            " (1, 1, 1, 1, 10, 500)");
        const QString factor = QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexBelongType, IndexCalType, IndexRelation, IndexValue) VALUES (1, 9, %1)");
        QTest::newRow("group")
            << QString()
            << "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName)"
               " VALUES (1, 9, '3', 'سایر')"
            << "rows 1";
        QTest::newRow("group code of another length") << QString()
                                                      << "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, "
                                                         "RecNo, GroupCode, GroupName) VALUES (1, 9, '33', "
                                                         "'سایر')"
                                                      << "فرمت استاندارد کد 1 رقمي مي باشد.";
        QTest::newRow("group code twice")
            << QString()
            << "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 9, "
               "'1', "
               "'سایر')"
            << "duplicate key value violates unique constraint \"tbl_definegroupbelong_code\"";
        QTest::newRow("group with factors changed")
            << QString()
            << "UPDATE Sal.Tbl_DefineGroupBelong SET GroupNameEN = 'x' WHERE Company = 1 AND RecNo = 1"
            << "از گروه عامل انتخابی در معرفی عوامل استفاده شده است.";
        QTest::newRow("group with factors deleted")
            << QString() << "DELETE FROM Sal.Tbl_DefineGroupBelong WHERE Company = 1 AND RecNo = 1"
            << "از گروه عامل انتخابی در معرفی عوامل استفاده شده است.";
        QTest::newRow("group without factors changed")
            << "DELETE FROM Sal.Tbl_DefineBelong WHERE RecNo = 3"
            << "UPDATE Sal.Tbl_DefineGroupBelong SET IndexEffectType = 2 WHERE Company = 1 AND RecNo = 2"
            << "rows 1";
        QTest::newRow("factor") << QString()
                                << factor.arg(QStringLiteral("1, '109', 'تخفیف نقدی', 3, 2, 1, 1, 2"))
                                << "rows 1";
        QTest::newRow("factor code of another group")
            << QString() << factor.arg(QStringLiteral("1, '209', 'تخفیف نقدی', 3, 2, 1, 1, 2"))
            << "لطفا کد عامل را وارد کنيد.";
        QTest::newRow("factor code too short")
            << QString() << factor.arg(QStringLiteral("1, '19', 'تخفیف نقدی', 3, 2, 1, 1, 2"))
            << "لطفا کد عامل را وارد کنيد.";
        QTest::newRow("full code twice")
            << QString() << factor.arg(QStringLiteral("1, '101', 'تخفیف نقدی', 3, 2, 1, 1, 2"))
            << "duplicate key value violates unique constraint \"tbl_definebelong_code\"";
        QTest::newRow("title twice")
            << QString() << factor.arg(QStringLiteral("1, '109', 'تخفیف کالا', 3, 2, 1, 1, 2"))
            << "duplicate key value violates unique constraint \"tbl_definebelong_name\"";
        QTest::newRow("priority 0") << QString()
                                    << factor.arg(QStringLiteral("1, '109', 'نقدی', 0, 2, 1, 1, 2"))
                                    << "new row for relation \"tbl_definebelong\" violates check constraint";
        QTest::newRow("goods relation on the total")
            << QString() << factor.arg(QStringLiteral("1, '109', 'نقدی', 3, 2, 1, 2, 1"))
            << "new row for relation \"tbl_definebelong\" violates check constraint "
               "\"tbl_definebelong_rowbound\"";
        QTest::newRow("unit price on the total")
            << QString() << factor.arg(QStringLiteral("1, '109', 'نقدی', 3, 2, 1, 1, 3"))
            << "new row for relation \"tbl_definebelong\" violates check constraint "
               "\"tbl_definebelong_rowbound\"";
        QTest::newRow("quantity factor as a deduction")
            << QString() << factor.arg(QStringLiteral("2, '209', 'هدیه', 3, 2, 2, 2, 1"))
            << "عامل تعدادی افزاینده و مبلغی است.";
        QTest::newRow("quantity factor as a percentage")
            << QString() << factor.arg(QStringLiteral("2, '209', 'هدیه', 3, 1, 2, 2, 2"))
            << "عامل تعدادی افزاینده و مبلغی است.";
        QTest::newRow("factor with conditions: type")
            << clause
            << "UPDATE Sal.Tbl_DefineBelong SET IndexBelongType = 2 "
               "WHERE Company = 1 AND RecNo = 2"
            << "روش محاسبه عوامل انتخابی مشخص شده است.";
        QTest::newRow("factor with conditions: code")
            << clause << "UPDATE Sal.Tbl_DefineBelong SET BelongCode = '109' WHERE Company = 1 AND RecNo = 2"
            << "روش محاسبه عوامل انتخابی مشخص شده است.";
        QTest::newRow("factor with conditions: title")
            << clause
            << "UPDATE Sal.Tbl_DefineBelong SET BelongName = 'تخفیف' WHERE Company = 1 AND RecNo = 2"
            << "rows 1";
        QTest::newRow("factor with conditions deleted")
            << clause << "DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 2"
            << "روش محاسبه عوامل انتخابی مشخص شده است.";
        QTest::newRow("factor used: title")
            << used << "UPDATE Sal.Tbl_DefineBelong SET BelongName = 'تخفیف' WHERE Company = 1 AND RecNo = 2"
            << "از عامل انتخابی در اسناد فروش استفاده شده است.";
        QTest::newRow("factor used: calculation")
            << used << "UPDATE Sal.Tbl_DefineBelong SET CalOrdering = 5 WHERE Company = 1 AND RecNo = 2"
            << "از عامل انتخابی در اسناد فروش استفاده شده است.";
        QTest::newRow("factor used: active and Latin title")
            << used
            << "UPDATE Sal.Tbl_DefineBelong SET IsActive = 0, BelongNameEN = 'Discount', IndexCost = 3 WHERE "
               "Company = 1 AND RecNo = 2"
            << "rows 1";
        QTest::newRow("factor used deleted")
            << used + QStringLiteral(";") + clause
            << "DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 2"
            << "از عامل انتخابی در اسناد فروش استفاده شده است.";
        QTest::newRow("factor unused deleted")
            << QString() << "DELETE FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 4"
            << "rows 1";
    }
    void definitionRules()
    {
        QFETCH(QString, setup);
        QFETCH(QString, sql);
        QFETCH(QString, outcome);
        if (!setup.isEmpty()) QVERIFY(fRunAsSteps(setup));
        const QString before = fValue(Held);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY2(fUserStatement(sql).startsWith(outcome), qPrintable(fUserStatement(sql)));
        pRestoreInstallation();
        // The rules hold the installation's role too.
        if (!outcome.startsWith(QLatin1String("rows")))
            QVERIFY2(fInstallationMessage(sql).contains(outcome), qPrintable(fInstallationMessage(sql)));
        QCOMPARE(fValue(Held), before);
    }

    // Without the rights nothing is written by hand; conditions are never written by hand, whatever the
    // rights, nor with a rule switched on by hand; a user without right 3119/3120/3121 cannot save or delete
    // through the functions either.
    void rightsHeld()
    {
        const QString before = fValue(Held);
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES "
                  "(1, 9, '3', 'سایر')"),
              QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IsActive = 0"),
              QStringLiteral("DELETE FROM Sal.Tbl_DefineBelong WHERE RecNo = 4")})
            QVERIFY2(fUserStatement(sql).startsWith(QLatin1String("permission denied")), qPrintable(sql));
        QVERIFY(fSave(0, 1, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                      {fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("9"))})})
                    .startsWith(QLatin1String("permission denied")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(0, 1, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                       {fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("9"))})}),
                 QString());
        const QString saved = fValue(Held);
        for (const QString &sql :
             {QStringLiteral("INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, "
                             "IndexTypeBase) VALUES (1, 90, 4, '1402/01/01', '1402/12/29', 2)"),
              QStringLiteral("UPDATE Sal.Tbl_DetailStepwise SET Amount = 5"),
              QStringLiteral("DELETE FROM Sal.Tbl_DetailClause"),
              QStringLiteral("DELETE FROM Sal.Tbl_HeadClause"),
              QStringLiteral("SELECT Main.SP_SwitchRule('TableRights.sal.tbl_detailstepwise', true)")})
            QVERIFY2(fUserStatement(sql).startsWith(QLatin1String("permission denied")), qPrintable(sql));
        // A setting made by hand is no authority.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.rules', 'off', false)")),
                 QString());
        QVERIFY(fUserStatement(QStringLiteral("UPDATE Sal.Tbl_DetailStepwise SET Amount = 5"))
                    .startsWith(QLatin1String("permission denied")));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        const QString key = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadClause"));
        QVERIFY(fSave(key.toInt(), 1, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/28"),
                      {fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("9"))})})
                    .startsWith(QLatin1String("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteClause(1, ?)"), {key})
                    .startsWith(QLatin1String("permission denied")));
        pRestoreInstallation();
        QCOMPARE(fValue(Held), saved);
        QVERIFY(saved != before);
    }

    // The value-added tax of 1402 (9 %) and of 1403 (10 %) are two conditions of one factor; the one of the
    // document's date applies, also across the year's end; conditions touching or overlapping are refused.
    void datedConditions()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const auto vat = [](const QString &rate) {
            return QJsonArray{fItem(QJsonValue(), {fTier(1, 999999999999, rate)})};
        };
        QCOMPARE(
            fSave(0, 1, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"), vat(QStringLiteral("9"))),
            QString());
        QCOMPARE(fSave(0, 1, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       vat(QStringLiteral("10"))),
                 QString());
        const QString rateAt = QStringLiteral(
            "SELECT t.Amount::numeric(5,2) FROM Sal.Tbl_HeadClause h JOIN Sal.Tbl_DetailClause i ON "
            "i.Company ="
            " h.Company AND i.RefRecNo = h.RecNo JOIN Sal.Tbl_DetailStepwise t ON t.Company = i.Company AND"
            " t.RefDRecNo = i.DRecNo WHERE h.Company = 1 AND h.RefBelong = 1 AND h.StartDate COLLATE \"C\" <="
            " ?::text AND h.EndDate COLLATE \"C\" >= ?::text");
        QString rate;
        QCOMPARE(fUserMessage(rateAt, {QStringLiteral("1402/12/29"), QStringLiteral("1402/12/29")}, &rate),
                 QString());
        QCOMPARE(rate, QStringLiteral("9.00"));
        QCOMPARE(fUserMessage(rateAt, {QStringLiteral("1403/01/01"), QStringLiteral("1403/01/01")}, &rate),
                 QString());
        QCOMPARE(rate, QStringLiteral("10.00"));
        const QString before = fValue(Held);
        // Both ends count: a condition starting on another's last day overlaps it.
        QCOMPARE(fSave(0, 1, QStringLiteral("1403/12/30"), QStringLiteral("1404/12/29"),
                       vat(QStringLiteral("12"))),
                 QStringLiteral("قبلا شرایطی \" در بازه \"1403/01/01\" تا \"1403/12/30\" تعریف شده است."));
        QCOMPARE(fSave(0, 1, QStringLiteral("1401/06/01"), QStringLiteral("1404/01/01"),
                       vat(QStringLiteral("12"))),
                 QStringLiteral("قبلا شرایطی \" در بازه \"1402/01/01\" تا \"1402/12/29\" تعریف شده است."));
        QCOMPARE(fSave(0, 1, QStringLiteral("1404/01/01"), QStringLiteral("1403/12/30"),
                       vat(QStringLiteral("12"))),
                 QStringLiteral("تاریخ پایان نمی تواند کوچکتر از تاریخ شروع باشد."));
        QCOMPARE(fSave(0, 1, QStringLiteral("1403/12/31"), QStringLiteral("1404/12/29"),
                       vat(QStringLiteral("12"))),
                 QStringLiteral("لطفا تاریخ شروع را وارد کنيد."));
        // An edit that moves one condition onto the other is refused the same way.
        const QString first = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadClause WHERE StartDate = "
                                                    "'1402/01/01'"));
        QVERIFY(fSave(first.toInt(), 1, QStringLiteral("1402/01/01"), QStringLiteral("1403/01/01"),
                      vat(QStringLiteral("9")))
                    .startsWith(QStringLiteral("قبلا شرایطی")));
        pRestoreInstallation();
        QCOMPARE(fValue(Held), before);
        // So is the installation's role writing by hand.
        QVERIFY(fInstallationMessage(
                    QStringLiteral("UPDATE Sal.Tbl_HeadClause SET EndDate = '1403/02/01' WHERE RecNo = %1")
                        .arg(first))
                    .contains(QStringLiteral("قبلا شرایطی")));
        QCOMPARE(fValue(Held), before);
    }

    // Conditions naming goods overlap only where they name the same item.
    void itemConditions()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QJsonArray tiers{fTier(1, 10, QStringLiteral("500"))};
        QCOMPARE(
            fSave(0, 2, QStringLiteral("1403/01/01"), QStringLiteral("1403/06/31"), {fItem(1, tiers)}, 1),
            QString());
        QCOMPARE(
            fSave(0, 2, QStringLiteral("1403/03/01"), QStringLiteral("1403/12/30"), {fItem(2, tiers)}, 1),
            QString());
        QCOMPARE(fSave(0, 2, QStringLiteral("1403/06/01"), QStringLiteral("1403/12/30"),
                       {fItem(2, tiers), fItem(1, tiers)}, 1),
                 QStringLiteral("کالای \"مهره\" در بازه \"1403/03/01\" تا \"1403/12/30\" تعریف شده است."));
        QCOMPARE(
            fSave(0, 2, QStringLiteral("1403/07/01"), QStringLiteral("1403/12/30"), {fItem(1, tiers)}, 1),
            QString());
        // An item of a goods relation names something; a goods district takes no service.
        QCOMPARE(fSave(0, 2, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"),
                       {fItem(QJsonValue(), tiers)}, 1),
                 QStringLiteral("کد کالا/خدمات را وارد کنید."));
        QJsonObject service = fItem(1, {fTier(1, 10, QStringLiteral("1"),
                                              {{QStringLiteral("RefCellar"), 500},
                                               {QStringLiteral("RefObject"), 2},
                                               {QStringLiteral("KindOfService"), 1}})});
        service.insert(QStringLiteral("KindOfService"), 2);
        QCOMPARE(fSave(0, 3, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"), {service}, 1),
                 QStringLiteral("نوع محصول را مشخص کنید!"));
        // An item's unit is one of its own.
        QJsonObject unit = fItem(2, tiers);
        unit.insert(QStringLiteral("RefScruple"), 999);
        QCOMPARE(fSave(0, 2, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"), {unit}, 1),
                 QStringLiteral("واحد سنجش نامعتبر مي باشد."));
        // What is named is the company's: no key made up.
        QCOMPARE(
            fSave(0, 2, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"), {fItem(99, tiers)}, 1),
            QStringLiteral("کالا یا خدمت انتخابی یافت نشد."));
        QCOMPARE(fSave(0, 3, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("1"),
                                        {{QStringLiteral("RefCellar"), 500},
                                         {QStringLiteral("RefObject"), 99},
                                         {QStringLiteral("KindOfService"), 1}})})},
                       1),
                 QStringLiteral("کالا یا خدمت انتخابی یافت نشد."));
        pRestoreInstallation();
    }

    // Tiers: an amount factor's ranges of one item do not overlap (both bounds count), a quantity factor's
    // may; a percentage is at most 100; each tier is whole and each item has one.
    void tiers_data()
    {
        QTest::addColumn<int>("belong");
        QTest::addColumn<QString>("tiers"); // low-high:amount, ...
        QTest::addColumn<QString>("message");
        QTest::newRow("1-10 and 10-20") << 2 << "1-10:5,10-20:6"
                                        << "بازه ورودی تداخل دارد.";
        QTest::newRow("1-10 and 11-20") << 2 << "1-10:5,11-20:6"
                                        << "";
        QTest::newRow("inside another") << 2 << "1-100:5,20-30:6"
                                        << "بازه ورودی تداخل دارد.";
        QTest::newRow("gifts over one range") << 3 << "1-10:1,10-20:2,1-10:3"
                                              << "";
        QTest::newRow("percentage 100") << 1 << "1-10:100"
                                        << "";
        QTest::newRow("percentage 100.5") << 1 << "1-10:100.5"
                                          << "درصد نمی تواند بزرگتر از 100 باشد.";
        QTest::newRow("amount above 100") << 2 << "1-10:100.5"
                                          << "";
        QTest::newRow("high below low") << 2 << "10-5:1"
                                        << "از مقدار باید کوچکتر از تا مقدار باشد";
        QTest::newRow("no high") << 2 << "1-0:1"
                                 << "تا مقدار را وارد کنید";
        QTest::newRow("no tier") << 2 << ""
                                 << "از مقدار را وارد کنید";
    }
    void tiers()
    {
        QFETCH(int, belong);
        QFETCH(QString, tiers);
        QFETCH(QString, message);
        QJsonArray list;
        for (const QString &tier : tiers.split(u',', Qt::SkipEmptyParts)) {
            const QStringList range = tier.section(u':', 0, 0).split(u'-');
            QJsonObject more;
            if (belong == 3)
                more = {{QStringLiteral("RefCellar"), 500},
                        {QStringLiteral("RefObject"), 2},
                        {QStringLiteral("KindOfService"), 1}};
            list.append(fTier(range[0].toDouble(), range[1].toDouble(), tier.section(u':', 1), more));
        }
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QJsonValue ref = belong == 1 ? QJsonValue() : QJsonValue(1);
        QCOMPARE(fSave(0, belong, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       {fItem(ref, list)}, 1),
                 message);
        pRestoreInstallation();
        const QString count = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailStepwise"));
        QCOMPARE(count, message.isEmpty() ? QString::number(list.size()) : QStringLiteral("0"));
        if (message.isEmpty() && belong == 2) {
            // The installation's role cannot add an overlapping tier by hand either.
            QVERIFY(
                fInstallationMessage(QStringLiteral("INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo,"
                                                    " RefDRecNo, Low, High, Amount) SELECT 1, 999, RefDRecNo,"
                                                    " High, High + 1, 1 FROM Sal.Tbl_DetailStepwise LIMIT 1"))
                    .contains(QStringLiteral("بازه ورودی تداخل دارد.")));
        }
        if (belong == 3) {
            // A gift of goods names its warehouse.
            QVERIFY(fInstallationMessage(QStringLiteral("UPDATE Sal.Tbl_DetailStepwise SET RefCellar = NULL"))
                        .contains(QStringLiteral("انبار را مشخص کنید.")));
        }
    }

    // Documents dated inside a condition hold it: its dates keep covering them, it stays, and so do the
    // items they used; what they did not use may go. A deleted condition takes its items and tiers along.
    void usedConditions()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QJsonArray tiers{fTier(1, 10, QStringLiteral("500"))};
        QString key;
        QCOMPARE(fSave(0, 2, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                       {fItem(1, tiers), fItem(2, tiers)}, 1, 1, &key),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(fDocumentWith(100, QStringLiteral("1402/03/10"), 2) + QStringLiteral(";") +
                            fDocumentWith(101, QStringLiteral("1402/05/01"), 2) + QStringLiteral(";") +
                            fDocumentWith(102, QStringLiteral("1403/05/01"), 2)));
        const QString used =
            fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailClause WHERE RefObject = 1"));
        const QString unused =
            fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailClause WHERE RefObject = 2"));
        const QJsonArray both{fItem(1, tiers, used.toInt()), fItem(2, tiers, unused.toInt())};
        QCOMPARE(fValue(QStringLiteral("SELECT FirstDate || ' ' || LastDate FROM Sal.Fun_BelongUseDates(1, 2,"
                                       " '1402/01/01', '1402/12/29')")),
                 QStringLiteral("1402/03/10 1402/05/01"));
        const QString before = fValue(Held);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(key.toInt(), 2, QStringLiteral("1402/03/11"), QStringLiteral("1402/12/29"), both, 1),
                 QStringLiteral("تاریخ شروع نمی تواند بزرگتر از \"1402/03/10\" باشد."));
        QCOMPARE(fSave(key.toInt(), 2, QStringLiteral("1402/01/01"), QStringLiteral("1402/04/30"), both, 1),
                 QStringLiteral("تاریخ پایان نمی تواند کوچکتر از \"1402/05/01\" باشد."));
        QCOMPARE(fSave(key.toInt(), 2, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                       {fItem(2, tiers, unused.toInt())}, 1),
                 QStringLiteral("از عامل فوق برای این کالا در اسناد فروش استفاده شده است."));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteClause(1, ?)"), {key}),
                 QStringLiteral("از عامل فوق در اسناد فروش استفاده شده است."));
        pRestoreInstallation();
        QCOMPARE(fValue(Held), before);
        for (const QString &sql : {QStringLiteral("DELETE FROM Sal.Tbl_HeadClause"),
                                   QStringLiteral("DELETE FROM Sal.Tbl_DetailClause WHERE RefObject = 1"),
                                   QStringLiteral("UPDATE Sal.Tbl_HeadClause SET StartDate = '1402/04/01'")})
            QVERIFY2(!fInstallationMessage(sql).isEmpty(), qPrintable(sql));
        QCOMPARE(fValue(Held), before);

        // Within the documents' dates the condition may change, and lose the item no document used.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(key.toInt(), 2, QStringLiteral("1402/03/10"), QStringLiteral("1402/05/01"),
                       {fItem(1, {fTier(1, 20, QStringLiteral("700"))}, used.toInt())}, 1),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',') FROM Sal.Tbl_DetailClause")),
                 used);

        // Without documents in its dates it goes, whole.
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo IN (100, 101)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteClause(1, ?)"), {key}), QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT (SELECT count(*) FROM Sal.Tbl_HeadClause) + (SELECT count(*) FROM"
                                  " Sal.Tbl_DetailClause) + (SELECT count(*) FROM Sal.Tbl_DetailStepwise)")),
            QStringLiteral("0"));
    }

    // A condition's save goes whole or not at all: a refused tier leaves the saved condition as it was.
    void saveIsWhole()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString key;
        QCOMPARE(fSave(0, 2, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("500"))})}, 1, 1, &key),
                 QString());
        pRestoreInstallation();
        const QString before = fValue(Held);
        const QString item = fValue(QStringLiteral("SELECT DRecNo FROM Sal.Tbl_DetailClause"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(key.toInt(), 2, QStringLiteral("1403/02/01"), QStringLiteral("1403/12/30"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("5")), fTier(5, 20, QStringLiteral("6"))},
                              item.toInt()),
                        fItem(2, {fTier(1, 10, QStringLiteral("5"))})},
                       1),
                 QStringLiteral("بازه ورودی تداخل دارد."));
        pRestoreInstallation();
        QCOMPARE(fValue(Held), before);
    }

    // Another company's factors, groups and conditions are neither seen nor reached.
    void otherCompany()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(0, 1, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       {fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("10"))})}),
                 QString());
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QString count;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT (SELECT count(*) FROM Sal.Tbl_DefineGroupBelong) || ',' ||"
                                    " (SELECT count(*) FROM Sal.Tbl_DefineBelong) || ',' || (SELECT count(*)"
                                    " FROM Sal.Tbl_HeadClause) || ',' || (SELECT count(*) FROM"
                                    " Sal.Tbl_DetailStepwise)"),
                     {}, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("1,1,0,0"));
        const QString before = fValue(Held);
        QVERIFY(fSave(0, 1, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"),
                      {fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("10"))})})
                    .startsWith(QLatin1String("permission denied")));
        // Company 1's factor 2 is not company 2's, whatever key is named.
        QCOMPARE(fSave(0, 2, QStringLiteral("1404/01/01"), QStringLiteral("1404/12/29"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("10"))})}, 1, 2),
                 QStringLiteral("عامل انتخابی یافت نشد."));
        const QString key = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_HeadClause"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteClause(1, ?)"), {key})
                    .startsWith(QLatin1String("permission denied")));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteClause(2, ?)"), {key}),
                 QStringLiteral("شرط انتخابی یافت نشد."));
        for (const QString &sql : {QStringLiteral("SELECT * FROM Sal.Fun_BelongUse(1, 1)"),
                                   QStringLiteral("SELECT * FROM Sal.Fun_BelongUseDates(1, 1, '1300/01/01', "
                                                  "'1500/01/01')")})
            QVERIFY2(fUserMessage(sql).startsWith(QLatin1String("permission denied")), qPrintable(sql));
        QCOMPARE(
            fUserStatement(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IsActive = 0 WHERE Company = 1")),
            QStringLiteral("rows 0"));
        pRestoreInstallation();
        QCOMPARE(fValue(Held), before);
    }

    // Two clerks saving overlapping conditions of one factor at once: the second waits for the first and is
    // refused once it has committed.
    void concurrentSaves()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        QCOMPARE(fSave(0, 1, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       {fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("10"))})}),
                 QString());
        const QString second =
            QStringLiteral(
                "SELECT Sal.SP_SaveClause(1, 0, 1, 'دوم', '1403/06/01', '1404/06/01', 2, NULL, '%1')")
                .arg(fJson({fItem(QJsonValue(), {fTier(1, 1e12, QStringLiteral("9"))})}));
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password, second, [&] { return QSqlQuery(db).exec(QStringLiteral("COMMIT")); });
        QVERIFY2(outcome.contains(QStringLiteral("قبلا شرایطی")), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadClause")), QStringLiteral("1"));
    }

    // A document being saved with a factor holds the factor: a clerk changing its calculation at that moment
    // waits, and is refused once the document is in; so is a clerk deleting a condition the document falls
    // in.
    void documentHoldsItsFactor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("factor changed") << "UPDATE Sal.Tbl_DefineBelong SET CalOrdering = 7 WHERE RecNo = 2"
                                        << "از عامل انتخابی در اسناد فروش استفاده شده است.";
        QTest::newRow("condition deleted")
            << "SELECT Sal.SP_DeleteClause(1, (SELECT max(RecNo) FROM Sal.Tbl_HeadClause))"
            << "از عامل فوق در اسناد فروش استفاده شده است.";
    }
    void documentHoldsItsFactor()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(0, 2, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("500"))})}, 1),
                 QString());
        pRestoreInstallation();
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN")));
        for (const QString &statement : fDocumentWith(100, QStringLiteral("1402/03/10"), 2).split(u';'))
            QVERIFY2(QSqlQuery(db).exec(statement), qPrintable(statement));
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password, sql, [&] { return QSqlQuery(db).exec(QStringLiteral("COMMIT")); });
        QVERIFY2(outcome.contains(message), qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CalOrdering || ',' || (SELECT count(*) FROM Sal.Tbl_HeadClause) FROM"
                     " Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 2")),
                 QStringLiteral("1,1"));
    }

    // A goods item that a condition names, or gives as a gift, stays with the item window's message.
    void namedItemsStay()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSave(0, 3, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("1"),
                                        {{QStringLiteral("RefCellar"), 500},
                                         {QStringLiteral("RefObject"), 2},
                                         {QStringLiteral("KindOfService"), 1}})})},
                       1),
                 QString());
        pRestoreInstallation();
        for (const char *item : {"1", "2"})
            QVERIFY2(fInstallationMessage(
                         QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = %1")
                             .arg(item))
                         .contains(QStringLiteral("کالای انتخابی در عوامل فروش استفاده شده است.")),
                     item);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineObject")), QStringLiteral("2"));
    }

    // A gift a document received counts as a use of its factor as well.
    void giftIsAUse()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QString key;
        QCOMPARE(fSave(0, 3, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30"),
                       {fItem(1, {fTier(1, 10, QStringLiteral("1"),
                                        {{QStringLiteral("RefCellar"), 500},
                                         {QStringLiteral("RefObject"), 2},
                                         {QStringLiteral("KindOfService"), 1}})})},
                       1, 1, &key),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, "
                           "IndexDocument, IndexStatus,"
                           " DocumentDate) VALUES (1, 100, '1403/01/01', 100, 3002, 1, '1403/06/01');"
                           "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                           "KindOfService, RNObject, DIndexStatus)"
                           " VALUES (1, 100, 100, 1, 1, 1, 1);"
                           "INSERT INTO Sal.Tbl_DetailQtyBelong (Company, RecNo, RefRecNo, RefDRecNo, "
                           "RefBelong, RefCellar, RefObject,"
                           " Qty) VALUES (1, 1, 100, 100, 3, 500, 2, 1)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_DeleteClause(1, ?)"), {key}),
                 QStringLiteral("از عامل فوق در اسناد فروش استفاده شده است."));
        QCOMPARE(fUserStatement(QStringLiteral("DELETE FROM Sal.Tbl_DefineBelong WHERE RecNo = 3")),
                 QStringLiteral("از عامل انتخابی در اسناد فروش استفاده شده است."));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_SaleFactors)
#include "tst_salefactors.moc"
