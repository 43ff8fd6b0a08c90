#include "master/Unit_Sal_DefaultUserInfo.h"

#include "Unit_DM_Sale.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefaultUserInfoData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

namespace {
// A drop-down over a list's rows: the key as the entry's data, first an empty entry (key 0) when asked.
void pFillCombo(QComboBox *box, DataSet &list, const QString &name, bool empty)
{
    const QVariant kept = box->currentData();
    box->clear();
    if (empty) box->addItem(QString(), 0);
    if (list.isOpen())
        for (int row = 0; row < list.recordCount(); ++row)
            box->addItem(list.valueAt(row, name).toString(), list.valueAt(row, QStringLiteral("RecNo")));
    const int at = box->findData(kept);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

// Shows the entry of the key; a key no entry has (a centre made inactive since) is shown as itself, so the
// row reads as stored.
void pSelect(QComboBox *box, const QVariant &key, const QString &text = {})
{
    const QVariant wanted = key.isNull() ? QVariant(0) : key;
    int at = box->findData(wanted);
    if (at < 0 && wanted != QVariant(0) && wanted.toString() != QString()) {
        box->addItem(text.isEmpty() ? wanted.toString() : text, wanted);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at >= 0 ? at : 0);
}

int fKey(const QComboBox *box)
{
    return box->currentData().toInt();
}

QVariant fNullable(int key)
{
    return key == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(key);
}
} // namespace

TForm_Sal_DefaultUserInfo::TForm_Sal_DefaultUserInfo(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefaultUserInfo"));
    setWindowTitle(QStringLiteral("اطلاعات پيش فرض کاربر در سربرگ اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3150);
    pSetRight(Verb::Edit, 3151);
    pSetRight(Verb::Delete, 3152);
    vBalloonNew = 1;

    ADO_DefaultInfo = new DataSet(this);
    const SqlStatement rows = fSalDefaultRows();
    ADO_DefaultInfo->setSql(rows.sql, rows.values);
    MyDBGrid_DefaultInfo = fListGrid(ADO_DefaultInfo,
                                     {{QStringLiteral("FormName"), QStringLiteral("عنوان فرم")},
                                      {QStringLiteral("ProcessName"), QStringLiteral("عنوان فرآيند")},
                                      {QStringLiteral("SaleCenterName"), QStringLiteral("مرکز فروش")},
                                      {QStringLiteral("MethodName"), QStringLiteral("نحوه فروش")},
                                      {QStringLiteral("SiteName"), QStringLiteral("محل تحويل")},
                                      {QStringLiteral("UserName"), QStringLiteral("کاربر")}},
                                     this);

    ComboBox_User = new QComboBox(this);
    ComboBox_Form = new QComboBox(this);
    ComboBox_Process = new QComboBox(this);
    ComboBox_SaleCenter = new QComboBox(this);
    ComboBox_SaleMethod = new QComboBox(this);
    ComboBox_DeliverySite = new QComboBox(this);
    ComboBox_RcptMethod = new QComboBox(this);
    ComboBox_RcptMethod->addItems({QStringLiteral("نقدي"), QStringLiteral("موقت"), QStringLiteral("دائمي")});
    ComboBox_Cellar = new QComboBox(this);
    MyEdit_CustomerCode = new TMyEdit(this);
    Label_CustomerName = new QLabel(this);
    CheckBox_PreTot = new QCheckBox(QStringLiteral("تاثير پيش دريافت در جمع کل"), this);
    pMarkKeptOnly(CheckBox_PreTot); // stored, governing nothing
    CheckBox_AutoStock = new QCheckBox(QStringLiteral("نمايش موجودي در اسناد"), this);
    for (QComboBox *box : {ComboBox_User, ComboBox_Form})
        connect(box, &QComboBox::activated, this, [this] { pListCellars(); });
    connect(MyEdit_CustomerCode, &QLineEdit::editingFinished, this, [this] { fRefCustomer(); });

    AclPrinting->setVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *customer = new QHBoxLayout;
    customer->addWidget(MyEdit_CustomerCode);
    customer->addWidget(Label_CustomerName, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("انتخاب کاربر :"), ComboBox_User);
    fields->addRow(QStringLiteral("فرم :"), ComboBox_Form);
    fields->addRow(QStringLiteral("فرآيند :"), ComboBox_Process);
    fields->addRow(QStringLiteral("مرکز فروش :"), ComboBox_SaleCenter);
    fields->addRow(QStringLiteral("نحوه فروش :"), ComboBox_SaleMethod);
    fields->addRow(QStringLiteral("مکان تحويل :"), ComboBox_DeliverySite);
    fields->addRow(QStringLiteral("نحوه دريافت :"), ComboBox_RcptMethod);
    fields->addRow(QStringLiteral("انبار :"), ComboBox_Cellar);
    fields->addRow(QStringLiteral("مشتري :"), customer);
    fields->addRow(CheckBox_PreTot);
    fields->addRow(CheckBox_AutoStock);
    auto *editors = new QVBoxLayout;
    editors->addLayout(fields);
    editors->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(editors, 2);
    body->addWidget(MyDBGrid_DefaultInfo, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);

    addEditControls({ComboBox_User, ComboBox_Form, ComboBox_Process, ComboBox_SaleCenter, ComboBox_SaleMethod,
                     ComboBox_DeliverySite, ComboBox_RcptMethod, ComboBox_Cellar, MyEdit_CustomerCode,
                     CheckBox_PreTot, CheckBox_AutoStock});
    addBrowseControls({MyDBGrid_DefaultInfo});
    pManagerForm();
    setDataSet(ADO_DefaultInfo);
    CADO_DefaultInfo();
    resize(980, 520);
}

TForm_Sal_DefaultUserInfo::~TForm_Sal_DefaultUserInfo()
{
    setDataSet(nullptr);
}

void TForm_Sal_DefaultUserInfo::pManagerForm()
{
    TDM_Sale &dm = DM_Sale();
    try {
        dm.CADO_DefineForm();
        dm.CADO_DefineSaleCenter(true, false);
        dm.CADO_DefineSaleMethod(true);
        dm.CADO_DefineDeliverySite(true);
        pFillCombo(ComboBox_Form, dm.ADO_DefineForm, QStringLiteral("FormName"), false);
        pFillCombo(ComboBox_SaleCenter, dm.ADO_DefineSaleCenter, QStringLiteral("SaleCenterName"), true);
        pFillCombo(ComboBox_SaleMethod, dm.ADO_DefineSaleMethod, QStringLiteral("MethodName"), true);
        pFillCombo(ComboBox_DeliverySite, dm.ADO_DefineDeliverySite, QStringLiteral("SiteName"), true);

        ComboBox_Process->clear();
        ComboBox_Process->addItem(QStringLiteral("تمامی فرآیندها"), 0);
        for (const KeyName &process : fSalActiveProcesses())
            ComboBox_Process->addItem(process.name, process.key);

        ComboBox_User->clear();
        ComboBox_User->addItem(QString(), 0);
        for (const SalDefaultUser &user : fSalDefaultUsers())
            ComboBox_User->addItem(user.name +
                                       (user.formal.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(user.formal)),
                                   user.id);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Sal_DefaultUserInfo::CADO_DefaultInfo()
{
    ADO_DefaultInfo->close();
    ADO_DefaultInfo->open();
    AclSearchExecute();
}

void TForm_Sal_DefaultUserInfo::pListCellars()
{
    const QString kept = ComboBox_Cellar->currentData().toString();
    ComboBox_Cellar->clear();
    ComboBox_Cellar->addItem(QString(), QString());
    const int user = fKey(ComboBox_User);
    const int form = fKey(ComboBox_Form);
    if (user != 0 && form != 0) {
        for (const auto &[code, name] : fSalDefaultCellars(user, form))
            ComboBox_Cellar->addItem(code + QStringLiteral(" - ") + name, code);
    }
    const int at = ComboBox_Cellar->findData(kept);
    ComboBox_Cellar->setCurrentIndex(at >= 0 ? at : 0);
    pLockCellar();
}

void TForm_Sal_DefaultUserInfo::pLockCellar()
{
    ComboBox_Cellar->setEnabled(fEditing() && ComboBox_Cellar->count() > 1);
}

int fActiveCustomerRef(const TMyEdit *codeBox, QLabel *nameLabel)
{
    nameLabel->clear();
    const QString code = codeBox->text().trimmed();
    if (code.isEmpty()) return 0;
    int recNo = 0;
    QString name;
    if (!fSalActiveCustomer(code, &recNo, &name)) return 0;
    nameLabel->setText(name);
    return recNo;
}

int TForm_Sal_DefaultUserInfo::fRefCustomer()
{
    return fActiveCustomerRef(MyEdit_CustomerCode, Label_CustomerName);
}

void TForm_Sal_DefaultUserInfo::AclFetchExecute()
{
    const DataSet &d = *ADO_DefaultInfo;
    pSelect(ComboBox_User, d.value(QStringLiteral("RefUser")), d.asString(QStringLiteral("UserName")));
    pSelect(ComboBox_Form, d.value(QStringLiteral("RefForm")), d.asString(QStringLiteral("FormName")));
    pSelect(ComboBox_Process, d.value(QStringLiteral("RefProcess")),
            d.asString(QStringLiteral("ProcessName")));
    pSelect(ComboBox_SaleCenter, d.value(QStringLiteral("RefSaleCenter")),
            d.asString(QStringLiteral("SaleCenterName")));
    pSelect(ComboBox_SaleMethod, d.value(QStringLiteral("RefSaleMethod")),
            d.asString(QStringLiteral("MethodName")));
    pSelect(ComboBox_DeliverySite, d.value(QStringLiteral("RefDeliverySite")),
            d.asString(QStringLiteral("SiteName")));
    ComboBox_RcptMethod->setCurrentIndex(qBound(0, d.value(QStringLiteral("IndexRcptMethod")).toInt(), 2));
    ComboBox_Cellar->clear();
    pListCellars();
    const QString cellar = d.asString(QStringLiteral("CellarCode"));
    if (!cellar.isEmpty())
        pSelect(ComboBox_Cellar, cellar,
                cellar + QStringLiteral(" - ") + d.asString(QStringLiteral("NameCellar")));
    MyEdit_CustomerCode->setText(d.asString(QStringLiteral("CustomerCode")));
    Label_CustomerName->setText(d.asString(QStringLiteral("CustomerName")));
    CheckBox_PreTot->setChecked(d.value(QStringLiteral("IsPreTot")).toInt() == 1);
    CheckBox_AutoStock->setChecked(d.value(QStringLiteral("IsAutoStock")).toInt() == 1);
}

void TForm_Sal_DefaultUserInfo::AclClearExecute()
{
    ComboBox_User->setCurrentIndex(0);
    ComboBox_Form->setCurrentIndex(0);
    ComboBox_Process->setCurrentIndex(0);
    ComboBox_SaleCenter->setCurrentIndex(ComboBox_SaleCenter->count() > 1 ? 1 : 0);
    ComboBox_SaleMethod->setCurrentIndex(ComboBox_SaleMethod->count() > 1 ? 1 : 0);
    ComboBox_DeliverySite->setCurrentIndex(ComboBox_DeliverySite->count() > 1 ? 1 : 0);
    ComboBox_RcptMethod->setCurrentIndex(0);
    ComboBox_Cellar->clear();
    pListCellars();
    MyEdit_CustomerCode->clear();
    Label_CustomerName->clear();
    CheckBox_PreTot->setChecked(false);
    CheckBox_AutoStock->setChecked(false);
}

void TForm_Sal_DefaultUserInfo::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    pListCellars();
    fSetFocus(ComboBox_User);
}

void TForm_Sal_DefaultUserInfo::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    pListCellars();
    fSetFocus(ComboBox_Form);
}

bool TForm_Sal_DefaultUserInfo::fErrorInsert()
{
    if (fKey(ComboBox_User) == 0) {
        pMsgError(QStringLiteral("کاربر را انتخاب کنید."));
        fSetFocus(ComboBox_User);
        return true;
    }
    if (fKey(ComboBox_Form) == 0) {
        pMsgError(QStringLiteral("فرم را انتخاب کنید."));
        fSetFocus(ComboBox_Form);
        return true;
    }
    return false;
}

void TForm_Sal_DefaultUserInfo::pSave()
{
    const QString cellar = ComboBox_Cellar->currentData().toString();
    const int recNo = vNew ? 0 : ADO_DefaultInfo->value(QStringLiteral("RecNo")).toInt();
    vSavedRecNo = fSalSaveDefaults({recNo, fKey(ComboBox_User), fKey(ComboBox_Form), fKey(ComboBox_Process),
                                    fNullable(fKey(ComboBox_SaleCenter)), fNullable(fKey(ComboBox_SaleMethod)),
                                    fNullable(fKey(ComboBox_DeliverySite)), ComboBox_RcptMethod->currentIndex(),
                                    cellar.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cellar),
                                    fNullable(fRefCustomer()), CheckBox_PreTot->isChecked(),
                                    CheckBox_AutoStock->isChecked(), fEditVersion()});
}

void TForm_Sal_DefaultUserInfo::pDelete()
{
    pSalDeleteDefaults(ADO_DefaultInfo->value(QStringLiteral("RecNo")));
}

QVariantList TForm_Sal_DefaultUserInfo::fSavedKey() const
{
    return {vSavedRecNo};
}

void pRegisterSalDefaultUserForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefaultUserInfo>("TForm_Sal_DefaultUserInfo");
}
