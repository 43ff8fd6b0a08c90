#include "../CarTestData.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;
using namespace CarTestData;

namespace {
// A receipt of qty units of an item into a warehouse, as the installation writes it.
QString fReceiptSql(int cellar, int item, const QString &qty)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": "
                          "1002, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", "
                          "\"RNCellar\": %1, \"RNFormal\": 7, \"IndexBase\": 1000, \"IndexState\": 1}', "
                          "'[{\"RNObject\": %2, \"RNScruple\": 101, \"Value\": \"%3\"}]');")
        .arg(cellar)
        .arg(item)
        .arg(qty);
}

// A return form (sale form 21, whose factors take no quantity factor) in the invoices' process, and an
// optional factor (61) of a fixed 100 a row valid all year; and both taken away with what names them.
const QString ReturnFormAndOptionalFactor = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar)"
    " VALUES (1, 21, '21', 'برگشت از فروش', 3005, 3, 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES (1, 21, 1, "
    "21, 2, 1);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 21, 1, 21, 3, 1, 1, 1, 1, 1, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
    "IndexDistrictSale) VALUES (1, 6, '6', 'عوامل اختیاری', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering, "
    "IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, "
    "IndexValue, IndexSpecial, IsActive) VALUES (1, 61, 6, '601', 'کارمزد', 1, 1, 2, 2, 1, 2, 1, 1, 1, 1);"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) "
    "VALUES (1, 611, 61, '1403/01/01', '1403/12/29', 2);"
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (1, 6111, 611);"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) "
    "VALUES (1, 61111, 6111, 1, 999999999, 1, 100)");
const QString NoReturnFormNorOptionalFactor =
    QStringLiteral("DELETE FROM Sal.Tbl_DetailBelong WHERE RefBelong = 61;") + Clear +
    QStringLiteral(
        "DELETE FROM Sal.Tbl_ProcessAccess WHERE RecNo = 21; DELETE FROM Sal.Tbl_ProcessForm WHERE RecNo = "
        "21;"
        "DELETE FROM Sal.Tbl_DocumentNo WHERE RefForm = 21; DELETE FROM Sal.Tbl_DefineForm WHERE RecNo = 21;"
        "DELETE FROM Sal.Tbl_DetailStepwise WHERE RecNo = 61111;"
        "DELETE FROM Sal.Tbl_DetailClause WHERE DRecNo = 6111; DELETE FROM Sal.Tbl_HeadClause WHERE RecNo = "
        "611;"
        "DELETE FROM Sal.Tbl_DefineBelong WHERE RecNo = 61; DELETE FROM Sal.Tbl_DefineGroupBelong WHERE "
        "RecNo = 6");

// Both added by the installation (added tells whether they went in); the guard takes them away again.
auto fAddReturnFormAndOptionalFactor(bool &added)
{
    pRestoreInstallation();
    auto guard = qScopeGuard([] {
        pRestoreInstallation();
        fRunAsSteps(NoReturnFormNorOptionalFactor);
    });
    added = fRunAsSteps(ReturnFormAndOptionalFactor);
    return guard;
}
} // namespace

// The car invoice as a sale document: its link to the reception held by the server, its delivery through
// the sale delivery after the closing check of its own warehouses, the factor rules of the sales evaluation
// with the invoice's real customer, and the car sales pivot; tried as the clerk's own role.
class TestCarInvoices : public QObject
{
    Q_OBJECT

    int vReception = 0;

private Q_SLOTS:
    void initTestCase() { pCreate(); }
    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear + QStringLiteral("DELETE FROM Clr.Tbl_Stock;")));
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("10")) + fReceiptSql(502, 2, QStringLiteral("4"))));
        const QString saved = fSaveReception(fReception());
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        vReception = saved.mid(6).toInt();
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // The link holds for every writer: the reception's customer pays, a reception is billed once a year,
    // only a temporary document is bound, and a billed reception is not deleted.
    void linkRules()
    {
        QCOMPARE(fSaveInvoice(vReception, 101, {{1, "1", 500}}),
                 QStringLiteral("مشتری فاکتور با مشتری پذیرش یکی نیست"));
        const QString first = fSaveInvoice(vReception, 100, {{1, "1", 500}, {5, "1", 0}});
        QVERIFY2(first.startsWith(QStringLiteral("saved")), qPrintable(first));
        QCOMPARE(fSaveInvoice(vReception, 100, {{1, "1", 500}}, 3),
                 QStringLiteral("برای این پذیرش در سال مالی جاری فاکتور صادر شده است"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Car.SP_DeleteReception(?)"), {vReception}),
                 QStringLiteral("از این اطلاعات در اسناد فروش استفاده شده است! امکان حذف وجود ندارد"));
        QVERIFY(fUserMessage(QStringLiteral("UPDATE Car.Tbl_Invoice SET InvoiceKind = 3"))
                    .startsWith(QStringLiteral("permission denied")));
        // A link saved with the document's version read before another window changed the link is refused
        // with who and when, and the link stays as that window left it; read again, it goes through.
        const int recNo = first.mid(6).toInt();
        const QString link =
            QStringLiteral("SELECT Car.SP_SaveInvoiceLink(?, ?, %1, NULL, Main.Fun_RecordVersion("
                           "'sal.document', 1, ARRAY[?::text]))");
        const QString kind =
            QStringLiteral("SELECT InvoiceKind FROM Car.Tbl_Invoice WHERE Company = 1 AND RefDocument = %1")
                .arg(recNo);
        const QString opened = UserRoles::fValue(
            QStringLiteral("SELECT Main.Fun_RecordVersion('sal.document', 1, ARRAY['%1'])").arg(recNo));
        QCOMPARE(fUserMessage(link.arg(3), {recNo, vReception, recNo}), QString());
        QVERIFY(fUserMessage(QStringLiteral("SELECT Car.SP_SaveInvoiceLink(?, ?, 4, NULL, ?)"),
                             {recNo, vReception, opened})
                    .startsWith(QStringLiteral("این سند در جای دیگر تغییر یافته است")));
        QCOMPARE(UserRoles::fValue(kind), QStringLiteral("3"));
        QCOMPARE(fUserMessage(link.arg(2), {recNo, vReception, recNo}), QString());
        QCOMPARE(UserRoles::fValue(kind), QStringLiteral("2"));
        // Confirmed, the invoice keeps its reception.
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = %1;"
                           "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE RefRecNo = %1")
                .arg(recNo)));
        QCOMPARE(fUserMessage(link.arg(4), {recNo, vReception, recNo}),
                 QStringLiteral("سند در وضعیت موقت نمی باشد."));
        // A user of another company finds neither the invoice nor the reception.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Car.SP_SaveInvoiceLink(?, ?, 4, 1)"), {recNo, vReception}),
            QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
    }

    // A car invoice's service rows name their contractor and its header its referral number, for every
    // writer at the commit: through the save, by a later direct change, with a contractor of another
    // company. A sale document that is no car invoice is not held to it.
    void contractorAndReferral_data()
    {
        QTest::addColumn<int>("contractor");
        QTest::addColumn<int>("serial");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("both given") << 40 << 7 << "saved";
        QTest::newRow("no contractor") << 0 << 7 << "\" در ردیف2 اطلاعات پیمانکار را وارد کنید \"";
        QTest::newRow("another company's contractor")
            << 41 << 7 << "\" در ردیف2 اطلاعات پیمانکار را وارد کنید \"";
        QTest::newRow("no referral number") << 40 << 0 << "شماره ارجاء را وارد کنید";
    }
    void contractorAndReferral()
    {
        QFETCH(int, contractor);
        QFETCH(int, serial);
        QFETCH(QString, outcome);
        const QString saved =
            fSaveInvoice(vReception, 100, {{1, "1", 500}, {5, "1", 0}}, 2, contractor, serial);
        QVERIFY2(saved.startsWith(outcome), qPrintable(saved));
        if (outcome != QLatin1String("saved")) {
            QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")),
                     QStringLiteral("0"));
            return;
        }
        // Saved, the contractor is the row's DRefSeller; taking it or the number away later is refused.
        const int recNo = saved.mid(6).toInt();
        QCOMPARE(
            UserRoles::fValue(QStringLiteral("SELECT string_agg(concat(KindOfService, ':', DRefSeller), ' ' "
                                             "ORDER BY Row) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1")
                                  .arg(recNo)),
            QStringLiteral("1: 2:40"));
        // The clerk's role writes no sale rows directly; the owner's direct writes are held all the same.
        QVERIFY(fUserMessage(
                    QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DRefSeller = NULL WHERE RefRecNo = ?"),
                    {recNo})
                    .startsWith(QStringLiteral("permission denied")));
        pRestoreInstallation();
        for (const auto &[sql, refusal] :
             {std::pair{"UPDATE Sal.Tbl_DetailDocument SET DRefSeller = NULL WHERE RefRecNo = ?",
                        "اطلاعات پیمانکار را وارد کنید"},
              {"UPDATE Sal.Tbl_DetailDocument SET DRefSeller = 41 WHERE RefRecNo = ?",
               "اطلاعات پیمانکار را وارد کنید"},
              // A goods row made a service row without its contractor.
              {"UPDATE Sal.Tbl_DetailDocument SET KindOfService = 2 WHERE RefRecNo = ? AND KindOfService = 1",
               "اطلاعات پیمانکار را وارد کنید"},
              {"UPDATE Sal.Tbl_HeadDocument SET SerialNo = NULL WHERE RecNo = ?",
               "شماره ارجاء را وارد کنید"}}) {
            const QString message = fUserMessage(QString::fromUtf8(sql), {recNo});
            QVERIFY2(message.contains(QString::fromUtf8(refusal)), qPrintable(message));
        }
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        // A plain sale document keeps a service row without contractor and no number.
        const QVariantMap header =
            SaleDocumentTestData::fHeader({{QStringLiteral("Accept"), QStringList{"ZeroPrice"}}});
        QCOMPARE(SaleDocumentTestData::fSaveOutcome(
                     header, QList<QVariantMap>{SaleDocumentTestData::fLine(1, 5, QStringLiteral("1"),
                                                                            QStringLiteral("1000"), 2)}),
                 QStringLiteral("saved"));
    }

    // Deleting the invoice through the sale's own delete takes its link: the reception is offered and may
    // be billed, or deleted, again.
    void deletedInvoiceFreesTheReception()
    {
        const QString saved = fSaveInvoice(vReception, 100, {{1, "1", 500}});
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        SaleDocumentsData::pDelete(saved.mid(6).toInt(), 1);
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Car.Tbl_Invoice")),
                 QStringLiteral("0"));
        QVERIFY(fSaveInvoice(vReception, 100, {{5, "1", 0}}, 4).startsWith(QStringLiteral("saved")));
    }

    // The delivery checks the closing of the warehouses its goods rows name, not of warehouse 1; a shortage
    // issues nothing and says so; otherwise the sale delivery issues the note.
    void delivery_data()
    {
        QTest::addColumn<int>("cellar");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("notes");
        QTest::newRow("issued") << 500 << 1 << "2"
                                << "issued"
                                << "500 1x2";
        QTest::newRow("the other warehouse is closed")
            << 502 << 2 << "1"
            << "امکان صدور حواله تحویل فروش وجود ندارد! در سال مالی \"1403\" انبار بسته شده است"
            << "";
        QTest::newRow("stock short")
            << 500 << 1 << "11"
            << "سند تحویل فروش صادر نشد! پس از تامین موجودی اقلام کسری و تایید فاکتور، سند تحویل "
               "به صورت خودکار صادر خواهد شد"
            << "";
    }

    void delivery()
    {
        QFETCH(int, cellar);
        QFETCH(int, item);
        QFETCH(QString, qty);
        QFETCH(QString, outcome);
        QFETCH(QString, notes);
        const QString saved = fSaveInvoice(vReception, 100, {{item, qty, cellar}, {5, "1", 0}});
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        const int recNo = saved.mid(6).toInt();
        pRestoreInstallation();
        // Warehouse 502 is closed for 1403; the invoice is confirmed by the sale's own step.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, IndexDocument, FiscalYear, DocumentNo, "
            "DocumentDate, "
            "RNCellar, IndexState) VALUES (1, 9160, 1160, '1403/01/01', 1, '1403/12/29', 502, 2);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(UserRoles::fUserMessage(QStringLiteral("SELECT Sal.SP_SetDocumentStatus(?, 1)"), {recNo}),
                 QString());
        QString value;
        const QString error = fUserMessage(
            QStringLiteral(
                "SELECT string_agg(concat(coalesce(DocumentNo::text, '-'), ':', Message), ' | ') FROM "
                "dbo.SP_Car_SaveDocSellar(?)"),
            {recNo}, &value);
        // The refusal, the warning of a delivery not issued, or "issued" with the note's number.
        const QString result = !error.isEmpty()                         ? error
                               : value.startsWith(QStringLiteral("-:")) ? value.mid(2)
                               : value.section(u':', 0, 0).toInt() > 0  ? QStringLiteral("issued")
                                                                        : value;
        QCOMPARE(result, outcome);
        QCOMPARE(
            UserRoles::fValue(
                QStringLiteral("SELECT coalesce(string_agg(concat(h.RNCellar, ' ', d.RNObject, 'x', "
                               "trim_scale(d.Value)), ', '), '') FROM Tbl_Clr_HeadDocument h JOIN "
                               "Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo "
                               "WHERE h.IndexDocument = 1124 AND h.RefSale = ?"),
                {recNo}),
            notes);
        // A second issue of a delivered invoice names the note issued before and writes nothing more.
        if (result == QLatin1String("issued")) {
            const QString again =
                fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Car_SaveDocSellar(?)"), {recNo});
            QVERIFY2(again.startsWith(QStringLiteral("حواله تحویل فروش   در انبار ")) &&
                         again.contains(QStringLiteral("  در تاریخ'")) &&
                         again.contains(QStringLiteral("' برای این فاکتور قبلا صادر گردیده است")),
                     qPrintable(again));
            QCOMPARE(
                UserRoles::fValue(
                    QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RefSale = ?"), {recNo}),
                QStringLiteral("1"));
            // Taken back while temporary, the delivery is issued anew.
            QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Clr_DeleteDocCellarInSal(?, 0, 1)"), {recNo},
                                  &value),
                     QString());
            QCOMPARE(value, QStringLiteral("7"));
            QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Car_SaveDocSellar(?) WHERE "
                                                 "DocumentNo IS NOT NULL"),
                                  {recNo}, &value),
                     QString());
            QCOMPARE(value, QStringLiteral("1"));
            QCOMPARE(
                UserRoles::fValue(
                    QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RefSale = ?"), {recNo}),
                QStringLiteral("1"));
        }
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 9160")));
    }

    // The notes take the warehouse's own numbering (no series set up for the year: automatic, as "issued"
    // above): a series of kind 1124 numbered by hand makes the issue ask its number with the sale
    // delivery's prompt state, and the number given is the note's.
    void deliveryNumberedByHand()
    {
        const QString saved = fSaveInvoice(vReception, 100, {{1, "1", 500}});
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        const int recNo = saved.mid(6).toInt();
        pRestoreInstallation();
        const QString series = QStringLiteral(
            "DELETE FROM Tbl_Main_FiscalYearNumber n USING Tbl_Main_DocumentNumber k WHERE k.Company = "
            "n.Company AND k.RecNo = n.RecNo AND k.IndexDocument = 1124; DELETE FROM Tbl_Main_DocumentNumber "
            "WHERE IndexDocument = 1124;");
        QVERIFY(fRunAsSteps(
            series +
            QStringLiteral("INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, "
                           "Automatic, StartNumber, EndNumber) VALUES (1, 9124, '1403/01/01', 0, 100, 199);"
                           "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) "
                           "VALUES (1, 9124, 1124)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SetDocumentStatus(?, 1)"), {recNo}), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM dbo.SP_Car_SaveDocSellar(?)"), {recNo}),
                 QStringLiteral("MyDocumentNo"));
        QString number;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT DocumentNo FROM dbo.SP_Car_SaveDocSellar(?, 150)"),
                              {recNo}, &number),
                 QString());
        QCOMPARE(number, QStringLiteral("150"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(series));
    }

    // The car sales pivot: the invoice's goods and service rows summed by the server, for the clerk; nothing
    // for a user of another company.
    void pivot()
    {
        const QString saved = fSaveInvoice(vReception, 100, {{1, "2", 500}, {5, "1", 0}});
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        const QString sums = QStringLiteral("SELECT string_agg(concat(array_to_string(Keys, '/'), '=', "
                                            "array_to_string(Sums, '/')), ' ' ORDER BY "
                                            "Keys) FROM Main.Fun_PivotSums(50, '{KindSale}', '{}', "
                                            "'{Amount,Rows}', '1403/01/01', '1403/12/29') "
                                            "WHERE GroupBits = 0");
        QString value;
        QCOMPARE(fUserMessage(sums, {}, &value), QString());
        QCOMPARE(value, QStringLiteral("خدمات=1000/1 کالا=2000/1"));
        // The contractors' shares: the service rows by contractor; goods rows name none.
        const QString by = QString(sums).replace(QStringLiteral("{KindSale}"), QStringLiteral("{%1}"));
        QCOMPARE(fUserMessage(by.arg(QStringLiteral("SellerName")), {}, &value), QString());
        QCOMPARE(value, QStringLiteral("رضا=1000/1 =2000/1"));
        // Spare-part sales: a plain sale document's goods rows of the company's spare-part sale method,
        // with reception 0 and no car; the car's group under the company's car group item group. Only
        // right 7516 writes the setting.
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Car.Tbl_PivotSetting VALUES (1, 30, 1)"))
                    .startsWith(QStringLiteral("permission denied")));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, "
                           "NameGroup) VALUES (131, 1, 30, '131', 'سواری سبک');"
                           "UPDATE Tbl_Clr_GroupObject SET RNGroup = 131 WHERE Company = 1 AND RNObject = 9;"
                           "INSERT INTO Car.Tbl_PivotSetting VALUES (1, 30, 1) ON CONFLICT (Company) DO "
                           "UPDATE SET RefCarGroup = 30, RefSpareSaleMethod = 1")));
        QCOMPARE(SaleDocumentTestData::fSaveOutcome(
                     SaleDocumentTestData::fHeader({{QStringLiteral("Accept"), QStringList{"ZeroPrice"}}}),
                     QList<QVariantMap>{
                         SaleDocumentTestData::fLine(1, 2, QStringLiteral("3"), QStringLiteral("100"))}),
                 QStringLiteral("saved"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(by.arg(QStringLiteral("KindInvoice")), {}, &value), QString());
        QCOMPARE(value, QStringLiteral("فاکتور گارانتی=3000/2 فروش قطعات یدکی=300/1"));
        QCOMPARE(fUserMessage(
                     QString(by).replace(QStringLiteral("{%1}"), QStringLiteral("{AddmissionNo,GroupCar}")),
                     {}, &value),
                 QString());
        QCOMPARE(value, QStringLiteral("0/=300/1 %1/سواری سبک=3000/2")
                            .arg(fValue(
                                QStringLiteral("SELECT AddmissionNo FROM Car.Tbl_HeadAcceptingOperations"))));
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Car.Tbl_PivotSetting; UPDATE Tbl_Clr_GroupObject SET RNGroup = 30 "
            "WHERE Company = 1 AND RNObject = 9; DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 131")));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fUserMessage(sums, {}, &value), QString());
        QCOMPARE(value, QString());
    }

    // A stored car invoice changed by the clerk's role through the factor save (Sal.SP_SaveBelong, the sale
    // save beneath it) or bound again: an optional factor is added only where its form and process allow (a
    // return form takes none, one it carries stays), and nothing changes once a delivery of its goods is
    // confirmed. The factor window asks the same before it adds one (Car.Fun_InvoiceRefusal).
    void invoiceChanges_data()
    {
        QTest::addColumn<int>("form");        // 20 a sale form, 21 a return form
        QTest::addColumn<bool>("carried");    // the invoice carries the factor before the change
        QTest::addColumn<bool>("delivered");  // a confirmed delivery of its goods
        QTest::addColumn<QString>("choices"); // the save's choices; "" those the invoice holds
        QTest::addColumn<QString>("outcome"); // "" saved
        const QString added = QStringLiteral("[{\"Belong\": 61}]");
        const QString delivered =
            QStringLiteral("برای این فاکتور حواله تحویل فروش زده شده است، امکان ویرایش وجود ندارد");
        QTest::newRow("added") << 20 << false << false << added << "";
        QTest::newRow("added on a return form")
            << 21 << false << false << added
            << "امکان اضافه کردن عامل مقداری در فرم \"فاکتور گارانتی\" وجود ندارد.";
        QTest::newRow("carried on a return form") << 21 << true << false << ""
                                                  << "";
        QTest::newRow("added once delivered") << 20 << false << true << added << delivered;
        QTest::newRow("saved again once delivered") << 20 << true << true << "" << delivered;
    }
    void invoiceChanges()
    {
        QFETCH(int, form);
        QFETCH(bool, carried);
        QFETCH(bool, delivered);
        QFETCH(QString, choices);
        QFETCH(QString, outcome);
        bool added = false;
        const auto restore = fAddReturnFormAndOptionalFactor(added);
        QVERIFY(added);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString saved = fSaveInvoice(vReception, 100, {{1, "1", 500}}, 2, 40, 7, form);
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        const int recNo = saved.mid(6).toInt();
        const QString save = QStringLiteral("SELECT Sal.SP_SaveBelong(?, ?::jsonb)");
        const QString factors =
            QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefBelong = 61 AND RefRecNo = %1")
                .arg(recNo);
        // A return form's invoice carries the factor only as written before the form's rule.
        if (carried && form == 20)
            QCOMPARE(fUserMessage(save, {recNo, QStringLiteral("[{\"Belong\": 61}]")}), QString());
        pRestoreInstallation();
        if (carried && form == 21)
            QVERIFY(fRunAsSteps(QStringLiteral("INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, "
                                               "RefDRecNo, RefBelong, IndexType, "
                                               "SumAmount, Amount, AmountBelong, IsChange, IsLock) SELECT 1, "
                                               "99001, %1, DRecNo, 61, 1, 1000, 100, "
                                               "100, 0, 0 FROM Sal.Tbl_DetailDocument WHERE RefRecNo = %1")
                                    .arg(recNo)));
        if (delivered)
            QVERIFY(fRunAsSteps(
                QStringLiteral(
                    "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, "
                    "IndexDocument, "
                    "FiscalYear, RNCellar, RefSale, IndexState) VALUES (1, 9301, 1, '1403/03/05', 1124, "
                    "'1403/01/01', 500, %1, 2)")
                    .arg(recNo)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(save, {recNo, choices.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                              : QVariant(choices)}),
                 outcome);
        QCOMPARE(UserRoles::fValue(factors), QString::number(carried || outcome.isEmpty() ? 1 : 0));
        if (delivered)
            QCOMPARE(fUserMessage(
                         QStringLiteral("SELECT Car.SP_SaveInvoiceLink(?, ?, 2, NULL, Main.Fun_RecordVersion("
                                        "'sal.document', 1, ARRAY[?::text]))"),
                         {recNo, vReception, recNo}),
                     outcome);
        // The window asks before adding; none may be added by a user without the process's rights, nor by a
        // user of another company.
        const auto refusal = [recNo](const QString &adding) {
            QString value;
            const QString error = fUserMessage(
                QStringLiteral("SELECT coalesce(Car.Fun_InvoiceRefusal(?, %1), '-')").arg(adding), {recNo},
                &value);
            return error.isEmpty() ? value : error;
        };
        const QString quantity =
            QStringLiteral("امکان اضافه کردن عامل مقداری در فرم \"فاکتور گارانتی\" وجود ندارد.");
        QCOMPARE(refusal(QStringLiteral("true")), delivered    ? outcome
                                                  : form == 21 ? quantity
                                                               : QStringLiteral("-"));
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QCOMPARE(refusal(QStringLiteral("true")),
                 delivered ? outcome
                           : QStringLiteral("امکان اضافه کردن عامل در فرم \"فاکتور گارانتی\" وجود ندارد."));
        QCOMPARE(refusal(QStringLiteral("false")), delivered ? outcome : QStringLiteral("-"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(refusal(QStringLiteral("true")), QStringLiteral("-"));
    }

    // A new invoice bound to its reception with an optional factor chosen in its save: refused on a return
    // form, and nothing of it stays; kept on a sale form.
    void newInvoiceFactors_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("sale form") << 20 << "saved";
        QTest::newRow("return form") << 21
                                     << "امکان اضافه کردن عامل مقداری در فرم \"فاکتور وارانتی\" وجود ندارد.";
    }
    void newInvoiceFactors()
    {
        QFETCH(int, form);
        QFETCH(QString, outcome);
        bool added = false;
        const auto restore = fAddReturnFormAndOptionalFactor(added);
        QVERIFY(added);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleFactorChoice choice;
        choice.Belong = 61;
        const QString saved = fSaveInvoice(vReception, 100, {{1, "1", 500}}, 3, 40, 7, form, QList{choice});
        QVERIFY2(saved.startsWith(outcome), qPrintable(saved));
        QCOMPARE(UserRoles::fValue(
                     QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailBelong WHERE RefBelong = 61")),
                 QString::number(form == 20 ? 1 : 0));
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")),
                 QString::number(form == 20 ? 1 : 0));
    }

    // An invoice whose rows a shop sale wrote takes no new factor: the window is told so first.
    void shopRowsTakeNoFactor()
    {
        const QString saved = fSaveInvoice(vReception, 100, {{1, "1", 500}});
        QVERIFY2(saved.startsWith(QStringLiteral("saved")), qPrintable(saved));
        const int recNo = saved.mid(6).toInt();
        QString refusal;
        const QString ask = QStringLiteral("SELECT coalesce(Car.Fun_InvoiceRefusal(?, true), '-')");
        QCOMPARE(fUserMessage(ask, {recNo}, &refusal), QString());
        QCOMPARE(refusal, QStringLiteral("-"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Des = ' فروش فروشگاهي' WHERE RefRecNo = %1")
                .arg(recNo)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(ask, {recNo}, &refusal), QString());
        QCOMPARE(refusal, QStringLiteral("از سند فوق در اسناد فروشگاه استفاده شده است."));
    }

    // The factor rules of the sales evaluation that a car invoice gets, each a factor valued alone: tiers,
    // spreading a total by quantity, amount or equal parts, halves away from zero, per unit, the priority
    // base, and a customer's factor for the invoice's real customer only.
    void factorRules_data()
    {
        QTest::addColumn<QString>(
            "factor"); // value, calculation, spread, relation, priority, type: "2,2,1,1,1,2"
        QTest::addColumn<QString>("tiers"); // low-high=amount, ...
        QTest::addColumn<int>("customer");
        QTest::addColumn<QString>("rows"); // qty x rate, ...
        QTest::addColumn<QString>("amounts");
        QTest::newRow("equal parts") << "1,1,3,1"
                                     << "1-999999999=1000" << 100 << "1x1000,1x1000,1x1000"
                                     << "1=333 2=333 3=334";
        QTest::newRow("by quantity") << "1,1,1,1"
                                     << "1-999999999=1000" << 100 << "1x100,2x100,3x100"
                                     << "1=167 2=333 3=500";
        QTest::newRow("by amount") << "1,1,2,1"
                                   << "1-999999999=1000" << 100 << "1x1000,1x3000"
                                   << "1=250 2=750";
        QTest::newRow("9 % of 1,005") << "2,2,1,1"
                                      << "1-999999999=9" << 100 << "1x1005"
                                      << "1=90";
        QTest::newRow("5 % of 1,010, half up") << "2,2,1,1"
                                               << "1-999999999=5" << 100 << "1x1010"
                                               << "1=51";
        QTest::newRow("per unit") << "3,2,1,1"
                                  << "1-999999999=2500" << 100 << "1.5x1000"
                                  << "1=3750";
        QTest::newRow("tiers by row") << "1,2,1,1"
                                      << "1-999=10,1000-9999=20" << 100 << "1x500,1x5000"
                                      << "1=10 2=20";
        QTest::newRow("the invoice's customer") << "1,2,1,3"
                                                << "1-999999999=100" << 100 << "1x1000"
                                                << "1=100";
        QTest::newRow("another customer") << "1,2,1,3"
                                          << "1-999999999=100" << 101 << "1x1000"
                                          << "";
    }

    void factorRules()
    {
        QFETCH(QString, factor);
        QFETCH(QString, tiers);
        QFETCH(int, customer);
        QFETCH(QString, rows);
        QFETCH(QString, amounts);
        const QStringList f = factor.split(u',');
        pRestoreInstallation();
        QString sql =
            QStringLiteral(
                "DELETE FROM Sal.Tbl_HeadClause; DELETE FROM Sal.Tbl_DefineBelong; DELETE FROM "
                "Sal.Tbl_DefineGroupBelong;"
                "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, "
                "IndexEffectType, "
                "IndexDistrictSale) VALUES (1, 1, '1', 'عوامل', 2, 4);"
                "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
                "CalOrdering, "
                "IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, "
                "IndexValue, "
                "IndexSpecial, IsActive) VALUES (1, 31, 1, '101', 'عامل', 1, 2, %2, 1, %3, 2, %4, %1, 1, 1);"
                "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, "
                "IndexTypeBase) VALUES "
                "(1, 311, 31, '1403/01/01', '1403/12/29', 2);"
                "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefCustomer) VALUES (1, 3111, "
                "311, %5);")
                .arg(f[0], f[1], f[2], f[3],
                     f[3] == QLatin1String("3") ? QStringLiteral("100") : QStringLiteral("NULL"));
        int tier = 0;
        for (const QString &t : tiers.split(u',')) {
            const QString range = t.section(u'=', 0, 0);
            sql += QStringLiteral("INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, "
                                  "EachBelong, Amount) VALUES (1, %1, 3111, %2, %3, 1, %4);")
                       .arg(31110 + ++tier)
                       .arg(range.section(u'-', 0, 0), range.section(u'-', 1, 1), t.section(u'=', 1, 1));
        }
        QVERIFY(fRun(sql));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QJsonArray sold;
        int key = 0;
        for (const QString &r : rows.split(u',')) {
            ++key;
            sold.append(QJsonObject{{"Key", key},
                                    {"Row", key},
                                    {"Kind", 1},
                                    {"Object", 1},
                                    {"Scruple", 101},
                                    {"Qty", r.section(u'x', 0, 0)},
                                    {"Rate", r.section(u'x', 1, 1)}});
        }
        QString value;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT coalesce(string_agg(concat(RowKey, '=', trim_scale(AmountBelong)), "
                                  "' ' ORDER BY RowKey), '') FROM Sal.SP_BelongTODetailDocument(1, ?::jsonb, "
                                  "?::jsonb) WHERE LineKind = 1"),
                              {fJson(QJsonObject{{"Date", "1403/03/05"}, {"Customer", customer}}),
                               QString::fromUtf8(QJsonDocument(sold).toJson(QJsonDocument::Compact))},
                              &value),
                 QString());
        QCOMPARE(value, amounts);
    }
};

QTEST_GUILESS_MAIN(TestCarInvoices)
#include "tst_carinvoices.moc"
