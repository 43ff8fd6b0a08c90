#include "designer/Unit_Fin_Elements.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "designer/Unit_Fin_BigFloat.h"
#include "forms/Unit_Messages.h"
#include "formula/Formula.h"
#include "text/Money.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace {
const QString Columns = QStringLiteral(
    "ComponentID, PageID, cClassName, cLeft, cTop, cWidth, cHeight, cName, cCaption, cHint, cFontName, "
    "cFontSize, cFontStyle, cFontColor, COALESCE(cConstValue, 0), cLineStyle, cGroupID, IsRadix, "
    "COALESCE(DataKind, ''), COALESCE(Refrence_cID_Radix, 0), IsCompareYear");

QString nodeName(int id)
{
    return QStringLiteral("E%1").arg(id);
}

// Runs the writes as one unit; false with the server's reason when any fails.
template <typename Writes> bool fInOneTransaction(Writes writes, QString *error)
{
    try {
        TransactionScope scope;
        writes();
        scope.commit();
        return true;
    } catch (const SqlError &e) {
        if (error) *error = e.text;
        return false;
    }
}

bool fRefuseCycle(int id, const QList<int> &reads, QString *error)
{
    const QList<int> cycle = fValueCycle(id, reads);
    if (cycle.isEmpty()) return false;
    QStringList names;
    for (int element : cycle)
        names << QString::number(element);
    if (error)
        *error = QStringLiteral("این فرمول به خودش ارجاع می دهد: %1").arg(names.join(QStringLiteral(" ← ")));
    return true;
}

void pSetKind(int id, DataKind kind)
{
    pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = ? WHERE ComponentID = ?"),
             {fDataKindText(kind), id});
}
} // namespace

QString fComponentName(const QString &className, qint64 id, qint64 group)
{
    return QStringLiteral("%1_%2_GrpID%3").arg(className.mid(1)).arg(id).arg(group);
}

QString fYearCaption(const QString &caption, const QString &currentYear, const QString &previousYear)
{
    if (!caption.contains(u"13X2") && !caption.contains(u"13X1")) return caption;
    QString text = caption.toUpper();
    text.replace(QStringLiteral("13X2"), currentYear);
    text.replace(QStringLiteral("13X1"), previousYear);
    return text;
}

QList<TComponentData> fLoadPage(int pageId)
{
    QList<TComponentData> list;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT %1 FROM Fin_Components WHERE PageID = ? ORDER BY ComponentID").arg(Columns),
        {pageId});
    while (q.next()) {
        TComponentData d;
        d._ID = q.value(0).toLongLong();
        d.Page_ID = q.value(1).toInt();
        d._ClassName = q.value(2).toString();
        d._Left = q.value(3).toInt();
        d._Top = q.value(4).toInt();
        d._Width = q.value(5).toInt();
        d._Height = q.value(6).toInt();
        d._Name = q.value(7).toString();
        d._Caption = q.value(8).toString();
        d._Hint = q.value(9).toString();
        d._FontName = q.value(10).toString();
        d._FontSize = q.value(11).toInt();
        d._FontStyle = q.value(12).toString();
        d._FontColor = q.value(13).toInt();
        d._ConstValue = q.value(14).toLongLong();
        d._LineStyle = q.value(15).toString();
        d._GroupID = q.value(16).toLongLong();
        d._IsRadix = q.value(17).toInt() == 1;
        d._DataKind = fDataKind(q.value(18).toString());
        d._Refrence_cID_Radix = q.value(19).toInt();
        d._IsCompareYear = q.value(20).toInt() == 1;
        list << d;
    }
    return list;
}

qint64 fInsertComponentRow(TComponentData &data)
{
    if (data.Flag != u"Insert") return 0;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "INSERT INTO Fin_Components (Company, PageID, cClassName, cLeft, cTop, cWidth, cHeight, "
            "cLineStyle, cCaption, cHint, Refrence_cID_Radix, cFontName, cFontSize, cFontStyle, "
            "cFontColor, IsCompareYear, IsRadix, cGroupID) SELECT p.Company, p.PageID, ?, ?, ?, ?, ?, "
            "?, ?, ?, NULLIF(?, 0), ?, ?, ?, ?, ?, ?, ? FROM Fin_Pages p WHERE p.PageID = ? "
            "RETURNING ComponentID"),
        {data._ClassName, data._Left, data._Top, data._Width, data._Height, data._LineStyle, data._Caption,
         data._Hint, data._Refrence_cID_Radix, data._FontName, data._FontSize, data._FontStyle,
         data._FontColor, int(data._IsCompareYear), int(data._IsRadix), data._GroupID, data.Page_ID});
    if (!q.next()) throw SqlError(QStringLiteral("صفحه این عنصر یافت نشد."));
    data._ID = q.value(0).toLongLong();
    data._Name = fComponentName(data._ClassName, data._ID, data._GroupID);
    pExecSQL(QStringLiteral("UPDATE Fin_Components SET cName = ? WHERE ComponentID = ?"),
             {data._Name, data._ID});
    return data._ID;
}

void pUpdateComponentRow(const TComponentData &data)
{
    pExecSQL(QStringLiteral(
                 "UPDATE Fin_Components SET cLeft = ?, cTop = ?, cWidth = ?, cHeight = ?, cCaption = ?, "
                 "cHint = ?, cName = ?, cFontName = ?, cFontSize = ?, cFontStyle = ?, cFontColor = ?, "
                 "IsCompareYear = ?, IsRadix = ?, Refrence_cID_Radix = NULLIF(?, 0), cGroupID = ? "
                 "WHERE ComponentID = ?"),
             {data._Left, data._Top, data._Width, data._Height, data._Caption, data._Hint,
              fComponentName(data._ClassName, data._ID, data._GroupID), data._FontName, data._FontSize,
              data._FontStyle, data._FontColor, int(data._IsCompareYear), int(data._IsRadix),
              data._Refrence_cID_Radix, data._GroupID, data._ID});
}

bool fDeleteComponent(qint64 id, bool showMessage)
{
    const QVariantList key{id};
    if (fSqlValue(QStringLiteral("SELECT count(*) FROM Fin_CompRelation WHERE cParent_ID = ?"), key) !=
            u"0" &&
        fSqlValue(QStringLiteral("SELECT count(*) FROM Fin_FormSum WHERE cSumResultID = ?"), key) != u"0") {
        if (showMessage) pMsgError(QStringLiteral("امکان حذف این فرمول وجود ندارد."));
        return false;
    }
    if (fSqlValue(QStringLiteral("SELECT count(*) FROM Fin_FormSum WHERE cItemID = ?"), key) != u"0") {
        if (showMessage) pMsgInfo(QStringLiteral("شما نمی توانید این فرمول را حذف نمایید"));
        return false;
    }
    // The element's formula lines, sum rows and level go with it (the tables' keys).
    pExecSQL(QStringLiteral("DELETE FROM Fin_Components WHERE ComponentID = ?"), key);
    return true;
}

QList<int> fValueCycle(int id, const QList<int> &reads)
{
    QHash<QString, QStringList> graph;
    QSqlQuery q = fOpenQuery(QStringLiteral(
        "SELECT cSumResultID, cItemID FROM Fin_FormSum UNION ALL SELECT ComponentID, Refrence_cID_Radix FROM "
        "Fin_Components WHERE DataKind = 'R' AND Refrence_cID_Radix IS NOT NULL"));
    while (q.next())
        if (q.value(0).toInt() != id) graph[nodeName(q.value(0).toInt())] << nodeName(q.value(1).toInt());
    for (int read : reads)
        graph[nodeName(id)] << nodeName(read);
    QList<int> cycle;
    for (const QString &name : formula::findCycle(graph))
        cycle << name.mid(1).toInt();
    return cycle;
}

namespace {
// A kind whose value is one column of the element: the sum items it may have had go.
bool fSetKindValue(int id, DataKind kind, const char *column, const QVariant &value, QString *error)
{
    return fInOneTransaction(
        [&] {
            pExecSQL(QStringLiteral("DELETE FROM Fin_FormSum WHERE cSumResultID = ?"), {id});
            pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = ?, %1 = ? WHERE ComponentID = ?")
                         .arg(QLatin1String(column)),
                     {fDataKindText(kind), value, id});
        },
        error);
}
} // namespace

bool fSetConstant(int id, qint64 value, QString *error)
{
    return fSetKindValue(id, DataKind::Constant, "cConstValue", value, error);
}

bool fSetDecimal(int id, const QString &text, QString *error)
{
    if (!TBigFloat::StrToBigFloat(text, error)) return false;
    return fSetKindValue(id, DataKind::Percent, "cPercentValue", text, error);
}

bool fSetReference(int id, int baseElement, QString *error)
{
    if (fRefuseCycle(id, {baseElement}, error)) return false;
    return fSetKindValue(id, DataKind::Reference, "Refrence_cID_Radix", baseElement, error);
}

bool fSetSum(int id, const QList<TSumItem> &items, QString *error)
{
    QList<int> reads;
    for (const TSumItem &item : items)
        reads << item.itemId;
    if (fRefuseCycle(id, reads, error)) return false;
    return fInOneTransaction(
        [&] {
            pExecSQL(QStringLiteral("DELETE FROM Fin_FormSum WHERE cSumResultID = ?"), {id});
            pSetKind(id, DataKind::Sum);
            for (const TSumItem &item : items)
                pExecSQL(
                    QStringLiteral("INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus, "
                                   "OriginalItemID) SELECT Company, ComponentID, ?, ?, NULLIF(?, 0) FROM "
                                   "Fin_Components WHERE ComponentID = ?"),
                    {item.itemId, item.addMinus, item.originalItemId, id});
        },
        error);
}

bool fSetFormula(int id, const QList<TFormulaLine> &lines, QString *error)
{
    return fInOneTransaction(
        [&] {
            pExecSQL(QStringLiteral("DELETE FROM Fin_FormSum WHERE cSumResultID = ?"), {id});
            pExecSQL(QStringLiteral("DELETE FROM Fin_Calculation WHERE ComponentID = ?"), {id});
            pSetKind(id, DataKind::Formula);
            for (const TFormulaLine &l : lines)
                pExecSQL(
                    QStringLiteral("INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, CodeMoein, "
                                   "CodeFormal, CodeCostCenter, CodeProject, Add_Minus) SELECT Company, "
                                   "ComponentID, ?, ?, ?, ?, ?, ? FROM Fin_Components WHERE ComponentID = ?"),
                    {l.codeTotal, l.codeMoein, l.codeFormal, l.codeCostCenter, l.codeProject, l.addMinus,
                     id});
        },
        error);
}

bool fClearValue(int id, DataKind kind, QString *error)
{
    return fInOneTransaction(
        [&] {
            if (kind == DataKind::Sum)
                pExecSQL(QStringLiteral("DELETE FROM Fin_FormSum WHERE cSumResultID = ?"), {id});
            else if (kind == DataKind::Formula)
                pExecSQL(QStringLiteral("DELETE FROM Fin_Calculation WHERE ComponentID = ?"), {id});
            pExecSQL(
                QStringLiteral("UPDATE Fin_Components SET DataKind = NULL, cConstValue = CASE WHEN ? = 'C' "
                               "THEN 0 ELSE cConstValue END, cPercentValue = CASE WHEN ? = 'P' THEN NULL "
                               "ELSE cPercentValue END WHERE ComponentID = ?"),
                {fDataKindText(kind), fDataKindText(kind), id});
        },
        error);
}

bool fAddSumItems(int id, const QList<int> &chosen, int addMinus, QString *error)
{
    QList<TSumItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT cItemID, Add_Minus, COALESCE(OriginalItemID, 0) FROM Fin_FormSum WHERE "
                       "cSumResultID = ? ORDER BY fID"),
        {id});
    while (q.next())
        items << TSumItem{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    for (int element : chosen) {
        const int base =
            fSqlValue(QStringLiteral("SELECT COALESCE(Refrence_cID_Radix, 0) FROM Fin_Components "
                                     "WHERE ComponentID = ?"),
                      {element})
                .toInt();
        items << (base ? TSumItem{base, addMinus, element} : TSumItem{element, addMinus, 0});
    }
    return fSetSum(id, items, error);
}

bool fRemoveSumItems(int id, const QList<int> &itemKeys, QString *error)
{
    QVariantList keys;
    for (int key : itemKeys)
        keys << key;
    return fInOneTransaction(
        [&] {
            for (const QVariant &key : keys)
                pExecSQL(QStringLiteral("DELETE FROM Fin_FormSum WHERE fID = ? AND cSumResultID = ?"),
                         {key, id});
            pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = NULL WHERE ComponentID = ? AND NOT "
                                    "EXISTS (SELECT 1 FROM Fin_FormSum WHERE cSumResultID = ?)"),
                     {id, id});
        },
        error);
}

bool fRemoveFormulaLines(int id, const QList<int> &calcIds, QString *error)
{
    return fInOneTransaction(
        [&] {
            for (int key : calcIds)
                pExecSQL(QStringLiteral("DELETE FROM Fin_Calculation WHERE CalcID = ? AND ComponentID = ?"),
                         {key, id});
            pExecSQL(QStringLiteral("UPDATE Fin_Components SET DataKind = NULL WHERE ComponentID = ? AND NOT "
                                    "EXISTS (SELECT 1 FROM Fin_Calculation WHERE ComponentID = ?)"),
                     {id, id});
        },
        error);
}

bool fRemoveReference(int id, QString *error)
{
    return fInOneTransaction(
        [&] {
            pExecSQL(
                QStringLiteral("UPDATE Fin_FormSum SET cItemID = OriginalItemID, OriginalItemID = NULL WHERE "
                               "OriginalItemID = ?"),
                {id});
            pExecSQL(
                QStringLiteral("UPDATE Fin_Components SET DataKind = NULL, Refrence_cID_Radix = NULL WHERE "
                               "ComponentID = ?"),
                {id});
        },
        error);
}

bool fSetLevel(int id, std::optional<QString> amount, QString *error)
{
    if (amount && !Money::fromText(*amount)) {
        if (error) *error = QStringLiteral("«%1» مبلغ نیست.").arg(*amount);
        return false;
    }
    return fInOneTransaction(
        [&] {
            pExecSQL(QStringLiteral("DELETE FROM Fin_CompRelation WHERE cParent_ID = ?"), {id});
            if (amount)
                pExecSQL(
                    QStringLiteral("INSERT INTO Fin_CompRelation (Company, cParent_ID, Base_Amount) SELECT "
                                   "Company, ComponentID, CAST(? AS numeric) FROM Fin_Components WHERE "
                                   "ComponentID = ?"),
                    {*amount, id});
        },
        error);
}

DataKind fDataKind(const QString &stored)
{
    const QString letter = stored.trimmed();
    if (letter.size() != 1) return DataKind::None;
    switch (letter.at(0).unicode()) {
    case 'C':
        return DataKind::Constant;
    case 'P':
        return DataKind::Percent;
    case 'R':
        return DataKind::Reference;
    case 'F':
        return DataKind::Formula;
    case 'S':
        return DataKind::Sum;
    }
    return DataKind::None;
}

QString fDataKindText(DataKind kind)
{
    return kind == DataKind::None ? QString() : QString(QLatin1Char(char(kind)));
}
