#include "stocktaking/Unit_Clr_CountObject.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxReader.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "stocktaking/Unit_Clr_BarcodeList.h"
#include "stocktaking/Unit_Clr_CountObjectData.h"
#include "stocktaking/Unit_Clr_InCountObject.h"
#include "stocktaking/Unit_Clr_StockTaking.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Whether a quantity entered for an item already counted is added to the count (Yes) or replaces it.
bool fAddToCounted(const QString &item, const QString &counted)
{
    return fMsgYesNo(QStringLiteral("کالای ") + item + QStringLiteral(" با مقدار ") + counted +
                     QStringLiteral(" قبلاً شمارش شده است") +
                     QStringLiteral("\n؟آیا مقدار وارد شده به قبلی اضافه شود") +
                     QStringLiteral("\nدر صورت انتخاب خیر مقدار جدید جایگزین میگردد")) == mrYes;
}
} // namespace

TForm_Clr_CountObject::TForm_Clr_CountObject(int period, QWidget *parent)
    : TFormBase(parent), vRefPeriod(period)
{
    setObjectName(QStringLiteral("Form_Clr_CountObject"));
    setWindowTitle(QStringLiteral("شمارش انبارگرداني"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    Label_Period = new QLabel(this);
    layout->addWidget(Label_Period);
    const QStringList periodFields = fPeriodFields(vRefPeriod);
    const QString date = periodFields.at(2);
    Label_Period->setText(QStringLiteral("عنوان دوره : %1    مسئول دوره : %2    تاريخ : %3")
                              .arg(periodFields.at(0), periodFields.at(1), date));

    auto *entry = new QHBoxLayout;
    ComboBox_Count = new QComboBox(this);
    ComboBox_Count->addItems(
        {QStringLiteral("شمارش اول"), QStringLiteral("شمارش دوم"), QStringLiteral("شمارش سوم")});
    MyEdit_CodeObject = new TMyEdit(this);
    MyEdit_CodeObject->setObjectName(QStringLiteral("MyEdit_CodeObject"));
    MyEdit_PriValue = new TMyEdit(this);
    MyEdit_PriValue->setObjectName(QStringLiteral("MyEdit_PriValue"));
    MyEdit_PriValue->SetEditMode(edReal);
    MyEdit_ForValue = new TMyEdit(this);
    MyEdit_ForValue->setObjectName(QStringLiteral("MyEdit_ForValue"));
    MyEdit_ForValue->SetEditMode(edReal);
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_DocumentDate->setText(date);
    entry->addWidget(ComboBox_Count);
    entry->addWidget(new QLabel(QStringLiteral("کد کالا / بارکد :"), this));
    entry->addWidget(MyEdit_CodeObject);
    entry->addWidget(new QLabel(QStringLiteral("مقدار شمارش اصلي"), this));
    entry->addWidget(MyEdit_PriValue);
    entry->addWidget(new QLabel(QStringLiteral("مقدار شمارش فرعي"), this));
    entry->addWidget(MyEdit_ForValue);
    entry->addWidget(new QLabel(QStringLiteral("تاريخ سند :"), this));
    entry->addWidget(MyEdit_DocumentDate);
    ComboBox_Show = new QComboBox(this);
    ComboBox_Show->addItems(
        {QStringLiteral("نمايش همه کالاها"), QStringLiteral("نمايش کالاهاي داراي مغايرت")});
    entry->addWidget(ComboBox_Show);
    layout->addLayout(entry);
    // The cost centre and activity of the documents the count issues, picked from their lists, shown as
    // the surplus kind's settings ask for them.
    auto *stations = new QHBoxLayout;
    const std::optional<ClrKindSettings> surplus = CellarDocumentsData::fKindSettings(1012);
    for (const auto &[kind, caption] : {std::pair{4, "مرکز مسئوليت :"}, std::pair{5, "فعالیت:"}}) {
        const bool shown = surplus && (kind == 4 ? surplus->CostCenter : surplus->Project);
        auto *code = new TMyEdit(this);
        code->setReadOnly(true);
        auto *name = new QLabel(this);
        auto *pick = new QToolButton(this);
        pick->setText(QStringLiteral("..."));
        connect(pick, &QToolButton::clicked, this, [this, kind, code, name] {
            const PickedFormal picked = fPickStation(this, kind);
            (kind == 4 ? vRNCostCenter : vRNProject) = picked.recNo;
            code->setText(picked.code);
            name->setText(picked.name);
        });
        (kind == 4 ? MyEdit_CodeCostCenter : MyEdit_CodeProject) = code;
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        for (QWidget *w : std::initializer_list<QWidget *>{label, code, pick, name})
            w->setVisible(shown);
        stations->addWidget(label);
        stations->addWidget(code);
        stations->addWidget(pick);
        stations->addWidget(name, 1);
    }
    layout->addLayout(stations);

    ADO_Count = new DataSet(this);
    MyDBGrid_Count = fListGrid(ADO_Count,
                               {{QStringLiteral("Tag"), QStringLiteral("شماره تگ")},
                                {QStringLiteral("BarCode"), QStringLiteral("بارکد")},
                                {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                {QStringLiteral("NamernScruple"), QStringLiteral("واحد اصلي")},
                                {QStringLiteral("SerialObject"), QStringLiteral("ویژگی")},
                                {QStringLiteral("PriValue"), QStringLiteral("مقدار شمارش اصلي")},
                                {QStringLiteral("SecNameScruple"), QStringLiteral("واحد فرعي")},
                                {QStringLiteral("ForValue"), QStringLiteral("مقدار شمارش فرعي")},
                                {QStringLiteral("PriValueConv"), QStringLiteral("مقدار (اصلی)")},
                                {QStringLiteral("ForValueConv"), QStringLiteral("مقدار (فرعی)")},
                                {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی")}},
                               this);
    // The two count cells are typed in as well: a posted cell is the row's count, saved at once.
    MyDBGrid_Count->SetOptions((MyDBGrid_Count->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    MyDBGrid_Count->SetReadOnly(false);
    for (int i = 0; i < MyDBGrid_Count->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Count->Columns().Items(i);
        const bool count = column->FieldName() == QLatin1String("PriValue") ||
                           column->FieldName() == QLatin1String("ForValue");
        column->SetReadOnly(!count);
        if (count) column->SetUseSaparator(true);
    }
    connect(ADO_Count, &QAbstractItemModel::dataChanged, this, [this] {
        if (ADO_Count->state() == DataSet::State::Browse && !vSavingCell) pSaveTypedCount();
    });
    // A cell's editor closed posts its row, so that the count is saved at once.
    connect(MyDBGrid_Count->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                if (!ADO_Count->isOpen()) return;
                const int row = ADO_Count->value(QStringLiteral("DRecNo")).toInt();
                const int column = MyDBGrid_Count->currentIndex().column();
                if (ADO_Count->state() != DataSet::State::Browse) ADO_Count->post();
                // Enter goes on to the next count cell waiting for a value.
                if (hint == QAbstractItemDelegate::SubmitModelCache &&
                    ADO_Count->locate({QStringLiteral("DRecNo")}, {row}))
                    pJumpNextCount(column);
            });
    // The count grid's title names the count shown.
    auto *countTitle = new QHBoxLayout;
    Label_CountTitle = new QLabel(this);
    countTitle->addWidget(Label_CountTitle);
    countTitle->addStretch();
    countTitle->addWidget(
        new QLabel(QStringLiteral("مقادیر معادل نسبت به آخرین شمارش به صورن خودکار محاسبه می شوند"), this));
    layout->addLayout(countTitle);
    layout->addWidget(MyDBGrid_Count, 2);

    ADO_Head = new DataSet(this);
    const SqlStatement tags = fClrCountTags(vRefPeriod);
    ADO_Head->setSql(tags.sql, tags.values);
    ADO_Head->open();
    MyDBGrid_Head = fListGrid(ADO_Head,
                              {{QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                               {QStringLiteral("NameCellar"), QStringLiteral("عنوان")},
                               {QStringLiteral("NamePhysical"), QStringLiteral("محل فیزیکی")},
                               {QStringLiteral("Name"), QStringLiteral("روش انبارگرداني")},
                               {QStringLiteral("NameStatus"), QStringLiteral("وضعيت سند")},
                               {QStringLiteral("ExcessNo"), QStringLiteral("ش سند اضافات")},
                               {QStringLiteral("LackNo"), QStringLiteral("ش سند کسري")}},
                              this);
    // The place is the tag's only where the company keeps stock by place.
    for (int i = 0; i < MyDBGrid_Head->Columns().Count(); ++i)
        if (MyDBGrid_Head->Columns().Items(i)->FieldName() == QLatin1String("NamePhysical"))
            MyDBGrid_Head->Columns().Items(i)->SetVisible(Session.ModuleFlags.UpdateReplication);
    layout->addWidget(MyDBGrid_Head, 1);

    // The quantity typed in the boxes above the rows; the entry list opens from AclInCountList.
    AclInCountObject =
        fAddAction("AclInCountObject", QStringLiteral("ثبت مقدار"), [this] { AclInCountObjectExecute(); });
    AclRefresh =
        fAddAction("AclRefresh", QStringLiteral("معادل سازی مقادیر"), [this] { AclRefreshExecute(); });
    AclErase = fAddAction(
        "AclErase", QStringLiteral("پاک کردن اطلاعات"), [this] { AclEraseExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_R));
    AclDocument = fAddAction("AclDocument", QStringLiteral("صدور سند"), [this] { AclDocumentExecute(); });
    AclDocument->setToolTip(QStringLiteral("قبل از صدور اسناد انبارگردانی پرینت های شمارش را تهیه نمایید"));
    layout->insertWidget(
        1, new QLabel(QStringLiteral("قبل از صدور اسناد انبارگردانی پرینت های شمارش را تهیه نمایید"), this));
    // The documents the tag's counts issued, in the document window of their kind.
    AclExcess = fAddAction("AclExcess", QStringLiteral("نمايش سند اضافات"),
                           [this] { pShowIssued(QStringLiteral("RNExcess"), 1012); });
    AclLack = fAddAction("AclLack", QStringLiteral("نمايش سند کسري"),
                         [this] { pShowIssued(QStringLiteral("RNLack"), 1133); });
    // The current row's item on the priced stock card of the tag's warehouse.
    AclCardex = fAddAction("AclCardex", QStringLiteral("نمایش کاردکس"), [this] {
        if (fHeader() <= 0 || !ADO_Count->isOpen() || ADO_Count->isEmpty()) return;
        TForm_Clr_CardexPrice card(this);
        card.pSetCellar(ADO_Head->value(QStringLiteral("RNCellar")).toInt());
        card.pSetObject(ADO_Count->value(QStringLiteral("RNObject")).toInt());
        card.pRun();
        card.exec();
    });
    AclSpecial = fAddAction("AclSpecial", QStringLiteral("ویژگی"), [this] { AclSpecialExecute(); });
    AclInCountList =
        fAddAction("AclInCountList", QStringLiteral("ثبت شمارش"), [this] { AclInCountListExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("دریافت از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclBarcode =
        fAddAction("AclBarcode", QStringLiteral("دریافت از بارکدخوان"), [this] { AclBarcodeExecute(); });
    ADO_Compare = new DataSet(this);
    AclPrinting = fAddAction("AclPrinting", QStringLiteral("چاپ"), {});
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("نمايش"), {}, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), {});
    const QStringList prints{
        QStringLiteral("شمارش انبارگرداني"),         QStringLiteral("مغايرت موجودي و شمارش نهايي"),
        QStringLiteral("مغايرت موجودي و شمارش اول"), QStringLiteral("مغايرت موجودي و شمارش دوم"),
        QStringLiteral("مغايرت موجودي و شمارش سوم"), QStringLiteral("مغايرت شمارش اول و دوم"),
        QStringLiteral("مغايرت شمارش اول و سوم"),    QStringLiteral("مغايرت شمارش دوم و سوم")};
    for (QAction *action : {AclPrinting, AclPrintPreview, AclPrintSetup}) {
        const int mode = action == AclPrinting ? 1 : action == AclPrintPreview ? 2 : 3;
        auto *menu = new QMenu(this);
        for (int i = 0; i < prints.size(); ++i)
            connect(menu->addAction(prints[i]), &QAction::triggered, this,
                    [this, mode, i] { pPrint(mode, i); });
        connect(action, &QAction::triggered, this,
                [this, menu] { menu->popup(mapToGlobal(QPoint(250, 30))); });
    }
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    // A further attribute variant of a tag's item is deleted from the sheet where items take attributes.
    AclDelete->setText(QStringLiteral("حذف"));
    bar->addActions({AclInCountObject, AclInCountList, AclImportFromExcel, AclBarcode, AclRefresh, AclErase,
                     AclDelete, AclDocument, AclSpecial, AclExcess, AclLack, AclCardex, AclPrinting,
                     AclPrintPreview, AclPrintSetup, AclExportTo, AclExit});
    connect(MyEdit_ForValue, &QLineEdit::returnPressed, this, [this] { AclInCountObjectExecute(); });
    connect(ADO_Head, &DataSet::currentChanged, this, [this] {
        // Also while a reopen passes over a closed list; another tag starts at its first count.
        if (!ADO_Head->isOpen()) return;
        if (fHeader() != vShownHeader && ComboBox_Count->currentIndex() != 0) {
            const QSignalBlocker quiet(ComboBox_Count);
            ComboBox_Count->setCurrentIndex(0);
        }
        AclSearchExecute();
    });
    connect(ComboBox_Count, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A count the tag's method does not have is refused, the shown one kept.
        const int counts = ADO_Head->isEmpty() ? 3 : ADO_Head->value(QStringLiteral("Count")).toInt();
        if (index + 1 > counts) {
            pMsgError(QStringLiteral("\"%1\" \"%2 شمارشی\" می باشد.")
                          .arg(ADO_Head->asString(QStringLiteral("NameCellar")))
                          .arg(counts));
            const QSignalBlocker quiet(ComboBox_Count);
            ComboBox_Count->setCurrentIndex(vShownCount - 1);
            return;
        }
        AclSearchExecute();
    });
    AclSearchExecute();
    resize(1000, 620);
}

void TForm_Clr_CountObject::pJumpNextCount(int column)
{
    const int pri = ADO_Count->fieldIndex(QStringLiteral("PriValue"));
    const int sec = ADO_Count->fieldIndex(QStringLiteral("ForValue"));
    const int current = ADO_Count->recNo() - 1;
    const bool first = fCount() == 1;
    for (int row = current; row < std::min(current + 2, ADO_Count->recordCount()); ++row) {
        // The second unit's cell first; a cell waits while empty or 0 and, after the first count, only
        // where the first count took that unit.
        for (const int cell : {sec, pri}) {
            if (row == current && cell == column) continue;
            if (cell == sec && ADO_Count->valueAt(row, QStringLiteral("RNSecScruple")).toInt() == 0) continue;
            const bool empty = fStrToNumber(ADO_Count
                                                ->valueAt(row, cell == sec ? QStringLiteral("ForValue")
                                                                           : QStringLiteral("PriValue"))
                                                .toString()) == 0;
            const bool counted = fStrToNumber(ADO_Count
                                                  ->valueAt(row, cell == sec ? QStringLiteral("FirstFor")
                                                                             : QStringLiteral("FirstPri"))
                                                  .toString()) > 0;
            if (empty && (first || counted)) {
                MyDBGrid_Count->setCurrentIndex(ADO_Count->index(row, cell));
                return;
            }
        }
    }
}

int TForm_Clr_CountObject::fHeader() const
{
    return ADO_Head->isEmpty() ? 0 : ADO_Head->value(QStringLiteral("RecNo")).toInt();
}

int TForm_Clr_CountObject::fCount() const
{
    return ComboBox_Count->currentIndex() + 1;
}

void TForm_Clr_CountObject::AclSearchExecute()
{
    const int n = fCount();
    vShownHeader = fHeader();
    vShownCount = n;
    // The tag's version, read before its rows: the count's save sends it back.
    vVersion = vShownHeader > 0
                   ? fRecordVersion(QStringLiteral("clr.supplytag"), {QString::number(vShownHeader)})
                   : QVariant();
    Label_CountTitle->setText(QStringLiteral("لیست کالاهای ") + ComboBox_Count->currentText());
    // The rows count n lists, with the quantities of that count.
    const SqlStatement rows = fClrCountRows(
        fHeader(), n,
        QStringLiteral("لیست شمارش %1 انبارگردانی")
            .arg(QStringList{QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("سوم")}[n - 1]));
    ADO_Count->setSql(rows.sql, rows.values);
    ADO_Count->close();
    ADO_Count->open();
    const bool open = fHeader() > 0 && ADO_Head->value(QStringLiteral("Status")).toInt() == 0;
    // Attribute mode: an item of the rows takes a compulsory attribute per row.
    AclDelete->setVisible(fHeader() > 0 && fClrCountTakesAttributes(fHeader()));
    for (QAction *a : {AclDelete, AclInCountObject, AclInCountList, AclImportFromExcel, AclBarcode,
                       AclRefresh, AclErase, AclDocument, AclSpecial})
        a->setEnabled(open);
    AclExcess->setEnabled(fHeader() > 0 && ADO_Head->value(QStringLiteral("RNExcess")).toInt() > 0);
    AclLack->setEnabled(fHeader() > 0 && ADO_Head->value(QStringLiteral("RNLack")).toInt() > 0);
}

void TForm_Clr_CountObject::pShowIssued(const QString &field, int kind)
{
    const int recNo = fHeader() > 0 ? ADO_Head->value(field).toInt() : 0;
    if (recNo > 0)
        Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {kind, recNo});
}

void TForm_Clr_CountObject::AclSpecialExecute()
{
    if (fHeader() <= 0 || !ADO_Count->isOpen() || ADO_Count->isEmpty() || !AclSpecial->isEnabled()) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 1293, fHeader(), true)) return;
    const int row = ADO_Count->value(QStringLiteral("DRecNo")).toInt();
    const QString item = ADO_Count->asString(QStringLiteral("RNObject"));
    // The row's special values, stored by the window with the row's attribute text.
    TForm_Clr_DetailDocumentSpecial form(this);
    form.pManagerForm(
        4, item, QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
        ADO_Head->asString(QStringLiteral("RNCellar")), ADO_Count->asString(QStringLiteral("NameObject")),
        ADO_Count->asString(QStringLiteral("CodeObject")), false, QStringLiteral("0"), 0, row, 0, row, 0,
        ADO_Count->asString(QStringLiteral("SerialObject")), item, QString(), QString(), 0, 0);
    form.vCountHeader = fHeader();
    form.vCountNo = fCount();
    fShowFormModal(form);
    if (!form.FNotSaveInTableSpecial) return;
    AclSearchExecute();
    ADO_Count->locate({QStringLiteral("DRecNo")}, {row});
}

bool TForm_Clr_CountObject::pSaveRows(const QString &rowsJson)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 1293, fHeader(), true)) return false;
    const int header = fHeader();
    const int n = fCount();
    if (!fInTransaction([&] { pClrSaveCountRows(header, n, rowsJson, vVersion); })) return false;
    AclSearchExecute();
    return true;
}

void TForm_Clr_CountObject::AclInCountObjectExecute()
{
    const QString code = MyEdit_CodeObject->text().trimmed();
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد کالا"));
        return;
    }
    // The listed row of the item, found by its code or one of its barcodes.
    if (!ADO_Count->locate({QStringLiteral("CodeObject")}, {code}) &&
        !ADO_Count->locate({QStringLiteral("BarCode")}, {code})) {
        const QString object = fClrItemOfBarcode(code);
        if (object.isEmpty() || !ADO_Count->locate({QStringLiteral("RNObject")}, {object.toInt()})) {
            pMsgError(QStringLiteral("کالا در لیست این شمارش نمی باشد."));
            return;
        }
    }
    QString pri = MyEdit_PriValue->MainValue(), sec = MyEdit_ForValue->MainValue();
    // An item already counted: the entered quantities are added to the count, or replace it.
    const QString counted = ADO_Count->asString(QStringLiteral("PriValue"));
    if (fStrToNumber(counted) > 0.001 &&
        fAddToCounted(ADO_Count->asString(QStringLiteral("NameObject")), counted)) {
        // In thousandths, the counts' precision, so that the sum is exact.
        const auto sum = [](const QString &a, const QString &b) {
            const qint64 total = qRound64(fStrToNumber(a) * 1000) + qRound64(fStrToNumber(b) * 1000);
            return QString::number(total / 1000.0, 'f', 3);
        };
        pri = sum(counted, pri);
        sec = sum(ADO_Count->asString(QStringLiteral("ForValue")), sec);
    }
    const QJsonArray rows{
        QJsonObject{{QStringLiteral("DRecNo"), ADO_Count->value(QStringLiteral("DRecNo")).toInt()},
                    {QStringLiteral("PriValue"), pri},
                    {QStringLiteral("ForValue"), sec},
                    {QStringLiteral("SerialObject"), ADO_Count->asString(QStringLiteral("SerialObject"))}}};
    if (!pSaveRows(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)))) return;
    MyEdit_CodeObject->clear();
    MyEdit_PriValue->clear();
    MyEdit_ForValue->clear();
    MyEdit_CodeObject->setFocus();
    pBalloonStatus(1);
}

void TForm_Clr_CountObject::pSaveTypedCount()
{
    const QScopedValueRollback<bool> saving(vSavingCell, true);
    const bool open = fHeader() > 0 && ADO_Head->value(QStringLiteral("Status")).toInt() == 0;
    const QJsonArray rows{QJsonObject{
        {QStringLiteral("DRecNo"), ADO_Count->value(QStringLiteral("DRecNo")).toInt()},
        {QStringLiteral("PriValue"), DeleteComma(ADO_Count->value(QStringLiteral("PriValue")).toString())},
        {QStringLiteral("ForValue"), DeleteComma(ADO_Count->value(QStringLiteral("ForValue")).toString())},
        {QStringLiteral("SerialObject"), ADO_Count->asString(QStringLiteral("SerialObject"))}}};
    // A settled tag or a refused count shows the stored counts again.
    if (!open || !pSaveRows(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))))
        AclSearchExecute();
}

void TForm_Clr_CountObject::AclRefreshExecute()
{
    QJsonArray rows;
    for (int r = 0; r < ADO_Count->recordCount(); ++r)
        if (ADO_Count->valueAt(r, QStringLiteral("PriValue")).isNull() &&
            ADO_Count->valueAt(r, QStringLiteral("ForValue")).isNull())
            rows.append(QJsonObject{
                {QStringLiteral("DRecNo"), ADO_Count->valueAt(r, QStringLiteral("DRecNo")).toInt()},
                {QStringLiteral("SerialObject"),
                 ADO_Count->valueAt(r, QStringLiteral("SerialObject")).toString()}});
    if (rows.isEmpty()) return;
    if (pSaveRows(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)))) pBalloonStatus(1);
}

void TForm_Clr_CountObject::AclEraseExecute()
{
    if (fHeader() <= 0) return;
    if (fMsgYesNo(QStringLiteral("تمام مقدار ورودی پاک می شود.\r         آیا عملیات انجام شود؟"),
                  MsgDlgBtn::No) != mrYes)
        return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 1293, fHeader(), true)) return;
    const int header = fHeader();
    const int n = fCount();
    if (fInTransaction([&] { pClrEraseCount(header, n); })) AclSearchExecute();
}

void TForm_Clr_CountObject::AclDeleteExecute()
{
    if (fHeader() <= 0 || !ADO_Count->isOpen() || ADO_Count->isEmpty() || !AclDelete->isVisible() ||
        !AclDelete->isEnabled())
        return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 1293, fHeader(), true)) return;
    const int header = fHeader();
    const int n = fCount();
    const int row = ADO_Count->value(QStringLiteral("DRecNo")).toInt();
    if (fInTransaction([&] { pClrDeleteCountRow(header, n, row); })) AclSearchExecute();
}

void TForm_Clr_CountObject::AclDocumentExecute()
{
    if (fHeader() <= 0 || ADO_Head->value(QStringLiteral("Status")).toInt() != 0) return;
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ"));
        MyEdit_DocumentDate->setFocus();
        return;
    }
    if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
        MyEdit_DocumentDate->setFocus();
        return;
    }
    const int header = fHeader();
    int excess = 0, lack = 0;
    try {
        pClrIssueCountDocuments(header, vRNCostCenter, vRNProject, date, &excess, &lack);
    } catch (const SqlError &error) {
        pMsgError(QStringLiteral("خطایی رخ داده است: \r") + fServerRefusalText(error));
        return;
    }
    pMsgInfo(fCountDocumentsMessage(excess, lack));
    pReOpenDataSet(*ADO_Head, QStringLiteral("RecNo"));
    AclSearchExecute();
}

bool TForm_Clr_CountObject::pSaveEntries(const QJsonArray &rows, int firstRow, bool ask)
{
    if (rows.isEmpty() || fHeader() <= 0) return false;
    if (fAccessDenied(QStringLiteral("ويرايش"), 1293, fHeader(), true)) return false;
    const int header = fHeader();
    const int n = fCount();
    const QString json = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
    // Each item the entries find already counted: added to, or replaced.
    QList<int> replaced;
    if (ask) try {
            for (const ClrCountedEntry &counted : fClrCountedEntries(header, n, json))
                if (!fAddToCounted(counted.name, counted.counted)) replaced << counted.row;
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return false;
        }
    QStringList refused;
    if (!fInTransaction([&] {
            for (const auto &[line, message] : fClrSaveCountEntries(header, n, json, replaced, vVersion))
                refused << QStringLiteral("ردیف %1: %2").arg(line + firstRow - 1).arg(message);
        }))
        return false;
    AclSearchExecute();
    if (refused.isEmpty())
        pBalloonStatus(1);
    else
        pMsgError(refused.join(u'\n'));
    return true;
}

void TForm_Clr_CountObject::AclInCountListExecute()
{
    if (fHeader() <= 0 || !AclInCountList->isEnabled()) return;
    TForm_Clr_InCountObject form(this);
    fShowFormModal(form);
}

void TForm_Clr_CountObject::AclImportFromExcelExecute()
{
    XlsxWorkbook book;
    if (!fPickCountWorkbook(this, book)) return;
    const XlsxSheet &sheet = book.sheets.first();
    const auto cell = [&](int row, int column) {
        const QVariant v = sheet.value(row, column);
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', 8)
                .remove(QRegularExpression(QStringLiteral("\\.?0+$")));
        return v.toString().trimmed();
    };
    constexpr int FirstRow = 3; // rows 1 to 3 are headings
    QJsonArray rows;
    for (int row = FirstRow; row < sheet.rowCount(); ++row) {
        const QString code = cell(row, 1), barcode = cell(row, 5), technical = cell(row, 6);
        if (code.isEmpty() && barcode.isEmpty() && technical.isEmpty()) break;
        rows.append(QJsonObject{{QStringLiteral("CodeObject"), code},
                                {QStringLiteral("BarCode"), barcode},
                                {QStringLiteral("TechnicalSpecs"), technical},
                                {QStringLiteral("PriValue"), cell(row, 3)},
                                {QStringLiteral("ForValue"), cell(row, 4)}});
    }
    pSaveEntries(rows, FirstRow + 1);
}

void TForm_Clr_CountObject::AclBarcodeExecute()
{
    // Each amount in the unit of its barcode.
    const QJsonArray rows = fClrScannedEntries();
    if (rows.isEmpty()) {
        pMsgInfo(QStringLiteral("رکوردی از بارکدخوان دریافت نشده است."));
        return;
    }
    pSaveEntries(rows, 1);
}

void TForm_Clr_CountObject::pPrint(int mode, int index)
{
    if (fHeader() <= 0 || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    static const char *const templates[] = {
        "Rep_Clr_CountObject",     "Rep_Clr_CountFull",   "Rep_Clr_CountStockOne", "Rep_Clr_CountStockTwo",
        "Rep_Clr_CountStockThree", "Rep_Clr_CountOneTwo", "Rep_Clr_CountOneThree", "Rep_Clr_CountTwoThree"};
    const QString name = QString::fromLatin1(templates[index]);
    if (index == 0) {
        pReportQuery(mode, name, windowTitle(), *ADO_Count);
        return;
    }
    // The count each print compares with the stock: the final one, or counts 1 to 3.
    const int compared = index >= 2 && index <= 4 ? index - 1 : 4;
    const SqlStatement compare =
        fClrCountCompare(fHeader(), ComboBox_Show->currentIndex() == 1 ? compared : 0);
    ADO_Compare->setSql(compare.sql, compare.values);
    ADO_Compare->close();
    ADO_Compare->open();
    pReportQuery(mode, name, windowTitle(), *ADO_Compare);
}

void TForm_Clr_CountObject::AclExportToExecute()
{
    if (fHeader() <= 0 || !fExcelExportAllowed(this, windowTitle())) return;
    static const char *const counts[] = {"شماره اول ", "شماره دوم ", "شماره سوم "};
    const QString title =
        QString::fromUtf8(counts[fCount() - 1]) + ADO_Head->asString(QStringLiteral("NameCellar"));
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(ADO_Count, MyDBGrid_Count, title, QStringLiteral("انبارگردانی"));
    fShowFormModal(window);
}
