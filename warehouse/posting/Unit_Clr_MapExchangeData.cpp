#include "posting/Unit_Clr_MapExchangeData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_TransferServer.h"

#include <QSet>
#include <QSqlQuery>

namespace {
struct MapLayout
{
    QString marker;
    QString fileName;
    QList<TransferField> fields;
    // The company's rows, one column per field, codes in place of keys.
    QString sendSql;
};

// The roles' rows of an item group, or of a service group and its services.
QList<TransferField> fMapRoleFields(bool services = false)
{
    QList<TransferField> fields{TransferField::integer("RecNo"), TransferField::string("CodeGroup", 40)};
    if (services) fields << TransferField::string("CodeService", 30);
    fields << QList<TransferField>{
        TransferField::integer("IndexTypeCostCenter"), TransferField::string("CodeCostCenter", 30),
        TransferField::string("CodeProject", 30), TransferField::boolean("IsCostAss")};
    for (int role = 1; role <= 14; ++role)
        fields << TransferField{QStringLiteral("CodeMoein%1").arg(role), TransferType::String, 10};
    fields << TransferField::integer("RegistryKey");
    return fields;
}

// The roles' account codes of a map row k, as columns.
QString fMapRoleCodes()
{
    QStringList codes;
    for (int role = 1; role <= 14; ++role)
        codes << QStringLiteral("(SELECT m.CodeMoein FROM Tbl_Acc_DefineMoein m WHERE m.Company = k.Company "
                                "AND m.RecNo = k.RNMoein%1)")
                     .arg(role);
    return codes.join(QStringLiteral(", "));
}

const MapLayout &fMapLayout(MapKind kind)
{
    static const MapLayout groups{
        QStringLiteral("Tbl_Clr_CellarKindMoein"), QStringLiteral("StoreTypeMoein.ts"), fMapRoleFields(), [] {
            return QStringLiteral(
                       "SELECT k.RecNo, g.CodeGroup, k.IndexTypeCostCenter, c.CodeCostCenter, "
                       "p.CodeProject, k.IsCostAss, %1, NULL FROM Tbl_Clr_CellarKindMoein k JOIN "
                       "Tbl_Clr_DefineGroupObject g ON g.Company = k.Company AND g.RecNo = k.RNGroup "
                       "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = k.Company AND c.RecNo = "
                       "k.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = k.Company AND "
                       "p.RecNo = k.RNProject WHERE k.Company = ? AND k.KindOfService = 1 ORDER BY k.RecNo")
                .arg(fMapRoleCodes());
        }()};
    static const MapLayout services{
        QStringLiteral("Tbl_Clr_CellarKindMoein"), QStringLiteral("ServiceTypeMoein.ts"),
        fMapRoleFields(true),
        QStringLiteral("SELECT k.RecNo, g.GroupCode, s.ServiceCode, k.IndexTypeCostCenter, c.CodeCostCenter, "
                       "p.CodeProject, k.IsCostAss, %1, NULL FROM Tbl_Clr_CellarKindMoein k JOIN "
                       "Sal.Tbl_GroupService g ON g.Company = k.Company AND g.RecNo = k.RNGroupService "
                       "LEFT JOIN Sal.Tbl_DefineService s ON s.Company = k.Company AND s.RecNo = "
                       "nullif(k.RNService, 0) LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = k.Company "
                       "AND c.RecNo = k.RNCostCenter LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = "
                       "k.Company AND p.RecNo = k.RNProject WHERE k.Company = ? AND k.KindOfService = 2 "
                       "ORDER BY k.RecNo")
            .arg(fMapRoleCodes())};
    static const MapLayout fixed{
        QStringLiteral("Tbl_Clr_DefineFixMoein"),
        QStringLiteral("StoreMoein.ts"),
        {TransferField::integer("RecNo"), TransferField::string("NameFix", 150),
         TransferField::string("CodeMoein", 10), TransferField::integer("RegistryKey")},
        QStringLiteral(
            "SELECT f.RecNo, f.NameFix, m.CodeMoein, NULL FROM Tbl_Clr_DefineFixMoein f LEFT JOIN "
            "Tbl_Acc_DefineMoein m ON m.Company = f.Company AND m.RecNo = f.RNMoein WHERE f.Company = ? "
            "ORDER BY f.RecNo")};
    static const MapLayout consumption{
        QStringLiteral("Tbl_Clr_WasterMoein"),
        QStringLiteral("ExpenditureMoein.ts"),
        {TransferField::integer("RecNo"), TransferField::string("CodeKind", 20),
         TransferField::string("CodeCostCenter", 30), TransferField::string("CodeProject", 30),
         TransferField::string("CodeGroup", 40), TransferField::string("CodeObject", 50),
         TransferField::string("CodeMoein", 10), TransferField::integer("IndexLevel"),
         TransferField::integer("TypeWaster"), TransferField::integer("RegistryKey")},
        QStringLiteral(
            "SELECT w.RecNo, k.CodeKind, c.CodeCostCenter, p.CodeProject, g.CodeGroup, o.CodeObject, "
            "m.CodeMoein, w.IndexLevel, w.TypeWaster, NULL FROM Tbl_Clr_WasterMoein w JOIN "
            "Tbl_Clr_DefineCellarKind k ON k.Company = w.Company AND k.RecNo = w.RNKind LEFT JOIN "
            "Tbl_Acc_DefineCostCenter c ON c.Company = w.Company AND c.RecNo = w.RNCostCenter LEFT JOIN "
            "Tbl_Acc_DefineProject p ON p.Company = w.Company AND p.RecNo = w.RNProject LEFT JOIN "
            "Tbl_Clr_DefineGroupObject g ON g.Company = w.Company AND g.RecNo = w.RNGroup LEFT JOIN "
            "Tbl_Clr_DefineObject o ON o.Company = w.Company AND o.RecNo = w.RNObject LEFT JOIN "
            "Tbl_Acc_DefineMoein m ON m.Company = w.Company AND m.RecNo = w.RNMoein WHERE w.Company = ? "
            "ORDER BY w.RecNo")};
    return kind == MapKind::Groups     ? groups
           : kind == MapKind::Services ? services
           : kind == MapKind::Fixed    ? fixed
                                       : consumption;
}

// The local key of a code in a table, 0 for an empty code, -1 when the code names nothing here.
int fMapLocalKey(const QString &table, const QString &codeField, const QString &code)
{
    if (code.isEmpty()) return 0;
    const QString key =
        fSqlValue(QStringLiteral("SELECT RecNo FROM %1 WHERE Company = ? AND %2 = ?").arg(table, codeField),
                  {Session.CompanyCode, code});
    return key.isEmpty() ? -1 : key.toInt();
}

QVariant fMapKey(int key)
{
    return key > 0 ? QVariant(key) : QVariant();
}

struct MapReference
{
    const char *field;
    const char *table;
    const char *codeField;
    QString word;
};

// One row of a received map, written or refused with its reason.
ExchangeLine fTakeMapRow(MapKind kind, const TransferTable &file, const QVariantList &row, int registryKey)
{
    ExchangeLine line;
    QHash<QString, int> keys;
    QStringList missing;
    QList<MapReference> references{{"CodeMoein", "Tbl_Acc_DefineMoein", "CodeMoein", QStringLiteral("معین")}};
    const bool roles = kind == MapKind::Groups || kind == MapKind::Services;
    if (roles) {
        references = {
            kind == MapKind::Services
                ? MapReference{"CodeGroup", "Sal.Tbl_GroupService", "GroupCode", QStringLiteral("گروه خدمات")}
                : MapReference{"CodeGroup", "Tbl_Clr_DefineGroupObject", "CodeGroup",
                               QStringLiteral("گروه کالا")},
            {"CodeCostCenter", "Tbl_Acc_DefineCostCenter", "CodeCostCenter", QStringLiteral("مرکز مسئولیت")},
            {"CodeProject", "Tbl_Acc_DefineProject", "CodeProject", QStringLiteral("فعالیت")}};
        for (int role = 1; role <= 14; ++role)
            references << MapReference{nullptr, "Tbl_Acc_DefineMoein", "CodeMoein", QStringLiteral("معین")};
        if (kind == MapKind::Services)
            references << MapReference{"CodeService", "Sal.Tbl_DefineService", "ServiceCode",
                                       QStringLiteral("خدمت")};
    } else if (kind == MapKind::Consumption) {
        references = {
            {"CodeKind", "Tbl_Clr_DefineCellarKind", "CodeKind", QStringLiteral("نوع موجودی")},
            {"CodeCostCenter", "Tbl_Acc_DefineCostCenter", "CodeCostCenter", QStringLiteral("مرکز مسئولیت")},
            {"CodeProject", "Tbl_Acc_DefineProject", "CodeProject", QStringLiteral("فعالیت")},
            {"CodeGroup", "Tbl_Clr_DefineGroupObject", "CodeGroup", QStringLiteral("گروه کالا")},
            {"CodeObject", "Tbl_Clr_DefineObject", "CodeObject", QStringLiteral("کالا")},
            {"CodeMoein", "Tbl_Acc_DefineMoein", "CodeMoein", QStringLiteral("معین")}};
    }
    int role = 0;
    for (const MapReference &r : references) {
        const QString field = r.field ? QLatin1String(r.field) : QStringLiteral("CodeMoein%1").arg(++role);
        const QString code = file.text(row, field).trimmed();
        const int key = fMapLocalKey(QLatin1String(r.table), QLatin1String(r.codeField), code);
        if (key < 0) missing << QStringLiteral("%1 \"%2\" یافت نشد.").arg(r.word, code);
        keys.insert(field, key);
    }
    const int sender = file.value(row, QStringLiteral("RecNo")).toInt();
    if (roles && keys.value(QStringLiteral("CodeGroup")) <= 0)
        missing << QStringLiteral("%1 \"%2\" یافت نشد.")
                       .arg(kind == MapKind::Services ? QStringLiteral("گروه خدمات")
                                                      : QStringLiteral("گروه کالا"),
                            file.text(row, QStringLiteral("CodeGroup")));
    if (kind == MapKind::Consumption && keys.value(QStringLiteral("CodeKind")) <= 0)
        missing
            << QStringLiteral("نوع موجودی \"%1\" یافت نشد.").arg(file.text(row, QStringLiteral("CodeKind")));
    missing.removeDuplicates();
    if (!missing.isEmpty()) {
        line.reason = missing.join(u' ');
        line.text = line.reason;
        return line;
    }
    const QLatin1String table(roles                    ? "Tbl_Clr_CellarKindMoein"
                              : kind == MapKind::Fixed ? "Tbl_Clr_DefineFixMoein"
                                                       : "Tbl_Clr_WasterMoein");
    try {
        TransactionScope rowScope;
        int local =
            fSqlValue(
                QStringLiteral("SELECT RecNo FROM %1 WHERE Company = ? AND RefMaster = ? AND RegistryKey = ?")
                    .arg(table),
                {Session.CompanyCode, sender, registryKey})
                .toInt();
        const bool added = local == 0;
        if (added) {
            local = fSqlValue(QStringLiteral("SELECT Main.Fun_TakeKeys(?, 'dbo', ?)"),
                              {Session.CompanyCode, QString(table)})
                        .toInt();
            if (roles)
                // With what tells the row apart (group, service, type, cost centre, activity), so that a cost
                // centre's row never meets the group's own row on the way in.
                pExecSQL(
                    QStringLiteral("INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, %1, "
                                   "RNService, RNCostCenter, RNProject, IndexTypeCostCenter, RefMaster, "
                                   "RegistryKey) VALUES (?, ?, ?, ?, CASE WHEN ?::integer = 2 THEN "
                                   "?::integer END, ?, ?, ?, ?, ?)")
                        .arg(kind == MapKind::Services ? QStringLiteral("RNGroupService")
                                                       : QStringLiteral("RNGroup")),
                    {local, Session.CompanyCode, kind == MapKind::Services ? 2 : 1,
                     keys.value(QStringLiteral("CodeGroup")), kind == MapKind::Services ? 2 : 1,
                     keys.value(QStringLiteral("CodeService")),
                     fMapKey(keys.value(QStringLiteral("CodeCostCenter"))),
                     fMapKey(keys.value(QStringLiteral("CodeProject"))),
                     file.value(row, QStringLiteral("IndexTypeCostCenter")), sender, registryKey});
            else if (kind == MapKind::Fixed)
                pExecSQL(
                    QStringLiteral("INSERT INTO Tbl_Clr_DefineFixMoein (RecNo, Company, NameFix, RefMaster, "
                                   "RegistryKey) VALUES (?, ?, ?, ?, ?)"),
                    {local, Session.CompanyCode, file.text(row, QStringLiteral("NameFix")), sender,
                     registryKey});
            else
                pExecSQL(
                    QStringLiteral(
                        "INSERT INTO Tbl_Clr_WasterMoein (RecNo, Company, RNKind, IndexLevel, TypeWaster, "
                        "RefMaster, RegistryKey) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {local, Session.CompanyCode, keys.value(QStringLiteral("CodeKind")),
                     file.value(row, QStringLiteral("IndexLevel")),
                     file.value(row, QStringLiteral("TypeWaster")), sender, registryKey});
        }
        if (roles) {
            QStringList sets;
            QVariantList values{keys.value(QStringLiteral("CodeGroup")),
                                keys.value(QStringLiteral("CodeService")),
                                fMapKey(keys.value(QStringLiteral("CodeCostCenter"))),
                                fMapKey(keys.value(QStringLiteral("CodeProject"))),
                                file.value(row, QStringLiteral("IndexTypeCostCenter")),
                                file.value(row, QStringLiteral("IsCostAss")).toBool() ? 1 : 0};
            for (int r = 1; r <= 14; ++r) {
                sets << QStringLiteral("RNMoein%1 = ?").arg(r);
                values << fMapKey(keys.value(QStringLiteral("CodeMoein%1").arg(r)));
            }
            values << Session.CompanyCode << local;
            pExecSQL(QStringLiteral(
                         "UPDATE Tbl_Clr_CellarKindMoein SET %2 = ?, RNService = CASE WHEN KindOfService = 2 "
                         "THEN ?::integer END, RNCostCenter = ?, RNProject = ?, IndexTypeCostCenter = ?, "
                         "IsCostAss = ?, %1 WHERE Company = ? AND RecNo = ?")
                         .arg(sets.join(QStringLiteral(", ")), kind == MapKind::Services
                                                                   ? QStringLiteral("RNGroupService")
                                                                   : QStringLiteral("RNGroup")),
                     values);
        } else if (kind == MapKind::Fixed) {
            pExecSQL(QStringLiteral(
                         "UPDATE Tbl_Clr_DefineFixMoein SET NameFix = ?, RNMoein = ? WHERE Company = ? AND "
                         "RecNo = ?"),
                     {file.text(row, QStringLiteral("NameFix")),
                      fMapKey(keys.value(QStringLiteral("CodeMoein"))), Session.CompanyCode, local});
        } else {
            pExecSQL(
                QStringLiteral(
                    "UPDATE Tbl_Clr_WasterMoein SET RNKind = ?, RNCostCenter = ?, RNProject = ?, RNGroup = "
                    "?, RNObject = ?, RNMoein = ?, IndexLevel = ?, TypeWaster = ? WHERE Company = ? AND "
                    "RecNo = ?"),
                {keys.value(QStringLiteral("CodeKind")),
                 fMapKey(keys.value(QStringLiteral("CodeCostCenter"))),
                 fMapKey(keys.value(QStringLiteral("CodeProject"))),
                 fMapKey(keys.value(QStringLiteral("CodeGroup"))),
                 fMapKey(keys.value(QStringLiteral("CodeObject"))),
                 fMapKey(keys.value(QStringLiteral("CodeMoein"))),
                 file.value(row, QStringLiteral("IndexLevel")), file.value(row, QStringLiteral("TypeWaster")),
                 Session.CompanyCode, local});
        }
        rowScope.commit();
        line.ok = true;
        line.text = added ? QStringLiteral("با موفقیت اضافه شد.") : QStringLiteral("با موفقیت ویرایش شد.");
    } catch (const SqlError &e) {
        line.reason = e.text;
        line.text = e.text;
    }
    return line;
}
} // namespace

QString fMapFileName(MapKind kind)
{
    return fMapLayout(kind).fileName;
}

QString fSendMap(MapKind kind, const QString &path)
{
    const MapLayout &layout = fMapLayout(kind);
    TransferTable file;
    file.marker = layout.marker;
    file.fields = layout.fields;
    try {
        pStampSender(file);
        QSqlQuery q = fOpenQuery(layout.sendSql, {Session.CompanyCode});
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < layout.fields.size(); ++i) {
                const TransferField &f = layout.fields.at(i);
                if (f.name == QLatin1String("RegistryKey"))
                    row << QVariant(Session.TransferRegistryKey.toInt());
                else if (q.value(i).isNull())
                    row << QVariant();
                else if (f.type == TransferType::Boolean)
                    row << QVariant(q.value(i).toInt() != 0);
                else if (f.type == TransferType::String)
                    row << QVariant(q.value(i).toString());
                else
                    row << QVariant(q.value(i).toInt());
            }
            file.rows << row;
        }
    } catch (const SqlError &e) {
        return e.text;
    }
    return fWriteTransferFile(path, file);
}

ExchangeReceipt fReceiveMap(MapKind kind, const QString &path)
{
    ExchangeReceipt receipt;
    TransferTable file;
    file.marker = fMapLayout(kind).marker;
    file.fields = fMapLayout(kind).fields;
    if (const QString error = fReadTransferFile(path, file); !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    if (const QString error = fTransferSenderError(file); !error.isEmpty()) {
        receipt.error = error;
        return receipt;
    }
    QSet<int> senders;
    for (const QVariantList &row : file.rows) {
        const int key = file.value(row, QStringLiteral("RecNo")).toInt();
        if (key <= 0 || senders.contains(key)) {
            receipt.error = QStringLiteral("کلید یا کد تکراری یا نامعتبر در فایل انتقال: %1").arg(key);
            return receipt;
        }
        senders.insert(key);
    }
    const int registryKey = fTransferSettings().registryKey;
    // Rows are added under keys of this server's counter, which rows written with keys of their own (the
    // default fixed roles) may have passed.
    pManageDuplicatePK(QStringLiteral("dbo"), fMapLayout(kind).marker);
    try {
        TransactionScope transaction;
        for (const QVariantList &row : file.rows) {
            const ExchangeLine line = fTakeMapRow(kind, file, row, registryKey);
            receipt.lines << line;
            ++(line.ok ? receipt.success : receipt.failure);
        }
        transaction.commit();
    } catch (const SqlError &e) {
        receipt.error = e.text;
        receipt.lines.clear();
        receipt.success = receipt.failure = 0;
    }
    return receipt;
}
