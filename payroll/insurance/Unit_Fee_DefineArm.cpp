#include "insurance/Unit_Fee_DefineArm.h"

#include "insurance/Unit_Fee_DefineArmInsuranceData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_DefineInsurance.h"
#include "items/Unit_Fee_Items.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

TFee_DefineArmForm::TFee_DefineArmForm(QWidget *parent, const QString &name, const QString &title,
                                       const QString &keyTable, int rightNew, int rightEdit, int rightDelete)
    : TFormBase(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("CodeArm")};
    vKeyTable = keyTable;
    vBalloonChanged = 1;
    pSetRight(Verb::New, rightNew);
    pSetRight(Verb::Edit, rightEdit);
    pSetRight(Verb::Delete, rightDelete);
}

TFee_DefineArmForm::~TFee_DefineArmForm()
{
    setDataSet(nullptr);
}

TMyEdit *TFee_DefineArmForm::fArmEdit(const char *name, int length, bool digits)
{
    auto *box = new TMyEdit(this);
    box->setObjectName(QLatin1String(name));
    if (digits) box->SetEditMode(edDigit);
    box->setMaxLength(length);
    return box;
}

void TFee_DefineArmForm::pMakeCity()
{
    ComboBox_City = fCombo(this, "ComboBox_City");
    Label_PreNumber = new QLabel(this);
    Label_PreNumber->setObjectName(QStringLiteral("Label_PreNumber"));
    connect(ComboBox_City, &QComboBox::currentIndexChanged, this, [this](int index) {
        Label_PreNumber->setText(ComboBox_City->itemData(index, Qt::UserRole + 1).toString());
    });
}

void TFee_DefineArmForm::pMakeAddress()
{
    Memo_AddressArm = new QPlainTextEdit(this);
    Memo_AddressArm->setObjectName(QStringLiteral("Memo_AddressArm"));
    Memo_AddressArm->setMaximumHeight(60);
    ComboBox_Company = fCombo(this, "ComboBox_Company");
    try {
        ComboBox_City->addItem(QString(), QVariant());
        for (const FeeCity &city : fFeeCities()) {
            ComboBox_City->addItem(city.name, city.key);
            ComboBox_City->setItemData(ComboBox_City->count() - 1, city.prefix, Qt::UserRole + 1);
        }
        pFillCompanyAccounts(ComboBox_Company, false);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

QHBoxLayout *TFee_DefineArmForm::fPhoneRow()
{
    auto *phone = new QHBoxLayout;
    phone->addWidget(MyEdit_TeleArm, 1);
    phone->addWidget(Label_PreNumber);
    return phone;
}

void TFee_DefineArmForm::pLayOut(QLayout *top, const QList<QWidget *> &moreEdit)
{
    pLayOutDefinition(this, top, MyDBGrid_ListArm,
                      vFields.fControls() + QList<QWidget *>{Memo_AddressArm} + moreEdit, {MyDBGrid_ListArm});
}

void TFee_DefineArmForm::AclFetchExecute()
{
    vCodeArm = dataSet()->value(QStringLiteral("CodeArm")).toInt();
    TFormBase::AclFetchExecute();
    Memo_AddressArm->setPlainText(dataSet()->value(QStringLiteral("AddressArm")).toString());
}

void TFee_DefineArmForm::AclClearExecute()
{
    vCodeArm = 0;
    TFormBase::AclClearExecute();
    Memo_AddressArm->clear();
}

void TFee_DefineArmForm::pDelete()
{
    pDeleteArm(vKeyTable, vCodeArm);
}

QVariantList TFee_DefineArmForm::fSavedKey() const
{
    return {vCodeArm};
}
