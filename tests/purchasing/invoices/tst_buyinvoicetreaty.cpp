#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyPrice.h"
#include "invoices/Unit_Buy_InvoiceAllocationData.h"
#include "invoices/Unit_Buy_SelectObjectService.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace PurchaseWindowSession;
using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
// A purchasing clerk with the invoice's rights (view, insert, edit, pricing), the confirmation of
// quantities and the purchasing menu's item.
constexpr int Clerk = 6;
const QList<int> ClerkRights{2146, 2147, 2148, 2150, 1268, 2160};

// An invoice's header for the save: of the supplier (a person's key, 0 none) under the contract (0 none).
QVariantMap fFields(int supplier, int treaty, int recNo)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/05/01")},
            {QStringLiteral("RNCellar"), 500},
            {QStringLiteral("RNFormal"), supplier == 0 ? QVariant() : QVariant(supplier)},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), 1},
            {QStringLiteral("RefTreaty"), treaty}};
}

// A stored invoice's header carries the record version a window reads with it: the one stored now.
QVariantMap fHeader(int supplier, int treaty, int recNo = 0)
{
    QVariantMap header = fFields(supplier, treaty, recNo);
    if (recNo > 0)
        header.insert(QStringLiteral("RecordVersion"),
                      fRecordVersion(QStringLiteral("clr.document"), {QString::number(recNo)}));
    return header;
}

// Rows of goods (a positive key) and services (a negative one), one unit each.
QList<QVariantMap> fLines(const QList<int> &items)
{
    QList<QVariantMap> lines;
    for (int item : items)
        lines << QVariantMap{{QStringLiteral("RNObject"), std::abs(item)},
                             {QStringLiteral("KindOfService"), item > 0 ? 1 : 2},
                             {QStringLiteral("RNScruple"), 101},
                             {QStringLiteral("Value"), QStringLiteral("1")},
                             {QStringLiteral("DRecNo"), 0}};
    return lines;
}

// The save's outcome: empty when saved (the key given), else its refusal with the row it names. A kind
// other than the invoice's is saved by the warehouse document save.
QString fSaved(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr,
               int kind = 1169)
{
    try {
        QVariantMap stored = header;
        stored.insert(QStringLiteral("IndexDocument"), kind);
        const int saved = kind == 1169 ? BuyDailyDocumentsData::fSave(header, lines).RecNo
                                       : CellarDocumentsData::fSave(stored, lines).RecNo;
        if (recNo) *recNo = saved;
        return saved > 0 ? QString() : QStringLiteral("not saved");
    } catch (const CellarDocumentRefused &refused) {
        return refused.Line > 0 ? QStringLiteral("%1: %2").arg(refused.Line).arg(refused.text) : refused.text;
    } catch (const SqlError &error) {
        return error.text;
    }
}
} // namespace

// The contract of a purchase invoice: chosen in the invoice window among the active contracts, a contract
// of one supplier giving the header its supplier; under it only the contract's goods and services are
// offered, typed and saved, and its deductions become the invoice's to withhold. The server holds every
// part for every writer: the contract the company's, valid and the supplier's, the rows the contract's.
class tst_BuyInvoiceTreaty : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open()
    {
        return PurchaseWindowSession::fOpenInvoice(session);
    }
    void pAs(int user) { PurchaseWindowSession::pConnect(session, user, Password); }
    void pAsAdministrator()
    {
        PurchaseWindowSession::pConnect(session, vAdministrator, AdministratorSession::Password);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        vAdministrator = Session.UserCode;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Active)"
            " VALUES (1, 1, 'C1', 'آب معدنی', 101, 1), (1, 2, 'K1', 'برنج', 101, 1), (1, 3, 'S1', 'پیچ', "
            "101, 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (10, 1, 0, '1', 'مواد', '{10}');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 10), (1, 2, 10), (1, "
            "3, 10);"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 20, 0, '', 'خدمات', 0), (1, 21, 20, '01', 'خدمات خرید', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'تعمیر', 101, 1);"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup)"
            " VALUES (1, 1, 7, 21), (1, 2, 8, 21);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical) SELECT o.RecNo, "
            "1,"
            " o.RecNo, p.RecNo FROM Tbl_Clr_DefineObject o, Tbl_Clr_PhysicalPlace p WHERE o.Company = 1 AND"
            " p.Company = 1 AND p.RNCellar = 500;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده'), (1, 8, 'P8', 'فروشنده دیگر');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 50, '50', 'طرح', 1);"
            // The supplier's contract for the first item and the first service, with a deduction; a general
            // one naming nothing; an inactive one; one whose only detail is inactive; another company's.
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona, IsGeneral,"
            " IsActive, Subject) VALUES (81, 1, 'T-81', 50, 7, 0, 1, 'آب سالانه'),"
            " (82, 1, 'T-82', 50, 8, 1, 1, 'عمومی'), (83, 1, 'T-83', 50, 7, 0, 0, 'بسته'),"
            " (85, 1, 'T-85', 50, 7, 0, 1, 'بی متمم'), (84, 2, 'T-84', 50, 7, 0, 1, 'دیگری');"
            "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, DTreatyNo, DocumentDate, Priority,"
            " IndexKind, IsActive) VALUES (1, 1, 81, 'C-81', '1403/01/10', 1, 1, 1),"
            " (2, 1, 82, 'C-82', '1403/01/10', 1, 1, 1), (3, 1, 83, 'C-83', '1403/01/10', 1, 1, 1),"
            " (5, 1, 85, 'C-85', '1403/01/10', 1, 1, 0), (4, 2, 84, 'C-84', '1403/01/10', 1, 1, 1);"
            "INSERT INTO Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, Qty,"
            " PriQty, Rate) VALUES (1, 1, 1, 1, 1, 1, 100, 100, 500), (2, 1, 1, 2, 2, 7, 10, 10, 900);"
            "INSERT INTO Tbl_Buy_DeductionsTreaty (DRecNo, Company, RefRecNo, Row, DeductionsTitle, Rate)"
            " VALUES (30, 1, 1, 1, 'بیمه', 2);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '2,3', Cellar = 0 WHERE Company = 1 AND IndexKind IN (1169, 1002)")));
        pAddUser(Clerk, QStringLiteral("کارپرداز"), Password, ClerkRights);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                           " ViewDocument, InsertDocument, Show_Pricing) VALUES (1, 1, 500, %1, 1, 1, 1),"
                           " (2, 1, 500, %2, 1, 1, 1)")
                .arg(Clerk)
                .arg(vAdministrator)));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The save, as the clerk's own role, takes the contract only when it is the company's, active with an
    // active detail and the supplier's (a general one anyone's), and the rows only of its goods and
    // services (a contract that names none bounds nothing); a refused row is named.
    void savedUnderContract_data()
    {
        QTest::addColumn<int>("supplier");
        QTest::addColumn<int>("treaty");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QString>("refusal");
        const QString foreign = QStringLiteral("قرارداد انتخابی متعلق به طرف مقابل سند نیست.");
        const QString invalid = QStringLiteral("قرارداد انتخابی معتبر نمی باشد.");
        QTest::newRow("the supplier's contract") << 7 << 81 << QList<int>{1, -7} << QString();
        QTest::newRow("no contract") << 8 << 0 << QList<int>{3} << QString();
        QTest::newRow("a general contract") << 8 << 82 << QList<int>{2, 3} << QString();
        QTest::newRow("another supplier's") << 8 << 81 << QList<int>{1} << foreign;
        QTest::newRow("inactive") << 7 << 83 << QList<int>{1} << invalid;
        QTest::newRow("no active detail") << 7 << 85 << QList<int>{1} << invalid;
        QTest::newRow("another company's")
            << 7 << 84 << QList<int>{1} << QStringLiteral("قرارداد انتخاب شده وجود ندارد.");
        QTest::newRow("goods not in it")
            << 7 << 81 << QList<int>{1, 3} << QStringLiteral("2: کالای \"S1\" در قرارداد سند نیست.");
        QTest::newRow("a service not in it")
            << 7 << 81 << QList<int>{-8} << QStringLiteral("1: کالای \"SV2\" در قرارداد سند نیست.");
    }
    void savedUnderContract()
    {
        QFETCH(int, supplier);
        QFETCH(int, treaty);
        QFETCH(QList<int>, items);
        QFETCH(QString, refusal);
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        int recNo = 0;
        QCOMPARE(fSaved(fHeader(supplier, treaty), fLines(items), &recNo), refusal);
        if (!refusal.isEmpty()) return;
        // No contract is kept as none.
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(RefTreaty::text, 'none') FROM Tbl_Clr_HeadDocument"
                                       " WHERE RecNo = ?"),
                        {recNo}),
                 treaty == 0 ? QStringLiteral("none") : QString::number(treaty));
    }

    // A purchase receipt's contract is held as an invoice's is: the company's, valid and the supplier's.
    void receiptUnderContract_data()
    {
        QTest::addColumn<int>("supplier");
        QTest::addColumn<int>("treaty");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the supplier's contract") << 7 << 81 << QList<int>{1} << QString();
        QTest::newRow("a general contract") << 8 << 82 << QList<int>{3} << QString();
        QTest::newRow("another supplier's")
            << 8 << 81 << QList<int>{1} << QStringLiteral("قرارداد انتخابی متعلق به طرف مقابل سند نیست.");
        QTest::newRow("inactive") << 7 << 83 << QList<int>{1}
                                  << QStringLiteral("قرارداد انتخابی معتبر نمی باشد.");
        QTest::newRow("another company's")
            << 7 << 84 << QList<int>{1} << QStringLiteral("قرارداد انتخاب شده وجود ندارد.");
    }
    void receiptUnderContract()
    {
        QFETCH(int, supplier);
        QFETCH(int, treaty);
        QFETCH(QList<int>, items);
        QFETCH(QString, refusal);
        int recNo = 0;
        QCOMPARE(fSaved(fFields(supplier, treaty, 0), fLines(items), &recNo, 1002), refusal);
        if (refusal.isEmpty())
            QCOMPARE(
                fValue(QStringLiteral("SELECT RefTreaty FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo}),
                QString::number(treaty));
    }

    // In the warehouse document window of a purchase receipt: the contract chosen among the active
    // contracts' details, then only its goods and its supplier offered; saved and shown again with it.
    void chosenInTheReceiptWindow()
    {
        TForm_Clr_CellarDocuments form(session.mainWindow.get());
        TForm_Clr_TableDocuments::pPermissionOperation(1002, &form);
        QVERIFY(form.pManageForm(1002));
        form.show();
        QVERIFY(form.MyEdit_OrderBuyNo->isVisibleTo(&form));
        form.AclNew->trigger();
        QVERIFY(form.AclSelectTreaty->isEnabled());
        QStringList offered;
        QString title;
        pPick(QStringLiteral("DocumentNo"), QStringLiteral("C-81"), &offered, &title);
        form.AclSelectTreaty->trigger();
        offered.sort();
        QCOMPARE(offered.join(u','), QStringLiteral("C-81,C-82"));
        QCOMPARE(title, QStringLiteral("ليست سفارشها"));
        QCOMPARE(form.MyEdit_OrderBuyNo->text(), QStringLiteral("C-81"));
        QCOMPARE(form.MyEdit_OrderBuyTitle->text(), QStringLiteral("آب سالانه"));
        // The item list offers the contract's goods, the detail-account list its supplier.
        const auto listed = [&](const QString &field, const std::function<void()> &open) {
            QStringList codes;
            QTimer::singleShot(0, qApp, [&codes, field] {
                auto *list = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(list);
                if (auto *multi = qobject_cast<TForm_MultiList *>(list))
                    for (int r = 0; r < multi->ADO_MultiList->recordCount(); ++r)
                        codes << multi->ADO_MultiList->valueAt(r, field).toString();
                else
                    for (DataSet *data : list->findChildren<DataSet *>())
                        for (int r = 0; data->isOpen() && r < data->recordCount(); ++r)
                            codes << data->valueAt(r, field).toString();
                list->reject();
            });
            ScriptedResponder::stop();
            open();
            ScriptedResponder::start();
            codes.removeDuplicates();
            return codes.join(u',');
        };
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/05/01"));
        form.MyEdit_CodeCellar->setText(QStringLiteral("500"));
        Q_EMIT form.MyEdit_CodeCellar->textEdited(QStringLiteral("500"));
        form.AclInsert->trigger();
        form.MyDBGrid_Exportation->SetSelectedIndex(colCodeObject);
        QCOMPARE(listed(QStringLiteral("CodeObject"), [&] { form.pShowList(); }), QStringLiteral("C1"));
        // Each with its group's path.
        QCOMPARE(listed(QStringLiteral("RouterObject"), [&] { form.pShowList(); }), QStringLiteral("مواد"));
        QCOMPARE(listed(QStringLiteral("CodeFormal"), [&] { form.pSelectFormal(); }), QStringLiteral("P7"));
        form.MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT form.MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
        QVERIFY(form.fFillRowFromItem(QStringLiteral("C1")));
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(QStringLiteral("Value"), QStringLiteral("2"));
        form.ADO_Exportation.post();
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        const int recNo = form.vRecNo;
        QCOMPARE(
            fValue(QStringLiteral("SELECT RefTreaty FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo}),
            QStringLiteral("81"));
        form.pShowDocument(recNo);
        QCOMPARE(form.MyEdit_OrderBuyNo->text(), QStringLiteral("T-81"));
        QCOMPARE(form.MyEdit_OrderBuyTitle->text(), QStringLiteral("آب سالانه"));
        form.AclNew->trigger();
        QVERIFY(form.MyEdit_OrderBuyNo->text().isEmpty());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // Around the save: a user writes no header or row but through it, and for the installation's own
    // statements a stored invoice put under a contract its rows are not of is refused when the transaction
    // ends (its rows changed in the same transaction count), a contract invoice's supplier or row does not
    // become another; a contract whose deductions the invoice withholds stays. An invoice whose contract
    // was closed later is saved as it stands.
    void heldForEveryWriter()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        int loose = 0;
        QCOMPARE(fSaved(fHeader(7, 0), fLines({3}), &loose), QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefTreaty = 81 WHERE RecNo = ?"),
                         {loose}),
            QStringLiteral("permission denied for table tbl_clr_headdocument"));
        const QString treatyOf =
            QStringLiteral("SELECT coalesce(RefTreaty, 0) FROM Tbl_Clr_HeadDocument WHERE RecNo = ?");
        const QString goods = QStringLiteral("کالای \"S1\" در قرارداد سند نیست.");
        QVERIFY(
            fValue(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefTreaty = 81 WHERE RecNo = ?"), {loose})
                .contains(goods));
        QCOMPARE(fValue(treatyOf, {loose}), QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefTreaty = 81 WHERE RecNo = %1;"
                                    "UPDATE Tbl_Clr_DetailDocument SET RNObject = 1 WHERE RefRecNo = %1")
                         .arg(loose)));
        QCOMPARE(fValue(treatyOf, {loose}), QStringLiteral("81"));
        QVERIFY(
            fValue(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RNFormal = 8 WHERE RecNo = ?"), {loose})
                .contains(QStringLiteral("قرارداد انتخابی متعلق به طرف مقابل سند نیست.")));
        QVERIFY(fValue(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNObject = 3 WHERE RefRecNo = ?"),
                       {loose})
                    .contains(goods));
        // Rows inserted straight into it, several in one statement: the one off the contract is named.
        const QString added = QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument SELECT (jsonb_populate_record(d, "
            "jsonb_build_object('drecno', "
            "Main.Fun_TakeKeys(d.Company, 'dbo', 'Tbl_Clr_DetailDocument', 1), 'row', 1 + g, "
            "'rnobject', CASE WHEN g = 2 THEN %1 ELSE 1 END))).* FROM Tbl_Clr_DetailDocument d CROSS JOIN "
            "generate_series(1, 3) g WHERE d.RefRecNo = %2");
        QVERIFY(fValue(added.arg(3).arg(loose)).contains(goods));
        QVERIFY(fRun(added.arg(1).arg(loose)));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 AND Row > 1").arg(loose)));
        QCOMPARE(
            fValue(QStringLiteral("SELECT h.RNFormal || '/' || d.RNObject FROM Tbl_Clr_HeadDocument h JOIN"
                                  " Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ?"),
                   {loose}),
            QStringLiteral("7/1"));
        QCOMPARE(fSaved(fHeader(8, 81, loose), fLines({1})),
                 QStringLiteral("قرارداد انتخابی متعلق به طرف مقابل سند نیست."));
        // Closed later: saved again as it stands.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DefineTreaty SET IsActive = 0 WHERE RecNo = 81")));
        const auto reopened = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DefineTreaty SET IsActive = 1 WHERE RecNo = 81")));
        });
        QCOMPARE(fSaved(fHeader(7, 81, loose), fLines({1})), QString());
        // Withheld deductions keep their contract.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Buy_SelectDeductionsTreaty (Company, RefRecNo, IndexDocument,"
                           " AdvertRecNo, Rate, SumDeductions) VALUES (1, ?, 1169, 30, 2, 20)"),
            {loose}));
        QCOMPARE(fSaved(fHeader(7, 0, loose), fLines({1})),
                 QStringLiteral("ابتدا کسورات قانونی را حذف کنید."));
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Buy_SelectDeductionsTreaty WHERE RefRecNo = ?"), {loose}));
    }

    // In the window: the contract chosen among the active contracts' details gives the header the
    // contract's supplier; then only its goods and services are offered and typed, the contract stays while
    // rows name an item, and it is saved and shown again with the invoice, whose deductions' window its
    // contract opens once the invoice is confirmed.
    // A row's first price is offered the contract's rate for its goods or service, the amount following;
    // a priced row keeps its own.
    void contractRateOffered()
    {
        int recNo = 0;
        QCOMPARE(fSaved(fHeader(7, 81), fLines({1, -7}), &recNo), QString());
        QCOMPARE(BuyDailyDocumentsData::fConfirm(recNo, 1), 2);
        const auto window = open();
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        window->AclSearchExecute();
        TForm_Buy_BuyDailyPrice form(window.get());
        form.show();
        form.AclEdit->trigger();
        QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("500"));
        QCOMPARE(form.MyEdit_TotFactor->text(), QStringLiteral("500"));
        form.MyEdit_RateFactor->setText(QStringLiteral("450"));
        Q_EMIT form.MyEdit_RateFactor->textEdited(QStringLiteral("450"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fTold(), QString());
        form.AclNextRow->trigger();
        form.AclEdit->trigger();
        QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("900"));
        form.AclUndo->trigger();
        form.AclBackRow->trigger();
        form.AclEdit->trigger();
        QCOMPARE(form.MyEdit_RateFactor->text(), QStringLiteral("450"));
        form.AclUndo->trigger();
    }

    void chosenInTheWindow()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        int recNo = 0;
        {
            const auto window = open();
            window->AclNew->trigger();
            QVERIFY(window->AclSelectTreaty->isEnabled());
            window->MyEdit_NoDetection->setText(QStringLiteral("F-treaty"));
            QStringList offered;
            QString title;
            pPick(QStringLiteral("DTreatyNo"), QStringLiteral("C-81"), &offered, &title);
            window->AclSelectTreaty->trigger();
            offered.sort();
            QCOMPARE(offered.join(u','), QStringLiteral("C-81,C-82"));
            QCOMPARE(title, QStringLiteral("ليست قراردادها"));
            QCOMPARE(window->MyEdit_OrderBuyNo->text(), QStringLiteral("C-81"));
            QCOMPARE(window->MyEdit_OrderBuyTitle->text(), QStringLiteral("آب سالانه"));
            QCOMPARE(window->MyEdit_CodeFormal->text(), QStringLiteral("P7"));
            QCOMPARE(window->MyEdit_NameFormal->text(), QStringLiteral("فروشنده"));
            QCOMPARE(window->vRNTreaty, 81);

            // A code of other goods names nothing; the contract's goods are taken.
            DataSet &rows = window->Rows->ADO_Exportation;
            pType(window->Rows, tcCodeObject, QStringLiteral("S1"));
            QVERIFY(rows.value(QStringLiteral("NameObject")).toString().isEmpty());
            pType(window->Rows, tcCodeObject, QStringLiteral("C1"));
            QCOMPARE(rows.value(QStringLiteral("NameObject")).toString(), QStringLiteral("آب معدنی"));
            pType(window->Rows, tcQty, QStringLiteral("2"));
            pType(window->Rows, tcAmount, QStringLiteral("1000"));
            // The goods-and-services picker offers the contract's only.
            QStringList listed;
            QTimer::singleShot(0, qApp, [&listed] {
                auto *picker =
                    qobject_cast<TForm_Buy_SelectObjectService *>(QApplication::activeModalWidget());
                QVERIFY(picker);
                for (int r = 0; r < picker->ADO_ListFormals->recordCount(); ++r)
                    listed << picker->ADO_ListFormals->valueAt(r, QStringLiteral("CodeObject")).toString();
                picker->reject();
            });
            window->MyDBGrid_Exportation->SetSelectedIndex(tcCodeObject);
            ScriptedResponder::stop();
            window->Rows->AclShowListExecute();
            ScriptedResponder::start();
            QCOMPARE(window->Rows->ADO_Exportation.recordCount(), 1);
            QCOMPARE(listed.join(u','), QStringLiteral("C1,SV1"));

            QVERIFY(!window->AclSelectTreaty->isEnabled());
            QVERIFY(window->MyEdit_OrderBuyNo->isReadOnly());
            ScriptedResponder::clear();
            window->AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!window->AclOk->isEnabled());
            recNo = window->vRecNo;
            QCOMPARE(
                fValue(QStringLiteral("SELECT RefTreaty FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo}),
                QStringLiteral("81"));
            QAction *deductions = window->findChild<QAction *>(QStringLiteral("AclDeductionsTreaty"));
            QVERIFY(deductions);
            // Before its count confirmation the deductions are offered and say which step opens them.
            QVERIFY(deductions->isEnabled());
            ScriptedResponder::clear();
            deductions->trigger();
            QVERIFY2(fTold().contains(QStringLiteral("«تایید تعدادی»")), qPrintable(fTold()));
            window->close();
        }

        // Shown again: its contract, and once confirmed its deductions' window opens on the contract's.
        const auto again = open();
        QVERIFY(again->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}));
        again->vTag = 1;
        again->AclSearchExecute();
        QCOMPARE(again->vRNTreaty, 81);
        QCOMPARE(again->MyEdit_OrderBuyNo->text(), QStringLiteral("T-81"));
        QCOMPARE(again->MyEdit_OrderBuyTitle->text(), QStringLiteral("آب سالانه"));
        ScriptedResponder::clear();
        // Without a base the confirmation first says what it does to stock, and goes on when answered yes.
        again->Acl_Ok_value->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(fShownMessages().first().startsWith(QStringLiteral("این فاکتور مبنا ندارد")));
        QAction *shown = again->findChild<QAction *>(QStringLiteral("AclDeductionsTreaty"));
        QVERIFY(shown && shown->isEnabled());
        const QList<ServiceDeduction> offeredDeductions = BuyInvoiceAllocationData::fDeductions(recNo);
        QCOMPARE(offeredDeductions.size(), 1);
        QCOMPARE(offeredDeductions.first().DeductionsTitle, QStringLiteral("بیمه"));

        // A new invoice starts under none, and its deductions' window stays closed.
        again->AclNew->trigger();
        QCOMPARE(again->vRNTreaty, 0);
        QVERIFY(again->MyEdit_OrderBuyNo->text().isEmpty());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        again->AclUndo->trigger();
    }
};

QTEST_MAIN(tst_BuyInvoiceTreaty)
#include "tst_buyinvoicetreaty.moc"
