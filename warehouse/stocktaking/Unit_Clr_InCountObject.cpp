#include "stocktaking/Unit_Clr_InCountObject.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "stocktaking/Unit_Clr_BarcodeList.h"
#include "stocktaking/Unit_Clr_BarcodeListData.h"
#include "stocktaking/Unit_Clr_CountObject.h"
#include "stocktaking/Unit_Clr_InCountObjectData.h"
#include "stocktaking/Unit_Clr_StockTaking.h"
#include "text/Unit_Keyboard.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_Text.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSet>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
bool fEmpty(const QString &text)
{
    return text.trimmed().isEmpty();
}

// A typed quantity as the server takes it: Latin digits, no thousands separators.
QString fQuantity(const QString &text)
{
    return fLatinDigits(DeleteComma(text)).trimmed();
}

bool fNumber(const QString &text)
{
    bool ok = false;
    const double value = fQuantity(text).toDouble(&ok);
    return ok && value >= 0;
}

// The special values a line was read with (the workbook's columns H to L).
bool fHasSpecials(const DataSet &lines, int r)
{
    for (int s = 1; s <= 5; ++s)
        if (!fEmpty(lines.valueAt(r, QStringLiteral("Special%1").arg(s)).toString())) return true;
    return false;
}

// A quantity in thousandths, the counts' precision, so that sums are exact.
qint64 fThousandths(const QString &text)
{
    return qRound64(fStrToNumber(fQuantity(text)) * 1000);
}
} // namespace

TForm_Clr_InCountObject::TForm_Clr_InCountObject(TForm_Clr_CountObject *sheet)
    : TFormBase(sheet), vSheet(sheet)
{
    setObjectName(QStringLiteral("Form_Clr_InCountObject"));
    setWindowTitle(QStringLiteral("ثبت شمارش"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);

    ADO_InCountObject = new DataSet(this);
    ADO_InCountObject->setCachedUpdates(true);
    // The entry lines live in the window.
    ADO_InCountObject->setSql(fClrCountLinesSql());
    ADO_InCountObject->open();
    MyDBGrid_InCountObject = fListGrid(ADO_InCountObject,
                                       {{QStringLiteral("Row"), QStringLiteral("رديف")},
                                        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                        {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                        {QStringLiteral("PriValue"), QStringLiteral("مقدار واحد اصلي")},
                                        {QStringLiteral("ForValue"), QStringLiteral("مقدار واحد فرعي")},
                                        {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                        {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فني")}},
                                       this);
    MyDBGrid_InCountObject->setObjectName(QStringLiteral("MyDBGrid_InCountObject"));
    MyDBGrid_InCountObject->SetOptions((MyDBGrid_InCountObject->Options() & ~TDBGridOptions(dgRowSelect)) |
                                       dgEditing);
    MyDBGrid_InCountObject->SetReadOnly(false);
    MyDBGrid_InCountObject->SetShowFilterBar(true);
    for (int i = 0; i < MyDBGrid_InCountObject->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_InCountObject->Columns().Items(i);
        if (column->FieldName() == QLatin1String("CodeObject")) {
            column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
            column->SetWidth(std::max(80, ClrSession.ClrLenObject * 12));
        }
        if (column->FieldName() == QLatin1String("PriValue") ||
            column->FieldName() == QLatin1String("ForValue"))
            column->SetUseSaparator(true);
    }
    pSetEditableColumns();
    layout->addWidget(MyDBGrid_InCountObject, 1);
    MyDBGrid_InCountObject->installEventFilter(this);

    // A typed code is looked up when its cell is stored; a cell's editor closed stores the line.
    connect(ADO_InCountObject, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                const int code = ADO_InCountObject->fieldIndex(QStringLiteral("CodeObject"));
                if (!vLeaving && from.column() == code && to.column() == code) pLookupCode();
            });
    connect(MyDBGrid_InCountObject->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (ADO_InCountObject->state() != DataSet::State::Browse) ADO_InCountObject->post();
    });
    connect(MyDBGrid_InCountObject, &TMyDBGrid::OnEditButtonClick, this, [this] { AclShowListExecute(); });
    connect(ADO_InCountObject, &DataSet::currentChanged, this, [this] { pSetEditableColumns(); });
    // Leaving a line by key or click checks it; an incomplete line keeps the cursor.
    MyDBGrid_InCountObject->viewport()->installEventFilter(this);

    AclOk->setText(QStringLiteral("تایید"));
    AclInsert = fAddAction("AclInsert", QStringLiteral("درج در سطر آخر"), [this] { AclInsertExecute(); });
    AclRelocation =
        fAddAction("AclRelocation", QStringLiteral("درج در سطر جاري"), [this] { AclRelocationExecute(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر جاري"), [this] { AclDelExecute(); });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("لیست کالاها"), [this] { AclShowListExecute(); },
        QKeySequence(Qt::Key_F7));
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("دریافت از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclBarcode =
        fAddAction("AclBarcode", QStringLiteral("دریافت از بارکدخوان"), [this] { AclBarcodeExecute(); });
    AclBarcodeList =
        fAddAction("AclBarcodeList", QStringLiteral("لیست بارکدخوان"), [this] { AclBarcodeListExecute(); });
    bar->addActions({AclOk, AclInsert, AclRelocation, AclDel, AclImportFromExcel, AclBarcode, AclBarcodeList,
                     AclExportTo, AclExit});
    // The navigation with the line's position and the count of lines, under the actions.
    auto *navigation = new QToolBar(this);
    layout->insertWidget(1, navigation);
    auto *recNo = new TMyEdit(this);
    recNo->SetEditMode(edDigit);
    recNo->setMaximumWidth(50);
    auto *recCount = new QLabel(this);
    navigation->addActions({AclFirst, AclBack});
    navigation->addWidget(recNo);
    navigation->addWidget(recCount);
    navigation->addActions({AclNext, AclLast});
    MyDBGrid_InCountObject->SetRecNo(recNo);
    MyDBGrid_InCountObject->SetRecCount(recCount);
    // The window enters lines only: the list's own actions stand for the standard ones.
    for (QAction *unused : {AclNew, AclEdit, AclDelete, AclUndo, AclPrinting})
        unused->setEnabled(false);
    AclOk->setEnabled(true);
    for (QAction *move : {AclFirst, AclBack, AclNext, AclLast})
        move->setEnabled(true);
    resize(900, 560);
}

TForm_Clr_InCountObject::~TForm_Clr_InCountObject()
{
    MyDBGrid_InCountObject->SetDataSource(nullptr);
}

void TForm_Clr_InCountObject::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (ADO_InCountObject->isEmpty()) pEnsureLine();
}

void TForm_Clr_InCountObject::pEnsureLine()
{
    if (AclOk->isEnabled() && ADO_InCountObject->isEmpty()) pNewLine(1, true);
}

int TForm_Clr_InCountObject::fNextRow() const
{
    int row = 0;
    for (int r = 0; r < ADO_InCountObject->recordCount(); ++r)
        row = std::max(row, ADO_InCountObject->valueAt(r, QStringLiteral("Row")).toInt());
    return row + 1;
}

void TForm_Clr_InCountObject::pNewLine(int row, bool atEnd)
{
    static int autoNumber = 0;
    const QScopedValueRollback<bool> leaving(vLeaving, true);
    if (atEnd)
        ADO_InCountObject->append();
    else
        ADO_InCountObject->insert();
    ADO_InCountObject->setValue(QStringLiteral("AutoNumber"), ++autoNumber);
    ADO_InCountObject->setValue(QStringLiteral("Row"), row);
    ADO_InCountObject->setValue(QStringLiteral("RNObject"), 0);
    ADO_InCountObject->post();
    pSetEditableColumns();
}

void TForm_Clr_InCountObject::pSetEditableColumns()
{
    const bool line = ADO_InCountObject->isOpen() && !ADO_InCountObject->isEmpty();
    const bool special = line && ADO_InCountObject->value(QStringLiteral("SpecialScruple")).toInt() == 1;
    const bool pri = line && !special && ADO_InCountObject->value(QStringLiteral("PriScruple")).toInt() >= 1;
    const bool sec = line && !special && ADO_InCountObject->value(QStringLiteral("ForScruple")).toInt() >= 1;
    for (int i = 0; i < MyDBGrid_InCountObject->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_InCountObject->Columns().Items(i);
        const QString field = column->FieldName();
        column->SetReadOnly(!(field == QLatin1String("CodeObject") ||
                              (field == QLatin1String("PriValue") && pri) ||
                              (field == QLatin1String("ForValue") && sec)));
    }
}

void TForm_Clr_InCountObject::pSelectColumn(const QString &field)
{
    const int column = ADO_InCountObject->fieldIndex(field);
    const int row = ADO_InCountObject->recNo() - 1;
    if (column >= 0 && row >= 0)
        MyDBGrid_InCountObject->setCurrentIndex(ADO_InCountObject->index(row, column));
    MyDBGrid_InCountObject->setFocus();
}

bool TForm_Clr_InCountObject::fLineComplete()
{
    if (!ADO_InCountObject->isOpen() || ADO_InCountObject->isEmpty()) return true;
    pCommitGridEditor(MyDBGrid_InCountObject);
    if (ADO_InCountObject->state() != DataSet::State::Browse) ADO_InCountObject->post();
    if (fEmpty(ADO_InCountObject->asString(QStringLiteral("NameObject")))) {
        pMsgError(QStringLiteral("کد کالا را وارد کنید"));
        pSelectColumn(QStringLiteral("CodeObject"));
        return false;
    }
    const QString pri = ADO_InCountObject->asString(QStringLiteral("PriValue"));
    const QString sec = ADO_InCountObject->asString(QStringLiteral("ForValue"));
    if (fEmpty(pri) && fEmpty(sec)) {
        pMsgError(QStringLiteral("مقدار کالا را وارد کنید"));
        pSelectColumn(QStringLiteral("ForValue"));
        return false;
    }
    // A quantity that is not a number would be refused by the count's save and the line lost.
    for (const auto &[text, field] : {std::pair{pri, "PriValue"}, std::pair{sec, "ForValue"}})
        if (!fEmpty(text) && !fNumber(text)) {
            pMsgInvalid(QStringLiteral("مقدار کالا"));
            pSelectColumn(QString::fromLatin1(field));
            return false;
        }
    return true;
}

QList<int> TForm_Clr_InCountObject::fFreeObjects() const
{
    QSet<int> taken;
    const int current = ADO_InCountObject->isEmpty() ? 0 : ADO_InCountObject->recNo() - 1;
    for (int r = 0; r < ADO_InCountObject->recordCount(); ++r)
        if (r != current) taken.insert(ADO_InCountObject->valueAt(r, QStringLiteral("RNObject")).toInt());
    QList<int> free;
    const DataSet *rows = vSheet->ADO_Count;
    for (int r = 0; rows->isOpen() && r < rows->recordCount(); ++r) {
        const int object = rows->valueAt(r, QStringLiteral("RNObject")).toInt();
        if (fEmpty(rows->valueAt(r, QStringLiteral("SerialObject")).toString()) && !taken.contains(object) &&
            !free.contains(object))
            free << object;
    }
    return free;
}

void TForm_Clr_InCountObject::pLookupCode()
{
    if (ADO_InCountObject->isEmpty()) return;
    const QScopedValueRollback<bool> leaving(vLeaving, true);
    QString code = ADO_InCountObject->asString(QStringLiteral("CodeObject")).trimmed();
    if (code.isEmpty()) code = QStringLiteral("0");
    ClrCountItem item;
    const bool found = fClrCountItem(code, fFreeObjects(), &item);
    ADO_InCountObject->setValue(QStringLiteral("RNObject"), found ? item.recNo : 0);
    ADO_InCountObject->setValue(QStringLiteral("NameObject"), found ? item.name : QString());
    ADO_InCountObject->setValue(QStringLiteral("PriScruple"), found ? item.mainUnit : 0);
    ADO_InCountObject->setValue(QStringLiteral("ForScruple"), found ? item.secondUnit : 0);
    ADO_InCountObject->setValue(QStringLiteral("TechnicalSpecs"), found ? item.technicalSpecs : QString());
    ADO_InCountObject->setValue(QStringLiteral("SerialObject"), QString());
    ADO_InCountObject->setValue(QStringLiteral("SpecialScruple"), 0);
    ADO_InCountObject->post();
    // A line read with special values takes them for its new item.
    const int line = ADO_InCountObject->recNo() - 1;
    if (found && fHasSpecials(*ADO_InCountObject, line)) try {
            for (const auto &[r, reason] : fReadSpecials({line}))
                pMsgError(reason);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    pSetEditableColumns();
}

QList<std::pair<int, QString>> TForm_Clr_InCountObject::fReadSpecials(const QList<int> &lines)
{
    QList<std::pair<int, QString>> refused;
    QJsonArray rows;
    for (int r : lines) {
        QJsonObject row{
            {QStringLiteral("RNObject"), ADO_InCountObject->valueAt(r, QStringLiteral("RNObject")).toInt()}};
        for (int s = 1; s <= 5; ++s) {
            const QString field = QStringLiteral("Special%1").arg(s);
            row.insert(field, ADO_InCountObject->valueAt(r, field).toString());
        }
        rows.append(row);
    }
    if (rows.isEmpty()) return refused;
    const QList<ClrCountLineSpecials> read = fClrCountEntrySpecials(rows);
    const QScopedValueRollback<bool> leaving(vLeaving, true);
    const int current = ADO_InCountObject->recNo();
    for (const ClrCountLineSpecials &line : read) {
        const int r = lines.value(line.line - 1, -1);
        if (r < 0) continue;
        ADO_InCountObject->setRecNo(r + 1);
        ADO_InCountObject->setValue(QStringLiteral("SerialObject"), line.serial);
        ADO_InCountObject->setValue(QStringLiteral("SpecialScruple"), line.specialUnit);
        ADO_InCountObject->post();
        if (!line.refusal.isNull()) refused.append({r, line.refusal.toString()});
    }
    ADO_InCountObject->setRecNo(current);
    return refused;
}

void TForm_Clr_InCountObject::AclInsertExecute()
{
    if (!AclOk->isEnabled()) return;
    if (!ADO_InCountObject->isEmpty() && !fLineComplete()) return;
    MyDBGrid_InCountObject->ClearFilter();
    pNewLine(fNextRow(), true);
    pSelectColumn(QStringLiteral("CodeObject"));
}

void TForm_Clr_InCountObject::AclRelocationExecute()
{
    if (!AclOk->isEnabled()) return;
    if (ADO_InCountObject->isEmpty()) {
        pEnsureLine();
        return;
    }
    if (!fLineComplete()) return;
    const int row = ADO_InCountObject->value(QStringLiteral("Row")).toInt();
    {
        const QScopedValueRollback<bool> leaving(vLeaving, true);
        const int current = ADO_InCountObject->recNo();
        for (int r = 1; r <= ADO_InCountObject->recordCount(); ++r) {
            ADO_InCountObject->setRecNo(r);
            const int at = ADO_InCountObject->value(QStringLiteral("Row")).toInt();
            if (at >= row) {
                ADO_InCountObject->setValue(QStringLiteral("Row"), at + 1);
                ADO_InCountObject->post();
            }
        }
        ADO_InCountObject->setRecNo(current);
    }
    pNewLine(row, false);
    pSelectColumn(QStringLiteral("CodeObject"));
}

void TForm_Clr_InCountObject::AclDelExecute()
{
    pDeleteLine();
    pEnsureLine();
    pSetEditableColumns();
}

bool TForm_Clr_InCountObject::fBlankLine() const
{
    return !ADO_InCountObject->isEmpty() &&
           fEmpty(ADO_InCountObject->asString(QStringLiteral("CodeObject"))) &&
           fEmpty(ADO_InCountObject->asString(QStringLiteral("NameObject")));
}

void TForm_Clr_InCountObject::pDeleteLine()
{
    if (ADO_InCountObject->isEmpty()) return;
    {
        const QScopedValueRollback<bool> leaving(vLeaving, true);
        ADO_InCountObject->cancel();
        const int row = ADO_InCountObject->value(QStringLiteral("Row")).toInt();
        ADO_InCountObject->deleteRecord();
        const int current = ADO_InCountObject->recNo();
        for (int r = 1; r <= ADO_InCountObject->recordCount(); ++r) {
            ADO_InCountObject->setRecNo(r);
            const int at = ADO_InCountObject->value(QStringLiteral("Row")).toInt();
            if (at > row) {
                ADO_InCountObject->setValue(QStringLiteral("Row"), at - 1);
                ADO_InCountObject->post();
            }
        }
        if (current > 0) ADO_InCountObject->setRecNo(current);
    }
}

QPoint TForm_Clr_InCountObject::fBesideCell(const QSize &size) const
{
    const QRect cell = MyDBGrid_InCountObject->visualRect(MyDBGrid_InCountObject->currentIndex());
    const QPoint at = MyDBGrid_InCountObject->viewport()->mapToGlobal(cell.bottomLeft());
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    int top = at.y();
    if (top + size.height() > room.bottom() - 30)
        top = std::max(room.top(), at.y() - cell.height() - size.height());
    const int left = std::clamp(at.x() - size.width() + cell.width(), room.left() + 10,
                                std::max(room.left() + 10, room.right() - size.width() - 10));
    return {left, top};
}

void TForm_Clr_InCountObject::AclShowListExecute()
{
    if (ADO_InCountObject->isEmpty() || !AclOk->isEnabled() ||
        MyDBGrid_InCountObject->SelectedField() != QLatin1String("CodeObject"))
        return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineObject"));
    const int width = fItemPickColumns(list, false);
    const QPoint at = fBesideCell(QSize(width, 440));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("لیست کالاها"),
                  fClrListedItemsCondition(), {fSqlIntArray(fFreeObjects())}, false, at.y(), at.x(), false);
    list.ConfigForm(width);
    const int line = ADO_InCountObject->value(QStringLiteral("AutoNumber")).toInt();
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    const QString code = list.ADO_MultiList->asString(QStringLiteral("CodeObject"));
    ADO_InCountObject->locate({QStringLiteral("AutoNumber")}, {line});
    {
        const QScopedValueRollback<bool> leaving(vLeaving, true);
        ADO_InCountObject->setValue(QStringLiteral("CodeObject"), code);
        ADO_InCountObject->setValue(QStringLiteral("NameObject"),
                                    list.ADO_MultiList->asString(QStringLiteral("NameObject")));
    }
    pLookupCode();
}

void TForm_Clr_InCountObject::AclBarcodeExecute()
{
    if (!AclOk->isEnabled()) return;
    // A blank line gives way to the lines taken; another incomplete one is completed first.
    if (!ADO_InCountObject->isEmpty() && !fBlankLine() && !fLineComplete()) return;
    // The records already on a line are not offered again.
    QList<int> onList;
    for (int r = 0; r < ADO_InCountObject->recordCount(); ++r)
        if (const int id = ADO_InCountObject->valueAt(r, QStringLiteral("ID")).toInt(); id > 0) onList << id;
    TForm_BarcodeList list(this);
    const QPoint at = fBesideCell(QSize(770, 500));
    try {
        list.FormInit(fClrScanSource(true), QStringLiteral("لیست کالاها"), fClrScansNotListedCondition(),
                      {fSqlIntArray(onList)}, true, at.y(), at.x(), true, false);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    list.ConfigForm(770);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    if (fBlankLine()) pDeleteLine();
    DataSet &scans = *list.ADO_MultiList;
    for (int recNo : chosen) {
        scans.setRecNo(recNo);
        // A barcode no item has is not taken.
        if (scans.value(QStringLiteral("RNObject")).isNull()) continue;
        const QString amount = scans.value(QStringLiteral("Amount")).isNull()
                                   ? QStringLiteral("0")
                                   : QString::number(scans.value(QStringLiteral("Amount")).toDouble(), 'f', 3)
                                         .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        // The amount is counted in the unit of its barcode.
        const bool second = scans.value(QStringLiteral("PriScruple")).isNull() &&
                            !scans.value(QStringLiteral("ForScruple")).isNull();
        pNewLine(fNextRow(), true);
        const QScopedValueRollback<bool> leaving(vLeaving, true);
        for (const char *field : {"RNObject", "CodeObject", "NameObject", "PriScruple", "ForScruple", "ID"})
            ADO_InCountObject->setValue(QString::fromLatin1(field), scans.value(QString::fromLatin1(field)));
        ADO_InCountObject->setValue(QStringLiteral("BarCode"), scans.value(QStringLiteral("Barcode")));
        ADO_InCountObject->setValue(QStringLiteral("PriValue"), second ? QStringLiteral("0") : amount);
        ADO_InCountObject->setValue(QStringLiteral("ForValue"), second ? amount : QStringLiteral("0"));
        ADO_InCountObject->setValue(QStringLiteral("TechnicalSpecs"),
                                    fClrItemTechnicalSpecs(scans.value(QStringLiteral("RNObject"))));
        ADO_InCountObject->post();
    }
    pEnsureLine();
    pSetEditableColumns();
}

void TForm_Clr_InCountObject::AclBarcodeListExecute()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("2000"));
    list.ColumnAdd(QStringLiteral("Barcode"), QStringLiteral("بارکد"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("Amount"), QStringLiteral("تعداد"), QStringLiteral("50"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("19"));
    list.ColumnAdd(QStringLiteral("DateFarsi"), QStringLiteral("تاریخ"), QStringLiteral("150"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    const QPoint at = fBesideCell(QSize(650, 440));
    list.FormInit(fClrScanSource(false), QStringLiteral("لیست کالاها"), fClrScansOfItemsCondition(), true,
                  at.y(), at.x(), true);
    list.ConfigForm(650);
    fShowFormModal(list);
}

void TForm_Clr_InCountObject::AclImportFromExcelExecute()
{
    if (!AclOk->isEnabled()) return;
    if (!ADO_InCountObject->isEmpty() && !fBlankLine() && !fLineComplete()) return;
    XlsxWorkbook book;
    if (!fPickCountWorkbook(this, book)) return;
    const XlsxSheet &sheet = book.sheets.first();
    if (fBlankLine()) pDeleteLine();
    QList<int> objects;
    const DataSet *rows = vSheet->ADO_Count;
    for (int r = 0; rows->isOpen() && r < rows->recordCount(); ++r)
        objects << rows->valueAt(r, QStringLiteral("RNObject")).toInt();
    const QString sheetObjects = fSqlIntArray(objects);
    // The workbook's row of each line read, by the line's AutoNumber.
    QHash<int, int> readFrom;
    constexpr int FirstRow = 3; // rows 1 to 3 are headings
    for (int row = FirstRow; row < sheet.rowCount(); ++row) {
        try {
            QString code = fCellText(sheet, row, 1);
            if (code.isEmpty() && !fCellText(sheet, row, 5).isEmpty())
                code = fClrItemCodeByBarcode(fCellText(sheet, row, 5));
            if (code.isEmpty() && !fCellText(sheet, row, 6).isEmpty())
                code = fClrItemCodeByTechnicalSpecs(fCellText(sheet, row, 6));
            if (code.isEmpty()) break;
            // Only an active item that is a row of the count sheet.
            ClrCountItem found;
            if (!fClrActiveCountItem(code, sheetObjects, &found)) continue;
            pNewLine(fNextRow(), true);
            const QScopedValueRollback<bool> leaving(vLeaving, true);
            ADO_InCountObject->setValue(QStringLiteral("RNObject"), found.recNo);
            ADO_InCountObject->setValue(QStringLiteral("CodeObject"), found.code);
            ADO_InCountObject->setValue(QStringLiteral("NameObject"), found.name);
            ADO_InCountObject->setValue(QStringLiteral("PriScruple"), found.mainUnit);
            ADO_InCountObject->setValue(QStringLiteral("ForScruple"), found.secondUnit);
            ADO_InCountObject->setValue(QStringLiteral("TechnicalSpecs"), found.technicalSpecs);
            ADO_InCountObject->setValue(QStringLiteral("PriValue"), fCellText(sheet, row, 3));
            ADO_InCountObject->setValue(QStringLiteral("ForValue"), fCellText(sheet, row, 4));
            for (int s = 0; s < 5; ++s)
                ADO_InCountObject->setValue(QStringLiteral("Special%1").arg(s + 1),
                                            fRemoveSpaces(fCellText(sheet, row, 7 + s)));
            ADO_InCountObject->post();
            readFrom.insert(ADO_InCountObject->value(QStringLiteral("AutoNumber")).toInt(), row + 1);
        } catch (const SqlError &e) {
            const QString question =
                QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه ") +
                QStringLiteral("\"بله\"") + QStringLiteral(" و برای خاتمه  ") + QStringLiteral("\"خیر\"") +
                QStringLiteral(" را انتخاب کنید : ") + u'"' + u'\n' + e.text + u'"';
            if (fMsgYesNo(question) != mrYes) break;
        }
    }
    pTakeReadSpecials(readFrom);
    pEnsureLine();
    pSetEditableColumns();
}

void TForm_Clr_InCountObject::pTakeReadSpecials(const QHash<int, int> &readFrom)
{
    QList<int> lines;
    for (int r = 0; r < ADO_InCountObject->recordCount(); ++r)
        if (readFrom.contains(ADO_InCountObject->valueAt(r, QStringLiteral("AutoNumber")).toInt()) &&
            fHasSpecials(*ADO_InCountObject, r))
            lines << r;
    QList<std::pair<int, QString>> refused;
    try {
        refused = fReadSpecials(lines);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    // Lines whose values their item cannot take leave the list, named by their workbook rows.
    std::sort(refused.begin(), refused.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList told;
    for (const auto &[r, reason] : refused) {
        ADO_InCountObject->setRecNo(r + 1);
        told.prepend(QStringLiteral("ردیف %1: %2")
                         .arg(readFrom.value(ADO_InCountObject->value(QStringLiteral("AutoNumber")).toInt()))
                         .arg(reason));
        pDeleteLine();
    }
    if (!told.isEmpty()) pMsgError(told.join(u'\n'));
}

void TForm_Clr_InCountObject::AclExportToExecute()
{
    if (!fExcelExportAllowed(this, QStringLiteral("خروجی اکسل"))) return;
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(ADO_InCountObject, MyDBGrid_InCountObject, windowTitle(),
                            QStringLiteral("شمارش انبار گردانی"));
    fShowFormModal(window);
}

QJsonArray TForm_Clr_InCountObject::fEntries() const
{
    // What each count sheet row (an item and its attribute text) holds so far, in thousandths: the stored
    // count, then the lines before. A line whose values give a text the item has no row of counts a variant
    // of its own, holding nothing before it.
    using Key = std::pair<int, QString>;
    QHash<Key, std::pair<qint64, qint64>> held;
    QSet<int> onSheet;
    const DataSet *rows = vSheet->ADO_Count;
    for (int r = 0; rows->isOpen() && r < rows->recordCount(); ++r) {
        const Key key{rows->valueAt(r, QStringLiteral("RNObject")).toInt(),
                      rows->valueAt(r, QStringLiteral("SerialObject")).toString().trimmed()};
        onSheet.insert(key.first);
        if (held.contains(key)) continue;
        held.insert(key, {fThousandths(rows->valueAt(r, QStringLiteral("PriValue")).toString()),
                          fThousandths(rows->valueAt(r, QStringLiteral("ForValue")).toString())});
    }
    QList<int> order;
    for (int r = 0; r < ADO_InCountObject->recordCount(); ++r)
        order << r;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return ADO_InCountObject->valueAt(a, QStringLiteral("Row")).toInt() <
               ADO_InCountObject->valueAt(b, QStringLiteral("Row")).toInt();
    });
    QJsonArray entries;
    for (int r : order) {
        const Key key{ADO_InCountObject->valueAt(r, QStringLiteral("RNObject")).toInt(),
                      ADO_InCountObject->valueAt(r, QStringLiteral("SerialObject")).toString().trimmed()};
        if (!onSheet.contains(key.first) || (key.second.isEmpty() && !held.contains(key))) continue;
        const QString pri = fQuantity(ADO_InCountObject->valueAt(r, QStringLiteral("PriValue")).toString());
        const QString sec = fQuantity(ADO_InCountObject->valueAt(r, QStringLiteral("ForValue")).toString());
        auto &[heldPri, heldSec] = held[key];
        // A row already holding a count (in either unit): the line adds to it, or replaces it.
        bool replace = true;
        if (heldPri > 1 || heldSec > 1) {
            const QString shown = QString::number(heldPri / 1000.0, 'f', 3)
                                      .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
            replace = fMsgYesNo(QStringLiteral("کالای ") +
                                ADO_InCountObject->valueAt(r, QStringLiteral("NameObject")).toString() +
                                QStringLiteral(" با مقدار ") + shown + QStringLiteral(" قبلاً شمارش شده است") +
                                QStringLiteral("\n؟آیا مقدار وارد شده به قبلی اضافه شود") +
                                QStringLiteral("\nدر صورت انتخاب خیر مقدار جدید جایگزین میگردد")) != mrYes;
        }
        heldPri = (replace ? 0 : heldPri) + fThousandths(pri);
        heldSec = (replace ? 0 : heldSec) + fThousandths(sec);
        QJsonObject entry{{QStringLiteral("CodeObject"),
                           ADO_InCountObject->valueAt(r, QStringLiteral("CodeObject")).toString()},
                          {QStringLiteral("PriValue"), pri},
                          {QStringLiteral("ForValue"), sec},
                          {QStringLiteral("Replace"), replace}};
        if (const int id = ADO_InCountObject->valueAt(r, QStringLiteral("ID")).toInt(); id > 0)
            entry.insert(QStringLiteral("ID"), id);
        // The save takes the line's special values to its row again.
        if (fHasSpecials(*ADO_InCountObject, r))
            for (int s = 1; s <= 5; ++s) {
                const QString field = QStringLiteral("Special%1").arg(s);
                entry.insert(field, ADO_InCountObject->valueAt(r, field).toString());
            }
        entries.append(entry);
    }
    return entries;
}

void TForm_Clr_InCountObject::AclOkExecute()
{
    if (!AclOk->isEnabled()) return;
    if (!fLineComplete()) return;
    MyDBGrid_InCountObject->ClearFilter();
    vSheet->AclSearchExecute();
    const QJsonArray entries = fEntries();
    if (!entries.isEmpty() && !vSheet->pSaveEntries(entries, 1, false)) return;
    AclOk->setEnabled(false);
    close();
}

bool TForm_Clr_InCountObject::eventFilter(QObject *watched, QEvent *event)
{
    if (!MyDBGrid_InCountObject) return TFormBase::eventFilter(watched, event);
    if (watched == MyDBGrid_InCountObject && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && AclOk->isEnabled()) {
            pEnterPressed();
            return true;
        }
        // Moving to another line checks the one left.
        if ((key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) &&
            !fLineComplete())
            return true;
    }
    if (watched == MyDBGrid_InCountObject->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex at =
            MyDBGrid_InCountObject->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at.isValid() && at.row() != ADO_InCountObject->recNo() - 1 && !fLineComplete()) return true;
    }
    return TFormBase::eventFilter(watched, event);
}

void TForm_Clr_InCountObject::pEnterPressed()
{
    pCommitGridEditor(MyDBGrid_InCountObject);
    if (ADO_InCountObject->state() != DataSet::State::Browse) ADO_InCountObject->post();
    if (ADO_InCountObject->isEmpty()) return;
    const QString field = MyDBGrid_InCountObject->SelectedField();
    // An incomplete cell keeps the cursor.
    if ((field == QLatin1String("CodeObject") &&
         fEmpty(ADO_InCountObject->asString(QStringLiteral("NameObject")))) ||
        (field == QLatin1String("PriValue") &&
         fEmpty(ADO_InCountObject->asString(QStringLiteral("PriValue")))) ||
        (field == QLatin1String("ForValue") &&
         fEmpty(ADO_InCountObject->asString(QStringLiteral("ForValue")))))
        return;
    // The next column the line takes typing in, else the next line (a new one after the last).
    const QStringList typed{QStringLiteral("CodeObject"), QStringLiteral("PriValue"),
                            QStringLiteral("ForValue")};
    for (int i = typed.indexOf(field) + 1; i < typed.size(); ++i) {
        const int column = ADO_InCountObject->fieldIndex(typed[i]);
        bool open = false;
        for (int c = 0; c < MyDBGrid_InCountObject->Columns().Count(); ++c)
            if (MyDBGrid_InCountObject->Columns().Items(c)->FieldName() == typed[i])
                open = !MyDBGrid_InCountObject->Columns().Items(c)->ReadOnly();
        if (open && column >= 0) {
            pSelectColumn(typed[i]);
            return;
        }
    }
    if (!fLineComplete()) return;
    if (ADO_InCountObject->recNo() >= ADO_InCountObject->recordCount()) {
        AclInsertExecute();
    } else {
        ADO_InCountObject->next();
        pSelectColumn(QStringLiteral("CodeObject"));
    }
}
