#include "reports/Unit_Clr_CardexPrice.h"
#include "reports/Unit_Clr_CardexPriceData.h"

#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <tuple>

namespace {
struct CardColumn
{
    const char *field;
    const char *secondField;
    const char *caption;
    bool money; // shown in the money view only
    bool value; // shown in the quantity view only
};
const QList<CardColumn> Columns{{"CodeCellar", nullptr, "کد انبار", false, false},
                                {"NameCellar", nullptr, "نام انبار", false, false},
                                {"NamePhysical", nullptr, "محل فیزیکی", false, false},
                                {"NameKind", nullptr, "نوع سند", false, false},
                                {"DocumentDate", nullptr, "تاريخ سند", false, false},
                                {"DocumentNo", nullptr, "شماره سند", false, false},
                                {"PriceKind", nullptr, "نوع قيمت گذاري", true, false},
                                {"ImportPriValue", "ImportForValue", "مقدار وارده", false, false},
                                {"ImportPriRate", "ImportForRate", "فی وارده", true, false},
                                {"ImportPriTot", nullptr, "مبلغ وارده", true, false},
                                {"ExportPriValue", "ExportForValue", "مقدار صادره", false, false},
                                {"ExportPriRate", "ExportForRate", "في صادره", true, false},
                                {"ExportPriTot", nullptr, "مبلغ صادره", true, false},
                                {"StockPri", "StockFor", "مقدار مانده", false, false},
                                {"StockPriRate", "StockForRate", "في مانده", true, false},
                                {"StockPriTot", nullptr, "مبلغ مانده", true, false},
                                {"ReferenceNo", nullptr, "شماره عطف", true, false},
                                {"NameAdvert", nullptr, "عنوان عطف", true, false},
                                {"NameFormal", nullptr, "طرف مقابل", false, false},
                                {"PriceDate", nullptr, "تاريخ قيمت گذاري", true, false},
                                {"NameValuta", nullptr, "نوع ارز", true, false},
                                {"NameScruple", "NameSecScruple", " واحد سنجش", false, true},
                                {"BarCode", nullptr, "بارکد", false, true},
                                {"SerialObject", nullptr, "سریال کالا", false, false},
                                {"Des", nullptr, "شرح", false, true}};

struct Busy
{
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

// A panel's figure of nothing reads as a figure, not as a field left empty.
QString fPanelFigure(const QString &value)
{
    const QString figure = fFormatNumber(fStrToMoney(value));
    return figure.isEmpty() ? QStringLiteral("0") : figure;
}

} // namespace

TForm_Clr_CardexPrice::TForm_Clr_CardexPrice(QWidget *parent) : TFormBase(parent)
{
    ADO_Report = fReportWindow(this, QStringLiteral("Form_Clr_CardexPrice"), QStringLiteral("کاردکس کالا"),
                               QStringLiteral("AutoNumber"));
    pBrowseOnly();
    MyEdit_CodeObject = new TMyEdit(this);
    MyEdit_CodeObject->setObjectName(QStringLiteral("MyEdit_CodeObject"));
    Label_NameObject = new QLabel(this);
    MyEdit_CodeCellar = new TMyEdit(this);
    MyEdit_CodeCellar->setObjectName(QStringLiteral("MyEdit_CodeCellar"));
    Label_NameCellar = new QLabel(this);
    Label_NameKind = new QLabel(this);
    Label_ObjectKind = new QLabel(this);
    Label_ObjectKind->setObjectName(QStringLiteral("Label_ObjectKind"));
    connect(MyEdit_CodeObject, &QLineEdit::editingFinished, this, [this] { pFindObject(); });
    connect(MyEdit_CodeCellar, &QLineEdit::editingFinished, this, [this] { pFindCellar(); });
    // The physical place narrows the quantity view; only where places are in use.
    Panel_Physical = new QWidget(this);
    MyEdit_CodePhysical = new TMyEdit(Panel_Physical);
    MyEdit_CodePhysical->setObjectName(QStringLiteral("MyEdit_CodePhysical"));
    MyEdit_CodePhysical->setReadOnly(true);
    MyEdit_CodePhysical->setFixedWidth(70);
    Label_NamePhysical = new QLabel(Panel_Physical);
    auto *placePicker = new QToolButton(Panel_Physical);
    auto *placeLine = new QHBoxLayout(Panel_Physical);
    placeLine->setContentsMargins(0, 0, 0, 0);
    placeLine->addWidget(new QLabel(QStringLiteral("محل فیزیکی:"), Panel_Physical));
    placeLine->addWidget(MyEdit_CodePhysical);
    placeLine->addWidget(placePicker);
    placeLine->addWidget(Label_NamePhysical);
    Panel_Physical->setVisible(Session.ModuleFlags.UpdateReplication);
    CheckBox_Des = new QCheckBox(QStringLiteral("نمایش شرح:"), this);
    CheckBox_Des->setObjectName(QStringLiteral("CheckBox_Des"));
    connect(CheckBox_Des, &QCheckBox::toggled, this, [this] { pColumns(); });
    Period = fReportPeriod(this);
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    CheckBox_Start = new QCheckBox(QStringLiteral("ابتداي دوره"), this);
    CheckBox_Close = new QCheckBox(QStringLiteral("بستن پايان دوره"), this);
    CheckBox_Start->setChecked(true);
    CheckBox_Close->setChecked(true);
    RadioButton_Primary = new QRadioButton(QStringLiteral("اصلي"), this);
    RadioButton_Foreign = new QRadioButton(QStringLiteral("فرعي"), this);
    RadioButton_Primary->setChecked(true);
    connect(RadioButton_Primary, &QRadioButton::toggled, this, [this] { pColumns(); });
    // The money view's report type, currency and FIFO layers run the card again; radio buttons are
    // exclusive within their parent, so the report type has a box of its own.
    GroupBox_ReportType = new QGroupBox(QStringLiteral("نوع گزارش"), this);
    RadioButton_Analysis = new QRadioButton(QStringLiteral("تحليلي"), GroupBox_ReportType);
    RadioButton_Simple = new QRadioButton(QStringLiteral("ترکيبي"), GroupBox_ReportType);
    RadioButton_Analysis->setChecked(true);
    CheckBox_Valuta = new QCheckBox(QStringLiteral("ارزي"), GroupBox_ReportType);
    CheckBox_SubCardex = new QCheckBox(QStringLiteral("جزئيات محاسبه FIFO"), GroupBox_ReportType);
    CheckBox_SubCardex->setEnabled(false);
    auto *types = new QHBoxLayout(GroupBox_ReportType);
    types->setContentsMargins(4, 0, 4, 0);
    types->addWidget(RadioButton_Analysis);
    types->addWidget(RadioButton_Simple);
    types->addWidget(CheckBox_Valuta);
    types->addWidget(CheckBox_SubCardex);
    auto rerun = [this] {
        if (vMoney && vRNObject > 0) pRun();
    };
    connect(RadioButton_Analysis, &QRadioButton::toggled, this, rerun);
    connect(CheckBox_Valuta, &QCheckBox::toggled, this, rerun);
    connect(CheckBox_SubCardex, &QCheckBox::toggled, this, rerun);
    // One serial of the item; the box shows the serial's field and column, and narrows the card while ticked.
    CheckBox_Serial = new QCheckBox(QStringLiteral("سریال کالا"), this);
    CheckBox_Serial->setObjectName(QStringLiteral("CheckBox_Serial"));
    GroupBox_Serial = new QGroupBox(this);
    GroupBox_Serial->setFlat(true);
    GroupBox_Serial->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
    MyEdit_SerialObject = new TMyEdit(GroupBox_Serial);
    MyEdit_SerialObject->setObjectName(QStringLiteral("MyEdit_SerialObject"));
    auto *serialPicker = new QToolButton(GroupBox_Serial);
    serialPicker->setText(QStringLiteral("..."));
    auto *serialLine = new QHBoxLayout(GroupBox_Serial);
    serialLine->setContentsMargins(0, 0, 0, 0);
    serialLine->addWidget(MyEdit_SerialObject);
    serialLine->addWidget(serialPicker);
    GroupBox_Serial->setVisible(false);
    connect(CheckBox_Serial, &QCheckBox::toggled, this, [this](bool on) {
        GroupBox_Serial->setVisible(on);
        pColumns();
    });
    // A serial no row carries keeps the focus until it is mended or cleared.
    connect(MyEdit_SerialObject, &QLineEdit::editingFinished, this, [this] {
        if (!fSearchSerial())
            QTimer::singleShot(0, MyEdit_SerialObject, [this] { MyEdit_SerialObject->setFocus(); });
    });
    try {
        CheckBox_Serial->setVisible(CardexPriceData::fHasSerials());
    } catch (const SqlError &) {
        CheckBox_Serial->setVisible(false);
    }
    Label_Totals = new QLabel(this);
    Label_Totals->setObjectName(QStringLiteral("Label_Totals"));

    MyDBGrid_Report = new TMyDBGrid(this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    MyDBGrid_Report->SetDataSource(ADO_Report);
    MyDBGrid_Report->SetReadOnly(true);
    MyDBGrid_Report->SetOptions(MyDBGrid_Report->Options() | dgRowSelect);
    for (const CardColumn &c : Columns) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (QByteArray(c.field).contains("Value") || QByteArray(c.field).contains("Tot") ||
            QByteArray(c.field).contains("Rate") || QByteArray(c.field).startsWith("Stock"))
            column->SetUseSaparator(true);
    }
    connect(MyDBGrid_Report, &QAbstractItemView::doubleClicked, this, [this] { AclShowDocument->trigger(); });
    // FIFO layer rows, and the opening and closing documents, stand out.
    connect(MyDBGrid_Report, &TMyDBGrid::OnDrawColumnCell, this,
            [this](const QModelIndex &index, TColumn *, QStyleOptionViewItem &option) {
                if (vMoney && ADO_Report->valueAt(index.row(), QStringLiteral("Sub")).toInt() == 1) {
                    option.backgroundBrush = QColor(174, 255, 255);
                    return;
                }
                const int kind = ADO_Report
                                     ->valueAt(index.row(), vMoney ? QStringLiteral("IndexDocument")
                                                                   : QStringLiteral("IndexKind"))
                                     .toInt();
                if (kind == 1001 || kind == 1160) option.backgroundBrush = QColor(225, 225, 0);
            });

    ToolButton_Value =
        fAddAction("ToolButton_Value", QStringLiteral("مقداري"), [this] { pSetMoneyView(false); });
    ToolButton_Price =
        fAddAction("ToolButton_Price", QStringLiteral("مبلغي"), [this] { pSetMoneyView(true); });
    ToolButton_Value->setCheckable(true);
    ToolButton_Price->setCheckable(true);
    ToolButton_Value->setChecked(true);
    // The money view needs its right; the server holds it too.
    ToolButton_Price->setEnabled(!fAccessDenied({}, 1273));
    AclApplicatorFilter = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { pRun(); }, Qt::Key_F5);
    AclShowDocument = fAddAction("AclShowDocument", QStringLiteral("نمايش سند"), [this] {
        if (!ADO_Report->isOpen() || ADO_Report->isEmpty()) return;
        // A layer row is no document's.
        if (vMoney && ADO_Report->asString(QStringLiteral("Sub")).toInt() == 1) return;
        int recNo = ADO_Report->asString(QStringLiteral("RecNo")).toInt();
        // A composite row names its document row only: its header is that row's.
        if (recNo <= 0 && ADO_Report->asString(QStringLiteral("DRecNo")).toInt() > 0) {
            try {
                recNo = CardexPriceData::fRowDocument(ADO_Report->asString(QStringLiteral("DRecNo")).toInt());
            } catch (const SqlError &e) {
                pMsgSqlError(e);
                return;
            }
        }
        pOpenCellarDocument(
            ADO_Report->asString(vMoney ? QStringLiteral("IndexDocument") : QStringLiteral("IndexKind"))
                .toInt(),
            recNo);
    });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        QString title = vMoney ? QStringLiteral("کاردکس کالا ریالی") : QStringLiteral("کاردکس کالا");
        const QString sheet = title;
        if (!Label_NameCellar->text().isEmpty())
            title += QStringLiteral(" / نام انبار : ") + Label_NameCellar->text();
        if (!Label_NameObject->text().isEmpty())
            title += QStringLiteral(" / نام کالا : ") + Label_NameObject->text();
        pExportList(this, ADO_Report, MyDBGrid_Report, title, sheet);
    });
    // One menu for preview and design; its Tag says which, and each item picks the unit.
    PopupMenu_Print = new QMenu(this);
    PopupMenu_Print->setObjectName(QStringLiteral("PopupMenu_Print"));
    for (const auto &[caption, unit] :
         {std::pair{"چاپ واحد اصلي", 0}, std::pair{"چاپ واحد فرعي", 1}, std::pair{"چاپ هر دو واحد", 2}}) {
        QAction *item = PopupMenu_Print->addAction(QString::fromUtf8(caption));
        item->setData(unit);
        connect(item, &QAction::triggered, this,
                [this, unit = unit] { pPrint(unit, PopupMenu_Print->property("Tag").toInt() == 1 ? 3 : 2); });
    }
    const auto showPrintMenu = [this](int tag) {
        PopupMenu_Print->setProperty("Tag", tag);
        PopupMenu_Print->popup(QCursor::pos());
    };
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [showPrintMenu] { showPrintMenu(0); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup =
        fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [showPrintMenu] { showPrintMenu(1); });
    AclSelectCellar =
        fAddAction("AclSelectCellar", QStringLiteral("لیست انبارها"), [this] { pSelectCellar(); });
    AclSelectObject =
        fAddAction("AclSelectObject", QStringLiteral("لیست کالاها"), [this] { pSelectObject(); });
    AclSelectPhysical =
        fAddAction("AclSelectPhysical", QStringLiteral("لیست محل فیزیکی"), [this] { pSelectPhysical(); });
    placePicker->setDefaultAction(AclSelectPhysical);
    placePicker->setText(QStringLiteral("..."));
    AclRound = fAddAction("AclRound", QStringLiteral("اصلاح روندينگ"), [this] {
        const QStringList lines = fRound();
        if (!lines.isEmpty()) pMsgInfo(lines.join(u'\n'));
    });
    AclProof =
        fAddAction("AclProof", QStringLiteral("نحوه محاسبه مبلغ اصلاحي حواله ها"), [this] { pProof(2); });
    AclRealExtant =
        fAddAction("AclRealExtant", QStringLiteral("موجودی رزرو شده"), [this] { pShowReserved(); });
    AclSelectSerial = new QAction(QStringLiteral("لیست سریال کالا"), this);
    connect(AclSelectSerial, &QAction::triggered, this, [this] { pSelectSerial(); });
    serialPicker->setDefaultAction(AclSelectSerial);
    serialPicker->setText(QStringLiteral("..."));
    AclExit->setText(QStringLiteral("خروج"));

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({ToolButton_Value, ToolButton_Price, AclApplicatorFilter, AclShowDocument,
                         AclExportTo, AclPrintPreview, AclPrintSetup, AclRealExtant, AclRound, AclProof,
                         AclExit});
    const auto picker = [this](QAction *action) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setText(QStringLiteral("..."));
        return button;
    };
    auto *inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("کالا:"), this));
    inputs->addWidget(MyEdit_CodeObject);
    inputs->addWidget(picker(AclSelectObject));
    inputs->addWidget(Label_NameObject, 1);
    inputs->addWidget(Label_ObjectKind);
    inputs->addWidget(new QLabel(QStringLiteral("انبار:"), this));
    inputs->addWidget(MyEdit_CodeCellar);
    inputs->addWidget(picker(AclSelectCellar));
    inputs->addWidget(Label_NameCellar, 1);
    inputs->addWidget(Label_NameKind);
    inputs->addWidget(Panel_Physical);
    // The options on a line of their own, so that the money view's fit a small screen.
    auto *options = new QHBoxLayout;
    options->addWidget(CheckBox_Start);
    options->addWidget(CheckBox_Close);
    options->addWidget(RadioButton_Primary);
    options->addWidget(RadioButton_Foreign);
    options->addWidget(GroupBox_ReportType);
    options->addWidget(CheckBox_Serial);
    options->addWidget(GroupBox_Serial);
    options->addWidget(CheckBox_Des);
    options->addStretch(1);
    // The filter box folds to nothing (AclMinus) and opens again (AclPlus).
    Panel_Filter = new QWidget(this);
    auto *filter = new QHBoxLayout(Panel_Filter);
    filter->setContentsMargins(0, 0, 0, 0);
    auto *lines = new QVBoxLayout;
    lines->addLayout(inputs);
    lines->addLayout(options);
    filter->addLayout(lines, 1);
    filter->addLayout(Period->fLayout(Panel_Filter));
    AclPlus = fAddAction("AclPlus", QStringLiteral("+"), [this] { Panel_Filter->setVisible(true); });
    AclMinus = fAddAction("AclMinus", QStringLiteral("-"), [this] { Panel_Filter->setVisible(false); });
    toolBar->addActions({AclPlus, AclMinus});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Panel_Filter);
    layout->addWidget(MyDBGrid_Report, 1);
    layout->addWidget(Label_Totals);
    setDataSet(ADO_Report);
    resize(1300, 680);
    pColumns();
}

TForm_Clr_CardexPrice::~TForm_Clr_CardexPrice()
{
    setDataSet(nullptr);
}

void TForm_Clr_CardexPrice::pFindObject()
{
    vRNObject = 0;
    vStylePrice = 0;
    Label_NameObject->clear();
    Label_ObjectKind->clear();
    try {
        // The quantity view names the item's inventory kind, the money view its pricing method.
        QSqlQuery q = CardexPriceData::fItemByCode(MyEdit_CodeObject->text().trimmed());
        if (q.next()) {
            vRNObject = q.value(0).toInt();
            Label_NameObject->setText(q.value(1).toString());
            Label_ObjectKind->setText(
                (vMoney ? QStringLiteral("روش قيمت گذاري: ") : QStringLiteral("نوع کالا: ")) +
                q.value(vMoney ? 5 : 4).toString());
            vStylePrice = q.value(2).toInt();
            CheckBox_SubCardex->setEnabled(vStylePrice == 2);
            if (vStylePrice != 2) CheckBox_SubCardex->setChecked(false);
            RadioButton_Foreign->setEnabled(q.value(3).toInt() > 0);
            if (!RadioButton_Foreign->isEnabled()) RadioButton_Primary->setChecked(true);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Clr_CardexPrice::pFindCellar()
{
    const int before = vRNCellar;
    vRNCellar = 0;
    Label_NameCellar->clear();
    Label_NameKind->clear();
    if (!MyEdit_CodeCellar->text().trimmed().isEmpty()) {
        try {
            QSqlQuery q = CardexPriceData::fCellarByCode(MyEdit_CodeCellar->text().trimmed());
            if (q.next()) {
                vRNCellar = q.value(0).toInt();
                Label_NameCellar->setText(q.value(1).toString());
                Label_NameKind->setText(q.value(2).toString());
            }
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    // A place belongs to one warehouse.
    if (vRNCellar != before) pSetPhysical(0);
}

void TForm_Clr_CardexPrice::pFindPhysical()
{
    MyEdit_CodePhysical->clear();
    Label_NamePhysical->clear();
    if (vRNPhysical == 0) return;
    try {
        QSqlQuery q = CardexPriceData::fPhysicalPlace(vRNPhysical);
        if (q.next()) {
            MyEdit_CodePhysical->setText(q.value(0).toString());
            Label_NamePhysical->setText(q.value(1).toString());
        } else {
            vRNPhysical = 0;
        }
    } catch (const SqlError &e) {
        vRNPhysical = 0;
        pMsgSqlError(e);
    }
}

void TForm_Clr_CardexPrice::pSetPhysical(int recNo)
{
    vRNPhysical = recNo;
    pFindPhysical();
}

void TForm_Clr_CardexPrice::pLock()
{
    for (QWidget *w : {static_cast<QWidget *>(CheckBox_Start), static_cast<QWidget *>(CheckBox_Close)})
        w->setEnabled(false);
    for (QAction *a : {AclSelectCellar, AclSelectObject, AclSelectPhysical, AclApplicatorFilter})
        a->setEnabled(false);
    MyEdit_CodeObject->setReadOnly(true);
    MyEdit_CodeCellar->setReadOnly(true);
    AclShowDocument->setVisible(false);
    AclShowDocument->setEnabled(false);
}

QString TForm_Clr_CardexPrice::fCellarListSql(QVariantList &values) const
{
    const SqlStatement statement = CardexPriceData::fCellarList();
    values = statement.values;
    return statement.sql;
}

QString TForm_Clr_CardexPrice::fObjectListSql(QVariantList &values) const
{
    const SqlStatement statement = CardexPriceData::fObjectList(vRNCellar, vRNPhysical);
    values = statement.values;
    return statement.sql;
}

QString TForm_Clr_CardexPrice::fPhysicalListSql(QVariantList &values) const
{
    const SqlStatement statement = CardexPriceData::fPhysicalList(vRNCellar);
    values = statement.values;
    return statement.sql;
}

namespace {
// A picker over a statement of the card's; the chosen row's field, or nothing when none was chosen.
QVariant fPicked(QWidget *owner, const QString &title, const QString &sql, const QVariantList &values,
                 const QList<std::pair<const char *, const char *>> &columns, const QString &field,
                 int widen = 0)
{
    TForm_MultiList list(owner);
    list.ColumnClear();
    for (const auto &[name, caption] : columns)
        list.ColumnAdd(QString::fromUtf8(name), QString::fromUtf8(caption), QStringLiteral("150"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    try {
        list.FormInit(sql, title, QString(), values, false, 0, 0, false, true);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return {};
    }
    if (widen > 0) list.ConfigForm(list.width() + widen);
    if (list.exec() != QDialog::Accepted) return {};
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return {};
    list.ADO_MultiList->setRecNo(chosen.first());
    return list.ADO_MultiList->value(field);
}
} // namespace

void TForm_Clr_CardexPrice::pSelectCellar()
{
    QVariantList values;
    const QString sql = fCellarListSql(values);
    const QVariant code =
        fPicked(this, QStringLiteral("لیست انبارها"), sql, values,
                {{"CodeCellar", "کد انبار"}, {"NameCellar", "عنوان انبار"}}, QStringLiteral("CodeCellar"));
    if (!code.isValid()) return;
    MyEdit_CodeCellar->setText(code.toString());
    pFindCellar();
}

void TForm_Clr_CardexPrice::pSelectObject()
{
    QVariantList values;
    const QString sql = fObjectListSql(values);
    const QVariant code = fPicked(this, QStringLiteral("لیست کالاها"), sql, values,
                                  {{"BarCode", "بارکد کالا"},
                                   {"TechnicalSpecs", "کد فنی کالا"},
                                   {"CodeObject", "کد کالا"},
                                   {"NameObject", "عنوان کالا"},
                                   {"LatinNameObject", "شرح لاتین"}},
                                  QStringLiteral("CodeObject"), 300);
    if (!code.isValid()) return;
    MyEdit_CodeObject->setText(code.toString());
    pFindObject();
}

void TForm_Clr_CardexPrice::pSelectPhysical()
{
    QVariantList values;
    const QString sql = fPhysicalListSql(values);
    const QVariant place =
        fPicked(this, QStringLiteral("لیست محل فیزیکی"), sql, values,
                {{"CodePhysical", "کد"}, {"NamePhysical", "عنوان"}}, QStringLiteral("RNPhysical"));
    // Closing without a choice clears the place.
    pSetPhysical(place.isValid() ? place.toInt() : 0);
}

QString TForm_Clr_CardexPrice::fPrintTemplate(int unit) const
{
    static const char *const value[] = {"Rep_Clr_CardexValueOne", "Rep_Clr_CardexValueTwo",
                                        "Rep_Clr_CardexValue"};
    static const char *const price[] = {"Rep_Clr_CardexPriceOne", "Rep_Clr_CardexPriceTwo",
                                        "Rep_Clr_CardexPrice"};
    const int index = unit < 0 || unit > 2 ? 0 : unit;
    return QString::fromLatin1(vMoney ? price[index] : value[index]);
}

void TForm_Clr_CardexPrice::pPrint(int unit, int mode)
{
    if (vRNObject == 0) return;
    // The design of the card's templates asks the print right too (the preview's is asked by the print).
    if (mode == 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    QVariantList values;
    const QString sql = fSql(values);
    QString units[2];
    try {
        QSqlQuery q = CardexPriceData::fItemUnits(vRNObject);
        if (q.next()) {
            units[0] = q.value(0).toString();
            units[1] = q.value(1).toString();
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    const QString cellar =
        Label_NameCellar->text().isEmpty() ? QStringLiteral("همه انبارها") : Label_NameCellar->text();
    const SqlStatement rows = CardexPriceData::fPrintRows(
        {sql, values}, {MyEdit_CodeObject->text().trimmed(), Label_NameObject->text(),
                        MyEdit_StartDate->text(), MyEdit_EndDate->text(), cellar, units[0], units[1]});
    pReportRows(this, mode, fPrintTemplate(unit), windowTitle(), rows.sql, rows.values);
}

void TForm_Clr_CardexPrice::pSetObject(int recNo)
{
    MyEdit_CodeObject->setText(CardexPriceData::fItemCode(recNo));
    pFindObject();
}

void TForm_Clr_CardexPrice::pSetCellar(int recNo)
{
    MyEdit_CodeCellar->setText(CardexPriceData::fCellarCode(recNo));
    pFindCellar();
}

void TForm_Clr_CardexPrice::pSetMoneyView(bool money)
{
    ToolButton_Value->setChecked(!money);
    ToolButton_Price->setChecked(money);
    if (vMoney == money && ADO_Report->isOpen()) return;
    vMoney = money;
    if (!MyEdit_CodeObject->text().trimmed().isEmpty()) pFindObject();
    pColumns();
    if (vRNObject > 0) pRun();
}

QString TForm_Clr_CardexPrice::fSql(QVariantList &values) const
{
    const SqlStatement statement =
        vMoney
            ? CardexPriceData::fMoneyCard(vRNObject, vRNCellar, MyEdit_StartDate->text(),
                                          MyEdit_EndDate->text(), CheckBox_Start->isChecked(),
                                          CheckBox_Close->isChecked(), CheckBox_Valuta->isChecked(),
                                          RadioButton_Analysis->isChecked(),
                                          CheckBox_SubCardex->isEnabled() && CheckBox_SubCardex->isChecked(),
                                          fSerial(), CheckBox_Serial->isChecked())
            : CardexPriceData::fValueCard(vRNObject, vRNCellar, vRNPhysical, MyEdit_StartDate->text(),
                                          MyEdit_EndDate->text(), CheckBox_Start->isChecked(),
                                          CheckBox_Close->isChecked(), fSerial());
    values = statement.values;
    return statement.sql;
}

bool TForm_Clr_CardexPrice::pRun()
{
    if (!MyEdit_CodeObject->text().trimmed().isEmpty()) pFindObject();
    if (!MyEdit_CodeCellar->text().trimmed().isEmpty())
        pFindCellar();
    else
        vRNCellar = 0;
    if (vRNObject == 0) {
        pMsgError(MyEdit_CodeObject->text().trimmed().isEmpty() ? QStringLiteral("کالا را انتخاب کنید.")
                                                                : QStringLiteral("کالایی انتخاب نشده است."));
        return false;
    }
    for (const auto &[edit, caption] :
         {std::pair{MyEdit_StartDate, "تاریخ شروع"}, std::pair{MyEdit_EndDate, "تاریخ پایان"}})
        if (!fValidSolarDate(edit->text())) {
            pMsgInvalid(QString::fromUtf8(caption));
            edit->setFocus();
            return false;
        }
    QVariantList values;
    const QString sql = fSql(values);
    Busy busy;
    if (!fOpenReport(ADO_Report, sql, values)) return false;
    // The correction and its proof work on the item's whole card, not on one serial's.
    const bool whole = fSerial().isEmpty();
    AclRound->setEnabled(whole && vMoney && (vStylePrice == 1 || vStylePrice == 2) &&
                         !fAccessDenied({}, 1277));
    AclProof->setEnabled(whole && vMoney && vStylePrice == 1 && RadioButton_Analysis->isChecked());
    pTotals();
    return true;
}

void TForm_Clr_CardexPrice::pColumns()
{
    const bool second = RadioButton_Foreign->isChecked();
    for (int i = 0; i < Columns.size(); ++i) {
        const CardColumn &c = Columns.at(i);
        TColumn *column = MyDBGrid_Report->Columns().Items(i);
        column->SetFieldName(QLatin1String(second && c.secondField ? c.secondField : c.field));
        bool visible = vMoney ? !c.value : !c.money;
        if (qstrcmp(c.field, "SerialObject") == 0) visible = CheckBox_Serial->isChecked();
        if (qstrcmp(c.field, "NamePhysical") == 0) visible = Session.ModuleFlags.UpdateReplication;
        if (qstrcmp(c.field, "Des") == 0) visible = visible && CheckBox_Des->isChecked();
        column->SetVisible(visible);
    }
    CheckBox_Des->setVisible(!vMoney);
    Panel_Physical->setVisible(!vMoney && Session.ModuleFlags.UpdateReplication);
    AclRound->setVisible(vMoney);
    AclProof->setVisible(vMoney);
    GroupBox_ReportType->setVisible(vMoney);
    pShowTotals();
}

QString TForm_Clr_CardexPrice::fTotalsSql(QVariantList &values) const
{
    // The panel sums the rows the card lists, so it leaves out the kinds the card leaves out.
    // The place narrows the quantity view alone.
    const SqlStatement statement = CardexPriceData::fTotals(
        vRNObject, vRNCellar, vMoney ? 0 : vRNPhysical, MyEdit_StartDate->text(), MyEdit_EndDate->text(),
        vMoney, fSerial(), CheckBox_Start->isChecked(), CheckBox_Close->isChecked());
    values = statement.values;
    return statement.sql;
}

void TForm_Clr_CardexPrice::pTotals()
{
    vTotals.clear();
    vDebrisValue = QStringLiteral("0");
    if (ADO_Report->isOpen() && vRNObject > 0) {
        QVariantList values;
        const QString sql = fTotalsSql(values);
        try {
            QSqlQuery q = fOpenQuery(sql, values);
            if (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    vTotals.insert(q.record().fieldName(i).toLower(), q.value(i).toString());
                vDebrisValue = vTotals.value(QStringLiteral("debrispri"), QStringLiteral("0"));
            }
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
    }
    pShowTotals();
}

// The panel in the chosen unit; the quantity view has no amounts.
void TForm_Clr_CardexPrice::pShowTotals()
{
    if (vTotals.isEmpty()) {
        Label_Totals->clear();
        return;
    }
    const QString unit = RadioButton_Foreign->isChecked() ? QStringLiteral("for") : QStringLiteral("pri");
    const QList<std::pair<const char *, QString>> figures{
        {"مقدار ابتداي دوره", QStringLiteral("start") + unit},
        {"مقدار وارده", QStringLiteral("import") + unit},
        {"مقدار صادره", QStringLiteral("export") + unit},
        {"مقدار مانده", QStringLiteral("debris") + unit},
        {"مبلغ ابتداي دوره", QStringLiteral("starttot")},
        {"مبلغ وارده", QStringLiteral("importtot")},
        {"مبلغ صادره", QStringLiteral("exporttot")},
        {"مبلغ مانده", QStringLiteral("debristot")}};
    QStringList parts;
    for (int i = 0; i < (vMoney ? 8 : 4); ++i) {
        parts << QString::fromUtf8(figures.at(i).first) + QStringLiteral(": ") +
                     fPanelFigure(vTotals.value(figures.at(i).second));
    }
    Label_Totals->setText(parts.join(QStringLiteral("   |   ")));
}

QStringList TForm_Clr_CardexPrice::fRound()
{
    if (!vMoney || vRNObject == 0 || fAccessDenied(QStringLiteral("اصلاح روندينگ"), 1277)) return {};
    QVariantList values;
    const QString sql = fSql(values);
    QStringList lines;
    try {
        const int candidates = CardexPriceData::fRoundCandidates({sql, values});
        if (candidates == 0) {
            pMsgInfo(QStringLiteral("هیچ رکوردی برای اصلاح وجود ندارد."));
            return {};
        }
        if (fMsgYesNo(QString::number(candidates) + QStringLiteral(" رکورد برای اصلاح پیدا شد.") + u'\n' +
                      QStringLiteral("آیا عملیات اصلاح آغاز شود؟")) != mrYes)
            return {};
        // One statement: the server corrects every candidate or none, under the item's pricing lock.
        QSqlQuery q =
            CardexPriceData::fRound(vRNObject, vRNCellar, MyEdit_StartDate->text(), MyEdit_EndDate->text());
        while (q.next())
            lines << QStringLiteral("حواله شماره %1 (%2): %3 ← %4")
                         .arg(q.value(0).toString(), q.value(1).toString(),
                              fFormatNumber(fStrToMoney(q.value(3).toString())),
                              fFormatNumber(fStrToMoney(q.value(2).toString())));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return {};
    }
    pRun();
    return lines;
}

QString TForm_Clr_CardexPrice::fProofSql(QVariantList &values) const
{
    if (!vMoney || !ADO_Report->isOpen() || ADO_Report->isEmpty()) return {};
    const SqlStatement statement =
        CardexPriceData::fProof(vRNObject, vRNCellar, MyEdit_StartDate->text(), MyEdit_EndDate->text(),
                                ADO_Report->asString(QStringLiteral("AutoNumber")).toLongLong());
    values = statement.values;
    return statement.sql;
}

void TForm_Clr_CardexPrice::pProof(int mode)
{
    // The corrected amount it proves is the corrective pricing's; the server asks the right too.
    if (fAccessDenied(QStringLiteral("نحوه محاسبه مبلغ اصلاحي"), CorrectivePricingRight)) return;
    if (vRNCellar == 0) {
        pMsgError(QStringLiteral("براي نحوه محاسبه مبلغ اصلاحي لطفاً  کد انبار را وارد نمايبد"));
        return;
    }
    QVariantList values;
    const QString sql = fProofSql(values);
    if (sql.isEmpty()) return;
    values.prepend(Label_NameObject->text());
    // A row that is not an issue of a moving-average item has no proof, and says nothing.
    if (CardexPriceData::fRowCount({sql, values}) == 0) return;
    pReportRows(this, mode, QStringLiteral("Rep_Clr_ProofPrice"), QStringLiteral("اثبات کاردکس"), sql,
                values);
}

QString TForm_Clr_CardexPrice::fSerial() const
{
    return CheckBox_Serial->isChecked() ? MyEdit_SerialObject->text().trimmed() : QString();
}

bool TForm_Clr_CardexPrice::fSearchSerial()
{
    const QString serial = MyEdit_SerialObject->text().trimmed();
    bool found = serial.isEmpty();
    if (!found) {
        try {
            found = CardexPriceData::fSerialExists(vRNObject, serial);
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
    }
    MyEdit_SerialObject->setStyleSheet(
        found ? QString()
              : QStringLiteral("QLineEdit { color: red; background-color: rgb(255, 255, 198); }"));
    return found;
}

void TForm_Clr_CardexPrice::pSelectSerial()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("SerialObject"), QStringLiteral("سریال کالا"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("کالا"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    const SqlStatement serials = CardexPriceData::fSerials(vRNObject);
    list.FormInit(serials.sql, QStringLiteral("لیست سریال کالا"), QString(), serials.values, false, 0, 0,
                  false, true);
    if (list.exec() != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    MyEdit_SerialObject->setText(list.ADO_MultiList->value(QStringLiteral("SerialObject")).toString());
    fSearchSerial();
}

QString TForm_Clr_CardexPrice::fReservedSql(QVariantList &values) const
{
    const SqlStatement statement = CardexPriceData::fReserved(vRNObject, vRNCellar, MyEdit_StartDate->text(),
                                                              MyEdit_EndDate->text(), fSerial());
    values = statement.values;
    return statement.sql;
}

QString TForm_Clr_CardexPrice::fReservedTotals()
{
    QVariantList values;
    const QString sql = fReservedSql(values);
    QSqlQuery q = CardexPriceData::fReservedTotals({sql, values}, vDebrisValue);
    if (!q.next()) return {};
    return QStringLiteral("%1/%2/%3")
        .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
}

void TForm_Clr_CardexPrice::pShowReserved()
{
    if (!pRun()) return;
    QString totals;
    try {
        totals = fReservedTotals();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    const QStringList figures = totals.split(u'/');
    if (figures.size() != 3) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption, width] :
         {std::tuple{"ProcessName", "فرآیند", "110"}, std::tuple{"FormName", "فرم", "110"},
          std::tuple{"DocumentNo", "شماره سند", "70"}, std::tuple{"DocumentDate", "تاریخ سند", "80"},
          std::tuple{"CustomerName", "مشتری", "140"}, std::tuple{"NameCellar", "انبار", "110"},
          std::tuple{"CodeObject", "کد کالا", "80"}, std::tuple{"ObjectName", "نام کالا", "140"},
          std::tuple{"RsvExtant", "موجودي رزرو شده", "110"}})
        list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QString::fromUtf8(width),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"), {},
                       qstrcmp(field, "RsvExtant") == 0);
    QVariantList values;
    const QString sql = fReservedSql(values);
    list.FormInit(sql, QStringLiteral("موجودی رزرو شده"), QString(), values, false, 200, 200, false, true);
    list.ConfigForm(1050);
    auto *panel = new QLabel(
        QStringLiteral("موجودی کالا: %1   |   موجودی رزرو شده: %2   |   موجودی قابل فروش: %3")
            .arg(fPanelFigure(figures.at(0)), fPanelFigure(figures.at(1)), fPanelFigure(figures.at(2))),
        &list);
    panel->setObjectName(QStringLiteral("Label_Reserved"));
    list.StatusBar->addPermanentWidget(panel, 1);
    list.exec();
}
