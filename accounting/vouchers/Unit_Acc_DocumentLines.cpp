#include "vouchers/Unit_Acc_DocumentLines.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolTip>
#include <QVBoxLayout>

const QString UnknownCodeHint =
    QStringLiteral("این کد در فهرست نیست یا فعال نیست؛ کد را درست کنید یا با F7 از فهرست انتخاب کنید.");

namespace {
const QString AccStaging = QStringLiteral("Tbl_Acc_AccountingDocumentIssueTemp");
// The condition that keeps every statement to one row of the session user.
const QString OwnRow = QStringLiteral(" WHERE t.AutoNumber = ? AND t.Company = ? AND t.UserID = ?");

// The detail kinds with a reference column, in the order of the line's references.
const QList<QPair<int, QString>> Kinds = {{1, "RNOther"},
                                          {2, "RNPersona"},
                                          {3, "RNCompany"},
                                          {6, "RNCredibility"},
                                          {7, "RNAccountBank"},
                                          {9, "RNCellar"},
                                          {10, "RNAsset"},
                                          {11, "RNCash"},
                                          {12, "RNSaleGroupObject"},
                                          {13, "RNSaleGroupCustomer"}};

QString fReferenceColumns()
{
    QStringList columns;
    for (const auto &k : Kinds)
        columns << k.second;
    return columns.join(QStringLiteral(", "));
}

// The values of the ten references for an account of kind f.StateFormal and key f.RecNo.
QString fReferenceValues()
{
    QStringList values;
    for (const auto &k : Kinds)
        values << QStringLiteral("CASE WHEN f.StateFormal = %1 THEN f.RecNo END").arg(k.first);
    return values.join(QStringLiteral(", "));
}

// The columns a copy from the line above takes with each field.
const QHash<QString, QString> CopyGroups = {
    {"codemoein",
     "NameGroup, NameTotal, EssenceAccount, ListFormal, IsDetection, CodeMoein, NameMoein, RNMoein, "
     "RNGroupMoein"},
    {"codeformal",
     "CodeFormal, StateFormal, NameFormal, RNOther, RNPersona, RNCompany, RNCredibility, "
     "RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject, RNSaleGroupCustomer, RNGroupFormal"},
    {"codecostcenter", "CodeCostCenter, NameCostCenter, RNCostcenter, RNGroupCostFormal, DRNArm, NameArm"},
    {"codeproject", "CodeProject, NameProject, RNProject, RNGroupProjectFormal"},
    {"codevaluta", "CodeValuta, NameValuta, RNValuta"},
    {"des", "Des"},
    {"debtor", "Debtor"},
    {"creditor", "Creditor"},
    {"curequalrate", "CurEqualRate"},
    {"vdebtor", "VDebtor"},
    {"vcreditor", "VCreditor"},
    {"datedetection", "DateDetection"},
    {"nodetection", "NoDetection"}};

// The amount typed on one side empties the other.
const QHash<QString, QString> OtherSide = {
    {"debtor", "Creditor"}, {"creditor", "Debtor"}, {"vdebtor", "VCreditor"}, {"vcreditor", "VDebtor"}};

bool fZero(const QVariant &v)
{
    return Money::fromText(v.toString()).value_or(Money()).isZero();
}

Money fMoney(const QVariant &v)
{
    return Money::fromText(v.toString()).value_or(Money());
}

void pRowSql(const QString &sql, int key, const QVariantList &before = {})
{
    pExecSQL(sql + OwnRow, before + QVariantList{key, Session.CompanyCode, Session.UserCode});
}

// Copies those columns of the line with that key from the line before it.
void pCopyAbove(const QString &staging, const QString &columns, int key)
{
    QString source = columns;
    source.replace(QRegularExpression(QStringLiteral("(\\w+)")), QStringLiteral("s.\\1"));
    pRowSql(QStringLiteral("UPDATE %1 t SET (%2) = (SELECT %3 FROM %1 s WHERE s.Company = t.Company AND "
                           "s.UserID = t.UserID AND (s.Row, s.AutoNumber) < (t.Row, t.AutoNumber) ORDER BY "
                           "s.Row DESC, s.AutoNumber DESC LIMIT 1), SaveRecord = 1")
                .arg(staging, columns + QStringLiteral(", AutoNumber"),
                     source + QStringLiteral(", t.AutoNumber")),
            key);
}
} // namespace

QString fListFormal(const QString &tokens)
{
    QString list = tokens;
    for (const char *t : {"{4}", "{5}", "{8}"})
        list.remove(QLatin1String(t));
    list.replace(QStringLiteral("}{"), QStringLiteral(","));
    list.remove(u'{').remove(u'}');
    list = list.trimmed();
    return list.isEmpty() ? QStringLiteral("0") : list;
}

QString fFormalReference(int kind)
{
    for (const auto &k : Kinds)
        if (k.first == kind) return k.second;
    return {};
}

QStringList fEditableLineFields(const VoucherLineState &line, int species, bool branches)
{
    QStringList fields{QStringLiteral("CodeMoein")};
    if (fListFormal(line.ListFormal) != QLatin1String("0")) fields << QStringLiteral("CodeFormal");
    if (line.MoeinKnown) {
        if (line.ListFormal.contains(QLatin1String("{4}"))) fields << QStringLiteral("CodeCostCenter");
        if (line.ListFormal.contains(QLatin1String("{5}"))) fields << QStringLiteral("CodeProject");
        fields << QStringLiteral("Des");
        if (line.ListFormal.contains(QLatin1String("{8}"))) fields << QStringLiteral("CodeValuta");
    }
    if (line.CreditorZero) fields << QStringLiteral("Debtor");
    if (line.DebtorZero) fields << QStringLiteral("Creditor");
    if (line.ValutaKnown && species != 116) {
        fields << QStringLiteral("CurEqualRate");
        if (line.VCreditorZero) fields << QStringLiteral("VDebtor");
        if (line.VDebtorZero) fields << QStringLiteral("VCreditor");
    }
    if (line.IsDetection) fields << QStringLiteral("DateDetection") << QStringLiteral("NoDetection");
    if (branches) fields << QStringLiteral("NameArm");
    return fields;
}

TAcc_DocumentLines::TAcc_DocumentLines(QObject *parent) : DataSet(parent) {}

int TAcc_DocumentLines::fCurrentKey() const
{
    return isEmpty() ? 0 : value(QStringLiteral("AutoNumber")).toInt();
}

void TAcc_DocumentLines::pRefresh()
{
    if (!isOpen()) {
        setSql(QStringLiteral("SELECT * FROM ") + vStaging +
                   QStringLiteral(" WHERE Company = ? AND UserID = ? ORDER BY Row, AutoNumber"),
               {Session.CompanyCode, Session.UserCode});
        open();
    } else {
        pReOpenDataSet(*this, QStringLiteral("AutoNumber"));
    }
    Q_EMIT linesChanged();
}

bool TAcc_DocumentLines::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid()) return DataSet::setData(index, value, role);
    const QString field = fieldNames().value(index.column());
    if (vNumericCodes) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
        static const QHash<QString, QString> Refusals = {
            {QStringLiteral("codemoein"), QStringLiteral("کد معین را بصورت عددی وارد نمایید")},
            {QStringLiteral("codeformal"), QStringLiteral("کد تفضیلی را بصورت عددی وارد نمایید")},
            {QStringLiteral("codecostcenter"), QStringLiteral("کد مرکز مسئولیت را بصورت عددی وارد نمایید")},
            {QStringLiteral("codeproject"), QStringLiteral("کد مرکز فعالیت را بصورت عددی وارد نمایید")}};
        const QString refusal = Refusals.value(field.toLower());
        if (!refusal.isEmpty() && !digits.match(value.toString().trimmed()).hasMatch()) {
            if (state() != State::Browse) cancel();
            pMsgError(refusal);
            return false;
        }
    }
    try {
        pSetCell(field, value);
        return true;
    } catch (const SqlError &e) {
        if (state() != State::Browse) cancel();
        pMsgSqlError(e);
        return false;
    }
}

void TAcc_DocumentLines::pSetCell(const QString &field, const QVariant &typed)
{
    QVariant v = typed;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) v = QVariant();
    setValue(field, v);
    post();
    const int key = fCurrentKey();
    // Any cell written makes the line one the save rewrites.
    pRowSql(QStringLiteral("UPDATE %1 t SET SaveRecord = 1").arg(vStaging), key);
    const QString f = field.toLower();
    if (OtherSide.contains(f) && !fZero(v))
        pRowSql(QStringLiteral("UPDATE %1 t SET %2 = 0").arg(vStaging, OtherSide.value(f)), key);
    pLookup(f, key);
    if (vCurrency && QStringList{"debtor", "creditor", "curequalrate", "vdebtor", "vcreditor"}.contains(f))
        pCurrencyAmounts(key);
    pTidy(key);
    pRefresh();
}

void TAcc_DocumentLines::pLookup(const QString &field, int key)
{
    if (field == QLatin1String("codemoein")) {
        pRowSql(QStringLiteral(
                    "UPDATE %1 t SET (NameMoein, RNMoein, NameGroup, NameTotal, EssenceAccount, ListFormal, "
                    "IsDetection, RNGroupMoein) = (SELECT m.NameMoein, m.RecNo, g.NameGroup, k.NameTotal, "
                    "m.EssenceAccount, m.Formal, m.IsDetection, m.RNGroupMoein FROM %2 m "
                    "LEFT JOIN %3 k ON k.Company = m.Company AND k.RecNo = m.RefTotal "
                    "LEFT JOIN %4 g ON g.Company = m.Company AND g.RecNo = k.RefGroup "
                    "WHERE m.Company = t.Company AND m.Active = 1 AND m.CodeMoein = t.CodeMoein), "
                    "SaveRecord = 1")
                    .arg(vStaging, vChart.Moein, vChart.Total, vChart.Group),
                key);
    } else if (field == QLatin1String("codeformal")) {
        // The kinds the Moein allows, or the kind the line already has.
        QSqlQuery row = fOpenQuery(
            QStringLiteral("SELECT t.ListFormal, t.StateFormal, t.NameFormal FROM %1 t").arg(vStaging) +
                OwnRow,
            {key, Session.CompanyCode, Session.UserCode});
        if (!row.next()) return;
        const bool hasKind = !row.isNull(1) && !row.value(2).toString().isEmpty();
        const QString kinds = hasKind ? row.value(1).toString() : fListFormal(row.value(0).toString());
        QSqlQuery matches = fOpenQuery(
            QStringLiteral(
                "SELECT f.RecNo FROM %2 f JOIN %1 t ON f.CodeFormal = t.CodeFormal "
                "AND f.Company = t.Company WHERE t.AutoNumber = ? AND t.UserID = ? AND f.Active = 1 "
                "AND f.StateFormal = ANY (string_to_array(?, ',')::integer[]) "
                "ORDER BY f.StateFormal, f.RecNo")
                .arg(vStaging, vChart.Formals),
            {key, Session.UserCode, kinds});
        QList<int> found;
        while (matches.next())
            found << matches.value(0).toInt();
        int chosen = found.value(0);
        if (found.size() > 1 && !hasKind && vChooseFormal) chosen = vChooseFormal(found);
        pRowSql(
            QStringLiteral("UPDATE %1 t SET (NameFormal, StateFormal, RNGroupFormal, %2) = (SELECT "
                           "CASE WHEN ? = 2 THEN coalesce(f.NameFormalEN, f.NameFormal) ELSE f.NameFormal "
                           "END, f.StateFormal, f.RNGroupFormal, %3 FROM (SELECT 1) one LEFT JOIN "
                           "%4 f ON f.Company = t.Company AND f.RecNo = ?), SaveRecord = 1")
                .arg(vStaging, fReferenceColumns(), fReferenceValues(), vChart.Formals),
            key, {Session.ReportLanguage, chosen});
    } else if (field == QLatin1String("codecostcenter")) {
        pRowSql(
            QStringLiteral("UPDATE %1 t SET (NameCostCenter, RNCostcenter, RNGroupCostFormal) = (SELECT "
                           "c.NameCostCenter, c.RecNo, c.RNGroupFormal FROM %2 c WHERE "
                           "c.Company = t.Company AND c.Active = 1 AND c.CodeCostCenter = t.CodeCostCenter)")
                .arg(vStaging, vChart.CostCenter),
            key);
        // The branch assigned to the cost centre, matched by the cost centre's key.
        if (vBranches && !vChart.ArmCostCenters.isEmpty())
            pExecSQL(QStringLiteral("UPDATE %1 t SET DRNArm = a.RecNo, NameArm = a.NameArm FROM "
                                    "%2 x JOIN Tbl_Main_DefineArm a ON a.Company = x.Company "
                                    "AND a.RecNo = x.RNArm WHERE x.Company = t.Company AND x.RNCostCenter = "
                                    "t.RNCostcenter AND t.AutoNumber = ? AND t.Company = ? AND t.UserID = ?")
                         .arg(vStaging, vChart.ArmCostCenters),
                     {key, Session.CompanyCode, Session.UserCode});
    } else if (field == QLatin1String("codeproject")) {
        pRowSql(QStringLiteral("UPDATE %1 t SET (NameProject, RNProject, RNGroupProjectFormal) = (SELECT "
                               "p.NameProject, p.RecNo, p.RNGroupFormal FROM %2 p WHERE "
                               "p.Company = t.Company AND p.Active = 1 AND p.CodeProject = t.CodeProject)")
                    .arg(vStaging, vChart.Project),
                key);
    } else if (field == QLatin1String("codevaluta")) {
        pRowSql(QStringLiteral("UPDATE %1 t SET (NameValuta, RNValuta) = (SELECT v.NameValuta, v.RecNo FROM "
                               "%2 v WHERE v.Company = t.Company AND v.Active = 1 AND "
                               "v.CodeFormal = t.CodeValuta)")
                    .arg(vStaging, vChart.Valuta),
                key);
    }
}

void TAcc_DocumentLines::pCurrencyAmounts(int key)
{
    pRowSql(
        QStringLiteral(
            "UPDATE %1 t SET VDebtor = CASE WHEN t.Debtor > 0 AND t.CurEqualRate > 0 AND "
            "coalesce(t.VDebtor, 0) < 1 THEN round(t.Debtor / t.CurEqualRate, 5) ELSE t.VDebtor END, "
            "VCreditor = CASE WHEN t.Creditor > 0 AND t.CurEqualRate > 0 AND coalesce(t.VCreditor, 0) < 1 "
            "THEN round(t.Creditor / t.CurEqualRate, 5) ELSE t.VCreditor END")
            .arg(vStaging),
        key);
    pRowSql(
        QStringLiteral("UPDATE %1 t SET Debtor = CASE WHEN t.VDebtor > 0 AND coalesce(t.Debtor, 0) < 1 "
                       "THEN round(t.CurEqualRate * t.VDebtor, 0) ELSE t.Debtor END, Creditor = CASE WHEN "
                       "t.VCreditor > 0 AND coalesce(t.Creditor, 0) < 1 THEN round(t.CurEqualRate * "
                       "t.VCreditor, 0) ELSE t.Creditor END")
            .arg(vStaging),
        key);
}

void TAcc_DocumentLines::pTidy(int key)
{
    // What the line's Moein does not take goes; a typed code not found stays for the user to mend.
    const QString has = QStringLiteral("position(%1 IN coalesce(t.ListFormal, '')) > 0");
    QStringList formal;
    for (const char *c : {"CodeFormal", "NameFormal", "StateFormal", "RNGroupFormal"})
        formal << QLatin1String(c);
    for (const auto &k : Kinds)
        formal << k.second;
    const QString noDetail =
        QStringLiteral("(%1 = '0' OR (t.StateFormal IS NOT NULL AND NOT %2))")
            .arg(QStringLiteral("(SELECT CASE WHEN regexp_replace(coalesce(t.ListFormal, ''), "
                                "'\\{[458]\\}', '', 'g') = '' THEN '0' ELSE '1' END)"),
                 has.arg(QStringLiteral("'{' || t.StateFormal || '}'")));
    QStringList sets;
    for (const QString &c : formal)
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(c, noDetail);
    const QString noCost = QStringLiteral("NOT ") + has.arg(QStringLiteral("'{4}'"));
    for (const char *c : {"CodeCostCenter", "NameCostCenter", "RNCostcenter", "RNGroupCostFormal"})
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(QLatin1String(c), noCost);
    const QString noProject = QStringLiteral("NOT ") + has.arg(QStringLiteral("'{5}'"));
    for (const char *c : {"CodeProject", "NameProject", "RNProject", "RNGroupProjectFormal"})
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(QLatin1String(c), noProject);
    const QString noValuta = QStringLiteral("NOT ") + has.arg(QStringLiteral("'{8}'"));
    for (const char *c : {"CodeValuta", "NameValuta", "RNValuta", "CurEqualRate", "VDebtor", "VCreditor"})
        sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE t.%1 END").arg(QLatin1String(c), noValuta);
    for (const char *c : {"DateDetection", "NoDetection"})
        sets << QStringLiteral("%1 = CASE WHEN coalesce(t.IsDetection, 0) <> 1 THEN NULL ELSE t.%1 END")
                    .arg(QLatin1String(c));
    pRowSql(QStringLiteral("UPDATE %1 t SET ").arg(vStaging) + sets.join(QStringLiteral(", ")), key);
}

void TAcc_DocumentLines::pDetailDocument(const QString &operation, int recNo)
{
    if (operation.contains(QLatin1String("{DelTemp}")))
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND UserID = ?").arg(AccStaging),
                 {Session.CompanyCode, Session.UserCode});
    if (!operation.contains(QLatin1String("{Fetch}"))) return;
    const QString refs = fReferenceColumns();
    QString dRefs = refs;
    dRefs.replace(QStringLiteral("RN"), QStringLiteral("d.RN"));
    pExecSQL(
        QStringLiteral(
            "INSERT INTO %1 (UserID, Company, DRecNo, Row, Des, RNMoein, CodeMoein, NameMoein, ListFormal, "
            "EssenceAccount, IsDetection, RNGroupMoein, NameTotal, NameGroup, %2, RNGroupFormal, "
            "RNGroupCostFormal, RNGroupProjectFormal, CodeFormal, StateFormal, NameFormal, RNCostcenter, "
            "CodeCostCenter, NameCostCenter, RNProject, CodeProject, NameProject, RNValuta, CodeValuta, "
            "NameValuta, DRNArm, NameArm, Debtor, Creditor, CurEqualRate, VDebtor, VCreditor, DateDetection, "
            "NoDetection, SaveRecord) "
            "SELECT ?, d.Company, d.DRecNo, d.Row, d.Des, d.RNMoein, m.CodeMoein, m.NameMoein, m.Formal, "
            "m.EssenceAccount, m.IsDetection, m.RNGroupMoein, k.NameTotal, g.NameGroup, %3, d.RNGroupFormal, "
            "d.RNGroupCostFormal, d.RNGroupProjectFormal, f.CodeFormal, f.StateFormal, CASE WHEN ? = 2 THEN "
            "coalesce(f.NameFormalEN, f.NameFormal) ELSE f.NameFormal END, d.RNCostcenter, c.CodeCostCenter, "
            "c.NameCostCenter, d.RNProject, p.CodeProject, p.NameProject, d.RNValuta, v.CodeFormal, "
            "v.NameValuta, d.DRNArm, a.NameArm, coalesce(d.Debtor, 0), coalesce(d.Creditor, 0), "
            "coalesce(d.CurEqualRate, 0), coalesce(d.VDebtor, 0), coalesce(d.VCreditor, 0), d.DateDetection, "
            "d.NoDetection, 0 "
            "FROM Tbl_Acc_DetailDocumentAccounting d "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein "
            "LEFT JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal "
            "LEFT JOIN Tbl_Acc_DefineGroup g ON g.Company = k.Company AND g.RecNo = k.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = coalesce(%3) "
            "LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostcenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNProject "
            "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta "
            "LEFT JOIN Tbl_Main_DefineArm a ON a.Company = d.Company AND a.RecNo = d.DRNArm "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row, d.DRecNo")
            .arg(AccStaging, refs, dRefs),
        {Session.UserCode, Session.ReportLanguage, Session.CompanyCode, recNo});
}

int TAcc_DocumentLines::fRowNo() const
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(max(Row), 0) + 1 FROM %1 WHERE Company = ? AND UserID = ?")
                   .arg(vStaging),
               {Session.CompanyCode, Session.UserCode})
        .toInt();
}

namespace {
int fInsertLine(const QString &staging, int row, bool branches, int arm)
{
    const bool withArm = branches && arm > 0;
    return fSqlValue(
               QStringLiteral("INSERT INTO %1 (UserID, Company, Row, DRecNo, SaveRecord, DRNArm, NameArm) "
                              "VALUES (?, ?, ?, 0, 1, ?, (SELECT a.NameArm FROM Tbl_Main_DefineArm a WHERE "
                              "a.Company = ? AND a.RecNo = ?)) RETURNING AutoNumber")
                   .arg(staging),
               {Session.UserCode, Session.CompanyCode, row, withArm ? QVariant(arm) : QVariant(),
                Session.CompanyCode, withArm ? arm : 0})
        .toInt();
}
} // namespace

void TAcc_DocumentLines::pAppendLine()
{
    const int key = fInsertLine(vStaging, fRowNo(), vBranches, vArm);
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

void TAcc_DocumentLines::pInsertLine()
{
    if (isEmpty()) return pAppendLine();
    const int row = value(QStringLiteral("Row")).toInt();
    pExecSQL(
        QStringLiteral("UPDATE %1 SET Row = Row + 1, SaveRecord = 1 WHERE Company = ? AND UserID = ? AND "
                       "Row > ?")
            .arg(vStaging),
        {Session.CompanyCode, Session.UserCode, row});
    const int key = fInsertLine(vStaging, row + 1, vBranches, vArm);
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

void TAcc_DocumentLines::pDeleteLine()
{
    if (isEmpty()) return;
    const int row = value(QStringLiteral("Row")).toInt();
    pRowSql(QStringLiteral("DELETE FROM %1 t").arg(vStaging), fCurrentKey());
    pExecSQL(
        QStringLiteral("UPDATE %1 SET Row = Row - 1, SaveRecord = 1 WHERE Company = ? AND UserID = ? AND "
                       "Row > ?")
            .arg(vStaging),
        {Session.CompanyCode, Session.UserCode, row});
    pRefresh();
}

void TAcc_DocumentLines::pMoveLine(int step)
{
    const int pos = recNo() + step;
    if (isEmpty() || pos < 1 || pos > recordCount()) return;
    const int key = fCurrentKey();
    const QVariant row = value(QStringLiteral("Row"));
    const QVariant otherKey = valueAt(pos - 1, QStringLiteral("AutoNumber"));
    const QVariant otherRow = valueAt(pos - 1, QStringLiteral("Row"));
    pRowSql(QStringLiteral("UPDATE %1 t SET Row = ?, SaveRecord = 1").arg(vStaging), otherKey.toInt(), {row});
    pRowSql(QStringLiteral("UPDATE %1 t SET Row = ?, SaveRecord = 1").arg(vStaging), key, {otherRow});
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

void TAcc_DocumentLines::pCopyFromAbove(const QString &field)
{
    const QString columns = CopyGroups.value(field.toLower());
    if (columns.isEmpty() || isEmpty() || recNo() < 2) return;
    const int key = fCurrentKey();
    const QString f = field.toLower();
    if (OtherSide.contains(f))
        pRowSql(QStringLiteral("UPDATE %1 t SET %2 = 0").arg(vStaging, OtherSide.value(f)), key);
    pCopyAbove(vStaging, columns, key);
    pRefresh();
}

void TAcc_DocumentLines::pCopyLineFromAbove()
{
    // One statement for the whole line: copied field by field, each amount would clear its other side
    // again (the credit's copy wiping the debit just copied).
    QStringList columns;
    for (const QString &field : fLineColumnFields())
        if (const QString group = CopyGroups.value(field.toLower()); !group.isEmpty()) columns << group;
    if (columns.isEmpty() || isEmpty() || recNo() < 2) return;
    pCopyAbove(vStaging, columns.join(QStringLiteral(", ")), fCurrentKey());
    pRefresh();
}

void TAcc_DocumentLines::pSwapSides(const QString &field)
{
    const QString f = field.toLower();
    if (!OtherSide.contains(f) || isEmpty()) return;
    const QString to = OtherSide.value(f);
    pRowSql(QStringLiteral("UPDATE %1 t SET %3 = t.%2, %2 = 0, SaveRecord = 1").arg(vStaging, f, to),
            fCurrentKey());
    pRefresh();
}

void TAcc_DocumentLines::pSwapSidesOf(const QList<int> &rows)
{
    QList<int> keys;
    for (int row : rows)
        keys << valueAt(row, QStringLiteral("AutoNumber")).toInt();
    if (keys.isEmpty()) return;
    // A debit moves to credit, else a credit to debit; the currency amounts likewise.
    pExecSQL(
        QStringLiteral("UPDATE %1 SET Debtor = CASE WHEN coalesce(Debtor, 0) <> 0 THEN 0 ELSE Creditor END, "
                       "Creditor = CASE WHEN coalesce(Debtor, 0) <> 0 THEN Debtor ELSE 0 END, "
                       "VDebtor = CASE WHEN coalesce(VDebtor, 0) <> 0 THEN 0 ELSE VCreditor END, "
                       "VCreditor = CASE WHEN coalesce(VDebtor, 0) <> 0 THEN VDebtor ELSE 0 END, "
                       "SaveRecord = 1 WHERE Company = ? AND UserID = ? AND AutoNumber = ANY (?::integer[])")
            .arg(vStaging),
        {Session.CompanyCode, Session.UserCode, fSqlIntArray(keys)});
    pRefresh();
}

const QStringList &TAcc_DocumentLines::fCopiedColumns()
{
    static const QStringList columns = [] {
        QStringList c{"NameGroup",
                      "NameTotal",
                      "CodeMoein",
                      "NameMoein",
                      "RNMoein",
                      "RNGroupMoein",
                      "ListFormal",
                      "EssenceAccount",
                      "IsDetection",
                      "CodeFormal",
                      "NameFormal",
                      "StateFormal",
                      "RNGroupFormal",
                      "CodeCostCenter",
                      "NameCostCenter",
                      "RNCostcenter",
                      "RNGroupCostFormal",
                      "CodeProject",
                      "NameProject",
                      "RNProject",
                      "RNGroupProjectFormal",
                      "Des",
                      "Debtor",
                      "Creditor",
                      "CodeValuta",
                      "NameValuta",
                      "RNValuta",
                      "CurEqualRate",
                      "VDebtor",
                      "VCreditor",
                      "DateDetection",
                      "NoDetection",
                      "DRNArm",
                      "NameArm"};
        for (const auto &k : Kinds)
            c << k.second;
        return c;
    }();
    return columns;
}

QList<QVariantList> TAcc_DocumentLines::fCopyLines(const QList<int> &rows) const
{
    QList<int> chosen = rows;
    if (chosen.isEmpty() && !isEmpty()) chosen << recNo() - 1;
    QList<QVariantList> copied;
    for (int row : std::as_const(chosen)) {
        QVariantList values;
        for (const QString &c : fCopiedColumns())
            values << valueAt(row, c);
        copied << values;
    }
    return copied;
}

void TAcc_DocumentLines::pPasteLines(const QList<QVariantList> &copied)
{
    if (copied.isEmpty()) return;
    QStringList marks;
    for (qsizetype i = 0; i < fCopiedColumns().size(); ++i)
        marks << QStringLiteral("?");
    const QString update =
        QStringLiteral("UPDATE %1 t SET (%2) = (%3), SaveRecord = 1")
            .arg(vStaging, fCopiedColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    int pos = isEmpty() ? 1 : recNo();
    int key = 0;
    for (const QVariantList &line : copied) {
        key = pos <= recordCount() ? valueAt(pos - 1, QStringLiteral("AutoNumber")).toInt()
                                   : fInsertLine(vStaging, fRowNo(), false, 0);
        pRowSql(update, key, line);
        ++pos;
    }
    pRefresh();
    locate({QStringLiteral("AutoNumber")}, {key});
}

QStringList fEditableLineFields(const DataSet &lines, int species, bool branches, bool currency)
{
    if (lines.isEmpty()) return {QStringLiteral("CodeMoein")};
    VoucherLineState line;
    line.ListFormal = lines.value(QStringLiteral("ListFormal")).toString();
    line.MoeinKnown = !lines.value(QStringLiteral("NameMoein")).toString().isEmpty();
    line.ValutaKnown = !lines.value(QStringLiteral("NameValuta")).toString().isEmpty();
    line.DebtorZero = fZero(lines.value(QStringLiteral("Debtor")));
    line.CreditorZero = fZero(lines.value(QStringLiteral("Creditor")));
    line.VDebtorZero = fZero(lines.value(QStringLiteral("VDebtor")));
    line.VCreditorZero = fZero(lines.value(QStringLiteral("VCreditor")));
    line.IsDetection = lines.value(QStringLiteral("IsDetection")).toInt() == 1;
    QStringList fields = fEditableLineFields(line, species, branches);
    if (!currency)
        for (const char *c : {"CodeValuta", "CurEqualRate", "VDebtor", "VCreditor"})
            fields.removeAll(QLatin1String(c));
    return fields;
}

QStringList TAcc_DocumentLines::fEditableFields() const
{
    return fEditableLineFields(*this, vSpecies, vBranches, vCurrency);
}

VoucherTotals TAcc_DocumentLines::fTotals() const
{
    const int decimals = Session.BaseCurrencyDecimals > 0 ? 3 : 0;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT coalesce(sum(round(Debtor, ?)), 0), coalesce(sum(round(Creditor, ?)), 0), "
                       "coalesce(sum(VDebtor), 0), coalesce(sum(VCreditor), 0) FROM %1 WHERE Company = ? AND "
                       "UserID = ?")
            .arg(vStaging),
        {decimals, decimals, Session.CompanyCode, Session.UserCode});
    VoucherTotals totals;
    if (q.next()) totals = {fMoney(q.value(0)), fMoney(q.value(1)), fMoney(q.value(2)), fMoney(q.value(3))};
    return totals;
}

VoucherLineFooter::VoucherLineFooter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_Footer"));
    Label_Names = new QLabel(this);
    Label_Names->setObjectName(QStringLiteral("Label_Names"));
    Label_Names->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label_Names);
    auto *routes = new QHBoxLayout;
    for (const char *caption : {"گروه تفضیلی:", "گروه مرکز مسئولیت:", "گروه فعالیت:", "گروه معین : "}) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        auto *box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        label->setBuddy(box);
        routes->addWidget(label);
        routes->addWidget(box, 1);
        Label_Routes << label;
        Edit_Routes << box;
    }
    for (int i = 0; i < Edit_Routes.size(); ++i)
        Edit_Routes.at(i)->setObjectName(QStringLiteral("MyEdit_Route%1").arg(i + 1));
    layout->addLayout(routes);
}

void VoucherLineFooter::pShow(const TAcc_DocumentLines &lines)
{
    const bool any = lines.isOpen() && !lines.isEmpty();
    const auto value = [&](const char *field) {
        return any ? lines.value(QLatin1String(field)).toString() : QString();
    };
    QStringList parts;
    if (any)
        for (const auto &[caption, field] :
             {std::pair{"گروه :", "NameGroup"}, std::pair{"کل :", "NameTotal"},
              std::pair{"معين :", "NameMoein"}, std::pair{"تفضيلي :", "NameFormal"},
              std::pair{"مرکز مسئوليت :", "NameCostCenter"}, std::pair{"فعالیت:", "NameProject"},
              std::pair{"ارز :", "NameValuta"}})
            parts << QString::fromUtf8(caption) + QLatin1Char(' ') + value(field);
    Label_Names->setText(parts.join(QStringLiteral("   ")));
    Label_Names->setToolTip(Label_Names->text());
    const bool paths = lines.vChart.GroupPaths;
    const QStringList texts =
        paths
            ? QStringList{fAccRouter(value("RNGroupFormal")), fAccRouter(value("RNGroupCostFormal")),
                          fAccRouter(value("RNGroupProjectFormal")), fAccRouterAccount(value("RNGroupMoein"))}
            : QStringList(4);
    for (int i = 0; i < Edit_Routes.size(); ++i) {
        Label_Routes.at(i)->setVisible(paths);
        Edit_Routes.at(i)->setVisible(paths);
        Edit_Routes.at(i)->setText(texts.at(i));
        Edit_Routes.at(i)->setCursorPosition(0);
        Edit_Routes.at(i)->setToolTip(texts.at(i));
    }
}

void pShowLineState(TMyDBGrid *grid, VoucherLineFooter *footer, const TAcc_DocumentLines &lines, bool editing)
{
    const QStringList editable = lines.isOpen() ? lines.fEditableFields() : QStringList();
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *c = grid->Columns()[i];
        c->SetReadOnly(!editing || !editable.contains(c->FieldName(), Qt::CaseInsensitive));
    }
    footer->pShow(lines);
}

VoucherLineTools fAddLineTools(const VoucherActionFactory &add, QAction *ok, TAcc_DocumentLines *const &lines,
                               TMyDBGrid *const &grid, QList<QVariantList> &held,
                               const std::function<bool()> &editing)
{
    VoucherLineTools tools;
    tools.Insert = add("AclInsert", QStringLiteral("سطر جديد"), [&lines] { lines->pInsertLine(); }, {});
    tools.Delete = add("AclDel", QStringLiteral("حذف سطر"),
                       [&lines] {
                           lines->pDeleteLine();
                           if (lines->isEmpty()) lines->pAppendLine();
                       },
                       {});
    QAction *up = add(
        "Up", QStringLiteral("انتقال به رديف بالا"), [&lines] { lines->pMoveLine(-1); },
        QKeySequence(Qt::CTRL | Qt::Key_U));
    QAction *down = add(
        "Down", QStringLiteral("انتقال به رديف پايين"), [&lines] { lines->pMoveLine(1); },
        QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *copyColumn = add(
        "AcCopyColume", QStringLiteral("کپي کردن ستون بالا"),
        [&lines, &grid] { lines->pCopyFromAbove(grid->SelectedField()); }, QKeySequence(Qt::Key_F4));
    QAction *copyRow = add(
        "AclCopyRow", QStringLiteral("کپي سطر بالا"), [&lines] { lines->pCopyLineFromAbove(); },
        QKeySequence(Qt::Key_F5));
    QAction *swap = add(
        "AclChangeColumn", QStringLiteral("جابجايي بدهکار و بستانکار"),
        [&lines, &grid] {
            const QList<int> rows = grid->SelectedRows();
            if (rows.size() > 1)
                lines->pSwapSidesOf(rows);
            else
                lines->pSwapSides(grid->SelectedField());
        },
        QKeySequence(Qt::Key_F6));
    add(
        "AclCopyRows", QStringLiteral("نگهداری سطرها"),
        [&lines, &grid, &held] { held = lines->fCopyLines(grid->SelectedRows()); },
        QKeySequence(Qt::ALT | Qt::Key_C));
    add(
        "AclPastRows", QStringLiteral("درج سطرهای نگهداری شده"),
        [&lines, &held, editing] {
            if (editing() && !held.isEmpty()) lines->pPasteLines(held);
        },
        QKeySequence(Qt::ALT | Qt::Key_V));
    for (QAction *a : {up, down, copyColumn, copyRow, swap})
        QObject::connect(ok, &QAction::changed, a, [a, ok] { a->setEnabled(ok->isEnabled()); });
    return tools;
}

QString fPickLineCell(QWidget *owner, TAcc_DocumentLines &lines, TMyDBGrid &grid, const QString &moeinPopup)
{
    if (lines.isEmpty()) return {};
    const QString name = grid.Columns()[grid.SelectedIndex()]->FieldName();
    if (!lines.fEditableFields().contains(name)) return {};
    struct Picker
    {
        QString table, title, code, codeTitle, nameField, nameTitle, term, popup;
        QVariantList values;
    };
    Picker p;
    if (name == QLatin1String("CodeMoein"))
        p = {lines.vChart.Moein, "ليست حسابهاي معین", "CodeMoein", "کد", "NameMoein", "عنوان",
             " And Active = 1",  moeinPopup,          {}};
    else if (name == QLatin1String("CodeFormal"))
        p = {lines.vChart.Formals,
             "لیست تفضیلی",
             "CodeFormal",
             "کد",
             "NameFormal",
             "عنوان",
             " And Active = 1 And StateFormal = ANY (string_to_array(?, ',')::integer[])",
             {},
             {fListFormal(lines.value(QStringLiteral("ListFormal")).toString())}};
    else if (name == QLatin1String("CodeCostCenter"))
        p = {lines.vChart.CostCenter,
             "لیست مراکز مسئولیت",
             "CodeCostCenter",
             "کد مراکز",
             "NameCostCenter",
             "عنوان",
             " And Active = 1",
             {},
             {}};
    else if (name == QLatin1String("CodeProject"))
        p = {lines.vChart.Project,
             "لیست فعالیت",
             "CodeProject",
             "کد",
             "NameProject",
             "عنوان",
             " And Active = 1",
             {},
             {}};
    else if (name == QLatin1String("Des"))
        p = {"Tbl_Main_StandardDes",
             "لیست شرح های استاندارد",
             "Description",
             "شرح",
             "DesName",
             "عنوان",
             " And SystemCode = 2",
             "Main.StandardDes",
             {}};
    else if (name == QLatin1String("CodeValuta"))
        p = {lines.vChart.Valuta,
             "لیست ارزها",
             "CodeFormal",
             "کد",
             "NameValuta",
             "عنوان",
             " And Active = 1",
             {},
             {}};
    else if (name == QLatin1String("NameArm"))
        p = {
            "Tbl_Main_DefineArm",
            "لیست شعب",
            "CodeArm",
            "کد",
            "NameArm",
            "عنوان",
            " And RecNo IN (SELECT u.RNArm FROM Tbl_Main_ArmUsers u WHERE u.Company = ? AND u.UserID = ? AND "
            "u.AccessView = 1)",
            {},
            {Session.CompanyCode, Session.UserCode}};
    else
        return {};
    TForm_MultiList list(owner);
    if (!p.popup.isEmpty()) list.pPopupForm(p.popup);
    list.FormInit(p.table, p.title, p.code, p.codeTitle, p.nameField, p.nameTitle, p.term, p.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return {};
    DataSet &row = *list.ADO_MultiList;
    row.setRecNo(chosen.first());
    if (name == QLatin1String("CodeFormal")) {
        // The account picked, even when another kind shares its code.
        const int key = row.value(QStringLiteral("RecNo")).toInt();
        auto choose = std::exchange(lines.vChooseFormal, [key](const QList<int> &) { return key; });
        lines.pSetCell(name, row.value(p.code));
        lines.vChooseFormal = choose;
    } else if (name == QLatin1String("NameArm")) {
        lines.pSetCell(QStringLiteral("DRNArm"), row.value(QStringLiteral("RecNo")));
        lines.pSetCell(QStringLiteral("NameArm"), row.value(QStringLiteral("NameArm")));
    } else {
        lines.pSetCell(name, row.value(p.code));
    }
    return name;
}

namespace {
// The columns of the lines grid: field, title, width, with a picker.
struct LineColumn
{
    const char *field;
    const char *title;
    int width;
    bool picker;
};
const LineColumn LineColumns[] = {{"Row", "رديف", 40, false},
                                  {"CodeMoein", "معين", 90, true},
                                  {"CodeFormal", "تفضيلي", 90, true},
                                  {"CodeCostCenter", "مرکز مسئوليت", 90, true},
                                  {"CodeProject", "فعالیت", 80, true},
                                  {"Des", "توضيحات", 260, true},
                                  {"Debtor", "بدهکار", 120, false},
                                  {"Creditor", "بستانکار", 120, false},
                                  {"CodeValuta", "ارز", 60, true},
                                  {"CurEqualRate", "نرخ برابری ارز", 90, false},
                                  {"VDebtor", "بدهکار(ارزي)", 100, false},
                                  {"VCreditor", "بستانکار(ارزي)", 100, false},
                                  {"DateDetection", "تاريخ پيگيري", 80, false},
                                  {"NoDetection", "شماره پيگيري", 80, false},
                                  {"NameArm", "شعبه", 100, true}};
} // namespace

const QStringList &fLineColumnFields()
{
    static const QStringList fields = [] {
        QStringList list;
        for (const LineColumn &c : LineColumns)
            list << QLatin1String(c.field);
        return list;
    }();
    return fields;
}

void pAddLineColumns(TMyDBGrid *grid)
{
    for (const LineColumn &c : LineColumns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        column->SetWidth(c.width);
        if (c.picker) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        const QString f = QLatin1String(c.field);
        if (f == QLatin1String("Debtor") || f == QLatin1String("Creditor")) {
            column->SetUseSaparator(true);
            column->SetLenDeci(Session.BaseCurrencyDecimals > 0 ? 3 : 0);
        } else if (f.startsWith(QLatin1String("V"))) {
            column->SetUseSaparator(true);
            column->SetLenDeci(4);
        } else if (f == QLatin1String("CurEqualRate")) {
            column->SetUseSaparator(true);
            column->SetLenDeci(2);
        }
    }
}

void pShowLineColumns(TMyDBGrid *grid, bool currency, bool detection, bool branches)
{
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *c = grid->Columns()[i];
        const QString f = c->FieldName();
        if (QStringList{"CodeValuta", "CurEqualRate", "VDebtor", "VCreditor"}.contains(f))
            c->SetVisible(currency);
        if (QStringList{"DateDetection", "NoDetection"}.contains(f)) c->SetVisible(detection);
        if (f == QLatin1String("NameArm")) c->SetVisible(branches);
    }
}

VoucherLineEntry::VoucherLineEntry(QWidget *owner, TAcc_DocumentLines *lines, TMyDBGrid *grid,
                                   std::function<bool()> editing, const QString &moeinPopup)
    : QObject(owner), vOwner(owner), vLines(lines), vGrid(grid), vEditing(std::move(editing)),
      vMoeinPopup(moeinPopup)
{
    lines->vChooseFormal = [this](const QList<int> &keys) { return fChooseFormal(keys); };
    grid->installEventFilter(this);
    connect(grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // At once, the grid having closed the editor: a move left for later would let keys typed
                // meanwhile land in the cell just left.
                if (hint == QAbstractItemDelegate::SubmitModelCache) pRunJump();
            });
    connect(grid, &TMyDBGrid::OnEditButtonClick, this, [this] { pPick(); });
}

void VoucherLineEntry::pRunJump()
{
    if (!vEditing()) return;
    pManageJump();
    // The cell's editor is gone with the focus it held: the next key must reach the grid again.
    vGrid->setFocus();
}

void VoucherLineEntry::pManageJump()
{
    DataSet &lines = *vLines;
    if (lines.isEmpty()) return;
    lines.checkBrowseMode();
    const int current = std::max(vGrid->SelectedIndex(), 0);
    auto fieldOf = [this](int column) { return vGrid->Columns()[column]->FieldName(); };
    const QString field = fieldOf(current);
    static const QHash<QString, QString> Names = {{"CodeMoein", "NameMoein"},
                                                  {"CodeFormal", "NameFormal"},
                                                  {"CodeCostCenter", "NameCostCenter"},
                                                  {"CodeProject", "NameProject"},
                                                  {"CodeValuta", "NameValuta"}};
    if (Names.contains(field) && lines.value(Names.value(field)).toString().isEmpty()) {
        // Staying put without a word left the user to learn of a mistyped code only at the save.
        if (!lines.value(field).toString().trimmed().isEmpty()) {
            const QModelIndex cell = vGrid->currentIndex();
            const QRect rect = vGrid->visualRect(cell);
            QToolTip::showText(vGrid->viewport()->mapToGlobal(rect.bottomLeft()), UnknownCodeHint,
                               vGrid->viewport(), rect);
        }
        return;
    }
    const QStringList editable = vLines->fEditableFields();
    auto columnOf = [&](const QString &name) {
        for (int i = 0; i < vGrid->Columns().Count(); ++i)
            if (fieldOf(i) == name) return i;
        return -1;
    };
    if (field == QLatin1String("Des")) {
        const int essence = lines.value(QStringLiteral("EssenceAccount")).toInt();
        const QString to = (essence == 0 || essence == 1 || essence == 3) ? QStringLiteral("Debtor")
                                                                          : QStringLiteral("Creditor");
        if (editable.contains(to)) return vGrid->SetSelectedIndex(columnOf(to));
    }
    for (int i = current + 1; i < vGrid->Columns().Count(); ++i) {
        TColumn *c = vGrid->Columns()[i];
        if (c->Visible() && editable.contains(c->FieldName())) return vGrid->SetSelectedIndex(i);
    }
    if (lines.recNo() == lines.recordCount())
        vLines->pAppendLine();
    else
        lines.next();
    vGrid->SetSelectedIndex(columnOf(QStringLiteral("CodeMoein")));
}

void VoucherLineEntry::pPick()
{
    if (!vEditing()) return;
    if (fPickLineCell(vOwner, *vLines, *vGrid, vMoeinPopup) == QLatin1String("Des")) pManageJump();
}

int VoucherLineEntry::fChooseFormal(const QList<int> &keys) const
{
    QStringList ids;
    for (int key : keys)
        ids << QString::number(key);
    TForm_MultiList list(vOwner);
    list.FormInit(
        vLines->vChart.Formals, QStringLiteral("لیست تفضیلی"), QStringLiteral("CodeFormal"),
        QStringLiteral("کد"), QStringLiteral("NameFormal"), QStringLiteral("عنوان"),
        QStringLiteral(" And RecNo = ANY (string_to_array(?, ',')::integer[])"), {ids.join(u',')}, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(chosen.first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

void VoucherLineEntry::pJumpOnEnter(QWidget *from, const QList<QWidget *> &to)
{
    vJumps.insert(from, to);
    from->installEventFilter(this);
}

bool VoucherLineEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (vJumps.contains(watched) && event->type() == QEvent::KeyPress && vEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (QWidget *next : vJumps.value(watched))
                if (!next->isHidden()) {
                    fSetFocus(next);
                    return true;
                }
        }
    }
    if (watched == vGrid && event->type() == QEvent::KeyPress && vEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // An open cell editor takes its own Enter: it is written and the move follows its closing
        // (pRunJump); the Enter it passes on to the grid is not a second one.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // (The grid counts as its own ancestor: only a cell editor inside it holds the move back.)
            QWidget *focus = QApplication::focusWidget();
            if (focus == vGrid || !vGrid->isAncestorOf(focus)) pManageJump();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
