#include "documents/Unit_Clr_SetupDocuments.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_SetupDocumentsData.h"
#include "exchange/Unit_Clr_MasterExchange.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int SettingsRight = 1240;

// The detail-account group kinds a counterpart may be of, by position (position = code).
const char *const FormalKindNames[] = {
    "1-ساير",          "2-اشخاص", "3-شرکتها", "4-مراکز مسئولیت",        "5-فعالیت", "6-اعتبارات اسنادي",
    "7-حسابهاي بانکي", "8-ارز",   "9-انبار",  "10-اموال و دارايي ثابت", "11-صندوق"};

const QString ListColumns[] = {QStringLiteral("KindCellar"), QStringLiteral("StateFormal"),
                               QStringLiteral("DocumentSpecies")};
} // namespace

TForm_Clr_SetupCheckBox::TForm_Clr_SetupCheckBox(Mode mode, DataSet *settings, QWidget *parent)
    : TFormBase(parent), vMode(mode), vSettings(settings)
{
    setObjectName(QStringLiteral("Form_Clr_SetupCheckBox"));
    setWindowTitle(QStringLiteral("انتخاب"));
    setLayoutDirection(Qt::RightToLeft);
    CheckListBox = new QListWidget(this);
    const bool byCellarKind = mode == CellarKinds ||
                              (mode == FormalKinds && settings->value(QStringLiteral("Cellar")).toInt() != 0);
    // Each item keeps the key it stands for.
    const auto add = [this](const QString &key, const QString &text) {
        auto *item = new QListWidgetItem(text, CheckListBox);
        item->setData(Qt::UserRole, key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    };
    if (mode == VoucherSpecies) {
        for (const KeyName &species : fClrSetupVoucherSpecies())
            add(species.key.toString(), species.key.toString() + u'_' + species.name);
    } else if (byCellarKind) {
        for (const KeyName &kind : fClrSetupCellarKinds())
            add(QString::number(kind.key.toInt()), kind.key.toString() + u'_' + kind.name);
    } else {
        for (int i = 0; i < int(std::size(FormalKindNames)); ++i)
            add(QString::number(i + 1), QString::fromUtf8(FormalKindNames[i]));
    }
    // The stored list checks its keys; a voucher species starts unchecked.
    if (mode != VoucherSpecies) {
        const QStringList keys = settings->value(fField()).toString().split(u',', Qt::SkipEmptyParts);
        for (int i = 0; i < CheckListBox->count(); ++i) {
            QListWidgetItem *item = CheckListBox->item(i);
            const QString key = item->data(Qt::UserRole).toString();
            for (const QString &stored : keys)
                if (stored.trimmed().toInt() != 0 && stored.trimmed().toInt() == key.toInt())
                    item->setCheckState(Qt::Checked);
        }
    }
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({AclOk, AclUndo});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(CheckListBox);
    pLock(false);
    pNoQuestionOnLeaving();
    resize(300, 360);
}

QString TForm_Clr_SetupCheckBox::fField() const
{
    return vMode == CellarKinds ? ListColumns[0] : vMode == FormalKinds ? ListColumns[1] : ListColumns[2];
}

void TForm_Clr_SetupCheckBox::AclOkExecute()
{
    QStringList keys;
    for (int i = 0; i < CheckListBox->count(); ++i)
        if (CheckListBox->item(i)->checkState() == Qt::Checked)
            keys << CheckListBox->item(i)->data(Qt::UserRole).toString();
    // One voucher species: the checked one nearest the end.
    const QString value =
        vMode == VoucherSpecies ? (keys.isEmpty() ? QString() : keys.last()) : keys.join(u',');
    try {
        vSettings->edit();
        vSettings->setValue(fField(), value);
        vSettings->post();
    } catch (const SqlError &e) {
        vSettings->cancel();
        pMsgSqlError(e);
        return;
    }
    accept();
}

TForm_Clr_SetupDocuments::TForm_Clr_SetupDocuments(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_SetupDocuments"));
    setWindowTitle(QStringLiteral("تنظيمات اسناد انبار"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_SetupDocuments = new DataSet(this);
    MyDBGrid_SetupDocuments =
        fListGrid(ADO_SetupDocuments,
                  {{QStringLiteral("IndexKind"), QStringLiteral("کد سند")},
                   {QStringLiteral("NameKind"), QStringLiteral("عنوان سند")},
                   {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")},
                   {QStringLiteral("KindCellar"), QStringLiteral("انواع انبار")},
                   {QStringLiteral("Cellar"), QStringLiteral("طرف مقابل")},
                   {QStringLiteral("NameFormal"), QStringLiteral("عنوان طرف مقابل")},
                   {QStringLiteral("StateFormal"), QStringLiteral("کد طرف مقابل")},
                   {QStringLiteral("CostCenter"), QStringLiteral("مرکز مسئوليت")},
                   {QStringLiteral("Project"), QStringLiteral("فعالیت")},
                   {QStringLiteral("IndexBase"), QStringLiteral("سند مبنا")},
                   {QStringLiteral("DefaultBase"), QStringLiteral("پيش فرض")},
                   {QStringLiteral("PrDate"), QStringLiteral("تاريخ توليد")},
                   {QStringLiteral("ExDate"), QStringLiteral("تاريخ انقضاء")},
                   {QStringLiteral("RowReceipt"), QStringLiteral("شماره رسيد")},
                   {QStringLiteral("RowFormal"), QStringLiteral("طرف مقابل(رديف)")},
                   {QStringLiteral("RowCostCenter"), QStringLiteral("مرکز مسئوليت(رديف)")},
                   {QStringLiteral("RowProject"), QStringLiteral("فعالیت(رديف)")},
                   {QStringLiteral("RowMoein"), QStringLiteral("معين تعدادي(رديف)")},
                   {QStringLiteral("RowSerial"), QStringLiteral("سریال کالا(ردیف)")},
                   {QStringLiteral("CodeSpecial"), QStringLiteral("کد ویژگـی")},
                   {QStringLiteral("DocumentSpecies"), QStringLiteral("نوع سند")},
                   {QStringLiteral("SaveObjectDetails"), QStringLiteral("نمایش اجزا کالا")}},
                  this);
    MyDBGrid_SetupDocuments->setObjectName(QStringLiteral("MyDBGrid_SetupDocuments"));
    vMayEdit = !fAccessDenied(QStringLiteral("تغییر"), SettingsRight, 0, false, {}, true);
    if (vMayEdit) {
        MyDBGrid_SetupDocuments->SetOptions(
            (MyDBGrid_SetupDocuments->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
        MyDBGrid_SetupDocuments->SetReadOnly(false);
    }
    static const QStringList texts{QStringLiteral("NameKind"), QStringLiteral("NameCellar"),
                                   QStringLiteral("NameFormal"), QStringLiteral("IndexBase"),
                                   QStringLiteral("DefaultBase")};
    for (int i = 0; i < MyDBGrid_SetupDocuments->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_SetupDocuments->Columns().Items(i);
        const QString field = column->FieldName();
        if (field == QLatin1String("IndexKind")) {
            column->SetReadOnly(true);
        } else if (std::find(std::begin(ListColumns), std::end(ListColumns), field) !=
                   std::end(ListColumns)) {
            column->SetReadOnly(true);
        } else if (!texts.contains(field)) {
            column->SetUseCheckBox(true);
        }
    }
    // The list cells are not typed in: a double click or F7 opens their check list.
    connect(MyDBGrid_SetupDocuments, &QAbstractItemView::doubleClicked, this,
            [this] { MyDBGrid_SetupDocumentsEditButtonClick(); });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("نمايش فرم انتخاب"),
        [this] { MyDBGrid_SetupDocumentsEditButtonClick(); }, Qt::Key_F7);

    AclDefaultValue = fAddAction("AclDefaultValue", QStringLiteral("تنظيمات اسناد انبار پيش فرض"),
                                 [this] { AclDefaultValueExecute(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] {
        pExportList(this, ADO_SetupDocuments, MyDBGrid_SetupDocuments, QStringLiteral("تنظیمات اسناد انبار"),
                    QStringLiteral("تنظیمات اسناد انبار"));
    });
    const ExchangeKind *exchange = fClrExchangeKind(QStringLiteral("SetupDocuments"));
    const auto open = [this, exchange](bool send) {
        pOpenExchangeForm(this, *exchange, send);
        CADO_SetupDocument();
    };
    AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"), [open] { open(true); });
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [open] { open(false); });
    AclExportData->setVisible(fTransferMaster());
    AclImportData->setVisible(fTransferBranch());
    AclDefaultValue->setEnabled(vMayEdit);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({AclDefaultValue, AclShowList, AclExportTo});
    bar->addSeparator()->setVisible(AclExportData->isVisible() || AclImportData->isVisible());
    bar->addActions({AclExportData, AclImportData});
    bar->addSeparator();
    bar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(MyDBGrid_SetupDocuments);
    ADO_SetupDocuments->setUniqueTable(QStringLiteral("Tbl_Clr_SetupDocuments"));
    ADO_SetupDocuments->setKeyFields({QStringLiteral("Company"), QStringLiteral("IndexKind")});
    setDataSet(ADO_SetupDocuments);
    resize(1300, 600);
    CADO_SetupDocument();
}

TForm_Clr_SetupDocuments::~TForm_Clr_SetupDocuments()
{
    setDataSet(nullptr);
}

void TForm_Clr_SetupDocuments::closeEvent(QCloseEvent *event)
{
    if (vMayEdit && ADO_SetupDocuments->isOpen()) {
        try {
            ADO_SetupDocuments->checkBrowseMode();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            event->ignore();
            return;
        }
    }
    TFormBase::closeEvent(event);
}

void TForm_Clr_SetupDocuments::CADO_SetupDocument()
{
    const QVariant kind = ADO_SetupDocuments->isOpen() && !ADO_SetupDocuments->isEmpty()
                              ? ADO_SetupDocuments->value(QStringLiteral("IndexKind"))
                              : QVariant();
    try {
        ADO_SetupDocuments->close();
        const SqlStatement settings = fClrSetupDocumentRows();
        ADO_SetupDocuments->setSql(settings.sql, settings.values);
        ADO_SetupDocuments->open();
        ADO_SetupDocuments->setUniqueTable(QStringLiteral("Tbl_Clr_SetupDocuments"));
        ADO_SetupDocuments->setKeyFields({QStringLiteral("Company"), QStringLiteral("IndexKind")});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (kind.isValid()) ADO_SetupDocuments->locate({QStringLiteral("IndexKind")}, {kind});
}

void TForm_Clr_SetupDocuments::AclDefaultValueExecute()
{
    if (fAccessDenied(QStringLiteral("تغییر"), SettingsRight)) return;
    if (fMsgYesNo(QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟")) != mrYes) return;
    try {
        CellarDocumentsData::fSeedKindSettings();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    CADO_SetupDocument();
}

void TForm_Clr_SetupDocuments::MyDBGrid_SetupDocumentsEditButtonClick()
{
    if (!vMayEdit || ADO_SetupDocuments->isEmpty()) return;
    const QString field = MyDBGrid_SetupDocuments->SelectedField();
    const auto mode = field == ListColumns[0]   ? TForm_Clr_SetupCheckBox::CellarKinds
                      : field == ListColumns[1] ? TForm_Clr_SetupCheckBox::FormalKinds
                      : field == ListColumns[2] ? TForm_Clr_SetupCheckBox::VoucherSpecies
                                                : TForm_Clr_SetupCheckBox::Mode(0);
    if (mode == 0) return;
    try {
        TForm_Clr_SetupCheckBox picker(mode, ADO_SetupDocuments, this);
        fShowFormModal(picker);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void pRegisterSetupDocuments()
{
    Registry::pRegisterFormClass<TForm_Clr_SetupDocuments>("TForm_Clr_SetupDocuments");
}
