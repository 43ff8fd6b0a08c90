#include "tax/Unit_Fee_DefineArmTax.h"

#include "tax/Unit_Fee_DefineArmTaxData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_DefineArmTax::TForm_Fee_DefineArmTax(QWidget *parent)
    : TFee_DefineArmForm(parent, QStringLiteral("Form_Fee_DefineArmTax"),
                         QStringLiteral("تعريف حوزه هاي مالياتي"), QStringLiteral("Tbl_Fee_DefineArmTax"),
                         RightArmTaxNew, RightArmTaxEdit, RightArmTaxDelete)
{
    ADO_DefineArmTax = new DataSet(this);
    MyEdit_NoArm = fArmEdit("MyEdit_NoArm", 10, true);
    MyEdit_NameArm = fArmEdit("MyEdit_NameArm", 30, false);
    MyEdit_TeleArm = fArmEdit("MyEdit_TeleArm", 12, true);
    MyEdit_FileNO = fArmEdit("MyEdit_FileNO", 12, false);
    MyEdit_BranchNo = fArmEdit("MyEdit_BranchNo", 2, false);
    pMakeCity();
    pMakeAddress();
    vFields.bindText(MyEdit_NoArm, QStringLiteral("NoArm"));
    vFields.bindText(MyEdit_NameArm, QStringLiteral("NameArm"));
    vFields.bindLookup(ComboBox_City, QStringLiteral("CityCode"));
    vFields.bindText(MyEdit_TeleArm, QStringLiteral("TeleArm"));
    vFields.bindText(MyEdit_FileNO, QStringLiteral("FileNO"));
    vFields.bindText(MyEdit_BranchNo, QStringLiteral("BranchNo"), QStringLiteral("01"));
    vFields.bindLookup(ComboBox_Company, QStringLiteral("Acc_RNCompany"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد حوزه مالياتي :"), MyEdit_NoArm);
    fields->addRow(QStringLiteral("عنوان واحد مالياتي:"), MyEdit_NameArm);
    fields->addRow(QStringLiteral("نام شهر:"), ComboBox_City);
    fields->addRow(QStringLiteral("شماره تماس:"), fPhoneRow());
    fields->addRow(QStringLiteral("شماره TFN :"), MyEdit_FileNO);
    fields->addRow(QStringLiteral("کد شعبه مالياتي :"), MyEdit_BranchNo);
    fields->addRow(QStringLiteral("نشــاني:"), Memo_AddressArm);
    fields->addRow(QStringLiteral("تفصیلی :"), ComboBox_Company);

    MyDBGrid_ListArm = fListGrid(ADO_DefineArmTax,
                                 {{QStringLiteral("NameArm"), QStringLiteral("عنوان واحد مالياتي")},
                                  {QStringLiteral("NoArm"), QStringLiteral("کد واحد مالياتي")},
                                  {QStringLiteral("FileNO"), QStringLiteral("شماره TFN")},
                                  {QStringLiteral("NameCity"), QStringLiteral("نام شهر")},
                                  {QStringLiteral("TeleArm"), QStringLiteral("شماره تماس")},
                                  {QStringLiteral("NameCompany"), QStringLiteral("تفصیلی")}},
                                 this);
    MyDBGrid_ListArm->setObjectName(QStringLiteral("MyDBGrid_ListArm"));
    pLayOut(fields);
    pOpenFeeArmTaxes(*ADO_DefineArmTax);
    setDataSet(ADO_DefineArmTax);
    resize(820, 560);
}

// The checks in the order of the definition window; the server holds the same for every writer.
bool TForm_Fee_DefineArmTax::fErrorInsert()
{
    const auto fail = [](QWidget *focus, const std::function<void()> &message) {
        message();
        fSetFocus(focus);
        return true;
    };
    const QString code = MyEdit_NoArm->text().trimmed();
    const QString name = MyEdit_NameArm->text().trimmed();
    const QString file = MyEdit_FileNO->text().trimmed();
    const QString branch = MyEdit_BranchNo->text().trimmed();
    const QVariant except = vNew ? QVariant(QMetaType(QMetaType::Int)) : QVariant(vCodeArm);
    if (code.isEmpty()) return fail(MyEdit_NoArm, [] { pMsgEnter(QStringLiteral("کد شعبه ")); });
    if (fFeeArmTaxCodeTaken(code, except))
        return fail(MyEdit_NoArm, [] { pMsgDuplicate(QStringLiteral("کد شعبه ")); });
    if (name.isEmpty()) return fail(MyEdit_NameArm, [] { pMsgEnter(QStringLiteral("نام شعبه ")); });
    if (ComboBox_City->currentText().trimmed().isEmpty())
        return fail(ComboBox_City, [] { pMsgEnter(QStringLiteral("نام شهر ")); });
    if (ComboBox_City->currentData().isNull())
        return fail(ComboBox_City, [] { pMsgError(QStringLiteral("نام شهر نامعتبر میباشد .")); });
    if (fFeeArmTaxTitleTaken(name, ComboBox_City->currentData(), except))
        return fail(MyEdit_NameArm, [] { pMsgDuplicate(QStringLiteral("شعبه")); });
    if (file.isEmpty()) return fail(MyEdit_FileNO, [] { pMsgEnter(QStringLiteral("شماره پرونده")); });
    if (branch.isEmpty()) return fail(MyEdit_BranchNo, [] { pMsgEnter(QStringLiteral("کد شعبه مالیاتی")); });
    if (file.size() < 12)
        return fail(MyEdit_FileNO, [] { pMsgDigitFormat(QStringLiteral("شماره پرونده 12")); });
    if (branch.size() > 2)
        return fail(MyEdit_BranchNo, [] { pMsgDigitFormat(QStringLiteral("کد شعبه مالیاتی زیر 2")); });
    return false;
}

void TForm_Fee_DefineArmTax::pSave()
{
    if (vNew) vCodeArm = fGeneratePK(vKeySchema, vKeyTable);
    pSaveFeeArmTax({.codeArm = vCodeArm,
                    .noArm = MyEdit_NoArm->text().trimmed(),
                    .nameArm = MyEdit_NameArm->text().trimmed(),
                    .city = ComboBox_City->currentData(),
                    .telephone = MyEdit_TeleArm->text().trimmed(),
                    .fileNo = MyEdit_FileNO->text().trimmed(),
                    .branchNo = MyEdit_BranchNo->text().trimmed(),
                    .address = Memo_AddressArm->toPlainText().trimmed(),
                    .companyAccount = ComboBox_Company->currentData()},
                   vNew);
}

void TForm_Fee_DefineArmTax::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeArm, MyEdit_NoArm->text().trimmed(),
                  MyEdit_NameArm->text().trimmed(), QString());
}
