#include "accounts/Unit_Sal_GroupAccount.h"

#include "accounts/Unit_Sal_GroupAccountData.h"
#include "accounts/Unit_Sal_MoeinBox.h"
#include "accounts/Unit_Sal_SelectObject.h"
#include "accounts/Unit_Sal_SelectSaleMethod.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>

TForm_Sal_GroupAccount::TForm_Sal_GroupAccount(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_GroupAccount"));
    setWindowTitle(QStringLiteral("گروه حساب فروش"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3124, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3125);
    pSetRight(Verb::Delete, 3126, QStringLiteral("حذف"));

    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_Code"));
    MyEdit_Code->setMaxLength(2);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(50);
    ComboBox_District = new QComboBox(this);
    ComboBox_District->setObjectName(QStringLiteral("ComboBox_District"));
    ComboBox_District->addItems({fDistrictName(1), fDistrictName(2), fDistrictName(3)});
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    vFields.bindText(MyEdit_Code, QStringLiteral("GroupCode"));
    vFields.bindText(MyEdit_Name, QStringLiteral("GroupName"));
    vFields.bindList(ComboBox_District, QStringLiteral("IndexDistrictSale"), 1, 0);
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("IsActive"), true);

    AclSelectObject =
        fAddAction("AclSelectObject", QStringLiteral("تخصيص کالا"), [this] { AclSelectObjectExecute(); });
    AclSelectSaleMethod = fAddAction("AclSelectSaleMethod", QStringLiteral("نحوه فروش"),
                                     [this] { AclSelectSaleMethodExecute(); });
    AclSelectSaleMethod->setToolTip(QStringLiteral("معين براساس نحوه فروش"));
    AclSelectProcess =
        fAddAction("AclSelectProcess", QStringLiteral("فرایند فروش"), [this] { AclSelectProcessExecute(); });
    AclSelectProcess->setToolTip(QStringLiteral("معین بر اساس فرایند فروش"));
    // Shown only to those who may use them; asking shows no message.
    AclSelectObject->setVisible(!fAccessDenied(QString(), 3127));
    AclSelectSaleMethod->setVisible(!fAccessDenied(QString(), 3129));
    AclSelectProcess->setVisible(AclSelectSaleMethod->isVisible());
    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclSelectObject, AclSelectSaleMethod,
                         AclSelectProcess, AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد :"), MyEdit_Code);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_Name);
    fields->addRow(QStringLiteral("حوزه فروش :"), ComboBox_District);
    fields->addRow(QString(), CheckBox_Active);
    const char *const captions[] = {"معين حساب فروش :", "معين حساب برگشت از فروش :", "معین ابطال فروش :"};
    auto *accounts = new QHBoxLayout;
    QList<QWidget *> moeinControls;
    for (int side = 0; side < 2; ++side) {
        auto *box = new QGroupBox(side == 0 ? QStringLiteral("ريالي") : QStringLiteral("ارزي"), this);
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 3; ++i) {
            const int n = side * 3 + i;
            MoeinBox[n] = new TSal_MoeinBox(n + 1, this);
            MoeinBox[n]->addTo(grid, i, QString::fromUtf8(captions[i]));
            moeinControls << MoeinBox[n]->MyEdit_Code << MoeinBox[n]->BitBtn_Pick;
        }
        accounts->addWidget(box);
    }

    const SqlStatement groups = fSalGroupAccountRows();
    ADO_GroupAccount.setSql(groups.sql, groups.values);
    ADO_GroupAccount.open();
    MyDBGrid_ListGroupAccount = fListGrid(&ADO_GroupAccount,
                                          {{QStringLiteral("GroupCode"), QStringLiteral("کد")},
                                           {QStringLiteral("GroupName"), QStringLiteral("عنوان")},
                                           {QStringLiteral("DistrictSale"), QStringLiteral("حوزه فروش")}},
                                          this);
    MyDBGrid_ListGroupAccount->setObjectName(QStringLiteral("MyDBGrid_ListGroupAccount"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addLayout(accounts);
    layout->addWidget(MyDBGrid_ListGroupAccount, 1);
    addEditControls(vFields.fControls() + moeinControls);
    addBrowseControls({MyDBGrid_ListGroupAccount});
    // The items and accounts of a group open while browsing a group.
    auto follow = [this] {
        const bool browsing = !fEditing() && !ADO_GroupAccount.isEmpty();
        AclSelectObject->setEnabled(browsing);
        AclSelectSaleMethod->setEnabled(browsing);
        AclSelectProcess->setEnabled(browsing);
    };
    connect(AclOk, &QAction::enabledChanged, this, follow);
    connect(&ADO_GroupAccount, &DataSet::currentChanged, this, follow);
    setDataSet(&ADO_GroupAccount);
    follow();
    resize(900, 600);
}

QString TForm_Sal_GroupAccount::fDistrictName(int district)
{
    switch (district) {
    case 1:
        return QStringLiteral("کالا");
    case 2:
        return QStringLiteral("خدمات");
    default:
        return QStringLiteral("دارایی ثابت");
    }
}

void TForm_Sal_GroupAccount::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_GroupAccount.value(QStringLiteral("RecNo")).toInt();
    for (int i = 0; i < 6; ++i)
        MoeinBox[i]->setRecNo(ADO_GroupAccount.value(QStringLiteral("RefMoein%1").arg(i + 1)).toInt());
}

void TForm_Sal_GroupAccount::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    ComboBox_District->setCurrentIndex(0);
    CheckBox_Active->setChecked(true);
    for (TSal_MoeinBox *box : MoeinBox)
        box->clear();
}

bool TForm_Sal_GroupAccount::fHasItems() const
{
    return vRecNo != 0 &&
           fSalGroupAccountHasItems(vRecNo);
}

void TForm_Sal_GroupAccount::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    vLockBox = fHasItems();
    pLockBox();
}

void TForm_Sal_GroupAccount::pLockBox()
{
    MyEdit_Code->setReadOnly(vLockBox);
    MyEdit_Name->setReadOnly(vLockBox);
    ComboBox_District->setEnabled(!vLockBox);
    if (vLockBox) MoeinBox[0]->MyEdit_Code->setFocus();
}

bool TForm_Sal_GroupAccount::fInUse()
{
    if (!fHasItems()) return false;
    pMsgError(QStringLiteral("به گروه انتخابی کالا مرتبط شده است."));
    return true;
}

bool TForm_Sal_GroupAccount::fErrorInsert()
{
    const QString code = MyEdit_Code->text().trimmed();
    const QString name = MyEdit_Name->text().trimmed();
    const int recNo = vNew ? 0 : vRecNo;
    // Whether another group of the company has that value in the column, in any letter case.
    const auto taken = [recNo](const QString &column, const QString &value) {
        return fSalGroupAccountHeld(column, value, recNo);
    };
    QWidget *focus = MyEdit_Code;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
    } else if (code.size() != 2) {
        pMsgDigitFormat(QStringLiteral("کد 2"));
    } else if (taken(QStringLiteral("GroupCode"), code)) {
        pMsgDuplicate(QStringLiteral("کد"));
    } else {
        focus = MyEdit_Name;
        if (name.isEmpty())
            pMsgEnter(QStringLiteral("عنوان"));
        else if (taken(QStringLiteral("GroupName"), name))
            pMsgDuplicate(QStringLiteral("عنوان"));
        else
            return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Sal_GroupAccount::pSave()
{
    // The six accounts as one array; an account the code names none of is null.
    QList<int> moeins;
    for (TSal_MoeinBox *box : MoeinBox)
        moeins << box->recNo();
    vSavedRecNo = fSalSaveGroupAccount({vNew ? 0 : vRecNo, MyEdit_Code->text().trimmed(), MyEdit_Name->text().trimmed(),
                                        ComboBox_District->currentIndex() + 1, CheckBox_Active->isChecked() ? 1 : 0,
                                        moeins, fEditVersion()});
    vLockBox = false;
}

void TForm_Sal_GroupAccount::pDelete()
{
    pSalDeleteGroupAccount(vRecNo);
}

QVariantList TForm_Sal_GroupAccount::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Sal_GroupAccount::AclSelectObjectExecute()
{
    if (ADO_GroupAccount.isEmpty()) return;
    TForm_Sal_SelectObject form(this);
    form.pManagerForm(vRecNo, ADO_GroupAccount.value(QStringLiteral("IndexDistrictSale")).toInt(),
                      MyEdit_Code->text(), MyEdit_Name->text());
    fShowFormModal(form);
}

void TForm_Sal_GroupAccount::pOpenAccounts(int type)
{
    if (ADO_GroupAccount.isEmpty()) return;
    pSalPrepareGroupMethods(vRecNo, type);
    TForm_Sal_SelectSaleMethod form(this);
    form.pManagerForm(vRecNo, type, MyEdit_Code->text(), MyEdit_Name->text());
    fShowFormModal(form);
}

void TForm_Sal_GroupAccount::AclSelectSaleMethodExecute()
{
    pOpenAccounts(1);
}

void TForm_Sal_GroupAccount::AclSelectProcessExecute()
{
    pOpenAccounts(2);
}
