#include "cheques/Unit_Exr_BaseInfoCheque.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/Unit_Application.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TMyEdit *fExrDetailEdit(QWidget *parent, const char *name, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}

void pExrDetailsLayout(TFormBase &dialog, QFormLayout *fields)
{
    for (QAction *action : {dialog.AclNew, dialog.AclEdit, dialog.AclDelete, dialog.AclFirst, dialog.AclBack,
                            dialog.AclNext, dialog.AclLast, dialog.AclPrinting})
        action->setVisible(false);
    auto *toolBar = new QToolBar(&dialog);
    toolBar->addActions({dialog.AclOk, dialog.AclUndo, dialog.AclExit});
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
}

TForm_Exr_BaseInfoCheque::TForm_Exr_BaseInfoCheque(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_BaseInfoCheque"));
    setWindowTitle(QStringLiteral("اطلاعات تکميلي"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_CodeArm = fExrDetailEdit(this, "MyEdit_CodeArm", 30);
    MyEdit_NumberAccount = fExrDetailEdit(this, "MyEdit_NumberAccount", 20);
    MyEdit_Name = fExrDetailEdit(this, "MyEdit_Name", 100);
    MyEdit_Tel = fExrDetailEdit(this, "MyEdit_Tel", 100);
    Memo_Address = new QPlainTextEdit(this);
    Memo_Address->setObjectName(QStringLiteral("Memo_Address"));
    Memo_Address->setTabChangesFocus(true);
    MyEdit_NameCity = fExrDetailEdit(this, "MyEdit_NameCity", 50);
    MyEdit_NameCity->setReadOnly(true);
    MyEdit_NameCity->setFocusPolicy(Qt::NoFocus);
    MyEdit_BaseInfoDate = fExrDetailEdit(this, "MyEdit_BaseInfoDate", 10);
    MyEdit_BaseInfoDate->SetEditMode(edShamsiDate);
    MyEdit_NationalCode = fExrDetailEdit(this, "MyEdit_NationalCode", 20);
    MyEdit_NationalCode->SetEditMode(edDigit);

    AclSelectCity = fAddAction("AclSelectCity", QStringLiteral("..."), [this] { AclSelectCityExecute(); });
    auto *cityButton = new QToolButton(this);
    cityButton->setObjectName(QStringLiteral("BitBtn_SelectCity"));
    cityButton->setDefaultAction(AclSelectCity);
    auto *city = new QHBoxLayout;
    city->addWidget(MyEdit_NameCity);
    city->addWidget(cityButton);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("کد شعبه :"), MyEdit_CodeArm);
    form->addRow(QStringLiteral("شماره حساب :"), MyEdit_NumberAccount);
    form->addRow(new QLabel(QStringLiteral("صادر کننده"), this));
    form->addRow(QStringLiteral("نــــــــــام :"), MyEdit_Name);
    form->addRow(QStringLiteral("تـــلــفــن :"), MyEdit_Tel);
    form->addRow(QStringLiteral("آدرس :"), Memo_Address);
    form->addRow(QStringLiteral("شهرستان :"), city);
    form->addRow(QStringLiteral("تـــاريـــخ :"), MyEdit_BaseInfoDate);
    form->addRow(QStringLiteral("کد ملی :"), MyEdit_NationalCode);

    pExrDetailsLayout(*this, form);
    addEditControls({MyEdit_CodeArm, MyEdit_NumberAccount, MyEdit_Name, MyEdit_Tel, Memo_Address,
                     MyEdit_BaseInfoDate, MyEdit_NationalCode});
}

void TForm_Exr_BaseInfoCheque::pMAnagerForm(bool vLock, DataSet *ADO_Owner)
{
    ADO_Param = ADO_Owner;
    auto text = [&](const char *field) { return ADO_Owner->asString(QLatin1String(field)); };
    vCodeCity = ADO_Owner->value(QStringLiteral("CodeCity"));
    MyEdit_NameCity->setText(text("NameCity"));
    MyEdit_CodeArm->setText(text("CodeArm"));
    MyEdit_NumberAccount->setText(text("NumberAccount"));
    MyEdit_Name->setText(text("Name"));
    MyEdit_Tel->setText(text("Tel"));
    Memo_Address->setPlainText(text("Address").trimmed());
    MyEdit_BaseInfoDate->setText(text("BaseInfoDate"));
    MyEdit_NationalCode->setText(text("NationalCode"));
    pLock(!vLock);
    AclSelectCity->setEnabled(vLock);
}

void TForm_Exr_BaseInfoCheque::AclOkExecute()
{
    DataSet &row = *ADO_Param;
    row.edit();
    row.setValue(QStringLiteral("CodeCity"), vCodeCity);
    row.setValue(QStringLiteral("NameCity"), MyEdit_NameCity->text());
    row.setValue(QStringLiteral("CodeArm"), MyEdit_CodeArm->text());
    row.setValue(QStringLiteral("NumberAccount"), MyEdit_NumberAccount->text());
    row.setValue(QStringLiteral("Name"), MyEdit_Name->text());
    row.setValue(QStringLiteral("Tel"), MyEdit_Tel->text());
    // The column keeps 400 characters.
    row.setValue(QStringLiteral("Address"), Memo_Address->toPlainText().left(400));
    const QString date = MyEdit_BaseInfoDate->text();
    row.setValue(QStringLiteral("BaseInfoDate"), date.trimmed().remove(u'/').isEmpty() ? QString() : date);
    row.setValue(QStringLiteral("NationalCode"), MyEdit_NationalCode->text());
    row.post();
    pLock(true);
    accept();
}

void TForm_Exr_BaseInfoCheque::AclUndoExecute()
{
    pLock(true);
    reject();
}

void TForm_Exr_BaseInfoCheque::AclSelectCityExecute()
{
    TForm_Main_Geography geography(this);
    geography.vTag = 1;
    fShowFormModal(geography);
    if (geography.vTag != 2) return;
    const DataSet &place = DM_Main().ADO_Geography;
    vCodeCity = place.value(QStringLiteral("Parent"));
    MyEdit_NameCity->setText(place.asString(QStringLiteral("Name")));
}
