#include "material/Unit_Cos_SetCellarPrice.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_CostPortionData.h"
#include "material/Unit_Cos_Material.h"
#include "material/Unit_Cos_SetCellarPriceData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm_Cos_SetCellarPrice::TForm_Cos_SetCellarPrice(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Cos_SetCellarPrice"));
    setWindowTitle(QStringLiteral("انتقال قيمت تمام شده به انبار"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    AclEdit->setVisible(false);
    pSetRight(Verb::New, RightNewCellarPricing, QStringLiteral("ايجاد"));
    pSetRight(Verb::Delete, RightDeleteCellarPricing, QStringLiteral("حذف"));

    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("..."), [this] {
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    QAction *centre = fAddAction("AclSelectCostCenter", QStringLiteral("..."), [this] {
        const QList<QVariantMap> rows =
            fCosPick(this, QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئوليت"),
                     QStringLiteral("CodeCostCenter"), QStringLiteral("کد"), QStringLiteral("NameCostCenter"),
                     QStringLiteral("عنوان"), QStringLiteral(" And Active = 1"));
        if (!rows.isEmpty())
            pSetCentre(rows.first().value(QStringLiteral("recno")).toInt(),
                       rows.first().value(QStringLiteral("codecostcenter")).toString(),
                       rows.first().value(QStringLiteral("namecostcenter")).toString());
    });
    QAction *portion = fAddAction("AclSelectPortion", QStringLiteral("..."), [this] {
        const QList<QVariantMap> rows = fCosPick(
            this,
            QStringLiteral(
                "(SELECT RecNo, Company, Name_Portion, TypePortion FROM Tbl_Acc_DefinePortion) AS T"),
            QStringLiteral("لیست محرکها"), QStringLiteral("RecNo"), QStringLiteral("ردیف"),
            QStringLiteral("Name_Portion"), QStringLiteral("عنوان"));
        if (!rows.isEmpty())
            pSetPortion(rows.first().value(QStringLiteral("recno")).toInt(),
                        rows.first().value(QStringLiteral("name_portion")).toString(),
                        rows.first().value(QStringLiteral("typeportion")).toInt());
        else
            pRefresh();
    });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به  اکسل"), [this] {
        pExportList(this, &ADO_ListValuePrice, MyDBGrid_ValuePrice, windowTitle(), windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclOk, AclUndo, AclDelete, exportTo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    const auto picker = [this](QAction *action) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        return button;
    };
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this), 0, 0);
    QToolButton *periodButton = picker(period);
    header->addWidget(periodButton, 0, 1);
    Label_Period = new QLabel(this);
    header->addWidget(Label_Period, 0, 2);
    header->addWidget(new QLabel(QStringLiteral("دوایر سهم دهنده :"), this), 1, 0);
    QToolButton *centreButton = picker(centre);
    header->addWidget(centreButton, 1, 1);
    MyEdit_CodeCostCenter = new TMyEdit(this);
    MyEdit_CodeCostCenter->setObjectName(QStringLiteral("MyEdit_CodeCostCenter"));
    MyEdit_CodeCostCenter->setReadOnly(true);
    MyEdit_CodeCostCenter->setMaximumWidth(120);
    header->addWidget(MyEdit_CodeCostCenter, 1, 2);
    Label_NameCostCenter = new QLabel(this);
    header->addWidget(Label_NameCostCenter, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("نوع محرک:"), this), 2, 0);
    QToolButton *portionButton = picker(portion);
    header->addWidget(portionButton, 2, 1);
    Label_Portion = new QLabel(this);
    header->addWidget(Label_Portion, 2, 2, 1, 2);
    header->setColumnStretch(3, 1);

    MyDBGrid_ValuePrice = fListGrid(&ADO_ListValuePrice,
                                    {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                     {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                     {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                     {QStringLiteral("NameProject"), QStringLiteral("نام فعالیت")},
                                     {QStringLiteral("Value"), QStringLiteral("مقدار رسيد شده")},
                                     {QStringLiteral("Debtor"), QStringLiteral("مبلغ کل فعالیت")},
                                     {QStringLiteral("reat"), QStringLiteral("في کالا")}},
                                    this);
    MyDBGrid_ValuePrice->setObjectName(QStringLiteral("MyDBGrid_ValuePrice"));
    View_Errors = fCosProblemsBox(this, Model_Errors);

    auto *entry = new QWidget(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_ValuePrice, 3);
    entryLayout->addWidget(View_Errors, 1);

    pOpenCosCellarPricings(ADO_CostPortion);
    ADO_CostPortion.last();
    MyDBGrid_List = fListGrid(&ADO_CostPortion,
                              {{QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                               {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                               {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند")},
                               {QStringLiteral("Des"), QStringLiteral("شرح")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    PageControl = new QTabWidget(this);
    PageControl->addTab(entry, QStringLiteral("ورود اطلاعات"));
    PageControl->addTab(MyDBGrid_List, QStringLiteral("ليست اسناد"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);
    addEditControls({periodButton, centreButton, portionButton});
    addBrowseControls({MyDBGrid_List});
    resize(1100, 640);
    setDataSet(&ADO_CostPortion);
    AclSearchExecute();
}

TForm_Cos_SetCellarPrice::~TForm_Cos_SetCellarPrice()
{
    setDataSet(nullptr);
}

void TForm_Cos_SetCellarPrice::pSetPeriod(int recNo, const QString &name)
{
    vPeriod = recNo;
    Label_Period->setText(name);
    pRefresh();
}

void TForm_Cos_SetCellarPrice::pSetCentre(int recNo, const QString &code, const QString &name)
{
    vCentre = recNo;
    MyEdit_CodeCostCenter->setText(code);
    Label_NameCostCenter->setText(name);
    pRefresh();
}

void TForm_Cos_SetCellarPrice::pSetPortion(int recNo, const QString &name, int type)
{
    vPortion = recNo;
    VDPortion = type;
    Label_Portion->setText(name);
    pRefresh();
}

void TForm_Cos_SetCellarPrice::pRefresh()
{
    ADO_ListValuePrice.close();
    pSetCosCellarValuePrices(ADO_ListValuePrice, vPeriod, vCentre, VDPortion);
    try {
        ADO_ListValuePrice.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_SetCellarPrice::AclClearExecute()
{
    vPeriod = vCentre = vPortion = VDPortion = 0;
    Label_Period->clear();
    MyEdit_CodeCostCenter->clear();
    Label_NameCostCenter->clear();
    Label_Portion->clear();
    Model_Errors->removeRows(0, Model_Errors->rowCount());
    View_Errors->hide();
    pRefresh();
    if (fEditing()) PageControl->setCurrentIndex(0);
}

// Browsing shows the current allocation's giving centre and period.
void TForm_Cos_SetCellarPrice::AclFetchExecute()
{
    AclClearExecute();
    if (ADO_CostPortion.isEmpty()) return;
    vPeriod = ADO_CostPortion.value(QStringLiteral("RNPeriod")).toInt();
    vCentre = ADO_CostPortion.value(QStringLiteral("RNCostCenter")).toInt();
    Label_Period->setText(ADO_CostPortion.asString(QStringLiteral("NamePeriod")));
    MyEdit_CodeCostCenter->setText(ADO_CostPortion.asString(QStringLiteral("CostCenter")));
    Label_NameCostCenter->setText(ADO_CostPortion.asString(QStringLiteral("NameCostCenter")));
}

// A run that priced the receipts is done: the window browses again, so closing it asks nothing and a
// further run starts from New.
void TForm_Cos_SetCellarPrice::AclOkExecute()
{
    if (fTransfer()) pLock(true);
}

bool TForm_Cos_SetCellarPrice::fTransfer()
{
    if (vCentre <= 0) {
        pMsgError(QStringLiteral("مرکز مسئولیت را وارد کنید."));
        return false;
    }
    if (vPortion <= 0) {
        pMsgError(QStringLiteral("نوع محرک را وارد کنيد"));
        return false;
    }
    if (vPeriod <= 0) {
        pMsgError(QStringLiteral("دوره محاسبه را مشخص کنید"));
        return false;
    }
    // One call: the server prices every receipt or, with rows that stop it, none.
    return fCosRunTransfer([this] { return fCosPriceCentreReceipts(vPeriod, vCentre, VDPortion); },
                           Model_Errors, View_Errors, QStringLiteral("قیمت گذاری انجام نشد"),
                           QStringLiteral("اسناد انبار قیمت گذاری شدند"));
}

// The allocation's voucher is taken back first; any refusal keeps both and is told.
void TForm_Cos_SetCellarPrice::pDelete()
{
    const PortionDeleteOutcome outcome =
        fAccDeleteCostPortion(ADO_CostPortion.value(QStringLiteral("RecNo")).toInt());
    if (outcome.answered && !outcome.deleted) {
        pMsgError(outcome.message);
        throw ActionAborted();
    }
}
