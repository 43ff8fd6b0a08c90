#include "master/Unit_Sal_OtherAddress.h"

#include "controls/MyEdit.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_BaseInfoData.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QToolBar>

namespace {
TMyEdit *fOtherEdit(QWidget *parent, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setMaxLength(length);
    return edit;
}
} // namespace

TForm_Sal_OtherAddress::TForm_Sal_OtherAddress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_OtherAddress"));
    setWindowTitle(QStringLiteral("اطلاعات مشتري متفرقه"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_CustomerName = fOtherEdit(this, 50);
    MyEdit_City = fOtherEdit(this, 100);
    MyEdit_City->setReadOnly(true);
    MyEdit_NationalCode = fOtherEdit(this, 10);
    MyEdit_EconomicCode = fOtherEdit(this, 12);
    MyEdit_Tel = fOtherEdit(this, 50);
    MyEdit_Fax = fOtherEdit(this, 50);
    MyEdit_Email = fOtherEdit(this, 100);
    MyEdit_Address = fOtherEdit(this, 500);
    MyEdit_PostalCode = fOtherEdit(this, 50);
    // At most one of the two identifiers is kept: typing one empties the other.
    connect(MyEdit_NationalCode, &QLineEdit::textEdited, this, [this] { MyEdit_EconomicCode->clear(); });
    connect(MyEdit_EconomicCode, &QLineEdit::textEdited, this, [this] { MyEdit_NationalCode->clear(); });
    AclOk = new QAction(QStringLiteral("تاييد"), this);
    AclOk->setShortcut(Qt::Key_F2);
    connect(AclOk, &QAction::triggered, this, &QDialog::accept);
    AclUndo = new QAction(QStringLiteral("لغو"), this);
    AclUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(AclUndo, &QAction::triggered, this, [this] { AclUndoExecute(); });
    AclSelectCity = new QAction(QStringLiteral("..."), this);
    connect(AclSelectCity, &QAction::triggered, this, [this] { AclSelectCityExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclUndo});
    auto *city = new QHBoxLayout;
    city->addWidget(MyEdit_City);
    auto *cityBar = new QToolBar(this);
    cityBar->addAction(AclSelectCity);
    city->addWidget(cityBar);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نام :"), MyEdit_CustomerName);
    fields->addRow(QStringLiteral("شهر :"), city);
    fields->addRow(QStringLiteral("کد ملی :"), MyEdit_NationalCode);
    fields->addRow(QStringLiteral("کد اقتصادی :"), MyEdit_EconomicCode);
    fields->addRow(QStringLiteral("تلفن :"), MyEdit_Tel);
    fields->addRow(QStringLiteral("دورنگار :"), MyEdit_Fax);
    fields->addRow(QStringLiteral("پست الکترونيک :"), MyEdit_Email);
    fields->addRow(QStringLiteral("آدرس :"), MyEdit_Address);
    fields->addRow(QStringLiteral("کد پستي :"), MyEdit_PostalCode);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    resize(520, 380);
}

void TForm_Sal_OtherAddress::pManageForm(int vDocument, bool editing)
{
    vRecNo = vDocument;
    vEditing = editing;
    pLock();
}

void TForm_Sal_OtherAddress::pLock()
{
    for (TMyEdit *edit : {MyEdit_CustomerName, MyEdit_NationalCode, MyEdit_EconomicCode, MyEdit_Tel,
                          MyEdit_Fax, MyEdit_Email, MyEdit_Address})
        edit->setReadOnly(!vEditing);
    AclSelectCity->setEnabled(vEditing);
    AclUndo->setEnabled(vEditing);
}

void TForm_Sal_OtherAddress::pFetchAddress()
{
    for (TMyEdit *edit : {MyEdit_CustomerName, MyEdit_City, MyEdit_NationalCode, MyEdit_EconomicCode,
                          MyEdit_Tel, MyEdit_Fax, MyEdit_Email, MyEdit_Address, MyEdit_PostalCode})
        edit->clear();
    vRefCity = QVariant();
    try {
        vVersion = fSalOtherAddressVersion(vRecNo);
        SalOtherAddress a;
        if (!fSalOtherAddress(vRecNo, &a)) return;
        MyEdit_CustomerName->setText(a.name);
        vRefCity = a.city;
        MyEdit_City->setText(a.cityName);
        MyEdit_NationalCode->setText(a.nationalCode);
        MyEdit_EconomicCode->setText(a.economicCode);
        MyEdit_Tel->setText(a.tel);
        MyEdit_Fax->setText(a.fax);
        MyEdit_Email->setText(a.email);
        MyEdit_Address->setText(a.address);
        MyEdit_PostalCode->setText(a.postalCode);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_OtherAddress::AclSelectCityExecute()
{
    if (!vEditing) return;
    const PickedPlace place = fPickPlace(this);
    if (place.key == 0) return;
    vRefCity = place.key;
    MyEdit_City->setText(place.name);
}

bool TForm_Sal_OtherAddress::AclSaveExecute()
{
    if (MyEdit_CustomerName->text().trimmed().isEmpty()) return true;
    try {
        pSalSaveOtherAddress(vRecNo,
                             {MyEdit_CustomerName->text().trimmed(), vRefCity, QString(),
                              MyEdit_NationalCode->text().trimmed(), MyEdit_EconomicCode->text().trimmed(),
                              MyEdit_Tel->text(), MyEdit_Fax->text(), MyEdit_Email->text(), MyEdit_Address->text(),
                              MyEdit_PostalCode->text()},
                             vVersion);
    } catch (const SqlError &e) {
        // Stored or changed by another user meanwhile: what is stored now, on the user's word.
        if (fRefusedReadAgain(e)) pFetchAddress();
        return false;
    }
    return true;
}

void SaleOtherAddress::pAfterSave(QWidget *owner, int document)
{
    int need = 0;
    try {
        need = fSalOtherAddressNeed(document);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (need != 2) return;
    if (fMsgYesNo(QStringLiteral("اطلاعات مشتري متفرقه ثبت نشده است.") + u'\r' +
                  QStringLiteral("آيا مايل به ثبت اطلاعات هستيد؟")) != mrYes)
        return;
    TForm_Sal_OtherAddress form(owner);
    form.pManageForm(document, true);
    form.pFetchAddress();
    fShowFormModal(form);
    form.AclSaveExecute();
}
