#include "trade/Unit_Sal_TradeRows.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_ScruplePanel.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "text/Money.h"
#include "trade/Unit_Sal_TradeRowFields.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace TradeRowFields;

namespace {
// The receipt methods of a row.
QString fRcptMethodName(int method)
{
    switch (method) {
    case 1:
        return QStringLiteral("نقدي");
    case 2:
        return QStringLiteral("موقت");
    case 3:
        return QStringLiteral("دائمي");
    default:
        return {};
    }
}
} // namespace

void TSal_TradeRows::pPutUnderRows(QWidget *panel)
{
    vBottom->addWidget(panel);
}

TSal_TradeRows::TSal_TradeRows(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeRows"));
    setLayoutDirection(Qt::RightToLeft);

    Edit_Barcode = new TClr_BarcodeBox(this);
    Edit_Barcode->setObjectName(QStringLiteral("Edit_Barcode"));
    connect(Edit_Barcode, &TClr_BarcodeBox::scanned, this, [this](const QString &code) {
        if (!pBarcodeManage(code)) Edit_Barcode->setText(code);
    });

    MyDBGrid_Exportation = new TMyDBGrid(this);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyDBGrid_Exportation->SetReadOnly(true);
    Panel_SelectScruple = new TClr_ScruplePanel(this);
    Panel_SelectScruple->pSetQuantityFields(QStringLiteral("Qty"), QStringLiteral("PriQty"),
                                            QStringLiteral("ForQty"));
    Panel_SelectScruple->vTexts = {
        QStringLiteral("مقدار ورودي نا معتبر است."),
        QStringLiteral("!بدليل تعريف تلورانس، مي توانيد مقدار واحد فرعي را تغيير دهيد"),
        QStringLiteral("!بدليل تعريف تلورانس، مي توانيد مقدار واحد اصلي را تغيير دهيد")};
    connect(Panel_SelectScruple, &TClr_ScruplePanel::done, this, &TSal_TradeRows::pScrupleDone);
    connect(Panel_SelectScruple, &TClr_ScruplePanel::rateWanted, this, [this] { pGoTo(tcRate); });

    Label_OtherScruple = new QLabel(this);
    Label_OtherValue = new QLabel(this);
    ToolButton_Specials = new QToolButton(this);
    ToolButton_Specials->setObjectName(QStringLiteral("ToolButton_Specials"));
    ToolButton_Specials->setText(QStringLiteral("ویژگی ها"));
    connect(ToolButton_Specials, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { pGetSpecialObject(); }); });
    AdvGlowButton_SerialObject = new QToolButton(this);
    AdvGlowButton_SerialObject->setObjectName(QStringLiteral("AdvGlowButton_SerialObject"));
    AdvGlowButton_SerialObject->setText(QStringLiteral("سریال"));
    connect(AdvGlowButton_SerialObject, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { pGetSerialObject(); }); });

    auto *bottom = vBottom = new QHBoxLayout;
    bottom->addWidget(ToolButton_Specials);
    bottom->addWidget(AdvGlowButton_SerialObject);
    bottom->addWidget(Label_OtherScruple);
    bottom->addWidget(Label_OtherValue);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Edit_Barcode);
    layout->addWidget(MyDBGrid_Exportation, 1);
    layout->addWidget(Panel_SelectScruple);
    layout->addLayout(bottom);

    auto action = [this](const char *name, const QString &text, const QKeySequence &key,
                         const std::function<void()> &run) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(text);
        if (!key.isEmpty()) a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [this, run] { pRunPicker(run); });
        addAction(a);
        return a;
    };
    AclInsert = action("AclInsert", QStringLiteral("درج در سطر آخر"), QKeySequence(Qt::ALT | Qt::Key_Insert),
                       [this] { AclInsertExecute(); });
    AclRelocation =
        action("AclRelocation", QStringLiteral("درج در سطر جاري"), {}, [this] { AclRelocationExecute(); });
    AclDel = action("AclDel", QStringLiteral("حذف سطر جاري"), QKeySequence(Qt::ALT | Qt::Key_Delete),
                    [this] { AclDelExecute(); });
    AclDCopyRow = action("AclDCopyRow", QStringLiteral("کپی سطر"), QKeySequence(Qt::Key_F5),
                         [this] { AclDCopyRowExecute(); });
    AclShowList = action("AclShowList", QStringLiteral("نمايش فرم انتخاب"), QKeySequence(Qt::Key_F7), [this] {
        // F7 serves the basis, product, unit and quantity columns, the currency and the row's method, site,
        // receipt and description; the cell buttons serve the sale centre and project too.
        const int column = MyDBGrid_Exportation->SelectedIndex();
        if ((column >= tcAdvertNo && column <= tcQty) || column == tcNameValuta ||
            (column >= tcSaleMethodName && column <= tcDes))
            AclShowListExecute();
    });
    AclDFirst = action("AclDFirst", QStringLiteral("سطر اول"), {}, [this] { ADO_Exportation.first(); });
    AclDBack = action("AclDBack", QStringLiteral("سطر قبل"), {}, [this] { ADO_Exportation.prior(); });
    AclDNext = action("AclDNext", QStringLiteral("سطر بعد"), {}, [this] { ADO_Exportation.next(); });
    AclDLast = action("AclDLast", QStringLiteral("سطر آخر"), {}, [this] { ADO_Exportation.last(); });
    AclShiftDown =
        action("AclShiftDown", QStringLiteral("جابجایی با سطر پایین"), {}, [this] { AclShiftDownExecute(); });
    AclShiftUp =
        action("AclShiftUp", QStringLiteral("جابجایی با سطر بالا"), {}, [this] { AclShiftUpExecute(); });
    Panel_ScrupleAclOne =
        action("Panel_ScrupleAclOne", QStringLiteral("واحد اصلي"), QKeySequence(Qt::ALT | Qt::Key_Period),
               [this] { Panel_SelectScruple->Panel_ScrupleAclOneExecute(); });
    Panel_ScrupleAclTwo =
        action("Panel_ScrupleAclTwo", QStringLiteral("واحد فرعي"), QKeySequence(Qt::ALT | Qt::Key_Comma),
               [this] { Panel_SelectScruple->Panel_ScrupleAclTwoExecute(); });

    connect(&ADO_Exportation, &DataSet::currentChanged, this, &TSal_TradeRows::pCurrentChanged);
    connect(&ADO_Exportation, &QAbstractItemModel::modelReset, this, [this] { vLastKey = 0; });
    connect(&ADO_Exportation, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft) { pRowEdited(topLeft); });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                pEditorClosed(hint == QAbstractItemDelegate::SubmitModelCache);
            });
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this,
            [this] { pRunPicker([this] { AclShowListExecute(); }); });
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnColEnter, this, [this] { pManageGrid(); });
    connect(MyDBGrid_Exportation, &QAbstractItemView::doubleClicked, this, [this] {
        if (!fEditing() || ADO_Exportation.isEmpty()) return;
        const TradeRowState row = fRowState();
        if (row.isGift)
            pMsgInfo(QStringLiteral("کالا انتخابي اشانتيون مي باشد."));
        else if (row.status != 1)
            pMsgInfo(QStringLiteral("کالاي انتخابي در وضيت موقت نمي باشد."));
        else if (const int column = MyDBGrid_Exportation->SelectedIndex();
                 row.usedLater && column >= 0 && column < TradeColumnCount &&
                 !fOpenColumns(vSettings, row)[column])
            pMsgInfo(QStringLiteral("به دليل صدور اسناد بعدي بر مبناي اين سند امکان ويرايش وجود ندارد."));
    });
    MyDBGrid_Exportation->installEventFilter(this);

    Form_DefineSerialObject = new TForm_Clr_DefineSerialObject(this);
    pSetSettings(TradeRowSettings());
}

TSal_TradeRows::~TSal_TradeRows() = default;

bool TSal_TradeRows::fEditing() const
{
    return ADO_Exportation.isOpen() && !MyDBGrid_Exportation->ReadOnly();
}

void TSal_TradeRows::pSetSettings(const TradeRowSettings &settings)
{
    vSettings = settings;
    Panel_SelectScruple->vUnitChoice = settings.unitChoice;
    ToolButton_Specials->setVisible(vSettings.rowAttributes);
    AdvGlowButton_SerialObject->setVisible(vSettings.rowAttributes);
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    columns.Clear();
    // Columns a picker serves carry its button.
    static const QList<int> pickers{tcAdvertNo,        tcServiceName,  tcCodeCellar,     tcNameCellar,
                                    tcBarCode,         tcCodeObject,   tcNameObject,     tcNameValuta,
                                    tcDCodeSaleCenter, tcDCodeProject, tcSaleMethodName, tcDeliverySiteName,
                                    tcRcptMethodName,  tcDes,          tcCodeFormal,     tcCodeCostCenter};
    for (int c = 0; c < TradeColumnCount; ++c) {
        TColumn *column = columns.Add();
        column->SetFieldName(fTradeColumnField(c));
        column->Title().SetCaption(vSettings.titles[c].isEmpty() ? fTradeColumnTitle(c)
                                                                 : vSettings.titles[c]);
        column->SetVisible(fTradeColumnShown(vSettings, c));
        if (pickers.contains(c)) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    pManageGrid();
}

// Row values.

Decimal TSal_TradeRows::fDecimal(const QString &field) const
{
    return fQuantityFromText(ADO_Exportation.asString(field));
}

Money TSal_TradeRows::fMoney(const QString &field) const
{
    QString text = ADO_Exportation.asString(field);
    text.remove(u',');
    return Money::fromText(text.trimmed()).value_or(Money());
}

void TSal_TradeRows::pSetValues(const QList<std::pair<QString, QVariant>> &values)
{
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.edit();
    for (const auto &[field, value] : values)
        ADO_Exportation.setValue(field, value);
    ADO_Exportation.post();
}

void TSal_TradeRows::pSetValue(const QString &field, const QVariant &value)
{
    pSetValues({{field, value}});
}

TradeRowState TSal_TradeRows::fRowState() const
{
    TradeRowState row;
    if (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return row;
    row.kind = ADO_Exportation.value(QStringLiteral("DRefServiceName")).toInt();
    if (row.kind == 0) row.kind = tkGoods;
    row.named = !ADO_Exportation.asString(QStringLiteral("NameObject")).trimmed().isEmpty();
    row.usedLater = ADO_Exportation.value(QStringLiteral("UseRecNo")).toInt() != 0;
    row.hasMainUnit = ADO_Exportation.value(QStringLiteral("PriScruple")).toInt() != 0;
    const QVariant editRate = ADO_Exportation.value(QStringLiteral("EditRate"));
    const QVariant editCurRate = ADO_Exportation.value(QStringLiteral("EditCurRate"));
    row.editRate = editRate.isNull() || editRate.toInt() != 0;
    row.editCurRate = editCurRate.isNull() || editCurRate.toInt() != 0;
    row.isGift = ADO_Exportation.value(QStringLiteral("IsGift")).toInt() != 0;
    const QVariant status = ADO_Exportation.value(QStringLiteral("DIndexStatus"));
    row.status = status.isNull() ? 1 : status.toInt();
    const int item = ADO_Exportation.value(QStringLiteral("RNObject")).toInt();
    if (row.kind == tkGoods && item != 0) {
        auto cached = vSpecialKind7.constFind(item);
        if (cached == vSpecialKind7.constEnd())
            cached = vSpecialKind7.insert(item, fObjectSpecialKind7(QString::number(item)));
        row.quantityFromSpecial = *cached;
    }
    // The row's item given as a gift on another row.
    if (!row.isGift && item != 0) {
        const int own = ADO_Exportation.value(F_Row).toInt();
        for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
            if (ADO_Exportation.valueAt(r, F_Row).toInt() != own &&
                ADO_Exportation.valueAt(r, QStringLiteral("IsGift")).toInt() != 0 &&
                ADO_Exportation.valueAt(r, QStringLiteral("RNObject")).toInt() == item &&
                std::max(ADO_Exportation.valueAt(r, QStringLiteral("DRefServiceName")).toInt(),
                         int(tkGoods)) == row.kind)
                row.giftElsewhere = true;
    }
    return row;
}

void TSal_TradeRows::pManageGrid()
{
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    const TradeRowState row = fRowState();
    const bool editing = fEditing() && !ADO_Exportation.isEmpty();
    for (int c = 0; c < columns.Count() && c < TradeColumnCount; ++c)
        columns[c]->SetReadOnly(!fCellEditable(vSettings, row, c, editing) || fPickOnlyColumn(c));
    // The other unit's quantity under the rows.
    if (ADO_Exportation.isEmpty() || ADO_Exportation.value(QStringLiteral("ForScruple")).toInt() == 0) {
        Label_OtherScruple->clear();
        Label_OtherValue->clear();
        return;
    }
    const bool inMain = ADO_Exportation.value(QStringLiteral("RNScruple")).toInt() ==
                        ADO_Exportation.value(QStringLiteral("PriScruple")).toInt();
    Label_OtherScruple->setText(inMain ? QStringLiteral("مقـدار به واحــد  فرعی:")
                                       : QStringLiteral("مقـدار به واحــد اصــلـي :"));
    Label_OtherValue->setText(
        InsertComma(fDecimal(inMain ? QStringLiteral("ForQty") : QStringLiteral("PriQty")).toString()));
}

// New rows, deleting and renumbering.

int TSal_TradeRows::fNextRowNo() const
{
    int last = 0;
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
        last = std::max(last, ADO_Exportation.valueAt(r, F_Row).toInt());
    return last + 1;
}

int TSal_TradeRows::fRowKey()
{
    if (vHooks.rowKey) return vHooks.rowKey();
    int last = 0;
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
        last = std::max(last, ADO_Exportation.valueAt(r, F_Auto).toInt());
    return last + 1;
}

void TSal_TradeRows::pNewRecord()
{
    // A new row: not saved, temporary, its price open, of the form's kind with the header's warehouse on a
    // first form, and the header's project.
    ADO_Exportation.setValue(F_Auto, fRowKey());
    ADO_Exportation.setValue(QStringLiteral("Company"), Session.CompanyCode);
    ADO_Exportation.setValue(F_Row, fNextRowNo());
    ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), 0);
    ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), 1);
    ADO_Exportation.setValue(QStringLiteral("Status"), QStringLiteral("موقت"));
    ADO_Exportation.setValue(QStringLiteral("UseRecNo"), 0);
    ADO_Exportation.setValue(QStringLiteral("IsGift"), 0);
    for (const char *flag : {"IsChange", "EditRate", "EditCurRate", "SaveRecord"})
        ADO_Exportation.setValue(QLatin1String(flag), 1);
    if (vSettings.firstForm == 1 || vSettings.firstForm == 4) {
        const int kind = vSettings.defaultKind == 0 ? tkGoods : vSettings.defaultKind;
        ADO_Exportation.setValue(QStringLiteral("DRefServiceName"), kind);
        ADO_Exportation.setValue(QStringLiteral("ServiceName"), fTradeKindName(kind));
        if (kind == tkGoods && vDefaults.rnCellar != 0) {
            ADO_Exportation.setValue(QStringLiteral("RNCellar"), vDefaults.rnCellar);
            ADO_Exportation.setValue(QStringLiteral("CodeCellar"), vDefaults.codeCellar);
            ADO_Exportation.setValue(QStringLiteral("NameCellar"), vDefaults.nameCellar);
        }
    }
    if (vSettings.shown[tcDCodeProject] || vDefaults.refProject != 0) {
        if (vDefaults.refProject != 0) {
            ADO_Exportation.setValue(QStringLiteral("DRefProject"), vDefaults.refProject);
            ADO_Exportation.setValue(QStringLiteral("DCodeProject"), vDefaults.codeProject);
        }
        if (vDefaults.groupProjectFormal != 0)
            ADO_Exportation.setValue(QStringLiteral("DRNGroupProjectFormal"), vDefaults.groupProjectFormal);
    }
}

void TSal_TradeRows::pAppendRow()
{
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.checkBrowseMode();
    ADO_Exportation.append();
    pNewRecord();
    ADO_Exportation.post();
    pMovedTo();
}

void TSal_TradeRows::AclInsertExecute()
{
    if (!fEditing() || (vSettings.firstForm == 2 && vSettings.giftBasis)) return;
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        MyDBGrid_Exportation->ClearFilter();
    }
    pAppendRow();
    pGoTo(vSettings.startColumn);
    MyDBGrid_Exportation->setFocus();
}

void TSal_TradeRows::AclRelocationExecute()
{
    if (!fEditing() || (vSettings.firstForm == 2 && vSettings.giftBasis)) return;
    if (ADO_Exportation.isEmpty()) return AclInsertExecute();
    ADO_Exportation.checkBrowseMode();
    if (!fBlankRow() && fErrorRow()) return;
    const QScopedValueRollback<bool> completing(vCompleting, true);
    MyDBGrid_Exportation->ClearFilter();
    const int row = ADO_Exportation.value(F_Row).toInt();
    // The rows from the current one on move down one place.
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r) {
        const int number = ADO_Exportation.valueAt(r, F_Row).toInt();
        if (number < row) continue;
        ADO_Exportation.setRecNo(r + 1);
        pSetValues({{F_Row, number + 1}, {QStringLiteral("SaveRecord"), 1}});
    }
    ADO_Exportation.locate({F_Row}, {row + 1});
    ADO_Exportation.insert();
    pNewRecord();
    ADO_Exportation.setValue(F_Row, row);
    ADO_Exportation.post();
    pMovedTo();
    pGoTo(vSettings.startColumn);
}

void TSal_TradeRows::pShiftRow(int step)
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    const int here = ADO_Exportation.recNo();
    const int r1 = ADO_Exportation.value(F_Row).toInt();
    // The neighbour by Row, whatever order the grid shows.
    int other = 0;
    int r2 = 0;
    for (int r = 1; r <= ADO_Exportation.recordCount(); ++r) {
        const int number = ADO_Exportation.valueAt(r - 1, F_Row).toInt();
        if (r == here || (step > 0 ? number <= r1 : number >= r1)) continue;
        if (other == 0 || (step > 0 ? number < r2 : number > r2)) {
            other = r;
            r2 = number;
        }
    }
    if (other == 0 || r2 == r1) return;
    const int key = ADO_Exportation.value(F_Auto).toInt();
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.setRecNo(other);
        pSetValues({{F_Row, r1}, {QStringLiteral("SaveRecord"), 1}});
        ADO_Exportation.setRecNo(here);
        pSetValues({{F_Row, r2}, {QStringLiteral("SaveRecord"), 1}});
        // The rows come in Row order; the grid follows the numbers now changed.
        ADO_Exportation.setSort(QStringLiteral("Row, AutoNumber"));
        ADO_Exportation.locate({F_Auto}, {key});
    }
    pMovedTo();
}

void TSal_TradeRows::AclShiftDownExecute()
{
    pShiftRow(1);
}

void TSal_TradeRows::AclShiftUpExecute()
{
    pShiftRow(-1);
}

void TSal_TradeRows::AclDelExecute()
{
    if (!fEditing() || ADO_Exportation.isEmpty() || (vSettings.firstForm == 2 && vSettings.giftBasis)) return;
    ADO_Exportation.checkBrowseMode();
    if (ADO_Exportation.value(QStringLiteral("UseRecNo")).toInt() != 0) {
        pMsgError(QStringLiteral("به دليل صدور اسناد بعدي بر مبناي اين سند امکان حذف وجود ندارد."));
        return;
    }
    const int row = ADO_Exportation.value(F_Row).toInt();
    {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        ADO_Exportation.deleteRecord();
        // The rows after it close up, and are saved again with their new numbers.
        const int keep = ADO_Exportation.recNo();
        for (int r = 0; r < ADO_Exportation.recordCount(); ++r) {
            const int number = ADO_Exportation.valueAt(r, F_Row).toInt();
            if (number <= row) continue;
            ADO_Exportation.setRecNo(r + 1);
            pSetValues({{F_Row, number - 1}, {QStringLiteral("SaveRecord"), 1}});
        }
        if (keep > 0 && keep <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(keep);
        pMovedTo();
    }
    Panel_SelectScruple->hide();
    if (ADO_Exportation.isEmpty()) pAppendRow();
    pManageGrid();
    Q_EMIT totalsChanged();
    Q_EMIT rowChanged();
}

void TSal_TradeRows::AclDCopyRowExecute()
{
    if (!fEditing() || ADO_Exportation.isEmpty() || (vSettings.firstForm == 2 && vSettings.giftBasis)) return;
    ADO_Exportation.checkBrowseMode();
    QList<std::pair<QString, QVariant>> values;
    for (const QString &field : ADO_Exportation.fieldNames())
        values.append({field, ADO_Exportation.value(field)});
    const QScopedValueRollback<bool> completing(vCompleting, true);
    ADO_Exportation.append();
    for (const auto &[field, value] : values)
        ADO_Exportation.setValue(field, value);
    // The copy is a new row of its own: no saved key, basis, serials or later documents.
    ADO_Exportation.setValue(F_Auto, fRowKey());
    ADO_Exportation.setValue(F_Row, fNextRowNo());
    for (const char *field : {"DRecNo", "SerialObject", "AdvertNo", "IsGiftForDRecNo"})
        ADO_Exportation.setValue(QLatin1String(field), QVariant());
    ADO_Exportation.setValue(QStringLiteral("RecNoAdvert"), 0);
    ADO_Exportation.setValue(QStringLiteral("UseRecNo"), 0);
    ADO_Exportation.setValue(QStringLiteral("DIndexStatus"), 1);
    ADO_Exportation.setValue(QStringLiteral("SaveRecord"), 1);
    ADO_Exportation.setValue(QStringLiteral("IsChange"), 1);
    ADO_Exportation.post();
    pMovedTo();
    pManageGrid();
    Q_EMIT totalsChanged();
}

// Leaving a row: it must pass its check first.

bool TSal_TradeRows::fBlankRow() const
{
    // A row with nothing typed in it yet (the empty row at the end) is no row of the document.
    for (const char *field : {"RNObject", "CodeObject", "NameObject", "BarCode"})
        if (!ADO_Exportation.asString(QLatin1String(field)).trimmed().isEmpty() &&
            ADO_Exportation.asString(QLatin1String(field)) != QLatin1String("0"))
            return false;
    return fDecimal(QStringLiteral("Qty")).isZero();
}

void TSal_TradeRows::pCurrentChanged()
{
    // Moves made by the rows' own steps are announced by the step once it is done.
    if (vCompleting) return;
    // A document being entered always has a row to type into.
    if (ADO_Exportation.isEmpty() && fEditing()) {
        pAppendRow();
        return;
    }
    const int key = ADO_Exportation.isEmpty() ? 0 : ADO_Exportation.value(F_Auto).toInt();
    if (fEditing() && vLastKey != 0 && key != vLastKey) {
        const QScopedValueRollback<bool> completing(vCompleting, true);
        if (ADO_Exportation.locate({F_Auto}, {vLastKey})) {
            if (!fBlankRow() && fErrorRow()) {
                // The row at fault stays current.
                pManageGrid();
                return;
            }
            ADO_Exportation.locate({F_Auto}, {key});
        }
    }
    vLastKey = key;
    Panel_SelectScruple->hide();
    pManageGrid();
    Q_EMIT rowChanged();
}

void TSal_TradeRows::pMovedTo()
{
    vLastKey = ADO_Exportation.isEmpty() ? 0 : ADO_Exportation.value(F_Auto).toInt();
    pManageGrid();
    Q_EMIT rowChanged();
}

bool TSal_TradeRows::fErrorRow()
{
    if (ADO_Exportation.isEmpty()) return false;
    ADO_Exportation.checkBrowseMode();
    TradeRowValues row;
    row.isGift = ADO_Exportation.value(QStringLiteral("IsGift")).toInt() != 0;
    row.nameObject = ADO_Exportation.asString(QStringLiteral("NameObject"));
    row.rnScruple = ADO_Exportation.value(QStringLiteral("RNScruple")).toInt();
    row.qty = fDecimal(QStringLiteral("Qty"));
    row.priQty = fDecimal(QStringLiteral("PriQty"));
    row.forQty = fDecimal(QStringLiteral("ForQty"));
    row.rate = fMoney(QStringLiteral("Rate"));
    row.curRate = fMoney(QStringLiteral("CurRate"));
    row.curEqualRate = fDecimal(QStringLiteral("CurEqualRate"));
    row.nameValuta = ADO_Exportation.asString(QStringLiteral("NameValuta"));
    int after = 0;
    while (const std::optional<TradeRowFault> fault = fRowFault(vSettings, row, after)) {
        after = fault->step;
        if (fault->kind == TradeRowFault::Error) {
            pMsgError(fault->message);
        } else if (fMsgYesNo(fault->message) == mrYes) {
            continue;
        }
        pGoTo(fault->column);
        return true;
    }
    if (vHooks.rowCheck) {
        try {
            const QString refusal = vHooks.rowCheck();
            if (!refusal.isEmpty()) {
                pMsgError(refusal);
                return true;
            }
        } catch (const SqlError &error) {
            pMsgSqlError(error);
            return true;
        }
    }
    // The rial price of a currency price at its exchange rate.
    if (!row.curRate.isZero() && row.curEqualRate > Decimal() && vSettings.shown[tcCurEqualRate])
        pAmounts(QStringLiteral("CurEqualRate"));
    // The header's values where the row has none (or hides its column).
    QList<std::pair<QString, QVariant>> values;
    auto none = [](int key) { return key == 0 ? QVariant() : QVariant(key); };
    if (ADO_Exportation.asString(QStringLiteral("SaleMethodName")).isEmpty() ||
        !vSettings.shown[tcSaleMethodName]) {
        values.append({QStringLiteral("DRefSaleMethod"), none(vDefaults.refSaleMethod)});
        values.append({QStringLiteral("SaleMethodName"), vDefaults.saleMethodName});
    }
    if (ADO_Exportation.asString(QStringLiteral("DeliverySiteName")).isEmpty() ||
        !vSettings.shown[tcDeliverySiteName]) {
        values.append({QStringLiteral("DRefDeliverySite"), none(vDefaults.refDeliverySite)});
        values.append({QStringLiteral("DeliverySiteName"), vDefaults.deliverySiteName});
    }
    if (ADO_Exportation.asString(QStringLiteral("RcptMethodName")).isEmpty()) {
        values.append({QStringLiteral("DIndexRcptMethod"), none(vDefaults.rcptMethod)});
        values.append({QStringLiteral("RcptMethodName"), vDefaults.rcptMethodName.isEmpty()
                                                             ? fRcptMethodName(vDefaults.rcptMethod)
                                                             : vDefaults.rcptMethodName});
    }
    if (ADO_Exportation.value(QStringLiteral("DRefSaleCenter")).toInt() == 0 ||
        !vSettings.shown[tcDCodeSaleCenter]) {
        values.append({QStringLiteral("DRefSaleCenter"), none(vDefaults.refSaleCenter)});
        values.append({QStringLiteral("DCodeSaleCenter"), vDefaults.codeSaleCenter});
        values.append({QStringLiteral("DRNGroupCostFormal"), none(vDefaults.groupCostFormal)});
    }
    if (ADO_Exportation.value(QStringLiteral("DRefProject")).toInt() == 0 && vDefaults.refProject != 0) {
        values.append({QStringLiteral("DRefProject"), vDefaults.refProject});
        values.append({QStringLiteral("DCodeProject"), vDefaults.codeProject});
    }
    if (ADO_Exportation.value(QStringLiteral("DRNGroupProjectFormal")).toInt() == 0 &&
        vDefaults.groupProjectFormal != 0)
        values.append({QStringLiteral("DRNGroupProjectFormal"), vDefaults.groupProjectFormal});
    if (!values.isEmpty()) pSetValues(values);
    return false;
}

void TSal_TradeRows::pDropBlankRows()
{
    if (!ADO_Exportation.isOpen()) return;
    ADO_Exportation.checkBrowseMode();
    const QScopedValueRollback<bool> completing(vCompleting, true);
    for (int r = ADO_Exportation.recordCount(); r >= 1; --r) {
        ADO_Exportation.setRecNo(r);
        if (fBlankRow() && ADO_Exportation.value(QStringLiteral("DRecNo")).toInt() == 0)
            ADO_Exportation.deleteRecord();
    }
    // The rows close up.
    QList<std::pair<int, int>> order;
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
        order.append({ADO_Exportation.valueAt(r, F_Row).toInt(), r});
    std::sort(order.begin(), order.end());
    for (int i = 0; i < order.size(); ++i) {
        if (order[i].first == i + 1) continue;
        ADO_Exportation.setRecNo(order[i].second + 1);
        pSetValues({{F_Row, i + 1}, {QStringLiteral("SaveRecord"), 1}});
    }
    if (!ADO_Exportation.isEmpty()) ADO_Exportation.first();
    pMovedTo();
    Q_EMIT totalsChanged();
}

QStringList TSal_TradeRows::fSerialFaults() const
{
    QStringList lines;
    if (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return lines;
    QVariantList items;
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r)
        if (!ADO_Exportation.valueAt(r, QStringLiteral("SerialObject")).toString().trimmed().isEmpty() &&
            ADO_Exportation.valueAt(r, QStringLiteral("RNObject")).toInt() != 0)
            items << ADO_Exportation.valueAt(r, QStringLiteral("RNObject")).toInt();
    if (items.isEmpty()) return lines;
    // The items whose group keeps an attribute that is the item's barcode: one unit a row.
    const QSet<int> barcoded = TradeRowsData::fBarcodedItems(items);
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r) {
        if (ADO_Exportation.valueAt(r, QStringLiteral("SerialObject")).toString().trimmed().isEmpty() ||
            !barcoded.contains(ADO_Exportation.valueAt(r, QStringLiteral("RNObject")).toInt()))
            continue;
        // The quantity taken as a whole number.
        if (static_cast<qint64>(ADO_Exportation.valueAt(r, QStringLiteral("Qty")).toString().toDouble()) > 1)
            lines << QStringLiteral("مقدار در کالای بارکد پذیر \"%1\" نمیتواند بیش از 1 واحد باشد!")
                         .arg(ADO_Exportation.valueAt(r, QStringLiteral("NameObject")).toString());
    }
    return lines;
}

bool TSal_TradeRows::fErrorAllRow()
{
    if (!ADO_Exportation.isOpen()) return false;
    pDropBlankRows();
    const QScopedValueRollback<bool> completing(vCompleting, true);
    const int current = ADO_Exportation.recNo();
    for (int r = 1; r <= ADO_Exportation.recordCount(); ++r) {
        ADO_Exportation.setRecNo(r);
        if (fErrorRow()) {
            pMovedTo();
            return true;
        }
    }
    if (current > 0 && current <= ADO_Exportation.recordCount()) ADO_Exportation.setRecNo(current);
    pMovedTo();
    const QStringList serials = fSerialFaults();
    if (!serials.isEmpty()) {
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"),
                                     QStringLiteral("عملیات ثبت به دلیل خطاهای زیر لغو شده است"),
                                     serials.join(QLatin1Char('\n')), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk, false);
        return true;
    }
    return false;
}

// Typing into a cell.

void TSal_TradeRows::pRowEdited(const QModelIndex &topLeft)
{
    // The grid writes each keystroke; the row is completed once the cell's editor closes.
    if (vCompleting || !fEditing()) return;
    const int column = fTradeColumnOfField(ADO_Exportation.fieldNames().value(topLeft.column()));
    if (column >= 0) vEditedColumn = column;
}

void TSal_TradeRows::pEditorClosed(bool enter)
{
    const int column = vEditedColumn;
    vEditedColumn = -1;
    if (!fEditing()) return;
    vStayPut = false;
    if (column >= 0) pManageData(column);
    if (enter && !vStayPut) pManageJump();
    vStayPut = false;
}

void TSal_TradeRows::pManageData(int column)
{
    // Called from the grid's events: a read that fails is shown, never thrown through them.
    try {
        pCompleteRow(column);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TSal_TradeRows::pCompleteRow(int column)
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    pSetValue(QStringLiteral("SaveRecord"), 1);
    bool found = true;
    switch (column) {
    case tcCodeCellar:
        found = fFillRow(QStringLiteral("Cellar"));
        break;
    case tcNameCellar:
        found = fFillRow(QStringLiteral("NameCellar"));
        break;
    case tcBarCode:
        found = fFillRow(QStringLiteral("BarCode"));
        break;
    case tcCodeObject:
        found = fFillRow(QStringLiteral("Object"));
        break;
    case tcNameObject:
        found = fFillRow(QStringLiteral("NameObject"));
        break;
    case tcQty:
        pAmounts(QStringLiteral("Rate"));
        pAmounts(QStringLiteral("CurRate"));
        pAmounts(QStringLiteral("CurEqualRate"));
        break;
    case tcRate:
        pAmounts(QStringLiteral("Rate"));
        break;
    case tcAmount:
        pAmounts(QStringLiteral("Amount"));
        break;
    case tcCurRate:
        pAmounts(QStringLiteral("CurRate"));
        break;
    case tcCurAmount:
        pAmounts(QStringLiteral("CurAmount"));
        break;
    case tcCurEqualRate:
        pAmounts(QStringLiteral("CurEqualRate"));
        break;
    case tcDCodeSaleCenter:
        fFillRow(QStringLiteral("SaleCenter"));
        break;
    case tcDCodeProject:
        fFillRow(QStringLiteral("Project"));
        break;
    case tcCodeFormal:
        fFillRow(QStringLiteral("Formal"));
        break;
    case tcCodeCostCenter:
        fFillRow(QStringLiteral("CostCenter"));
        break;
    default:
        break;
    }
    const bool product = column == tcBarCode || column == tcCodeObject || column == tcNameObject;
    if (product && found) {
        // A product already on another row of a form that lists each once: this row goes.
        if (fRepeatedItem()) {
            vStayPut = true;
            return;
        }
        vJumpQty = true;
        pAfterItem();
    }
    // Both units' quantities first: the price is chosen for them.
    if (column >= tcBarCode && column <= tcToleranceQty) pConfValue();
    if (vSettings.pricedEarlier == 0 && ((column >= tcCodeCellar && column <= tcQty) ||
                                         column == tcNameValuta || column == tcDCodeSaleCenter))
        pSalePrice();
    for (int c :
         {tcAdvertNo, tcCodeCellar, tcNameCellar, tcCodeObject, tcNameObject, tcQty, tcRate, tcCurRate})
        if (c == column) pSetValue(QStringLiteral("IsChange"), 1);
    pRowFactors();
    pManageGrid();
    Q_EMIT totalsChanged();
}

bool TSal_TradeRows::fRepeatedItem()
{
    if (!vSettings.noDuplicateObject) return false;
    const QString code = ADO_Exportation.asString(QStringLiteral("CodeObject")).trimmed();
    const QString barcode = ADO_Exportation.asString(QStringLiteral("BarCode")).trimmed();
    if (code.isEmpty() && barcode.isEmpty()) return false;
    const int own = ADO_Exportation.value(F_Row).toInt();
    for (int r = 0; r < ADO_Exportation.recordCount(); ++r) {
        if (ADO_Exportation.valueAt(r, F_Row).toInt() == own) continue;
        const bool same =
            code.isEmpty()
                ? ADO_Exportation.valueAt(r, QStringLiteral("BarCode")).toString().trimmed() == barcode
                : ADO_Exportation.valueAt(r, QStringLiteral("CodeObject")).toString().trimmed() == code;
        if (!same) continue;
        const int other = ADO_Exportation.valueAt(r, F_Auto).toInt();
        pMsgError(QStringLiteral("کالا تکراري ميباشد."));
        {
            const QScopedValueRollback<bool> completing(vCompleting, true);
            AclDelExecute();
            ADO_Exportation.locate({F_Auto}, {other});
            pMovedTo();
        }
        Panel_SelectScruple->hide();
        pManageGrid();
        pGoTo(tcQty);
        return true;
    }
    return false;
}

void TSal_TradeRows::pManageJump()
{
    if (!fEditing() || ADO_Exportation.isEmpty()) return;
    ADO_Exportation.checkBrowseMode();
    const int column = MyDBGrid_Exportation->SelectedIndex();
    const bool nameFound = !ADO_Exportation.asString(QStringLiteral("NameObject")).trimmed().isEmpty();
    QString code;
    bool found = true;
    switch (column) {
    case tcCodeCellar:
        code = ADO_Exportation.asString(QStringLiteral("CodeCellar"));
        found = !ADO_Exportation.asString(QStringLiteral("NameCellar")).trimmed().isEmpty();
        break;
    case tcNameCellar:
        code = ADO_Exportation.asString(QStringLiteral("CodeCellar"));
        break;
    case tcBarCode:
        code = ADO_Exportation.asString(QStringLiteral("BarCode"));
        found = nameFound;
        break;
    case tcCodeObject:
        code = ADO_Exportation.asString(QStringLiteral("CodeObject"));
        found = nameFound;
        // A row without its item: Enter offers the list to pick it from, rather than passing on; with
        // nothing picked it stays on the code.
        if (code.trimmed().isEmpty() && !nameFound && fCellEditable(vSettings, fRowState(), column, true)) {
            AclShowListExecute();
            return;
        }
        break;
    case tcNameObject:
        code = ADO_Exportation.asString(QStringLiteral("CodeObject"));
        break;
    case tcNameValuta:
        code = ADO_Exportation.asString(QStringLiteral("NameValuta"));
        break;
    case tcDCodeProject:
        code = ADO_Exportation.asString(QStringLiteral("DCodeProject"));
        break;
    case tcCodeFormal:
    case tcCodeCostCenter:
        code = ADO_Exportation.asString(fTradeColumnField(column));
        break;
    case tcDes:
        if (vSettings.descriptionAppends) {
            vJumpQty = false;
            AclInsertExecute();
            return;
        }
        break;
    case tcQty:
        pScruple();
        return;
    default:
        break;
    }
    if (!fEnterMovesOn(column, code, found)) return;
    const std::array<bool, TradeColumnCount> open = fOpenColumns(vSettings, fRowState());
    if (vJumpQty && (column == tcBarCode || column == tcCodeObject || column == tcNameObject) &&
        open[tcQty]) {
        vJumpQty = false;
        pGoTo(tcQty);
        return;
    }
    vJumpQty = false;
    if (column == tcServiceName && vSettings.startColumn != tcServiceName) {
        pGoTo(vSettings.startColumn);
        return;
    }
    const int next = fNextOpenColumn(vSettings, open, column);
    if (next >= 0) {
        pGoTo(next);
        return;
    }
    // After the last row a new one (its check waits for the row being left by a move, or the save).
    if (ADO_Exportation.recNo() == ADO_Exportation.recordCount()) {
        AclInsertExecute();
        return;
    }
    ADO_Exportation.next();
    pGoTo(fFirstRowColumn(vSettings));
}

void TSal_TradeRows::pGoTo(int column)
{
    if (column < 0 || column >= TradeColumnCount) return;
    MyDBGrid_Exportation->SetSelectedIndex(column);
}

// The unit panel.

void TSal_TradeRows::pScruple()
{
    bool shown = false;
    try {
        const TradeRowState row = fRowState();
        shown =
            row.kind == tkGoods && row.named &&
            Panel_SelectScruple->fManagerPanel_Scruple(&ADO_Exportation, row.status, row.quantityFromSpecial);
    } catch (const SqlError &error) {
        Panel_SelectScruple->hide();
        pMsgSqlError(error);
        return;
    }
    if (shown) {
        Panel_SelectScruple->Panel_ScrupleMyEdit_One->setFocus();
        return;
    }
    Panel_SelectScruple->hide();
    pScrupleDone();
}

void TSal_TradeRows::pScrupleDone()
{
    MyDBGrid_Exportation->setFocus();
    pManageGrid();
    Q_EMIT totalsChanged();
    const int next = fNextOpenColumn(vSettings, fOpenColumns(vSettings, fRowState()), tcQty);
    if (next >= 0) {
        pGoTo(next);
    } else if (ADO_Exportation.recNo() == ADO_Exportation.recordCount()) {
        AclInsertExecute();
    } else {
        ADO_Exportation.next();
        pGoTo(fFirstRowColumn(vSettings));
    }
}

bool TSal_TradeRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::FocusIn && fEditing() &&
        vHooks.headerComplete && !vInHeaderCheck) {
        const QScopedValueRollback<bool> checking(vInHeaderCheck, true);
        vHooks.headerComplete();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // An item typed into an empty row of a form whose rows come only from its basis: the cell takes no
    // typing, so the user is told where the rows come from instead of the keys going nowhere.
    if (watched == MyDBGrid_Exportation && fEditing() && !vSettings.basisRowsNote.isEmpty() &&
        QApplication::focusWidget() == MyDBGrid_Exportation && !ADO_Exportation.isEmpty() &&
        (key->key() == Qt::Key_F2 || (!key->text().trimmed().isEmpty() && key->text().at(0).isPrint()))) {
        const int column = MyDBGrid_Exportation->SelectedIndex();
        const TradeRowState row = fRowState();
        if (!row.named && fTypedItemColumn(column) && !fCellEditable(vSettings, row, column, true)) {
            pMsgInfo(vSettings.basisRowsNote);
            return true;
        }
    }
    // Enter on a cell that is not being edited moves on as after an edit.
    if (watched == MyDBGrid_Exportation && enter && fEditing() &&
        QApplication::focusWidget() == MyDBGrid_Exportation) {
        pManageJump();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSal_TradeRows::pConfValue()
{
    if (ADO_Exportation.isEmpty()) return;
    const ItemRatio ratio{fDecimal(QStringLiteral("Each")), fDecimal(QStringLiteral("Equal")),
                          ADO_Exportation.value(QStringLiteral("ForScruple")).toInt() != 0};
    const bool inMain = ADO_Exportation.value(QStringLiteral("RNScruple")).toInt() ==
                        ADO_Exportation.value(QStringLiteral("PriScruple")).toInt();
    const UnitQuantities qty = fRowQuantities(fDecimal(QStringLiteral("Qty")), inMain, ratio);
    const UnitQuantities tolerance = fRowQuantities(fDecimal(QStringLiteral("ToleranceQty")), inMain, ratio);
    QList<std::pair<QString, QVariant>> values;
    // A quantity the unit panel confirmed off its exact conversion stays.
    if (Panel_SelectScruple->vUpdateOneFlag) {
        values.append({QStringLiteral("PriQty"), qty.primary.toString()});
        values.append({QStringLiteral("PriTlcQty"), tolerance.primary.toString()});
    }
    if (Panel_SelectScruple->vUpdateTwoFlag) {
        values.append({QStringLiteral("ForQty"), qty.second.toString()});
        values.append({QStringLiteral("ForTlcQty"), tolerance.second.toString()});
    }
    if (!values.isEmpty()) pSetValues(values);
}
