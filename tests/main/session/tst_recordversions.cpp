#include "../../payroll/forms/FormsFixture.h"
#include "../../payroll/month/MonthFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"

#include <QTest>

#include <algorithm>

using namespace UserRoles;

// No save writes over what another user, an import or a batch saved after the window read the record: each
// guarded save, called as two users' own roles, refuses the later of two saves that read the same version
// (naming who changed it), writes nothing of it, and goes through once the record is read again; an import
// between the read and the save refuses it the same way; two saves at once queue, and the second is refused.
namespace {
const QString Password = QStringLiteral("Versions 1234!");
constexpr int First = 3;    // «اول»: opens the record first and saves last
constexpr int Second = 4;   // «دوم»: saves, or runs the import, meanwhile
constexpr int Stranger = 7; // the same rights in company 2
const QList<int> Rights{663,  664,  665,  666,  668,  669,  693,  769,  3115, 3116, 3117,
                        3181, 3072, 3073, 3074, 3075, 2101, 2102, 2103, 2106, 2107, 3052,
                        3053, 3054, 3262, 2146, 2147, 2148, 1268, 3010, 3011, 3012};
// The rights of the main and group modules' records: codings, branches, the rights editor's, the group's
// companies (whose save writes the company's row and seeds its currency), persons, Moeins, items,
// cash boxes, general accounts, account groups, banks.
const QList<int> MainRights{761, 762, 499, 500, 507, 11, 11006, 4, 416, 417, 412, 1033, 328, 407, 403, 433};
// The chart's trees and bank accounts: editing detail accounts' groups, Moein groups, bank accounts.
const QList<int> ChartRights{415, 446, 441};
// Company 9 under company 1, its name and three module switches as given.
const QString GroupCompany = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, Parent, NameCompany, Active, TypeSabte)"
    " VALUES (9, 1, 'پیشین', 1, 2) ON CONFLICT (CompanyID) DO UPDATE SET Parent = 1, NameCompany = 'پیشین',"
    " TypeSabte = 2;"
    "INSERT INTO Main.Tbl_System (Company, ShowSale, ShowAsset, ShowBudget) VALUES (9, 0, 0, 0)"
    " ON CONFLICT (Company) DO UPDATE SET ShowSale = 0, ShowAsset = 0, ShowBudget = 0");
// A flag per user «اول» and «دوم» (3, 4), set for the one whose name %2 holds.
const QString UserFlags = QStringLiteral("ARRAY[('%2' = 'اولی')::int, ('%2' = 'دومی')::int]");
// The users of a table's rows (r) that the condition picks, as a save names them; "-" for none.
QString flaggedUsers(const QString &table, const QString &userColumn, const QString &where)
{
    return QStringLiteral(
               "(SELECT coalesce(string_agg(u.UserName || 'ی', ',' ORDER BY u.UserID), '-') FROM %1 r"
               " JOIN Tbl_Main_DefineUser u ON u.Company = r.Company AND u.UserID = r.%2 WHERE %3)")
        .arg(table, userColumn, where);
}
const QString RecordRefusal = QStringLiteral("اطلاعات پس از خواندن توسط کاربر %1 در ");
// A refusal of a save that checks what its window read, which names no one.
const QString ReadRefusal = QStringLiteral("اطلاعات توسط کاربر دیگری تغییر کرده است");
const QString DocumentRefusal =
    QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد (%1 ");
// The service purchase document of the fixture, the last one made.
const QString BuyDocument = QStringLiteral("(SELECT max(RecNo) FROM Tbl_Buy_HeadDocument WHERE Company = 1)");
// The purchase invoice of the fixture, the last one made.
const QString Invoice = QStringLiteral(
    "(SELECT max(RecNo) FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND IndexDocument = 1169)");
// The sale form of the fixture, whose key comes from the key counter.
const QString SaleForm =
    QStringLiteral("(SELECT RecNo FROM Sal.Tbl_DefineForm WHERE Company = 1 AND FormCode = '050')");

// A guarded save. %1 in save is the version the window read, %2 a name its user typed; state shows what is
// stored, saved what it shows after a save (%1 the name); batch is an import or group run over the record,
// as the second user, batchState what it leaves and batchSaved what a save read after it leaves (saved when
// empty: the save writes all of it); refusal begins the late save's message, %1 naming who changed the
// record; session, when given, runs in the save's own session before it (the window's scratch list of the
// session, %1 the name typed).
struct Guarded
{
    QString fixture;
    QString version;
    QString save;
    QString state;
    QString saved;
    QString batch;
    QString batchState;
    QString batchSaved = {};
    QString refusal = RecordRefusal;
    QString session = {};
};

// Item 95 of the item window, named «پیشین».
const QString ItemFixture = QStringLiteral(
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
    " ON CONFLICT DO NOTHING;"
    "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 95;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Active)"
    " VALUES (1, 95, '9595', 'پیشین', 101, 1)");

// The warehouse, treasury, accounting and cars saves' rights: cheque books (every bank account's) and
// their leaves, note books and their leaves, item formulas, automatic document settings, accounts' cost
// behaviour (a cost-factor type's edit right is among MainRights), a goods receipt's accounts, standard
// periods, internal transit permits, car receptions, master products' components, transfer settings, a
// purchase invoice's carriage rows, counting methods' warehouses, standard rates.
const QList<int> ClrRights{232, 233, 7151, 256, 350, 351, 375, 1051, 1052, 1322, 512, 4042, 1317, 1332, 7511,
                           13591, 27, 1247, 1293, 1287};

// The fiscal year 1403 and item 93 of unit 101 of company 1, for the warehouse records' fixtures.
const QString ClrItemFixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, 1,"
    " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
    " Company = 1 AND StartFiscalYear = '1403/01/01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
    " VALUES (1, 93, '9301', 'میز', 101) ON CONFLICT DO NOTHING;");

// Period 8921 of one working day with revenue centre 8921 and production centre 8922 of the budget, and item
// 93, for the forecast lists.
const QString ForecastPeriod = ClrItemFixture + QStringLiteral(
    "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) SELECT 1, 8921,"
    " '1403/01/01', 'بهار', '1403/01/01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod"
    " WHERE Company = 1 AND RecNo = 8921);"
    "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, PersianDate)"
    " SELECT 1, 8921, 0, 1, 'فروردین', 1, '1403/01/01' WHERE NOT EXISTS (SELECT 1 FROM"
    " Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = 8921);"
    "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " SELECT c, 1, c::text, n, t FROM (VALUES (8921, 'فروش', 1), (8922, 'ساخت', 0)) v(c, n, t) WHERE NOT"
    " EXISTS (SELECT 1 FROM Tbl_Bud_DefineCostCenter WHERE Company = 1 AND RecNo = c);");
// The sales module's saves: what their users need besides Rights (editing stored sale documents, seeing
// their amounts, saving their instalments, editing sale agents, borders, customer notes, account groups,
// factors' accounts, voucher templates, the shop's cash boxes, settings and documents, processes and their
// access, users' sale defaults, export records and their approval), the fixture's masters and the saves'
// records.
const QList<int> SaleRights{3183, 3341, 3277, 3003, 3266, 3271, 3125, 3134, 3136,
                            3188, 3175, 3094, 3078, 3173, 3151, 3256, 3257};
// The older shop's: changing a sale at the till.
const QList<int> ShopSaleRights{3390};
// The fixed assets module's: editing places, the kinds tree, plaque cost documents, establishments,
// temporary exits' further information, price changes' amounts and the time sheets.
const QList<int> AssetRights{3515, 3511, 3653, 3525, 3649, 3624, 3647};
// The costing module's: changing a station's product lines, keeping its material costs and joint weights,
// the station allocations' standard run, making a station's product rows, the standard rates', activity
// rows' and overhead forecasts' make, change and delete, the accounts' cost behaviour, the overhead
// absorption rates, standard and actual, and changing driver values.
const QList<int> CostingRights{7177, 7178, 7461, 7404, 7097, 7176, 402, 403, 404, 7400, 7428, 7430, 7171};
// Station 8771 and standard period 8772 of the costing saves.
const QString CostingStation = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " SELECT 1, 8771, '8771', 'تولید', 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
    " WHERE Company = 1 AND RecNo = 8771);"
    "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) SELECT 1, 8772,"
    " '1403/01/01', 'بهار', '1403/01/01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod"
    " WHERE Company = 1 AND RecNo = 8772);");
// Budget account 8995 and budget station 8995, with station 8771 and standard period 8772 of the costing
// saves.
const QString BudgetStationAccount = CostingStation + QStringLiteral(
    "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) SELECT 904, 1, '9', 'دارایی'"
    " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroup WHERE Company = 1 AND RecNo = 904);"
    "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) SELECT 905, 1, '901',"
    " 'نقد', 904 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineTotal WHERE Company = 1 AND RecNo = 905);"
    "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal) SELECT 8995, 1,"
    " '90195', 'استهلاک', 905 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineMoein WHERE Company = 1"
    " AND RecNo = 8995);"
    "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) SELECT 8995, 1,"
    " '8995', 'نگهداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineCostCenter WHERE Company = 1"
    " AND RecNo = 8995);");
// The warehouse masters of the fixture, and a new purchase invoice the two users may edit.
const QString InvoiceFixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, 1,"
    " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
    " Company = 1 AND StartFiscalYear = '1403/01/01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, Equal,"
    " StylePrice) SELECT 1, 20, '2001', 'میخ', 101, 0, 0, 1 WHERE NOT EXISTS (SELECT 1 FROM"
    " Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 20);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) SELECT 500, 1,"
    " '101', 'انبار الف', '001' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = 1"
    " AND RecNo = 500);"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar) SELECT 2, 1,"
    " '2', 'کالا', 0 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND"
    " RecNo = 2);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) SELECT 1, 1, 500, 2"
    " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RecNo = 1);"
    // the company's document kinds, the invoice's kept in the goods warehouses
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) SELECT 1, 'یک'"
    " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = 1);"
    "SELECT dbo.SP_Clr_DefaultSetupDocuments(1);"
    "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE Company = 1 AND IndexKind = 1169;"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
    " VALUES (1, 7, '07', 'پیمانکار', 1) ON CONFLICT DO NOTHING;"
    "DELETE FROM Tbl_Clr_PermissionCellar WHERE Company = 1 AND RNCellar = 500;"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
    " InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
    " VALUES (1, 1, 500, 3, 1, 1, 1, 1, 1, 1), (2, 1, 500, 4, 1, 1, 1, 1, 1, 1);"
    // the two users see and edit the documents the installation's role issues
    "DELETE FROM Tbl_Main_GroupUser WHERE Company = 1 AND System = 2500;"
    "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, AccessDelete)"
    " VALUES (1, 3, 0, 2500, 1, 1, 0), (1, 4, 0, 2500, 1, 1, 0);"
    // the documents before, priced ones too, cleared as the system's own steps may
    "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Clr.DeleteConfirmed', 'Clr.PricingState']) r;"
    "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice;"
    "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
    "SELECT RecNo FROM dbo.SP_Buy_SaveInvoice('{\"company\": 1, \"recno\": 0, \"fiscalyear\":"
    " \"1403/01/01\", \"documentdate\": \"1403/02/01\", \"rncellar\": 500, \"rnformal\": 7,"
    " \"indexbase\": 1000, \"indexstate\": 1, \"fulldes\": \"پیشین\"}', '[{\"drecno\": 0,"
    " \"rnobject\": 20, \"rnscruple\": 101, \"value\": \"6\"}]')");
// Active accounts 8923 to 8926.
const QString ActiveMoeins = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) SELECT 1, m, m::text,"
    " 'معین', 1 FROM generate_series(8923, 8926) m WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein"
    " WHERE Company = 1 AND RecNo = m);");
// The holding statements' saves: what their users need besides Rights (typing a statement's amounts).
const QList<int> StatementsRights{5032};
// Holding company 8926 opened to both users, its statement 8926 with the hand-entered line 8926 of 5
// («پیشین»).
const QString StatementFixture = QStringLiteral(
    "INSERT INTO Fin.Tbl_ShareHolderCompanies (RecNo, CompanyName, isParentCompany) VALUES (8926, 'مادر', 1)"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Fin.Tbl_MainCompanies VALUES (8926, 'فرعی', 1, 8926) ON CONFLICT DO NOTHING;"
    "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (3, 1, 8926), (4, 1, 8926) ON CONFLICT DO NOTHING;"
    "DELETE FROM Fin.Tbl_Report WHERE RecNo = 8926;"
    "INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, Name, FiscalYear, StartPeriodDate, EndPeriodDate)"
    " VALUES (8926, 8926, 'سالانه', 1403, '1403/01/01', '1403/12/30');"
    "INSERT INTO Fin.Tbl_ReportItems (RecNo, RefReport, RefTemplate, Title, HasManualData) VALUES"
    " (8926, 8926, 8926, 'موجودی نقد', 1);"
    "INSERT INTO Fin.Tbl_ReportData (RefReportItem, Value) VALUES (8926, 5)");

// The accounting module's saves: what their users need besides Rights (a voucher's cash split and its
// removal, the account review's budget marks).
const QList<int> AccountingRights{508, 465, 514};
// Voucher 8925 of user «اول» (whose vouchers «دوم» sees) with cash line 892501 of 100 split 50 and 50
// («پیشین») over its two credit lines 892502 and 892503 of 100 each, and another debit line.
const QString CashSplitFixture = ActiveMoeins + QStringLiteral(
    "DELETE FROM Tbl_Main_GroupUser WHERE Company = 1 AND System = 1000;"
    "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, AccessDelete)"
    " VALUES (1, 4, 3, 1000, 1, 1, 0);"
    "DELETE FROM Tbl_Acc_CashCircuit WHERE Company = 1 AND DRecNoCash = 892501;"
    "DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = 1 AND RefRecNo = 8925;"
    "DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = 1 AND RecNo = 8925;"
    "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DaysNo,"
    " DocumentDate, DocumentStateNo, CodeDocumentSpecies, SystemDocument, IssuantID, BuildID) VALUES (1,"
    " 8925, '1403/01/01', 8925, 8925, 8925, '1403/02/01', 2, 1, 0, 3, 2);"
    "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Debtor, Creditor)"
    " VALUES (1, 892501, 8925, 1, 8923, 100, 0), (1, 892502, 8925, 2, 8924, 0, 100),"
    " (1, 892503, 8925, 3, 8925, 0, 100), (1, 892504, 8925, 4, 8926, 100, 0);"
    "INSERT INTO Tbl_Acc_CashCircuit (Company, DRecNo, DRecNoCash, CashDebtor, CashCreditor) VALUES"
    " (1, 892502, 892501, 0, 50), (1, 892503, 892501, 0, 50)");

// The fixture's invoice saved by its window: %1 the version read, %2 the description typed. The window
// sends the state it shows, as read with the invoice.
const QString InvoiceSave =
    QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveInvoice(jsonb_build_object('recno', ") + Invoice +
    QStringLiteral(", 'fiscalyear', '1403/01/01', 'documentdate', '1403/02/01', 'rncellar', 500,"
                   " 'rnformal', 7, 'indexbase', 1000, 'indexstate', (SELECT IndexState FROM"
                   " Tbl_Clr_HeadDocument WHERE RecNo = ") +
    Invoice +
    QStringLiteral("), 'fulldes', '%2', 'recordversion', %1), (SELECT jsonb_agg(jsonb_build_object("
                   "'drecno', d.DRecNo, 'rnobject', 20, 'rnscruple', 101, 'value', '6')) FROM"
                   " Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RefRecNo = ") +
    Invoice + QStringLiteral("))");
// The fixture's invoice row and its actual price row.
const QString InvoiceRow =
    QStringLiteral("(SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RefRecNo = ") + Invoice +
    QStringLiteral(")");
const QString InvoicePrice =
    QStringLiteral(
        "(SELECT RecNo FROM Tbl_Clr_DetailPrice WHERE Company = 1 AND IndexKind = 2 AND RefRecNo = ") +
    InvoiceRow + QStringLiteral(")");
// The fixture's invoice, its quantities confirmed, with its row's actual price as the pricing window stores
// it, with the supplier's invoice number «پیشین».
const QString PricedInvoiceFixture =
    InvoiceFixture +
    QStringLiteral(";UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE Company = 1 AND RefRecNo = ") +
    Invoice +
    QStringLiteral(";UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE Company = 1 AND RecNo = ") +
    Invoice +
    QStringLiteral(
        ";INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, Date,"
        " Tot, SumTot, FactorNo, RateFactor, TotFactor) SELECT 8942, 1, DRecNo, 2, 1, '1403/02/01',"
        " 600, 600, 'پیشین', 100, 600 FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RefRecNo = ") +
    Invoice;
// The purchasing masters of the fixture, and a new service purchase document the two users may edit.
const QString BuyDocumentFixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, 1,"
    " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE Company = 1"
    " AND StartFiscalYear = '1403/01/01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
    " SELECT 1, 1, 'S1', 'نقاشی', 101, 1 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineService"
    " WHERE Company = 1 AND RecNo = 1);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
    " VALUES (1, 7, '07', 'پیمانکار', 1) ON CONFLICT DO NOTHING;"
    // the two users see and edit the documents the installation's role issues
    "DELETE FROM Tbl_Main_GroupUser WHERE Company = 1 AND System = 2500;"
    "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, AccessDelete)"
    " VALUES (1, 3, 0, 2500, 1, 1, 0), (1, 4, 0, 2500, 1, 1, 0);"
    "SELECT RecNo FROM dbo.SP_Buy_SaveDocument('{\"company\": 1, \"recno\": 0, \"indexdocument\": 1014,"
    " \"fiscalyear\": \"1403/01/01\", \"documentdate\": \"1403/02/01\", \"rnformal\": 7,"
    " \"fulldes\": \"پیشین\"}', '[{\"rnobject\": 1, \"rnscruple\": 101, \"value\": \"6\"}]')");
// The purchasing module's saves: what their users need besides Rights (the purchase contracts' details,
// editing service purchase requests, the invoices' accounts, the service groups' accounts' make and change).
const QList<int> BuyRights{3190, 3191, 3192, 2113, 2151, 1279, 2122};
// Service group 8923 (under the main group, none below it) with its own row of the accounts per service group (its role 2 account 8925, «پیشین»)
// and cost centre 8923's row (its purchase account 8925); accounts 8923 to 8926.
const QString ServiceAccounts = ActiveMoeins + QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) SELECT 1,"
    " 8923, '8923', 'نصب', 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter WHERE Company = 1"
    " AND RecNo = 8923);"
    "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName) SELECT 1, 8930, 0,"
    " '', 'خدمات' WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService WHERE Company = 1 AND RNChild = 0);"
    "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName) SELECT 1, 8923,"
    " (SELECT min(RecNo) FROM Sal.Tbl_GroupService WHERE Company = 1 AND RNChild = 0), '8923', 'نصب'"
    " WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService WHERE Company = 1 AND RecNo = 8923);"
    "DELETE FROM Tbl_Clr_CellarKindMoein WHERE Company = 1 AND RNGroupService = 8923;"
    "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroupService, RNService,"
    " RNCostCenter, RNMoein1, RNMoein2) VALUES (8923, 1, 2, 8923, NULL, NULL, NULL, 8925),"
    " (8924, 1, 2, 8923, 0, 8923, 8925, NULL)");
// The group row's role 2 account and the cost centre's purchase account, each the user whose save chose
// it («اولی» 8923, «دومی» 8924), «پیشین» for 8925, else the account.
const QString ServiceAccountsState = QStringLiteral(
    "SELECT string_agg(CASE a WHEN 8923 THEN 'اولی' WHEN 8924 THEN 'دومی' WHEN 8925 THEN 'پیشین' ELSE"
    " coalesce(a::text, '-') END, ':' ORDER BY o) FROM (SELECT 1 AS o, RNMoein2 AS a FROM"
    " Tbl_Clr_CellarKindMoein WHERE Company = 1 AND RecNo = 8923 UNION ALL SELECT 2, RNMoein1 FROM"
    " Tbl_Clr_CellarKindMoein WHERE Company = 1 AND RecNo = 8924) r");
const QString ServiceAccountsVersion =
    QStringLiteral("Main.Fun_RecordVersion('buy.serviceaccounts', 1, ARRAY['8923'])");
// The warehouse, sales, purchasing and cars saves guarded here: pricing purchase invoices by hand, the
// items of sale account groups, weighing tickets.
const QList<int> TradeRights{2150, 3128, 1330, 1331, 1332};
// The production module's saves: what their users need besides Rights (editing production orders,
// production lines, making methods and the product trees' components, project work reports and processes).
const QList<int> ProductionRights{7227, 7265, 7258, 1359, 1360, 1361, 7247, 7261};
// The budget module's saves: what their users need besides Rights (the budget stations' shifts, the
// posting rows' items).
const QList<int> BudgetRights{426, 7045};
// Capacity row 8952 of work centre 8952 in period 8952 on the labour basis, 9 people on its one working day.
const QString WorkCentreCapacity = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) SELECT 1, 8952,"
    " '8952', 'برش' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND"
    " RecNo = 8952);"
    "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) SELECT 1, 8952,"
    " '1403/01/01', 'تیر', '1403/04/01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod"
    " WHERE Company = 1 AND RecNo = 8952);"
    "INSERT INTO Tbl_Cos_Calendar (Id, Company, RNPeriod, Holiday) VALUES (8952, 1, 8952, 0) ON CONFLICT DO"
    " NOTHING;"
    "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, EndTime,"
    " EndTimeMin, RENGSHIFT) VALUES (1, 8952, 'کارگاه ۸۹۵۲', 8, 0, 16, 0, 480) ON CONFLICT DO NOTHING;"
    "DELETE FROM Tbl_Main_StationSpecifications WHERE Company = 1 AND Id = 8952;"
    "INSERT INTO Tbl_Main_StationSpecifications (Id, Company, FiscalYear, RNPeriod, RNStation, RNShift,"
    " ActivityBasisIndex, PeopleNumber) VALUES (8952, 1, '1403/01/01', 8952, 8952, 8952, 0, 9);"
    "INSERT INTO Tbl_Main_StationSpecificationsDetail (Company, RefId, RNCalendar, ShiftTime, PeopleNumber,"
    " ShiftMissedTime) VALUES (1, 8952, 8952, 480, 9, 0)");
// Its people (by the user's name) and its day's lost minutes.
const QString WorkCentreCapacityState = QStringLiteral(
    "SELECT CASE s.PeopleNumber WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE s.PeopleNumber::text END || ':' ||"
    " (SELECT trim_scale(sum(d.ShiftMissedTime)) FROM Tbl_Main_StationSpecificationsDetail d WHERE"
    " d.Company = 1 AND d.RefId = s.Id) FROM Tbl_Main_StationSpecifications s WHERE s.Company = 1 AND"
    " s.Id = 8952");
// The sale document of the fixture, the last one of its form.
const QString SaleDocument =
    QStringLiteral("(SELECT max(RecNo) FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 920)");
// Company 1's invoice form 920 of process 920, numbered automatically, with its customer 72 of group 92,
// item 30, warehouse 500, sale centre, method and site 92, both users' process and warehouse rights, and one
// document of item 30 saved by the installation's role.
const QString SaleDocumentFixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) SELECT 1, 'یک'"
    " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = 1);"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, 1,"
    " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
    " Company = 1 AND StartFiscalYear = '1403/01/01');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) SELECT 1, 1,"
    " 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta WHERE Company = 1 AND RecNo = 1);"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, StylePrice)"
    " SELECT 1, 30, '3001', 'واشر', 101, 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject"
    " WHERE Company = 1 AND RecNo = 30);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) SELECT 500, 1,"
    " '101', 'انبار الف', '001' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = 1"
    " AND RecNo = 500);"
    "DELETE FROM Tbl_Clr_PermissionCellar WHERE Company = 1 AND RNCellar = 500;"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
    " InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
    " VALUES (1, 1, 500, 3, 1, 1, 1, 1, 1, 1), (2, 1, 500, 4, 1, 1, 1, 1, 1, 1);"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
    " SELECT 1, 92, '892', 'فروش', 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
    " WHERE Company = 1 AND RecNo = 92);"
    "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) SELECT 1, 92, 92, '92'"
    " WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineSaleCenter WHERE Company = 1 AND RecNo = 92);"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) SELECT 1, 92, '92',"
    " 'حضوری' WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineSaleMethod WHERE Company = 1 AND RecNo = 92);"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) SELECT 1, 92, '92',"
    " 'انبار' WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineDeliverySite WHERE Company = 1 AND RecNo = 92);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) SELECT 1, 72, '72', 1"
    " WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = 72);"
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode)"
    " SELECT 1, r, n, 1, p, c FROM (VALUES (91, 'همه', 0, ''), (92, 'عمده', 91, '92')) v(r, n, p, c)"
    " WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomer g WHERE g.Company = 1 AND g.RecNo = v.r);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) SELECT 1, 72, 92, 72"
    " WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RecNo = 72);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) SELECT 1, 920, '920', 'فاکتور', 3490, 2, 1, 0 WHERE NOT EXISTS (SELECT 1 FROM"
    " Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 920);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) SELECT 1, 920,"
    " 'P920', 'فروش', 1 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineProcess WHERE Company = 1 AND"
    " RecNo = 920);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) SELECT 1, 920,"
    " 920, 920, 1, 1 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RecNo = 920);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic)"
    " SELECT 1, 920, 920, '1403/01/01', 1, 99999, 1 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DocumentNo"
    " WHERE Company = 1 AND RecNo = 920);"
    "DELETE FROM Sal.Tbl_ProcessAccess WHERE Company = 1 AND RefProcess = 920;"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert,"
    " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 921, 920, 920, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 922, 920, 920, 4, 1, 1, 1, 1, 1, 1, 1);"
    "DELETE FROM Sal.Tbl_ExportInformations WHERE Company = 1;"
    "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo IN (SELECT RecNo FROM"
    " Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 920);"
    "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 920;"
    "SELECT Sal.SP_SaveDocument('{\"company\": 1, \"recno\": 0, \"fiscalyear\": \"1403/01/01\","
    " \"documentdate\": \"1403/02/01\", \"refform\": 920, \"refprocess\": 920, \"refcustomer\": 72,"
    " \"refgroupcustomer\": 92, \"refcellar\": 500, \"refsalecenter\": 92, \"refsalemethod\": 92,"
    " \"refdeliverysite\": 92, \"fulldes\": \"پیشین\"}', '[{\"row\": 1, \"drefservicename\": 1,"
    " \"rnobject\": 30, \"rnscruple\": 101, \"qty\": 2, \"priqty\": 2, \"rate\": 1000}]')");

// The sale form of the structure's row, whose key comes from the key counter.
const QString StructureForm =
    QStringLiteral("(SELECT RecNo FROM Sal.Tbl_DefineForm WHERE Company = 1 AND FormCode = '051')");
// The decreasing sale factor 92 of group 91.
const QString SaleFactorFixture = QStringLiteral(
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
    " IndexDistrictSale) SELECT 1, 91, '9', 'عوامل', 2, 4 WHERE NOT EXISTS (SELECT 1 FROM"
    " Sal.Tbl_DefineGroupBelong WHERE Company = 1 AND RecNo = 91);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IsActive) SELECT 1, 92, 91, '901', 'تخفیف', 1, 2, 1 WHERE NOT EXISTS (SELECT 1"
    " FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 92);");

// The payroll module's saves besides the personnel file's and the decrees': the work record's (new, edit,
// its rial items, its dates), the personnel forms' records (view, edit; new is among Rights), their items
// and the items' formulas, the savings funds (a fund's change, its members and their money rows: view, new,
// edit), the loan requests (view, new, edit), the tax summaries (view, new, edit), the time-card templates,
// the detailed report's item lists.
const QList<int> PayrollRights{690, 13931, 13932, 13934, 13935, 13937, 13938, 13939, 692,
                               694, 766,   767,   656,   14120, 748,   749,   750,   676,
                               677, 678,   742,   713,   714,   642,   641};
// The loan fund's bank statements: new and edit.
const QList<int> LoanFundRights{14070, 14071};
// The payroll time sheets' save (which replaces the sheet's rows: edit and delete), the payments outside
// the work record's edit, the salary items' properties, the bonus run and its payment method, the backup
// settings.
const QList<int> PayrollAndBackupRights{727, 728, 703, 655, 736, 709, 18};
// The payroll saves' persons, decrees, form records, fund shares and items cleared, so that each save's
// fixture starts alone; the items' formulas first, since an item a formula names stays (the reserves' items
// name the base pay).
const QString PayrollClear = QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = NULL, FormulMerge = NULL;"
                                            "DELETE FROM Tbl_Fee_FiatItems; DELETE FROM "
                                            "Tbl_Fee_EffectiveDate; DELETE FROM Tbl_Fee_DetailDepository;"
                                            " DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM"
                                            " Main.Tbl_FormItems;") +
                             QString::fromUtf8(MonthFixture::Clear);
// The payroll month's persons, decrees, items and calendar (MonthFixture), with time-clock numbers.
const QString PayrollMonthFixture = PayrollClear + QString::fromUtf8(MonthFixture::Seed) +
                                    QStringLiteral(";UPDATE Tbl_Fee_DefinePersonel SET MachineCode = '9' ||"
                                                   " PersonelCode WHERE Company = 1;");

// The record of personnel form 100500 of the fixture (FormsFixture), whose number comes from the key counter.
const QString FormRecord = QStringLiteral(
    "(SELECT max(RecGroup) FROM Main.Tbl_FormsObjectData WHERE Company = 1 AND RefForm = 100500)");

// The month's fixture with savings fund 70 and a membership of person 104 from Aban 1403, made by the
// installation; FundMember is the membership, its number from the key counter.
const QString FundMember = QStringLiteral(
    "(SELECT max(RecNo) FROM Tbl_Fee_EnrolDepository WHERE Company = 1 AND RefDepository = 70)");
const QString FundFixture =
    PayrollMonthFixture +
    QStringLiteral(
        "DELETE FROM Tbl_Fee_PaymentDepository; DELETE FROM Tbl_Fee_EnrolDepository;"
        " DELETE FROM Tbl_Fee_DefineDepository WHERE Company = 1 AND RecNo = 70;"
        "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository, Pay, Active)"
        " VALUES (1, 70, 'پیشین', 0, 1);"
        "SELECT dbo.SP_Fee_SaveEnrolDepository(1, NULL, 70, '{\"PersonelCode\": \"104\","
        " \"AmountStart\": \"700000\", \"CountStart\": \"7\", \"StartYear\": 1403, \"StartMonth\": 8,"
        " \"Defray\": 0}');");

// Person 104's loan request of kind 4 over three months from Mehr 1403 as the window sends it, its fields
// (the cheque's serial %1) and its schedule.
const QString LoanFields = QStringLiteral(
    "'{\"CodeLoan\": 4, \"RequestDate\": \"1403/06/10\", \"RequestPrice\": \"3000000\", \"ISLot\": 0,"
    " \"LotRate\": \"\", \"MonthNumber\": \"3\", \"FirstMonth\": 6, \"FirstYear\": \"1403\", "
    "\"GuarantyIndex\": 0,"
    " \"Serial\": \"%1\", \"RefDepository\": 0}', (SELECT jsonb_agg(to_jsonb(s)) FROM"
    " dbo.Fun_Fee_LoanSchedule(3000000, 3, 1403, 7) s)");

const QString PersonSave = QStringLiteral(
    "SELECT dbo.SP_Fee_SavePersonel(1, '000101', '{\"personelcode\": \"000101\", \"rnformal\": 1, "
    "\"indexsex\": 1,"
    " \"indexdutystate\": 0, \"birthdate\": \"1360/01/01\", \"recordversion\": %1}', NULL, NULL, NULL, '[]',"
    " '[{\"indexfamilytype\": 4, \"firstname\": \"%2\", \"lastname\": \"رضایی\"}]', '[]', '[]', '[]')");

// Stock-taking tag 8946 of period 8946 (a method of one count) at the root place of warehouse 8946, a
// warehouse of its own: a counted period holds back its documents up to the period's date.
const QString CountTagFixture = ClrItemFixture + QStringLiteral(
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) SELECT 8946,"
    " 1, '8946', 'انبار شمارش', '8946' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar"
    " WHERE Company = 1 AND RecNo = 8946);"
    "DELETE FROM Tbl_Clr_PermissionCellar WHERE Company = 1 AND RNCellar = 8946;"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
    " InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active)"
    " VALUES (89461, 1, 8946, 3, 1, 1, 1, 1, 1, 1), (89462, 1, 8946, 4, 1, 1, 1, 1, 1, 1);"
    "DELETE FROM Tbl_Clr_DetailSupplyTag WHERE Company = 1 AND RefRecNo = 8946;"
    "DELETE FROM Tbl_Clr_HeadSupplyTag WHERE Company = 1 AND RecNo = 8946;"
    "DELETE FROM Tbl_Clr_PeriodInventory WHERE Company = 1 AND RecNo = 8946;"
    "DELETE FROM Tbl_Clr_SelectCellar WHERE Company = 1 AND RefRecNo = 8946;"
    "DELETE FROM Tbl_Clr_CellarMethod WHERE Company = 1 AND RecNo = 8946;"
    "INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name, Count) VALUES (8946, 1, 'یک شمارش', 1);"
    "INSERT INTO Tbl_Clr_PeriodInventory (RecNo, Company, FiscalYear, NamePeriod, DatePeriod,"
    " RNMethod) VALUES (8946, 1, '1403/01/01', 'دوره', '1403/03/01', 8946);"
    // the warehouse's root place, made with the warehouse
    "INSERT INTO Tbl_Clr_HeadSupplyTag (RecNo, Company, RefPeriod, RNCellar, RNMethod, RNPhysical,"
    " Status) SELECT 8946, 1, 8946, 8946, 8946, min(RecNo), 0 FROM Tbl_Clr_PhysicalPlace"
    " WHERE Company = 1 AND RNCellar = 8946;");
// The count of row 89461 of tag 8946: 5 is «اول»'s, 7 «دوم»'s; and the other user's sheet counting 9.
const QString CountRowState = QStringLiteral(
    "SELECT CASE PriValue1::integer WHEN 5 THEN 'اولی' WHEN 7 THEN 'دومی'"
    " ELSE coalesce(PriValue1::integer::text, '-') END FROM Tbl_Clr_DetailSupplyTag"
    " WHERE Company = 1 AND DRecNo = 89461");
const QString CountRowByOther = QStringLiteral(
    "SELECT Clr.SP_SaveDetailSupplyTag(8946, 1, '[{\"DRecNo\": 89461, \"PriValue\": \"9\","
    " \"ForValue\": \"0\"}]', false, NULL, Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946']))");
const QMap<QString, Guarded> Saves{
    // Person 104's payment of the reward outside the work record on 1403/09/20, its fixed amount the name.
    {QStringLiteral("payment outside the work record"),
     {QStringLiteral("DELETE FROM Tbl_Fee_DetailExtendedPay WHERE Company = 1;"
                     "DELETE FROM Tbl_Fee_HeaderExtendedPay WHERE Company = 1;") +
          PayrollMonthFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2,"
              " 1, '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
              " Company = 1 AND StartFiscalYear = '1403/01/01');"
              "SELECT dbo.SP_Fee_SaveExtendedPay(1, NULL, 1, 1, '1403/09/20', 109, NULL, '{\"FixPrice\":"
              " \"پیشین\"}', '[{\"person\": \"104\", \"price\": \"1000\"}]')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.extendedpay', 1, ARRAY[max(OrderCode)::text]) FROM"
                     " Tbl_Fee_HeaderExtendedPay WHERE Company = 1"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveExtendedPay(1, (SELECT max(OrderCode) FROM Tbl_Fee_HeaderExtendedPay"
                     " WHERE Company = 1), 1, 1, '1403/09/20', 109, NULL, '{\"FixPrice\": \"%2\"}', '[{\"person\":"
                     " \"104\", \"price\": \"1000\"}]', %1)"),
      QStringLiteral("SELECT h.FixPrice || ':' || d.PayType FROM Tbl_Fee_HeaderExtendedPay h JOIN"
                     " Tbl_Fee_DetailExtendedPay d ON d.Company = h.Company AND d.OrderCode = h.OrderCode"
                     " WHERE h.Company = 1"),
      QStringLiteral("%1:0"),
      // The payment-method report marks it paid in cash; a save read after it keeps the method.
      QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Extended', 1, 0, 0, (SELECT max(OrderCode) FROM"
                     " Tbl_Fee_HeaderExtendedPay WHERE Company = 1), ARRAY['104'], 2)"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2")}},
    {QStringLiteral("personnel file"),
     {PayrollClear +
          QStringLiteral(
              "INSERT INTO Main.Tbl_SystemManager (Company, AccCheckNationalCode, FeeLenPersonel) VALUES (1, "
              "0, "
              "6)"
              " ON CONFLICT (Company) DO UPDATE SET AccCheckNationalCode = 0, FeeLenPersonel = 6;"
              "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
              "Active)"
              " VALUES (1, 1, '01', 'علی', 'رضایی', 1) ON CONFLICT DO NOTHING;"
              "DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode = '000101';"
              "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, IndexSex, IndexSingle,"
              " IndexDutyState) VALUES (1, '000101', 1, 1, 1, 0);"
              "INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName, "
              "LastName)"
              " VALUES (1, '000101', 1, 4, 'پیشین', 'رضایی')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.personnel', 1, ARRAY['000101'])"), PersonSave,
      QStringLiteral("SELECT string_agg(FirstName, ',' ORDER BY RowNo) FROM Tbl_Fee_PersonelFamily"
                     " WHERE PersonelCode = '000101'"),
      QStringLiteral("%1"),
      // The records workbook adds a relative (columns B to D: relation, first and last name).
      QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_SavePersonelRecordsData(1, '[{\"Row\": 2, \"Person\": "
                     "\"000101\", \"Data\": [\"فرزند پسر\", \"وارده\", \"رضایی\"]}]')"),
      QStringLiteral("پیشین,وارده")}},
    {QStringLiteral("personnel form item"),
     {PayrollClear + FormsFixture::fSeed(),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.formitem', 1, ARRAY['3'])"),
      // The note item's place: 11 for «اول», 12 for «دوم».
      QStringLiteral("SELECT dbo.SP_Fee_SaveFormItem(1, 3, 100500, 52, 11 + ('%2' = 'دومی')::int, NULL, 0, 0,"
                     " 0, %1)"),
      QStringLiteral(
          "SELECT CASE fOrder WHEN 11 THEN 'اولی' WHEN 12 THEN 'دومی' ELSE fOrder::text END || ':' ||"
          " coalesce(FormulMerge, '-') FROM Main.Tbl_FormItems WHERE ID = 3"),
      QStringLiteral("%1:-"),
      // The formula window gives it a formula.
      QStringLiteral("SELECT dbo.SP_Fee_SaveFormItemFormula(1, 3, E'@P50\\r\\n', 'تاریخ', '@P50',"
                     " Main.Fun_RecordVersion('fee.formitem', 1, ARRAY['3']))"),
      QStringLiteral("3:@P50"), QStringLiteral("%1:@P50")}},
    {QStringLiteral("personnel form item formula"),
     {PayrollClear + FormsFixture::fSeed(),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.formitem', 1, ARRAY['3'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveFormItemFormula(1, 3, '%2', '%2', '%2', %1)"),
      QStringLiteral(
          "SELECT coalesce(FormulMerge, '-') || ':' || fOrder FROM Main.Tbl_FormItems WHERE ID = 3"),
      QStringLiteral("%1:3"),
      // The form's window moves the item.
      QStringLiteral("SELECT dbo.SP_Fee_SaveFormItem(1, 3, 100500, 52, 5, NULL, 0, 0, 0,"
                     " Main.Fun_RecordVersion('fee.formitem', 1, ARRAY['3']))"),
      QStringLiteral("-:5"), QStringLiteral("%1:5")}},
    {QStringLiteral("personnel form record"),
     {PayrollClear + FormsFixture::fSeed() +
          QStringLiteral(
              ";SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', NULL, '{\"50\": \"1402/01/01\","
              " \"51\": \"10\", \"52\": \"پیشین\"}')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.formrecord', 1, ARRAY[%1::text])").arg(FormRecord),
      QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', ") + FormRecord +
          QStringLiteral(", '{\"52\": \"%2\"}', %1)"),
      QStringLiteral(
          "SELECT string_agg(RefBehoof || '=' || Data, ',' ORDER BY RefBehoof) FROM"
          " Main.Tbl_FormsObjectData WHERE Company = 1 AND RefForm = 100500 AND RefBehoof IN (51, 52)"),
      QStringLiteral("51=10,52=%1"),
      // The other user changes the amount, the note as it was.
      QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, 100500, '000001', %1, '{\"51\": \"20\"}',"
                     " Main.Fun_RecordVersion('fee.formrecord', 1, ARRAY[%1::text]))")
          .arg(FormRecord),
      QStringLiteral("51=20,52=پیشین"), QStringLiteral("51=20,52=%1")}},
    // Person 101's bonus of Mehr 1403 (MonthFixture's reserve items), five days: «اولی» types ten, «دومی»
    // twenty.
    {QStringLiteral("reserves"),
     {PayrollMonthFixture + QString::fromUtf8(MonthFixture::ReserveItems) +
          QStringLiteral("SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 10, false,"
                         " jsonb_build_array(jsonb_build_object('person', '101', 'days', '5', 'version',"
                         " Main.Fun_RecordVersion('fee.reserves', 1, ARRAY['101']))))"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.reserves', 1, ARRAY['101'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveReserves('Tide', 1, 1403, 7, 1, 1, '1403/07/30', 10, false,"
                     " jsonb_build_array(jsonb_build_object('person', '101', 'days', CASE '%2' WHEN 'اولی'"
                     " THEN '10' ELSE '20' END, 'version', %1)))"),
      QStringLiteral("SELECT CASE BuyTide::int WHEN 10 THEN 'اولی' WHEN 20 THEN 'دومی' ELSE 'پیشین' END || ':'"
                     " || PayType FROM Tbl_Fee_BuyTide WHERE Company = 1 AND PersonelCode = '101' AND Year = 1403"
                     " AND Month = 7"),
      QStringLiteral("%1:0"),
      // The payment-method report marks the bonus paid in cash; a run read after it keeps the method.
      QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Tide', 1, 1403, 7, 0, ARRAY['101'], 2)"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2")}},
    // The reward item's settings of employment type 1 and insurance 1 dated 1400/01/01: «اولی» makes it
    // taxable only, «دومی» insurable only.
    {QStringLiteral("salary item flags"),
     {PayrollMonthFixture +
          QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET Taxable = 0, Insurancable = 0, Sumable = 0 WHERE"
                         " Company = 1 AND BehoofCode = 109"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.itemsettings', 1, ARRAY['109', '1', '1'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveItemFlags(1, 109, 1, 1, '1400/01/01', '{Taxable, Insurancable}',"
                     " CASE '%2' WHEN 'اولی' THEN '{1, 0}'::integer[] ELSE '{0, 1}' END, %1)"),
      QStringLiteral("SELECT CASE WHEN Taxable = 1 AND Insurancable = 0 THEN 'اولی' WHEN Taxable = 0 AND"
                     " Insurancable = 1 THEN 'دومی' ELSE 'پیشین' END || ':' || Sumable FROM Tbl_Fee_BehoofDetail"
                     " WHERE Company = 1 AND BehoofCode = 109 AND EmployeeCode = 1 AND CodeInsurance = 1"),
      QStringLiteral("%1:0"),
      // The all-settings window ticks the item summable.
      QStringLiteral("SELECT dbo.SP_Fee_SaveItemFlags(1, 109, 1, 1, '1400/01/01', '{Sumable}', '{1}',"
                     " Main.Fun_RecordVersion('fee.itemsettings', 1, ARRAY['109', '1', '1']))"),
      QStringLiteral("پیشین:1"), QStringLiteral("%1:1")}},
    {QStringLiteral("salary item formula"),
     {QStringLiteral(
          "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName)"
          " SELECT 1, 1, 'قراردادی' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType"
          " WHERE Company = 1 AND EmployeeCode = 1);"
          "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) SELECT 1, 1, 'تامین'"
          " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance = 1);"
          "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
          " BehoofTypeIndex, INTypeIndex, ListType) SELECT 1, 250, 'فرمولی', 0, 0, 6, 0 WHERE NOT EXISTS"
          " (SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = 1 AND BehoofCode = 250);"
          "DELETE FROM Tbl_Fee_BehoofDetail WHERE Company = 1 AND BehoofCode = 250;"
          "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate,"
          " FormulList) VALUES (1, 250, 1, 1, '1400/01/01', 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.itemsettings', 1, ARRAY['250', '1', '1'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveItemFormula(1, 250, 1, 1, '1400/01/01', NULL, false, '%2', '%2',"
                     " '%2', %1)"),
      QStringLiteral("SELECT string_agg(FormulList, ',' ORDER BY FromDate) FROM Tbl_Fee_BehoofDetail"
                     " WHERE Company = 1 AND BehoofCode = 250"),
      QStringLiteral("%1"),
      // The other user's window adds a later dated row of the item's settings.
      QStringLiteral("SELECT dbo.SP_Fee_SaveItemFormula(1, 250, 1, 1, NULL, '1401/01/01', false, 'نو', 'نو',"
                     " 'نو')"),
      QStringLiteral("پیشین,نو"), QStringLiteral("%1,نو")}},
    {QStringLiteral("savings fund"),
     {FundFixture, QStringLiteral("SELECT Main.Fun_RecordVersion('fee.depository', 1, ARRAY['70'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveDepository(1, 70, '%2', 0, 1, %1)"),
      QStringLiteral(
          "SELECT NameDepository || ':' || Pay::bigint FROM Tbl_Fee_DefineDepository WHERE Company = 1"
          " AND RecNo = 70"),
      QStringLiteral("%1:0"),
      // The other user sets the loan ceiling, the title as it was.
      QStringLiteral("SELECT dbo.SP_Fee_SaveDepository(1, 70, 'پیشین', 5000, 1,"
                     " Main.Fun_RecordVersion('fee.depository', 1, ARRAY['70']))"),
      QStringLiteral("پیشین:5000")}},
    {QStringLiteral("savings fund share"),
     {FundFixture +
          QStringLiteral("SELECT dbo.SP_Fee_SaveDepositoryFormula(1, 70, 1, 1, 'پیشین', 'پیشین', 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.fundshare', 1, ARRAY['70', '1', '1'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveDepositoryFormula(1, 70, 1, 1, '%2', '%2', '%2', %1)"),
      QStringLiteral("SELECT string_agg(FormulList, ',') FROM Tbl_Fee_DetailDepository WHERE Company = 1 AND"
                     " RefDepository = 70 AND EmployeeCode = 1 AND IndexStatus = 1"),
      QStringLiteral("%1"),
      // The other user's formula of the share.
      QStringLiteral("SELECT dbo.SP_Fee_SaveDepositoryFormula(1, 70, 1, 1, 'نو', 'نو', 'نو',"
                     " Main.Fun_RecordVersion('fee.fundshare', 1, ARRAY['70', '1', '1']))"),
      QStringLiteral("نو")}},
    {QStringLiteral("savings fund member"),
     {FundFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.fundmember', 1, ARRAY[%1::text])").arg(FundMember),
      // The employee's share: 1000 for «اول», 2000 for «دوم».
      QStringLiteral("SELECT dbo.SP_Fee_SaveEnrolDepository(1, ") + FundMember +
          QStringLiteral(
              ", 70, jsonb_build_object('PersonelCode', '104', 'AmountStart', '700000', 'CountStart',"
              " '7', 'StartYear', 1403, 'StartMonth', 8, 'Defray', 0, 'AmountEmployee', CASE '%2'"
              " WHEN 'اولی' THEN '1000' ELSE '2000' END), %1)"),
      QStringLiteral(
          "SELECT CASE AmountEmployee WHEN 1000 THEN 'اولی' WHEN 2000 THEN 'دومی' ELSE"
          " AmountEmployee::bigint::text END || ':' || (SELECT count(*) FROM Tbl_Fee_PaymentDepository p"
          " WHERE p.RefEnrol = e.RecNo) FROM Tbl_Fee_EnrolDepository e WHERE e.Company = 1 AND"
          " e.RefDepository = 70"),
      QStringLiteral("%1:1"),
      // The other user enters a money row of Azar.
      QStringLiteral("SELECT dbo.SP_Fee_SavePaymentDepository(1, %1, NULL, 1403, 9, 10, 20, 1)")
          .arg(FundMember),
      QStringLiteral("0:2"), QStringLiteral("%1:2")}},
    {QStringLiteral("savings fund payment"),
     {FundFixture + QStringLiteral("SELECT dbo.SP_Fee_SavePaymentDepository(1, %1, NULL, 1403, 9, 5, 0, 1)")
                        .arg(FundMember),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.fundpayment', 1, ARRAY[max(RecNo)::text]) FROM"
                     " Tbl_Fee_PaymentDepository WHERE Month = 9"),
      // The employee's share: 1 for «اول», 2 for «دوم».
      QStringLiteral(
          "SELECT dbo.SP_Fee_SavePaymentDepository(1, %1, (SELECT max(RecNo) FROM"
          " Tbl_Fee_PaymentDepository WHERE Month = 9), 1403, 9, ('%3' = 'دومی')::int + 1, 0, 1, %2)")
          .arg(FundMember, QStringLiteral("%1"), QStringLiteral("%2")),
      QStringLiteral("SELECT CASE AmountEmployee WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " AmountEmployee::bigint::text END || ':' || Count FROM Tbl_Fee_PaymentDepository WHERE"
                     " Month = 9"),
      QStringLiteral("%1:1"),
      // The other user corrects the count.
      QStringLiteral("SELECT dbo.SP_Fee_SavePaymentDepository(1, %1, (SELECT max(RecNo) FROM"
                     " Tbl_Fee_PaymentDepository WHERE Month = 9), 1403, 9, 5, 0, 3, (SELECT"
                     " Main.Fun_RecordVersion('fee.fundpayment', 1, ARRAY[max(RecNo)::text]) FROM"
                     " Tbl_Fee_PaymentDepository WHERE Month = 9))")
          .arg(FundMember),
      QStringLiteral("5:3")}},
    // Loan fund bank statement 8964 of loans, dated by its user's window, with one row.
    {QStringLiteral("loan bank statement"),
     {QStringLiteral("DELETE FROM Tbl_Loan_DetailFiles WHERE Company = 1 AND Id_Head = 8964;"
                     "DELETE FROM Tbl_Loan_HeadFiles WHERE Company = 1 AND Id = 8964;"
                     "INSERT INTO Tbl_Loan_HeadFiles (Id, Company, DocumentDate, IndexState, IndexType)"
                     " VALUES (8964, 1, '1403/02/01', 0, 1);"
                     "INSERT INTO Tbl_Loan_DetailFiles (Company, Id_Head, Row, Amount_Loan) VALUES"
                     " (1, 8964, 1, 1000)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('loan.bankfile', 1, ARRAY['8964'])"),
      // Each user's window dates it a day of its own.
      QStringLiteral("SELECT dbo.SP_Loan_SaveHeadFiles(1, 8964, CASE WHEN '%2' = 'اولی' THEN '1403/02/05'"
                     " ELSE '1403/02/06' END, 0, 1, %1)"),
      QStringLiteral("SELECT CASE DocumentDate WHEN '1403/02/05' THEN 'اولی' WHEN '1403/02/06' THEN 'دومی'"
                     " ELSE 'پیشین' END || ':' || trim_scale(SumAmount) FROM Tbl_Loan_HeadFiles"
                     " WHERE Company = 1 AND Id = 8964"),
      QStringLiteral("%1:1000"),
      // The other user's window deletes the row.
      QStringLiteral("SELECT count(*) FROM dbo.SP_Loan_SaveDetailFiles(1, 1, 0, 8964, jsonb_build_array("
                     "jsonb_build_object('Id', (SELECT Id FROM Tbl_Loan_DetailFiles WHERE Company = 1 AND"
                     " Id_Head = 8964), 'Deleted', true)), Main.Fun_RecordVersion('loan.bankfile', 1,"
                     " ARRAY['8964']))"),
      QStringLiteral("پیشین:0"), QStringLiteral("%1:0")}},
    {QStringLiteral("loan request"),
     {PayrollMonthFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan, CeilCredit,"
              " CeilPersonel) VALUES (1, 4, 'ضروری', 'L4', 0, 0) ON CONFLICT (Company, CodeLoan) DO"
              " UPDATE SET CeilCredit = 0, CeilPersonel = 0, ON_OFF = 1;"
              "SELECT dbo.SP_Fee_SaveRequestLoan(1, '104', 9, true, ") +
          LoanFields.arg(QStringLiteral("پیشین")) + u')',
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.loanrequest', 1, ARRAY['104', '9'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveRequestLoan(1, '104', 9, false, ") +
          LoanFields.arg(QStringLiteral("%2")) + QStringLiteral(", %1)"),
      QStringLiteral("SELECT Serial || ':' || (SELECT count(*) FROM Tbl_Fee_Debit d WHERE d.Company = 1 AND"
                     " d.PersonelCode = '104' AND d.RequestNO = 9 AND d.Status = 1) FROM Tbl_Fee_RequestLoan"
                     " WHERE Company = 1 AND PersonelCode = '104' AND RequestNO = 9"),
      QStringLiteral("%1:0"),
      // The work record of Mehr takes the month's instalment.
      QStringLiteral("SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1, '{\"P100\": 30}', '{}')"),
      QStringLiteral("پیشین:1"), QStringLiteral("%1:1")}},
    {QStringLiteral("tax summary"),
     {QStringLiteral(
          "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '11',"
          " 'تهران') ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Fee_ShortReportTaxFee; DELETE FROM Tbl_Fee_DefineArmTax WHERE Company = 1"
          " AND CodeArm = 9;"
          "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO)"
          " VALUES (1, 9, '90', 'مرکز', 11, '111111111111');"
          "SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 2, 9, true, '{\"NORegister\": \"پیشین\"}')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.taxsummary', 1, ARRAY['1403', '2', '9'])"),
      QStringLiteral(
          "SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 2, 9, false, '{\"NORegister\": \"%2\"}', %1)"),
      QStringLiteral("SELECT NORegister || ':' || coalesce(DateRegister, '-') FROM Tbl_Fee_ShortReportTaxFee"
                     " WHERE Company = 1 AND CodeArm = 9"),
      QStringLiteral("%1:-"),
      // The other user enters the registration's date, its number as it was.
      QStringLiteral(
          "SELECT dbo.SP_Fee_SaveShortReportTaxFee(1, 1403, 2, 9, false, '{\"NORegister\": \"پیشین\","
          " \"DateRegister\": \"1403/03/01\"}', Main.Fun_RecordVersion('fee.taxsummary', 1,"
          " ARRAY['1403', '2', '9']))"),
      QStringLiteral("پیشین:1403/03/01")}},
    {QStringLiteral("time card template"),
     {PayrollMonthFixture +
          QStringLiteral(
              "DELETE FROM Tbl_Fee_SetupTimeCard WHERE Company = 1 AND TemplateNo = 7;"
              "SELECT dbo.SP_Fee_SaveTimeCardTemplate(1, 1, 7, 'پیشین', false, '', '[{\"FieldName\":"
              " \"MachineNo\", \"Priority\": 1, \"IsActive\": true, \"Start\": 1, \"Length\": 4},"
              " {\"FieldName\": \"P100\", \"Priority\": 2, \"IsActive\": true, \"Start\": 5, \"Length\": "
              "2}]')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.timecard', 1, ARRAY['1', '7'])"),
      QStringLiteral(
          "SELECT dbo.SP_Fee_SaveTimeCardTemplate(1, 1, 7, '%2', false, '', '[{\"FieldName\": \"MachineNo\","
          " \"Priority\": 1, \"IsActive\": true, \"Start\": 1, \"Length\": 4}, {\"FieldName\": \"P100\","
          " \"Priority\": 2, \"IsActive\": true, \"Start\": 5, \"Length\": 2}]', %1)"),
      QStringLiteral(
          "SELECT min(TemplateName) || ':' || count(*) FILTER (WHERE IsActive) FROM Tbl_Fee_SetupTimeCard"
          " WHERE Company = 1 AND TemplateNo = 7"),
      QStringLiteral("%1:2"),
      // The other user switches the worked days off, the title as it was.
      QStringLiteral("SELECT dbo.SP_Fee_SaveTimeCardTemplate(1, 1, 7, 'پیشین', false, '', '[{\"FieldName\":"
                     " \"MachineNo\", \"Priority\": 1, \"IsActive\": true, \"Start\": 1, \"Length\": 4},"
                     " {\"FieldName\": \"P100\", \"Priority\": 2, \"IsActive\": false}]',"
                     " Main.Fun_RecordVersion('fee.timecard', 1, ARRAY['1', '7']))"),
      QStringLiteral("پیشین:1")}},
    // Person 104's bonus time sheet of Mehr 1403, staffed on three activities of cost centre 8800: «پیشین»
    // (8803), «اولی» (8801) and «دومی» (8802), each user's window putting the whole bonus on its own.
    {QStringLiteral("time sheet"),
     {PayrollMonthFixture +
          QStringLiteral(
              "DELETE FROM Tbl_Fee_HeadCostProject WHERE Company = 1;"
              "DELETE FROM Tbl_Fee_ProjectPersons WHERE Company = 1 AND Year = 1403 AND Month = 7;"
              "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject, PersonelCode)"
              " VALUES (1, 1403, 7, 8800, 8801, '104'), (1, 1403, 7, 8800, 8802, '104'),"
              " (1, 1403, 7, 8800, 8803, '104');"
              "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, Price, Pay) VALUES (1, '104',"
              " 1403, 7, 5000000, 5000000);"
              "SELECT dbo.SP_Fee_SaveCostProject(1, '104', 1403, 7, 2, '[{\"BehoofCode\": 255,"
              " \"RNCostCenter\": 8800, \"RNProject\": 8803, \"Cent\": 100}]')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.costproject', 1, ARRAY['104', '1403', '7', '2'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(1, '104', 1403, 7, 2, jsonb_build_array(jsonb_build_object("
                     "'BehoofCode', 255, 'RNCostCenter', 8800, 'RNProject', CASE '%2' WHEN 'اولی' THEN 8801"
                     " ELSE 8802 END, 'Cent', 100)), %1)"),
      // The activity of the largest share, and how many shares there are.
      QStringLiteral("SELECT (SELECT CASE d.RNProject WHEN 8801 THEN 'اولی' WHEN 8802 THEN 'دومی' ELSE 'پیشین'"
                     " END FROM Tbl_Fee_HeadCostProject h JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo ="
                     " h.RecNo WHERE h.Company = 1 AND h.PersonelCode = '104' AND h.IndexKind = 2 ORDER BY"
                     " d.Cent DESC LIMIT 1) || ':' || (SELECT count(*) FROM Tbl_Fee_HeadCostProject h JOIN"
                     " Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo WHERE h.Company = 1 AND"
                     " h.PersonelCode = '104' AND h.IndexKind = 2)"),
      QStringLiteral("%1:1"),
      // The other user's window spreads the bonus 60/40.
      QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(1, '104', 1403, 7, 2, '[{\"BehoofCode\": 255,"
                     " \"RNCostCenter\": 8800, \"RNProject\": 8803, \"Cent\": 60}, {\"BehoofCode\": 255,"
                     " \"RNCostCenter\": 8800, \"RNProject\": 8801, \"Cent\": 40}]',"
                     " Main.Fun_RecordVersion('fee.costproject', 1, ARRAY['104', '1403', '7', '2']))"),
      QStringLiteral("پیشین:2")}},
    {QStringLiteral("work record"),
     {PayrollMonthFixture +
          QStringLiteral("SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1, '{\"P100\": 30}', '{}')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.monthinfo', 1, ARRAY['104', '1403', '7'])"),
      // The reward item (P109) holds 1 for «اول», 2 for «دوم».
      QStringLiteral("SELECT dbo.SP_Fee_SaveMonthInfo(1, '104', 1403, 7, 1, 1, jsonb_build_object('P109',"
                     " ('%2' = 'دومی')::int + 1), '{}', %1)"),
      QStringLiteral(
          "SELECT coalesce(max(CASE WHEN ItemName = 'P109' THEN CASE Amount WHEN 1 THEN 'اولی'"
          " WHEN 2 THEN 'دومی' END END), '-') || ':' || max(Amount) FILTER (WHERE ItemName = 'P100')"
          " FROM Tbl_Fee_MonthInfoItems WHERE Company = 1 AND PersonelCode = '104' AND Month = 7"),
      QStringLiteral("%1:30"),
      // The time-clock file gives the worked days.
      QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_ImportTimeCards(1, 1403, 7, 1, 1,"
                     " '[{\"MachineNo\": \"9104\", \"Items\": {\"P100\": \"25\"}}]')"),
      QStringLiteral("-:25"), QStringLiteral("%1:25")}},
    {QStringLiteral("detailed report item lists"),
     {PayrollMonthFixture +
          QStringLiteral("DELETE FROM Tbl_Fee_PriorityReportFee WHERE Company = 1;"
                         "SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, '{P3}', '{}', '{}')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.reportitems', 1, ARRAY['1'])"),
      // The information item: P1 for «اول», P2 for «دوم».
      QStringLiteral(
          "SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, ARRAY[CASE '%2' WHEN 'اولی' THEN 'P1' ELSE"
          " 'P2' END]::varchar[], '{}', '{}', %1)"),
      QStringLiteral(
          "SELECT string_agg(CASE ItemName WHEN 'P1' THEN 'اولی' WHEN 'P2' THEN 'دومی' WHEN 'P3' THEN"
          " 'پیشین' ELSE ItemName END, ',' ORDER BY ListKind, Sort) FROM Tbl_Fee_PriorityReportFee"
          " WHERE Company = 1 AND EmployeeCode = 1"),
      QStringLiteral("%1"),
      // The other user adds a deduction.
      QStringLiteral("SELECT dbo.SP_Fee_SavePriorityReportFee(1, 1, '{P3}', '{P5}', '{}',"
                     " Main.Fun_RecordVersion('fee.reportitems', 1, ARRAY['1']))"),
      QStringLiteral("پیشین,P5")}},
    {QStringLiteral("decree"),
     {PayrollClear +
          QStringLiteral(
              "TRUNCATE Tbl_Fee_FiatMaster, Tbl_Fee_FiatDetail, Tbl_Fee_FiatItems, "
              "Tbl_Fee_FiatDetail_Exemtion;"
              "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
              "Active)"
              " VALUES (1, 2, '02', 'رضا', 'احمدی', 1) ON CONFLICT DO NOTHING;"
              "DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode = '000201';"
              "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, "
              "ActivePersonel)"
              " VALUES (1, '000201', 2, '1400/01/01', 0);"
              "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) SELECT 1, 1, "
              "'قراردادی'"
              " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType WHERE Company = 1 AND "
              "EmployeeCode = "
              "1);"
              "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) SELECT 1, 1, "
              "'تامین'"
              " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineInsurance WHERE Company = 1 AND CodeInsurance "
              "= 1);"
              "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
              "BehoofTypeIndex,"
              " INTypeIndex) SELECT 1, 5, 'حقوق پایه', 0, 0, 6"
              " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster WHERE Company = 1 AND BehoofCode = 5);"
              "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
              "EXPDate,"
              " EmployeeCode, CodeInsurance, Description) VALUES (1, 1, '000201', '1403/01/15', '1403/02/01',"
              " '1403/12/29', 1, 1, 'پیشین');"
              "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
              " VALUES (1, '000201', 1, 'P5', 500)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('fee.decree', 1, ARRAY['000201', '1'])"),
      QStringLiteral("SELECT dbo.SP_Fee_SaveFiat(1, false, '000201', 1, '{\"exportdate\": \"1403/01/15\","
                     " \"executedate\": \"1403/02/01\", \"expdate\": \"1403/12/29\", \"employeecode\": 1,"
                     " \"codeinsurance\": 1, \"description\": \"%2\", \"recordversion\": %1}', '[]',"
                     " '[{\"itemname\": \"P5\", \"amount\": 1000}]', '[]')"),
      QStringLiteral(
          "SELECT m.Description || ':' || i.Amount::integer FROM Tbl_Fee_FiatMaster m JOIN"
          " Tbl_Fee_FiatItems i USING (Company, PersonelCode, FiatCode) WHERE m.PersonelCode = '000201'"),
      QStringLiteral("%1:1000"),
      // The group formula's results set on the decree.
      QStringLiteral("SELECT count(*) FROM dbo.SP_Fee_FiatSetItem(1, false, 'P5', '[{\"personelcode\":"
                     " \"000201\", \"fiatcode\": 1, \"amount\": 777}]')"),
      QStringLiteral("پیشین:777")}},
    {QStringLiteral("sale price declaration"),
     {QStringLiteral(
          "DELETE FROM Sal.Tbl_DetailSalePrice; DELETE FROM Sal.Tbl_HeadSalePrice;"
          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 1, "
          "1,"
          " '1402/01/01', '1402/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE "
          "Company = 1"
          " AND StartFiscalYear = '1402/01/01');"
          "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) SELECT 1, 1,"
          " 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta WHERE Company = 1 AND RecNo "
          "= 1);"
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, Equal)"
          " SELECT 1, 10, '1001', 'پیچ', 101, 1, 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject"
          " WHERE Company = 1 AND RecNo = 10);"
          "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
          " RefIssuant, IndexStatus, FullDes) VALUES (1, 1, '1402/01/01', 1, '1402/05/01', 1, 1, 1, 'پیشین');"
          "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
          " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 101, 1, 1, 1, 10, 101, 1, 10, "
          "1000, 2)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.pricelist', 1, ARRAY['1'])"),
      // The window's scratch rows are the declaration's as read; the save stores them with the header.
      QStringLiteral(
          "SELECT s.RecNo FROM (SELECT Sal.SP_LoadSalePrice(1)) l CROSS JOIN LATERAL"
          " Sal.SP_SaveSalePrice(1, '1402/01/01', '1402/05/01', 1, 0, 0, 0, 0::smallint, NULL, NULL,"
          " NULL, '%2', p_version => %1) s"),
      QStringLiteral("SELECT h.FullDes || ':' || d.Rate::integer FROM Sal.Tbl_HeadSalePrice h JOIN"
                     " Sal.Tbl_DetailSalePrice d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.RecNo = 1"),
      QStringLiteral("%1:1000"),
      // The bulk price change: the stored rows raised by ten percent.
      QStringLiteral(
          "SELECT count(*) FROM Sal.SP_BulkSalePrice(1, 1, false, NULL, 0, 0, 0, 0, false, true, 2,"
          " 10, false, NULL, 0, true)"),
      QStringLiteral("پیشین:1100"),
      // the save stores the rows as read again, the bulk change's prices
      QStringLiteral("%1:1100")}},
    {QStringLiteral("sale price declaration items"),
     {QStringLiteral(
          "DELETE FROM Sal.Tbl_DetailSalePrice_Object; DELETE FROM Sal.Tbl_DetailSalePrice;"
          " DELETE FROM Sal.Tbl_HeadSalePrice;"
          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
          " SELECT 1, 1, '1402/01/01', '1402/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear"
          " WHERE Company = 1 AND StartFiscalYear = '1402/01/01');"
          "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal)"
          " SELECT 1, 1, 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta"
          " WHERE Company = 1 AND RecNo = 1);"
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          // the row's item and the master items the users link to it
          "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo IN (8943, 8944, 8945, 8946);"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, Equal)"
          " VALUES (1, 8943, '8943', 'پیچ 8943', 101, 1, 1), (1, 8944, '8944', 'پیچ 8944', 101, 1, 1),"
          " (1, 8945, '8945', 'پیچ 8945', 101, 1, 1), (1, 8946, '8946', 'پیچ 8946', 101, 1, 1);"
          "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
          " RefIssuant, IndexStatus, FullDes)"
          " VALUES (1, 1, '1402/01/01', 1, '1402/05/01', 1, 1, 1, 'اعلامیه');"
          "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
          " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 101, 1, 1, 1, 8943, 101, 1, 10,"
          " 1000, 2);"
          "INSERT INTO Sal.Tbl_DetailSalePrice_Object (RecNo, Company, RefDRecNo, RNObject)"
          " VALUES (900, 1, 101, 8943)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.priceitems', 1, ARRAY['101'])"),
      // The panel's change: the user's item (8944 «اولی»'s, 8945 «دومی»'s) linked, the links it showed
      // removed.
      QStringLiteral("SELECT Sal.SP_SaveSalePriceObject(101, ARRAY[CASE '%2' WHEN 'اولی' THEN 8944 ELSE 8945"
                     " END], ARRAY(SELECT RecNo FROM Sal.Tbl_DetailSalePrice_Object WHERE Company = 1 AND"
                     " RefDRecNo = 101), NULL, %1)"),
      QStringLiteral("SELECT string_agg(CASE RNObject WHEN 8944 THEN 'اولی' WHEN 8945 THEN 'دومی' WHEN 8946"
                     " THEN 'دیگر' ELSE 'پیشین' END, ',' ORDER BY RNObject) FROM Sal.Tbl_DetailSalePrice_Object"
                     " WHERE Company = 1 AND RefDRecNo = 101"),
      QStringLiteral("%1"),
      // The other user's panel links one more item.
      QStringLiteral("SELECT Sal.SP_SaveSalePriceObject(101, '{8946}', '{}', NULL,"
                     " Main.Fun_RecordVersion('sal.priceitems', 1, ARRAY['101']))"),
      QStringLiteral("پیشین,دیگر")}},
    // The fixed assets module's saves.
    // Plaque cost document 8754 of asset 8754, without lines.
    {QStringLiteral("asset cost plaque"),
     {QStringLiteral(
          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, "
          "1,"
          " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
          " Company = 1 AND StartFiscalYear = '1403/01/01');"
          "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
          "DocumentDate, Qty)"
          " VALUES (1, 8754, '1403/01/01', 3500, 8754, '1403/01/01', 1) ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset) VALUES (1, 8754, 8754, "
          "'میز')"
          " ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Ass_HeadCostPlaque WHERE Company = 1 AND RecNo = 8754;"
          "INSERT INTO Tbl_Ass_HeadCostPlaque (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, FullDes,"
          " RNAsset) VALUES (1, 8754, '1403/01/01', 8754, '1403/02/01', 'پیشین', 8754)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.costplaque', 1, ARRAY['8754'])"),
      QStringLiteral("SELECT RecNo FROM dbo.SP_Ass_SaveCostPlaque('{\"RecNo\": 8754, \"FiscalYear\":"
                     " \"1403/01/01\", \"DocumentNo\": 8754, \"DocumentDate\": \"1403/02/01\", \"FullDes\":"
                     " \"%2\", \"RNAsset\": 8754, \"Lines\": []}', %1)"),
      QStringLiteral("SELECT FullDes || ':' || DocumentDate FROM Tbl_Ass_HeadCostPlaque WHERE Company = 1"
                     " AND RecNo = 8754"),
      QStringLiteral("%1:1403/02/01"),
      // The other user's window moves its date.
      QStringLiteral(
          "SELECT RecNo FROM dbo.SP_Ass_SaveCostPlaque('{\"RecNo\": 8754, \"FiscalYear\":"
          " \"1403/01/01\", \"DocumentNo\": 8754, \"DocumentDate\": \"1403/03/01\", \"FullDes\":"
          " \"پیشین\", \"RNAsset\": 8754, \"Lines\": []}', Main.Fun_RecordVersion('ass.costplaque',"
          " 1, ARRAY['8754']))"),
      QStringLiteral("پیشین:1403/03/01"), QString(), DocumentRefusal}},
    // Temporary exit 8756 with its further information.
    {QStringLiteral("asset exit info"),
     {QStringLiteral(
          "DELETE FROM Tbl_Ass_HeadExport WHERE Company = 1 AND RecNo = 8756;"
          "INSERT INTO Tbl_Ass_HeadExport (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
          " DocumentDate, OperativeDate) VALUES (1, 8756, '1403/01/01', 3520, 8756, '1403/02/01',"
          " '1403/02/01');"
          "INSERT INTO Tbl_Ass_InfoExport (Company, RecNo, Name, Tel) VALUES (1, 8756, 'پیشین', '021')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.export', 1, ARRAY['8756'])"),
      QStringLiteral("SELECT dbo.SP_Ass_SaveExportInfo(8756, '{\"Name\": \"%2\", \"Tel\": \"021\"}', %1)"),
      QStringLiteral("SELECT Name || ':' || Tel FROM Tbl_Ass_InfoExport WHERE Company = 1 AND RecNo = 8756"),
      QStringLiteral("%1:021"),
      // The other user's window gives another telephone.
      QStringLiteral("SELECT dbo.SP_Ass_SaveExportInfo(8756, '{\"Name\": \"پیشین\", \"Tel\": \"031\"}',"
                     " Main.Fun_RecordVersion('ass.export', 1, ARRAY['8756']))"),
      QStringLiteral("پیشین:031"), QStringLiteral("%1:021"), DocumentRefusal}},
    // Establishment 8755 of asset 8755, its barcode typed in the further information.
    {QStringLiteral("asset further info"),
     {QStringLiteral(
          "DELETE FROM Tbl_Ass_DetailAsset WHERE Company = 1 AND DRecNo = 8755;"
          "DELETE FROM Tbl_Ass_HeadAsset WHERE Company = 1 AND RecNo = 8755;"
          "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
          "DocumentDate, Qty)"
          " VALUES (1, 8755, '1403/01/01', 3500, 8755, '1403/01/01', 1);"
          "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, BarCode, Technical)"
          " VALUES (1, 8755, 8755, 'میز', 'پیشین', 'چوبی')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.document', 1, ARRAY['8755'])"),
      QStringLiteral("SELECT dbo.SP_Ass_SaveFurtherInfo(8755, '%2', 'چوبی', %1)"),
      QStringLiteral("SELECT BarCode || ':' || Technical FROM Tbl_Ass_DetailAsset WHERE Company = 1"
                     " AND DRecNo = 8755"),
      QStringLiteral("%1:چوبی"),
      // The other user's window gives its technical sheet.
      QStringLiteral("SELECT dbo.SP_Ass_SaveFurtherInfo(8755, 'پیشین', 'فلزی', Main.Fun_RecordVersion("
                     "'ass.document', 1, ARRAY['8755']))"),
      QStringLiteral("پیشین:فلزی"), QStringLiteral("%1:چوبی"), DocumentRefusal}},
    // Renewal price change 8757 with its purchase amounts.
    {QStringLiteral("asset price change amounts"),
     {QStringLiteral("DELETE FROM Tbl_Ass_HeadModify WHERE Company = 1 AND RecNo = 8757;"
                     "INSERT INTO Tbl_Ass_HeadModify (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
                     " DocumentDate, OperativeDate, IndexStatus, Price, RialDiscount, CentDiscount, PriceFix,"
                     " PriceOther, MaxPricePaper, FactorNo) VALUES (1, 8757, '1403/01/01', 3543, 8757,"
                     " '1403/07/05', '1403/07/01', 1, 5000, 0, 0, 0, 0, 0, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.modify', 1, ARRAY['8757'])"),
      QStringLiteral("SELECT dbo.SP_Ass_SavePriceChangeAmounts(8757, '{\"FactorNo\": \"%2\"}', %1)"),
      QStringLiteral("SELECT FactorNo || ':' || Total::bigint FROM Tbl_Ass_HeadModify WHERE Company = 1"
                     " AND RecNo = 8757"),
      QStringLiteral("%1:5000"),
      // The other user's account window gives another invoice number.
      QStringLiteral("SELECT dbo.SP_Ass_SavePriceChangeAmounts(8757, '{\"FactorNo\": \"نو\"}',"
                     " Main.Fun_RecordVersion('ass.modify', 1, ARRAY['8757']))"),
      QStringLiteral("نو:5000"), QStringLiteral("%1:5000"), DocumentRefusal}},
    // Place 8752, a leaf under the company's root.
    {QStringLiteral("asset place"),
     {QStringLiteral(
          "INSERT INTO Tbl_Ass_PlaceAsset (Company, RecNo, Child, Code, Name, Router) SELECT 1, 8751, 0,"
          " '91', 'ریشه', '' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Ass_PlaceAsset WHERE Company = 1"
          " AND Child = 0);"
          "DELETE FROM Tbl_Ass_PlaceAsset WHERE Company = 1 AND RecNo = 8752;"
          "INSERT INTO Tbl_Ass_PlaceAsset (Company, RecNo, Child, Code, Name, Router) SELECT 1, 8752,"
          " RecNo, '9152', 'پیشین', '{8752}' FROM Tbl_Ass_PlaceAsset WHERE Company = 1 AND Child = 0"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.place', 1, ARRAY['8752'])"),
      QStringLiteral("SELECT dbo.SP_Ass_SavePlace(8752, 0, '%2', %1)"),
      QStringLiteral("SELECT Name FROM Tbl_Ass_PlaceAsset WHERE Company = 1 AND RecNo = 8752"),
      QStringLiteral("%1"),
      // The count window renames it.
      QStringLiteral("SELECT dbo.SP_Ass_SavePlace(8752, 0, 'انبار', Main.Fun_RecordVersion('ass.place', 1,"
                     " ARRAY['8752']))"),
      QStringLiteral("انبار")}},
    // Kind 8753 with its accounts.
    {QStringLiteral("asset species"),
     {QStringLiteral(
          "DELETE FROM Tbl_Ass_SpeciesAsset WHERE Company = 1 AND RecNo = 8753;"
          "INSERT INTO Tbl_Ass_SpeciesAsset (Company, RecNo, Child, Code, Name, Router, Kind, RefParent)"
          " VALUES (1, 8753, 0, '87', 'پیشین', '{8753}', 1, 8753)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.species', 1, ARRAY['8753'])"),
      QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(8753, 0, '%2', NULL, ARRAY[11], %1)"),
      QStringLiteral("SELECT Name || ':' || (SELECT count(*) FROM Tbl_Ass_SpeciesMoein m WHERE m.Company = 1"
                     " AND m.RecNo = 8753) FROM Tbl_Ass_SpeciesAsset WHERE Company = 1 AND RecNo = 8753"),
      QStringLiteral("%1:1"),
      // A second account given by the other user's window.
      QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(8753, 0, 'پیشین', NULL, ARRAY[11, 12],"
                     " Main.Fun_RecordVersion('ass.species', 1, ARRAY['8753']))"),
      QStringLiteral("پیشین:2")}},
    // Asset 8754's time sheet of 1403/01, one line of cost centre and activity 8959; its value tells the
    // users apart (1 the first's, 2 the second's).
    {QStringLiteral("asset time sheet"),
     {QStringLiteral(
          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, 1,"
          " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
          " Company = 1 AND StartFiscalYear = '1403/01/01');"
          "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate, Qty)"
          " VALUES (1, 8754, '1403/01/01', 3500, 8754, '1403/01/01', 1) ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset) VALUES (1, 8754, 8754, 'میز')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Ass_CapacityEstimation (Company, RecNo, RefAsset, IndexCapacity, IsBase, Hour) VALUES"
          " (1, 8959, 8754, 1, 1, 100) ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Ass_CostCenterProject (Company, RecNo, RefCostCenter, RefProject) VALUES"
          " (1, 8959, 8959, 8959) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Ass_TimeSheet WHERE Company = 1 AND RefAsset = 8754;"
          "INSERT INTO Tbl_Ass_TimeSheet (Company, RecNo, RefAsset, RefCostCenter, RefProject, Year, Month, Value)"
          " VALUES (1, 8959, 8754, 8959, 8959, 1403, 1, 9)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('ass.timesheet', 1, ARRAY['8754'])"),
      QStringLiteral("SELECT dbo.SP_Ass_SaveTimeSheet(8754, 1403, 1, jsonb_build_array(jsonb_build_object("
                     "'RefCostCenter', 8959, 'RefProject', 8959, 'Value', CASE '%2' WHEN 'اولی' THEN 1 ELSE 2"
                     " END)), %1)"),
      QStringLiteral("SELECT CASE trim_scale(Value) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(Value)::text END FROM Tbl_Ass_TimeSheet WHERE Company = 1 AND RefAsset = 8754"
                     " AND Year = 1403 AND Month = 1"),
      QStringLiteral("%1"),
      // The other user's window keeps the asset's next month.
      QStringLiteral("SELECT dbo.SP_Ass_SaveTimeSheet(8754, 1403, 2, '[{\"RefCostCenter\": 8959, \"RefProject\":"
                     " 8959, \"Value\": 5}]', Main.Fun_RecordVersion('ass.timesheet', 1, ARRAY['8754']))"),
      QStringLiteral("9")}},
    // The costing module's saves.
    // Activity allocation 8776 of station 8771 in period 8772, its activity named as its user's.
    // Station 8953's overhead absorption rate in period 8772; each user's working line names its own driver
    // (8953 the first's, 8960 the second's, 8961 the fixture's).
    {QStringLiteral("costing absorption rates"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeCostCenter)"
          " SELECT 1, 8953, '8953', 'مونتاژ', 0 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
          " WHERE Company = 1 AND RecNo = 8953);"
          "INSERT INTO Tbl_Cos_DefinePortion (Id, Company, Name_Portion) VALUES (8953, 1, 'متراژ'),"
          " (8960, 1, 'وزن'), (8961, 1, 'تعداد') ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_ValuePortion WHERE Company = 1 AND RNPortion IN (8953, 8960, 8961);"
          "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNPortion, Value, ActualValue) VALUES"
          " (1, 8772, 8953, 8953, 1, 1), (1, 8772, 8953, 8960, 1, 1), (1, 8772, 8953, 8961, 1, 1);"
          "DELETE FROM Tbl_Cos_OverheadAbsorptionRateOfStation WHERE Company = 1 AND RNPeriod = 8772;"
          "INSERT INTO Tbl_Cos_OverheadAbsorptionRateOfStation (Company, RNPeriod, RNStation, RNPortion) VALUES"
          " (1, 8772, 8953, 8961);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 9101;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, Row, RNStation, RNPortion) VALUES"
          " (1, 3, 9101, 1, 8953, 8953), (1, 4, 9101, 1, 8953, 8960)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.absorption', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(1, Main.Fun_SessionUserID(1), 9101,"
                     " 8772, false, %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE RNPortion WHEN 8953 THEN 'اولی' WHEN 8960 THEN 'دومی' ELSE RNPortion::text END"
                     " FROM Tbl_Cos_OverheadAbsorptionRateOfStation WHERE Company = 1 AND RNPeriod = 8772 AND"
                     " RNStation = 8953"),
      QStringLiteral("%1"),
      // The other user's window keeps the actual rates by its own driver.
      QStringLiteral("SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(1, Main.Fun_SessionUserID(1), 9101,"
                     " 8772, true, Main.Fun_RecordVersion('cos.absorption', 1, ARRAY['8772']))"),
      QStringLiteral("دومی")}},
    {QStringLiteral("costing activity allocation"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
          " (1, 8773, '8773', 'اولی'), (1, 8774, '8774', 'دومی'), (1, 8775, '8775', 'پیشین'),"
          " (1, 8777, '8777', 'افزوده') ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_ProjectCostSharingProjects WHERE Company = 1 AND RefId = 8776;"
          "DELETE FROM Tbl_Cos_ProjectCostSharingDetails WHERE Company = 1 AND RefId = 8776;"
          "DELETE FROM Tbl_Cos_ProjectCostSharing WHERE Company = 1 AND Id = 8776;"
          "INSERT INTO Tbl_Cos_ProjectCostSharing (Id, Company, RNStation, RNPeriod, CalculateMethodIndex,"
          " KindIndex) VALUES (8776, 1, 8771, 8772, 0, 1);"
          "INSERT INTO Tbl_Cos_ProjectCostSharingProjects (Company, RefId, RNProject) VALUES (1, 8776, 8775)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.projectsharing', 1, ARRAY['8776'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveProjectCostSharing(1, 8772, 8771, 1::smallint, 0::smallint,"
                     " ARRAY(SELECT RecNo FROM Tbl_Acc_DefineProject WHERE Company = 1 AND NameProject = '%2'),"
                     " %1)"),
      QStringLiteral("SELECT string_agg(j.NameProject, ',' ORDER BY j.RecNo) FROM"
                     " Tbl_Cos_ProjectCostSharingProjects p JOIN Tbl_Acc_DefineProject j ON j.Company ="
                     " p.Company AND j.RecNo = p.RNProject WHERE p.Company = 1 AND p.RefId = 8776"),
      QStringLiteral("%1"),
      // The other user's window adds an activity.
      QStringLiteral("SELECT dbo.SP_Cos_SaveProjectCostSharing(1, 8772, 8771, 1::smallint, 0::smallint,"
                     " '{8775,8777}', Main.Fun_RecordVersion('cos.projectsharing', 1, ARRAY['8776']))"),
      QStringLiteral("پیشین,افزوده")}},
    // Driver value 8960 of station 8771 by driver 8953 in period 8772; each user's working line holds its own
    // value (1 the first's, 2 the second's).
    {QStringLiteral("costing driver values"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Cos_DefinePortion (Id, Company, Name_Portion) VALUES (8953, 1, 'متراژ')"
          " ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_ValuePortion WHERE Company = 1 AND (RecNo = 8960 OR RNStation = 8771);"
          "INSERT INTO Tbl_Cos_ValuePortion (RecNo, Company, RNPeriod, RNStation, RNPortion, Value) VALUES"
          " (8960, 1, 8772, 8771, 8953, 9);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 12;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNStation, RNPortion,"
          " TotalSum) VALUES (1, 3, 12, 8960, 1, 8771, 8953, 1), (1, 4, 12, 8960, 1, 8771, 8953, 2)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.drivervalues', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveValuePortion(1, Main.Fun_SessionUserID(1), 8772, false, %1)"
                     " WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE trim_scale(Value) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(Value)::text END FROM Tbl_Cos_ValuePortion WHERE Company = 1 AND RecNo = 8960"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the value.
      QStringLiteral("UPDATE Tbl_Cos_ValuePortion SET Value = 7 WHERE Company = 1 AND RecNo = 8960"),
      QStringLiteral("7")}},
    // Joint weights 8794 of head product 8791 with its one component 8792, each user's working line naming
    // it; the price tells the users apart.
    // Account 8958's cost behaviour at station 8958 in period 8772; each user's working line holds its own
    // fixed part (10 the first's, 20 the second's).
    {QStringLiteral("costing cost behaviour"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) SELECT 1, 8958,"
          " '8958', 'نگهداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND"
          " RecNo = 8958);"
          "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
          " (1, 8958, '8958', 'تعمیرات', '', 1) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE Company = 1 AND (Id = 8958 OR RNMoein = 8958);"
          "INSERT INTO Tbl_Cos_CostFactorsBehavior (Id, Company, RNPeriod, RNStation, RNMoein, BehaviorIndex,"
          " FixPrecent, ValiablePrecent) VALUES (8958, 1, 8772, 8958, 8958, 2, 50, 50);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 8;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, TimeWage,"
          " OverHeadTime, OverHeadTime1) VALUES (1, 3, 8, 8958, 1, 8958, 2, 10, 90),"
          " (1, 4, 8, 8958, 1, 8958, 2, 20, 80)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.behaviour', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveCostFactorsBehavior(1, Main.Fun_SessionUserID(1), 8772, 8958, false,"
                     " %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE trim_scale(FixPrecent) WHEN 10 THEN 'اولی' WHEN 20 THEN 'دومی' ELSE"
                     " trim_scale(FixPrecent)::text END FROM Tbl_Cos_CostFactorsBehavior WHERE Company = 1 AND"
                     " Id = 8958"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the parts.
      QStringLiteral("UPDATE Tbl_Cos_CostFactorsBehavior SET FixPrecent = 30, ValiablePrecent = 70 WHERE"
                     " Company = 1 AND Id = 8958"),
      QStringLiteral("30")}},
    {QStringLiteral("costing joint weights"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT 1, r, r,"
          " n, 101 FROM unnest('{8791,8792}'::integer[], '{سرگروه ۸۷۹۱,جزء ۸۷۹۲}'::text[]) g(r, n)"
          " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = r);"
          "INSERT INTO Tbl_Clr_DefineMasterSemi (RecNo, Company, RNGroups, RNObject, Ratio) VALUES"
          " (8793, 1, 8791, 8792, 100) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 1;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, Row, RNObject, SalePrice)"
          " VALUES (1, 3, 1, 1, 8792, 10), (1, 4, 1, 1, 8792, 10);"
          "DELETE FROM Tbl_Cos_DetailDeterminCostObjOfPro WHERE Company = 1 AND RefRecNo = 8794;"
          "DELETE FROM Tbl_Cos_HeadDeterminCostObjOfPro WHERE Company = 1 AND RecNo = 8794;"
          "INSERT INTO Tbl_Cos_HeadDeterminCostObjOfPro (RecNo, Company, FiscalYear, RNStation, RNPeriod,"
          " RNHeadObject, Price, Weight) VALUES (8794, 1, '1403/01/01', 8771, 8772, 8791, 100, 1000)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.joint', 1, ARRAY['8794'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminCostObjOfPro(1, Main.Fun_SessionUserID(1), 8794, 8771, 8772,"
                     " 8791, CASE '%2' WHEN 'اولی' THEN 1000 ELSE 2000 END, 1000, NULL, %1)"),
      QStringLiteral("SELECT CASE trim_scale(Price) WHEN 1000 THEN 'اولی' WHEN 2000 THEN 'دومی' ELSE"
                     " trim_scale(Price)::text END || ':' || (SELECT count(*) FROM"
                     " Tbl_Cos_DetailDeterminCostObjOfPro d WHERE d.Company = 1 AND d.RefRecNo = 8794) FROM"
                     " Tbl_Cos_HeadDeterminCostObjOfPro WHERE Company = 1 AND RecNo = 8794"),
      QStringLiteral("%1:1"),
      // The other user's window keeps another price.
      QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminCostObjOfPro(1, Main.Fun_SessionUserID(1), 8794, 8771, 8772,"
                     " 8791, 500, 1000, NULL, Main.Fun_RecordVersion('cos.joint', 1, ARRAY['8794']))"),
      QStringLiteral("500:1")}},
    // Material cost determination 8789 of station 8771 in period 8772, its product named as its user's.
    {QStringLiteral("costing material cost"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT 1, r, r,"
          " n, 101 FROM unnest('{8781,8782,8783,8784}'::integer[], '{کالای اولی,کالای دومی,"
          "کالای پیشین,کالای افزوده}'::text[]) g(r, n)"
          " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = r);"
          "DELETE FROM Tbl_Cos_DefineObjectStation WHERE Company = 1 AND RecNo BETWEEN 8781 AND 8784;"
          "INSERT INTO Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, RNProduct)"
          " SELECT r, 1, 8772, 8771, 1, r FROM generate_series(8781, 8784) r;"
          "DELETE FROM Tbl_Cos_HeadDeterminProFee WHERE Company = 1 AND RecNo = 8789;"
          "INSERT INTO Tbl_Cos_HeadDeterminProFee (RecNo, Company, FiscalYear, RNStation, RNPeriod)"
          " VALUES (8789, 1, '1403/01/01', 8771, 8772);"
          "INSERT INTO Tbl_Cos_DetailDeterminProFee (Company, RefRecno, RNProduct, ProductFee)"
          " VALUES (1, 8789, 8783, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.profee', 1, ARRAY['8789'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminProFee(1, 8772, 8771, ARRAY(SELECT RecNo FROM"
                     " Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo BETWEEN 8781 AND 8784 AND NameObject ="
                     " 'کالای %2'), '{0}', %1)"),
      QStringLiteral("SELECT string_agg(replace(o.NameObject, 'کالای ', ''), ',' ORDER BY o.RecNo) FROM"
                     " Tbl_Cos_DetailDeterminProFee d JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNProduct WHERE"
                     " d.Company = 1 AND d.RefRecno = 8789"),
      QStringLiteral("%1"),
      // The other user's window ticks a second product.
      QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminProFee(1, 8772, 8771, '{8783,8784}', '{0,0}',"
                     " Main.Fun_RecordVersion('cos.profee', 1, ARRAY['8789']))"),
      QStringLiteral("پیشین,افزوده")}},
    // Product line 8758 of a station with its opening rates, the inventory telling the users apart.
    // Forecast line 8959 of overhead account 8959 at station 8958 in period 8772; each user's working line
    // holds its own monthly amount (1 the first's, 2 the second's).
    {QStringLiteral("costing overhead forecast"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) SELECT 1, 8958,"
          " '8958', 'نگهداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND"
          " RecNo = 8958);"
          "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (1, 8959, 'سربار', 2)"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
          " (1, 8959, '8959', 'استهلاک', '', 1) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE Company = 1 AND RNMoein = 8959;"
          "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, RNMoeinType,"
          " BehaviorIndex) VALUES (1, 8772, 8958, 8959, 8959, 0);"
          "DELETE FROM Tbl_Cos_EstimateCostOverhead WHERE Company = 1 AND RNMoein = 8959;"
          "INSERT INTO Tbl_Cos_EstimateCostOverhead (RecNo, Company, Row, RNPeriod, RNStation, RNMoein,"
          " CostAmount) VALUES (8959, 1, 1, 8772, 8958, 8959, 100);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 5;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, ScaleCost)"
          " VALUES (1, 3, 5, 8959, 1, 8959, 1), (1, 4, 5, 8959, 1, 8959, 2)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.overheadforecast', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateCostOverhead(1, Main.Fun_SessionUserID(1), 8772, 8958, %1)"
                     " WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE trim_scale(CostAmount) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(CostAmount)::text END FROM Tbl_Cos_EstimateCostOverhead WHERE Company = 1 AND"
                     " RecNo = 8959"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the amount.
      QStringLiteral("UPDATE Tbl_Cos_EstimateCostOverhead SET CostAmount = 7 WHERE Company = 1 AND RecNo = 8959"),
      QStringLiteral("7")}},
    {QStringLiteral("costing opening rates"),
     {QStringLiteral("DELETE FROM dbo.Tbl_Cos_RatesBeginningCourse WHERE Company = 1 AND RefRecNo = 8758;"
                     "DELETE FROM dbo.Tbl_Cos_DefineObjectStation WHERE Company = 1 AND RecNo = 8758;"
                     "INSERT INTO dbo.Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat,"
                     " RNProduct) VALUES (8758, 1, 1, 8, 1, 5)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.openingrates', 1, ARRAY['8758'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(1, 8758, ARRAY[CASE '%2' WHEN 'اولی' THEN 1 ELSE 2"
                     " END, 5]::numeric[], %1)"),
      QStringLiteral("SELECT CASE trim_scale(Inventory) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(Inventory)::text END || ':' || trim_scale(MaterialRates) FROM"
                     " dbo.Tbl_Cos_RatesBeginningCourse WHERE Company = 1 AND RefRecNo = 8758"),
      QStringLiteral("%1:5"),
      // The other user's window keeps other rates.
      QStringLiteral("SELECT dbo.SP_Cos_SaveRatesBeginning(1, 8758, '{7,9}', Main.Fun_RecordVersion("
                     "'cos.openingrates', 1, ARRAY['8758']))"),
      QStringLiteral("7:9"), QStringLiteral("%1:5")}},
    // Station allocation 8953 of giving station 8771 in period 8772: its forecast overhead spread by driver
    // 8953 over production station 8953; the receiving kinds tell the users apart (production alone the
    // first's, with the administrative the second's, with the service the fixture's).
    // The contractors' actual salary row 8925 of station 8771 in period 8772 with its cost line of account
    // 8927 at a monthly 5 («پیشین»); each user's working line holds its own amount (1 the first's, 2 the
    // second's).
    {QStringLiteral("costing salary costs"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) SELECT 1, 8927,"
          " '8927', 'دستمزد', 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND"
          " RecNo = 8927);"
          "DELETE FROM Tbl_Cos_EstimateSalaryOrganization WHERE Company = 1 AND RNPeriod = 8772;"
          "INSERT INTO Tbl_Cos_EstimateSalaryOrganization (Id, Company, RNStation, RNPeriod, Actual, Contractors)"
          " VALUES (8925, 1, 8771, 8772, true, true);"
          "INSERT INTO Tbl_Cos_EstimateSalaryCosts (Id, RefId, Company, RNMoein, PeopleAverageCost, Row)"
          " VALUES (8925, 8925, 1, 8927, 5, 1);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 8925;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, Row, RNMoein, ScaleCost)"
          " VALUES (1, 3, 8925, 1, 8927, 1), (1, 4, 8925, 1, 8927, 2)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.salarycosts', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveEstimateSalaryCosts(1, Main.Fun_SessionUserID(1), 8925, 8772, 8771,"
                     " true, true, %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT string_agg(CASE trim_scale(c.PeopleAverageCost) WHEN 1 THEN 'اولی' WHEN 2 THEN"
                     " 'دومی' WHEN 5 THEN 'پیشین' ELSE trim_scale(c.PeopleAverageCost)::text END, ',') FROM"
                     " Tbl_Cos_EstimateSalaryCosts c JOIN Tbl_Cos_EstimateSalaryOrganization o ON o.Company ="
                     " c.Company AND o.Id = c.RefId WHERE o.Company = 1 AND o.RNPeriod = 8772"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the cost line, two levels down.
      QStringLiteral("UPDATE Tbl_Cos_EstimateSalaryCosts SET PeopleAverageCost = 7 WHERE Company = 1 AND"
                     " RefId = 8925"),
      QStringLiteral("7")}},
    {QStringLiteral("costing station allocation"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeCostCenter)"
          " SELECT 1, 8953, '8953', 'مونتاژ', 0 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
          " WHERE Company = 1 AND RecNo = 8953);"
          "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (1, 8953, 'سربار', 2)"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active, RNMoeinType)"
          " VALUES (1, 8953, '8953', 'سربار', '', 1, 8953) ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Cos_DefinePortion (Id, Company, Name_Portion) VALUES (8953, 1, 'متراژ')"
          " ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_ValuePortion WHERE Company = 1 AND RNPortion = 8953;"
          "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNPortion, Value) VALUES"
          " (1, 8772, 8953, 8953, 1);"
          "DELETE FROM Tbl_Cos_EstimateCostOverhead WHERE Company = 1 AND RNMoein = 8953;"
          "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, TotalAmount)"
          " VALUES (1, 8772, 8771, 8953, 1000);"
          "DELETE FROM Tbl_Cos_HeadSharingStations WHERE Company = 1 AND Id = 8953;"
          "INSERT INTO Tbl_Cos_HeadSharingStations (Id, Company, RNStation, RNPeriod, FiscalYear, RNPortion,"
          " TypeStation1, TypeStation2, TypeStation3) VALUES (8953, 1, 8771, 8772, '1403/01/01', 8953, 1, 1, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.stationsharing', 1, ARRAY['8953'])"),
      QStringLiteral("SELECT Id FROM dbo.SP_Cos_SaveCostSharingStation(1, 8772, 8771, 8953, CASE '%2' WHEN 'اولی'"
                     " THEN '{0}' ELSE '{0,2}' END::integer[], '{8953}', 0::smallint, %1)"),
      QStringLiteral("SELECT CASE WHEN TypeStation3 = 1 THEN 'دومی' WHEN TypeStation2 = 1 THEN 'پیشین' ELSE"
                     " 'اولی' END || ':' || (SELECT count(*) FROM Tbl_Cos_DetailSharingStations d WHERE"
                     " d.Company = 1 AND d.RefId = 8953 AND d.StandardShare = 1000) FROM"
                     " Tbl_Cos_HeadSharingStations WHERE Company = 1 AND Id = 8953"),
      QStringLiteral("%1:1"),
      // The other user's window spreads it over the service stations too.
      QStringLiteral("SELECT Id FROM dbo.SP_Cos_SaveCostSharingStation(1, 8772, 8771, 8953, '{0,1}', '{8953}',"
                     " 0::smallint, Main.Fun_RecordVersion('cos.stationsharing', 1, ARRAY['8953']))"),
      QStringLiteral("پیشین:1")}},
    // Activity row 8955 of station 8771 in period 8772; each user's working line holds its own quantity (1 the
    // first's, 2 the second's).
    {QStringLiteral("costing station activities"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
          " (1, 8955, '8955', 'برشکاری') ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_ProjectStation WHERE Company = 1 AND RNStation = 8771;"
          "INSERT INTO Tbl_Cos_ProjectStation (RecNo, Company, RNPeriod, RNStation, RNProject, Row, RNScruple,"
          " Production) VALUES (8955, 1, 8772, 8771, 8955, 1, 101, 9);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 18;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNProduct, RNPortion,"
          " PeopleAverageCost, PreductionPro) VALUES (1, 3, 18, 8955, 1, 8955, 101, 2, 1),"
          " (1, 4, 18, 8955, 1, 8955, 101, 2, 2)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.stationactivities', 1, ARRAY['8771'])"),
      QStringLiteral("SELECT dbo.Sp_SaveDefineProjectStation(1, Main.Fun_SessionUserID(1), 8771, 8772, %1)"
                     " WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE trim_scale(Production) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(Production)::text END FROM Tbl_Cos_ProjectStation WHERE Company = 1 AND"
                     " RecNo = 8955"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the quantity.
      QStringLiteral("UPDATE Tbl_Cos_ProjectStation SET Production = 7 WHERE Company = 1 AND RecNo = 8955"),
      QStringLiteral("7")}},
    // Actual product row 8954 of station 8771 in period 8772 with its working lines; whether the figures
    // come from the subsystems tells the users apart (1 the first's, 2 the second's, 0 the fixture's).
    {QStringLiteral("costing station products"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
          " (1, 8954, '8954', 'قاب', 101) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_DefineObjectStation WHERE Company = 1 AND RecNo = 8954;"
          "INSERT INTO Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, RNGroupFormal, Stat,"
          " RNProduct, FetchData) VALUES (8954, 1, 8772, 8771, 0, 1, 8954, 0);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 2;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNProduct, PreductionPro)"
          " VALUES (1, 3, 2, 8954, 1, 8954, 3), (1, 4, 2, 8954, 1, 8954, 3)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.stationproducts', 1, ARRAY['8771'])"),
      QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(1, Main.Fun_SessionUserID(1), 8771, 0, 8772, 1,"
                     " CASE '%2' WHEN 'اولی' THEN 1 ELSE 2 END, true, %1)"),
      QStringLiteral("SELECT CASE FetchData WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE 'پیشین' END || ':' ||"
                     " coalesce(trim_scale(ActualProduction)::text, '-') FROM Tbl_Cos_DefineObjectStation"
                     " WHERE Company = 1 AND RecNo = 8954"),
      QStringLiteral("%1:3"),
      // The other user's window keeps the figures as typed.
      QStringLiteral("SELECT dbo.Sp_SaveDefineObjectStation(1, Main.Fun_SessionUserID(1), 8771, 0, 8772, 1, 0,"
                     " true, Main.Fun_RecordVersion('cos.stationproducts', 1, ARRAY['8771']))"),
      QStringLiteral("پیشین:3")}},
    // Period 8772's standard rate of item 8954, each user's working line at 100; the percentage the save
    // adds tells the users apart (10 the first's, 20 the second's).
    {QStringLiteral("costing standard rates"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
          " (1, 8954, '8954', 'قاب', 101) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Cos_DeterminStandardFee WHERE Company = 1 AND RNPeriod = 8772;"
          "INSERT INTO Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, RNScruple, StandardFee)"
          " VALUES (1, 8772, 8954, 101, 100);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 16;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNPeriod, RNObject,"
          " RNPortion, FeeObject) VALUES (1, 3, 16, 0, 1, 8772, 8954, 101, 100),"
          " (1, 4, 16, 0, 1, 8772, 8954, 101, 100)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('cos.standardfees', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminStandardFee(1, Main.Fun_SessionUserID(1), 8772, CASE '%2'"
                     " WHEN 'اولی' THEN 10 ELSE 20 END, %1)"),
      QStringLiteral("SELECT CASE trim_scale(StandardFee) WHEN 110 THEN 'اولی' WHEN 120 THEN 'دومی' ELSE"
                     " trim_scale(StandardFee)::text END FROM Tbl_Cos_DeterminStandardFee WHERE Company = 1"
                     " AND RNPeriod = 8772 AND RNObject = 8954"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the rate.
      QStringLiteral("UPDATE Tbl_Cos_DeterminStandardFee SET StandardFee = 500 WHERE Company = 1 AND"
                     " RNPeriod = 8772 AND RNObject = 8954"),
      QStringLiteral("500")}},
    {QStringLiteral("purchase invoice accounts"),
     {InvoiceFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.document', 1, ARRAY[") + Invoice +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT dbo.SP_Buy_SaveInvoiceMoein(") + Invoice +
          QStringLiteral(", (SELECT jsonb_agg(jsonb_build_object('DRecNo', d.DRecNo, 'RNMoein', 0, 'AccDes', '%2'))"
                         " FROM Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RefRecNo = ") +
          Invoice + QStringLiteral("), %1)"),
      QStringLiteral("SELECT coalesce(d.AccDes, 'پیشین') FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo = ") +
          Invoice,
      QStringLiteral("%1"),
      // The invoice saved by the other user's window, which keeps its rows' accounts.
      QString(InvoiceSave).arg(QStringLiteral("Main.Fun_RecordVersion('clr.document', 1, ARRAY[") + Invoice +
                                   QStringLiteral("::text])"),
                               QStringLiteral("تازه")),
      QStringLiteral("پیشین"), QString(), DocumentRefusal}},
    {QStringLiteral("purchase invoice"),
     {InvoiceFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.document', 1, ARRAY[") + Invoice +
          QStringLiteral("::text])"),
      InvoiceSave,
      QStringLiteral(
          "SELECT h.FullDes || ':' || d.DIndexState FROM Tbl_Clr_HeadDocument h JOIN"
          " Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.RecNo = ") +
          Invoice,
      QStringLiteral("%1:1"),
      // The quantities confirmed by the other user; a save of an invoice with no amount takes it back.
      QStringLiteral("SELECT dbo.SP_Buy_ConfirmDocument(") + Invoice + QStringLiteral(", 1)"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:1"), DocumentRefusal}},
    {QStringLiteral("purchase invoice price"),
     {PricedInvoiceFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.price', 1, ARRAY[") + InvoicePrice +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT (Clr.SP_SavePrice(") + InvoiceRow + QStringLiteral(", 2, ") + InvoicePrice +
          QStringLiteral(", '{\"totfactor\": \"600\", \"ratefactor\": \"100\", \"factorno\": \"%2\"}',"
                         " NULL, %1)).RecNo"),
      QStringLiteral(
          "SELECT FactorNo || ':' || trim_scale(TotFactor) FROM Tbl_Clr_DetailPrice WHERE RecNo = ") +
          InvoicePrice,
      QStringLiteral("%1:600"),
      // The invoice pricing window's save of another amount.
      QStringLiteral("SELECT PriceRecNo FROM dbo.SP_Buy_SaveInvoicePrice(") + InvoiceRow +
          QStringLiteral(", (SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ") + Invoice +
          QStringLiteral("), jsonb_build_object('recno', ") + InvoicePrice +
          QStringLiteral(", 'stamp', dbo.Fun_Buy_InvoicePriceLoad(") + InvoiceRow +
          QStringLiteral(") ->> 'stamp', 'totfactor', 900, 'ratefactor', 150, 'factorno', 'پیشین'))"),
      QStringLiteral("پیشین:900"), QStringLiteral("%1:600")}},
    // The sales module's saves.
    {QStringLiteral("sale document"),
     {SaleDocumentFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.document', 1, ARRAY[") + SaleDocument +
          QStringLiteral("::text])"),
      // The window sends the status it shows and the rows it holds, as read with the document.
      QStringLiteral("SELECT Sal.SP_SaveDocument(jsonb_build_object('recno', ") + SaleDocument +
          QStringLiteral(
              ", 'fiscalyear', '1403/01/01', 'documentdate', '1403/02/01', 'refcustomer', 72,"
              " 'refgroupcustomer', 92, 'refcellar', 500, 'refsalecenter', 92, 'refsalemethod', 92,"
              " 'refdeliverysite', 92, 'indexstatus', 1, 'fulldes', '%2', 'recordversion', %1),"
              " (SELECT jsonb_agg(jsonb_build_object('drecno', d.DRecNo, 'row', d.Row,"
              " 'drefservicename', 1, 'rnobject', 30, 'rnscruple', 101, 'qty', 2, 'priqty', 2,"
              " 'rate', 1000)) FROM Sal.Tbl_DetailDocument d WHERE d.Company = 1 AND"
              " d.RefRecNo = ") +
          SaleDocument + QStringLiteral("))"),
      QStringLiteral("SELECT FullDes || ':' || IndexBelong FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND"
                     " RecNo = ") +
          SaleDocument,
      QStringLiteral("%1:1"),
      // The factor action: the factors valued again over the stored rows, marked computed.
      QStringLiteral("SELECT Sal.SP_AutoBelongToDetailDocument(") + SaleDocument + QStringLiteral(", 1)"),
      // a save after it leaves the factors to be computed again
      QStringLiteral("پیشین:3"), QStringLiteral("%1:2"), DocumentRefusal}},
    // A schedule's one instalment is due on a date of its own for each user's save (1403/03/01 the first's,
    // 1403/04/01 the second's, 1403/05/01 the fixture's); the state names whose it is.
    {QStringLiteral("sale instalments"),
     {SaleDocumentFixture + QStringLiteral(";SELECT Sal.SP_SavePayMent(1, ") + SaleDocument +
          QStringLiteral(", '[{\"Date\": \"1403/05/01\", \"Rial\": 2000}]', Main.Fun_RecordVersion("
                         "'sal.document', 1, ARRAY[") +
          SaleDocument + QStringLiteral("::text]))"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.document', 1, ARRAY[") + SaleDocument +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT Sal.SP_SavePayMent(1, ") + SaleDocument +
          QStringLiteral(", jsonb_build_array(jsonb_build_object('Date', CASE '%2' WHEN 'اولی' THEN"
                         " '1403/03/01' ELSE '1403/04/01' END, 'Rial', 2000)), %1)"),
      QStringLiteral("SELECT string_agg(CASE Date WHEN '1403/03/01' THEN 'اولی' WHEN '1403/04/01' THEN"
                     " 'دومی' WHEN '1403/05/01' THEN 'پیشین' ELSE Date END, ',') FROM Sal.Tbl_PayMent"
                     " WHERE Company = 1 AND RefRecNo = ") +
          SaleDocument,
      QStringLiteral("%1"),
      // The factor action over the document whose total the schedule spreads.
      QStringLiteral("SELECT Sal.SP_AutoBelongToDetailDocument(") + SaleDocument + QStringLiteral(", 1)"),
      QStringLiteral("پیشین"), QString(), DocumentRefusal}},
    {QStringLiteral("sale agent"),
     {QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
                     " VALUES (1, 9, '09', 'واسط', 1) ON CONFLICT DO NOTHING;"
                     "DELETE FROM Sal.Tbl_DefineSeller WHERE Company = 1 AND RecNo = 81;"
                     "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona, NationalCode,"
                     " IndexKind, IsActive) VALUES (1, 81, '000081', 9, 'پیشین', 1, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.seller', 1, ARRAY['81'])"),
      QStringLiteral(
          "SELECT Sal.SP_SaveSeller(1, 81, '000081', 2, 9, '%2', NULL, false, false, 1, true, NULL, %1)"),
      QStringLiteral("SELECT NationalCode || ':' || IsActive FROM Sal.Tbl_DefineSeller WHERE Company = 1"
                     " AND RecNo = 81"),
      QStringLiteral("%1:1"),
      // The agent made inactive by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveSeller(1, 81, '000081', 2, 9, 'پیشین', NULL, false, false, 1, false,"
                     " NULL, Main.Fun_RecordVersion('sal.seller', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:0")}},
    {QStringLiteral("border crossing"),
     {QStringLiteral(
          "DELETE FROM Sal.Tbl_DefineBorder WHERE Company = 1 AND Id = 81;"
          "INSERT INTO Sal.Tbl_DefineBorder (Id, Company, Code, Name) VALUES (81, 1, '81', 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.border', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Sal.SP_SaveBorder(1, 81, '81', '%2', NULL, true, %1)"),
      QStringLiteral(
          "SELECT Name || ':' || IsActive FROM Sal.Tbl_DefineBorder WHERE Company = 1 AND Id = 81"),
      QStringLiteral("%1:true"),
      // The border closed by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveBorder(1, 81, '81', 'پیشین', NULL, false,"
                     " Main.Fun_RecordVersion('sal.border', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:false")}},
    // Sale document 930 of the fixture's form, of the one-off customer 73.
    // Older shop sale 81, its first sale-type parameter answered by the user.
    {QStringLiteral("sale older shop sale"),
     {QStringLiteral(
          "INSERT INTO Sal.Tbl_salType (Company, RecNo, NameSalType) VALUES (1, 81, 'نوع') ON CONFLICT DO"
          " NOTHING;"
          "DELETE FROM Sal.Tbl_StoreSal_paramValues WHERE Company = 1 AND RecNo = 81;"
          "DELETE FROM Sal.Tbl_StoreSal WHERE Company = 1 AND RecNo = 81;"
          "INSERT INTO Sal.Tbl_StoreSal (Company, RecNo, no, FiscalYear, MyDate, UserId, CustomCode,"
          " RNSalType, Stat) VALUES (1, 81, 81, '1403/01/01', '1403/02/01', 3, '1', 81, 1);"
          "INSERT INTO Sal.Tbl_StoreSal_paramValues (Company, RecNo, Radif, ParamName, ParamValue,"
          " ParamisNull) VALUES (1, 81, 1, 'پلاک', 'پیشین', 0), (1, 81, 2, 'رنگ', 'پیشین', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.storesal', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Sal.sp_StoreSal_paramValues_Post(81, 1, 81, 1, '%2', 0, %1)"),
      QStringLiteral("SELECT string_agg(ParamValue, ',' ORDER BY Radif) FROM Sal.Tbl_StoreSal_paramValues"
                     " WHERE Company = 1 AND RecNo = 81"),
      QStringLiteral("%1,پیشین"),
      // The second parameter answered at the other user's till.
      QStringLiteral("SELECT Sal.sp_StoreSal_paramValues_Post(81, 1, 81, 2, 'دیگر', 0,"
                     " Main.Fun_RecordVersion('sal.storesal', 1, ARRAY['81']))"),
      QStringLiteral("پیشین,دیگر"), QStringLiteral("%1,دیگر"), DocumentRefusal}},
    {QStringLiteral("sale one-off buyer"),
     {QStringLiteral("DELETE FROM Sal.Tbl_OtherAddress WHERE Company = 1;") + SaleDocumentFixture +
          QStringLiteral(
              ";INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexKind)"
              " SELECT 1, 73, '73', 1, 2 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE"
              " Company = 1 AND RecNo = 73);"
              "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, RefForm, RefProcess, "
              "RefCustomer,"
              " IndexStatus) VALUES (1, 930, '1403/01/01', 920, 920, 73, 1);"
              "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName, Tel)"
              " VALUES (1, 93, 930, 'پیشین', '')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.otheraddress', 1, ARRAY['930'])"),
      QStringLiteral("SELECT Sal.SP_SaveOtherAddress(1, 930, '%2', NULL, '', '', '', '', '', '', '', %1)"),
      QStringLiteral("SELECT CustomerName || ':' || Tel FROM Sal.Tbl_OtherAddress WHERE Company = 1 AND"
                     " RefRecNo = 930"),
      QStringLiteral("%1:"),
      // The buyer's telephone stored by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveOtherAddress(1, 930, 'پیشین', NULL, '', '', '021', '', '', '', '',"
                     " Main.Fun_RecordVersion('sal.otheraddress', 1, ARRAY['930']))"),
      QStringLiteral("پیشین:021")}},
    // The voucher-line templates of the fixture's form 920: the debit line's text typed by the user.
    {QStringLiteral("sale voucher templates"),
     {QStringLiteral("DELETE FROM Sal.Tbl_DesAccounting WHERE Company = 1 AND RefForm = 920;") +
          SaleDocumentFixture +
          QStringLiteral(";INSERT INTO Sal.Tbl_DesAccounting (Company, RecNo, RefForm, ENDebtor, ENCreditor,"
                         " ENBelong) VALUES (1, 92, 920, '[{\"text\": \"پیشین\"}]', '[]', '[]')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.desaccounting', 1, ARRAY['920'])"),
      QStringLiteral("SELECT Sal.SP_SaveDesAccounting(1, 920, '[{\"text\": \"%2\"}]', '[]', '[]', %1)"),
      QStringLiteral("SELECT (ENDebtor -> 0 ->> 'text') || ':' || jsonb_array_length(ENBelong) FROM"
                     " Sal.Tbl_DesAccounting WHERE Company = 1 AND RefForm = 920"),
      QStringLiteral("%1:0"),
      // The factor line's template saved by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveDesAccounting(1, 920, '[{\"text\": \"پیشین\"}]', '[]',"
                     " '[{\"field\": \"FinalNo\"}]', Main.Fun_RecordVersion('sal.desaccounting', 1,"
                     " ARRAY['920']))"),
      QStringLiteral("پیشین:1")}},
    // Factor 92's detail-account kind: 2 the first user's, 3 the second's, 1 the fixture's.
    {QStringLiteral("sale factor accounts"),
     {SaleFactorFixture +
          QStringLiteral(
              "UPDATE Sal.Tbl_DefineBelong SET RefMoein = NULL, DRefMoein = NULL, IndexFormal = 1 WHERE"
              " Company = 1 AND RecNo = 92"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.factor', 1, ARRAY['92'])"),
      QStringLiteral(
          "SELECT Sal.SP_SaveBelongMoein(1, 92, NULL, NULL, CASE '%2' WHEN 'اولی' THEN 2 ELSE 3 END, %1)"),
      QStringLiteral("SELECT CASE IndexFormal WHEN 1 THEN 'پیشین' WHEN 2 THEN 'اولی' WHEN 3 THEN 'دومی' ELSE"
                     " IndexFormal::text END FROM Sal.Tbl_DefineBelong WHERE Company = 1 AND RecNo = 92"),
      QStringLiteral("%1"),
      // Another kind saved by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveBelongMoein(1, 92, NULL, NULL, 4, Main.Fun_RecordVersion("
                     "'sal.factor', 1, ARRAY['92']))"),
      QStringLiteral("4")}},
    // Note 81 of one line of the decreasing factor 92, its description typed by the user.
    {QStringLiteral("sale customer note"),
     {QStringLiteral(
          "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) SELECT 1, 1,"
          " 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta WHERE Company = 1 AND"
          " RecNo = 1);"
          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, "
          "1,"
          " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
          " Company = 1 AND StartFiscalYear = '1403/01/01');") +
          SaleFactorFixture +
          QStringLiteral(
              "DELETE FROM Sal.Tbl_CustomerDebtorCreditorInfo WHERE Company = 1 AND RefId = 81;"
              "DELETE FROM Sal.Tbl_CustomerDebtorCreditor WHERE Company = 1 AND Id = 81;"
              "INSERT INTO Sal.Tbl_CustomerDebtorCreditor (Id, Company, StatusIndex, FiscalYear, Date)"
              " VALUES (81, 1, 1, '1403/01/01', '1403/03/01');"
              "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, Amount, "
              "Des)"
              " VALUES (1, 81, 92, 1, 100, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.customernote', 1, ARRAY['81'])"),
      QStringLiteral(
          "SELECT Sal.SP_SaveCustomerNote(1, 81, '1403/01/01', '1403/03/01', NULL, '[{\"RefBelong\":"
          " 92, \"RefValuta\": 1, \"Amount\": 100, \"Des\": \"%2\"}]', '[]', %1)"),
      QStringLiteral("SELECT string_agg(Des || ':' || trim_scale(Amount), ',') FROM"
                     " Sal.Tbl_CustomerDebtorCreditorInfo WHERE Company = 1 AND RefId = 81"),
      QStringLiteral("%1:100"),
      // A second line added by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveCustomerNote(1, 81, '1403/01/01', '1403/03/01', NULL, (SELECT"
                     " jsonb_agg(jsonb_build_object('Id', Id, 'RefBelong', 92, 'RefValuta', 1, 'Amount', 100,"
                     " 'Des', Des)) FROM Sal.Tbl_CustomerDebtorCreditorInfo WHERE RefId = 81) ||"
                     " '[{\"RefBelong\": 92, \"RefValuta\": 1, \"Amount\": 5, \"Des\": \"افزوده\"}]',"
                     " '[]', Main.Fun_RecordVersion('sal.customernote', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:100,افزوده:5")}},
    {QStringLiteral("sale account group"),
     {QStringLiteral(
          "DELETE FROM Sal.Tbl_GroupAccount WHERE Company = 1 AND RecNo = 81;"
          "INSERT INTO Sal.Tbl_GroupAccount (RecNo, Company, GroupCode, GroupName, IndexDistrictSale,"
          " IsActive) VALUES (81, 1, '81', 'پیشین', 1, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, 81, '81', '%2', 1, 1, '{}', %1)"),
      QStringLiteral("SELECT GroupName || ':' || IsActive FROM Sal.Tbl_GroupAccount WHERE Company = 1 AND"
                     " RecNo = 81"),
      QStringLiteral("%1:1"),
      // The group made inactive by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveGroupAccount(1, 81, '81', 'پیشین', 1, 0, '{}',"
                     " Main.Fun_RecordVersion('sal.groupaccount', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:0")}},
    {QStringLiteral("sale account group items"),
     {QStringLiteral(
          "DELETE FROM Sal.Tbl_SelectObject WHERE Company = 1 AND RefGroup = 82;"
          "DELETE FROM Sal.Tbl_GroupAccount WHERE Company = 1 AND RecNo = 82;"
          "INSERT INTO Sal.Tbl_GroupAccount (RecNo, Company, GroupCode, GroupName, IndexDistrictSale,"
          " IsActive) VALUES (82, 1, '82', 'خدمات', 2, 1);"
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          // the services the users give the group: 8947 «اولی»'s, 8948 «دومی»'s, 8949 the other window's
          "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
          " SELECT 1, r, 'S' || r, 'خدمت ' || r, 101, 1 FROM generate_series(8947, 8949) r WHERE NOT EXISTS"
          " (SELECT 1 FROM Sal.Tbl_DefineService s WHERE s.Company = 1 AND s.RecNo = r)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['82'])"),
      QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 82, 2, ARRAY[CASE '%2' WHEN 'اولی' THEN 8947 ELSE 8948"
                     " END], %1)"),
      QStringLiteral("SELECT coalesce(string_agg(CASE RefObject WHEN 8947 THEN 'اولی' WHEN 8948 THEN 'دومی'"
                     " ELSE 'دیگر' END, ',' ORDER BY RefObject), '-') FROM Sal.Tbl_SelectObject"
                     " WHERE Company = 1 AND RefGroup = 82"),
      QStringLiteral("%1"),
      // The other user's window gives the group another service.
      QStringLiteral("SELECT Sal.SP_SaveSelectObject(1, 82, 2, '{8949}',"
                     " Main.Fun_RecordVersion('sal.groupitems', 1, ARRAY['82']))"),
      QStringLiteral("دیگر")}},
    {QStringLiteral("shop cash box"),
     {QStringLiteral("DELETE FROM Sal.Tbl_StoreCashBox WHERE Company = 1 AND Id = 81;"
                     "INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive)"
                     " VALUES (81, 1, '81', 'پیشین', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopcashbox', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Sal.SP_Store_SaveCashBox(1, 81, '81', '%2', NULL, NULL, true, %1)"),
      QStringLiteral("SELECT Name || ':' || coalesce(NameEN, '') FROM Sal.Tbl_StoreCashBox WHERE Company = 1"
                     " AND Id = 81"),
      QStringLiteral("%1:"),
      // The box's English name saved by the other user's window.
      QStringLiteral("SELECT Sal.SP_Store_SaveCashBox(1, 81, '81', 'پیشین', 'Till', NULL, true,"
                     " Main.Fun_RecordVersion('sal.shopcashbox', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:Till")}},
    // The first custom item's caption is the user's; the other user's window saves the second's.
    {QStringLiteral("shop settings"),
     {QStringLiteral("DELETE FROM Sal.Tbl_Store_Setting WHERE Company = 1;"
                     "INSERT INTO Sal.Tbl_Store_Setting (Company, CustomItem1_Caption) VALUES (1, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopsetting', 1, ARRAY['1'])"),
      QStringLiteral("SELECT Sal.SP_Store_SaveSetting(1, '{\"CustomItem1_Caption\": \"%2\"}', %1)"),
      QStringLiteral("SELECT CustomItem1_Caption || ':' || coalesce(CustomItem2_Caption, '') FROM"
                     " Sal.Tbl_Store_Setting WHERE Company = 1"),
      QStringLiteral("%1:"),
      QStringLiteral("SELECT Sal.SP_Store_SaveSetting(1, '{\"CustomItem2_Caption\": \"دوم\"}',"
                     " Main.Fun_RecordVersion('sal.shopsetting', 1, ARRAY['1']))"),
      QStringLiteral("پیشین:دوم"), QStringLiteral("%1:دوم")}},
    // Pending shop document 83 at cash box 82, which both users work at, of the fixture's process.
    {QStringLiteral("shop document"),
     {SaleDocumentFixture +
          QStringLiteral(
              ";INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive) SELECT 82, 1, '82', "
              "'صندوق',"
              " 1 WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreCashBox WHERE Company = 1 AND Id = 82);"
              "DELETE FROM Sal.Tbl_Store_DefaultInfo WHERE Company = 1 AND RecNo IN (821, 822);"
              "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, "
              "UserId)"
              " VALUES (1, 821, 7, 82, 3), (1, 822, 7, 82, 4);"
              "DELETE FROM Sal.Tbl_Store_DetailDocument WHERE Company = 1 AND Id_Tbl_Store_HeadDocument = 83;"
              "DELETE FROM Sal.Tbl_Store_HeadDocument WHERE Company = 1 AND Id = 83;"
              "INSERT INTO Sal.Tbl_Store_HeadDocument (Id, Company, RecNo_FiscalYear, DocumentNo, DayNo,"
              " DocumentDate, IndexStatus, RecNo_Process, Id_StoreCashBox, FullDes) VALUES (83, 1, 2, 1, 1,"
              " '1403/02/01', 0, 920, 82, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopdocument', 1, ARRAY['83'])"),
      QStringLiteral("SELECT Sal.SP_Store_SaveDocument('{\"Id\": 83, \"RecNo_FiscalYear\": 2,"
                     " \"DocumentDate\": \"1403/02/01\", \"IndexStatus\": 0, \"RecNo_Process\": 920,"
                     " \"Id_StoreCashBox\": 82, \"FullDes\": \"%2\", \"RecordVersion\": %1}')"),
      QStringLiteral("SELECT FullDes || ':' || coalesce(Tell, '') FROM Sal.Tbl_Store_HeadDocument WHERE"
                     " Company = 1 AND Id = 83"),
      QStringLiteral("%1:"),
      // The buyer's telephone saved by the other cashier's window.
      QStringLiteral(
          "SELECT Sal.SP_Store_SaveDocument(jsonb_build_object('Id', 83, 'RecNo_FiscalYear', 2,"
          " 'DocumentDate', '1403/02/01', 'IndexStatus', 0, 'RecNo_Process', 920, 'Id_StoreCashBox',"
          " 82, 'FullDes', 'پیشین', 'Tell', '021', 'RecordVersion', Main.Fun_RecordVersion("
          "'sal.shopdocument', 1, ARRAY['83'])))"),
      QStringLiteral("پیشین:021"), QString(), DocumentRefusal}},
    // The form's template number is the user's (11 the first's, 12 the second's, 0 the fixture's).
    {QStringLiteral("sale form structure"),
     {QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND FormCode = '051';"
                     "SELECT Sal.SP_SaveDefineForm(1, 0, '051', 'پیشین', NULL, true, 1, NULL, NULL, NULL)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.form', 1, ARRAY[") + StructureForm +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT Sal.SP_SaveSetupForm(1, ") + StructureForm +
          QStringLiteral(
              ", jsonb_build_object('templateno', CASE '%2' WHEN 'اولی' THEN 11 ELSE 12 END), '{}',"
              " %1)"),
      QStringLiteral("SELECT CASE TemplateNo WHEN 11 THEN 'اولی' WHEN 12 THEN 'دومی' WHEN 0 THEN 'پیشین' ELSE"
                     " TemplateNo::text END || ':' || FormName FROM Sal.Tbl_DefineForm WHERE Company = 1 AND"
                     " FormCode = '051'"),
      QStringLiteral("%1:پیشین"),
      // The form renamed by the other user's forms window.
      QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, ") + StructureForm +
          QStringLiteral(
              ", '051', 'نو', NULL, true, 1, NULL, NULL, NULL, Main.Fun_RecordVersion('sal.form', 1,"
              " ARRAY[") +
          StructureForm + QStringLiteral("::text]))"),
      QStringLiteral("پیشین:نو"), QStringLiteral("%1:نو")}},
    {QStringLiteral("sale process"),
     {QStringLiteral(
          "DELETE FROM Sal.Tbl_DefineProcess WHERE Company = 1 AND RecNo = 940;"
          "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive,"
          " IsAutoBelong, IndexTypeProcess, ReserveStatus) VALUES (1, 940, '940', 'پیشین', 1, 1, 1, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.process', 1, ARRAY['940'])"),
      QStringLiteral(
          "SELECT Sal.SP_SaveProcess(1, 940, '940', '%2', NULL, NULL, 1, NULL, NULL, NULL, NULL, 1, 1,"
          " 1, 0, NULL, '{}', '{}', %1)"),
      QStringLiteral(
          "SELECT ProcessName || ':' || IsAutoBelong FROM Sal.Tbl_DefineProcess WHERE Company = 1 AND"
          " RecNo = 940"),
      QStringLiteral("%1:1"),
      // The process's own factor valuing switched off by the other user's window.
      QStringLiteral(
          "SELECT Sal.SP_SaveProcess(1, 940, '940', 'پیشین', NULL, NULL, 1, NULL, NULL, NULL, NULL, 1,"
          " 1, 0, 0, NULL, '{}', '{}', Main.Fun_RecordVersion('sal.process', 1, ARRAY['940']))"),
      QStringLiteral("پیشین:0")}},
    // The first user's rights on the fixture's step 920 of process 920: confirm and void (1, 1) as laid out,
    // (1, 0) as the first user saves them, (0, 1) as the second does.
    {QStringLiteral("sale process access"),
     {SaleDocumentFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.processaccess', 1, ARRAY['920', '920'])"),
      QStringLiteral(
          "SELECT Sal.SP_SaveProcessAccess(1, 920, 920, jsonb_build_array(jsonb_build_object("
          "'RefUser', 3, 'IsView', 1, 'IsInsert', 1, 'IsEdit', 1, 'IsDelete', 1, 'ShowDoc', 1,"
          " 'IsOK', CASE '%2' WHEN 'اولی' THEN 1 ELSE 0 END, 'IsNotOK', CASE '%2' WHEN 'اولی' THEN 0"
          " ELSE 1 END)), %1)"),
      QStringLiteral("SELECT CASE WHEN IsOK = 1 AND IsNotOK = 1 THEN 'پیشین' WHEN IsOK = 1 THEN 'اولی' ELSE"
                     " 'دومی' END || ':' || ShowDoc FROM Sal.Tbl_ProcessAccess WHERE Company = 1 AND"
                     " RefProcess = 920 AND RefForm = 920 AND RefUser = 3"),
      QStringLiteral("%1:1"),
      // The first user's documents hidden by the other user's access window.
      QStringLiteral(
          "SELECT Sal.SP_SaveProcessAccess(1, 920, 920, '[{\"RefUser\": 3, \"IsView\": 1,"
          " \"IsInsert\": 1, \"IsEdit\": 1, \"IsDelete\": 1, \"ShowDoc\": 0, \"IsOK\": 1,"
          " \"IsNotOK\": 1}]', Main.Fun_RecordVersion('sal.processaccess', 1, ARRAY['920', '920']))"),
      QStringLiteral("پیشین:0")}},
    // The first user's defaults on the fixture's form: the advance payment on the total and the stock taken
    // at once (1, 1) as the first user saves them, (0, 1) as the second does, (0, 0) as laid out.
    {QStringLiteral("sale defaults"),
     {SaleDocumentFixture +
          QStringLiteral(";UPDATE Sal.Tbl_DefineForm SET IsActive = 1 WHERE Company = 1 AND RecNo = 920;"
                         "DELETE FROM Sal.Tbl_DefaultUserInfo WHERE Company = 1 AND RecNo = 81;"
                         "INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, RefUser, RefForm, RefProcess,"
                         " IndexRcptMethod, IsPreTot, IsAutoStock) VALUES (1, 81, 3, 920, 0, 0, 0, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.saledefaults', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Sal.SP_SaveDefaultUserInfo(1, 81, 3, 920, 0, NULL, NULL, NULL, 0, NULL, NULL,"
                     " '%2' = 'اولی', true, %1)"),
      QStringLiteral("SELECT CASE WHEN IsAutoStock = 0 THEN 'پیشین' WHEN IsPreTot = 1 THEN 'اولی' ELSE 'دومی'"
                     " END || ':' || IndexRcptMethod FROM Sal.Tbl_DefaultUserInfo WHERE Company = 1 AND"
                     " RecNo = 81"),
      QStringLiteral("%1:0"),
      // The receipt method saved by the other user's window.
      QStringLiteral("SELECT Sal.SP_SaveDefaultUserInfo(1, 81, 3, 920, 0, NULL, NULL, NULL, 2, NULL, NULL,"
                     " false, false, Main.Fun_RecordVersion('sal.saledefaults', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:2")}},
    // Export record 81 of the fixture's sale document, its contract number typed by the user.
    {QStringLiteral("sale export record"),
     {SaleDocumentFixture +
          QStringLiteral(";INSERT INTO Sal.Tbl_ExportInformations (ID, Company, SalAdvert, ContractNumber)"
                         " SELECT 81, 1, ") +
          SaleDocument + QStringLiteral(", 'پیشین'"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.exportinformation', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Sal.SP_SaveExportInformation(1, 81, 0, NULL, NULL, 0, 0, '%2', NULL, NULL, NULL,"
                     " NULL, %1)"),
      QStringLiteral(
          "SELECT ContractNumber || ':' || Status1 FROM Sal.Tbl_ExportInformations WHERE Company = 1"
          " AND ID = 81"),
      QStringLiteral("%1:false"),
      // The sales manager's approval given by the other user: a save after it withdraws it.
      QStringLiteral("SELECT Sal.SP_ApproveExportInformation(1, 81, 1, true)"),
      QStringLiteral("پیشین:true")}},
    {QStringLiteral("sale customer"),
     {QStringLiteral(
          "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
          " VALUES (1, 8, '08', 'خریدار', 1) ON CONFLICT DO NOTHING;"
          "DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = 71;"
          "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode, EconomicCode,"
          " IndexCredit, IndexOwner, IndexKind, IndexClass, IndexState, IsActive)"
          " VALUES (1, 71, 8, '71', 'پیشین', 1, 1, 1, 1, 1, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.customer', 1, ARRAY['71'])"),
      QStringLiteral("SELECT Sal.SP_UpdateCustomer(1, 71, 0, 0, 8, '71', NULL, '%2', 1, 1, 1, 1, 1, 1, %1)"),
      QStringLiteral("SELECT EconomicCode || ':' || IndexClass FROM Sal.Tbl_DefineCustomer WHERE Company = 1 "
                     "AND RecNo = 71"),
      QStringLiteral("%1:1"),
      // The customer window's change of several customers' lists at once.
      QStringLiteral(
          "UPDATE Sal.Tbl_DefineCustomer SET IndexCredit = 1, IndexOwner = 1, IndexKind = 1,"
          " IndexClass = 2, IndexState = 1 WHERE Company = 1 AND RecNo = ANY(CAST('{71}' AS integer[]))"),
      QStringLiteral("پیشین:2")}},
    {QStringLiteral("sale form"),
     {QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND FormCode = '050';"
                     "SELECT Sal.SP_SaveDefineForm(1, 0, '050', 'پیشین', NULL, true, 1, NULL, NULL, NULL)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.form', 1, ARRAY[") + SaleForm +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT Sal.SP_SaveDefineForm(1, ") + SaleForm +
          QStringLiteral(", '050', '%2', NULL, true, 1, NULL, NULL, NULL, %1)"),
      QStringLiteral(
          "SELECT FormName || ':' || Amount FROM Sal.Tbl_DefineForm WHERE Company = 1 AND FormCode = "
          "'050'"),
      QStringLiteral("%1:1"),
      // Its structure saved by the other user.
      QStringLiteral("SELECT Sal.SP_SaveSetupForm(1, ") + SaleForm +
          QStringLiteral(", '{\"amount\": 0}', '{}', Main.Fun_RecordVersion('sal.form', 1, ARRAY[") +
          SaleForm + QStringLiteral("::text]))"),
      QStringLiteral("پیشین:0"), QStringLiteral("%1:0")}},
    {QStringLiteral("sale service"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
          " SELECT 1, r, p, c, n, k FROM (VALUES (1, 0, '', 'گروه خدمات', 0), (61, 1, '6', 'خدمات الف', 2),"
          " (62, 1, '7', 'خدمات ب', 2)) v(r, p, c, n, k)"
          " WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_GroupService g WHERE g.Company = 1 AND g.RecNo = v.r);"
          "DELETE FROM Sal.Tbl_GroupServiceDetail WHERE Company = 1 AND RefService = 61;"
          "DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND RecNo = 61;"
          "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
          "KindService)"
          " VALUES (1, 61, '6000001', 'پیشین', 101, 2);"
          "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES (1, 61, 61, "
          "61)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('sal.service', 1, ARRAY['61'])"),
      QStringLiteral("SELECT Sal.SP_SaveService(1, 61, 2, 61, '', '%2', NULL, 101, 1::smallint, %1)"),
      QStringLiteral("SELECT s.ServiceName || ':' || m.RefGroup FROM Sal.Tbl_DefineService s JOIN"
                     " Sal.Tbl_GroupServiceDetail m ON m.Company = s.Company AND m.RefService = s.RecNo"
                     " WHERE s.Company = 1 AND s.RecNo = 61"),
      QStringLiteral("%1:61"),
      // The service moved to another group by the group window's own statement.
      QStringLiteral(
          "UPDATE Sal.Tbl_GroupServiceDetail SET RefGroup = 62 WHERE Company = 1 AND RefService = 61"),
      QStringLiteral("پیشین:62"), QStringLiteral("%1:62")}},
    // The accounts window sets the group's role 2 account.
    {QStringLiteral("service group accounts"),
     {ServiceAccounts, QStringLiteral("SELECT ") + ServiceAccountsVersion,
      QStringLiteral("SELECT dbo.SP_Buy_SaveServiceKindMoein(8923, 3, 2, CASE '%2' WHEN 'اولی' THEN 8923 ELSE"
                     " 8924 END, '{}', NULL, 0::smallint, %1)"),
      ServiceAccountsState, QStringLiteral("%1:پیشین"),
      // The other user's window sets the cost centre's account.
      QStringLiteral("SELECT dbo.SP_Buy_SaveServiceElementMoein(8923, 3, '{}', 8923, 0, 8926, ") +
          ServiceAccountsVersion + u')',
      QStringLiteral("پیشین:8926"), QStringLiteral("%1:8926")}},
    // The accounts window sets the cost centre's purchase account.
    {QStringLiteral("service group cost centre account"),
     {ServiceAccounts, QStringLiteral("SELECT ") + ServiceAccountsVersion,
      QStringLiteral("SELECT dbo.SP_Buy_SaveServiceElementMoein(8923, 3, '{}', 8923, 0, CASE '%2' WHEN 'اولی'"
                     " THEN 8923 ELSE 8924 END, %1)"),
      ServiceAccountsState, QStringLiteral("پیشین:%1"),
      // The other user's window sets the group's role 2 account.
      QStringLiteral("SELECT dbo.SP_Buy_SaveServiceKindMoein(8923, 3, 2, 8926, '{}', NULL, 0::smallint, ") +
          ServiceAccountsVersion + u')',
      QStringLiteral("8926:پیشین"), QStringLiteral("8926:%1")}},
    {QStringLiteral("service purchase document accounts"),
     {BuyDocumentFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('buy.document', 1, ARRAY[") + BuyDocument +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT dbo.SP_Buy_SaveDocumentMoein(") + BuyDocument +
          QStringLiteral(", (SELECT jsonb_agg(jsonb_build_object('DRecNo', d.DRecNo, 'RNMoein', 0, 'AccDes', '%2'))"
                         " FROM Tbl_Buy_DetailDocument d WHERE d.Company = 1 AND d.RefRecNo = ") +
          BuyDocument + QStringLiteral("), %1)"),
      QStringLiteral("SELECT coalesce(d.AccDes, 'پیشین') FROM Tbl_Buy_DetailDocument d WHERE d.RefRecNo = ") +
          BuyDocument,
      QStringLiteral("%1"),
      // The row priced by the other user.
      QStringLiteral(
          "SELECT count(*) FROM dbo.SP_Buy_SavePrice((SELECT DRecNo FROM Tbl_Buy_DetailDocument WHERE"
          " Company = 1 AND RefRecNo = ") +
          BuyDocument +
          QStringLiteral("), 2, '{\"recno\": 0, \"factordate\": \"1403/02/05\", \"totfactor\": 500}')"),
      QStringLiteral("پیشین"), QString(), DocumentRefusal}},
    {QStringLiteral("service purchase document"),
     {BuyDocumentFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('buy.document', 1, ARRAY[") + BuyDocument +
          QStringLiteral("::text])"),
      QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveDocument(jsonb_build_object('recno', ") + BuyDocument +
          QStringLiteral(
              ", 'indexdocument', 1014, 'fiscalyear', '1403/01/01', 'documentdate', '1403/02/01',"
              " 'rnformal', 7, 'fulldes', '%2', 'recordversion', %1), (SELECT jsonb_agg(jsonb_build_object("
              "'drecno', d.DRecNo, 'rnobject', 1, 'rnscruple', 101, 'value', '6')) FROM "
              "Tbl_Buy_DetailDocument"
              " d WHERE d.Company = 1 AND d.RefRecNo = ") +
          BuyDocument + QStringLiteral("))"),
      QStringLiteral(
          "SELECT h.FullDes || ':' || d.DIndexState FROM Tbl_Buy_HeadDocument h JOIN"
          " Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.RecNo = ") +
          BuyDocument,
      QStringLiteral("%1:1"),
      // The row priced by the other user.
      QStringLiteral(
          "SELECT count(*) FROM dbo.SP_Buy_SavePrice((SELECT DRecNo FROM Tbl_Buy_DetailDocument WHERE"
          " Company = 1 AND RefRecNo = ") +
          BuyDocument +
          QStringLiteral("), 2, '{\"recno\": 0, \"factordate\": \"1403/02/05\", \"totfactor\": 500}')"),
      QStringLiteral("پیشین:3"), QStringLiteral("%1:3"), DocumentRefusal}},
    // The purchasing module's records.
    {QStringLiteral("purchase contract detail"),
     {QStringLiteral("INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona)"
                     " VALUES (80, 1, 'T-80', 9, 7) ON CONFLICT DO NOTHING;"
                     "DELETE FROM Tbl_Buy_DetailTreaty WHERE Company = 1 AND RefTreaty = 80;"
                     "INSERT INTO Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, DTreatyNo, DocumentDate,"
                     " StartDate, EndDate, Priority) VALUES (81, 1, 80, 'پیشین', '1403/02/01', '1403/02/01',"
                     " '1403/12/01', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('buy.treaty', 1, ARRAY['81'])"),
      QStringLiteral("SELECT dbo.SP_Buy_SaveTreaty('{\"RecNo\": 81, \"RefTreaty\": 80, \"DTreatyNo\": \"%2\","
                     " \"DocumentDate\": \"1403/02/01\", \"StartDate\": \"1403/02/01\", \"EndDate\":"
                     " \"1403/12/01\"}', '[]', '[{\"DRecNo\": 0, \"DeductionsTitle\": \"بیمه\", \"Rate\": 5}]',"
                     " %1)"),
      QStringLiteral("SELECT DTreatyNo || ':' || IsActive || ':' || (SELECT count(*) FROM"
                     " Tbl_Buy_DeductionsTreaty o WHERE o.Company = 1 AND o.RefRecNo = 81)"
                     " FROM Tbl_Buy_DetailTreaty WHERE Company = 1 AND RecNo = 81"),
      QStringLiteral("%1:1:1"),
      // The detail made inactive by the other user's window.
      QStringLiteral("SELECT dbo.SP_Buy_SaveTreaty('{\"RecNo\": 81, \"RefTreaty\": 80, \"DTreatyNo\":"
                     " \"پیشین\", \"DocumentDate\": \"1403/02/01\", \"StartDate\": \"1403/02/01\","
                     " \"EndDate\": \"1403/12/01\", \"IsActive\": 0}', '[]', '[]',"
                     " Main.Fun_RecordVersion('buy.treaty', 1, ARRAY['81']))"),
      QStringLiteral("پیشین:0:0")}},
    {QStringLiteral("service purchase related good"),
     {BuyDocumentFixture + QStringLiteral(";INSERT INTO Tbl_Buy_DetailBuy (DRecNo, Company, RefRecNo, PriValue)"
                                          " SELECT 900, 1, ") + BuyDocument +
          QStringLiteral(", 9 ON CONFLICT (Company, DRecNo) DO UPDATE SET RefRecNo = EXCLUDED.RefRecNo,"
                         " PriValue = 9"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('buy.detailbuy', 1, ARRAY['900'])"),
      // The quantity stands for the name: 1 the first user's, 2 the second's.
      QStringLiteral("SELECT dbo.SP_Buy_SaveDetailBuy(") + BuyDocument +
          QStringLiteral(", 900, NULL, CASE '%2' WHEN 'اولی' THEN 1 ELSE 2 END, %1)"),
      QStringLiteral("SELECT CASE trim_scale(PriValue) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی'"
                     " ELSE trim_scale(PriValue)::text END FROM Tbl_Buy_DetailBuy WHERE Company = 1"
                     " AND DRecNo = 900"),
      QStringLiteral("%1"),
      // The quantity changed by the other user's window.
      QStringLiteral("SELECT dbo.SP_Buy_SaveDetailBuy(") + BuyDocument +
          QStringLiteral(", 900, NULL, 5, Main.Fun_RecordVersion('buy.detailbuy', 1, ARRAY['900']))"),
      QStringLiteral("5")}},
    {QStringLiteral("service purchase request"),
     {BuyDocumentFixture + QStringLiteral(
          ";DELETE FROM Tbl_Buy_DetailOrderBuy WHERE Company = 1 AND RefRecNo = 600;"
          "DELETE FROM Tbl_Buy_HeadOrderBuy WHERE Company = 1 AND RecNo = 600;"
          "INSERT INTO Tbl_Buy_HeadOrderBuy (RecNo, Company, FiscalYear, DocumentNo, DocumentDate, RefCostCenter,"
          " RefProject, RefIssuant, IndexStatus, FullDes) VALUES (600, 1, '1403/01/01', 1, '1403/01/10', 40, 50,"
          " 3, 1, 'پیشین');"
          "INSERT INTO Tbl_Buy_DetailOrderBuy (DRecNo, RefRecNo, Company, Row, RNService, RqstQty, DIndexStatus)"
          " VALUES (700, 600, 1, 1, 1, 3, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('buy.orderbuy', 1, ARRAY['600'])"),
      QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveOrderBuy('{\"recno\": 600, \"fiscalyear\": \"1403/01/01\","
                     " \"documentno\": 0, \"documentdate\": \"1403/01/10\", \"refcostcenter\": 40, \"refproject\":"
                     " 50, \"fulldes\": \"%2\"}', (SELECT jsonb_agg(jsonb_build_object('drecno', d.DRecNo,"
                     " 'rnobject', 1, 'rqstqty', '3') ORDER BY d.Row) FROM Tbl_Buy_DetailOrderBuy d"
                     " WHERE d.Company = 1 AND d.RefRecNo = 600), NULL, %1)"),
      QStringLiteral("SELECT h.FullDes || ':' || (SELECT count(*) FROM Tbl_Buy_DetailOrderBuy d"
                     " WHERE d.Company = 1 AND d.RefRecNo = 600) FROM Tbl_Buy_HeadOrderBuy h"
                     " WHERE h.Company = 1 AND h.RecNo = 600"),
      QStringLiteral("%1:1"),
      // A row added by the other requester's window.
      QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveOrderBuy('{\"recno\": 600, \"fiscalyear\":"
                     " \"1403/01/01\", \"documentno\": 0, \"documentdate\": \"1403/01/10\", \"refcostcenter\":"
                     " 40, \"refproject\": 50, \"fulldes\": \"پیشین\"}', '[{\"drecno\": 700, \"rnobject\": 1,"
                     " \"rqstqty\": \"3\"}, {\"drecno\": 0, \"rnobject\": 1, \"rqstqty\": \"2\"}]', NULL,"
                     " Main.Fun_RecordVersion('buy.orderbuy', 1, ARRAY['600']))"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2"), DocumentRefusal}},
    // The budget module's records.
    // The instalments of use row 8996 at budget station 8995 in period 8772, one on day 8997; the amount
    // stands for the name (1 the first user's, 2 the second's).
    {QStringLiteral("budget instalments"),
     {CostingStation + QStringLiteral(
          "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) SELECT 8995, 1,"
          " '8995', 'نگهداری' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineCostCenter WHERE Company = 1"
          " AND RecNo = 8995);"
          "INSERT INTO Tbl_Bud_DefineCosts (RecNo, Company, Code, Name) VALUES (8996, 1, '8996', 'تعمیر')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Cos_Calendar (Id, Company, RNPeriod, Holiday, PersianDate) VALUES"
          " (8996, 1, 8772, 0, '1403/01/01'), (8997, 1, 8772, 0, '1403/02/01') ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Bud_RecoveryInstallMents WHERE Company = 1 AND RecNoCosts = 8996;"
          "DELETE FROM Tbl_Bud_EstimateRecieveCosts WHERE Company = 1 AND RecNo = 8996;"
          "INSERT INTO Tbl_Bud_EstimateRecieveCosts (RecNo, Company, RNPeriod, RNCostCenter, RNCosts, RNCalendar,"
          " Tot, ProfitPrecent, ProfitPrice) VALUES (8996, 1, 8772, 8995, 8996, 8996, 100, 50, 50);"
          "INSERT INTO Tbl_Bud_RecoveryInstallMents (Company, Kind, RNPeriod, RNCalendar, RecNoCosts, Value1)"
          " VALUES (1, 3, 8772, 8997, 8996, 9)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.instalments', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Bud_SaveRecoveryInstallMents(1, 8772, 8996, 0, 3, ARRAY[8997], ARRAY[CASE '%2'"
                     " WHEN 'اولی' THEN 1 ELSE 2 END]::numeric[], NULL, NULL, NULL, %1)"),
      QStringLiteral("SELECT CASE trim_scale(Value1) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(Value1)::text END FROM Tbl_Bud_RecoveryInstallMents WHERE Company = 1 AND"
                     " RecNoCosts = 8996"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the amount.
      QStringLiteral("UPDATE Tbl_Bud_RecoveryInstallMents SET Value1 = 7 WHERE Company = 1 AND RecNoCosts = 8996"),
      QStringLiteral("7")}},
    // Overhead row 8995 of budget account 8995 at budget station 8995 in period 8772; each user's working
    // line holds its own monthly amount (1 the first's, 2 the second's).
    {QStringLiteral("budget overhead forecast"),
     {BudgetStationAccount + QStringLiteral(
          "DELETE FROM Tbl_Bud_EstimateCostOverhead WHERE Company = 1 AND (RecNo = 8995 OR RNMoein = 8995);"
          "INSERT INTO Tbl_Bud_EstimateCostOverhead (RecNo, Company, Row, RNStation, RNPeriod, RNMoein,"
          " CostAmount, BudgetKind) VALUES (8995, 1, 1, 8995, 8772, 8995, 100, 0);"
          "DELETE FROM Tbl_Cos_TempOperation WHERE Company = 1 AND UserID IN (3, 4) AND WindowTag = 7;"
          "INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, RNMoein, ScaleCost)"
          " VALUES (1, 3, 7, 8995, 1, 8995, 1), (1, 4, 7, 8995, 1, 8995, 2)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.overheadforecast', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateCostOverhead(1, Main.Fun_SessionUserID(1), 8772, 8995, 0, 0,"
                     " %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE trim_scale(CostAmount) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE"
                     " trim_scale(CostAmount)::text END FROM Tbl_Bud_EstimateCostOverhead WHERE Company = 1 AND"
                     " RecNo = 8995"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the amount.
      QStringLiteral("UPDATE Tbl_Bud_EstimateCostOverhead SET CostAmount = 7 WHERE Company = 1 AND RecNo = 8995"),
      QStringLiteral("7")}},
    {QStringLiteral("budget posting row items"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, Equal,"
          " StylePrice) SELECT 1, r, '20' || r, 'پیچ ' || r, 101, 0, 0, 1 FROM generate_series(21, 22) r WHERE NOT"
          " EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = r);"
          "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) SELECT 904, 1, '9', 'دارایی'"
          " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroup WHERE Company = 1 AND RecNo = 904);"
          "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) SELECT 905, 1, '901',"
          " 'نقد', 904 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineTotal WHERE Company = 1 AND RecNo = 905);"
          "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal) SELECT 907, 1,"
          " '90101', 'صندوق', 905 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineMoein WHERE Company = 1"
          " AND RecNo = 907);"
          "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) SELECT 1, 980,"
          " '1403/01/01', 'بهار', '1403/01/01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod"
          " WHERE Company = 1 AND RecNo = 980);"
          "DELETE FROM Tbl_Bud_CellarKindMoein WHERE Company = 1 AND RefRecNo = 990;"
          "DELETE FROM Tbl_Bud_BudgetMoeinAccount WHERE Company = 1 AND RecNo = 990;"
          "INSERT INTO Tbl_Bud_BudgetMoeinAccount (Company, RecNo, RNPeriod, KindOfService, Sal_DRNMoein1)"
          " VALUES (1, 990, 980, 1, 907)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.postingrow', 1, ARRAY['990'])"),
      // The item stands for the name: 21 the first user's, 22 the second's.
      QStringLiteral("SELECT dbo.SP_Bud_SaveSelectObject(1, 990, 1, ARRAY[CASE '%2' WHEN 'اولی' THEN 21 ELSE 22"
                     " END], %1)"),
      QStringLiteral("SELECT coalesce(string_agg(CASE RNObject WHEN 21 THEN 'اولی' ELSE 'دومی' END, ','"
                     " ORDER BY RNObject), 'پیشین') FROM Tbl_Bud_CellarKindMoein WHERE Company = 1"
                     " AND RefRecNo = 990"),
      QStringLiteral("%1"),
      // Both items chosen by the other user's window.
      QStringLiteral("SELECT dbo.SP_Bud_SaveSelectObject(1, 990, 1, ARRAY[21, 22],"
                     " Main.Fun_RecordVersion('bud.postingrow', 1, ARRAY['990']))"),
      QStringLiteral("اولی,دومی")}},
    // Production forecast row 8921 of item 93 for production centre 8922 in period 8921, with its one
    // working day; the window's list of the session is the stored row as read, its description typed.
    {QStringLiteral("budget production forecast"),
     {ForecastPeriod + QStringLiteral(
          "DELETE FROM Tbl_Bud_ProObject WHERE Company = 1 AND RefMaster = 8921;"
          "INSERT INTO Tbl_Bud_ProObject (RecNo, Company, Row, RefMaster, RNCostCenter, BudgetKind, RNObject,"
          " RNScruple, Des) VALUES (8921, 1, 1, 8921, 8922, 0, 93, 101, 'پیشین');"
          "INSERT INTO Tbl_Bud_ProObjectDetail (Company, RNProObject, RNCalendar) SELECT 1, 8921, Id FROM"
          " Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = 8921"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.productionforecast', 1, ARRAY['8921'])"),
      QStringLiteral("SELECT dbo.SP_Bud_SaveProObject(1, 8921, 0, 8922, 0, %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT s.Des || ':' || coalesce(trim_scale(sum(d.ProObject))::text, '-') FROM"
                     " Tbl_Bud_ProObject s LEFT JOIN Tbl_Bud_ProObjectDetail d ON d.Company = s.Company AND d.RNProObject = s.RecNo"
                     " WHERE s.Company = 1 AND s.RefMaster = 8921 GROUP BY s.Des"),
      QStringLiteral("%1:-"),
      // Another writer's own statement sets the day's production, a row two levels down.
      QStringLiteral("UPDATE Tbl_Bud_ProObjectDetail SET ProObject = 5 WHERE Company = 1 AND"
                     " RNProObject = 8921"),
      QStringLiteral("پیشین:5"), QStringLiteral("%1:5"), RecordRefusal,
      QStringLiteral("CREATE TEMP TABLE Tbl_Bud_TempProObject AS SELECT s.RecNo, s.Company, s.Row,"
                     " s.MethodsCode, s.RefMaster, s.RNCostCenter, s.RNScruple, NULL::varchar(50) AS NameScruple,"
                     " s.RNObject, NULL::varchar(200) AS NameObject, NULL::varchar(50) AS CodeObject,"
                     " NULL::numeric AS SUMQtySale, NULL::numeric AS SumPeriodEnd, s.PeriodStart AS"
                     " SumPeriodStart, (SELECT sum(d.ProObject) FROM Tbl_Bud_ProObjectDetail d WHERE"
                     " d.Company = 1 AND d.RNProObject = s.RecNo) AS ProObject, s.RNFormal, s.RNArm, s.StateFormal,"
                     " NULL::varchar(100) AS NameArm, NULL::varchar(300) AS NameFormal, '%1'::varchar(2000) AS"
                     " Des, s.BudgetKind, NULL::integer AS UserID, 1 AS AutoNumber FROM Tbl_Bud_ProObject s"
                     " WHERE s.Company = 1 AND s.RefMaster = 8921")}},
    // Purchase forecast row 8921 of item 93 for centre 8922 in period 8921, with its one
    // working day; the window's list of the session is the stored row as read, its description typed.
    {QStringLiteral("budget purchase forecast"),
     {ForecastPeriod + QStringLiteral(
          "DELETE FROM Tbl_Bud_BuyObject WHERE Company = 1 AND RefMaster = 8921;"
          "INSERT INTO Tbl_Bud_BuyObject (RecNo, Company, Row, RefMaster, RNCostCenter, BudgetKind, RNObject,"
          " RNScruple, Des) VALUES (8921, 1, 1, 8921, 8922, 0, 93, 101, 'پیشین');"
          "INSERT INTO Tbl_Bud_BuyObjectDetail (Company, RNBuyObject, RNCalendar) SELECT 1, 8921, Id FROM"
          " Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = 8921"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.purchaseforecast', 1, ARRAY['8921'])"),
      QStringLiteral("SELECT dbo.SP_Bud_SaveBuyObject(1, 8921, 8922, 0, 0, %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT s.Des || ':' || coalesce(trim_scale(sum(d.QtyBuy))::text, '-') FROM"
                     " Tbl_Bud_BuyObject s LEFT JOIN Tbl_Bud_BuyObjectDetail d ON d.Company = s.Company AND d.RNBuyObject = s.RecNo"
                     " WHERE s.Company = 1 AND s.RefMaster = 8921 GROUP BY s.Des"),
      QStringLiteral("%1:-"),
      // Another writer's own statement sets the day's purchase, a row two levels down.
      QStringLiteral("UPDATE Tbl_Bud_BuyObjectDetail SET QtyBuy = 5 WHERE Company = 1 AND"
                     " RNBuyObject = 8921"),
      QStringLiteral("پیشین:5"), QStringLiteral("%1:5"), RecordRefusal,
      QStringLiteral("CREATE TEMP TABLE Tbl_Bud_TempBuyObject AS SELECT s.RecNo, s.Company, s.Row, s.RefMaster,"
                     " s.RNCostCenter, s.RNScruple, NULL::varchar(50) AS NameScruple, NULL::numeric AS"
                     " ConSumption, s.RNObject, NULL::varchar(200) AS NameObject, NULL::varchar(50) AS CodeObject,"
                     " (SELECT sum(d.QtyBuy) FROM Tbl_Bud_BuyObjectDetail d WHERE d.Company = 1 AND"
                     " d.RNBuyObject = s.RecNo) AS SumQtyBuy, NULL::numeric AS SumQtyPro, NULL::numeric AS"
                     " PeriodEnd, s.PeriodStart, s.RNFormal, s.RNArm, s.StateFormal, NULL::varchar(100) AS"
                     " NameArm, NULL::varchar(300) AS NameFormal, '%1'::varchar(2000) AS Des, s.BudgetKind,"
                     " NULL::integer AS UserID, 1 AS AutoNumber FROM Tbl_Bud_BuyObject s WHERE s.Company = 1 AND"
                     " s.RefMaster = 8921")}},
    // Sales forecast row 8921 of item 93 for revenue centre 8921 in period 8921, with its one working day;
    // the window's list of the session is the stored row as read, its description typed.
    {QStringLiteral("budget sales forecast"),
     {ForecastPeriod + QStringLiteral(
          "DELETE FROM Tbl_Bud_SalObject WHERE Company = 1 AND RefMaster = 8921;"
          "INSERT INTO Tbl_Bud_SalObject (RecNo, Company, Row, RefMaster, RNCostCenter, BudgetKind, RNObject,"
          " RNScruple, Des) VALUES (8921, 1, 1, 8921, 8921, 0, 93, 101, 'پیشین');"
          "INSERT INTO Tbl_Bud_SalObjectDetail (Company, RNSalObject, RNCalendar) SELECT 1, 8921, Id FROM"
          " Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = 8921"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.salesforecast', 1, ARRAY['8921'])"),
      QStringLiteral("SELECT dbo.SP_Bud_SaveSalObject(1, 8921, 8921, 0, 0, %1) WHERE '%2' <> ''"),
      QStringLiteral("SELECT s.Des || ':' || coalesce(trim_scale(sum(d.Qty))::text, '-') FROM Tbl_Bud_SalObject s"
                     " LEFT JOIN Tbl_Bud_SalObjectDetail d ON d.Company = s.Company AND d.RNSalObject = s.RecNo"
                     " WHERE s.Company = 1 AND s.RefMaster = 8921 GROUP BY s.Des"),
      QStringLiteral("%1:-"),
      // Another writer's own statement sets the day's quantity, a row two levels down.
      QStringLiteral("UPDATE Tbl_Bud_SalObjectDetail SET Qty = 5 WHERE Company = 1 AND RNSalObject = 8921"),
      QStringLiteral("پیشین:5"), QStringLiteral("%1:5"), RecordRefusal,
      QStringLiteral("CREATE TEMP TABLE Tbl_Bud_TempSalObject AS SELECT s.RecNo, s.Company, s.Row, s.KindOfService,"
                     " s.RNObject, s.RNScruple, s.RNFormal, s.StateFormal, '%1'::varchar(2000) AS Des,"
                     " 1 AS AutoNumber FROM Tbl_Bud_SalObject s WHERE s.Company = 1 AND s.RefMaster = 8921")}},
    // Salary row 8926 (unit 8925, post 8926) of budget station 8995 in period 8772 with its line of account
    // 8995 at a monthly 5 («پیشین»); the window loads it into the session and its user types the amount.
    {QStringLiteral("budget salary forecast"),
     {BudgetStationAccount + QStringLiteral(
          "SELECT dbo.SP_Fee_OrganizationRoot(1);"
          "INSERT INTO Tbl_Fee_Organization (Company, Parent, Child, Name, Router, Flag, SumPost) VALUES"
          " (1, 8925, 1, 'تولید', 'x', 0, NULL), (1, 8926, 8925, 'اپراتور', 'x', 1, 3) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Bud_EstimateSalaryOrganization WHERE Company = 1 AND RNPeriod = 8772;"
          "INSERT INTO Tbl_Bud_EstimateSalaryOrganization (Id, Company, RNPeriod, RNStation, UnitCode, PostCode,"
          " PeopleCount, BudgetKind) VALUES (8926, 1, 8772, 8995, 8925, 8926, 1, 0);"
          "INSERT INTO Tbl_Bud_EstimateSalaryCosts (Id, Company, RefId, RNMoein, PeopleAverageCost, CountOfMonths)"
          " VALUES (8926, 1, 8926, 8995, 5, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.salarycosts', 1, ARRAY['8772'])"),
      QStringLiteral("SELECT dbo.SP_Bud_SaveEstimateSalaryCosts(1, Main.Fun_SessionUserID(1), 8772, 8995, 0, 0, %1)"
                     " WHERE '%2' <> ''"),
      QStringLiteral("SELECT string_agg(CASE trim_scale(c.PeopleAverageCost) WHEN 1 THEN 'اولی' WHEN 2 THEN"
                     " 'دومی' WHEN 5 THEN 'پیشین' ELSE trim_scale(c.PeopleAverageCost)::text END, ',') FROM"
                     " Tbl_Bud_EstimateSalaryCosts c JOIN Tbl_Bud_EstimateSalaryOrganization o ON o.Company ="
                     " c.Company AND o.Id = c.RefId WHERE o.Company = 1 AND o.RNPeriod = 8772"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the cost line, two levels down.
      QStringLiteral("UPDATE Tbl_Bud_EstimateSalaryCosts SET PeopleAverageCost = 7 WHERE Company = 1 AND"
                     " RefId = 8926"),
      QStringLiteral("7"), QString(), RecordRefusal,
      QStringLiteral("SELECT dbo.SP_Bud_LoadEstimateSalary(1, Main.Fun_SessionUserID(1), 8772, 8995, 0, 0);"
                     "UPDATE Tbl_Cos_TempOperation SET ScaleCost = CASE '%1' WHEN 'اولی' THEN 1 ELSE 2 END"
                     " WHERE Company = 1 AND UserID = Main.Fun_SessionUserID(1) AND WindowTag = 4")}},
    {QStringLiteral("budget station shift"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, IsActive,"
          " Parent) VALUES (1, 901, '1405/01/01', 'فروردین', '1405/01/01', '1405/01/31', 1, 0) ON CONFLICT DO"
          " NOTHING;"
          "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) SELECT 901, 1,"
          " '901', 'تولید' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineCostCenter WHERE Company = 1"
          " AND RecNo = 901);"
          "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, EndTime,"
          " EndTimeMin, RENGSHIFT) VALUES (1, 901, 'صبح', 8, 0, 16, 0, 480) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Bud_StationSpecifications WHERE Company = 1 AND Id = 900;"
          "INSERT INTO Tbl_Bud_StationSpecifications (Id, Company, FiscalYear, RNPeriod, RNStation, RNShift,"
          " ActivityBasisIndex, PeopleNumber) VALUES (900, 1, '1405/01/01', 901, 901, 901, 0, 9)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('bud.stationshift', 1, ARRAY['900'])"),
      // The people stand for the name: 1 the first user's, 2 the second's.
      QStringLiteral("SELECT dbo.SP_Bud_SaveStationSpecification(900, 1, 901, 901, 0, 901, 0,"
                     " CASE '%2' WHEN 'اولی' THEN 1 ELSE 2 END, NULL, NULL, %1)"),
      QStringLiteral("SELECT CASE PeopleNumber WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE PeopleNumber::text"
                     " END FROM Tbl_Bud_StationSpecifications WHERE Company = 1 AND Id = 900"),
      QStringLiteral("%1"),
      // The people changed by the other user's window.
      QStringLiteral("SELECT dbo.SP_Bud_SaveStationSpecification(900, 1, 901, 901, 0, 901, 0, 5, NULL, NULL,"
                     " Main.Fun_RecordVersion('bud.stationshift', 1, ARRAY['900']))"),
      QStringLiteral("5")}},
    // The work centres' capacities: row 8952 of station 8952 in period 8952 with its one day; the people
    // stand for the name (1 the first user's, 2 the second's), then the day's lost minutes.
    {QStringLiteral("work centre capacity"),
     {WorkCentreCapacity,
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.stationshift', 1, ARRAY['8952'])"),
      QStringLiteral("SELECT dbo.SP_Main_SaveStationSpecification(8952, 1, '1403/01/01', 8952, 8952, NULL, 8952,"
                     " 0, CASE '%2' WHEN 'اولی' THEN 1 ELSE 2 END, 0, 0, 0, %1)"),
      WorkCentreCapacityState, QStringLiteral("%1:0"),
      // The other user's day window keeps 5 people and 7 lost minutes.
      QStringLiteral("SELECT dbo.SP_Main_SaveStationDays(1, 8952, '{8952}', '{5}', '{480}', '{7}',"
                     " Main.Fun_RecordVersion('main.stationshift', 1, ARRAY['8952']))"),
      QStringLiteral("5:7"), QStringLiteral("%1:7")}},
    {QStringLiteral("work centre capacity days"),
     {WorkCentreCapacity,
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.stationshift', 1, ARRAY['8952'])"),
      QStringLiteral("SELECT dbo.SP_Main_SaveStationDays(1, 8952, '{8952}', ARRAY[CASE '%2' WHEN 'اولی' THEN 1"
                     " ELSE 2 END], '{480}', '{0}', %1)"),
      WorkCentreCapacityState, QStringLiteral("%1:0"),
      // The other user's window saves the row with 5 people.
      QStringLiteral("SELECT dbo.SP_Main_SaveStationSpecification(8952, 1, '1403/01/01', 8952, 8952, NULL, 8952,"
                     " 0, 5, 0, 0, 0, Main.Fun_RecordVersion('main.stationshift', 1, ARRAY['8952']))"),
      QStringLiteral("5:0")}},
    // The production module's records.
    // Project work report 8963 of process 8963 at station 8963, its description its user's.
    // Process 8922 of item 93 with station 8922 at cost centre 8771, its product and its activity (two
    // levels down); the window sends the stations as stored, its name typed.
    {QStringLiteral("production process"),
     {ClrItemFixture + CostingStation + QStringLiteral(
          "DELETE FROM Tbl_Por_ProductionActivity WHERE Company = 1 AND RecNo = 8922;"
          "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, KindOfService,"
          " RNObject) VALUES (8922, 1, '8922', 'پیشین', 1, 93);"
          "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
          " VALUES (8922, 1, 2, 8922, 8771);"
          "INSERT INTO Tbl_Por_StationProducts (RowID, Company, RefDRecNo, ProductType, RNProduct)"
          " VALUES (8922, 1, 8922, 1, 93);"
          "INSERT INTO Tbl_Por_ProjectObjectStandard (RowID, Company, RefRecNo, Row, RNProject, Value,"
          " TimeProject) VALUES (8922, 1, 8922, 1, 1, 2, '00:30')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.process', 1, ARRAY['8922'])"),
      QStringLiteral("SELECT dbo.SP_Por_SaveActivityStandard(1, 8922, '8922', '%2', 1, 93, NULL, NULL, NULL,"
                     " NULL, 1, jsonb_build_array(jsonb_build_object('RowID', 8922, 'RNCostCenter', 8771,"
                     " 'PriorityStation', 1, 'Products', '[{\"RowID\": 8922, \"ProductType\": 1,"
                     " \"RNProduct\": 93}]'::jsonb, 'Activities', (SELECT jsonb_agg(jsonb_build_object('RowID',"
                     " RowID, 'RNProject', RNProject, 'Value', Value, 'TimeProject', TimeProject)) FROM"
                     " Tbl_Por_ProjectObjectStandard WHERE Company = 1 AND RowID = 8922))), %1)"),
      QStringLiteral("SELECT p.NameActivity || ':' || trim_scale(a.Value) FROM Tbl_Por_ProductionActivity p,"
                     " Tbl_Por_ProjectObjectStandard a WHERE p.Company = 1 AND p.RecNo = 8922 AND a.Company = 1"
                     " AND a.RowID = 8922"),
      QStringLiteral("%1:2"),
      // The other user's window changes only the activity's standard quantity, two levels down.
      QStringLiteral("SELECT dbo.SP_Por_SaveActivityStandard(1, 8922, '8922', 'پیشین', 1, 93, NULL, NULL, NULL,"
                     " NULL, 1, '[{\"RowID\": 8922, \"RNCostCenter\": 8771, \"PriorityStation\": 1,"
                     " \"Products\": [{\"RowID\": 8922, \"ProductType\": 1, \"RNProduct\": 93}],"
                     " \"Activities\": [{\"RowID\": 8922, \"RNProject\": 1, \"Value\": 5,"
                     " \"TimeProject\": \"00:30\"}]}]', Main.Fun_RecordVersion('por.process', 1,"
                     " ARRAY['8922']))"),
      QStringLiteral("پیشین:5"), QStringLiteral("%1:5")}},
    {QStringLiteral("production work report"),
     {QStringLiteral(
          "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) SELECT 2, 1,"
          " '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear WHERE"
          " Company = 1 AND StartFiscalYear = '1403/01/01');"
          "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) SELECT 1, 8963,"
          " '1403/01/01', 'اردیبهشت', '1403/02/01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod"
          " WHERE Company = 1 AND RecNo = 8963);"
          "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter)"
          " SELECT 1, 8963, '8963', 'ایستگاه' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter"
          " WHERE Company = 1 AND RecNo = 8963);"
          "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity)"
          " SELECT 8963, 1, '8963', 'پروژه' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_ProductionActivity"
          " WHERE Company = 1 AND RecNo = 8963);"
          "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
          " SELECT 8963, 1, 2, 8963, 8963 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Por_ProductionLineStation"
          " WHERE Company = 1 AND RowID = 8963);"
          "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) SELECT 1, 8963,"
          " '8963', 'توقف' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineProject WHERE Company = 1"
          " AND RecNo = 8963);"
          "DELETE FROM Tbl_Main_GroupUser WHERE Company = 1 AND System = 3000 AND UserID IN (3, 4);"
          "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessEdit)"
          " VALUES (1, 3, 4, 3000, 1), (1, 4, 3, 3000, 1);"
          "DELETE FROM Tbl_Por_StopTime WHERE Company = 1 AND RefRecNo = 8963;"
          "DELETE FROM Tbl_Por_DailyReport WHERE Company = 1 AND RecNo = 8963;"
          "INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate, IssuantID, ReportNo, FiscalYear,"
          " Status, IndexDocument, RNProductionActivity, RNCostCenter, RNPeriod, Description)"
          " VALUES (1, 8963, '1403/02/10', 3, '8963', '1403/01/01', 1, 4004, 8963, 8963, 8963, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.report', 1, ARRAY['8963'])"),
      QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 8963, '{\"IndexDocument\": 4004, \"ReportNo\": \"8963\","
                     " \"FiscalYear\": \"1403/01/01\", \"ReportDate\": \"1403/02/10\","
                     " \"RNProductionActivity\": 8963, \"RNCostCenter\": 8963, \"RNPeriod\": 8963,"
                     " \"Description\": \"%2\"}', '[]', '[]', %1)"),
      QStringLiteral("SELECT Description || ':' || (SELECT count(*) FROM Tbl_Por_StopTime s WHERE"
                     " s.Company = 1 AND s.RefRecNo = 8963) FROM Tbl_Por_DailyReport WHERE Company = 1"
                     " AND RecNo = 8963"),
      QStringLiteral("%1:0"),
      // The other user's window adds a stoppage to it.
      QStringLiteral("SELECT dbo.SP_Por_SaveDocument(1, 8963, '{\"IndexDocument\": 4004, \"ReportNo\": \"8963\","
                     " \"FiscalYear\": \"1403/01/01\", \"ReportDate\": \"1403/02/10\","
                     " \"RNProductionActivity\": 8963, \"RNCostCenter\": 8963, \"RNPeriod\": 8963,"
                     " \"Description\": \"پیشین\"}', '[]', '[{\"RNProject\": 8963, \"TimeProject\": \"01:00\"}]',"
                     " Main.Fun_RecordVersion('por.report', 1, ARRAY['8963']))"),
      // a save after it writes the report's stoppages anew
      QStringLiteral("پیشین:1"), QStringLiteral("%1:0"), DocumentRefusal}},
    // Item 8956's material breakdown with its one output item 8957, the method's title its user's.
    {QStringLiteral("production breakdown"),
     {QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT 1,"
                     " r, r, n, 101 FROM unnest('{8956,8957}'::integer[], '{الوار,تخته}'::text[]) g(r, n)"
                     " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = r);"
                     "DELETE FROM Tbl_Por_DetailObjectTree WHERE Company = 1 AND RefRecNo IN (SELECT RecNo FROM"
                     " Tbl_Por_ObjectTree WHERE Company = 1 AND RNObject = 8956);"
                     "DELETE FROM Tbl_Por_ObjectTree WHERE Company = 1 AND RNObject = 8956;"
                     "INSERT INTO Tbl_Por_ObjectTree (Company, RecNo, RNObject, MethodsCode, MethodsTitle) VALUES"
                     " (1, 8956, 8956, 1, 'پیشین');"
                     "INSERT INTO Tbl_Por_DetailObjectTree (Company, DRecNo, RefRecNo, RNObject, RatioMaterial,"
                     " RNScurple, SubScurple) VALUES (1, 8956, 8956, 8957, 1, 101, 101)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.breakdown', 1, ARRAY['8956'])"),
      QStringLiteral("SELECT dbo.SP_Por_SaveObjectTree(1, 8956, 1, '%2', true, 8956, 8957, 2, false, 101, 101, %1)"),
      QStringLiteral("SELECT h.MethodsTitle || ':' || trim_scale(d.RatioMaterial) FROM Tbl_Por_ObjectTree h"
                     " JOIN Tbl_Por_DetailObjectTree d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.Company = 1 AND h.RecNo = 8956"),
      QStringLiteral("%1:2"),
      // The other user's window changes the output item's ratio.
      QStringLiteral("SELECT dbo.SP_Por_SaveObjectTree(1, 8956, 1, 'پیشین', true, 8956, 8957, 3, false, 101, 101,"
                     " Main.Fun_RecordVersion('por.breakdown', 1, ARRAY['8956']))"),
      QStringLiteral("پیشین:3")}},
    {QStringLiteral("production line"),
     {QStringLiteral("DELETE FROM Tbl_Por_ProductionLineStation WHERE Company = 1 AND ParentKind = 1"
                     " AND RefDRecNo = 900;"
                     "DELETE FROM Tbl_Por_DefineProductLine WHERE Company = 1 AND RowId = 900;"
                     "INSERT INTO Tbl_Por_DefineProductLine (RowId, Company, NameProductLine, Linebasis)"
                     " VALUES (900, 1, 'پیشین', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.line', 1, ARRAY['900'])"),
      QStringLiteral("SELECT dbo.SP_Por_SaveProductionLine(1, 900, '%2', 0, '[]', %1)"),
      QStringLiteral("SELECT NameProductLine || ':' || Linebasis FROM Tbl_Por_DefineProductLine"
                     " WHERE Company = 1 AND RowId = 900"),
      QStringLiteral("%1:0"),
      // The line put on the stage basis by the other user's window.
      QStringLiteral("SELECT dbo.SP_Por_SaveProductionLine(1, 900, 'پیشین', 1, '[]',"
                     " Main.Fun_RecordVersion('por.line', 1, ARRAY['900']))"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("production making method"),
     {QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
                     " ON CONFLICT DO NOTHING;"
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each,"
                     " Equal, StylePrice) SELECT 1, 20, '2001', 'میخ', 101, 0, 0, 1 WHERE NOT EXISTS (SELECT 1"
                     " FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 20);"
                     "DELETE FROM Tbl_Por_NewProductTree WHERE Company = 1 AND RNObject = 20;"
                     "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, MethodsCode,"
                     " MethodsTitle, ProductStatus) VALUES (1, 900, 0, 20, 1, 1, 'پیشین', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.method', 1, ARRAY['900'])"),
      QStringLiteral("SELECT dbo.SP_Por_UpdateProductBase(1, 20, 1, 1, 1, 0, '{}', '%2', %1)"),
      QStringLiteral("SELECT MethodsTitle || ':' || ProductStatus FROM Tbl_Por_NewProductTree"
                     " WHERE Company = 1 AND id = 900"),
      QStringLiteral("%1:1"),
      // The method made inactive by the other user's window.
      QStringLiteral("SELECT dbo.SP_Por_UpdateProductBase(1, 20, 1, 1, 0, 0, '{}', 'پیشین',"
                     " Main.Fun_RecordVersion('por.method', 1, ARRAY['900']))"),
      QStringLiteral("پیشین:0")}},
    // Method 1 of item 20 (root 900) with component 901, item 93 at a consumption of 5 («پیشین»).
    {QStringLiteral("production product tree"),
     {ClrItemFixture + QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT 1, r,"
          " r::text, 'قطعه', 101 FROM unnest(ARRAY[20, 96]) r WHERE NOT EXISTS (SELECT 1 FROM"
          " Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = r);"
          "DELETE FROM Tbl_Por_NewProductTree WHERE Company = 1 AND (RNObject = 20 OR RNProduct = 20);"
          "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, RNProduct,"
          " MethodsCode, MethodsTitle, ConSumption, RNScruple, ProductStatus) VALUES"
          " (1, 900, 0, '900', 20, 1, 20, 1, 'پیشین', 0, 101, 1),"
          " (1, 901, 900, '900_901', 93, 1, 20, 0, NULL, 5, 101, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.tree', 1, ARRAY['20'])"),
      QStringLiteral("SELECT dbo.SP_Por_UpdateNodeTree(2, 1, 20, 1, 93, NULL, NULL, CASE '%2' WHEN 'اولی' THEN 1"
                     " ELSE 2 END, 0, 0, 1, 1, %1)"),
      QStringLiteral("SELECT CASE trim_scale(ConSumption) WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' WHEN 5 THEN"
                     " 'پیشین' END || ':' || (SELECT count(*) FROM Tbl_Por_NewProductTree WHERE Company = 1 AND"
                     " Parent = 900) FROM Tbl_Por_NewProductTree WHERE Company = 1 AND id = 901"),
      QStringLiteral("%1:1"),
      // Another writer's own statement adds a component to the breakdown.
      QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService,"
                     " RNProduct, MethodsCode, ConSumption, RNScruple, ProductStatus) VALUES (1, 902, 900,"
                     " '900_902', 96, 1, 20, 0, 3, 101, 1)"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2")}},
    {QStringLiteral("production order"),
     {QStringLiteral("DELETE FROM Tbl_Por_DetailRequest WHERE Company = 1 AND RefRecNo = 600;"
                     "DELETE FROM Tbl_Por_HeadRequest WHERE Company = 1 AND RecNo = 600;"
                     "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Status, FiscalYear,"
                     " RequestTitle) VALUES (600, 1, '600', '1403/02/01', 1, '1403', 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('por.request', 1, ARRAY['600'])"),
      QStringLiteral("SELECT dbo.SP_Por_SaveRequest(1, 600, '1403', '600', '1403/02/01', '%2', NULL, 1000, '[]',"
                     " %1)"),
      QStringLiteral("SELECT RequestTitle || ':' || coalesce(Description, '-') FROM Tbl_Por_HeadRequest"
                     " WHERE Company = 1 AND RecNo = 600"),
      QStringLiteral("%1:-"),
      // A description written by the other user's window.
      QStringLiteral("SELECT dbo.SP_Por_SaveRequest(1, 600, '1403', '600', '1403/02/01', 'پیشین', 'شرح', 1000,"
                     " '[]', Main.Fun_RecordVersion('por.request', 1, ARRAY['600']))"),
      QStringLiteral("پیشین:شرح"), QString(), DocumentRefusal}},
    // Company 1's backup settings, the path the name.
    {QStringLiteral("backup settings"),
     {QStringLiteral("INSERT INTO Tbl_Main_BackUpAndRestore (Company, PathBackUp, AutoMaticBackUp) VALUES (1,"
                     " 'پیشین', 0) ON CONFLICT (Company) DO UPDATE SET PathBackUp = 'پیشین', AutoMaticBackUp = 0"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.backup', 1, ARRAY['1'])"),
      QStringLiteral("SELECT Main.SP_SaveBackUpAndRestore(1, '%2', '', '', false, false, %1)"),
      QStringLiteral("SELECT PathBackUp || ':' || AutoMaticBackUp FROM Tbl_Main_BackUpAndRestore WHERE Company = 1"),
      QStringLiteral("%1:0"),
      // The other user's window switches the automatic backup on.
      QStringLiteral("SELECT Main.SP_SaveBackUpAndRestore(1, 'پیشین', '', '', true, false,"
                     " Main.Fun_RecordVersion('main.backup', 1, ARRAY['1']))"),
      QStringLiteral("پیشین:1")}},
    // The main module's records.
    {QStringLiteral("coding"),
     {QStringLiteral(
          "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone)"
          " VALUES (100700, 'سطوح', 1, 0, 0) ON CONFLICT DO NOTHING;"
          "DELETE FROM Main.Tbl_Codings WHERE ID = 900;"
          "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (900, 1, 100700, 1, "
          "'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.coding', 1, ARRAY['900'])"),
      QStringLiteral("SELECT Main.SP_SaveCoding(1, 900, 100700, NULL, '%2', NULL, NULL, %1)"),
      QStringLiteral("SELECT cTitle || ':' || cCode FROM Main.Tbl_Codings WHERE ID = 900"),
      QStringLiteral("%1:1"),
      // The other user renumbers it, its title as it was.
      QStringLiteral("SELECT Main.SP_SaveCoding(1, 900, 100700, 5, 'پیشین', NULL, NULL,"
                     " Main.Fun_RecordVersion('main.coding', 1, ARRAY['900']))"),
      QStringLiteral("پیشین:5"), QStringLiteral("%1:5")}},
    {QStringLiteral("coding type"),
     {QStringLiteral("DELETE FROM Main.Tbl_CodingTypes WHERE ID = 100701;"
                     "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType, ctStandalone)"
                     " VALUES (100701, 'پیشین', 1, 0, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.codingtype', 1, ARRAY['100701'])"),
      QStringLiteral("SELECT Main.SP_SaveCodingType(1, 100701, '%2', 0, 0, NULL, NULL, %1)"),
      QStringLiteral("SELECT ctTitle || ':' || ctType FROM Main.Tbl_CodingTypes WHERE ID = 100701"),
      QStringLiteral("%1:0"),
      // The other user makes it a process, its title as it was.
      QStringLiteral("SELECT Main.SP_SaveCodingType(1, 100701, 'پیشین', 1, 0, NULL, NULL,"
                     " Main.Fun_RecordVersion('main.codingtype', 1, ARRAY['100701']))"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("branch"),
     {QStringLiteral("DELETE FROM Tbl_Main_ArmUsers WHERE Company = 1 AND RNArm = 60;"
                     "DELETE FROM Tbl_Main_DefineArm WHERE Company = 1 AND RecNo = 60;"
                     "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active)"
                     " VALUES (1, 60, '60', 'پیشین', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.branch', 1, ARRAY['60'])"),
      QStringLiteral("SELECT Main.SP_SaveArm(1, 60, '60', '%2', false, %1)"),
      QStringLiteral("SELECT NameArm || ':' || ") +
          flaggedUsers(QStringLiteral("Tbl_Main_ArmUsers"), QStringLiteral("UserID"),
                       QStringLiteral("r.Company = 1 AND r.RNArm = 60")) +
          QStringLiteral(" FROM Tbl_Main_DefineArm WHERE Company = 1 AND RecNo = 60"),
      QStringLiteral("%1:-"),
      // The branch users window gives «اول» the branch.
      QStringLiteral("SELECT Main.SP_SaveArmUsers(1, 60, '{601}', '{3}', '{1}', '{0}', '{0}', '{0}',"
                     " Main.Fun_RecordVersion('main.branch', 1, ARRAY['60']))"),
      QStringLiteral("پیشین:اولی"), QStringLiteral("%1:اولی")}},
    {QStringLiteral("branch users"),
     {QStringLiteral("DELETE FROM Tbl_Main_ArmUsers WHERE Company = 1 AND RNArm = 61;"
                     "DELETE FROM Tbl_Main_DefineArm WHERE Company = 1 AND RecNo = 61;"
                     "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active)"
                     " VALUES (1, 61, '61', 'پیشین', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.branch', 1, ARRAY['61'])"),
      QStringLiteral("SELECT Main.SP_SaveArmUsers(1, 61, '{611, 612}', '{3, 4}', ") + UserFlags +
          QStringLiteral(", '{0, 0}', '{0, 0}', '{0, 0}', %1)"),
      QStringLiteral("SELECT NameArm || ':' || ") +
          flaggedUsers(QStringLiteral("Tbl_Main_ArmUsers"), QStringLiteral("UserID"),
                       QStringLiteral("r.Company = 1 AND r.RNArm = 61 AND r.AccessView = 1")) +
          QStringLiteral(" FROM Tbl_Main_DefineArm WHERE Company = 1 AND RecNo = 61"),
      QStringLiteral("پیشین:%1"),
      // The branch window renames it.
      QStringLiteral("SELECT Main.SP_SaveArm(1, 61, '61', 'نو', false,"
                     " Main.Fun_RecordVersion('main.branch', 1, ARRAY['61']))"),
      QStringLiteral("نو:-"), QStringLiteral("نو:%1")}},
    {QStringLiteral("user groups"),
     {QStringLiteral(
          "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) VALUES (40, 1, 'بیننده', 1)"
          " ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Main_GroupUser WHERE Company = 1 AND UserID = 40"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.usergroups', 1, ARRAY['40'])"),
      QStringLiteral("SELECT Main.SP_SaveGroupUser(1, 40, '{1000, 1000}', '{3, 4}', ") + UserFlags +
          QStringLiteral(", '{0, 0}', '{0, 0}', %1)"),
      QStringLiteral("SELECT ") +
          flaggedUsers(
              QStringLiteral("Tbl_Main_GroupUser"), QStringLiteral("UserView"),
              QStringLiteral("r.Company = 1 AND r.UserID = 40 AND r.System = 1000 AND r.AccessView = 1")) +
          QStringLiteral(
              " || ':' || (SELECT count(*) FROM Tbl_Main_GroupUser WHERE Company = 1 AND UserID = 40"
              " AND System = 2000)"),
      QStringLiteral("%1:0"),
      // The other user opens another system's documents of «اول» to the viewer.
      QStringLiteral("SELECT Main.SP_SaveGroupUser(1, 40, '{2000}', '{3}', '{1}', '{1}', '{0}',"
                     " Main.Fun_RecordVersion('main.usergroups', 1, ARRAY['40']))"),
      QStringLiteral("-:1"), QStringLiteral("%1:1")}},
    {QStringLiteral("stock-taking count"),
     {CountTagFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag)"
              " VALUES (1, 8946, 89461, 93, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946'])"),
      // The count sheet's save of the row's count: 5 typed by «اول», 7 by «دوم».
      QStringLiteral("SELECT Clr.SP_SaveDetailSupplyTag(8946, 1, jsonb_build_array(jsonb_build_object('DRecNo',"
                     " 89461, 'PriValue', CASE '%2' WHEN 'اولی' THEN '5' ELSE '7' END, 'ForValue', '0')),"
                     " false, NULL, %1)"),
      CountRowState,
      QStringLiteral("%1"),
      CountRowByOther,
      QStringLiteral("9")}},
    {QStringLiteral("stock-taking count entries"),
     {CountTagFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag, PriValue1)"
              " VALUES (1, 8946, 89461, 93, 1, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946'])"),
      // The count sheet's entry lines, replacing the row's count as its user chose: 5 by «اول», 7 by «دوم».
      QStringLiteral("SELECT count(*) FROM Clr.SP_SaveCountEntries(8946, 1, jsonb_build_array(jsonb_build_object("
                     "'CodeObject', '9301', 'PriValue', CASE '%2' WHEN 'اولی' THEN '5' ELSE '7' END)), '{89461}',"
                     " NULL, %1)"),
      CountRowState,
      QStringLiteral("%1"),
      CountRowByOther,
      QStringLiteral("9")}},
    {QStringLiteral("stock-taking serial count"),
     {CountTagFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Serial)"
              " VALUES (1, 89465, '89465', 'سریالی', 101, 1) ON CONFLICT DO NOTHING;"
              "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag)"
              " VALUES (1, 8946, 89465, 89465, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946'])"),
      // The serial count window's save of the serial its user typed.
      QStringLiteral("SELECT Clr.SP_SaveCountSerial(8946, 89465, 1, 'S-%2', NULL, %1)"),
      // The first user's serial where it is counted, else the second's, else the other window's.
      QStringLiteral("SELECT coalesce(max(CASE SerialNumber WHEN 'S-اولی' THEN 'اولی' END),"
                     " max(CASE SerialNumber WHEN 'S-دومی' THEN 'دومی' END),"
                     " max(CASE SerialNumber WHEN 'S-دیگر' THEN 'دیگر' END), '-')"
                     " FROM Tbl_Clr_CountSerialObject WHERE Company = 1 AND RefRecNo = 8946"),
      QStringLiteral("%1"),
      // The other user's window counts a serial of its own.
      QStringLiteral("SELECT Clr.SP_SaveCountSerial(8946, 89465, 1, 'S-دیگر', NULL,"
                     " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946']))"),
      QStringLiteral("دیگر")}},
    {QStringLiteral("stock-taking tag items"),
     {CountTagFixture +
          QStringLiteral(
              // the warehouse is one of the method's
              "INSERT INTO Tbl_Clr_SelectCellar (DRecNo, Company, RefRecNo, RNCellar) VALUES (8946, 1, 8946,"
              " 8946);"
              // the items the users put on the tag: 89471 «اولی»'s, 89472 «دومی»'s, 89473 the other window's
              "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
              " SELECT 1, r, r::text, 'قطعه ' || r, 101 FROM generate_series(89471, 89473) r WHERE NOT EXISTS"
              " (SELECT 1 FROM Tbl_Clr_DefineObject o WHERE o.Company = 1 AND o.RecNo = r);"
              "INSERT INTO Tbl_Clr_DetailSupplyTag (Company, RefRecNo, DRecNo, RNObject, Tag)"
              " VALUES (1, 8946, 89461, 93, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946'])"),
      // The tag window's save of the place's list, the user's item alone.
      QStringLiteral("SELECT Clr.SP_SaveSupplyTag(8946, (SELECT RNPhysical FROM Tbl_Clr_HeadSupplyTag WHERE"
                     " Company = 1 AND RecNo = 8946), ARRAY[CASE '%2' WHEN 'اولی' THEN 89471 ELSE 89472 END],"
                     " NULL, %1)"),
      QStringLiteral("SELECT string_agg(CASE d.RNObject WHEN 89471 THEN 'اولی' WHEN 89472 THEN 'دومی' WHEN 89473"
                     " THEN 'دیگر' ELSE 'پیشین' END, ',' ORDER BY d.RNObject) FROM Tbl_Clr_DetailSupplyTag d"
                     " JOIN Tbl_Clr_HeadSupplyTag t ON t.Company = d.Company AND t.RecNo = d.RefRecNo"
                     " WHERE t.Company = 1 AND t.RefPeriod = 8946"),
      QStringLiteral("%1"),
      // The other user's window adds an item to the list.
      QStringLiteral("SELECT Clr.SP_SaveSupplyTag(8946, (SELECT RNPhysical FROM Tbl_Clr_HeadSupplyTag WHERE"
                     " Company = 1 AND RecNo = 8946), '{93,89473}', NULL,"
                     " Main.Fun_RecordVersion('clr.supplytag', 1, ARRAY['8946']))"),
      QStringLiteral("پیشین,دیگر")}},
    {QStringLiteral("subsidiary account access"),
     {QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active)"
                     " VALUES (1, 70, '70', 'صندوق', 0, 1) ON CONFLICT DO NOTHING;"
                     "DELETE FROM Tbl_Main_AccessDocumentAccounting WHERE Company = 1 AND System = 70"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('main.moeinaccess', 1, ARRAY['70'])"),
      QStringLiteral("SELECT Main.SP_SaveAccessDocumentAccounting(1, 70, '{3, 4}', ") + UserFlags +
          QStringLiteral(", '{0, 0}', '{0, 0}', %1)"),
      QStringLiteral("SELECT ") +
          flaggedUsers(QStringLiteral("Tbl_Main_AccessDocumentAccounting"), QStringLiteral("UserID"),
                       QStringLiteral("r.Company = 1 AND r.System = 70 AND r.AccessView = 1")) +
          QStringLiteral(" || ':' || ") +
          flaggedUsers(QStringLiteral("Tbl_Main_AccessDocumentAccounting"), QStringLiteral("UserID"),
                       QStringLiteral("r.Company = 1 AND r.System = 70 AND r.ViewProject = 1")),
      QStringLiteral("%1:-"),
      // The other user hides the account's projects from «اول».
      QStringLiteral("SELECT Main.SP_SaveAccessDocumentAccounting(1, 70, '{3}', '{0}', '{1}', '{0}',"
                     " Main.Fun_RecordVersion('main.moeinaccess', 1, ARRAY['70']))"),
      QStringLiteral("-:اولی")}},
    {QStringLiteral("person"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefinePersona WHERE Company = 1 AND RecNo = 81;"
                     "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
                     " VALUES (1, 81, '81', 'پیشین', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.persona', 1, ARRAY['81'])"),
      QStringLiteral("SELECT Acc.SP_SavePersona(1, 81, false, '{\"codepersona\": \"81\", \"namepersona\": "
                     "\"%2\", \"active\": 1}', %1)"),
      QStringLiteral("SELECT NamePersona || ':' || coalesce(Tel, '-') FROM Tbl_Acc_DefinePersona"
                     " WHERE Company = 1 AND RecNo = 81"),
      QStringLiteral("%1:-"),
      // Another writer's own statement gives the person a telephone.
      QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET Tel = '021' WHERE Company = 1 AND RecNo = 81"),
      QStringLiteral("پیشین:021"), QStringLiteral("%1:021")}},
    {QStringLiteral("moein"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 90;"
                     "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active)"
                     " VALUES (1, 90, '9090', 'پیشین', '', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.moein', 1, ARRAY['90'])"),
      QStringLiteral(
          "SELECT Acc.SP_UpdateMoein(1, 90, NULL, '9090', '%2', NULL, 0, 1, 0, 0, 0, 0, NULL, NULL, '',"
          " '1403/01/01', %1)"),
      QStringLiteral(
          "SELECT NameMoein || ':' || IsDetection FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 90"),
      QStringLiteral("%1:0"),
      // Another writer's own statement makes it an account of detection.
      QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET IsDetection = 1 WHERE Company = 1 AND RecNo = 90"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("item"),
     {ItemFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.object', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Clr.SP_UpdateObject(1, 95, '9595', '%2', '', '', '', 101, NULL, 0, 0, 0, 0, 0, 1, 0,"
          " 0, 0, 0, 0, 0, %1)"),
      QStringLiteral("SELECT NameObject || ':' || TTMS_GoodsType FROM Tbl_Clr_DefineObject WHERE Company = 1"
                     " AND RecNo = 95"),
      QStringLiteral("%1:0"),
      // The item window gives the chosen items a goods type.
      QStringLiteral("UPDATE Tbl_Clr_DefineObject SET TTMS_GoodsType = 2 WHERE Company = 1 AND RecNo = "
                     "ANY(CAST('{95}' AS integer[]))"),
      QStringLiteral("پیشین:2")}},
    {QStringLiteral("item master product"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT 1, r, r,"
          " 'کالای ' || r, 101 FROM generate_series(8961, 8964) r"
          " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = r);"
          "DELETE FROM Tbl_Clr_DefineMasterSemi WHERE Company = 1 AND RNGroups = 8961;"
          "INSERT INTO Tbl_Clr_DefineMasterSemi (RecNo, Company, RNGroups, RNObject, Ratio, Timewage)"
          " VALUES (8961, 1, 8961, 8964, 100, 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.mastersemi', 1, ARRAY['8961'])"),
      // Each user's window makes another item the master product's one component.
      QStringLiteral("SELECT dbo.SP_Clr_SaveDefineMasterSemi(8961, jsonb_build_array(jsonb_build_object("
                     "'RNObject', CASE WHEN '%2' = 'اولی' THEN 8962 ELSE 8963 END, 'Ratio', 100)), NULL, %1)"),
      QStringLiteral("SELECT string_agg(CASE m.RNObject WHEN 8962 THEN 'اولی' WHEN 8963 THEN 'دومی'"
                     " ELSE 'پیشین' END || ':' || trim_scale(m.Timewage), ',') FROM Tbl_Clr_DefineMasterSemi m"
                     " WHERE m.Company = 1 AND m.RNGroups = 8961"),
      QStringLiteral("%1:0"),
      // The item window gives the master product a goods type: its row is the components' record's.
      QStringLiteral("UPDATE Tbl_Clr_DefineObject SET TTMS_GoodsType = 2 WHERE Company = 1 AND RecNo = "
                     "ANY(CAST('{8961}' AS integer[]))"),
      QStringLiteral("پیشین:0")}},
    {QStringLiteral("item specials"),
     {ItemFixture,
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.object', 1, ARRAY['95'])"),
      // The name built from the one read, with the specials' description and code.
      QStringLiteral("SELECT Clr.SP_UpdateObjectSpecials(1, 95, '%2', 'قرمز', '01', %1)"),
      QStringLiteral("SELECT NameObject || ':' || TTMS_GoodsType FROM Tbl_Clr_DefineObject WHERE Company = 1"
                     " AND RecNo = 95"),
      QStringLiteral("%1:0"),
      // The item window gives the chosen items a goods type.
      QStringLiteral("UPDATE Tbl_Clr_DefineObject SET TTMS_GoodsType = 2 WHERE Company = 1 AND RecNo = "
                     "ANY(CAST('{95}' AS integer[]))"),
      // the goods type stays: the specials step writes none
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2")}},
    // The account review marks the fixture's voucher lines out of the budget (0): the first user lines
    // 892502 and 892503, the second 892502 and 892504, each from the marks read; the second's review rows
    // stand from an earlier review that marked 892502.
    {QStringLiteral("budget marks"),
     {CashSplitFixture + QStringLiteral(
          ";DELETE FROM Tbl_Acc_TempAccountCircuit WHERE Company = 1 AND UserID IN (3, 4);"
          "INSERT INTO Tbl_Acc_TempAccountCircuit (Company, UserID, Seq, DRecNo, BudgetReporting) VALUES"
          " (1, 4, 1, 892502, 0)"),
      QStringLiteral("SELECT jsonb_object_agg(DRecNo, coalesce(BudgetReporting, 1)) FROM"
                     " Tbl_Acc_DetailDocumentAccounting WHERE Company = 1 AND RefRecNo = 8925"),
      QStringLiteral("SELECT dbo.SP_Acc_SaveBudgetMarks(1, (SELECT coalesce(jsonb_object_agg(r.k, r.v), '{}')"
                     " FROM jsonb_each('%1'::jsonb) r(k, v) JOIN Tbl_Acc_TempAccountCircuit t ON t.Company = 1"
                     " AND t.UserID = Main.Fun_SessionUserID(1) AND t.DRecNo = r.k::integer WHERE"
                     " t.BudgetReporting <> r.v::integer)) WHERE '%2' <> ''"),
      QStringLiteral("SELECT CASE z WHEN '892502,892503' THEN 'اولی' WHEN '892502,892504' THEN 'دومی' ELSE"
                     " coalesce(z, 'پیشین') END FROM (SELECT string_agg(DRecNo::text, ',' ORDER BY DRecNo) z"
                     " FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = 1 AND RefRecNo = 8925 AND"
                     " BudgetReporting = 0) m"),
      QStringLiteral("%1"),
      // The second user's earlier review rows saved.
      QStringLiteral("SELECT dbo.SP_Acc_SaveBudgetMarks(1, '{\"892502\": 1}')"), QStringLiteral("892502"),
      QString(), ReadRefusal,
      // The review's rows of the user: the lines read, the user's marks typed.
      QStringLiteral("DELETE FROM Tbl_Acc_TempAccountCircuit WHERE Company = 1 AND UserID ="
                     " Main.Fun_SessionUserID(1);"
                     "INSERT INTO Tbl_Acc_TempAccountCircuit (Company, UserID, Seq, DRecNo, BudgetReporting)"
                     " SELECT 1, Main.Fun_SessionUserID(1), l, l, CASE WHEN l = 892502 OR l = CASE '%1' WHEN"
                     " 'اولی' THEN 892503 ELSE 892504 END THEN 0 ELSE 1 END FROM unnest(ARRAY[892502, 892503,"
                     " 892504]) l")}},
    // The split window gives the whole cash line to one credit line: the first user's to 892502, the
    // second's to 892503.
    {QStringLiteral("cash split"),
     {CashSplitFixture,
      QStringLiteral("SELECT coalesce(jsonb_object_agg(DRecNo, CashDebtor + CashCreditor), '{}') FROM"
                     " Tbl_Acc_CashCircuit WHERE Company = 1 AND DRecNoCash = 892501"),
      QStringLiteral("SELECT dbo.SP_Acc_SaveCashManagement(1, 892501, '%1') WHERE '%2' <> ''"),
      QStringLiteral("SELECT coalesce(string_agg(CASE DRecNo WHEN 892502 THEN 'اولی' ELSE 'دومی' END || ' '"
                     " || trim_scale(CashCreditor), ',' ORDER BY DRecNo), '-') FROM Tbl_Acc_CashCircuit"
                     " WHERE Company = 1 AND DRecNoCash = 892501"),
      QStringLiteral("%1 100"),
      // The other user's window removes the split.
      QStringLiteral("SELECT dbo.SP_Acc_DeleteCashManagement(1, 892501)"), QStringLiteral("-"), QString(),
      ReadRefusal,
      // The window's working lines: the split read, then the user's line given the whole amount.
      QStringLiteral("SELECT dbo.SP_Acc_DocumentCashManagement(1, '1403/01/01', 892501);"
                     "UPDATE Tbl_Acc_TempDocumentCashManagement SET ValueCash = CASE WHEN Drecno = CASE '%1'"
                     " WHEN 'اولی' THEN 892502 ELSE 892503 END THEN 100 ELSE 0 END WHERE Company = 1 AND"
                     " UserID = Main.Fun_SessionUserID(1)")}},
    {QStringLiteral("cash box"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineCash WHERE Company = 1 AND RecNo = 96;"
                     "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash, Active)"
                     " VALUES (1, 96, '96', 'پیشین', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.cash', 1, ARRAY['96'])"),
      QStringLiteral("SELECT Acc.SP_UpdateCash(1, 96, '96', '%2', '', NULL, 1, %1)"),
      QStringLiteral(
          "SELECT NameCash || ':' || Active FROM Tbl_Acc_DefineCash WHERE Company = 1 AND RecNo = 96"),
      QStringLiteral("%1:1"),
      // Another writer's own statement closes the box.
      QStringLiteral("UPDATE Tbl_Acc_DefineCash SET Active = 0 WHERE Company = 1 AND RecNo = 96"),
      QStringLiteral("پیشین:0")}},
    {QStringLiteral("automatic document setting"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind) SELECT 1, k, 'فرم'"
          " FROM unnest(ARRAY[1002, 1122]) k WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_SetupDocuments"
          " WHERE Company = 1 AND IndexKind = k);"
          "DELETE FROM Tbl_Clr_DefineAutoDoc WHERE Company = 1 AND RecNo = 95;"
          "INSERT INTO Tbl_Clr_DefineAutoDoc (RecNo, Company, RefAuto, RefBase) VALUES (95, 1, 1122,"
          " 1002)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.autodoc', 1, ARRAY['95'])"),
      // The day offset tells the users apart: 1 for «اولی», 2 for «دومی».
      QStringLiteral("SELECT Clr.SP_SaveDefineAutoDoc(jsonb_build_object('RecNo', 95, 'RefAuto', 1122,"
                     " 'RefBase', 1002, 'Num', CASE '%2' WHEN 'اولی' THEN 1 ELSE 2 END), NULL, %1)"),
      QStringLiteral("SELECT CASE Num WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' ELSE '-' END || ':' || IndexItems"
                     " FROM Tbl_Clr_DefineAutoDoc WHERE Company = 1 AND RecNo = 95"),
      QStringLiteral("%1:1"),
      // The other user's window takes the items from the formulas.
      QStringLiteral("SELECT Clr.SP_SaveDefineAutoDoc('{\"RecNo\": 95, \"RefAuto\": 1122, \"RefBase\": 1002,"
                     " \"IndexItems\": 2}', NULL, Main.Fun_RecordVersion('clr.autodoc', 1, ARRAY['95']))"),
      QStringLiteral("-:2")}},
    {QStringLiteral("weighing ticket"),
     {ClrItemFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
              " VALUES (1, 7, '07', 'پیمانکار', 1) ON CONFLICT DO NOTHING;"
              "DELETE FROM Tbl_Clr_InfoCarry WHERE Company = 1 AND RefWeight = 8945;"
              "DELETE FROM Clr.Tbl_DetailWeight WHERE Company = 1 AND RefRecNo = 8945;"
              "DELETE FROM Clr.Tbl_HeadWeight WHERE Company = 1 AND RecNo = 8945;"
              "INSERT INTO Clr.Tbl_HeadWeight (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, IndexBase,"
              " RefFormal, FullDes, IndexStatus) VALUES (1, 8945, '1403/01/01', 8945, '1403/02/01', 1, 7,"
              " 'پیشین', 1);"
              "INSERT INTO Clr.Tbl_DetailWeight (Company, DRecNo, RefRecNo, Row, RNObject, FirstWeight)"
              " VALUES (1, 89451, 8945, 1, 93, 100)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.weight', 1, ARRAY['8945'])"),
      // The window sends the ticket with its row as read, its first weight only.
      QStringLiteral("SELECT Clr.SP_SaveWeight(jsonb_build_object('RecNo', 8945, 'FiscalYear', '1403/01/01',"
                     " 'DocumentDate', '1403/02/01', 'IndexBase', 1, 'RefFormal', 7, 'FullDes', '%2',"
                     " 'RecordVersion', %1), '[{\"DRecNo\": 89451, \"RNObject\": 93, \"RNScruple\": 101,"
                     " \"FirstWeight\": \"100\"}]', '{\"NameCompany\": \"x\", \"NameEmployee\": \"y\","
                     " \"ManifestNo\": \"1\"}')"),
      QStringLiteral("SELECT h.FullDes || ':' || d.FirstWeight::integer FROM Clr.Tbl_HeadWeight h JOIN"
                     " Clr.Tbl_DetailWeight d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.Company = 1 AND h.RecNo = 8945"),
      QStringLiteral("%1:100"),
      // The other user's window weighs the row again.
      QStringLiteral("SELECT Clr.SP_SaveWeight(jsonb_build_object('RecNo', 8945, 'FiscalYear', '1403/01/01',"
                     " 'DocumentDate', '1403/02/01', 'IndexBase', 1, 'RefFormal', 7, 'FullDes', 'پیشین',"
                     " 'RecordVersion', Main.Fun_RecordVersion('clr.weight', 1, ARRAY['8945'])),"
                     " '[{\"DRecNo\": 89451, \"RNObject\": 93, \"RNScruple\": 101, \"FirstWeight\": \"200\"}]',"
                     " '{\"NameCompany\": \"x\", \"NameEmployee\": \"y\", \"ManifestNo\": \"1\"}')"),
      QStringLiteral("پیشین:200"), QStringLiteral("%1:100"), DocumentRefusal}},
    {QStringLiteral("warehouse document accounts"),
     {ClrItemFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
              " SELECT 500, 1, '101', 'انبار الف', '001' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar"
              " WHERE Company = 1 AND RecNo = 500);"
              "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active)"
              " VALUES (1, 88, '8888', 'خرید', '', 1), (1, 89, '8989', 'انبار', '', 1) ON CONFLICT DO "
              "NOTHING;"
              "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND RefRecNo = 95;"
              "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo = 95;"
              "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
              " IndexDocument, RNCellar, IndexState) VALUES (1, 95, 95, '1403/01/01', '1403/02/10', 1, 1002,"
              " 500, 1);"
              "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value,"
              " DIndexDocument, DRNCellar, DIndexState, AccDes) VALUES (1, 9501, 95, 1, 93, 2, 2, 1002, 500,"
              " 1, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.document', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Clr.SP_SaveDocumentMoein(1, 95, jsonb_build_array(jsonb_build_object('DRecNo', 9501,"
          " 'RNMoein', CASE '%2' WHEN 'اولی' THEN 88 ELSE 89 END, 'AccDes', '%2')), %1)"),
      QStringLiteral(
          "SELECT AccDes || ':' || CASE AccRNMoein WHEN 88 THEN 'اولی' WHEN 89 THEN 'دومی' ELSE '-'"
          " END FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRecNo = 9501"),
      QStringLiteral("%1:%1"),
      // The other user's window takes the row's account away.
      QStringLiteral("SELECT Clr.SP_SaveDocumentMoein(1, 95, '[{\"DRecNo\": 9501, \"RNMoein\": 0, \"AccDes\":"
                     " \"دیگر\"}]', Main.Fun_RecordVersion('clr.document', 1, ARRAY['95']))"),
      QStringLiteral("دیگر:-"), QString(), DocumentRefusal}},
    {QStringLiteral("purchase price declaration"),
     {ClrItemFixture +
          QStringLiteral(
              "DELETE FROM Tbl_Clr_HeadObjectBuyDeclaration WHERE Company = 1 AND RecNo = 95;"
              "INSERT INTO Tbl_Clr_HeadObjectBuyDeclaration (RecNo, Company, RNFiscalYear, DocumentNo, DayNo,"
              " StartDate, IssuantId, FullDes) SELECT 95, 1, y.RecNo, 95, 1, '1403/02/01', 3, 'پیشین'"
              " FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = 1 AND y.StartFiscalYear = '1403/01/01';"
              "INSERT INTO Tbl_Clr_DetailObjectBuyDeclaration (DRecNo, RefRecNo, Company, Row, RefObject,"
              " RefScruple, Rate) VALUES (9501, 95, 1, 1, 93, 101, 9)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.buydeclaration', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Clr.SP_SaveBuyDeclaration(95, '1403/01/01', 95, '1403/02/01', '%2', '[{\"RefObject\":"
          " 93, \"RefScruple\": 101, \"Rate\": \"9\"}]', NULL, %1)"),
      QStringLiteral("SELECT h.FullDes || ':' || (SELECT string_agg(trim_scale(r.Rate)::text, ',')"
                     " FROM Tbl_Clr_DetailObjectBuyDeclaration r WHERE r.Company = 1 AND r.RefRecNo = 95)"
                     " FROM Tbl_Clr_HeadObjectBuyDeclaration h WHERE h.Company = 1 AND h.RecNo = 95"),
      QStringLiteral("%1:9"),
      // The other user's window lowers the rate.
      QStringLiteral("SELECT Clr.SP_SaveBuyDeclaration(95, '1403/01/01', 95, '1403/02/01', 'پیشین',"
                     " '[{\"RefObject\": 93, \"RefScruple\": 101, \"Rate\": \"7\"}]', NULL,"
                     " Main.Fun_RecordVersion('clr.buydeclaration', 1, ARRAY['95']))"),
      QStringLiteral("پیشین:7"), QString(), DocumentRefusal}},
    {QStringLiteral("standard period"),
     {ClrItemFixture +
          QStringLiteral(
              "DELETE FROM Tbl_Cos_Calendar WHERE Company = 1 AND RNPeriod = 95;"
              "DELETE FROM Tbl_Clr_StandardPeriod WHERE Company = 1 AND RecNo = 95;"
              "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate,"
              " IsActive) VALUES (95, 1, '1403/01/01', 'پیشین', '1403/11/01', '1403/11/30', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.standardperiod', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Clr.SP_SaveStandardPeriod(95, '1403/01/01', '%2', '1403/11/01', '1403/11/30', false,"
          " NULL, %1)"),
      QStringLiteral(
          "SELECT Name || ':' || IsActive FROM Tbl_Clr_StandardPeriod WHERE Company = 1 AND RecNo = 95"),
      QStringLiteral("%1:0"),
      // The other user's window makes it the active period.
      QStringLiteral("SELECT Clr.SP_SaveStandardPeriod(95, '1403/01/01', 'پیشین', '1403/11/01', '1403/11/30',"
                     " true, NULL, Main.Fun_RecordVersion('clr.standardperiod', 1, ARRAY['95']))"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("internal transit permit"),
     {ClrItemFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
              " SELECT 500, 1, '101', 'انبار الف', '001' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar"
              " WHERE Company = 1 AND RecNo = 500);"
              "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 20, "
              "'20',"
              " 'احمد') ON CONFLICT DO NOTHING;"
              "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 30, "
              "'30',"
              " 'حمل سریع') ON CONFLICT DO NOTHING;"
              "DELETE FROM Tbl_Clr_HeadInternalTransit WHERE Company = 1 AND HeadInternalTransitId = 95;"
              "INSERT INTO Tbl_Clr_HeadInternalTransit (HeadInternalTransitId, Company, FiscalYear, "
              "DocumentNo,"
              " DocumentDate, IndexState, OwnerPersonaId, AccDefineCompanyId, FullDes) OVERRIDING SYSTEM "
              "VALUE"
              " VALUES (95, 1, '1403/01/01', 95, '1403/02/01', 3, 20, 30, 'پیشین');"
              "INSERT INTO Tbl_Clr_DetailInternalTransit (HeadInternalTransitId, Company, Row, "
              "DefineObjectId,"
              " DefineScrupleId, PriValue, DefineCellarId) VALUES (95, 1, 1, 93, 101, 5, 500)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.transit', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Clr.SP_SaveInternalTransit('{\"HeadInternalTransitId\": 95, \"DocumentNo\": 95,"
          " \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", \"OwnerKind\": 2,"
          " \"OwnerId\": 20, \"AccDefineCompanyId\": 30, \"FullDes\": \"%2\"}', '[{\"DefineObjectId\":"
          " 93, \"DefineScrupleId\": 101, \"PriValue\": \"5\", \"DefineCellarId\": 500}]', %1)"),
      QStringLiteral(
          "SELECT t.FullDes || ':' || (SELECT string_agg(trim_scale(d.PriValue)::text, ',')"
          " FROM Tbl_Clr_DetailInternalTransit d WHERE d.HeadInternalTransitId = 95)"
          " FROM Tbl_Clr_HeadInternalTransit t WHERE t.Company = 1 AND t.HeadInternalTransitId = 95"),
      QStringLiteral("%1:5"),
      // The other user's window changes the row's quantity.
      QStringLiteral("SELECT Clr.SP_SaveInternalTransit('{\"HeadInternalTransitId\": 95, \"DocumentNo\": 95,"
                     " \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", \"OwnerKind\": 2,"
                     " \"OwnerId\": 20, \"AccDefineCompanyId\": 30, \"FullDes\": \"پیشین\"}',"
                     " '[{\"DefineObjectId\": 93, \"DefineScrupleId\": 101, \"PriValue\": \"7\","
                     " \"DefineCellarId\": 500}]', Main.Fun_RecordVersion('clr.transit', 1, ARRAY['95']))"),
      QStringLiteral("پیشین:7"), QString(), DocumentRefusal}},
    {QStringLiteral("car reception"),
     {ClrItemFixture +
          QStringLiteral(
              "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive)"
              " VALUES (1, 74, '74', 1) ON CONFLICT DO NOTHING;"
              "INSERT INTO Car.Tbl_ReferReason (RecNo, ReferDes) VALUES (95, 'صدای موتور')"
              " ON CONFLICT DO NOTHING;"
              "DELETE FROM Car.Tbl_HeadAcceptingOperations WHERE Company = 1 AND RecNo = 95;"
              "INSERT INTO Car.Tbl_HeadAcceptingOperations (RecNo, Company, AddmissionNo, AddmissionDate,"
              " DeliveryDate, ChasisNo, NoMotor, NoPlaqueCar, RefCar, kiloMeterCar, FualQuantityPercent,"
              " FirstName, LastName, NationalCode, Mobile_Tell, MemberShipNo) VALUES (95, 1, 95,"
              " '1403/03/01', '1403/03/02', 'CH95', 'M95', '95', 93, 12000, 50, 'پیشین', 'رضایی',"
              " '0012345678', '0912', 74);"
              "INSERT INTO Car.Tbl_DetailReferReasonAO (Company, RefAcceptOpr, RefreferDes, Row)"
              " VALUES (1, 95, 95, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('car.reception', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Car.SP_SaveReception(jsonb_build_object('RecNo', 95, 'AddmissionNo', 95,"
          " 'AddmissionDate', '1403/03/01', 'DeliveryDate', '1403/03/02', 'ChasisNo', 'CH95', 'NoMotor',"
          " 'M95', 'NoPlaqueCar', '95', 'RefCar', 93, 'kiloMeterCar', 12000, 'FualQuantityPercent', 50,"
          " 'FirstName', '%2', 'LastName', 'رضایی', 'NationalCode', '0012345678', 'Mobile_Tell', '0912',"
          " 'MemberShipNo', 74), '[]', '{95}', NULL, %1)"),
      QStringLiteral("SELECT FirstName || ':' || FualQuantityPercent FROM Car.Tbl_HeadAcceptingOperations"
                     " WHERE Company = 1 AND RecNo = 95"),
      QStringLiteral("%1:50"),
      // The other user's window notes a full tank.
      QStringLiteral(
          "SELECT Car.SP_SaveReception(jsonb_build_object('RecNo', 95, 'AddmissionNo', 95,"
          " 'AddmissionDate', '1403/03/01', 'DeliveryDate', '1403/03/02', 'ChasisNo', 'CH95', 'NoMotor',"
          " 'M95', 'NoPlaqueCar', '95', 'RefCar', 93, 'kiloMeterCar', 12000, 'FualQuantityPercent', 100,"
          " 'FirstName', 'پیشین', 'LastName', 'رضایی', 'NationalCode', '0012345678', 'Mobile_Tell',"
          " '0912', 'MemberShipNo', 74), '[]', '{95}', NULL,"
          " Main.Fun_RecordVersion('car.reception', 1, ARRAY['95']))"),
      QStringLiteral("پیشین:100")}},
    {QStringLiteral("carriage row"),
     {ClrItemFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
              " SELECT 500, 1, '101', 'انبار الف', '001' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar"
              " WHERE Company = 1 AND RecNo = 500);"
              "DELETE FROM Tbl_Clr_InfoCarry WHERE Company = 1 AND RefRecNo = 8966;"
              "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo = 8966;"
              "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
              " IndexDocument, RNCellar, IndexState) VALUES (1, 8966, 8966, '1403/01/01', '1403/02/10', 1,"
              " 1002, 500, 1);"
              "INSERT INTO Tbl_Clr_InfoCarry (Company, DRecNo, IndexType, RefRecNo, ManifestNo, NameCompany)"
              " VALUES (1, 8966, 1, 8966, '1', 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.infocarry', 1, ARRAY['8966'])"),
      QStringLiteral("SELECT Clr.SP_SaveInfoCarry('{\"DRecNo\": 8966, \"RefRecNo\": 8966, \"IndexCompany\": 0,"
                     " \"NameCompany\": \"%2\", \"NameEmployee\": \"رضا\", \"ManifestNo\": \"1\"}', NULL, %1)"),
      QStringLiteral("SELECT NameCompany || ':' || coalesce(Plaque, '-') FROM Tbl_Clr_InfoCarry"
                     " WHERE Company = 1 AND DRecNo = 8966"),
      QStringLiteral("%1:-"),
      // The other user's window gives it a plaque.
      QStringLiteral("SELECT Clr.SP_SaveInfoCarry('{\"DRecNo\": 8966, \"RefRecNo\": 8966, \"IndexCompany\": 0,"
                     " \"NameCompany\": \"پیشین\", \"NameEmployee\": \"رضا\", \"ManifestNo\": \"1\","
                     " \"Plaque\": \"12\"}', NULL, Main.Fun_RecordVersion('clr.infocarry', 1, ARRAY['8966']))"),
      QStringLiteral("پیشین:12")}},
    {QStringLiteral("counting method warehouses"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) SELECT r, 1,"
          " c, n, f FROM (VALUES (500, '101', 'انبار الف', '001'), (8967, '8967', 'انبار ب', '8967')) v(r, c, n, f)"
          " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = v.r);"
          "DELETE FROM Tbl_Clr_SelectCellar WHERE Company = 1 AND RefRecNo = 8967;"
          "DELETE FROM Tbl_Clr_CellarMethod WHERE Company = 1 AND RecNo = 8967;"
          "INSERT INTO Tbl_Clr_CellarMethod (RecNo, Company, Name) VALUES (8967, 1, 'روش');"
          "INSERT INTO Tbl_Clr_SelectCellar (Company, DRecNo, RefRecNo, RNCellar) VALUES (1, 8967, 8967, 500)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.methodcellars', 1, ARRAY['8967'])"),
      // Each user's dialog ticks warehouses of its own.
      QStringLiteral("SELECT Clr.SP_SaveSelectCellar(8967, CASE WHEN '%2' = 'اولی' THEN '{500,8967}'"
                     " ELSE '{8967}' END::integer[], NULL, %1)"),
      QStringLiteral("SELECT coalesce((SELECT CASE string_agg(s.RNCellar::text, ',' ORDER BY s.RNCellar)"
                     " WHEN '500,8967' THEN 'اولی' WHEN '8967' THEN 'دومی' WHEN '500' THEN 'پیشین' END FROM"
                     " Tbl_Clr_SelectCellar s WHERE s.Company = 1 AND s.RefRecNo = 8967), '-')"),
      QStringLiteral("%1"),
      // The other user's dialog takes every warehouse off the method.
      QStringLiteral("SELECT Clr.SP_SaveSelectCellar(8967, '{}', NULL, Main.Fun_RecordVersion("
                     "'clr.methodcellars', 1, ARRAY['8967']))"),
      QStringLiteral("-")}},
    {QStringLiteral("standard rate"),
     {ClrItemFixture +
          QStringLiteral(
              "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) SELECT 1, 8968,"
              " '1403/01/01', 'خرداد', '1403/03/01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod"
              " WHERE Company = 1 AND RecNo = 8968);"
              "DELETE FROM Tbl_Clr_StandardRate WHERE Company = 1 AND RecNo = 8968;"
              "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject, PriStandardRate)"
              " VALUES (8968, 1, 8968, 93, 5)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.standardrate', 1, ARRAY['8968'])"),
      // Each user's window types a standard rate of its own.
      QStringLiteral("SELECT Clr.SP_SaveStandardRate(8968, 1, CASE WHEN '%2' = 'اولی' THEN '10' ELSE '20' END,"
                     " '0', NULL, %1)"),
      QStringLiteral("SELECT CASE trim_scale(PriStandardRate) WHEN 10 THEN 'اولی' WHEN 20 THEN 'دومی' ELSE"
                     " 'پیشین' END || ':' || trim_scale(PriActualRate) FROM Tbl_Clr_StandardRate"
                     " WHERE Company = 1 AND RecNo = 8968"),
      QStringLiteral("%1:0"),
      // The other user's window types the row's actual rate.
      QStringLiteral("SELECT Clr.SP_SaveStandardRate(8968, 2, '7', '0', NULL, Main.Fun_RecordVersion("
                     "'clr.standardrate', 1, ARRAY['8968']))"),
      QStringLiteral("پیشین:7"), QStringLiteral("%1:7")}},
    {QStringLiteral("transfer settings"),
     {QStringLiteral("DELETE FROM Clr.Tbl_TransferData WHERE Company = 1;"
                     "INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster, ServerName, UserName,"
                     " DataBaseName, RefCompany, RegistryKey) VALUES (8965, 1, 0, 'پیشین', 'u', 'd', 2, 100000)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.transferdata', 1, ARRAY['1'])"),
      QStringLiteral("SELECT Clr.SP_SaveTransferData(1, false, '%2', 'u', 'd', 2, 100000, %1)"),
      QStringLiteral("SELECT ServerName || ':' || IsMaster FROM Clr.Tbl_TransferData WHERE Company = 1"),
      QStringLiteral("%1:0"),
      // The other administrator's window makes this company the master.
      QStringLiteral("SELECT Clr.SP_SaveTransferData(1, true, 'پیشین', 'u', 'd', 2, 100000,"
                     " Main.Fun_RecordVersion('clr.transferdata', 1, ARRAY['1']))"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("cheque book"),
     {QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, DateOpen)"
                     " VALUES (1, 95, 'B95', '1403/01/01') ON CONFLICT DO NOTHING;"
                     "DELETE FROM Tbl_Exr_DefineCheque WHERE Company = 1 AND RecNo = 95;"
                     "INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial,"
                     " EndSerial, PageNum, DateCash, PathFile) VALUES (1, 95, 95, 'ن', 1, 3, 3, '1403/01/10',"
                     " 'پیشین');"
                     "INSERT INTO Tbl_Exr_DetailCheque (Company, DRecNo, RefRecNo, Serial)"
                     " SELECT 1, 9500 + s, 95, s FROM generate_series(1, 3) s"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('exr.chequebook', 1, ARRAY['95'])"),
      QStringLiteral("SELECT Exr.SP_SaveChequeBook(1, 95, 95, 'ن', 1, 3, '1403/01/10', '%2', %1)"),
      QStringLiteral("SELECT PathFile || ':' || (SELECT count(*) FROM Tbl_Exr_DetailCheque WHERE Company = 1"
                     " AND RefRecNo = 95 AND Invalidate = 0) FROM Tbl_Exr_DefineCheque WHERE Company = 1"
                     " AND RecNo = 95"),
      QStringLiteral("%1:3"),
      // The leaves window voids a leaf of the book, which the save keeps.
      QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, 95, ARRAY[3]::bigint[], true)"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2")}},
    {QStringLiteral("note book"),
     {QStringLiteral(
          "DELETE FROM Tbl_Exr_DefineDraft WHERE Company = 1 AND RecNo = 95;"
          "INSERT INTO Tbl_Exr_DefineDraft (Company, RecNo, Series, StartSerial, EndSerial, PageNum,"
          " DateCash, Amount) VALUES (1, 95, 'پیشین', 1, 3, 3, '1403/01/10', 1000);"
          "INSERT INTO Tbl_Exr_DetailDraft (Company, DRecNo, RefRecNo, Serial)"
          " SELECT 1, 9500 + s, 95, s FROM generate_series(1, 3) s"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('exr.notebook', 1, ARRAY['95'])"),
      QStringLiteral("SELECT Exr.SP_SaveDraftBook(1, 95, '%2', 1, 3, '1403/01/10', 1000, %1)"),
      QStringLiteral("SELECT Series || ':' || (SELECT count(*) FROM Tbl_Exr_DetailDraft WHERE Company = 1"
                     " AND RefRecNo = 95 AND Invalidate = 0) FROM Tbl_Exr_DefineDraft WHERE Company = 1"
                     " AND RecNo = 95"),
      QStringLiteral("%1:3"),
      // The leaves window voids a leaf of the book, which the save keeps.
      QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, 95, ARRAY[3]::bigint[], true, 233)"),
      QStringLiteral("پیشین:2"), QStringLiteral("%1:2")}},
    {QStringLiteral("item formula"),
     {QStringLiteral(
          "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
          " ON CONFLICT DO NOTHING;"
          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
          " VALUES (1, 93, '9301', 'میز', 101), (1, 94, '9401', 'پایه', 101) ON CONFLICT DO NOTHING;"
          "DELETE FROM Tbl_Clr_HeadFormulaObject WHERE Company = 1 AND RecNo = 95;"
          "INSERT INTO Tbl_Clr_HeadFormulaObject (RecNo, Company, RNObject, NameFormula, RNScruple,"
          " Value, StartDate, Priority, IndexType) VALUES (95, 1, 93, 'پیشین', 101, 1, '1403/01/01',"
          " 1, 1);"
          "INSERT INTO Tbl_Clr_DetailFormulaObject (RecNo, Company, RefRecNo, RNObject, RNScruple,"
          " Value, IsBase) VALUES (95, 1, 95, 94, 101, 4, 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('clr.formula', 1, ARRAY['95'])"),
      QStringLiteral(
          "SELECT Clr.SP_SaveFormula('{\"RecNo\": 95, \"NameFormula\": \"%2\", \"RNScruple\": 101,"
          " \"Value\": 1, \"StartDate\": \"1403/01/01\"}', '[{\"RNObject\": 94, \"RNScruple\": 101,"
          " \"Value\": 4, \"IsBase\": 1}]', NULL, %1)"),
      QStringLiteral("SELECT h.NameFormula || ':' || (SELECT string_agg(trim_scale(d.Value)::text, ',')"
                     " FROM Tbl_Clr_DetailFormulaObject d WHERE d.Company = 1 AND d.RefRecNo = 95)"
                     " FROM Tbl_Clr_HeadFormulaObject h WHERE h.Company = 1 AND h.RecNo = 95"),
      QStringLiteral("%1:4"),
      // The other user's window changes a component's quantity.
      QStringLiteral(
          "SELECT Clr.SP_SaveFormula('{\"RecNo\": 95, \"NameFormula\": \"پیشین\", \"RNScruple\": 101,"
          " \"Value\": 1, \"StartDate\": \"1403/01/01\"}', '[{\"RNObject\": 94, \"RNScruple\": 101,"
          " \"Value\": 5, \"IsBase\": 1}]', NULL, Main.Fun_RecordVersion('clr.formula', 1,"
          " ARRAY['95']))"),
      QStringLiteral("پیشین:5")}},
    {QStringLiteral("cost-factor type"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineTypeMoein WHERE Company = 1 AND RecNo = 95;"
                     "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind)"
                     " VALUES (1, 95, 'پیشین', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.typemoein', 1, ARRAY['95'])"),
      QStringLiteral("SELECT dbo.SP_Acc_SaveTypeMoein(1, 95, '%2', 1, 0, 0, 0, %1)"),
      QStringLiteral("SELECT TypeName || ':' || Kind FROM Tbl_Acc_DefineTypeMoein WHERE Company = 1"
                     " AND RecNo = 95"),
      QStringLiteral("%1:1"),
      // The other user's window makes it an overhead.
      QStringLiteral("SELECT dbo.SP_Acc_SaveTypeMoein(1, 95, 'پیشین', 2, 0, 0, 0,"
                     " Main.Fun_RecordVersion('acc.typemoein', 1, ARRAY['95']))"),
      QStringLiteral("پیشین:2")}},
    {QStringLiteral("moein cost behaviour"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 90;"
                     "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active)"
                     " VALUES (1, 90, '9090', 'پیشین', '', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.moein', 1, ARRAY['90'])"),
      // The fixed percentage tells the users apart: 10 for «اولی», 20 for «دومی».
      QStringLiteral("SELECT dbo.SP_Acc_SaveMoeinAction(1, 90, 0, 2, CASE '%2' WHEN 'اولی' THEN '10' ELSE"
                     " '20' END, %1)"),
      QStringLiteral("SELECT CASE PercentAction WHEN '10' THEN 'اولی' WHEN '20' THEN 'دومی' ELSE '-' END"
                     " || ':' || NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 90"),
      QStringLiteral("%1:پیشین"),
      // Another writer's own statement renames the account.
      QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET NameMoein = 'دیگر' WHERE Company = 1 AND RecNo = 90"),
      QStringLiteral("-:دیگر"), QStringLiteral("%1:دیگر")}},
    {QStringLiteral("moein flags"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 91;"
                     "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active)"
                     " VALUES (1, 91, '9191', 'صندوق', '', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.moein', 1, ARRAY['91'])"),
      QStringLiteral(
          "SELECT Acc.SP_UpdateMoeinFlags(1, 91, 1, ('%2' = 'اولی')::int, ('%2' = 'دومی')::int, 0, 0,"
          " %1)"),
      QStringLiteral(
          "SELECT CASE WHEN IsDetection = 1 THEN 'اولی' WHEN BudgetReporting = 1 THEN 'دومی' ELSE '-'"
          " END || ':' || Active FROM Tbl_Acc_DefineMoein WHERE Company = 1 AND RecNo = 91"),
      QStringLiteral("%1:1"),
      // The general account window closes its Moeins.
      QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE Company = 1 AND RecNo = 91"),
      QStringLiteral("-:0")}},
    {QStringLiteral("moein group"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupMoein WHERE Company = 1 AND RecNo = 8961;"
                     "INSERT INTO Tbl_Acc_DefineGroupMoein (RecNo, Company, Parent, Name, CodeGroup, CodeParent,"
                     " RNTotal) VALUES (8961, 1, 0, 'پیشین', '1', '0', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.groupmoein', 1, ARRAY['8961'])"),
      QStringLiteral("SELECT Acc.SP_UpdateGroupMoein(1, 8961, '%2', '1', '0', %1)"),
      QStringLiteral("SELECT Name || ':' || CodeGroup FROM Tbl_Acc_DefineGroupMoein WHERE Company = 1"
                     " AND RecNo = 8961"),
      QStringLiteral("%1:1"),
      // Another writer's own statement gives it another code.
      QStringLiteral("UPDATE Tbl_Acc_DefineGroupMoein SET CodeGroup = '2' WHERE Company = 1 AND RecNo = 8961"),
      QStringLiteral("پیشین:2")}},
    {QStringLiteral("general account"),
     {QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup) VALUES (1, 0)"
                     " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 0;"
                     "DELETE FROM Tbl_Acc_DefineTotal WHERE Company = 1 AND RecNo = 97;"
                     "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal, Active)"
                     " VALUES (1, 97, '97', 'پیشین', 1)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.total', 1, ARRAY['97'])"),
      QStringLiteral("SELECT Acc.SP_UpdateTotal(1, 97, '97', '%2', '', 0, 1, 0, NULL, %1)"),
      QStringLiteral(
          "SELECT NameTotal || ':' || IsCash FROM Tbl_Acc_DefineTotal WHERE Company = 1 AND RecNo = 97"),
      QStringLiteral("%1:0"),
      // Another writer's own statement makes it a cash account.
      QStringLiteral("UPDATE Tbl_Acc_DefineTotal SET IsCash = 1 WHERE Company = 1 AND RecNo = 97"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("account group"),
     {QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup) VALUES (1, 1)"
                     " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1;"
                     "DELETE FROM Tbl_Acc_DefineGroup WHERE Company = 1 AND RecNo = 98;"
                     "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount)"
                     " VALUES (1, 98, '8', 'پیشین', 0)"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.group', 1, ARRAY['98'])"),
      QStringLiteral("SELECT Acc.SP_UpdateGroup(1, 98, '8', '%2', '', 0, %1)"),
      QStringLiteral(
          "SELECT NameGroup || ':' || TypeAccount FROM Tbl_Acc_DefineGroup WHERE Company = 1 AND RecNo = 98"),
      QStringLiteral("%1:0"),
      // Another writer's own statement makes it a group of the balance sheet.
      QStringLiteral("UPDATE Tbl_Acc_DefineGroup SET TypeAccount = 1 WHERE Company = 1 AND RecNo = 98"),
      QStringLiteral("پیشین:1")}},
    {QStringLiteral("bank"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineBank WHERE Company = 1 AND RecNo = 99;"
                     "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 99, 'پیشین')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.bank', 1, ARRAY['99'])"),
      QStringLiteral("SELECT Acc.SP_UpdateBank(1, 99, '%2', '', NULL, %1)"),
      QStringLiteral(
          "SELECT NameBank || ':' || coalesce(nullif(NameLatinBank, ''), '-') FROM Tbl_Acc_DefineBank"
          " WHERE Company = 1 AND RecNo = 99"),
      QStringLiteral("%1:-"),
      // Another writer's own statement gives it a Latin name.
      QStringLiteral("UPDATE Tbl_Acc_DefineBank SET NameLatinBank = 'Bank' WHERE Company = 1 AND RecNo = 99"),
      QStringLiteral("پیشین:Bank")}},
    {QStringLiteral("bank account"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineAccountBank WHERE Company = 1 AND RecNo = 8961;"
                     "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, DateOpen)"
                     " VALUES (1, 8961, 'B8961', 'پیشین', '1403/01/01')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.accountbank', 1, ARRAY['8961'])"),
      QStringLiteral("SELECT Acc.SP_UpdateAccountBank(1, 8961, 'B8961', 0, '%2', 0, 0, '', '1403/01/01', '',"
                     " NULL, '', 1, 0, 0, 0, NULL, %1)"),
      QStringLiteral("SELECT NumberAccount || ':' || Active FROM Tbl_Acc_DefineAccountBank WHERE Company = 1"
                     " AND RecNo = 8961"),
      QStringLiteral("%1:1"),
      // Another writer's own statement makes it inactive.
      QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET Active = 0 WHERE Company = 1 AND RecNo = 8961"),
      QStringLiteral("پیشین:0")}},
    {QStringLiteral("detail accounts' group"),
     {QStringLiteral("DELETE FROM Tbl_Acc_DefineGroupFormal WHERE Company = 1 AND RecNo IN (8961, 8962);"
                     "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, Router)"
                     " VALUES (1, 8961, 'پیشین', 0, 1, '{8961}'), (1, 8962, 'مقصد', 0, 1, '{8962}')"),
      QStringLiteral("SELECT Main.Fun_RecordVersion('acc.groupformal', 1, ARRAY['8961'])"),
      QStringLiteral("SELECT Acc.SP_UpdateGroupFormal(1, 8961, '%2', %1)"),
      QStringLiteral("SELECT Name || ':' || Parent FROM Tbl_Acc_DefineGroupFormal WHERE Company = 1"
                     " AND RecNo = 8961"),
      QStringLiteral("%1:0"),
      // The window's paste moves it under the other group.
      QStringLiteral("UPDATE Tbl_Acc_DefineGroupFormal SET Parent = 8962, Router = '{8962}{8961}'"
                     " WHERE Company = 1 AND RecNo = 8961"),
      // a rename after it keeps the group where it was moved
      QStringLiteral("پیشین:8962"), QStringLiteral("%1:8962")}},
    // The hand-entry window types the line's amount: 1 the first user's, 2 the second's.
    {QStringLiteral("holding statement amounts"),
     {StatementFixture,
      QStringLiteral("SELECT coalesce(d.Value::text, 'NULL') FROM (SELECT 1) one LEFT JOIN Fin.Tbl_ReportData d"
                     " ON d.RefReportItem = 8926"),
      QStringLiteral("SELECT Fin.SP_SaveReportData(8926, '{8926}', ARRAY[CASE '%2' WHEN 'اولی' THEN 1 ELSE 2"
                     " END]::numeric[], '{NULL}', ARRAY[%1]::numeric[], '{NULL}')"),
      QStringLiteral("SELECT CASE d.Value WHEN 1 THEN 'اولی' WHEN 2 THEN 'دومی' WHEN 5 THEN 'پیشین' ELSE"
                     " coalesce(d.Value::text, '-') END FROM (SELECT 1) one LEFT JOIN Fin.Tbl_ReportData d"
                     " ON d.RefReportItem = 8926"),
      QStringLiteral("%1"),
      // Another writer's own statement changes the amount.
      QStringLiteral("UPDATE Fin.Tbl_ReportData SET Value = 7 WHERE RefReportItem = 8926"), QStringLiteral("7"),
      QString(), ReadRefusal}},
    {QStringLiteral("group company"),
     {GroupCompany, QStringLiteral("SELECT dbo.Fun_Arm_CompanyVersion(9)"),
      QStringLiteral(
          "SELECT dbo.SP_Arm_SaveCompany(9, 0, '{\"namecompany\": \"%2\", \"typesabte\": 2}', %1)"),
      QStringLiteral(
          "SELECT c.NameCompany || ':' || s.ShowSale FROM Tbl_Main_DefineCompany c JOIN Main.Tbl_System s"
          " ON s.Company = c.CompanyID WHERE c.CompanyID = 9"),
      QStringLiteral("%1:0"),
      // The settings window opens the sales module.
      QStringLiteral(
          "SELECT dbo.SP_Arm_SaveCompanySetting(9, '{\"showsale\": 1}', dbo.Fun_Arm_CompanyVersion(9))"),
      QStringLiteral("پیشین:1"), QStringLiteral("%1:1")}},
    {QStringLiteral("group company's modules"),
     {GroupCompany, QStringLiteral("SELECT dbo.Fun_Arm_CompanyVersion(9)"),
      QStringLiteral(
          "SELECT dbo.SP_Arm_SaveCompanySetting(9, jsonb_build_object('showasset', ('%2' = 'اولی')::int,"
          " 'showbudget', ('%2' = 'دومی')::int), %1)"),
      QStringLiteral(
          "SELECT CASE WHEN s.ShowAsset = 1 THEN 'اولی' WHEN s.ShowBudget = 1 THEN 'دومی' ELSE '-' END"
          " || ':' || c.NameCompany FROM Tbl_Main_DefineCompany c JOIN Main.Tbl_System s"
          " ON s.Company = c.CompanyID WHERE c.CompanyID = 9"),
      QStringLiteral("%1:پیشین"),
      // The company tree renames it.
      QStringLiteral("SELECT dbo.SP_Arm_SaveCompany(9, 0, '{\"namecompany\": \"نو\", \"typesabte\": 2}',"
                     " dbo.Fun_Arm_CompanyVersion(9))"),
      QStringLiteral("-:نو"), QStringLiteral("%1:نو")}},
};
} // namespace

class tst_RecordVersions : public QObject
{
    Q_OBJECT

    // sql as a user's own role: empty when it went through, else the server's message.
    static QString as(int user, const QString &sql)
    {
        const QString error = fConnectAs(1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql);
    }
    static QString versionAs(int user, const QString &sql) { return fValueAs(1, user, Password, sql); }
    // The late save's refusal, naming who saved first where the save's refusal names anyone.
    static QString refusedBy(const Guarded &g, const QString &user)
    {
        return g.refusal.contains(u"%1") ? g.refusal.arg(user) : g.refusal;
    }
    // The save's text, after its session's own statements when it has them.
    static QString saved(const Guarded &g, const QString &version, const QString &name)
    {
        return (g.session.isEmpty() ? QString() : g.session.arg(name) + u';') + g.save.arg(version, name);
    }
    // The save as a user's own role, in a session of its own; empty when it went through.
    static QString saveAs(int user, const Guarded &g, const QString &version, const QString &name)
    {
        if (g.session.isEmpty()) return as(user, saved(g, version, name));
        const QString error = fConnectAs(1, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const PgResult result = fExecText(QSqlDatabase::database(Connection::Main), saved(g, version, name));
        return result.ok() ? QString() : result.error();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        // Each module's rights once: a right two modules' saves ask stands in both lists.
        QList<int> rights = Rights + MainRights + ChartRights + LoanFundRights + SaleRights + ShopSaleRights + PayrollRights +
                            PayrollAndBackupRights + AssetRights + CostingRights + ClrRights + BuyRights +
                            ProductionRights + BudgetRights + TradeRights + AccountingRights +
                            StatementsRights;
        std::sort(rights.begin(), rights.end());
        rights.erase(std::unique(rights.begin(), rights.end()), rights.end());
        pAddUser(First, QStringLiteral("اول"), Password, rights);
        pAddUser(Second, QStringLiteral("دوم"), Password, rights);
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, rights, 2);
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void lateSave_data()
    {
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("import");
        for (auto it = Saves.cbegin(); it != Saves.cend(); ++it) {
            QTest::newRow(qPrintable(it.key() + QStringLiteral(": another user's save")))
                << it.key() << false;
            QTest::newRow(qPrintable(it.key() + QStringLiteral(": an import"))) << it.key() << true;
        }
    }
    // The second user saves, or runs an import over the record, after the first opened it: the first's save
    // is refused with who and when, and what the second wrote stays whole; read again, the first's save
    // goes through.
    void lateSave()
    {
        QFETCH(QString, save);
        QFETCH(bool, import);
        const Guarded g = Saves.value(save);
        pRestoreInstallation();
        QVERIFY(fRun(g.fixture));
        const QString opened = versionAs(First, g.version);
        if (import) {
            QString rows;
            QCOMPARE(fConnectAs(1, Second, Password), QString());
            QCOMPARE(fUserMessage(g.batch, {}, &rows), QString());
        } else {
            QCOMPARE(saveAs(Second, g, versionAs(Second, g.version), QStringLiteral("دومی")), QString());
        }
        const QString refusal = saveAs(First, g, opened, QStringLiteral("اولی"));
        QVERIFY2(refusal.startsWith(refusedBy(g, QStringLiteral("دوم"))), qPrintable(refusal));
        pRestoreInstallation();
        QCOMPARE(fValue(g.state), import ? g.batchState : g.saved.arg(QStringLiteral("دومی")));
        QCOMPARE(saveAs(First, g, versionAs(First, g.version), QStringLiteral("اولی")), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(g.state),
                 (import && !g.batchSaved.isEmpty() ? g.batchSaved : g.saved).arg(QStringLiteral("اولی")));
    }

    void racingSaves_data()
    {
        QTest::addColumn<QString>("save");
        for (auto it = Saves.cbegin(); it != Saves.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    // Two saves of one version at once: the second waits for the first's transaction, then is refused.
    void racingSaves()
    {
        QFETCH(QString, save);
        const Guarded g = Saves.value(save);
        pRestoreInstallation();
        QVERIFY(fRun(g.fixture));
        const QString opened = versionAs(First, g.version);
        pRestoreInstallation();
        const QString second =
            fSecondOfTwoSessions(saved(g, opened, QStringLiteral("اولی")),
                                 saved(g, opened, QStringLiteral("دومی")), First, Second, Password);
        QVERIFY2(second.contains(refusedBy(g, QStringLiteral("اول"))), qPrintable(second));
        QCOMPARE(fValue(g.state), g.saved.arg(QStringLiteral("اولی")));
    }

    // A user's own row, written at each log-in (the password's old form dropped), moves no version of the
    // user's groups: a log-in between the groups window's read and its save refuses nothing.
    void logInMovesNoGroups()
    {
        const Guarded g = Saves.value(QStringLiteral("user groups"));
        pRestoreInstallation();
        QVERIFY(fRun(g.fixture));
        const QString opened = versionAs(First, g.version);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET PassWord = NULL, PassWordCheck = NULL"
                                    " WHERE Company = 1 AND UserID = 40")));
        QCOMPARE(as(First, saved(g, opened, QStringLiteral("اولی"))), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(g.state), g.saved.arg(QStringLiteral("اولی")));
    }

    // A group company's version is read in its tree only.
    void companyVersionStaysInItsTree()
    {
        pRestoreInstallation();
        QVERIFY(fRun(GroupCompany));
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Arm_SaveCompanySetting(9, '{\"showsale\": 1}',"
                                    " dbo.Fun_Arm_CompanyVersion(9))")));
        const QString version = QStringLiteral("SELECT dbo.Fun_Arm_CompanyVersion(9)");
        QVERIFY(versionAs(Second, version).toInt() > 0);
        QCOMPARE(fValueAs(2, Stranger, Password, version), QStringLiteral("0"));
    }

    // A version is read only in the session's own company, and a user's role writes none itself.
    void versionsStayTheServers()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Saves.first().fixture));
        QCOMPARE(as(Second, QStringLiteral("UPDATE Main.Tbl_RecordVersion SET Version = 0")).isEmpty(),
                 false);
        QCOMPARE(as(Second, QStringLiteral("INSERT INTO Main.Tbl_RecordVersion VALUES ('fee.personnel', 1, "
                                           "'{000101}', 0)"))
                     .isEmpty(),
                 false);
        const QString version =
            QStringLiteral("SELECT Main.Fun_RecordVersion('fee.personnel', 1, ARRAY['000101'])");
        QVERIFY(versionAs(Second, version).toInt() > 0);
        QCOMPARE(fValueAs(2, Stranger, Password, version), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_RecordVersions)
#include "tst_recordversions.moc"
