#include "requests/Unit_Clr_RqstObject.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_ListDocuments.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstObjectData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QStringList RqstKindNames{QStringLiteral("مصرف توليد"),          QStringLiteral("مصرف عمومي"),
                                QStringLiteral("درخواست نيمه ساخته"),  QStringLiteral("فروش"),
                                QStringLiteral("درخواست اماني"),       QStringLiteral("انتقالي بين انبارها"),
                                QStringLiteral("درخواست دارايي ثابت"), QStringLiteral("ضايعات")};
// The kinds of detail accounts that request (and consume) under each kind.
const QList<QList<int>> RqstRequesterKinds{{2, 4, 5}, {2, 4, 5}, {2, 4, 5}, {2, 3},
                                           {2, 3},    {2, 9},    {2, 4, 5}, {2, 9}};
const QList<QList<int>> RqstConsumerKinds{{4, 5}, {4, 5}, {4, 5}, {2, 3}, {2, 3}, {9}, {4, 5}, {9}};
const QString RqstKindKey = QStringLiteral("Form_Clr_RqstObject_ComboBox_RqstKind");

enum RqstColumn
{
    rqRow,
    rqNameReceipt,
    rqBarCode,
    rqCodeObject,
    rqNameObject,
    rqNameScruple,
    rqValueTotal,
    rqValue,
    rqDebris,
    rqDes
};

QLabel *fRqstLabel(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QString fRqstKinds(const QList<int> &kinds)
{
    QStringList texts;
    for (int kind : kinds)
        texts << QString::number(kind);
    return texts.join(u',');
}

// The users whose requests the list shows, as "1,2,3".
QString fRqstIssuers()
{
    return fViewableUsers(2500).remove(u'(').remove(u')').remove(u' ');
}

// The item of a typed or chosen code into the current row, which then names no barcode.
bool fFillItemNoBarcode(DataSet &rows, const QString &code)
{
    if (!RqstPickers::fFillItem(rows, code)) return false;
    rows.edit();
    rows.setValue(QStringLiteral("RNBarCode"), QVariant());
    rows.setValue(QStringLiteral("BarCode"), QVariant());
    rows.post();
    return true;
}

Money fRqstMoney(const QVariant &value)
{
    return Money::fromText(value.toString().remove(u',')).value_or(Money());
}
} // namespace

TForm_Clr_RqstObject::TForm_Clr_RqstObject(QWidget *parent) : TForm_Clr_RqstDocument(parent)
{
    setObjectName(QStringLiteral("Form_Clr_RqstObject"));
    setWindowTitle(QStringLiteral("درخواست کالا"));
    QWidget *entry = vEntryPage;

    MyEdit_DocumentNo = fRqstEdit("MyEdit_DocumentNo", entry);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_RqstDate = fRqstEdit("MyEdit_RqstDate", entry);
    MyEdit_RqstDate->SetEditMode(edShamsiDate);
    Label_ConfDate = fRqstLabel(QStringLiteral("تاريخ تاييد :"), entry);
    MyEdit_ConfDate = fRqstEdit("MyEdit_ConfDate", entry);
    MyEdit_ConfDate->SetEditMode(edShamsiDate);
    ComboBox_RqstKind = new QComboBox(entry);
    ComboBox_RqstKind->setObjectName(QStringLiteral("ComboBox_RqstKind"));
    ComboBox_RqstKind->addItems(RqstKindNames);
    MyEdit_CodeApplicator = fRqstEdit("MyEdit_CodeApplicator", entry);
    MyEdit_NameApplicator = fRqstEdit("MyEdit_NameApplicator", entry, true);
    MyEdit_CodeConsumer = fRqstEdit("MyEdit_CodeConsumer", entry);
    MyEdit_NameConsumer = fRqstEdit("MyEdit_NameConsumer", entry, true);
    Label_CostCenter = fRqstLabel(QStringLiteral("مرکز مسئولیت:"), entry);
    MyEdit_CodeCostCenter = fRqstEdit("MyEdit_CodeCostCenter", entry);
    MyEdit_NameCostCenter = fRqstEdit("MyEdit_NameCostCenter", entry, true);
    BitBtn_SelectApplicator = fPickerButton("BitBtn_SelectApplicator", entry);
    BitBtn_SelectConsumer = fPickerButton("BitBtn_SelectConsumer", entry);
    BitBtn_SelectCostCenter = fPickerButton("BitBtn_SelectCostCenter", entry);
    Label_Project = fRqstLabel(QStringLiteral("فعالیت:"), entry);
    MyEdit_CodeProject = fRqstEdit("MyEdit_CodeProject", entry);
    MyEdit_NameProject = fRqstEdit("MyEdit_NameProject", entry, true);
    BitBtn_SelectProject = fPickerButton("BitBtn_SelectProject", entry);
    MyEdit_OrderBuyNo = fRqstEdit("MyEdit_OrderBuyNo", entry, true);
    MyEdit_TreatySubject = fRqstEdit("MyEdit_TreatySubject", entry, true);
    BitBtn_SelectTreaty = fPickerButton("BitBtn_SelectTreaty", entry);
    StaticText_Issuant = fRqstLabel(QString(), entry);
    StaticText_Seconder = fRqstLabel(QString(), entry);
    StaticText_DocumentState = fRqstLabel(QString(), entry);
    StaticText_DocumentState->setObjectName(QStringLiteral("StaticText_DocumentState"));
    StaticText_EndRqst = fRqstLabel(QString(), entry);
    // The sale document a sale request serves.
    Panel_SaleBase = new QWidget(entry);
    BitBtn_SelectSaleDocument = fPickerButton("BitBtn_SelectSaleDocument", Panel_SaleBase);
    StaticText_SaleIssuant = fRqstLabel(QString(), Panel_SaleBase);
    StaticText_BaseKind = fRqstLabel(QString(), Panel_SaleBase);
    StaticText_BaseDate = fRqstLabel(QString(), Panel_SaleBase);
    StaticText_BaseNo = fRqstLabel(QString(), Panel_SaleBase);
    StaticText_BaseNo->setObjectName(QStringLiteral("StaticText_BaseNo"));
    {
        auto *sale = new QHBoxLayout(Panel_SaleBase);
        sale->setContentsMargins(0, 0, 0, 0);
        const std::pair<QString, QLabel *> fields[] = {
            {QStringLiteral("شماره سند مبنا:"), StaticText_BaseNo},
            {QStringLiteral("نوع سند مبنا:"), StaticText_BaseKind},
            {QStringLiteral("تاريخ سند مبنا:"), StaticText_BaseDate},
            {QStringLiteral("صادر کننده سند:"), StaticText_SaleIssuant}};
        for (const auto &[caption, label] : fields) {
            sale->addWidget(fRqstLabel(caption, Panel_SaleBase));
            sale->addWidget(label);
        }
        sale->addWidget(BitBtn_SelectSaleDocument);
        sale->addStretch();
    }
    connect(BitBtn_SelectSaleDocument, &QToolButton::clicked, this, [this] { pSelectSaleDocument(); });
    connect(ComboBox_RqstKind, &QComboBox::currentIndexChanged, this, [this] { pKindChanged(); });
    connect(MyEdit_CodeApplicator, &QLineEdit::textEdited, this,
            [this] { pFindFormal(MyEdit_CodeApplicator, MyEdit_NameApplicator, &vRNApplicator, false); });
    connect(MyEdit_CodeConsumer, &QLineEdit::textEdited, this,
            [this] { pFindFormal(MyEdit_CodeConsumer, MyEdit_NameConsumer, &vRNConsumer, true); });
    connect(MyEdit_CodeCostCenter, &QLineEdit::textEdited, this, [this] { pFindCostCenter(); });
    connect(BitBtn_SelectApplicator, &QToolButton::clicked, this, [this] { pSelectFormal(false); });
    connect(BitBtn_SelectConsumer, &QToolButton::clicked, this, [this] { pSelectFormal(true); });
    connect(BitBtn_SelectCostCenter, &QToolButton::clicked, this, [this] { pSelectCostCenter(); });
    connect(MyEdit_CodeProject, &QLineEdit::textEdited, this, [this] { pFindProject(); });
    connect(BitBtn_SelectProject, &QToolButton::clicked, this, [this] { pSelectProject(); });
    connect(BitBtn_SelectTreaty, &QToolButton::clicked, this, [this] { pSelectTreaty(); });

    auto *header = new QGridLayout;
    header->addWidget(fRqstLabel(QStringLiteral("شماره درخواست :"), entry), 0, 0);
    header->addWidget(MyEdit_DocumentNo, 0, 1);
    header->addWidget(fRqstLabel(QStringLiteral("تـاريـخ درخواسـت :"), entry), 0, 2);
    header->addWidget(MyEdit_RqstDate, 0, 3);
    header->addWidget(Label_ConfDate, 0, 4);
    header->addWidget(MyEdit_ConfDate, 0, 5);
    header->addWidget(fRqstLabel(QStringLiteral("نــوع درخـواســت :"), entry), 1, 0);
    header->addWidget(ComboBox_RqstKind, 1, 1);
    header->addWidget(fRqstLabel(QStringLiteral("درخواسـت کـننده :"), entry), 2, 0);
    header->addWidget(MyEdit_CodeApplicator, 2, 1);
    header->addWidget(MyEdit_NameApplicator, 2, 2, 1, 3);
    header->addWidget(BitBtn_SelectApplicator, 2, 5);
    header->addWidget(fRqstLabel(QStringLiteral("مصــرف کـــنـنـده :"), entry), 3, 0);
    header->addWidget(MyEdit_CodeConsumer, 3, 1);
    header->addWidget(MyEdit_NameConsumer, 3, 2, 1, 3);
    header->addWidget(BitBtn_SelectConsumer, 3, 5);
    header->addWidget(Label_CostCenter, 4, 0);
    header->addWidget(MyEdit_CodeCostCenter, 4, 1);
    header->addWidget(MyEdit_NameCostCenter, 4, 2, 1, 3);
    header->addWidget(BitBtn_SelectCostCenter, 4, 5);
    header->addWidget(Label_Project, 5, 0);
    header->addWidget(MyEdit_CodeProject, 5, 1);
    header->addWidget(MyEdit_NameProject, 5, 2, 1, 3);
    header->addWidget(BitBtn_SelectProject, 5, 5);
    header->addWidget(fRqstLabel(QStringLiteral("قرار داد:"), entry), 6, 0);
    header->addWidget(MyEdit_OrderBuyNo, 6, 1);
    header->addWidget(MyEdit_TreatySubject, 6, 2, 1, 3);
    header->addWidget(BitBtn_SelectTreaty, 6, 5);
    header->addWidget(fRqstLabel(QStringLiteral("صادر کننده :"), entry), 7, 0);
    header->addWidget(StaticText_Issuant, 7, 1);
    header->addWidget(fRqstLabel(QStringLiteral("تاييد کننده :"), entry), 7, 2);
    header->addWidget(StaticText_Seconder, 7, 3);
    header->addWidget(fRqstLabel(QStringLiteral("وضــعـيـت :"), entry), 8, 0);
    header->addWidget(StaticText_DocumentState, 8, 1);
    header->addWidget(fRqstLabel(QStringLiteral("وضعيت تحويل :"), entry), 8, 2);
    header->addWidget(StaticText_EndRqst, 8, 3);
    header->addWidget(Panel_SaleBase, 9, 0, 1, 6);

    pCreateLinesGrid();
    pAddColumns(MyDBGrid_Exportation, {{"Row", QStringLiteral("رديف")},
                                       {"NameReceipt", QStringLiteral("وضعيت")},
                                       {"BarCode", QStringLiteral("بارکد")},
                                       {"CodeObject", QStringLiteral("کد کالا")},
                                       {"NameObject", QStringLiteral("نام کالا")},
                                       {"NameScruple", QStringLiteral("واحد سنجش")},
                                       {"ValueTotal", QStringLiteral("مقدار درخواست")},
                                       {"Value", QStringLiteral("مقدار تایید شده")},
                                       {"Debris", QStringLiteral("مانده مقدار تایید شده")},
                                       {"Des", QStringLiteral("توضيحات")}});

    // The stock panel of the current row.
    Label_PriScruple = fRqstLabel(QString(), entry);
    Label_PriValue = fRqstLabel(QString(), entry);
    Label_Delivered = fRqstLabel(QString(), entry);
    Label_StockCaption = fRqstLabel(QStringLiteral("موجودي کالا در انبار :"), entry);
    Label_Stock = fRqstLabel(QString(), entry);
    Label_Stock->setObjectName(QStringLiteral("Label_Stock"));
    Label_Confirmed = fRqstLabel(QString(), entry);
    Label_Confirmed->setObjectName(QStringLiteral("Label_Confirmed"));
    Label_Available = fRqstLabel(QString(), entry);
    Label_Available->setObjectName(QStringLiteral("Label_Available"));
    Label_Unconfirmed = fRqstLabel(QString(), entry);
    Label_Unconfirmed->setObjectName(QStringLiteral("Label_Unconfirmed"));
    MyEdit_CodeCellar = fRqstEdit("MyEdit_CodeCellar", entry, true);
    MyEdit_CodeCellar->setMaximumWidth(120);
    BitBtn_SelectCellar = fPickerButton("BitBtn_SelectCellar", entry);
    connect(BitBtn_SelectCellar, &QToolButton::clicked, this, [this] { pSelectCellar(); });
    auto *panel = new QGridLayout;
    panel->addWidget(fRqstLabel(QStringLiteral("واحد سنجش اصلـي :"), entry), 0, 0);
    panel->addWidget(Label_PriScruple, 0, 1);
    panel->addWidget(fRqstLabel(QStringLiteral("مقدار سنجش اصلي :"), entry), 0, 2);
    panel->addWidget(Label_PriValue, 0, 3);
    // The caption opens the documents the current row was delivered by.
    auto *delivered = new QPushButton(QStringLiteral("تــحـــويـــل شــــده :"), entry);
    delivered->setObjectName(QStringLiteral("Label_DeliveredCaption"));
    delivered->setFlat(true);
    delivered->setCursor(Qt::PointingHandCursor);
    connect(delivered, &QPushButton::clicked, this, [this] { pShowDelivered(); });
    panel->addWidget(delivered, 0, 4);
    panel->addWidget(Label_Delivered, 0, 5);
    panel->addWidget(fRqstLabel(QStringLiteral("انبار:"), entry), 0, 6);
    panel->addWidget(MyEdit_CodeCellar, 0, 7);
    panel->addWidget(BitBtn_SelectCellar, 0, 8);
    panel->addWidget(Label_StockCaption, 1, 0);
    panel->addWidget(Label_Stock, 1, 1);
    panel->addWidget(fRqstLabel(QStringLiteral("درخواسـت تـايـيـد شـده :"), entry), 1, 2);
    panel->addWidget(Label_Confirmed, 1, 3);
    panel->addWidget(fRqstLabel(QStringLiteral("موجودي قابل درخواست :"), entry), 1, 4);
    panel->addWidget(Label_Available, 1, 5);
    panel->addWidget(fRqstLabel(QStringLiteral("درخواست تایید نشده:"), entry), 1, 6);
    panel->addWidget(Label_Unconfirmed, 1, 7);

    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addLayout(panel);

    pAddColumns(MyDBGrid_ListHead, {{"DocumentNo", QStringLiteral("شماره")},
                                    {"RqstDate", QStringLiteral("تاريخ درخواست")},
                                    {"DocumentDate", QStringLiteral("تاريخ تاييد")},
                                    {"RqstKind", QStringLiteral("نوع درخواست")},
                                    {"NameApplicator", QStringLiteral("درخواست کننده")},
                                    {"NameConsumer", QStringLiteral("مصرف کننده")},
                                    {"NameCostCenter", QStringLiteral("مرکز مسئوليت")},
                                    {"NameProject", QStringLiteral("پروژه")},
                                    {"Issuant", QStringLiteral("صادر کننده")},
                                    {"Seconder", QStringLiteral("تاييد کننده")},
                                    {"State", QStringLiteral("وضعيت")},
                                    {"EndRqst", QStringLiteral("وضعيت تحويل")},
                                    {"Modifier", QStringLiteral("ویرایش کننده")},
                                    {"ModifyTime", QStringLiteral("تاریخ ایجاد/ویرایش")}});
    (new QVBoxLayout(vListPage))->addWidget(MyDBGrid_ListHead);

    pAddLineActions(QStringLiteral("نمايش فرم انتخاب"), QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence());
    AclAllOk = fAddAction("AclAllOk", QStringLiteral("  تاييد همه  "), [this] { AclAllOkExecute(); });
    AclNoNeed = fAddAction("AclNoNeed", QStringLiteral("   عدم نياز   "), [this] { AclNoNeedExecute(); });
    AclNoOk = fAddAction("AclNoOk", QStringLiteral("   لغو تاييد   "), [this] { AclNoOkExecute(); });
    pAddPrintActions(QStringLiteral("پیش نمایش چاپ"), QStringLiteral("طراحی چاپ"));
    AclExportToExcell = fAddAction("AclExportToExcell", QStringLiteral("خروجی اکسل"), [this] { pExport(); });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclFullDes = fAddAction("AclFullDes", QStringLiteral("توضيحات"), [this] { AclFullDesExecute(); });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضميمه"), [this] { AclAttachExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclInsert, AclDel, AclAllOk, AclNoNeed,
                         AclNoOk, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportToExcell, AclFilter,
                         AclExit});
    // The description and the moves on a second bar, so that a small screen shows every command.
    auto *moves = new QToolBar(this);
    moves->addActions({AclFullDes, AclAttach, AclFirst, AclBack, AclNext, AclLast});
    pLayOut({toolBar, moves});

    ADO_Exportation.setSql(RqstObjectData::fRowsSql());
    vLineFields =
        QStringList{QStringLiteral("DRecNo"),    QStringLiteral("RNBarCode"),  QStringLiteral("RNObject"),
                    QStringLiteral("RNScruple"), QStringLiteral("ValueTotal"), QStringLiteral("Des")};
    pBindDocument({MyEdit_DocumentNo, MyEdit_RqstDate, MyEdit_ConfDate, ComboBox_RqstKind,
                   MyEdit_CodeApplicator, MyEdit_CodeConsumer, MyEdit_CodeCostCenter, MyEdit_CodeProject,
                   BitBtn_SelectApplicator, BitBtn_SelectConsumer, BitBtn_SelectCostCenter,
                   BitBtn_SelectProject, BitBtn_SelectTreaty},
                  {MyDBGrid_ListHead});
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    resize(1100, 680);
}

void TForm_Clr_RqstObject::pManageForm(bool Rqst)
{
    setWindowTitle(Rqst ? QStringLiteral("درخواست کالا") : QStringLiteral("تایید درخواست کالا"));
    pSetMode(Rqst, 1231, 1232, 1233, 1373, QStringLiteral("تایید"));
    for (QAction *action : {AclAllOk, AclNoNeed, AclNoOk})
        action->setVisible(!Rqst);
    Label_ConfDate->setVisible(!Rqst);
    MyEdit_ConfDate->setVisible(!Rqst);
    // Activities only where the request kind's settings use them (no settings row: none).
    vProjectUsed = RqstObjectData::fUsesProjects();
    for (QWidget *w : std::initializer_list<QWidget *>{Label_Project, MyEdit_CodeProject, MyEdit_NameProject,
                                                       BitBtn_SelectProject})
        w->setVisible(vProjectUsed);
    // An automatic numbering (as also without a numbering row) leaves the number to the server.
    vAutoNumber = RqstObjectData::fAutomaticNumber();
    pReadHeaders();
    ADO_Head.last();
    AclSearchExecute();
    if (!Rqst) PageControl->setCurrentIndex(1);
}

void TForm_Clr_RqstObject::pReadHeaders()
{
    const SqlStatement heads = RqstObjectData::fHeadRows(fRqstIssuers());
    fOpenHeaders(heads.sql, heads.values, RqstObjectData::fFilterSql(), QStringLiteral("h.DocumentNo"));
}

QVariantMap TForm_Clr_RqstObject::fHeaderValues()
{
    return {{QStringLiteral("IndexState"), vNew ? 0 : vState},
            {QStringLiteral("DocumentNo"), MyEdit_DocumentNo->text().toInt()},
            {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
            {QStringLiteral("RqstDate"), MyEdit_RqstDate->text()},
            {QStringLiteral("IndexBase"), ComboBox_RqstKind->currentIndex()},
            {QStringLiteral("RNCellar"), vRNApplicator},
            {QStringLiteral("RNFormal"), vRNConsumer},
            {QStringLiteral("RNCostCenter"), vRNCostCenter},
            {QStringLiteral("RNProject"), vRNProject},
            {QStringLiteral("RefTreaty"), vRefTreaty},
            {QStringLiteral("FullDes"), vFullDes},
            {QStringLiteral("RefIndexBase"), ComboBox_RqstKind->currentIndex() == 3 ? vRefIndexBase : 0}};
}

void TForm_Clr_RqstObject::AclFetchExecute()
{
    const DataSet &h = ADO_Head;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    vState = h.value(QStringLiteral("IndexState")).toInt();
    vFullDes = h.asString(QStringLiteral("FullDes"));
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_RqstDate->setText(h.asString(QStringLiteral("RqstDate")));
    MyEdit_ConfDate->setText(h.asString(QStringLiteral("DocumentDate")));
    {
        const QSignalBlocker block(ComboBox_RqstKind);
        ComboBox_RqstKind->setCurrentIndex(h.value(QStringLiteral("IndexBase")).toInt());
    }
    vRNApplicator = h.value(QStringLiteral("RNCellar")).toInt();
    vRNConsumer = h.value(QStringLiteral("RNFormal")).toInt();
    vRNCostCenter = h.value(QStringLiteral("RNCostCenter")).toInt();
    vRNProject = h.value(QStringLiteral("RNProject")).toInt();
    vRefTreaty = h.value(QStringLiteral("RefTreaty")).toInt();
    MyEdit_CodeProject->setText(h.asString(QStringLiteral("CodeProject")));
    MyEdit_NameProject->setText(h.asString(QStringLiteral("NameProject")));
    MyEdit_OrderBuyNo->setText(h.asString(QStringLiteral("TreatyNo")));
    MyEdit_TreatySubject->setText(h.asString(QStringLiteral("TreatySubject")));
    MyEdit_CodeApplicator->setText(h.asString(QStringLiteral("CodeApplicator")));
    MyEdit_NameApplicator->setText(h.asString(QStringLiteral("NameApplicator")));
    MyEdit_CodeConsumer->setText(h.asString(QStringLiteral("CodeConsumer")));
    MyEdit_NameConsumer->setText(h.asString(QStringLiteral("NameConsumer")));
    MyEdit_CodeCostCenter->setText(h.asString(QStringLiteral("CodeCostCenter")));
    MyEdit_NameCostCenter->setText(h.asString(QStringLiteral("NameCostCenter")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Seconder->setText(h.asString(QStringLiteral("Seconder")));
    StaticText_DocumentState->setText(h.asString(QStringLiteral("State")));
    StaticText_EndRqst->setText(h.asString(QStringLiteral("EndRqst")));
    pShowSaleDocument(h.value(QStringLiteral("IndexBase")).toInt() == 3
                          ? h.value(QStringLiteral("RefIndexBase")).toInt()
                          : 0);
    pKindChanged();
}

void TForm_Clr_RqstObject::AclClearExecute()
{
    vRecNo = vState = vRNApplicator = vRNConsumer = vRNCostCenter = vRNProject = vRefTreaty = vRNCellar = 0;
    vFullDes.clear();
    for (TMyEdit *edit :
         {MyEdit_DocumentNo, MyEdit_ConfDate, MyEdit_CodeApplicator, MyEdit_NameApplicator,
          MyEdit_CodeConsumer, MyEdit_NameConsumer, MyEdit_CodeCostCenter, MyEdit_NameCostCenter,
          MyEdit_CodeProject, MyEdit_NameProject, MyEdit_OrderBuyNo, MyEdit_TreatySubject, MyEdit_CodeCellar})
        edit->clear();
    MyEdit_RqstDate->setText(Session.TodaySolar);
    // The kind this user saved last.
    QSettings settings(QStringLiteral("TarvanelSystemZelan"), QStringLiteral("UserDefaults"));
    const int kind = settings.value(RqstKindKey, 0).toInt();
    {
        const QSignalBlocker block(ComboBox_RqstKind);
        ComboBox_RqstKind->setCurrentIndex(kind >= 0 && kind < RqstKindNames.size() ? kind : 0);
    }
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Seconder->clear();
    StaticText_DocumentState->clear();
    StaticText_EndRqst->clear();
    pShowSaleDocument(0);
    pKindChanged();
}

void TForm_Clr_RqstObject::AclNewExecute()
{
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pAppendRow();
    PageControl->setCurrentIndex(0);
    MyEdit_RqstDate->setFocus();
}

void TForm_Clr_RqstObject::AclEditExecute()
{
    if (vRecNo == 0) return;
    // Entry changes only temporary requests.
    if (vRequest && vState != 1) return;
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return;
    PageControl->setCurrentIndex(0);
    if (!vRequest) {
        if (vState == 1) MyEdit_ConfDate->setText(Session.TodaySolar);
        MyEdit_ConfDate->setFocus();
    }
}

void TForm_Clr_RqstObject::pSave()
{
    ADO_Exportation.checkBrowseMode();
    const QList<QVariantMap> lines =
        fLineValues(vRequest ? vLineFields
                             : QStringList{QStringLiteral("DRecNo"), QStringLiteral("Value"),
                                           QStringLiteral("IndexReceipt")});
    pSaveThrough([&] {
        if (vRequest) {
            QVariantMap header = fHeaderValues();
            header.insert(QStringLiteral("RecNo"), vNew ? 0 : vRecNo);
            vRecNo = RqstObjectData::fSave(header, lines);
            QSettings settings(QStringLiteral("TarvanelSystemZelan"), QStringLiteral("UserDefaults"));
            settings.setValue(RqstKindKey, ComboBox_RqstKind->currentIndex());
        } else {
            RqstObjectData::pConfirm(vRecNo, vState, MyEdit_ConfDate->text(), lines);
        }
    });
}

void TForm_Clr_RqstObject::pDelete()
{
    RqstObjectData::pDelete(vRecNo, vState);
}

void TForm_Clr_RqstObject::pKindChanged()
{
    const int kind = ComboBox_RqstKind->currentIndex();
    Label_CostCenter->setText(kind == 3 ? QStringLiteral("مرکز فروش:") : QStringLiteral("مرکز مسئولیت:"));
    Panel_SaleBase->setVisible(kind == 3);
    vConsumerUsed = kind == 4 || kind == 5;
    if (!vConsumerUsed && fEditing()) {
        vRNConsumer = 0;
        MyEdit_CodeConsumer->clear();
        MyEdit_NameConsumer->clear();
    }
    pManageLock();
}

void TForm_Clr_RqstObject::pManageLock()
{
    const bool editing = fEditing();
    const bool entry = editing && vRequest;
    for (QWidget *w : std::initializer_list<QWidget *>{
             MyEdit_RqstDate, MyEdit_CodeApplicator, MyEdit_CodeCostCenter, MyEdit_CodeProject,
             BitBtn_SelectApplicator, BitBtn_SelectCostCenter, BitBtn_SelectProject, BitBtn_SelectTreaty})
        w->setEnabled(entry);
    MyEdit_DocumentNo->setEnabled(entry && !vAutoNumber);
    // The kind is chosen first; once its requester and cost centre are named it stays.
    ComboBox_RqstKind->setEnabled(
        entry && (MyEdit_NameApplicator->text().isEmpty() || MyEdit_NameCostCenter->text().isEmpty()));
    MyEdit_CodeConsumer->setEnabled(entry && vConsumerUsed);
    BitBtn_SelectConsumer->setEnabled(entry && vConsumerUsed);
    MyEdit_ConfDate->setEnabled(editing && !vRequest);
    AclAllOk->setEnabled(editing && !vRequest);
    AclNoNeed->setEnabled(editing && !vRequest);
    AclNoOk->setEnabled(!editing && !vRequest && vState == 2);
    AclFullDes->setEnabled(editing || vRecNo != 0);
    AclAttach->setEnabled(!editing && vRecNo != 0);
    AclInsert->setEnabled(entry);
    AclDel->setEnabled(entry);
    if (!editing) {
        AclEdit->setEnabled(AclEdit->isEnabled() && vRecNo != 0 && (!vRequest || vState == 1));
        AclDelete->setEnabled(AclDelete->isEnabled() && vRecNo != 0 && vRequest && vState == 1);
    }
    pApplyEditable();
}

void TForm_Clr_RqstObject::pApplyEditable()
{
    const bool editing = fEditing();
    const bool hasItem =
        ADO_Exportation.isOpen() && !ADO_Exportation.asString(QStringLiteral("NameObject")).isEmpty();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        bool editable = false;
        if (editing && vRequest)
            editable = i == rqBarCode || i == rqCodeObject || (hasItem && (i == rqValueTotal || i == rqDes));
        else if (editing)
            editable = i == rqValue && hasItem;
        columns.Items(i)->SetReadOnly(!editable);
    }
}

void TForm_Clr_RqstObject::pManageBottom()
{
    for (QLabel *label : {Label_PriScruple, Label_PriValue, Label_Delivered, Label_Stock, Label_Confirmed,
                          Label_Available, Label_Unconfirmed})
        label->clear();
    const int item = ADO_Exportation.isOpen() ? ADO_Exportation.value(QStringLiteral("RNObject")).toInt() : 0;
    if (item == 0) return;
    const DataSet &r = ADO_Exportation;
    Money quantity = fRqstMoney(r.value(vRequest ? QStringLiteral("ValueTotal") : QStringLiteral("Value")));
    // A row in the second unit is shown in the main unit: Each of the main unit are Equal of the second.
    if (r.value(QStringLiteral("RNScruple")).toInt() != r.value(QStringLiteral("PriScruple")).toInt() &&
        r.value(QStringLiteral("ForScruple")).toInt() != 0) {
        const Money equal = fRqstMoney(r.value(QStringLiteral("Equal")));
        const Exact product = Exact(quantity) * Exact(fRqstMoney(r.value(QStringLiteral("Each"))));
        quantity = (Exact(equal).isZero() ? product : product / Exact(equal)).convert(3);
    }
    try {
        Label_PriScruple->setText(RqstObjectData::fUnitName(r.value(QStringLiteral("PriScruple"))));
        Label_PriValue->setText(fFormatNumber(quantity));
        Label_Delivered->setText(fFormatNumber(fRqstMoney(r.value(QStringLiteral("Value"))) -
                                               fRqstMoney(r.value(QStringLiteral("Debris")))));
        const RqstPanelFigures figures = RqstObjectData::fPanel(item, vRNCellar);
        // Under a contract and with no warehouse chosen, the contract's quantity stands for the stock.
        const bool contract = vRefTreaty != 0 && vRNCellar == 0;
        Label_StockCaption->setText(contract ? QStringLiteral("مقدار قرار داد :")
                                             : QStringLiteral("موجودي کالا در انبار :"));
        const Money stock = contract ? RqstObjectData::fTreatyQuantity(vRefTreaty, item) : figures.Stock;
        Label_Stock->setText(fFormatNumber(stock));
        Label_Confirmed->setText(fFormatNumber(figures.Confirmed));
        Label_Available->setText(fFormatNumber(stock - figures.Confirmed));
        Label_Unconfirmed->setText(fFormatNumber(figures.Unconfirmed));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_RqstObject::pShowDelivered()
{
    if (!ADO_Exportation.isOpen() || ADO_Exportation.isEmpty() ||
        fRqstMoney(ADO_Exportation.value(QStringLiteral("Debris"))) ==
            fRqstMoney(ADO_Exportation.value(QStringLiteral("Value"))))
        return;
    TForm_Clr_ListDocuments list(this);
    list.pManagerForm(3, QString(), {}, {}, ADO_Exportation.value(QStringLiteral("DRecNo")).toInt());
    list.exec();
}

void TForm_Clr_RqstObject::pFindFormal(TMyEdit *code, TMyEdit *name, int *recNo, bool consumer)
{
    const int kind = ComboBox_RqstKind->currentIndex();
    const QList<int> kinds = consumer ? RqstConsumerKinds.value(kind) : RqstRequesterKinds.value(kind);
    *recNo = 0;
    name->clear();
    if (code->text().trimmed().isEmpty() || kinds.isEmpty()) return pManageLock();
    QString found;
    if (RqstObjectData::fFormalByCode(code->text().trimmed(), consumer, fRqstKinds(kinds), recNo, &found))
        name->setText(found);
    pManageLock();
}

void TForm_Clr_RqstObject::pFindCostCenter()
{
    const RqstPickers::Found found = RqstPickers::fCostCenter(MyEdit_CodeCostCenter->text());
    vRNCostCenter = found.recNo;
    MyEdit_NameCostCenter->setText(found.name);
    pManageLock();
}

void TForm_Clr_RqstObject::pSelectFormal(bool consumer)
{
    const int kind = ComboBox_RqstKind->currentIndex();
    const QList<int> kinds = consumer ? RqstConsumerKinds.value(kind) : RqstRequesterKinds.value(kind);
    if (kinds.isEmpty()) return;
    const auto chosen = RqstPickers::fPickFormal(
        this, consumer ? QStringLiteral("vCodeFormal") : QStringLiteral("CodeFormal"), fRqstKinds(kinds));
    if (!chosen) return;
    (consumer ? MyEdit_CodeConsumer : MyEdit_CodeApplicator)->setText(chosen->code);
    if (consumer)
        pFindFormal(MyEdit_CodeConsumer, MyEdit_NameConsumer, &vRNConsumer, true);
    else
        pFindFormal(MyEdit_CodeApplicator, MyEdit_NameApplicator, &vRNApplicator, false);
}

void TForm_Clr_RqstObject::pSelectCostCenter()
{
    const QString code = RqstPickers::fPickCostCenter(this);
    if (code.isEmpty()) return;
    MyEdit_CodeCostCenter->setText(code);
    pFindCostCenter();
}

void TForm_Clr_RqstObject::pFindProject()
{
    const RqstPickers::Found found = RqstPickers::fProject(MyEdit_CodeProject->text());
    vRNProject = found.recNo;
    MyEdit_NameProject->setText(found.name);
    pManageLock();
}

void TForm_Clr_RqstObject::pSelectProject()
{
    const QString code = RqstPickers::fPickProject(this);
    if (code.isEmpty()) return;
    MyEdit_CodeProject->setText(code);
    pFindProject();
}

void TForm_Clr_RqstObject::pSelectTreaty()
{
    TForm_MultiList list(this);
    list.ColumnClear();
    const std::pair<const char *, QString> columns[] = {{"DocumentNo", QStringLiteral("شماره قرارداد")},
                                                        {"DocumentDate", QStringLiteral("تاریخ قرارداد")},
                                                        {"Subject", QStringLiteral("عنوان قرارداد")},
                                                        {"NameFormal", QStringLiteral("فروشنده")}};
    for (const auto &[field, caption] : columns)
        list.ColumnAdd(QLatin1String(field), caption, QStringLiteral("120"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("100"));
    const SqlStatement treaties = RqstObjectData::fTreaties();
    list.FormInit(treaties.sql, QStringLiteral("ليست سفارشها"), QString(), treaties.values, false, 0, 0,
                  false, true);
    list.ConfigForm(600);
    vRefTreaty = 0;
    MyEdit_OrderBuyNo->clear();
    MyEdit_TreatySubject->clear();
    if (list.exec() == QDialog::Accepted && !list.fChosenRecNos().isEmpty()) {
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        const DataSet &treaty = *list.ADO_MultiList;
        vRefTreaty = treaty.value(QStringLiteral("RecNo")).toInt();
        MyEdit_OrderBuyNo->setText(treaty.asString(QStringLiteral("TreatyNo")));
        MyEdit_TreatySubject->setText(treaty.asString(QStringLiteral("Subject")));
    }
    pManageBottom();
}

void TForm_Clr_RqstObject::AclAttachExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    RqstPickers::pAttachFiles(this, vRecNo, 1163, 1232);
}

void TForm_Clr_RqstObject::pSelectCellar()
{
    // The warehouses the user may enter documents in; the choice only shows its stock.
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Clr_DefineCellar"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeCellar"), QStringLiteral("کد انبار"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(QStringLiteral("Tbl_Clr_DefineCellar"), QStringLiteral("لیست انبارها"),
                  RqstObjectData::fIssueCellarsCondition(), false, 0, 0, false);
    list.ConfigForm(450);
    vRNCellar = 0;
    MyEdit_CodeCellar->clear();
    if (list.exec() == QDialog::Accepted && !list.fChosenRecNos().isEmpty()) {
        list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
        vRNCellar = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        MyEdit_CodeCellar->setText(list.ADO_MultiList->asString(QStringLiteral("CodeCellar")));
    }
    pManageBottom();
}

void TForm_Clr_RqstObject::pAppendRow()
{
    if (!fAppendLine()) return;
    ADO_Exportation.setValue(QStringLiteral("IndexReceipt"), 0);
    ADO_Exportation.post();
    MyDBGrid_Exportation->SetSelectedIndex(rqBarCode);
    pApplyEditable();
}

void TForm_Clr_RqstObject::pLineChanged()
{
    pApplyEditable();
    pManageBottom();
}

void TForm_Clr_RqstObject::pCellEdited(int column, bool)
{
    if (!fEditing()) return;
    if (column == rqCodeObject || column == rqBarCode) {
        const bool barcode = column == rqBarCode;
        const QString code =
            ADO_Exportation.asString(barcode ? QStringLiteral("BarCode") : QStringLiteral("CodeObject"))
                .trimmed();
        if (!code.isEmpty() && (barcode ? RqstPickers::fFillBarcode(ADO_Exportation, code)
                                        : fFillItemNoBarcode(ADO_Exportation, code)))
            MyDBGrid_Exportation->SetSelectedIndex(rqValueTotal);
    }
    pApplyEditable();
    pManageBottom();
}

void TForm_Clr_RqstObject::pShowList()
{
    if (!fEditing() || !vRequest) return;
    const int column = MyDBGrid_Exportation->SelectedIndex();
    if (column == rqNameScruple) {
        if (fPickLineUnit()) pManageBottom();
        return;
    }
    if (column != rqCodeObject && column != rqNameObject && column != rqBarCode) return;
    const bool barcode = column == rqBarCode;
    const QStringList codes = barcode ? RqstPickers::fPickBarcodes(this)
                                      : RqstPickers::fPickItems(this, column == rqNameObject, vRefTreaty);
    // The first item fills the current row, each further one a new row.
    const int first = ADO_Exportation.recNo();
    for (int i = 0; i < codes.size(); ++i) {
        if (i > 0) pAppendRow();
        if (barcode)
            RqstPickers::fFillBarcode(ADO_Exportation, codes[i]);
        else
            fFillItemNoBarcode(ADO_Exportation, codes[i]);
    }
    if (!codes.isEmpty()) ADO_Exportation.setRecNo(first);
    MyDBGrid_Exportation->SetSelectedIndex(rqValueTotal);
}

void TForm_Clr_RqstObject::AclAllOkExecute()
{
    if (!fEditing() || vRequest || fAccessDenied(QStringLiteral("تایید"), 1235)) return;
    pEveryLine([this] {
        ADO_Exportation.setValue(QStringLiteral("Value"),
                                 ADO_Exportation.value(QStringLiteral("ValueTotal")));
    });
    pManageBottom();
}

void TForm_Clr_RqstObject::AclNoNeedExecute()
{
    if (!fEditing() || vRequest || ADO_Exportation.isEmpty() || fAccessDenied(QStringLiteral("تایید"), 1235))
        return;
    ADO_Exportation.edit();
    ADO_Exportation.setValue(QStringLiteral("IndexReceipt"), 2);
    ADO_Exportation.setValue(QStringLiteral("NameReceipt"), QStringLiteral("عدم نیاز"));
    ADO_Exportation.post();
}

void TForm_Clr_RqstObject::AclNoOkExecute()
{
    if (fEditing() || vRequest || vState != 2 || fAccessDenied(QStringLiteral("لغو"), 1236)) return;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        if (fRqstMoney(ADO_Exportation.valueAt(row, QStringLiteral("Value"))) !=
            fRqstMoney(ADO_Exportation.valueAt(row, QStringLiteral("Debris")))) {
            pMsgError(QStringLiteral("از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است."));
            return;
        }
    if (fMsgConfirm(QStringLiteral("آیا درخواست لغو تایید شود؟")) != mrYes) return;
    const int recNo = vRecNo;
    fInTransaction([&] { RqstObjectData::pCancelConfirm(recNo, vState); });
    pReadHeaders();
    ADO_Head.locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
}

void TForm_Clr_RqstObject::pPrint(int mode)
{
    if (fEditing() || fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    try {
        if (PageControl->currentIndex() == 1) {
            pReportQuery(mode, QStringLiteral("Rep_Clr_ListRqstObject"), windowTitle(), ADO_Head);
            return;
        }
        if (vRecNo == 0) return;
        // The request's rows, each with its header and the item's technical code, Latin name and description.
        DataSet rows;
        const SqlStatement printed = RqstObjectData::fPrintRows(fRqstIssuers(), vRecNo);
        rows.setSql(printed.sql, printed.values);
        rows.open();
        pReportQuery(mode,
                     vRequest ? QStringLiteral("Rep_Clr_RqstObject") : QStringLiteral("Rep_Clr_OKRqstObject"),
                     windowTitle(), rows);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_RqstObject::pExport()
{
    // Number / request date / requester, then consumer, cost centre and activity when named.
    QString title = QStringLiteral("شماره درخواست :") + MyEdit_DocumentNo->text() + QStringLiteral(" / ") +
                    QStringLiteral("تـاريـخ درخواسـت :") + MyEdit_RqstDate->text() + QStringLiteral(" / ") +
                    QStringLiteral("درخواسـت کـننده :") + MyEdit_NameApplicator->text() +
                    QStringLiteral(" / ") + QStringLiteral("مصــرف کـــنـنـده :") +
                    MyEdit_NameConsumer->text();
    if (!MyEdit_NameCostCenter->text().isEmpty())
        title += QStringLiteral(" / ") + Label_CostCenter->text() + MyEdit_NameCostCenter->text();
    if (vProjectUsed && !MyEdit_NameProject->text().isEmpty())
        title += QStringLiteral(" / ") + Label_Project->text() + MyEdit_NameProject->text();
    pExportTo(title);
}

void TForm_Clr_RqstObject::AclFilterExecute()
{
    if (!fRunFilter([](TForm_Main_Filter &filter) {
            filter.pAddItemInt(QStringLiteral("T10.DocumentNo"), QStringLiteral("شماره درخواست"));
            filter.pAddItemDate(QStringLiteral("T10.RqstDate"), QStringLiteral("تاریخ درخواست"));
            filter.pAddItemDate(QStringLiteral("T10.DocumentDate"), QStringLiteral("تاریخ تایید"));
            filter.pAddItemCheck(QStringLiteral("T10.IndexState"), QStringLiteral("وضعیت درخواست"),
                                 QStringLiteral("موقت,تایید"), QStringLiteral("1,2"));
            filter.pAddItemCheck(QStringLiteral("T10.IndexReceipt"), QStringLiteral("وضعیت تحویل"),
                                 QStringLiteral("درجریان,ابطال,عدم نیاز"), QStringLiteral("0,1,2"));
            filter.pAddItemCheck(QStringLiteral("T10.IndexBase"), QStringLiteral("نوع درخواست"),
                                 QStringLiteral("مصرف توليد,مصرف عمومی,درخواست نیمه ساخته,فروش,درخواست امانی,"
                                                "انتقالی بین انبارها,درخواست دارایی ثابت,ضایعات"),
                                 QStringLiteral("0,1,2,3,4,5,6,7"));
            for (const auto &[field, caption] :
                 {std::pair{"T11.CodeFormal", "درخواست کننده"}, std::pair{"T12.CodeFormal", "مصرف کننده"}})
                filter.pAddItemDBGrid(
                    QLatin1String(field), QString::fromUtf8(caption), QStringLiteral("View_Acc_ListFormal"),
                    RqstObjectData::fRequestersCondition(), QStringLiteral("CodeFormal,NameFormal"),
                    QStringLiteral("کد,عنوان"), QStringLiteral("80,200"));
            filter.pAddItemDBGrid(QStringLiteral("T13.CodeObject"), QStringLiteral("کالا"),
                                  QStringLiteral("Tbl_Clr_DefineObject"), QString(),
                                  QStringLiteral("CodeObject,NameObject"), QStringLiteral("کد,عنوان"),
                                  QStringLiteral("80,200"));
            filter.pAddItemReal(QStringLiteral("T10.ValueTotal"), QStringLiteral("مقدار درخواست"));
            filter.pAddItemReal(QStringLiteral("T10.Value"), QStringLiteral("مقدار تایید شده"));
            filter.pAddItemStr(QStringLiteral("T10.FullDes"), QStringLiteral("توضیحات"));
            filter.pAddItemStr(QStringLiteral("T10.Des"), QStringLiteral("توضیحات ردیف"));
        }))
        return;
    pReadHeaders();
    ADO_Head.last();
    AclSearchExecute();
}

void TForm_Clr_RqstObject::pShowSaleDocument(int recNo)
{
    vRefIndexBase = recNo;
    for (QLabel *label :
         {StaticText_SaleIssuant, StaticText_BaseKind, StaticText_BaseDate, StaticText_BaseNo})
        label->clear();
    if (recNo == 0) return;
    const SqlStatement sale = RqstObjectData::fSaleDocuments(recNo);
    QSqlQuery q = fOpenQuery(sale.sql, sale.values);
    if (!q.next()) return;
    StaticText_BaseNo->setText(q.value(1).toString());
    StaticText_BaseKind->setText(q.value(2).toString());
    StaticText_BaseDate->setText(q.value(3).toString());
    StaticText_SaleIssuant->setText(q.value(6).toString());
}

void TForm_Clr_RqstObject::AclFullDesExecute()
{
    pFullDes(vFullDes, fEditing() && vRequest, QStringLiteral("توضیحات درخواست کالا"));
}

void TForm_Clr_RqstObject::pSelectSaleDocument()
{
    // Offered only before any row names an item; the rows come from the user.
    if (!fEditing() || !vRequest || ComboBox_RqstKind->currentIndex() != 3) return;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row)
        if (ADO_Exportation.valueAt(row, QStringLiteral("RNObject")).toInt() != 0) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    const std::pair<const char *, QString> columns[] = {{"DocumentNo", QStringLiteral("کد سند")},
                                                        {"FormName", QStringLiteral("عنوان سند")},
                                                        {"DocumentDate", QStringLiteral("تاریخ سند")},
                                                        {"RqstName", QStringLiteral("درخواست دهنده")},
                                                        {"Ployer", QStringLiteral("صادر کننده سند")}};
    for (const auto &[field, caption] : columns)
        list.ColumnAdd(QLatin1String(field), caption, QStringLiteral("110"), QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("100"));
    const SqlStatement sales = RqstObjectData::fSaleDocuments(0);
    list.FormInit(sales.sql, QStringLiteral("لیست اسناد فروش"), QString(), sales.values, false, 0, 0, false,
                  true);
    list.ConfigForm(600);
    list.pSetFocusDefault(1);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    const DataSet &sale = *list.ADO_MultiList;
    pShowSaleDocument(sale.value(QStringLiteral("RecNo")).toInt());
    MyEdit_CodeApplicator->setText(sale.asString(QStringLiteral("RqstCode")));
    pFindFormal(MyEdit_CodeApplicator, MyEdit_NameApplicator, &vRNApplicator, false);
    MyEdit_CodeCostCenter->setText(sale.asString(QStringLiteral("CodeSaleCenter")));
    pFindCostCenter();
    // A contract sale names its contract's activity.
    if (vProjectUsed && !sale.asString(QStringLiteral("TreatyCode")).isEmpty()) {
        MyEdit_CodeProject->setText(sale.asString(QStringLiteral("TreatyCode")));
        pFindProject();
    }
}

void pRegisterRqstObjectForm()
{
    Registry::pRegisterFormClass<TForm_Clr_RqstObject>("TForm_Clr_RqstObject");
    Registry::pRegisterHook(QStringLiteral("TForm_Clr_RqstObject.pManageForm"), [](const QVariantList &a) {
        if (auto *form = qobject_cast<TForm_Clr_RqstObject *>(a.value(0).value<QObject *>()))
            form->pManageForm(a.value(1).toBool());
        return QVariant();
    });
}
