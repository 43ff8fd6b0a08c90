#include "specials/Unit_DefineSerialBarcode.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_DefineSerialBarcodeData.h"
#include "text/Unit_SolarDate.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

namespace {
constexpr int Counter = 12;

// The component kinds as the grid names them (the picker's names differ for two of them).
QString fGridName(int id)
{
    static const char *const names[] = {"",        "سال دو عددی",  "سال چهار رقمی", "ماه",
                                        "روز",     "مرکز مسئولیت", "فعالیت",        "تامین کننده",
                                        "کد کالا", "فرم ورودی",    "حروف دلخواه",   "کد فی",
                                        "شمارنده", "کد گروه کالا"};
    return id >= 1 && id <= 13 ? QString::fromUtf8(names[id]) : QString();
}

QString fNamesSql()
{
    QString sql = QStringLiteral("CASE IdComponents");
    for (int id = 1; id <= 13; ++id)
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(id).arg(fQuoted(fGridName(id)));
    return sql + QStringLiteral(" ELSE '' END");
}
} // namespace

TForm_DefineSerialBarcode::TForm_DefineSerialBarcode(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_DefineSerialBarcode"));
    setWindowTitle(QStringLiteral("تعریف ساختار سریال و بارکد"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Head = new DataSet(this);
    ADO_Detail = new DataSet(this);
    MyDBGrid_Head = fListGrid(ADO_Head,
                              {{QStringLiteral("RowId"), QStringLiteral("کد")},
                               {QStringLiteral("CreateDate"), QStringLiteral("تاریخ اعمال")},
                               {QStringLiteral("Title"), QStringLiteral("عنوان")}},
                              this);
    MyDBGrid_Detail = fListGrid(ADO_Detail,
                                {{QStringLiteral("PriorityNo"), QStringLiteral("اولویت")},
                                 {QStringLiteral("NameComponents"), QStringLiteral("اجزا")},
                                 {QStringLiteral("lenComponents"), QStringLiteral("طول")}},
                                this);
    connect(MyDBGrid_Head, &QAbstractItemView::doubleClicked, this, [this] {
        if (fEditing() || ADO_Head->isEmpty()) return;
        pShow(ADO_Head->value(QStringLiteral("RowId")).toInt());
        PageControl->setCurrentIndex(0);
    });
    connect(ADO_Detail, &DataSet::currentChanged, this, [this] { pShowRow(); });

    MyEdit_Date = new TMyEdit(this);
    MyEdit_Date->SetDateMode(dmYear4Digit);
    MyEdit_Date->setMaxLength(10);
    MyEdit_Title = new TMyEdit(this);
    MyEdit_Title->setMaxLength(200);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    RadioButton_Serial = new QRadioButton(QStringLiteral("سریال"), this);
    RadioButton_Barcode = new QRadioButton(QStringLiteral("بارکد"), this);
    ComboBox_Component = new QComboBox(this);
    MyEdit_Length = new TMyEdit(this);
    MyEdit_Length->SetEditMode(edDigit);
    MyEdit_Length->setMaxLength(3);
    MyEdit_Priority = new TMyEdit(this);
    MyEdit_Priority->SetEditMode(edDigit);
    MyEdit_Priority->setMaxLength(3);
    connect(ComboBox_Component, &QComboBox::activated, this,
            [this](int index) { pChooseComponent(ComboBox_Component->itemData(index).toInt()); });
    connect(MyEdit_Length, &QLineEdit::editingFinished, this, [this] { pWriteRow(); });
    connect(MyEdit_Priority, &QLineEdit::editingFinished, this, [this] { pWriteRow(); });

    AclNewRow = fAddAction("AclNewRow", QStringLiteral("افزودن ردیف"), [this] {
        if (vId == 0) return;
        pClrAddSerialBarcodeRow(vId);
        pOpenDetail();
        ADO_Detail->last();
    });
    AclDelRow = fAddAction("AclDelRow", QStringLiteral("حذف ردیف"), [this] {
        if (ADO_Detail->isEmpty()) return;
        pClrDeleteSerialBarcodeRow(ADO_Detail->value(QStringLiteral("RowId")));
        pOpenDetail();
    });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclExit});
    auto *rowBar = new QToolBar(this);
    rowBar->addActions({AclNewRow, AclDelRow});

    auto *kind = new QHBoxLayout;
    kind->addWidget(RadioButton_Serial);
    kind->addWidget(RadioButton_Barcode);
    kind->addStretch();
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("تاریخ اعمال :"), MyEdit_Date);
    head->addRow(QStringLiteral("عنوان :"), MyEdit_Title);
    head->addRow(CheckBox_Active);
    head->addRow(QStringLiteral("نوع :"), kind);
    auto *row = new QFormLayout;
    row->addRow(QStringLiteral("اجزا :"), ComboBox_Component);
    row->addRow(QStringLiteral("طول :"), MyEdit_Length);
    row->addRow(QStringLiteral("اولویت :"), MyEdit_Priority);
    auto *components = new QHBoxLayout;
    components->addWidget(MyDBGrid_Detail, 2);
    components->addLayout(row, 1);
    auto *edit = new QWidget(this);
    auto *editLayout = new QVBoxLayout(edit);
    editLayout->addLayout(head);
    editLayout->addWidget(rowBar);
    editLayout->addLayout(components, 1);
    PageControl = new QTabWidget(this);
    PageControl->addTab(edit, QStringLiteral("ثبت و ویرایش اطلاعات"));
    PageControl->addTab(MyDBGrid_Head, QStringLiteral("لیست"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    addEditControls({MyEdit_Date, MyEdit_Title, CheckBox_Active, RadioButton_Serial, RadioButton_Barcode,
                     ComboBox_Component, MyEdit_Length, MyEdit_Priority});
    resize(760, 560);
}

void TForm_DefineSerialBarcode::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!fEditing()) pShow(vId);
}

QList<TForm_DefineSerialBarcode::Component> TForm_DefineSerialBarcode::fFreeComponents() const
{
    const ClrSerialLengths lengths = fClrSerialLengths();
    const QList<Component> all = {{1, QStringLiteral("سال دو کاراکتری"), 2},
                                  {2, QStringLiteral("سال چهار کاراکتری"), 4},
                                  {3, QStringLiteral("ماه"), 2},
                                  {4, QStringLiteral("روز"), 2},
                                  {5, QStringLiteral("مرکز مسئولیت"), lengths.costCenter},
                                  {6, QStringLiteral("فعالیت"), lengths.project},
                                  {7, QStringLiteral("تامین کننده"), lengths.persona},
                                  {8, QStringLiteral("کد کالا"), lengths.item},
                                  {9, QStringLiteral("فرم ورودی"), 4},
                                  {10, QStringLiteral("حروف دلخواه"), 0},
                                  {11, QStringLiteral("کد فنی"), 0},
                                  {12, QStringLiteral("شمارنده"), 0},
                                  {13, QStringLiteral("کد گروه کالا"), 0}};
    const QList<int> used = fClrUsedSerialComponents(vId);
    QList<Component> free;
    for (const Component &c : all)
        if (!used.contains(c.id)) free << c;
    return free;
}

void TForm_DefineSerialBarcode::pChooseComponent(int id)
{
    if (ADO_Detail->isEmpty() || !fEditing()) return;
    for (const Component &c : fFreeComponents()) {
        if (c.id != id) continue;
        const int row = ADO_Detail->value(QStringLiteral("RowId")).toInt();
        pClrSetSerialComponent(row, c.id, c.length);
        pOpenDetail();
        ADO_Detail->locate({QStringLiteral("RowId")}, {row});
        return;
    }
}

void TForm_DefineSerialBarcode::pOpenDetail()
{
    ADO_Detail->close();
    const SqlStatement rows = fClrSerialBarcodeRows(vId, fNamesSql());
    ADO_Detail->setSql(rows.sql, rows.values);
    ADO_Detail->open();
    pShowRow();
}

void TForm_DefineSerialBarcode::pShowRow()
{
    vShowingRow = true;
    const bool any = !ADO_Detail->isEmpty();
    const int id = any ? ADO_Detail->value(QStringLiteral("IdComponents")).toInt() : 0;
    ComboBox_Component->clear();
    if (id) ComboBox_Component->addItem(fGridName(id), id);
    for (const Component &c : fFreeComponents())
        ComboBox_Component->addItem(c.name, c.id);
    ComboBox_Component->setCurrentIndex(id ? 0 : -1);
    MyEdit_Length->setText(any ? ADO_Detail->value(QStringLiteral("lenComponents")).toString() : QString());
    MyEdit_Priority->setText(any ? ADO_Detail->value(QStringLiteral("PriorityNo")).toString() : QString());
    // The lengths of the codes and date parts are fixed; typed letters, technical code, counter and group
    // code take the length typed.
    MyEdit_Length->setReadOnly(!fEditing() || id < 10);
    vShowingRow = false;
}

void TForm_DefineSerialBarcode::pWriteRow()
{
    if (vShowingRow || !fEditing() || ADO_Detail->isEmpty()) return;
    const int row = ADO_Detail->value(QStringLiteral("RowId")).toInt();
    const int id = ADO_Detail->value(QStringLiteral("IdComponents")).toInt();
    pClrSetSerialRow(
        row, MyEdit_Priority->text().isEmpty() ? QVariant() : QVariant(MyEdit_Priority->text().toInt()),
        id >= 10 ? MyEdit_Length->text().toInt()
                 : ADO_Detail->value(QStringLiteral("lenComponents")).toInt());
    pOpenDetail();
    ADO_Detail->locate({QStringLiteral("RowId")}, {row});
}

void TForm_DefineSerialBarcode::pShow(int id)
{
    ADO_Head->close();
    const SqlStatement structures = fClrSerialBarcodeStructures(vRNGroup);
    ADO_Head->setSql(structures.sql, structures.values);
    ADO_Head->open();
    if (id == 0 || !ADO_Head->locate({QStringLiteral("RowId")}, {id})) ADO_Head->first();
    vId = ADO_Head->isEmpty() ? 0 : ADO_Head->value(QStringLiteral("RowId")).toInt();
    AclSearchExecute();
}

void TForm_DefineSerialBarcode::AclSearchExecute()
{
    const bool any = vId != 0;
    MyEdit_Date->setText(any ? ADO_Head->value(QStringLiteral("CreateDate")).toString() : Session.TodaySolar);
    MyEdit_Title->setText(any ? ADO_Head->value(QStringLiteral("Title")).toString() : QString());
    CheckBox_Active->setChecked(any && ADO_Head->value(QStringLiteral("IsActive")).toInt() == 1);
    const bool barcode = any && ADO_Head->value(QStringLiteral("Kind")).toInt() == 2;
    RadioButton_Barcode->setChecked(barcode);
    RadioButton_Serial->setChecked(!barcode);
    pOpenDetail();
    pSetLock(true);
}

bool TForm_DefineSerialBarcode::fUsed() const
{
    return vId != 0 && fClrSerialBarcodeUsed(vId);
}

void TForm_DefineSerialBarcode::pSetLock(bool browse)
{
    pLock(browse);
    const bool editable = vId != 0 && !fUsed();
    AclNew->setEnabled(browse);
    AclEdit->setEnabled(browse && editable);
    AclDelete->setEnabled(browse && editable);
    AclNewRow->setEnabled(!browse);
    AclDelRow->setEnabled(!browse && vId != 0);
    MyDBGrid_Head->setEnabled(browse);
    pShowRow();
}

void TForm_DefineSerialBarcode::AclNewExecute()
{
    if (fClrGroupHasSerialBarcodes(vRNGroup)) {
        if (fMsgYesNo(QStringLiteral("ـمام ساختارهای قبلی غیر فعال خواهند شد آیا ادامه میدهید؟")) != mrYes)
            return;
        pClrDeactivateSerialBarcodes(vRNGroup);
    }
    vId = fClrNewSerialBarcode(vRNGroup);
    vCreated = true;
    pShow(vId);
    pSetLock(false);
    AclNewRow->trigger();
    MyEdit_Date->setText(Session.TodaySolar);
    MyEdit_Date->setFocus();
}

void TForm_DefineSerialBarcode::AclEditExecute()
{
    if (vId == 0 || fUsed()) return;
    vCreated = false;
    pSetLock(false);
}

void TForm_DefineSerialBarcode::AclOkExecute()
{
    // Lengths and priorities typed and not yet left are written first.
    pWriteRow();
    QString error;
    const QString counterLast = fClrCountersBeforeLast(vId, Counter);
    if (counterLast != QLatin1String("0"))
        error = QStringLiteral("شمارنده باید آخرین اولویت باشد");
    else if (ADO_Detail->isEmpty())
        error = QStringLiteral("لطفا یک یا چند جزئ اضافه کنید");
    for (int row = 0; error.isEmpty() && row < ADO_Detail->recordCount(); ++row) {
        if (ADO_Detail->valueAt(row, QStringLiteral("IdComponents")).isNull())
            error = QStringLiteral("اجزا مشخص نشده");
        else if (ADO_Detail->valueAt(row, QStringLiteral("PriorityNo")).isNull())
            error = QStringLiteral("اولویت وارد نشده");
    }
    if (error.isEmpty() && !fValidSolarDate(MyEdit_Date->text()))
        error = QStringLiteral("تاریخ ورودی اشتباه می باشد.");
    if (!error.isEmpty()) {
        pMsgError(error);
        return;
    }
    pClrSaveSerialBarcode(vId, MyEdit_Date->text(), MyEdit_Title->text().trimmed(),
                          CheckBox_Active->isChecked(), vRNGroup, RadioButton_Barcode->isChecked() ? 2 : 1);
    vCreated = false;
    pShow(vId);
}

void TForm_DefineSerialBarcode::pDeleteStructure()
{
    pClrDeleteSerialBarcode(vId);
    vId = 0;
}

void TForm_DefineSerialBarcode::AclUndoExecute()
{
    // A structure begun with New goes; the ones it made inactive stay so.
    if (vCreated) pDeleteStructure();
    vCreated = false;
    pShow(vId);
}

void TForm_DefineSerialBarcode::AclDeleteExecute()
{
    if (vId == 0 || fUsed() || fMsgDelete() != mrYes) return;
    pDeleteStructure();
    pShow(0);
}
