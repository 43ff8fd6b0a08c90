#pragma once

// What the car workshop tests share: companies 1 and 2 with their fiscal year 1403, a car model, goods,
// a service, warehouses, customers, a sale invoice form of a sale process, the workshop's catalogue, and a
// reception as the save takes it. Header only, as the support headers are.

#include "../sales/documents/SaleDocumentTestData.h"
#include "UserRoles.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace CarTestData {
inline const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // the workshop's clerk: its windows' rights, the invoice process, the deliveries
constexpr int Viewer = 6;   // may open the workshop's windows, change nothing
constexpr int Stranger = 4; // the clerk of company 2

// Company 1: car model 9 (group 30), goods 1 and 2, service 5; warehouses 500 and 502; customers 100
// (persona 7) and 101 (persona 8); contractor 40 (persona 8); invoice form 20 (kind 3001) of process 1, which
// the clerk may enter and confirm; accessories 1 and 2; visit reasons 1 (plain), 2 (every 5,000 km) and 3
// (every 180 days). Company 2: customer 200, car model 9, contractor 41.
inline const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple) VALUES (1, 101, 'عدد') ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
    " (1, 1, '1001', 'فیلتر روغن', 101), (2, 1, '1002', 'روغن موتور', 101), (9, 1, '9001', 'سمند', 101),"
    " (9, 2, '9001', 'پژو', 101);"
    "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
    " (30, 1, 0, '30', 'سواری');"
    "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 9, 30);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'تعویض روغن', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار قطعات', '001', 1, 0), (502, 1, '103', 'انبار دوم', '003', 1, 0);"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
    " VALUES (2, 1, '2', 'کالا', 0);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2), (2, 1, 502, "
    "2);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
    " (1, 7, 'P7', 'علی'), (1, 8, 'P8', 'رضا'), (2, 9, 'P9', 'حسن');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, RNPersona)"
    " VALUES (1, 100, '100', 1, 7, 7), (1, 101, '101', 1, 8, 8), (2, 200, '200', 1, 9, 9);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar)"
    " VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (1, 1, 'P1', 'فروش خدمات', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES (1, 1, 1, "
    "20, 1, 1);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit,"
    " IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, c, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[500, 502]) c,"
    " unnest(ARRAY[3, 6]) u;"
    "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001' WHERE Company = 1 AND IndexKind = 1124;"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona) VALUES (1, 40, '40', 8),"
    " (2, 41, '41', 9);"
    "INSERT INTO Car.Tbl_Accessories (RecNo, NameAccessories) VALUES (1, 'زاپاس'), (2, 'جک');"
    "INSERT INTO Car.Tbl_ReferReason (RecNo, ReferDes, SCheck, TypeDes, AfterShow) VALUES"
    " (1, 'صدای موتور', 0, NULL, NULL), (2, 'سرویس دوره ای', 1, 2, 5000), (3, 'بازدید فنی', 1, 1, 180);");

// The rights of the clerk: the workshop's, and the sale and delivery rights its invoices need.
inline const QList<int> ClerkRights{7502, 7503, 7504, 7506, 7507, 7508, 7510, 7511, 7512,
                                    7514, 7515, 1124, 1125, 1126, 1127, 3183, 3184, 3341};

// A reception of company 1's customer 100 and car 9, chassis "CH1", 12,000 km on 1403/03/01, with the
// visit reason 1; changes laid over it by column name.
inline QJsonObject fReception(const QVariantMap &changes = {})
{
    QVariantMap r{{"RecNo", 0},
                  {"AddmissionDate", "1403/03/01"},
                  {"DeliveryDate", "1403/03/02"},
                  {"ChasisNo", "CH1"},
                  {"NoMotor", "M1"},
                  {"NoPlaqueCar", "12ب345"},
                  {"RefCar", 9},
                  {"kiloMeterCar", 12000},
                  {"FualQuantityPercent", 50},
                  {"FirstName", "علی"},
                  {"LastName", "رضایی"},
                  {"NationalCode", "0012345678"},
                  {"Mobile_Tell", "0912"},
                  {"MemberShipNo", 100},
                  {"GearBox", 0}};
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        r.insert(it.key(), it.value());
    return QJsonObject::fromVariantMap(r);
}

inline QString fJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Saves a reception on the main connection (as its role), a stored one with its version as read now:
// "saved <RecNo>", or the server's message.
inline QString
fSaveReception(const QJsonObject &header, const QString &reasons = QStringLiteral("{1}"),
               const QString &accessories = QStringLiteral("[{\"RefAccessories\": 1, \"Active\": 1}]"))
{
    QString recNo;
    const QString error = UserRoles::fUserMessage(
        QStringLiteral(
            "SELECT Car.SP_SaveReception(?::jsonb, ?::jsonb, ?::integer[], 1, Main.Fun_RecordVersion("
            "'car.reception', 1, ARRAY[?::jsonb ->> 'RecNo']))"),
        {fJson(header), accessories, reasons, fJson(header)}, &recNo);
    return error.isEmpty() ? QStringLiteral("saved ") + recNo : error;
}

inline void pCreate()
{
    SaleDocumentTestData::pCreateDatabase();
    QVERIFY(UserRoles::fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                            SaleDocumentTestData::CustomerGroups + Fixture));
    UserRoles::pAddUser(Clerk, QStringLiteral("پذیرش"), Password, ClerkRights);
    UserRoles::pAddUser(Viewer, QStringLiteral("بیننده"), Password, {});
    UserRoles::pAddUser(Stranger, QStringLiteral("پذیرش دیگر"), Password, ClerkRights, 2);
}

// A car invoice of a reception: a new temporary invoice of customer `customer` with referral number
// `serial` saved through the sale save on sale form `form` with rows (item, quantity, warehouse; item 5 a
// service, done by contractor `contractor`, 0 none) and the factors chosen, then bound to the reception as
// the car invoice window does, in one transaction: "saved <RecNo>" or the refusal.
inline QString fSaveInvoice(int reception, int customer, const QList<std::tuple<int, QString, int>> &rows,
                            int kind = 2, int contractor = 40, int serial = 7, int form = 20,
                            const std::optional<QList<SaleFactorChoice>> &choices = std::nullopt)
{
    QList<QVariantMap> lines;
    int row = 0;
    for (const auto &[item, qty, cellar] : rows) {
        QVariantMap line =
            SaleDocumentTestData::fLine(++row, item, qty, QStringLiteral("1000"), item == 5 ? 2 : 1);
        if (cellar) line.insert(QStringLiteral("RNCellar"), cellar);
        if (item == 5 && contractor != 0) line.insert(QStringLiteral("DRefSeller"), contractor);
        lines << line;
    }
    const QVariantMap header =
        SaleDocumentTestData::fHeader({{QStringLiteral("RefCustomer"), customer},
                                       {QStringLiteral("RefGroupCustomer"), 2},
                                       {QStringLiteral("SerialNo"), serial},
                                       {QStringLiteral("RefForm"), form},
                                       {QStringLiteral("Accept"), QStringList{"ZeroPrice"}}},
                                      QStringLiteral("1403/03/05"));
    QString outcome;
    try {
        TransactionScope scope;
        const SaleSavedDocument saved = SaleDocumentsData::fSave(header, lines, choices);
        pExecSQL(QStringLiteral("SELECT Car.SP_SaveInvoiceLink(?, ?, ?, NULL, Main.Fun_RecordVersion("
                                "'sal.document', Main.Fun_SessionCompany(), ARRAY[?::text]))"),
                 {saved.RecNo, reception, kind, saved.RecNo});
        scope.commit();
        outcome = QStringLiteral("saved %1").arg(saved.RecNo);
    } catch (const SaleDocumentRefused &refused) {
        outcome = refused.text;
    } catch (const SqlError &error) {
        // The server's own message, without its severity and context.
        outcome = error.text.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
        outcome =
            outcome.section(QStringLiteral("(P0001)"), 0, 0).section(QStringLiteral("QPSQL"), 0, 0).trimmed();
    }
    return outcome;
}
// No receptions, invoices, sale or warehouse documents.
inline const QString Clear =
    QStringLiteral("DELETE FROM Car.Tbl_Invoice; DELETE FROM Car.Tbl_HeadAcceptingOperations;"
                   "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
                   "Tbl_Clr_HeadDocument;"
                   "DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Sal.Tbl_DetailBelong; DELETE FROM "
                   "Sal.Tbl_DetailDocument;"
                   "DELETE FROM Sal.Tbl_HeadDocument;");
} // namespace CarTestData
