#include "master/Unit_Sal_OtherAddress.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseInfo.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QSqlQuery>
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
        vVersion = fRecordVersion(QStringLiteral("sal.otheraddress"), {QString::number(vRecNo)});
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT o.CustomerName, o.RefCity, g.Name, o.NationalCode, o.EconomicCode, o.Tel, o.Fax,"
                " o.Email, o.Address, o.PostalCode FROM Sal.Tbl_OtherAddress o"
                " LEFT JOIN Tbl_Main_Geography g ON g.Company = o.Company AND g.Parent = o.RefCity"
                " WHERE o.Company = ? AND o.RefRecNo = ?"),
            {Session.CompanyCode, vRecNo});
        if (!q.next()) return;
        MyEdit_CustomerName->setText(q.value(0).toString());
        vRefCity = q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toInt());
        MyEdit_City->setText(q.value(2).toString());
        MyEdit_NationalCode->setText(q.value(3).toString());
        MyEdit_EconomicCode->setText(q.value(4).toString());
        MyEdit_Tel->setText(q.value(5).toString());
        MyEdit_Fax->setText(q.value(6).toString());
        MyEdit_Email->setText(q.value(7).toString());
        MyEdit_Address->setText(q.value(8).toString());
        MyEdit_PostalCode->setText(q.value(9).toString());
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
        pExecSQL(QStringLiteral(
                     "SELECT Sal.SP_SaveOtherAddress(?, ?, ?, CAST(? AS integer), ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, vRecNo, MyEdit_CustomerName->text().trimmed(), vRefCity,
                  MyEdit_NationalCode->text().trimmed(), MyEdit_EconomicCode->text().trimmed(),
                  MyEdit_Tel->text(), MyEdit_Fax->text(), MyEdit_Email->text(), MyEdit_Address->text(),
                  MyEdit_PostalCode->text(), vVersion});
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
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_OtherAddressAfterSave(?, ?)"),
                                 {Session.CompanyCode, document});
        need = q.next() ? q.value(0).toInt() : 0;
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
