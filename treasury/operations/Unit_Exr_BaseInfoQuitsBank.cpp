#include "operations/Unit_Exr_BaseInfoQuitsBank.h"

#include "cheques/Unit_Exr_BaseInfoCheque.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

TForm_Exr_BaseInfoQuitsBank::TForm_Exr_BaseInfoQuitsBank(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_BaseInfoQuitsBank"));
    setWindowTitle(QStringLiteral("اطلاعات تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_NameBank = fExrDetailEdit(this, "MyEdit_NameBank", 50);
    MyEdit_NameBank->setReadOnly(true);
    MyEdit_NameBank->setFocusPolicy(Qt::NoFocus);
    MyEdit_CodeArm = fExrDetailEdit(this, "MyEdit_CodeArm", 50);
    MyEdit_NameArm = fExrDetailEdit(this, "MyEdit_NameArm", 50);
    MyEdit_DocumentNo = fExrDetailEdit(this, "MyEdit_DocumentNo", 50);
    MyEdit_DocumentNo->SetEditMode(edDigit);

    AclSelectBank = fAddAction("AclSelectBank", QStringLiteral("..."), [this] { AclSelectBankExecute(); });
    auto *bankButton = new QToolButton(this);
    bankButton->setObjectName(QStringLiteral("BitBtn_SelectBank"));
    bankButton->setDefaultAction(AclSelectBank);
    auto *bank = new QHBoxLayout;
    bank->addWidget(MyEdit_NameBank);
    bank->addWidget(bankButton);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("بانک واريز کننده :"), bank);
    form->addRow(QStringLiteral("کد شعبه :"), MyEdit_CodeArm);
    form->addRow(QStringLiteral("نام شعبه :"), MyEdit_NameArm);
    form->addRow(QStringLiteral("شماره رسيد :"), MyEdit_DocumentNo);

    pExrDetailsLayout(*this, form);
    addEditControls({MyEdit_CodeArm, MyEdit_NameArm, MyEdit_DocumentNo});
}

void TForm_Exr_BaseInfoQuitsBank::pManageForm(bool vLock, DataSet *ADO_Owner)
{
    ADO_Param = ADO_Owner;
    vCodeBank = ADO_Owner->value(QStringLiteral("CodeCity"));
    MyEdit_NameBank->setText(ADO_Owner->asString(QStringLiteral("NameCity")));
    MyEdit_CodeArm->setText(ADO_Owner->asString(QStringLiteral("CodeArm")));
    MyEdit_NameArm->setText(ADO_Owner->asString(QStringLiteral("NameArm")));
    MyEdit_DocumentNo->setText(ADO_Owner->asString(QStringLiteral("NumberAccount")));
    pLock(!vLock);
    AclSelectBank->setEnabled(vLock);
}

void TForm_Exr_BaseInfoQuitsBank::AclOkExecute()
{
    DataSet &row = *ADO_Param;
    row.edit();
    row.setValue(QStringLiteral("CodeCity"), vCodeBank);
    row.setValue(QStringLiteral("NameCity"), MyEdit_NameBank->text());
    row.setValue(QStringLiteral("CodeArm"), MyEdit_CodeArm->text());
    row.setValue(QStringLiteral("NameArm"), MyEdit_NameArm->text());
    row.setValue(QStringLiteral("NumberAccount"), MyEdit_DocumentNo->text());
    row.post();
    pLock(true);
    accept();
}

void TForm_Exr_BaseInfoQuitsBank::AclUndoExecute()
{
    pLock(true);
    reject();
}

void TForm_Exr_BaseInfoQuitsBank::AclSelectBankExecute()
{
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineBank"));
    list.FormInit(QStringLiteral("Tbl_Acc_DefineBank"), QStringLiteral("لیست بانک ها"),
                  QStringLiteral("NameBank"), QStringLiteral("عنوان"), QString(), QString(), QString(),
                  false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    vCodeBank = list.ADO_MultiList->value(QStringLiteral("RecNo"));
    MyEdit_NameBank->setText(list.ADO_MultiList->asString(QStringLiteral("NameBank")));
}

void pExrAdviceBankDetails(TForm_Exr_Instrument &form)
{
    // Only a deposit's row whose account was looked up since it became current.
    if (form.vKind.operation != 0 || form.ADO_Exportation.isEmpty() ||
        form.MyEdit_NameAccountBank->text().isEmpty())
        return;
    form.ADO_Exportation.checkBrowseMode();
    TForm_Exr_BaseInfoQuitsBank dialog(&form);
    dialog.pManageForm(form.fEditing() && form.AclInsert->isEnabled(), &form.ADO_Exportation);
    fShowFormModal(dialog);
}
