#include "shop/CustomerFind.h"

#include "shop/CustomerFindData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefaultUserInfo.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "shop/Unit_Store_CashBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>

#include <functional>

namespace {
// A drop-down over the entries read, first an empty entry of key 0; the kept key chosen again.
void pFillCombo(QComboBox *box, const std::function<KeyNames()> &read)
{
    const QVariant kept = box->currentData();
    box->clear();
    box->addItem(QString(), 0);
    try {
        for (const KeyName &entry : read())
            box->addItem(entry.name, entry.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    const int at = box->findData(kept);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

// Shows the entry of the key; a key no entry has (made inactive since) is shown as itself.
void pSelect(QComboBox *box, const QVariant &key, const QString &text)
{
    const int wanted = key.toInt();
    int at = box->findData(wanted);
    if (at < 0 && wanted != 0) {
        box->addItem(text.isEmpty() ? QString::number(wanted) : text, wanted);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at >= 0 ? at : 0);
}

int fKey(const QComboBox *box)
{
    return box->currentData().toInt();
}

QButtonGroup *fRadioGroup(QWidget *owner, QGroupBox *box, const QStringList &items)
{
    auto *group = new QButtonGroup(owner);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

void pCheck(QButtonGroup *group, int id)
{
    if (QAbstractButton *button = group->button(id)) button->setChecked(true);
}
} // namespace

TfmCustomerFind::TfmCustomerFind(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("fmCustomerFind"));
    setWindowTitle(QStringLiteral("تنظيمات سيستم فروش فروشگاهي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    pSetRight(Verb::New, 3175);
    pSetRight(Verb::Edit, 3175);
    pSetRight(Verb::Delete, 3175);
    AclPrinting->setVisible(false);

    AclEditSetting =
        fAddAction("AclEditSetting", QStringLiteral("ويرايش"), [this] { AclEditSettingExecute(); });
    AclSaveSetting = fAddAction("AclSaveSetting", QStringLiteral("ثبت"), [this] { AclSaveSettingExecute(); });
    AclUndoSetting =
        fAddAction("AclUndoSetting", QStringLiteral("انصراف"), [this] { AclUndoSettingExecute(); });

    PageControl = new QTabWidget(this);
    PageControl->addTab(fGeneralTab(), QStringLiteral("تنطیمات کلی"));
    PageControl->addTab(fMarksTab(), QStringLiteral("تنظیمات کاربر در فرم فروشگاهی"));
    PageControl->addTab(fDefaultsTab(), QStringLiteral("تنظیمات پیش فرض کاربر در فرم فروشگاهی"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    CADO_Setting();
    CADO_Marks();
    pListChoices();
    setDataSet(ADO_DefaultUserInfo);
    AclSearchExecute();
    resize(1240, 640);
}

TfmCustomerFind::~TfmCustomerFind()
{
    setDataSet(nullptr);
}

QWidget *TfmCustomerFind::fGeneralTab()
{
    auto *tab = new QWidget(this);
    auto *toolBar = new QToolBar(tab);
    toolBar->addActions({AclEditSetting, AclSaveSetting, AclUndoSetting});
    toolBar->addSeparator();
    // Their print layouts are kept with the print templates: the buttons do nothing.
    toolBar->addAction(QStringLiteral("تنظيمات پرينت فايل A5"))->setObjectName(QStringLiteral("AclPrintA5"));
    toolBar->addAction(QStringLiteral("تنظيمات پرينت فايل 8 سانت"))
        ->setObjectName(QStringLiteral("AclPrint8CM"));

    GroupBox_Settings = new QGroupBox(tab);
    auto *autoSend =
        new QGroupBox(QStringLiteral("تایید و صدور اتوماتیک فاکتور به سیستم اصلی فروش"), GroupBox_Settings);
    RadioGroup_AutoSend =
        fRadioGroup(this, autoSend,
                    {QStringLiteral("به صورت دستی انجام شود"), QStringLiteral("تایید و صدور پس از ثبت سند"),
                     QStringLiteral("تایید وصدور پس از تسویه حساب")});
    auto *autoCalc = new QGroupBox(QStringLiteral("محاسبه اتوماتیک ارزش افزوده"), GroupBox_Settings);
    RadioGroup_AutoCalc = fRadioGroup(this, autoCalc,
                                      {QStringLiteral("غیرفعال"), QStringLiteral("به صورت دستی انجام شود"),
                                       QStringLiteral("به صورت اتوماتیک محاسبه شود")});

    auto *barcode = new QGroupBox(QStringLiteral("بارکد وزنی"), GroupBox_Settings);
    auto *barcodeFields = new QGridLayout(barcode);
    const QStringList lengths{QStringLiteral("طول بارکد"),
                              QStringLiteral("طول رقم مبدا"),
                              QStringLiteral("طول بارکد کالا"),
                              QStringLiteral("طول بارکد وزنی(صحیح)"),
                              QStringLiteral("طول بارکد وزنی(اعشاری)"),
                              QStringLiteral("طول رقم کنترلی")};
    for (int i = 0; i < 6; ++i) {
        SpinEdit_Barcode[i] = new QSpinBox(barcode);
        SpinEdit_Barcode[i]->setRange(0, i == 0 ? 50 : 20);
        if (i == 0) pMarkKeptOnly(SpinEdit_Barcode[i]); // the whole length: stored, governing nothing
        barcodeFields->addWidget(new QLabel(lengths.at(i), barcode), i / 2, (i % 2) * 2);
        barcodeFields->addWidget(SpinEdit_Barcode[i], i / 2, (i % 2) * 2 + 1);
    }

    CheckBox_UseWireLess = new QCheckBox(QStringLiteral("استفاده از بارکد خوان"), GroupBox_Settings);
    auto *wireless = new QGroupBox(
        QStringLiteral("تعریف دستورت ایجاد و ثبت برای ارتباط از طریق بارکد خوان بیسیم"), GroupBox_Settings);
    RadioGroup_Cursor = new QButtonGroup(this);
    auto *byCode = new QRadioButton(wireless);
    auto *byGroup = new QRadioButton(wireless);
    RadioGroup_Cursor->addButton(byCode, 0);
    RadioGroup_Cursor->addButton(byGroup, 1);
    byCode->setChecked(true);
    MyEdit_InsertRecordBarcode = new TMyEdit(wireless);
    MyEdit_InsertRecordBarcode->setMaxLength(50);
    auto *wirelessGrid = new QGridLayout(wireless);
    wirelessGrid->addWidget(byCode, 0, 0);
    wirelessGrid->addWidget(new QLabel(QStringLiteral("کد واسط فرروش"), wireless), 0, 1);
    wirelessGrid->addWidget(MyEdit_InsertRecordBarcode, 0, 2);
    wirelessGrid->addWidget(byGroup, 1, 0);
    wirelessGrid->addWidget(new QLabel(QStringLiteral("گروه واسط فروش"), wireless), 1, 1);

    CheckBox_AutoSendToCellar =
        new QCheckBox(QStringLiteral("صدور حواله تحویل انبار پس از تایید و صدور فاکتور"), GroupBox_Settings);
    CheckBox_AutoSendToExr =
        new QCheckBox(QStringLiteral("صدور اتوماتیک سند خزانه داری پس از عملیات تسویه"), GroupBox_Settings);
    CheckBox_ShowCellarInRows = new QCheckBox(
        QStringLiteral("آماده شدن فاکتور برای فاکتور جدید بعد از ثبت فاکتور"), GroupBox_Settings);
    CheckBox_FilterObjects =
        new QCheckBox(QStringLiteral("نمایش فقط کالاهای انبار انتخاب شده در فرم"), GroupBox_Settings);
    CheckBox_PrintDraft =
        new QCheckBox(QStringLiteral("امکان پرینت فاکتور در وضعیت یادداشت"), GroupBox_Settings);

    ComboBox_BelongTax = new QComboBox(GroupBox_Settings);
    ComboBox_BelongToll = new QComboBox(GroupBox_Settings);
    auto *factors = new QFormLayout;
    factors->addRow(QStringLiteral("عامل مالیات بر ارزش افزوده فروشگاهی:"), ComboBox_BelongTax);
    factors->addRow(QStringLiteral("عامل عوارض بر ارزش افزوده فروشگاهی:"), ComboBox_BelongToll);

    auto *custom = new QGroupBox(QStringLiteral("اطلاعات سفارشی در فاکتور"), GroupBox_Settings);
    auto *customGrid = new QGridLayout(custom);
    customGrid->addWidget(new QLabel(QStringLiteral("نوع اطلاعات"), custom), 0, 0);
    customGrid->addWidget(new QLabel(QStringLiteral("عنوان اطلاعات"), custom), 0, 1);
    customGrid->addWidget(new QLabel(QStringLiteral("اطلاعات پیش فرض در فرم"), custom), 0, 2);
    for (int i = 0; i < 3; ++i) {
        ComboBox_CustomKind[i] = new QComboBox(custom);
        ComboBox_CustomKind[i]->addItems({QStringLiteral("غیر فعال"), QStringLiteral("مرکز فروش"),
                                          QStringLiteral("پروژه"), QStringLiteral("مکان تحویل"),
                                          QStringLiteral("گروه مشتری"), QStringLiteral("تامین کننده")});
        Edit_CustomCaption[i] = new QLineEdit(custom);
        Edit_CustomCaption[i]->setMaxLength(50);
        ComboBox_CustomDefault[i] = new QComboBox(custom);
        customGrid->addWidget(ComboBox_CustomKind[i], i + 1, 0);
        customGrid->addWidget(Edit_CustomCaption[i], i + 1, 1);
        customGrid->addWidget(ComboBox_CustomDefault[i], i + 1, 2);
        customGrid->setColumnStretch(1, 1);
        customGrid->setColumnStretch(2, 1);
        connect(ComboBox_CustomKind[i], &QComboBox::activated, this, [this, i] { pListCustomDefaults(i); });
    }

    auto *first = new QVBoxLayout;
    first->addWidget(autoSend);
    first->addWidget(autoCalc);
    first->addStretch();
    auto *second = new QVBoxLayout;
    second->addWidget(barcode);
    second->addWidget(CheckBox_UseWireLess);
    second->addWidget(wireless);
    second->addStretch();
    auto *third = new QVBoxLayout;
    for (QCheckBox *box : {CheckBox_AutoSendToCellar, CheckBox_AutoSendToExr, CheckBox_ShowCellarInRows,
                           CheckBox_FilterObjects, CheckBox_PrintDraft})
        third->addWidget(box);
    third->addLayout(factors);
    third->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addLayout(first, 1);
    columns->addLayout(second, 1);
    columns->addLayout(third, 1);
    auto *settings = new QVBoxLayout(GroupBox_Settings);
    settings->addLayout(columns);
    settings->addWidget(custom);

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(toolBar);
    layout->addWidget(GroupBox_Settings, 1);
    return tab;
}

QWidget *TfmCustomerFind::fMarksTab()
{
    auto *tab = new QWidget(this);
    ADO_Processes = new DataSet(this);
    const SqlStatement processes = fStoreProcessMarks();
    ADO_Processes->setSql(processes.sql, processes.values);
    ADO_Cellars = new DataSet(this);
    const SqlStatement cellars = fStoreCellarMarks();
    ADO_Cellars->setSql(cellars.sql, cellars.values);
    MyDBGrid_Processes = fListGrid(ADO_Processes,
                                   {{QStringLiteral("ProcessCode"), QStringLiteral("کد فرایند")},
                                    {QStringLiteral("ProcessName"), QStringLiteral("عنوان")},
                                    {QStringLiteral("Title"), QStringLiteral("وضعیت")}},
                                   tab);
    MyDBGrid_Cellars = fListGrid(ADO_Cellars,
                                 {{QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                  {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")},
                                  {QStringLiteral("Title"), QStringLiteral("وضعیت")}},
                                 tab);
    auto group = [&](const QString &title, TMyDBGrid *grid, int kind, const QString &add,
                     const QString &remove, const char *addName, const char *removeName) {
        auto *box = new QGroupBox(title, tab);
        auto *bar = new QToolBar(box);
        bar->addAction(fAddAction(addName, add, [this, kind] { pSetMark(kind, true); }));
        bar->addAction(fAddAction(removeName, remove, [this, kind] { pSetMark(kind, false); }));
        auto *layout = new QVBoxLayout(box);
        layout->addWidget(bar);
        layout->addWidget(grid);
        return box;
    };
    auto *layout = new QHBoxLayout(tab);
    layout->addWidget(group(QStringLiteral("انتخاب فرایند های فروشگاهی"), MyDBGrid_Processes, 1,
                            QStringLiteral("افزودن فرایند"), QStringLiteral("حذف فرایند"), "AclAddProcess",
                            "AclRemoveProcess"));
    layout->addWidget(group(QStringLiteral("انتخاب انبار های فروشگاهی"), MyDBGrid_Cellars, 2,
                            QStringLiteral("افزودن انبار"), QStringLiteral("حذف انبار"), "AclAddCellar",
                            "AclRemoveCellar"));
    return tab;
}

QWidget *TfmCustomerFind::fDefaultsTab()
{
    auto *tab = new QWidget(this);
    ADO_DefaultUserInfo = new DataSet(this);
    const SqlStatement defaults = fStoreUserDefaultsRows();
    ADO_DefaultUserInfo->setSql(defaults.sql, defaults.values);
    ADO_DefaultUserInfo->open();
    MyDBGrid_DefaultUserInfo = fListGrid(ADO_DefaultUserInfo,
                                         {{QStringLiteral("UserName"), QStringLiteral("کاربر")},
                                          {QStringLiteral("NameCash"), QStringLiteral("صندوق فروشگاهی")},
                                          {QStringLiteral("ProcessName"), QStringLiteral("فرایند فروش")},
                                          {QStringLiteral("NameCellar"), QStringLiteral("انبار")},
                                          {QStringLiteral("CustomerName"), QStringLiteral("مشتری")},
                                          {QStringLiteral("SellerName"), QStringLiteral("واسط فروش")},
                                          {QStringLiteral("SiteName"), QStringLiteral("محل فروش")},
                                          {QStringLiteral("SaleCenterName"), QStringLiteral("مرکز فروش")},
                                          {QStringLiteral("ReceiptName"), QStringLiteral("نحوه تسویه")},
                                          {QStringLiteral("AccNameCash"), QStringLiteral("صندوق خزانه داری")},
                                          {QStringLiteral("MethodName"), QStringLiteral("نحوه فروش")}},
                                         tab);

    Label_UserName = new QLabel(tab);
    MyEdit_CustomerCode = new TMyEdit(tab);
    Label_CustomerName = new QLabel(tab);
    connect(MyEdit_CustomerCode, &QLineEdit::editingFinished, this, [this] { fRefCustomer(); });
    ComboBox_Cellar = new QComboBox(tab);
    ComboBox_StoreCash = new QComboBox(tab);
    ComboBox_Seller = new QComboBox(tab);
    ComboBox_SaleCenter = new QComboBox(tab);
    ComboBox_SaleMethod = new QComboBox(tab);
    ComboBox_DeliverySite = new QComboBox(tab);
    ComboBox_Process = new QComboBox(tab);
    ComboBox_AccCash = new QComboBox(tab);
    auto *receipt = new QGroupBox(QStringLiteral("نحوه تسویه"), tab);
    RadioGroup_ReceiptMethod = fRadioGroup(
        this, receipt, {QStringLiteral("نقدی"), QStringLiteral("کارت خوان"), QStringLiteral("تسویه ترکیبی")});

    auto *customer = new QHBoxLayout;
    customer->addWidget(MyEdit_CustomerCode);
    customer->addWidget(Label_CustomerName, 1);
    auto *group = new QGroupBox(QStringLiteral("اطلاعات پیش فرض کاربر"), tab);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام کاربر:"), Label_UserName);
    fields->addRow(QStringLiteral("مشتري :"), customer);
    fields->addRow(QStringLiteral("انبار :"), ComboBox_Cellar);
    fields->addRow(QStringLiteral("صندوق فروشگاهی:"), ComboBox_StoreCash);
    fields->addRow(QStringLiteral("واسط فروش:"), ComboBox_Seller);
    fields->addRow(QStringLiteral("مرکز فروش(سیستم اصلی)"), ComboBox_SaleCenter);
    fields->addRow(QStringLiteral("نحوه فروش(سیستم اصلی):"), ComboBox_SaleMethod);
    fields->addRow(QStringLiteral("مکان تحویل(سیستم اصلی):"), ComboBox_DeliverySite);
    fields->addRow(QStringLiteral("فرایند فروش:"), ComboBox_Process);
    fields->addRow(QStringLiteral("صندوق خزانه داری:"), ComboBox_AccCash);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addLayout(fields, 3);
    groupLayout->addWidget(receipt, 1, Qt::AlignTop);

    auto *toolBar = new QToolBar(tab);
    toolBar->addActions(
        {AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_DefaultUserInfo, 1);
    layout->addWidget(group);

    addEditControls({group});
    addBrowseControls({MyDBGrid_DefaultUserInfo});
    return tab;
}

void TfmCustomerFind::CADO_Setting()
{
    pFillCombo(ComboBox_BelongTax, fStoreTaxBelongs);
    pFillCombo(ComboBox_BelongToll, fStoreTollBelongs);
    std::optional<QSqlRecord> row;
    try {
        vSettingVersion = fStoreSettingVersion();
        row = fStoreSettingRow();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    // A company without a row reads as every setting 0 or empty.
    auto value = [&](const QString &name) { return row ? row->value(name) : QVariant(); };
    pCheck(RadioGroup_AutoSend, value("AutoSendDocumentToSaleIndex").toInt());
    pCheck(RadioGroup_AutoCalc, value("AutoCalcTollAnTaxIndex").toInt());
    const char *lengths[] = {"Barcode_Total_Len",          "Barcode_Start_Len",
                             "Barcode_Standard_Len",       "Barcode_Integer_Weight_Len",
                             "Barcode_Decimal_Weight_Len", "Barcode_Control_Len"};
    for (int i = 0; i < 6; ++i)
        SpinEdit_Barcode[i]->setValue(value(QString::fromLatin1(lengths[i])).toInt());
    CheckBox_UseWireLess->setChecked(value("UseWireLessBarcodeReader").toInt() == 1);
    pCheck(RadioGroup_Cursor, value("CursorIndexOnNewDocument").toInt());
    MyEdit_InsertRecordBarcode->setText(value("InsertRecordBarcode").toString());
    CheckBox_AutoSendToCellar->setChecked(value("AutoSendDocumentToCellar").toInt() == 1);
    CheckBox_AutoSendToExr->setChecked(value("AutoSendInformationToExr").toInt() == 1);
    CheckBox_ShowCellarInRows->setChecked(value("ShowCellarInRows").toInt() == 1);
    CheckBox_FilterObjects->setChecked(value("FilterObjectsAfterChangeCellar").toInt() == 1);
    CheckBox_PrintDraft->setChecked(value("PrintDraftDocument").toInt() == 1);
    pSelect(ComboBox_BelongTax, value("RecNoBelongTax"), value("BelongNameTax").toString());
    pSelect(ComboBox_BelongToll, value("RecNoBelongToll"), value("BelongNameToll").toString());
    for (int i = 0; i < 3; ++i) {
        const QString n = QStringLiteral("CustomItem%1_").arg(i + 1);
        ComboBox_CustomKind[i]->setCurrentIndex(qBound(0, value(n + QStringLiteral("Index")).toInt(), 5));
        Edit_CustomCaption[i]->setText(value(n + QStringLiteral("Caption")).toString());
        ComboBox_CustomDefault[i]->setProperty("stored", value(n + QStringLiteral("DefaultValue")));
        pListCustomDefaults(i);
    }
    pLockSettings(true);
}

void TfmCustomerFind::pListCustomDefaults(int item)
{
    QComboBox *box = ComboBox_CustomDefault[item];
    const int kind = ComboBox_CustomKind[item]->currentIndex();
    const QVariant kept = box->count() > 0 ? box->currentData() : box->property("stored");
    box->clear();
    box->addItem(QString(), 0);
    if (kind > 0) {
        try {
            for (const KeyName &choice : fStoreCustomItemChoices(kind))
                box->addItem(choice.name, choice.key);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    // A changed kind keeps the stored default, as the row does.
    pSelect(box, kept, QString());
    box->setEnabled(vSettingsEditing && kind > 0);
}

void TfmCustomerFind::pLockSettings(bool browse)
{
    vSettingsEditing = !browse;
    GroupBox_Settings->setEnabled(!browse);
    AclEditSetting->setEnabled(browse);
    AclSaveSetting->setEnabled(!browse);
    AclUndoSetting->setEnabled(!browse);
    for (int i = 0; i < 3; ++i)
        ComboBox_CustomDefault[i]->setEnabled(!browse && ComboBox_CustomKind[i]->currentIndex() > 0);
}

void TfmCustomerFind::AclEditSettingExecute()
{
    if (vSettingsEditing) return;
    pLockSettings(false);
}

void TfmCustomerFind::AclUndoSettingExecute()
{
    CADO_Setting();
}

void TfmCustomerFind::AclSaveSettingExecute()
{
    if (!vSettingsEditing) return;
    QJsonObject values{
        {QStringLiteral("AutoSendDocumentToSaleIndex"), RadioGroup_AutoSend->checkedId()},
        {QStringLiteral("AutoCalcTollAnTaxIndex"), RadioGroup_AutoCalc->checkedId()},
        {QStringLiteral("UseWireLessBarcodeReader"), CheckBox_UseWireLess->isChecked() ? 1 : 0},
        {QStringLiteral("CursorIndexOnNewDocument"), RadioGroup_Cursor->checkedId()},
        {QStringLiteral("InsertRecordBarcode"), MyEdit_InsertRecordBarcode->text().trimmed()},
        {QStringLiteral("AutoSendDocumentToCellar"), CheckBox_AutoSendToCellar->isChecked() ? 1 : 0},
        {QStringLiteral("AutoSendInformationToExr"), CheckBox_AutoSendToExr->isChecked() ? 1 : 0},
        {QStringLiteral("ShowCellarInRows"), CheckBox_ShowCellarInRows->isChecked() ? 1 : 0},
        {QStringLiteral("FilterObjectsAfterChangeCellar"), CheckBox_FilterObjects->isChecked() ? 1 : 0},
        {QStringLiteral("PrintDraftDocument"), CheckBox_PrintDraft->isChecked() ? 1 : 0},
        {QStringLiteral("RecNoBelongTax"), fKey(ComboBox_BelongTax)},
        {QStringLiteral("RecNoBelongToll"), fKey(ComboBox_BelongToll)}};
    const char *lengths[] = {"Barcode_Total_Len",          "Barcode_Start_Len",
                             "Barcode_Standard_Len",       "Barcode_Integer_Weight_Len",
                             "Barcode_Decimal_Weight_Len", "Barcode_Control_Len"};
    for (int i = 0; i < 6; ++i)
        values.insert(QString::fromLatin1(lengths[i]), SpinEdit_Barcode[i]->value());
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        values.insert(QStringLiteral("CustomItem%1_Index").arg(n), ComboBox_CustomKind[i]->currentIndex());
        values.insert(QStringLiteral("CustomItem%1_Caption").arg(n), Edit_CustomCaption[i]->text().trimmed());
        values.insert(QStringLiteral("CustomItem%1_DefaultValue").arg(n), fKey(ComboBox_CustomDefault[i]));
    }
    const QString json = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
    if (!fInTransaction([&] {
            pStoreSaveSetting(json, vSettingVersion);
        }))
        return;
    CADO_Setting();
    pMsgInfo(QStringLiteral("اطلاعات ثبت شد"));
}

void TfmCustomerFind::CADO_Marks()
{
    for (DataSet *list : {ADO_Processes, ADO_Cellars}) {
        try {
            const int at = list->isOpen() ? list->recNo() : 0;
            list->close();
            list->open();
            if (at > 0 && at <= list->recordCount()) list->setRecNo(at);
        } catch (const SqlError &) {
            // A list that cannot be read stays closed.
        }
    }
}

void TfmCustomerFind::pSetMark(int kind, bool on)
{
    DataSet *list = kind == 1 ? ADO_Processes : ADO_Cellars;
    if (!list->isOpen()) return;
    QList<int> recNos;
    if (kind == 2 && on) {
        // The shop's warehouses are listed once added: the addition picks among the company's others.
        recNos = fPickCellars();
    } else if (!list->isEmpty()) {
        recNos = {list->value(QStringLiteral("RecNo")).toInt()};
    } else if (on) {
        // A fresh company's cashier was sent here to tick one: the list says where its rows are made.
        pMsgError(QStringLiteral("فرایند فروشی تعریف نشده است؛ فرایندها در «فروش فروشگاهی» → "
                                 "«تنظیمات فروشگاهی» → «فرایند های فروش» تعریف می شوند."));
    }
    if (recNos.isEmpty()) return;
    if (!fInTransaction([&] {
            for (int recNo : recNos)
                pStoreSetMark(kind, recNo, on);
        }))
        return;
    CADO_Marks();
    pListChoices();
}

QList<int> TfmCustomerFind::fPickCellars()
{
    QList<int> recNos;
    try {
        if (fStoreNoCellars()) {
            pMsgError(QStringLiteral("انباری تعریف نشده است؛ انبارها در «انبار و حسابداري انبار» → "
                                     "«انبار» → «انبار» تعریف می شوند."));
            return {};
        }
        if (fStoreNoOtherCellars()) {
            pMsgError(QStringLiteral("همه انبارهای شرکت انبار فروشگاهی هستند."));
            return {};
        }
        const SqlStatement others = fStoreOtherCellars();
        for (const QVariantMap &row :
             RqstPickers::fPickQueryRows(this, others.sql, others.values, QStringLiteral("لیست انبارها"),
                                         {{QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                          {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")}},
                                         420))
            recNos << row.value(QStringLiteral("recno")).toInt();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    return recNos;
}

void TfmCustomerFind::pListChoices()
{
    pFillCombo(ComboBox_Cellar, fStoreCellarChoices);
    pFillCombo(ComboBox_Seller, fStoreSellerChoices);
    pFillCombo(ComboBox_SaleCenter, fStoreSaleCenterChoices);
    pFillCombo(ComboBox_SaleMethod, fStoreSaleMethodChoices);
    pFillCombo(ComboBox_DeliverySite, fStoreDeliverySiteChoices);
    pFillCombo(ComboBox_Process, fStoreProcessChoices);
    pFillCombo(ComboBox_AccCash, fStoreAccCashChoices);
    pListUserBoxes();
}

void TfmCustomerFind::pListUserBoxes()
{
    pFillCombo(ComboBox_StoreCash, [this] { return fStoreUserBoxChoices(vUserId); });
}

int TfmCustomerFind::fRefCustomer()
{
    return fActiveCustomerRef(MyEdit_CustomerCode, Label_CustomerName);
}

void TfmCustomerFind::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    // Deleting a user's defaults is the primary company's, once the shop has any mark.
    if (!Session.CompanyIsPrimary || fStoreHasNoMarks())
        AclDelete->setEnabled(false);
}

void TfmCustomerFind::AclFetchExecute()
{
    const DataSet &d = *ADO_DefaultUserInfo;
    vUserId = d.value(QStringLiteral("UserId")).toInt();
    Label_UserName->setText(d.asString(QStringLiteral("UserName")));
    pListUserBoxes();
    pSelect(ComboBox_Cellar, d.value(QStringLiteral("RecNo_Cellar")),
            d.asString(QStringLiteral("NameCellar")));
    pSelect(ComboBox_StoreCash, d.value(QStringLiteral("Id_StoreCashBox")),
            d.asString(QStringLiteral("NameCash")));
    pSelect(ComboBox_Seller, d.value(QStringLiteral("RecNo_Seller")),
            d.asString(QStringLiteral("SellerName")));
    pSelect(ComboBox_SaleCenter, d.value(QStringLiteral("RecNo_SaleCenter")),
            d.asString(QStringLiteral("SaleCenterName")));
    pSelect(ComboBox_SaleMethod, d.value(QStringLiteral("RecNo_SaleMethod")),
            d.asString(QStringLiteral("MethodName")));
    pSelect(ComboBox_DeliverySite, d.value(QStringLiteral("RecNo_DeliverySite")),
            d.asString(QStringLiteral("SiteName")));
    pSelect(ComboBox_Process, d.value(QStringLiteral("RecNo_Process")),
            d.asString(QStringLiteral("ProcessName")));
    pSelect(ComboBox_AccCash, d.value(QStringLiteral("RecNo_AccCash")),
            d.asString(QStringLiteral("AccNameCash")));
    QString code;
    if (const int customer = d.value(QStringLiteral("RecNo_Customer")).toInt())
        code = fStoreCustomerCode(customer);
    MyEdit_CustomerCode->setText(code);
    Label_CustomerName->setText(d.asString(QStringLiteral("CustomerName")));
    pCheck(RadioGroup_ReceiptMethod,
           qBound(0, d.value(QStringLiteral("Index_IndexReceiptMethod")).toInt(), 2));
}

void TfmCustomerFind::AclClearExecute()
{
    vUserId = 0;
    Label_UserName->clear();
    pListUserBoxes();
    for (QComboBox *box : {ComboBox_Cellar, ComboBox_StoreCash, ComboBox_Seller, ComboBox_SaleCenter,
                           ComboBox_SaleMethod, ComboBox_DeliverySite, ComboBox_Process, ComboBox_AccCash})
        box->setCurrentIndex(0);
    MyEdit_CustomerCode->clear();
    Label_CustomerName->clear();
    pCheck(RadioGroup_ReceiptMethod, 0);
}

void TfmCustomerFind::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    const auto [userId, userName] = fPickShopUser(this, fStoreUsersWithoutDefaults());
    if (userId != 0) pNewDefaults(userId, userName);
}

void TfmCustomerFind::pNewDefaults(int userId, const QString &userName)
{
    if (userId == 0) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vUserId = userId;
    Label_UserName->setText(userName);
    pListUserBoxes();
    fSetFocus(MyEdit_CustomerCode);
}

void TfmCustomerFind::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    pListUserBoxes();
    fSetFocus(MyEdit_CustomerCode);
}

bool TfmCustomerFind::fErrorInsert()
{
    if (vUserId == 0) {
        pMsgSelect(QStringLiteral("کاربر"));
        return true;
    }
    if (!MyEdit_CustomerCode->text().trimmed().isEmpty() && fRefCustomer() == 0) {
        pMsgNotExist(QStringLiteral("مشتری"));
        fSetFocus(MyEdit_CustomerCode);
        return true;
    }
    return false;
}

void TfmCustomerFind::pSave()
{
    vSavedId = fStoreSaveUserDefaults(
        {vNew ? 0 : ADO_DefaultUserInfo->value(QStringLiteral("Id")).toInt(), vUserId, fKey(ComboBox_Process),
         fKey(ComboBox_Cellar), fRefCustomer(), fKey(ComboBox_Seller), fKey(ComboBox_StoreCash),
         fKey(ComboBox_SaleCenter), fKey(ComboBox_SaleMethod), fKey(ComboBox_DeliverySite), fKey(ComboBox_AccCash),
         RadioGroup_ReceiptMethod->checkedId(), fEditVersion()});
}

void TfmCustomerFind::pDelete()
{
    pStoreDeleteUserDefaults(ADO_DefaultUserInfo->value(QStringLiteral("Id")),
                             ADO_DefaultUserInfo->value(RecordVersionColumn));
}

QVariantList TfmCustomerFind::fSavedKey() const
{
    return {vSavedId};
}
