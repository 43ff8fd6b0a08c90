#include "requests/Unit_Clr_RqstPickers.h"

#include "Unit_Clr_Settings.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MultiList.h"

#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <array>

#include <QSqlQuery>

namespace RqstPickers {
namespace {
Found fFind(const QString &sql, const QString &code)
{
    if (code.trimmed().isEmpty()) return {};
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode, code.trimmed()});
    return q.next() ? Found{q.value(0).toInt(), q.value(1).toString()} : Found{};
}

QString fPickCode(QWidget *owner, const QString &form, const QString &table, const QString &codeField,
                  const QString &nameField, const QString &title)
{
    TForm_MultiList list(owner);
    list.pPopupForm(form);
    list.ColumnClear();
    list.ColumnAdd(codeField, QStringLiteral("کد"), QStringLiteral("100"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(nameField, QStringLiteral("عنوان"), QStringLiteral("250"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(table, title, QStringLiteral(" AND Active = 1"), false, 0, 0, false);
    list.ConfigForm(450);
    list.pSetFocusDefault(1);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->asString(codeField);
}
} // namespace

Found fCostCenter(const QString &code)
{
    return fFind(
        QStringLiteral("SELECT RecNo, NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE Company = ? "
                       "AND CodeCostCenter = ? AND Active = 1"),
        code);
}

Found fProject(const QString &code)
{
    return fFind(QStringLiteral("SELECT RecNo, NameProject FROM Tbl_Acc_DefineProject WHERE Company = ? "
                                "AND CodeProject = ? AND Active = 1"),
                 code);
}

QString fPickCostCenter(QWidget *owner)
{
    return fPickCode(owner, QStringLiteral("Acc_DefineCostCenter"),
                     QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("CodeCostCenter"),
                     QStringLiteral("NameCostCenter"), QStringLiteral("لیست مراکز مسئولیت"));
}

QString fPickProject(QWidget *owner)
{
    return fPickCode(owner, QStringLiteral("Acc_DefineProject"), QStringLiteral("Tbl_Acc_DefineProject"),
                     QStringLiteral("CodeProject"), QStringLiteral("NameProject"),
                     QStringLiteral("لیست قرارداد / فعالیت"));
}

std::optional<Found> fPickFormal(QWidget *owner, const QString &codeField, const QString &kinds)
{
    TForm_MultiList list(owner);
    list.ColumnClear();
    list.ColumnAdd(codeField, QStringLiteral("کد"), QStringLiteral("100"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("TypeFormal"), QStringLiteral("نوع تفضیلی"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(
        QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"),
        QStringLiteral(" AND Active = 1 AND StateFormal = ANY (string_to_array(?, ',')::integer[])"), {kinds},
        false, 0, 0, false);
    list.ConfigForm(600);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return std::nullopt;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return Found{list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                 list.ADO_MultiList->asString(QStringLiteral("NameFormal")),
                 list.ADO_MultiList->asString(codeField)};
}

std::optional<Found> fPickUnit(QWidget *owner, int item)
{
    if (item == 0) return std::nullopt;
    TForm_MultiList list(owner);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("RecNo"), QStringLiteral("کد"), QStringLiteral("60"), QStringLiteral("Int"),
                   QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("NameScruple"), QStringLiteral("عنوان"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
    list.FormInit(
        QStringLiteral("Tbl_Clr_DefineScruple"), QStringLiteral("لیست واحدهای سنجش"),
        QStringLiteral(" AND RecNo IN (SELECT RNScruple FROM Tbl_Clr_DefineObject WHERE Company = ? "
                       "AND RecNo = ? UNION SELECT RNSecScruple FROM Tbl_Clr_DefineObject WHERE "
                       "Company = ? AND RecNo = ?)"),
        {Session.CompanyCode, item, Session.CompanyCode, item}, false, 0, 0, false);
    list.ConfigForm(300);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return std::nullopt;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return Found{list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                 list.ADO_MultiList->asString(QStringLiteral("NameScruple"))};
}

namespace {
// The codes chosen in a list of a table's active rows, the code column first and the name column last (the
// filter on the name when byName); the columns between are (field, caption, width).
QStringList fPickCodes(QWidget *owner, const QString &form, const QString &table, const QString &title,
                       const QString &codeField, const QString &nameField,
                       const QList<std::array<QString, 3>> &middle, int width, bool byName,
                       const QString &where = QStringLiteral(" AND Active = 1"), const QVariantList &values = {})
{
    TForm_MultiList list(owner);
    list.pPopupForm(form);
    list.ColumnClear();
    list.ColumnAdd(codeField, QStringLiteral("کد"), QStringLiteral("100"), QStringLiteral("Char"),
                   QStringLiteral("edDigit"), QStringLiteral("30"));
    for (const auto &column : middle)
        list.ColumnAdd(column[0], column[1], column[2], QStringLiteral("Char"), QStringLiteral("edNone"),
                       QStringLiteral("50"));
    list.ColumnAdd(nameField, QStringLiteral("عنوان"), QStringLiteral("250"), QStringLiteral("Char"),
                   QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(table, title, where, values, true, 0, 0, false);
    list.ConfigForm(width);
    list.pSetFocusDefault(byName ? int(middle.size()) + 1 : 0);
    QStringList codes;
    if (list.exec() != QDialog::Accepted) return codes;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        codes << list.ADO_MultiList->asString(codeField);
    }
    return codes;
}
} // namespace

QStringList fPickItems(QWidget *owner, bool byName, int treaty)
{
    QString where = QStringLiteral(" AND Active = 1");
    QVariantList values;
    if (treaty != 0) {
        where += QStringLiteral(" AND RecNo IN (SELECT t.Item FROM dbo.Fun_Buy_TreatyItems(?) t WHERE t.Kind = 1)");
        values << treaty;
    }
    // Each item with its inventory kind, whose code begins the item's.
    const QString items =
        QStringLiteral("(SELECT o.RecNo, o.Company, o.Active, o.CodeObject, o.TechnicalSpecs, o.NameObject, "
                       "o.DesObject, k.NameKind FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineCellarKind k "
                       "ON k.Company = o.Company AND k.CodeKind = left(o.CodeObject, %1)) items")
            .arg(std::max(ClrSession.ClrLenKind, 1));
    const bool specials = fSqlValue(QStringLiteral("SELECT coalesce(max(ClrObjectSpecial), 0) FROM "
                                                   "Main.Tbl_SystemManager WHERE Company = ?"),
                                    {Session.CompanyCode})
                              .toInt() == 1;
    QList<std::array<QString, 3>> middle{
        {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"), QStringLiteral("90")},
        {QStringLiteral("NameKind"), QStringLiteral("نوع کالا"), QStringLiteral("110")}};
    if (specials) middle.append({QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("170")});
    return fPickCodes(owner, QStringLiteral("Clr_DefineObject"), items, QStringLiteral("لیست کالاها"),
                      QStringLiteral("CodeObject"), QStringLiteral("NameObject"), middle, specials ? 770 : 600,
                      byName, where, values);
}

QStringList fPickServices(QWidget *owner, bool byName)
{
    return fPickCodes(owner, QStringLiteral("Sal_DefineService"), QStringLiteral("Sal.Tbl_DefineService"),
                      QStringLiteral("لیست خدمات"), QStringLiteral("ServiceCode"),
                      QStringLiteral("ServiceName"), {}, 450, byName);
}

QStringList fPickBarcodes(QWidget *owner)
{
    return fPickItemBarcodes(owner, QStringLiteral(" AND Active = 1"), {});
}

namespace {
// The item's fields a row takes, from a query whose first columns are the item's key, code, name, the
// row's unit and its name, the main and second unit, Each and Equal.
void pPutItem(DataSet &rows, const QSqlQuery *q)
{
    const char *fields[] = {"RNObject",   "CodeObject", "NameObject", "RNScruple", "NameScruple",
                            "PriScruple", "ForScruple", "Each",       "Equal"};
    rows.edit();
    for (int i = 0; i < int(std::size(fields)); ++i)
        rows.setValue(QLatin1String(fields[i]), q ? q->value(i) : QVariant());
    rows.post();
}
} // namespace

bool fFillItem(DataSet &rows, const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, s.NameScruple, o.RNScruple, "
            "o.RNSecScruple, o.Each, o.Equal FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple s "
            "ON s.Company = o.Company AND s.RecNo = o.RNScruple "
            "WHERE o.Company = ? AND o.CodeObject = ? AND o.Active = 1"),
        {Session.CompanyCode, code});
    if (!q.next()) return false;
    pPutItem(rows, &q);
    return true;
}

bool fFillService(DataSet &rows, const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT v.RecNo, v.ServiceCode, v.ServiceName, v.RNScruple, s.NameScruple, v.RNScruple, "
            "0, 0, 0 FROM Sal.Tbl_DefineService v LEFT JOIN Tbl_Clr_DefineScruple s "
            "ON s.Company = v.Company AND s.RecNo = v.RNScruple "
            "WHERE v.Company = ? AND v.ServiceCode = ? AND v.Active = 1"),
        {Session.CompanyCode, code});
    if (!q.next()) return false;
    pPutItem(rows, &q);
    return true;
}

bool fFillBarcode(DataSet &rows, const QString &barcode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, b.RNScruple, s.NameScruple, o.RNScruple, "
            "o.RNSecScruple, o.Each, o.Equal, b.RecNo, b.BarCode FROM Tbl_Clr_ObjectBarCode b "
            "JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject AND o.Active = 1 "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = b.Company AND s.RecNo = b.RNScruple "
            "WHERE b.Company = ? AND b.BarCode = ?"),
        {Session.CompanyCode, barcode.trimmed()});
    const bool found = q.next();
    pPutItem(rows, found ? &q : nullptr);
    rows.edit();
    rows.setValue(QStringLiteral("RNBarCode"), found ? q.value(9) : QVariant());
    if (found) rows.setValue(QStringLiteral("BarCode"), q.value(10));
    rows.post();
    return found;
}
QList<QVariantMap> fPickOpenRows(QWidget *owner, int base, int taker, const QString &date,
                                 const QString &title, const QList<std::pair<QString, QString>> &columns,
                                 int width)
{
    return fPickQueryRows(owner, QStringLiteral("SELECT * FROM Clr.Fun_BaseOpenRows(?, ?, ?)"),
                          {base, taker, date}, title, columns, width);
}

namespace {
TypedDocumentNo *&typedDocumentNo()
{
    static TypedDocumentNo *current = nullptr;
    return current;
}

// The document a base row belongs to: its header's key where the list has one, else its kind and date.
QString fDocumentOf(const QVariantMap &row)
{
    for (const char *key : {"recno", "refrecno"})
        if (row.contains(QLatin1String(key))) return row.value(QLatin1String(key)).toString();
    return row.value(QStringLiteral("indexdocument")).toString() + u'/' +
           row.value(QStringLiteral("documentdate")).toString();
}
} // namespace

TypedDocumentNo::TypedDocumentNo(const QString &number) : vNumber(number), vOuter(typedDocumentNo())
{
    typedDocumentNo() = this;
}

TypedDocumentNo::~TypedDocumentNo()
{
    typedDocumentNo() = vOuter;
}

TypedDocumentNo *TypedDocumentNo::fCurrent()
{
    return typedDocumentNo();
}

QList<QVariantMap> fPickQueryRows(QWidget *owner, const QString &query, const QVariantList &values,
                                  const QString &title, const QList<std::pair<QString, QString>> &columns,
                                  int width, const QString &emptyReason)
{
    if (TypedDocumentNo *typed = typedDocumentNo()) {
        // The list's own rows, of the number typed.
        typed->vConsulted = true;
        const QString narrowed =
            QStringLiteral("SELECT * FROM (%1) typed WHERE typed.DocumentNo::text = ?").arg(query);
        QVariantList bound = values;
        bound << typed->vNumber;
        DataSet rows;
        rows.setSql(narrowed, bound);
        rows.open();
        rows.fetchAll();
        QList<QVariantMap> found;
        QSet<QString> documents;
        const QStringList fields = rows.fieldNames();
        for (int row = 0; row < rows.recordCount(); ++row) {
            QVariantMap line;
            for (const QString &field : fields)
                line.insert(field.toLower(), rows.valueAt(row, field));
            documents.insert(fDocumentOf(line));
            found << line;
        }
        typed->vFound = !found.isEmpty();
        typedDocumentNo() = typed->vOuter;
        const auto restore = qScopeGuard([typed] { typedDocumentNo() = typed; });
        if (documents.size() <= 1) return found;
        return fPickQueryRows(owner, narrowed, bound, title, columns, width, emptyReason);
    }
    TForm_MultiList list(owner);
    if (!emptyReason.isEmpty()) list.pSetEmptyReason(emptyReason);
    list.ColumnClear();
    for (const auto &[field, caption] : columns)
        list.ColumnAdd(field, caption, QStringLiteral("90"), QStringLiteral("Char"), QStringLiteral("edNone"),
                       QStringLiteral("100"));
    list.FormInit(query, title, QString(), values, true, 0, 0, false, true);
    list.ConfigForm(std::max(600, width));
    QList<QVariantMap> chosen;
    if (list.exec() != QDialog::Accepted) return chosen;
    const QStringList fields = list.ADO_MultiList->fieldNames();
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        QVariantMap row;
        for (const QString &field : fields)
            row.insert(field.toLower(), list.ADO_MultiList->value(field));
        chosen << row;
    }
    return chosen;
}

void pExport(QWidget *owner, const QTabWidget *pages, DataSet *list, TMyDBGrid *listGrid, DataSet *rows,
             TMyDBGrid *rowsGrid, const QString &documentTitle)
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    auto *form = new TForm_Main_ExportTo(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (pages->currentIndex() == 1) {
        const QString title = QStringLiteral("لیست ") + owner->windowTitle();
        form->AddFieldToLisBox(list, listGrid, title, title);
    } else {
        form->AddFieldToLisBox(rows, rowsGrid, documentTitle, owner->windowTitle());
    }
    form->show();
}

void pAttachFiles(QWidget *owner, int recNo, int kind, int editRight)
{
    TForm_Main_AttachFile form(owner);
    form.vAccessEdit = !fAccessDenied(QString(), editRight);
    // The kind tells these files apart from the other records' under the same key.
    form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                      QStringLiteral("RefDocument"), recNo, kind);
    fShowFormModal(form);
}

bool fNextEditableColumn(TMyDBGrid *grid)
{
    TDBGridColumns &columns = grid->Columns();
    for (int c = grid->SelectedIndex() + 1; c < columns.Count(); ++c)
        if (columns.Items(c)->Visible() && !columns.Items(c)->ReadOnly()) {
            grid->SetSelectedIndex(c);
            return true;
        }
    return false;
}

int fNextRow(const DataSet &rows)
{
    int next = 1;
    for (int row = 0; row < rows.recordCount(); ++row)
        next = std::max(next, rows.valueAt(row, QStringLiteral("Row")).toInt() + 1);
    return next;
}

void pDeleteRow(DataSet &rows)
{
    const int removed = rows.value(QStringLiteral("Row")).toInt();
    rows.deleteRecord();
    const int current = rows.recNo();
    for (int row = 1; row <= rows.recordCount(); ++row) {
        rows.setRecNo(row);
        const int line = rows.value(QStringLiteral("Row")).toInt();
        if (line > removed) {
            rows.edit();
            rows.setValue(QStringLiteral("Row"), line - 1);
            rows.post();
        }
    }
    if (!rows.isEmpty()) rows.setRecNo(std::min(current, rows.recordCount()));
}
} // namespace RqstPickers
