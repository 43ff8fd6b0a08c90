#include "accounts/Unit_Sal_MoeinBox.h"

#include "accounts/Unit_Sal_BelongMoein.h"
#include "accounts/Unit_Sal_FormalGroup.h"
#include "accounts/Unit_Sal_GroupAccount.h"
#include "accounts/Unit_Sal_MoeinBoxData.h"
#include "accounts/Unit_Sal_SelectObject.h"
#include "accounts/Unit_Sal_SelectSaleMethod.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "posting/Unit_Clr_AccountMaps.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QToolButton>

TSal_MoeinBox::TSal_MoeinBox(int number, QWidget *parent, const QString &pickTitle) : QObject(parent)
{
    MyEdit_Code = new TMyEdit(parent);
    MyEdit_Code->setObjectName(QStringLiteral("MyEdit_CodeMoein%1").arg(number));
    MyEdit_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_Code));
    BitBtn_Pick = new QToolButton(parent);
    BitBtn_Pick->setObjectName(QStringLiteral("BitBtn_%1").arg(number));
    BitBtn_Pick->setText(QStringLiteral("..."));
    MyEdit_Name = new TMyEdit(parent);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_NameMoein%1").arg(number));
    MyEdit_Name->setReadOnly(true);
    MyEdit_Name->setFocusPolicy(Qt::NoFocus);
    connect(MyEdit_Code, &QLineEdit::textChanged, this, [this] { pLookUp(); });
    connect(BitBtn_Pick, &QToolButton::clicked, this, [this, parent, pickTitle] {
        const std::optional<ChosenMoein> moein = fPickMoein(parent, pickTitle);
        if (!moein || moein->RecNo == 0) return;
        MyEdit_Code->setText(moein->Code);
        Q_EMIT picked(moein->RecNo);
    });
}

void TSal_MoeinBox::pLookUp()
{
    vRecNo = 0;
    SalActiveMoein moein;
    const QString code = MyEdit_Code->text().trimmed();
    if (!code.isEmpty()) moein = fSalActiveMoeinByCode(code);
    vRecNo = moein.recNo;
    MyEdit_Name->setText(moein.name);
}

void TSal_MoeinBox::setRecNo(int recNo)
{
    MyEdit_Code->setText(recNo != 0 ? fSalActiveMoeinCode(recNo) : QString());
    pLookUp();
}

void TSal_MoeinBox::clear()
{
    MyEdit_Code->clear();
    pLookUp();
}

void TSal_MoeinBox::addTo(QGridLayout *grid, int row, const QString &caption)
{
    Label_Caption = new QLabel(caption, MyEdit_Code->parentWidget());
    grid->addWidget(Label_Caption, row, 0);
    grid->addWidget(MyEdit_Code, row, 1);
    grid->addWidget(BitBtn_Pick, row, 2);
    grid->addWidget(MyEdit_Name, row, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(1, 1);
}

void TSal_MoeinBox::setVisible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(MyEdit_Code), static_cast<QWidget *>(BitBtn_Pick),
                       static_cast<QWidget *>(MyEdit_Name), static_cast<QWidget *>(Label_Caption)})
        if (w) w->setVisible(visible);
}

void TSal_MoeinBox::setPickEnabled(bool enabled)
{
    BitBtn_Pick->setEnabled(enabled);
}

void pRegisterSalAccountForms()
{
    Registry::pRegisterFormClass<TForm_Sal_GroupAccount>("TForm_Sal_GroupAccount");
    Registry::pRegisterFormClass<TForm_Sal_BelongMoein>("TForm_Sal_BelongMoein");
    Registry::pRegisterFormClass<TForm_Sal_FormalGroupObject>("TForm_Sal_FormalGroupObject");
    Registry::pRegisterFormClass<TForm_Sal_FormalCustomer>("TForm_Sal_FormalCustomer");
}
