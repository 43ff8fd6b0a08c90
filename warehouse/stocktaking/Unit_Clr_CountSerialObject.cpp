#include "stocktaking/Unit_Clr_CountSerialObject.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "stocktaking/Unit_Clr_CountSerialObjectData.h"
#include "stocktaking/Unit_Clr_StockTaking.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QGroupBox *fListBox(TMyDBGrid *grid, QWidget *parent)
{
    auto *box = new QGroupBox(parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    return box;
}
} // namespace

TForm_Clr_CountSerialObject::TForm_Clr_CountSerialObject(int period, QWidget *parent)
    : TFormBase(parent), vRefPeriod(period)
{
    setObjectName(QStringLiteral("Form_Clr_CountSerialObject"));
    setWindowTitle(QStringLiteral("شمارش کالاهای سریال پذیر"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);

    const QStringList periodFields = fPeriodFields(vRefPeriod);
    const QString name = periodFields.at(0), formal = periodFields.at(1), date = periodFields.at(2);
    auto *fields = new QHBoxLayout;
    fields->addWidget(
        new QLabel(QStringLiteral("تاریخ انبارگردانی: %1    دوره انبارگردانی: %2    مسئول دوره: %3")
                       .arg(date, name, formal),
                   this));
    Label_Status = new QLabel(this);
    fields->addWidget(Label_Status, 1);
    fields->addWidget(new QLabel(QStringLiteral("تاريخ سند :"), this));
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->setObjectName(QStringLiteral("MyEdit_DocumentDate"));
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_DocumentDate->setText(date);
    fields->addWidget(MyEdit_DocumentDate);
    layout->addLayout(fields);

    ADO_Head = new DataSet(this);
    const SqlStatement tags = fClrSerialCountTags(vRefPeriod);
    ADO_Head->setSql(tags.sql, tags.values);
    ADO_Object = new DataSet(this);
    ADO_Stock = new DataSet(this);
    ADO_Counted = new DataSet(this);

    auto *chooser = new QFormLayout;
    ComboBox_Cellar = new QComboBox(this);
    ComboBox_Cellar->setObjectName(QStringLiteral("ComboBox_Cellar"));
    chooser->addRow(QStringLiteral("انبار:"), ComboBox_Cellar);
    layout->addLayout(chooser);

    auto *lists = new QHBoxLayout;
    GroupBox_Object = fListBox(fListGrid(ADO_Object,
                                         {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                          {QStringLiteral("NameObject"), QStringLiteral("نام کالا")}},
                                         this),
                               this);
    GroupBox_Stock = fListBox(
        fListGrid(ADO_Stock, {{QStringLiteral("SerialObject"), QStringLiteral("سریال کالا")}}, this), this);
    GroupBox_Counted = fListBox(
        fListGrid(ADO_Counted, {{QStringLiteral("SerialNumber"), QStringLiteral("سریال کالا")}}, this), this);
    lists->addWidget(GroupBox_Object, 2);
    lists->addWidget(GroupBox_Stock, 1);
    lists->addWidget(GroupBox_Counted, 1);
    layout->addLayout(lists, 1);

    auto *entry = new QGroupBox(QStringLiteral("ثبت شمارش"), this);
    auto *entryLayout = new QHBoxLayout(entry);
    const QStringList levels{QStringLiteral("شمارش اول"), QStringLiteral("شمارش دوم"),
                             QStringLiteral("شمارش سوم")};
    for (int i = 0; i < 3; ++i) {
        Button_Count[i] = new QPushButton(levels[i], entry);
        Button_Count[i]->setCheckable(true);
        Button_Count[i]->setChecked(i == 0);
        // Only the first count is taken by the serial count's documents.
        Button_Count[i]->setEnabled(i == 0);
        entryLayout->addWidget(Button_Count[i]);
    }
    MyEdit_Serial = new TMyEdit(entry);
    MyEdit_Serial->setObjectName(QStringLiteral("MyEdit_Serial"));
    MyEdit_Serial->setMaxLength(100);
    entryLayout->addWidget(MyEdit_Serial, 1);
    AcLAdd = fAddAction("AcLAdd", QStringLiteral("اضافه"), [this] { AcLAddExecute(); });
    AclChange = fAddAction("AclChange", QStringLiteral("تغییر"), [this] { AclChangeExecute(); });
    AclDeleteSerial =
        fAddAction("AclDeleteSerial", QStringLiteral("حذف"), [this] { AclDeleteSerialExecute(); });
    auto *entryBar = new QToolBar(entry);
    entryBar->addActions({AcLAdd, AclChange, AclDeleteSerial});
    entryLayout->addWidget(entryBar);
    layout->addWidget(entry);

    AclDocument = fAddAction("AclDocument", QStringLiteral("صدور سند"), [this] { AclDocumentExecute(); });
    Menu_Delete = new QMenu(this);
    QAction *deleteExcess = Menu_Delete->addAction(QStringLiteral("حذف سند اضافات"));
    QAction *deleteLack = Menu_Delete->addAction(QStringLiteral("حذف سند کسورات"));
    connect(deleteExcess, &QAction::triggered, this, [this] { pDeleteDocument(1012); });
    connect(deleteLack, &QAction::triggered, this, [this] { pDeleteDocument(1133); });
    AclDeleteDocument =
        fAddAction("AclDeleteDocument", QStringLiteral("حذف سند"), [this, deleteExcess, deleteLack] {
            if (fHeader() <= 0) return;
            deleteExcess->setVisible(ADO_Head->value(QStringLiteral("RNExcess")).toInt() > 0);
            deleteLack->setVisible(ADO_Head->value(QStringLiteral("RNLack")).toInt() > 0);
            if (deleteExcess->isVisible() || deleteLack->isVisible()) Menu_Delete->exec(QCursor::pos());
        });
    // The documents the serial count issued, in the document window of their kind.
    const auto show = [this](const char *field, int kind) {
        const int recNo = fHeader() > 0 ? ADO_Head->value(QLatin1String(field)).toInt() : 0;
        if (recNo > 0)
            Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {kind, recNo});
    };
    AclExcess =
        fAddAction("AclExcess", QStringLiteral("نمایش سند اضافات"), [show] { show("RNExcess", 1012); });
    AclLack = fAddAction("AclLack", QStringLiteral("نمایش سند کسورات"), [show] { show("RNLack", 1133); });
    bar->addActions({AclDocument, AclExcess, AclLack, AclDeleteDocument, AclExit});

    connect(MyEdit_Serial, &QLineEdit::returnPressed, this, [this] { AcLAddExecute(); });
    connect(ComboBox_Cellar, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && ADO_Head->isOpen())
            ADO_Head->locate({QStringLiteral("RecNo")}, {ComboBox_Cellar->itemData(index)});
        pHeaderChanged();
    });
    connect(ADO_Object, &DataSet::currentChanged, this, [this] {
        if (ADO_Object->isOpen()) pObjectChanged();
    });
    ADO_Head->open();
    for (int r = 0; r < ADO_Head->recordCount(); ++r)
        ComboBox_Cellar->addItem(ADO_Head->valueAt(r, QStringLiteral("NameCellar")).toString(),
                                 ADO_Head->valueAt(r, QStringLiteral("RecNo")));
    pHeaderChanged();
    resize(1000, 620);
}

int TForm_Clr_CountSerialObject::fHeader() const
{
    return ADO_Head->isEmpty() ? 0 : ADO_Head->value(QStringLiteral("RecNo")).toInt();
}

int TForm_Clr_CountSerialObject::fObject() const
{
    return ADO_Object->isOpen() && !ADO_Object->isEmpty()
               ? ADO_Object->value(QStringLiteral("RNObject")).toInt()
               : 0;
}

bool TForm_Clr_CountSerialObject::fIssued() const
{
    return fHeader() > 0 && ADO_Head->value(QStringLiteral("Status1")).toInt() != 0;
}

void TForm_Clr_CountSerialObject::pHeaderChanged()
{
    const SqlStatement items = fClrSerialCountItems(fHeader());
    ADO_Object->setSql(items.sql, items.values);
    ADO_Object->close();
    ADO_Object->open();
    Label_Status->setText(
        fHeader() <= 0 ? QString()
                       : QStringLiteral("وضعیت سند: %1    شماره سند اضافات: %2    شماره سند کسورات: %3")
                             .arg(ADO_Head->asString(QStringLiteral("NameStatus")),
                                  ADO_Head->asString(QStringLiteral("ExcessNo")),
                                  ADO_Head->asString(QStringLiteral("LackNo"))));
    MyEdit_Serial->setReadOnly(fIssued());
    AclDocument->setEnabled(fHeader() > 0 && !fIssued());
    AcLAdd->setEnabled(!fIssued());
    AclChange->setEnabled(!fIssued());
    AclDeleteSerial->setEnabled(!fIssued());
    vChanging.clear();
    GroupBox_Object->setTitle(QStringLiteral("کالاهای سریالی (%1)").arg(ADO_Object->recordCount()));
    pObjectChanged();
}

void TForm_Clr_CountSerialObject::pObjectChanged()
{
    const SqlStatement stock =
        fClrSerialsInStock(ADO_Head->isEmpty() ? 0 : ADO_Head->value(QStringLiteral("RNCellar")), fObject());
    ADO_Stock->setSql(stock.sql, stock.values);
    ADO_Stock->close();
    ADO_Stock->open();
    GroupBox_Stock->setTitle(QStringLiteral("سریال های موجود در سیستم (%1)").arg(ADO_Stock->recordCount()));
    pOpenCounted();
}

void TForm_Clr_CountSerialObject::pOpenCounted()
{
    // The serial count's save sends the version back.
    vVersion = fHeader() > 0 ? fRecordVersion(QStringLiteral("clr.supplytag"), {QString::number(fHeader())})
                             : QVariant();
    const SqlStatement counted = fClrCountedSerials(fHeader(), fObject(), vLevel);
    ADO_Counted->setSql(counted.sql, counted.values);
    ADO_Counted->close();
    ADO_Counted->open();
    GroupBox_Counted->setTitle(QStringLiteral("سریال های شمارش شده (%1)").arg(ADO_Counted->recordCount()));
}

void TForm_Clr_CountSerialObject::AcLAddExecute()
{
    const QString serial = MyEdit_Serial->text().trimmed();
    if (serial.isEmpty() || fObject() <= 0 || fIssued()) return;
    const int header = fHeader(), object = fObject();
    const QVariant old = vChanging.isEmpty() ? QVariant() : QVariant(vChanging);
    if (!fInTransaction([&] { pClrSaveCountSerial(header, object, vLevel, serial, old, vVersion); })) return;
    vChanging.clear();
    pOpenCounted();
    ADO_Counted->locate({QStringLiteral("SerialNumber")}, {serial});
    MyEdit_Serial->clear();
    MyEdit_Serial->setFocus();
}

void TForm_Clr_CountSerialObject::AclChangeExecute()
{
    if (fIssued() || ADO_Counted->isEmpty()) return;
    vChanging = ADO_Counted->asString(QStringLiteral("SerialNumber"));
    MyEdit_Serial->setText(vChanging);
    MyEdit_Serial->setFocus();
}

void TForm_Clr_CountSerialObject::AclDeleteSerialExecute()
{
    if (fIssued() || ADO_Counted->isEmpty() || fMsgDelete() != mrYes) return;
    const int header = fHeader();
    const QString serial = ADO_Counted->asString(QStringLiteral("SerialNumber"));
    if (fInTransaction([&] { pClrDeleteCountSerial(header, vLevel, serial); })) pOpenCounted();
}

void TForm_Clr_CountSerialObject::AclDocumentExecute()
{
    if (fHeader() <= 0 || fIssued()) return;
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
    const int header = fHeader(), cellar = ADO_Head->value(QStringLiteral("RNCellar")).toInt();
    int excess = 0, lack = 0;
    if (!fInTransaction([&] { pClrIssueSerialCountDocuments(header, cellar, date, &excess, &lack); })) return;
    pMsgInfo(fCountDocumentsMessage(excess, lack));
    pReOpenDataSet(*ADO_Head, QStringLiteral("RecNo"));
    pHeaderChanged();
}

void TForm_Clr_CountSerialObject::pDeleteDocument(int kind)
{
    const int recNo =
        ADO_Head->value(kind == 1012 ? QStringLiteral("RNExcess") : QStringLiteral("RNLack")).toInt();
    if (recNo <= 0) return;
    // The server deletes that document of the tag only, under the kind's delete right; the tag opens again
    // as the document goes.
    const int header = ADO_Head->value(QStringLiteral("RecNo")).toInt();
    if (!fInTransaction([&] { pClrDeleteSerialCountDocument(header, kind); })) return;
    pReOpenDataSet(*ADO_Head, QStringLiteral("RecNo"));
    pHeaderChanged();
}
