#include "loans/Unit_Fee_RequestComIns.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "loans/Unit_Fee_LoanFields.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace FeeLoans;

TForm_Fee_RequestComIns::TForm_Fee_RequestComIns(TForm_Fee_RequestComInsList *list)
    : TFee_RequestDialog(list, QStringLiteral("Form_Fee_RequestComIns"),
                         QStringLiteral("درخواست بيمه تکميلي"))
{
    ComboBox_ComIns = new QComboBox(this);
    ComboBox_ComIns->setObjectName(QStringLiteral("ComboBox_ComIns"));
    MyEdit_StartDate = new QLineEdit(this);
    MyEdit_StartDate->setObjectName(QStringLiteral("MyEdit_StartDate"));
    MyEdit_StartDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_EndDate = new QLineEdit(this);
    MyEdit_EndDate->setObjectName(QStringLiteral("MyEdit_EndDate"));
    MyEdit_EndDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_EmployeePrice = fDigitEdit(this, "MyEdit_EmployeePrice", 12);
    MyEdit_MasterPrice = fDigitEdit(this, "MyEdit_MasterPrice", 12);
    Label_Price = new QLabel(this);
    Label_Price->setObjectName(QStringLiteral("Label_Price"));
    Form_Payment = new TForm_Fee_PaymentComIns(this);
    const auto total = [this] {
        Label_Price->setText(fFormatInt64(fWhole(MyEdit_EmployeePrice) + fWhole(MyEdit_MasterPrice)));
    };
    connect(MyEdit_EmployeePrice, &QLineEdit::textChanged, this, total);
    connect(MyEdit_MasterPrice, &QLineEdit::textChanged, this, total);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("پرسنل :"), Label_Personel);
    fields->addRow(QStringLiteral("نوع بيمه تکميلي :"), ComboBox_ComIns);
    fields->addRow(QStringLiteral("تاريخ شروع :"), MyEdit_StartDate);
    fields->addRow(QStringLiteral("تاريخ پايان :"), MyEdit_EndDate);
    fields->addRow(QStringLiteral("مبلغ کارمند :"), MyEdit_EmployeePrice);
    fields->addRow(QStringLiteral("مبلغ کارفرما :"), MyEdit_MasterPrice);
    fields->addRow(QStringLiteral("مبلغ کل :"), Label_Price);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(QStringLiteral("ثبت حکم"), QStringLiteral("AclPayment"),
                               QStringLiteral("جدول اقساط"), [this] { AclPaymentExecute(); }));
    layout->addLayout(fields);
    resize(460, 300);
}

void TForm_Fee_RequestComIns::pLoad(TFee_RequestHub::Mode mode)
{
    pLoadPerson(mode);
    const bool isNew = mode == TFee_RequestHub::Mode::New;
    const bool open = isNew || mode == TFee_RequestHub::Mode::Edit;
    const DataSet *row = vList->ADO_Request;
    const auto value = [&](const char *field) {
        return isNew ? QVariant() : row->value(QLatin1String(field));
    };
    ComboBox_ComIns->clear();
    ComboBox_ComIns->addItem(QString(), 0);
    for (const KeyName &kind : fComInsKinds(value("CodeComIns").toInt()))
        ComboBox_ComIns->addItem(kind.name, kind.key.toInt());
    ComboBox_ComIns->setCurrentIndex(std::max(0, ComboBox_ComIns->findData(value("CodeComIns").toInt())));
    MyEdit_StartDate->setText(value("StartDate").toString());
    MyEdit_EndDate->setText(value("EndDate").toString());
    MyEdit_EmployeePrice->setText(isNew ? QString() : fFormatInt64(value("EmployeePrice").toLongLong()));
    MyEdit_MasterPrice->setText(isNew ? QString() : fFormatInt64(value("MasterPrice").toLongLong()));
    ComboBox_ComIns->setEnabled(open);
    MyEdit_StartDate->setReadOnly(!open);
    MyEdit_EndDate->setReadOnly(!open);
    MyEdit_EmployeePrice->setReadOnly(mode == TFee_RequestHub::Mode::View);
    MyEdit_MasterPrice->setReadOnly(mode == TFee_RequestHub::Mode::View);
    AclOk->setEnabled(mode != TFee_RequestHub::Mode::View);
    const QList<FeeScheduleRow> rows =
        isNew ? QList<FeeScheduleRow>()
              : fRequestSchedule(FeeRequestKind::ComplementaryInsurance, vList->fPerson(), vList->fRequest());
    Form_Payment->pSetRows(rows, mode != TFee_RequestHub::Mode::View);
    Form_Payment->pSetTotals(value("MasterPrice").toLongLong(), value("EmployeePrice").toLongLong());
    vSpread = isNew ? QString()
                    : MyEdit_StartDate->text() + MyEdit_EndDate->text() + MyEdit_EmployeePrice->text() +
                          MyEdit_MasterPrice->text();
}

bool TForm_Fee_RequestComIns::AclPaymentExecute()
{
    if (!fValidSolarDate(MyEdit_StartDate->text()) || !fValidSolarDate(MyEdit_EndDate->text()) ||
        MyEdit_EndDate->text() <= MyEdit_StartDate->text()) {
        pMsgError(QStringLiteral("تاریخ پایان نمی تواند قبل از تاریخ شروع باشد ."));
        return false;
    }
    const QString from = MyEdit_StartDate->text() + MyEdit_EndDate->text() + MyEdit_EmployeePrice->text() +
                         MyEdit_MasterPrice->text();
    // A schedule the work record took from is never spread anew.
    bool taken = false;
    for (const FeeScheduleRow &row : Form_Payment->fRows())
        taken = taken || row.status == int(FeeScheduleStatus::Taken);
    if (AclOk->isEnabled() && !taken && from != vSpread) {
        try {
            Form_Payment->pSetRows(
                TFee_ScheduleDialog::fPremiumRows(fWhole(MyEdit_MasterPrice), fWhole(MyEdit_EmployeePrice),
                                                  MyEdit_StartDate->text(), MyEdit_EndDate->text()),
                true);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return false;
        }
        vSpread = from;
    }
    Form_Payment->pSetTotals(fWhole(MyEdit_MasterPrice), fWhole(MyEdit_EmployeePrice));
    return fShowFormModal(*Form_Payment) == QDialog::Accepted;
}

bool TForm_Fee_RequestComIns::AclOkExecute()
{
    if (vMode == TFee_RequestHub::Mode::View) return true;
    if (MyEdit_StartDate->text() < Session.FiscalYearStart ||
        MyEdit_StartDate->text() > Session.FiscalYearEnd) {
        pMsgInfo(QStringLiteral("تاریخ شروع در بازه سال مالی نمی باشد"));
        return false;
    }
    if (!ComboBox_ComIns->currentData().toInt()) {
        pMsgEnter(QStringLiteral("نوع بیمه تکمیلی "));
        fSetFocus(ComboBox_ComIns);
        return false;
    }
    if (!fValidSolarDate(MyEdit_StartDate->text())) {
        pMsgError(QStringLiteral("تاریخ شروع نامعتبر می باشد ."));
        fSetFocus(MyEdit_StartDate);
        return false;
    }
    if (!fValidSolarDate(MyEdit_EndDate->text())) {
        pMsgError(QStringLiteral("تاریخ پایان نامعتبر می باشد ."));
        fSetFocus(MyEdit_EndDate);
        return false;
    }
    if (!AclPaymentExecute()) return false;
    return fSave();
}

bool TForm_Fee_RequestComIns::fSave()
{
    QJsonObject data;
    data[QStringLiteral("CodeComIns")] = ComboBox_ComIns->currentData().toInt();
    data[QStringLiteral("StartDate")] = MyEdit_StartDate->text();
    data[QStringLiteral("EndDate")] = MyEdit_EndDate->text();
    data[QStringLiteral("EmployeePrice")] = QString::number(fWhole(MyEdit_EmployeePrice));
    data[QStringLiteral("MasterPrice")] = QString::number(fWhole(MyEdit_MasterPrice));
    return fSaveRequest(
        data, TFee_ScheduleDialog::fJson(TFee_ScheduleDialog::Kind::Premium, Form_Payment->fRows()));
}

TForm_Fee_RequestComInsList::TForm_Fee_RequestComInsList(QWidget *parent) : TFee_RequestHub(false, parent)
{
    setObjectName(QStringLiteral("Form_Fee_RequestComInsList"));
    setWindowTitle(QStringLiteral("ليست درخواست بيمه تکميلي"));
    Form_RequestComIns = new TForm_Fee_RequestComIns(this);
    pBuild({{QStringLiteral("FarsiComIns"), QStringLiteral("عنوان بيمه تکميلي")},
            {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
            {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان")},
            {QStringLiteral("EmployeePrice"), QStringLiteral("مبلغ کارمند")},
            {QStringLiteral("MasterPrice"), QStringLiteral("مبلغ کارفرما")},
            {QStringLiteral("Price"), QStringLiteral("مبلغ کل")},
            {QStringLiteral("Pay"), QStringLiteral("مبلغ پرداختي")},
            {QStringLiteral("Debris"), QStringLiteral("مبلغ باقي مانده")}});
}

QList<QPair<QString, QString>> TForm_Fee_RequestComInsList::fExportColumns() const
{
    return {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل*")},
            {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
            {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگی")},
            {QStringLiteral("CodeComIns"), QStringLiteral("کد بیمه تکمیلی*")},
            {QStringLiteral("FarsiComIns"), QStringLiteral("عنوان بيمه تکميلي")},
            {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع*")},
            {QStringLiteral("EndDate"), QStringLiteral("تاريخ پايان*")},
            {QStringLiteral("MasterPrice"), QStringLiteral("مبلغ کارفرما*")},
            {QStringLiteral("EmployeePrice"), QStringLiteral("مبلغ کارمند*")},
            {QStringLiteral("Price"), QStringLiteral("مبلغ کل")},
            {QStringLiteral("Pay"), QStringLiteral("مبلغ پرداختي")},
            {QStringLiteral("Debris"), QStringLiteral("مبلغ باقي مانده")},
            {QStringLiteral("P_NameCostCenter"), QStringLiteral("مرکز مسئولیت")},
            {QStringLiteral("P_EmployeeName"), QStringLiteral("نوع استخدام")},
            {QStringLiteral("P_NameInsurance"), QStringLiteral("نوع بیمه")}};
}

QList<std::pair<QString, QString>> TForm_Fee_RequestComInsList::fImportColumns() const
{
    return fLetterColumns('L');
}
