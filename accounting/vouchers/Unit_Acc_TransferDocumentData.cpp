#include "vouchers/Unit_Acc_TransferDocumentData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

const QString TransferHeadFile = QStringLiteral("Head.cds");

namespace {
const QString TransferDetailFile = QStringLiteral("Detail.cds");
const QString TransferFormalFile = QStringLiteral("Formal.cds");
const QString InvalidTransferFile = QStringLiteral("ساختار فایل انتقال معتبر نیست.");
const QString TransferFailure = QStringLiteral("خطا در اجرای دستورات هنگام انتقال");
constexpr int TransferAmountSize = 40; // an amount as exact text

TransferField fTransferInt(const char *name)
{
    return {QLatin1String(name), TransferType::Integer, 0};
}
TransferField fTransferText(const char *name, int size)
{
    return {QLatin1String(name), TransferType::String, size};
}

QList<TransferField> fHeadFields()
{
    return {fTransferInt("RecNo"),
            fTransferInt("DocumentNo"),
            fTransferText("FiscalYear", 10),
            fTransferText("DocumentDate", 10),
            fTransferText("DocumentDes", 500),
            fTransferInt("AdvertNo"),
            fTransferInt("DaysNo"),
            fTransferInt("CodeDocumentSpecies"),
            fTransferInt("DocumentStateNo"),
            fTransferInt("Attach"),
            fTransferText("Tot", TransferAmountSize),
            fTransferText("VTot", TransferAmountSize),
            fTransferInt("SystemDocument"),
            fTransferInt("SeconderID"),
            fTransferInt("IssuantID"),
            fTransferInt("BuildID"),
            fTransferInt("RNArm")};
}

// The references of a line in the file's order, each with the detail kind (token) that allows it.
struct LineReference
{
    const char *field;
    int kind;
};
constexpr LineReference TransferReferences[] = {{"RNMoein", 0},
                                                {"RNPersona", 2},
                                                {"RNCostcenter", 4},
                                                {"RNProject", 5},
                                                {"RNOther", 1},
                                                {"RNCompany", 3},
                                                {"RNCredibility", 6},
                                                {"RNAccountBank", 7},
                                                {"RNValuta", 8},
                                                {"RNCellar", 9},
                                                {"RNAsset", 10},
                                                {"RNCash", 11},
                                                {"RNSaleGroupObject", 12},
                                                {"RNSaleGroupCustomer", 13}};

QList<TransferField> fDetailFields()
{
    QList<TransferField> f{fTransferInt("Row"),
                           fTransferText("CodeMoein", 50),
                           fTransferText("CodeFormal", 50),
                           fTransferText("CodeCostCenter", 50),
                           fTransferText("CodeProject", 50),
                           fTransferText("Des", 500),
                           fTransferText("Debtor", TransferAmountSize),
                           fTransferText("Creditor", TransferAmountSize),
                           fTransferText("CodeValuta", 50),
                           fTransferText("VDebtor", TransferAmountSize),
                           fTransferText("VCreditor", TransferAmountSize),
                           fTransferInt("RefRecNo"),
                           fTransferText("DateDetection", 10),
                           fTransferText("NoDetection", 30),
                           fTransferInt("DRNArm")};
    for (const LineReference &r : TransferReferences)
        f << fTransferInt(r.field);
    f << fTransferInt("RNGroupFormal") << fTransferInt("RNGRoupCostFormal")
      << fTransferInt("RNGRoupProjectFormal") << fTransferText("CurEqualRate", TransferAmountSize);
    return f;
}

QList<TransferField> fFormalFields()
{
    QList<TransferField> f{fTransferInt("RecNo"),
                           fTransferText("Code", 50),
                           fTransferText("Name", 500),
                           fTransferInt("Int1"),
                           {QStringLiteral("Active"), TransferType::Boolean, 0},
                           fTransferText("Str", 500),
                           fTransferInt("StateFormal")};
    for (int i = 1; i <= 11; ++i)
        f << TransferField{QStringLiteral("Str%1").arg(i), TransferType::String, 500};
    f << fTransferInt("Init1") << fTransferInt("RefGroup") << fTransferInt("RefTotal")
      << fTransferInt("Parent") << fTransferText("FormalType", 20) << fTransferText("Router", 255)
      << fTransferInt("TTMS_Ostan") << fTransferInt("TTMS_Shahr")
      << TransferField{QStringLiteral("KindPersona"), TransferType::SmallInt, 0};
    return f;
}

// A column carried in a field; cast names the column's type where a text field carries a number.
struct FormalColumn
{
    const char *column;
    const char *field;
    const char *cast = nullptr;
};

// A column that names a definition of another kind, received earlier in the run.
struct FormalParent
{
    const char *column;
    const char *field;
    int kind;
};

// One kind of definition: its table, the columns carried (the first one matches a received row to a local
// one) and the definitions of other kinds it names.
struct FormalMember
{
    int kind;
    const char *caption;
    const char *table;
    bool detail; // a detail account: its code is unique over all kinds (View_Acc_ListFormal)
    QList<FormalColumn> columns;
    QList<FormalParent> parents = {};
};

const QList<FormalMember> &fTransferMembers()
{
    static const QList<FormalMember> members{
        {100,
         "گروه",
         "Tbl_Acc_DefineGroup",
         false,
         {{"CodeGroup", "Code"}, {"NameGroup", "Name"}, {"TypeAccount", "Int1"}}},
        {101,
         "کل",
         "Tbl_Acc_DefineTotal",
         false,
         {{"CodeTotal", "Code"}, {"NameTotal", "Name"}, {"EssenceAccount", "Int1"}, {"Active", "Active"}},
         {{"RefGroup", "RefGroup", 100}}},
        {102,
         "معین",
         "Tbl_Acc_DefineMoein",
         false,
         {{"CodeMoein", "Code"},
          {"NameMoein", "Name"},
          {"EssenceAccount", "Int1"},
          {"Formal", "Str1"},
          {"Active", "Active"}},
         {{"RefTotal", "RefTotal", 101}}},
        {1,
         "سایر",
         "Tbl_Acc_DefineOther",
         true,
         {{"CodeOther", "Code"}, {"NameOther", "Name"}, {"Active", "Active"}}},
        {2,
         "اشخاص",
         "Tbl_Acc_DefinePersona",
         true,
         {{"CodePersona", "Code"},
          {"Caption", "Str1"},
          {"NamePersona", "Str2"},
          {"FamilyPersona", "Str3"},
          {"LatinNamePersona", "Str4"},
          {"PostalCode", "Str5"},
          {"LatinFamilyPersona", "Str6"},
          {"Address", "Str7"},
          {"NationalCode", "Str8"},
          {"Tel", "Str9"},
          {"Mobile", "Str10"},
          {"Email", "Str11"},
          {"Active", "Active"},
          {"TTMS_Ostan", "TTMS_Ostan"},
          {"TTMS_Shahr", "TTMS_Shahr"},
          {"KindPersona", "KindPersona"}}},
        {3,
         "شرکتها",
         "Tbl_Acc_DefineCompany",
         true,
         {{"CodeCompany", "Code"},
          {"Caption", "Str1"},
          {"NameCompany", "Str2"},
          {"TypeCompany", "Int1"},
          {"CodeEconomic", "Str3"},
          {"NameSummary", "Str4"},
          {"LatinCaption", "Str5"},
          {"LatinNameCompany", "Str6"},
          {"Address", "Str7"},
          {"NationalCode", "Str8"},
          {"RegisterNo", "Str9"},
          {"PostalCode", "Str10"},
          {"Active", "Active"},
          {"TTMS_Ostan", "TTMS_Ostan"},
          {"TTMS_Shahr", "TTMS_Shahr"},
          {"KindPersona", "KindPersona"}}},
        {4,
         "مرکز مسئولیت",
         "Tbl_Acc_DefineCostCenter",
         true,
         {{"CodeCostCenter", "Code"},
          {"NameCostCenter", "Name"},
          {"IndexTypeCostCenter", "Int1"},
          {"Active", "Active"}}},
        {5,
         "فعالیت",
         "Tbl_Acc_DefineProject",
         true,
         {{"CodeProject", "Code"}, {"NameProject", "Name"}, {"NameLatin", "Str1"}, {"Active", "Active"}}},
        {6,
         "اعتبارات اسنادی",
         "Tbl_Acc_DefineCredibility",
         true,
         {{"CodeCredibility", "Code"}, {"NameCredibility", "Name"}, {"Active", "Active"}}},
        {8,
         "ارز",
         "Tbl_Acc_DefineValuta",
         true,
         {{"CodeFormal", "Code"},
          {"NameValuta", "Name"},
          {"CodeValuta", "Str1"},
          {"NameLatin", "Str2"},
          {"Country", "Str3"},
          {"Alpha", "Str4"},
          {"Active", "Active"}}},
        {10,
         "اموال و دارایی ثابت",
         "Tbl_Acc_DefineAsset",
         true,
         {{"CodeAsset", "Code"}, {"NameAsset", "Name"}, {"NoAsset", "Str1"}, {"Active", "Active"}}},
        // Species, banks and branches have no code of their own: their unique name (a branch its code)
        // matches them.
        {103,
         "انواع سند",
         "Tbl_Acc_DefineDocumentSpecies",
         false,
         {{"NameDocumentSpecies", "Name"}, {"NoDelete", "Int1"}}},
        {31, "بانکها", "Tbl_Acc_DefineBank", false, {{"NameBank", "Str1"}, {"NameLatinBank", "Str2"}}},
        {32,
         "شعب بانک",
         "Tbl_Acc_DefineArm",
         false,
         {{"CodeArm", "Code"},
          {"NameArm", "Str2"},
          {"NameLatinArm", "Str3"},
          {"TelArm", "Str4"},
          {"AddressArm", "Str5"}},
         {{"RefBank", "Str1", 31}}},
        // The account's currency travels too, so the account keeps it here.
        {7,
         "حسابهای بانکی",
         "Tbl_Acc_DefineAccountBank",
         true,
         {{"CodeAccount", "Str2"},
          {"NumberAccount", "Str3"},
          {"TypeAccount", "Str4", "integer"},
          {"TermRemoval", "Str5"},
          {"DateOpen", "Str6"},
          {"CodeValuta", "Str7"},
          {"DateVariance", "Str8"},
          {"RateValuta", "Str9", "numeric"},
          {"Active", "Active"},
          {"IndexInvoice", "Str10", "integer"}},
         {{"RefArm", "Str1", 32}, {"RNValuta", "Int1", 8}}},
    };
    return members;
}

// The SQL expression that reads a column as its file field's type.
QString fTransferReadAs(const QString &column, TransferType type)
{
    switch (type) {
    case TransferType::String:
        return column + QStringLiteral("::text");
    case TransferType::Boolean:
        return QStringLiteral("(") + column + QStringLiteral(" <> 0)");
    default:
        return column + QStringLiteral("::integer");
    }
}

QVariant fTransferValue(const QSqlQuery &q, int column, TransferType type)
{
    const QVariant v = q.value(column);
    if (v.isNull()) return {};
    switch (type) {
    case TransferType::String:
        return v.toString();
    case TransferType::Boolean:
        return v.toBool();
    default:
        return v.toInt();
    }
}

// Rows of the query, one value per field in the field order; sql reads the fields in that order.
QList<QVariantList> fTransferRows(const QString &sql, const QVariantList &values,
                                  const QList<TransferField> &fields)
{
    QSqlQuery q = fOpenQuery(sql, values);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < fields.size(); ++i)
            row << fTransferValue(q, i, fields.at(i).type);
        rows << row;
    }
    return rows;
}

void pTransferSetSender(TransferTable &table)
{
    table.senderServer = Session.MainServerName;
    table.senderDatabase = fSqlValue(QStringLiteral("SELECT current_database()"));
    table.senderCompany = Session.CompanyCode;
}

QList<QVariantList> fFormalRows(const FormalMember &m, const QList<TransferField> &fields)
{
    // Every field read, the ones the member does not carry as NULL, in the file's order.
    QStringList select;
    for (const TransferField &f : fields) {
        QString column;
        if (f.name == QLatin1String("RecNo"))
            column = QStringLiteral("RecNo");
        else if (f.name == QLatin1String("StateFormal"))
            column = QString::number(m.kind);
        for (const FormalParent &p : m.parents)
            if (f.name == QLatin1String(p.field)) column = QLatin1String(p.column);
        for (const FormalColumn &c : m.columns)
            if (f.name == QLatin1String(c.field)) column = QLatin1String(c.column);
        select << (column.isEmpty() ? QStringLiteral("NULL") : fTransferReadAs(column, f.type));
    }
    return fTransferRows(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + QLatin1String(m.table) +
                             QStringLiteral(" WHERE Company = ? ORDER BY RecNo"),
                         {Session.CompanyCode}, fields);
}

} // namespace

QString fTransferAt(const TransferTable &t, const QVariantList &row, const char *field)
{
    return row.value(t.fieldIndex(QLatin1String(field))).toString();
}
QVariant fTransferValueAt(const TransferTable &t, const QVariantList &row, const QString &field)
{
    return row.value(t.fieldIndex(field));
}
int fTransferIntAt(const TransferTable &t, const QVariantList &row, const char *field)
{
    return row.value(t.fieldIndex(QLatin1String(field))).toInt();
}

namespace {
bool fSameSender(const TransferTable &a, const TransferTable &b)
{
    return a.senderServer == b.senderServer && a.senderDatabase == b.senderDatabase &&
           a.senderCompany == b.senderCompany;
}

// The local key a received definition of a kind stands for: (kind, key there) -> key here.
using KeyMap = QHash<QPair<int, int>, int>;

// Receives one member's rows: matched by code (added or updated); the local keys go into map.
void pReceiveMember(const FormalMember &m, const TransferTable &formal, KeyMap &map, TransferOutcome &out)
{
    const QString table = QLatin1String(m.table);
    const FormalColumn &match = m.columns.first();
    int taken = 0, count = 0;
    for (const QVariantList &row : formal.rows) {
        if (fTransferIntAt(formal, row, "StateFormal") != m.kind) continue;
        ++count;
        const int senderKey = fTransferIntAt(formal, row, "RecNo");
        const QString code = fTransferValueAt(formal, row, QLatin1String(match.field)).toString();
        const QString name = QStringLiteral("(") + QString::number(senderKey) + u',' + code + u',' +
                             fTransferAt(formal, row, "Name") + u')';
        const auto refuse = [&](const QString &reason) {
            out.NotTaken << TransferFailure + u' ' + QLatin1String(m.caption) + u':' + name + u'\n' + reason;
        };
        if (code.trimmed().isEmpty()) {
            refuse(QStringLiteral("کد خالی است"));
            continue;
        }
        QVariantList values;
        QStringList columns, placeholders;
        for (const FormalColumn &c : m.columns) {
            QVariant v = fTransferValueAt(formal, row, QLatin1String(c.field));
            if (v.typeId() == QMetaType::Bool) v = v.toBool() ? 1 : 0;
            if (v.isNull() && QLatin1String(c.column) == QLatin1String("Active")) v = 1;
            columns << QLatin1String(c.column);
            placeholders << (c.cast ? QStringLiteral("?::") + QLatin1String(c.cast) : QStringLiteral("?"));
            values << v;
        }
        // A definition of another kind it names must have come in first; none named stays none.
        QString missing;
        for (const FormalParent &p : m.parents) {
            const int sender = fTransferValueAt(formal, row, QLatin1String(p.field)).toString().toInt();
            const int parent = map.value({p.kind, sender});
            if (sender != 0 && parent == 0) missing = QLatin1String(p.column);
            columns << QLatin1String(p.column);
            placeholders << QStringLiteral("?");
            values << (parent ? QVariant(parent) : QVariant());
        }
        if (!missing.isEmpty()) {
            refuse(QStringLiteral("تعریف مرتبط آن در فایل نیست: ") + missing);
            continue;
        }
        int local = 0;
        if (m.detail) {
            QSqlQuery q =
                fOpenQuery(QStringLiteral("SELECT RecNo, StateFormal FROM View_Acc_ListFormal WHERE "
                                          "Company = ? AND CodeFormal = ? ORDER BY StateFormal <> ? "
                                          "LIMIT 1"),
                           {Session.CompanyCode, code, m.kind});
            if (q.next()) {
                if (q.value(1).toInt() != m.kind) {
                    refuse(QStringLiteral("این کد برای تفصیلی از نوع دیگری ثبت شده است"));
                    continue;
                }
                local = q.value(0).toInt();
            }
        } else {
            local = fSqlValue(QStringLiteral("SELECT RecNo FROM ") + table +
                                  QStringLiteral(" WHERE Company = ? AND ") + QLatin1String(match.column) +
                                  QStringLiteral(" = ?"),
                              {Session.CompanyCode, code})
                        .toInt();
        }
        bool ok;
        if (local) {
            QStringList sets;
            for (int i = 0; i < columns.size(); ++i)
                sets << columns.at(i) + QStringLiteral(" = ") + placeholders.at(i);
            // A row that would not change is not written (nor needs the right to change it).
            ok = fExecSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                              sets.join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE Company = ? AND RecNo = ? AND (") +
                              columns.join(QStringLiteral(", ")) + QStringLiteral(") IS DISTINCT FROM (") +
                              placeholders.join(QStringLiteral(", ")) + u')',
                          values + QVariantList{Session.CompanyCode, local} + values);
            // The account is here all the same: lines still find it.
            map.insert({m.kind, senderKey}, local);
        } else {
            local = fGeneratePK(QStringLiteral("dbo"), table);
            ok = fExecSQL(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (Company, RecNo, ") +
                              columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?, ") +
                              placeholders.join(QStringLiteral(", ")) + u')',
                          QVariantList{Session.CompanyCode, local} + values);
            if (ok) map.insert({m.kind, senderKey}, local);
        }
        if (ok)
            ++taken;
        else
            refuse(fLastSqlError());
    }
    if (count)
        out.Log << QLatin1String(m.caption) + QStringLiteral(": ") + QString::number(taken) +
                       QStringLiteral(" از ") + QString::number(count);
}

// The local voucher a voucher of the sender was received into before, 0 when none (or it is gone).
int fLocalVoucher(const TransferFiles &files, int senderRecNo)
{
    const TransferTable &head = files.Head;
    const bool group = files.Ledger == TransferLedger::Group;
    return fSqlValue(
               group ? QStringLiteral(
                           "SELECT t.RefRecNo FROM Tbl_Arm_TransferredDocument t JOIN "
                           "Tbl_Arm_HeadDocumentAccounting h ON h.Company = t.Company AND h.RecNo = "
                           "t.RefRecNo WHERE t.Company = ? AND t.SenderServer = ? AND t.SenderDatabase = ? "
                           "AND t.SenderCompany = ? AND t.SenderRecNo = ?")
                     : QStringLiteral(
                           "SELECT t.RefRecNo FROM Tbl_Acc_TransferredDocument t JOIN "
                           "Tbl_Acc_HeadDocumentAccounting h ON h.Company = t.Company AND h.RecNo = "
                           "t.RefRecNo WHERE t.Company = ? AND t.SenderServer = ? AND t.SenderDatabase = ? "
                           "AND t.SenderCompany = ? AND t.SenderRecNo = ?"),
               {Session.CompanyCode, head.senderServer, head.senderDatabase, head.senderCompany, senderRecNo})
        .toInt();
}

// The first line of the set that names a definition the set does not carry: "row n of the voucher with
// reference number m" and the field, or empty.
QString fUnknownReference(const TransferFiles &files)
{
    QSet<QPair<int, int>> carried;
    for (const QVariantList &r : files.Formal.rows)
        carried.insert(
            {fTransferIntAt(files.Formal, r, "StateFormal"), fTransferIntAt(files.Formal, r, "RecNo")});
    QHash<int, QString> adverts;
    for (const QVariantList &h : files.Head.rows)
        adverts.insert(fTransferIntAt(files.Head, h, "RecNo"), fTransferAt(files.Head, h, "AdvertNo"));
    for (const QVariantList &d : files.Detail.rows)
        for (const LineReference &r : TransferReferences) {
            const int key = fTransferIntAt(files.Detail, d, r.field);
            if ((key != 0 || r.kind == 0) && !carried.contains({r.kind == 0 ? 102 : r.kind, key}))
                return QStringLiteral("ردیف ") + fTransferAt(files.Detail, d, "Row") +
                       QStringLiteral(" سند به شماره عطف ") +
                       adverts.value(fTransferIntAt(files.Detail, d, "RefRecNo")) +
                       QStringLiteral(": کلید ") + QLatin1String(r.field) +
                       QStringLiteral(" در فایل تعریف نشده است");
        }
    return {};
}

// The voucher's lines with local keys as the save takes them; empty with the reason when a line cannot be.
QJsonArray fLocalLines(const TransferFiles &files, int senderRecNo, const KeyMap &map, QString &reason)
{
    const TransferTable &d = files.Detail;
    QJsonArray lines;
    for (const QVariantList &row : d.rows) {
        if (fTransferIntAt(d, row, "RefRecNo") != senderRecNo) continue;
        const int lineNo = fTransferIntAt(d, row, "Row");
        const int moein = map.value({102, fTransferIntAt(d, row, "RNMoein")});
        if (moein == 0) {
            reason =
                QStringLiteral("حساب معین ردیف ") + QString::number(lineNo) + QStringLiteral(" در فایل نیست");
            return {};
        }
        const QString formal = fSqlValue(
            QStringLiteral("SELECT Formal FROM Tbl_Acc_DefineMoein WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, moein});
        QJsonObject line{{"Row", lineNo}, {"RNMoein", moein}};
        for (const char *text : {"Des", "DateDetection", "NoDetection"})
            if (!fTransferAt(d, row, text).isEmpty()) line[QLatin1String(text)] = fTransferAt(d, row, text);
        for (const char *amount : {"Debtor", "Creditor", "VDebtor", "VCreditor", "CurEqualRate"}) {
            const QString value = fTransferAt(d, row, amount);
            if (value.isEmpty()) continue;
            if (!Decimal::fromText(value)) {
                reason = QStringLiteral("مبلغ ردیف ") + QString::number(lineNo) + QStringLiteral(" عدد نیست");
                return {};
            }
            // Amounts travel as texts, so they stay exact; jsonb reads them into numeric.
            line[QLatin1String(amount)] = value;
        }
        // Only the references this Moein takes here are copied, each translated by its code.
        for (const LineReference &r : TransferReferences) {
            if (r.kind == 0) continue;
            const int senderKey = fTransferIntAt(d, row, r.field);
            const QString token = u'{' + QString::number(r.kind) + u'}';
            if (senderKey == 0 || !formal.contains(token)) continue;
            const int local = map.value({r.kind, senderKey});
            if (local == 0) {
                reason = QStringLiteral("تفصیلی ردیف ") + QString::number(lineNo) +
                         QStringLiteral(" در فایل نیست");
                return {};
            }
            line[QLatin1String(r.field)] = local;
        }
        lines.append(line);
    }
    return lines;
}
} // namespace

TransferFiles fEmptyTransferFiles(TransferLedger ledger)
{
    TransferFiles f;
    f.Ledger = ledger;
    const bool group = ledger == TransferLedger::Group;
    f.Head.marker = group ? QStringLiteral("Tbl_Arm_HeadDocumentAccounting")
                          : QStringLiteral("Tbl_Acc_HeadDocumentAccounting");
    f.Head.fields = fHeadFields();
    f.Detail.marker = group ? QStringLiteral("Tbl_Arm_DetailDocumentAccounting")
                            : QStringLiteral("Tbl_Acc_DetailDocumentAccounting");
    f.Detail.fields = fDetailFields();
    f.Formal.marker = QStringLiteral("Formal");
    f.Formal.fields = fFormalFields();
    return f;
}

QString fWriteTransferFiles(const QString &folder, const QList<int> &recNos, QStringList *log,
                            TransferLedger ledger)
{
    TransferFiles f = fEmptyTransferFiles(ledger);
    try {
        for (TransferTable *t : {&f.Head, &f.Detail, &f.Formal})
            pTransferSetSender(*t);
        for (const FormalMember &m : fTransferMembers())
            f.Formal.rows += fFormalRows(m, f.Formal.fields);
        const QString keys = fSqlIntArray(recNos);
        f.Head.rows = fTransferRows(
            QStringLiteral(
                "SELECT RecNo, DocumentNo, FiscalYear, DocumentDate, DocumentDes, AdvertNo, DaysNo, "
                "CodeDocumentSpecies, DocumentStateNo, Attach, Tot::text, VTot::text, SystemDocument, "
                "SeconderID, IssuantID, BuildID, RNArm FROM ") +
                f.Head.marker +
                QStringLiteral(
                    " WHERE Company = ? AND RecNo = ANY(?::integer[]) ORDER BY FiscalYear, DocumentNo"),
            {Session.CompanyCode, keys}, f.Head.fields);
        QStringList references;
        for (const LineReference &r : TransferReferences)
            references << QLatin1String(r.field);
        f.Detail.rows = fTransferRows(
            QStringLiteral("SELECT Row, NULL, NULL, NULL, NULL, Des, Debtor::text, Creditor::text, NULL, "
                           "VDebtor::text, VCreditor::text, RefRecNo, DateDetection, NoDetection, DRNArm, ") +
                references.join(QStringLiteral(", ")) +
                QStringLiteral(
                    ", RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, CurEqualRate::text FROM ") +
                f.Detail.marker +
                QStringLiteral(
                    " WHERE Company = ? AND RefRecNo = ANY(?::integer[]) ORDER BY RefRecNo, Row, DRecNo"),
            {Session.CompanyCode, keys}, f.Detail.fields);
    } catch (const SqlError &e) {
        return e.text;
    }
    // All three are written aside first, so a failure leaves the folder's earlier set as it was.
    QTemporaryDir aside(QDir(folder).filePath(QStringLiteral(".transfer-XXXXXX")));
    if (!aside.isValid()) return QStringLiteral("امکان ایجاد فایل انتقال وجود ندارد.");
    const QList<QPair<QString, const TransferTable *>> files{
        {TransferHeadFile, &f.Head}, {TransferDetailFile, &f.Detail}, {TransferFormalFile, &f.Formal}};
    for (const auto &file : files) {
        const QString error = fWriteTransferFile(aside.filePath(file.first), *file.second);
        if (!error.isEmpty()) return error;
    }
    for (const auto &file : files) {
        const QString target = QDir(folder).filePath(file.first);
        QFile::remove(target);
        if (!QFile::rename(aside.filePath(file.first), target))
            return QStringLiteral("امکان ایجاد فایل انتقال وجود ندارد.");
    }
    if (log)
        for (const QVariantList &h : std::as_const(f.Head.rows)) {
            const int key = fTransferIntAt(f.Head, h, "RecNo");
            const auto lines =
                std::count_if(f.Detail.rows.cbegin(), f.Detail.rows.cend(), [&](const QVariantList &d) {
                    return fTransferIntAt(f.Detail, d, "RefRecNo") == key;
                });
            *log << QStringLiteral("انتقال سند به شماره عطف ") + fTransferAt(f.Head, h, "AdvertNo") +
                        QStringLiteral(" و تعداد خطوط ") + QString::number(lines);
        }
    return {};
}

QString fReadTransferFiles(const QString &folder, TransferFiles &files, TransferLedger ledger)
{
    files = fEmptyTransferFiles(ledger);
    for (const auto &[name, table] :
         {std::pair{TransferHeadFile, &files.Head}, std::pair{TransferDetailFile, &files.Detail},
          std::pair{TransferFormalFile, &files.Formal}}) {
        const QString error = fReadTransferFile(QDir(folder).filePath(name), *table);
        if (!error.isEmpty()) {
            files = fEmptyTransferFiles(ledger);
            return name + QStringLiteral(": ") + error;
        }
    }
    const auto refuse = [&files, ledger](const QString &reason) {
        files = fEmptyTransferFiles(ledger);
        return reason;
    };
    if (!fSameSender(files.Head, files.Detail) || !fSameSender(files.Head, files.Formal))
        return refuse(InvalidTransferFile);
    // Keys: every voucher once, every line of a listed voucher, every definition once per kind.
    QSet<int> vouchers;
    bool otherYear = false, outside = false;
    for (const QVariantList &h : std::as_const(files.Head.rows)) {
        const QVariant key = fTransferValueAt(files.Head, h, QStringLiteral("RecNo"));
        if (key.isNull() || vouchers.contains(key.toInt())) return refuse(InvalidTransferFile);
        vouchers.insert(key.toInt());
        const QString date = fTransferAt(files.Head, h, "DocumentDate");
        otherYear = otherYear || fTransferAt(files.Head, h, "FiscalYear") != Session.FiscalYearStart;
        outside = outside || date < Session.FiscalYearStart || date > Session.FiscalYearEnd;
    }
    for (const QVariantList &d : std::as_const(files.Detail.rows))
        if (!vouchers.contains(fTransferIntAt(files.Detail, d, "RefRecNo")) ||
            fTransferValueAt(files.Detail, d, QStringLiteral("RNMoein")).isNull())
            return refuse(InvalidTransferFile);
    QSet<QPair<int, int>> definitions;
    for (const QVariantList &r : std::as_const(files.Formal.rows)) {
        const QVariant key = fTransferValueAt(files.Formal, r, QStringLiteral("RecNo"));
        const QPair<int, int> id{fTransferIntAt(files.Formal, r, "StateFormal"), key.toInt()};
        if (key.isNull() || definitions.contains(id)) return refuse(InvalidTransferFile);
        definitions.insert(id);
    }
    QStringList errors;
    if (otherYear)
        errors << QStringLiteral("سال مالی اسناد با سال مالی انتخابی یکسان نمی باشد.") + u'\n' +
                      QStringLiteral("اطلاعات قابل انتقال فقط باید مربوط به یک سال مالی باشد");
    if (outside) errors << QStringLiteral("تاریخ اسناد خارج از سال مالی می باشد.");
    if (!errors.isEmpty()) return refuse(errors.join(u'\n'));
    if (ledger == TransferLedger::Group)
        if (const QString unknown = fUnknownReference(files); !unknown.isEmpty())
            return refuse(InvalidTransferFile + u'\n' + unknown);
    return {};
}

bool fTransferExists(const TransferFiles &files, int senderRecNo)
{
    return fLocalVoucher(files, senderRecNo) != 0;
}

TransferOutcome fReceiveTransfer(const TransferFiles &files, const QList<int> &senderRecNos)
{
    TransferOutcome out;
    TransactionScope transaction;
    // Two receivers of one sender's vouchers take turns, so neither adds what the other is adding.
    const QString sender = QStringLiteral("Tbl_Acc_TransferredDocument:") + files.Head.senderServer + u':' +
                           files.Head.senderDatabase + u':' + QString::number(files.Head.senderCompany);
    pExecSQL(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"), {Session.CompanyCode, sender});
    KeyMap map;
    for (const FormalMember &m : fTransferMembers())
        pReceiveMember(m, files.Formal, map, out);
    // Definitions of kinds this database does not receive are reported once each.
    QSet<int> known;
    for (const FormalMember &m : fTransferMembers())
        known.insert(m.kind);
    for (const QVariantList &r : files.Formal.rows)
        if (!known.contains(fTransferIntAt(files.Formal, r, "StateFormal")))
            out.NotTaken << TransferFailure + QStringLiteral(": (") + fTransferAt(files.Formal, r, "RecNo") +
                                u',' + fTransferAt(files.Formal, r, "Code") + QStringLiteral(")\n") +
                                QStringLiteral("این نوع تعریف دریافت نمی شود");

    const TransferTable &head = files.Head;
    for (const QVariantList &h : head.rows) {
        const int senderKey = fTransferIntAt(head, h, "RecNo");
        if (!senderRecNos.isEmpty() && !senderRecNos.contains(senderKey)) continue;
        const QString status = QStringLiteral("سند به شماره عطف ") + fTransferAt(head, h, "AdvertNo");
        const auto refuse = [&](const QString &reason) {
            out.NotTaken << TransferFailure + u' ' + status + u':' + u'\n' + reason;
        };
        const int local = fLocalVoucher(files, senderKey);
        if (local && files.Ledger == TransferLedger::Accounting &&
            fSqlValue(
                QStringLiteral("SELECT DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = "
                               "? AND RecNo = ?"),
                {Session.CompanyCode, local})
                    .toInt() >= 3) {
            refuse(QStringLiteral("سند بررسی شده یا دائمی قابل تغییر نیست"));
            continue;
        }
        QString reason;
        const QJsonArray lines = fLocalLines(files, senderKey, map, reason);
        if (!reason.isEmpty()) {
            refuse(reason);
            continue;
        }
        // The species by its name here; a system species keeps its number, which is the same everywhere.
        const int sentSpecies = fTransferIntAt(head, h, "CodeDocumentSpecies");
        int species = map.value({103, sentSpecies});
        if (species == 0 &&
            !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_SystemDocumentSpecies WHERE RecNo = ?"),
                         {sentSpecies}))
            species = sentSpecies;
        if (species == 0) {
            refuse(QStringLiteral("نوع سند در فایل نیست"));
            continue;
        }
        if (files.Ledger == TransferLedger::Group) {
            try {
                TransactionScope voucher;
                fOpenQuery(
                    QStringLiteral("SELECT RecNo FROM dbo.SP_Arm_ReceiveTransferVoucher(?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?::jsonb)"),
                    {Session.CompanyCode, Session.FiscalYearStart, head.senderServer, head.senderDatabase,
                     head.senderCompany, senderKey, fTransferAt(head, h, "DocumentDate"), species,
                     fTransferAt(head, h, "DocumentDes"), fTransferIntAt(head, h, "Attach"),
                     QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact))});
                voucher.commit();
                ++out.Vouchers;
                out.Log << status + QStringLiteral(" و تعداد خطوط ") + QString::number(lines.size()) +
                               (local ? QStringLiteral(" ویرایش شد.") : QStringLiteral(" ایجاد شد."));
            } catch (const SqlError &e) {
                refuse(fServerRefusalText(e));
            }
            continue;
        }
        VoucherToSave v;
        v.RecNo = local;
        v.FiscalYear = Session.FiscalYearStart;
        v.DocumentStateNo = 1;
        v.SystemDocument = fTransferIntAt(head, h, "SystemDocument");
        v.DocumentDate = fTransferAt(head, h, "DocumentDate");
        v.IssuantID = Session.UserCode;
        v.CodeDocumentSpecies = species;
        v.Attach = fTransferIntAt(head, h, "Attach");
        v.RNArm = fTransferIntAt(head, h, "RNArm");
        v.DocumentDes = fTransferAt(head, h, "DocumentDes");
        v.Lines = QJsonDocument(lines).toJson(QJsonDocument::Compact);
        try {
            TransactionScope voucher;
            const SavedVoucher saved = fSaveDocument(v);
            // A new voucher keeps its reference number where it is free in this year's range.
            fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_MarkTransferredVoucher(?, ?, ?, ?)"),
                       {Session.CompanyCode, saved.RecNo, senderKey,
                        local ? 0 : fTransferIntAt(head, h, "AdvertNo")});
            pExecSQL(QStringLiteral(
                         "INSERT INTO Tbl_Acc_TransferredDocument (Company, SenderServer, SenderDatabase, "
                         "SenderCompany, SenderRecNo, RefRecNo) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT "
                         "(Company, SenderServer, SenderDatabase, SenderCompany, SenderRecNo) DO UPDATE "
                         "SET RefRecNo = EXCLUDED.RefRecNo"),
                     {Session.CompanyCode, head.senderServer, head.senderDatabase, head.senderCompany,
                      senderKey, saved.RecNo});
            voucher.commit();
            ++out.Vouchers;
            out.Log << status + QStringLiteral(" و تعداد خطوط ") + QString::number(lines.size()) +
                           (local ? QStringLiteral(" ویرایش شد.") : QStringLiteral(" ایجاد شد."));
        } catch (const SqlError &e) {
            refuse(e.text);
        }
    }
    transaction.commit();
    return out;
}
