#include "requests/Unit_Clr_RqstPickers.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MultiList.h"

#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <array>

namespace RqstPickers {
namespace {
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
    list.FormInit(table, title, fClrActiveRowsCondition(), false, 0, 0, false);
    list.ConfigForm(450);
    list.pSetFocusDefault(1);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->asString(codeField);
}
} // namespace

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
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"),
                  fFormalKindsCondition(), {kinds}, false, 0, 0, false);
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
    const SqlStatement units = fItemUnitsCondition(item);
    list.FormInit(QStringLiteral("Tbl_Clr_DefineScruple"), QStringLiteral("لیست واحدهای سنجش"), units.sql,
                  units.values, false, 0, 0, false);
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
                       const QString &where = fClrActiveRowsCondition(), const QVariantList &values = {})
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
    const SqlStatement condition = fItemsCondition(treaty);
    // Each item with its inventory kind, whose code begins the item's.
    const QString items = fItemsWithKindSource(std::max(ClrSession.ClrLenKind, 1));
    const bool specials = fClrObjectSpecial();
    QList<std::array<QString, 3>> middle{
        {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"), QStringLiteral("90")},
        {QStringLiteral("NameKind"), QStringLiteral("نوع کالا"), QStringLiteral("110")}};
    if (specials) middle.append({QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("170")});
    return fPickCodes(owner, QStringLiteral("Clr_DefineObject"), items, QStringLiteral("لیست کالاها"),
                      QStringLiteral("CodeObject"), QStringLiteral("NameObject"), middle, specials ? 770 : 600,
                      byName, condition.sql, condition.values);
}

QStringList fPickServices(QWidget *owner, bool byName)
{
    return fPickCodes(owner, QStringLiteral("Sal_DefineService"), QStringLiteral("Sal.Tbl_DefineService"),
                      QStringLiteral("لیست خدمات"), QStringLiteral("ServiceCode"),
                      QStringLiteral("ServiceName"), {}, 450, byName);
}

QStringList fPickBarcodes(QWidget *owner)
{
    return fPickItemBarcodes(owner, fClrActiveRowsCondition(), {});
}

namespace {
// The item's fields into the current row; all of them emptied for none.
void pPutItem(DataSet &rows, const std::optional<RowItem> &item)
{
    const RowItem none;
    const RowItem &put = item ? *item : none;
    const std::pair<const char *, const QVariant *> fields[] = {
        {"RNObject", &put.recNo},       {"CodeObject", &put.code},      {"NameObject", &put.name},
        {"RNScruple", &put.unit},       {"NameScruple", &put.unitName}, {"PriScruple", &put.mainUnit},
        {"ForScruple", &put.secondUnit}, {"Each", &put.each},           {"Equal", &put.equal}};
    rows.edit();
    for (const auto &[field, value] : fields)
        rows.setValue(QLatin1String(field), *value);
    rows.post();
}
} // namespace

bool fFillItem(DataSet &rows, const QString &code)
{
    const std::optional<RowItem> item = fItemFields(code);
    if (!item) return false;
    pPutItem(rows, item);
    return true;
}

bool fFillService(DataSet &rows, const QString &code)
{
    const std::optional<RowItem> service = fServiceFields(code);
    if (!service) return false;
    pPutItem(rows, service);
    return true;
}

bool fFillBarcode(DataSet &rows, const QString &barcode)
{
    const std::optional<RowItem> item = fBarcodeFields(barcode);
    pPutItem(rows, item);
    rows.edit();
    rows.setValue(QStringLiteral("RNBarCode"), item ? item->barcodeKey : QVariant());
    if (item) rows.setValue(QStringLiteral("BarCode"), item->barcode);
    rows.post();
    return item.has_value();
}

QList<QVariantMap> fPickOpenRows(QWidget *owner, int base, int taker, const QString &date,
                                 const QString &title, const QList<std::pair<QString, QString>> &columns,
                                 int width)
{
    const SqlStatement open = fOpenRows(base, taker, date);
    return fPickQueryRows(owner, open.sql, open.values, title, columns, width);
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
        const SqlStatement narrowed = fTypedNumberRows(query, values, typed->vNumber);
        const QList<QVariantMap> found = fStatementRows(narrowed);
        QSet<QString> documents;
        for (const QVariantMap &line : found)
            documents.insert(fDocumentOf(line));
        typed->vFound = !found.isEmpty();
        typedDocumentNo() = typed->vOuter;
        const auto restore = qScopeGuard([typed] { typedDocumentNo() = typed; });
        if (documents.size() <= 1) return found;
        return fPickQueryRows(owner, narrowed.sql, narrowed.values, title, columns, width, emptyReason);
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
