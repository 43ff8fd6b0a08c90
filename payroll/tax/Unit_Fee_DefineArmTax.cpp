#include "tax/Unit_Fee_DefineArmTax.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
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
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_DefineArmTax::TForm_Fee_DefineArmTax(QWidget *parent)
    : TFee_DefineArmForm(parent, QStringLiteral("Form_Fee_DefineArmTax"),
                         QStringLiteral("تعريف حوزه هاي مالياتي"), QStringLiteral("Tbl_Fee_DefineArmTax"),
                         638, 639, 640)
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
    fields->addRow(QStringLiteral("کد واحد مالياتي:"), MyEdit_NoArm);
    fields->addRow(QStringLiteral("عنوان واحد مالياتي:"), MyEdit_NameArm);
    fields->addRow(QStringLiteral("نام شهر:"), ComboBox_City);
    fields->addRow(QStringLiteral("شماره تماس:"), fPhoneRow());
    fields->addRow(QStringLiteral("شماره TFN :"), MyEdit_FileNO);
    fields->addRow(QStringLiteral("کد شعبه مالياتي :"), MyEdit_BranchNo);
    fields->addRow(QStringLiteral("نشــاني:"), Memo_AddressArm);
    fields->addRow(QStringLiteral("تفصیلی :"), ComboBox_Company);

    ADO_DefineArmTax->setSql(
        QStringLiteral(
            "SELECT a.CodeArm, a.NoArm, a.NameArm, a.CityCode, a.TeleArm, a.FileNO,"
            " CASE WHEN btrim(a.BranchNo) = '' THEN '01' ELSE a.BranchNo END AS BranchNo,"
            " a.AddressArm, a.Acc_RNCompany, g.Name AS NameCity, g.Code AS PreNumber,"
            " c.CodeCompany, c.NameCompany"
            " FROM Tbl_Fee_DefineArmTax a"
            " LEFT JOIN Tbl_Main_Geography g ON g.Company = a.Company AND g.Parent = a.CityCode"
            " LEFT JOIN Tbl_Acc_DefineCompany c ON c.Company = a.Company AND c.RecNo = a.Acc_RNCompany"
            " WHERE a.Company = ? ORDER BY a.CodeArm"),
        {Session.CompanyCode});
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
    pReOpenDataSet(*ADO_DefineArmTax, QString());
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
    const auto other = [this](const QString &where, const QVariantList &values) {
        return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineArmTax WHERE Company = ? AND %1"
                                           " AND NOT (? AND CodeArm = ?)")
                                .arg(where),
                            QVariantList{Session.CompanyCode} + values + QVariantList{!vNew, vCodeArm});
    };
    if (code.isEmpty()) return fail(MyEdit_NoArm, [] { pMsgEnter(QStringLiteral("کد شعبه ")); });
    if (other(QStringLiteral("NoArm = ?"), {code}))
        return fail(MyEdit_NoArm, [] { pMsgDuplicate(QStringLiteral("کد شعبه ")); });
    if (name.isEmpty()) return fail(MyEdit_NameArm, [] { pMsgEnter(QStringLiteral("نام شعبه ")); });
    if (ComboBox_City->currentText().trimmed().isEmpty())
        return fail(ComboBox_City, [] { pMsgEnter(QStringLiteral("نام شهر ")); });
    if (ComboBox_City->currentData().isNull())
        return fail(ComboBox_City, [] { pMsgError(QStringLiteral("نام شهر نامعتبر میباشد .")); });
    if (other(QStringLiteral("NameArm = ? AND CityCode = ?"), {name, ComboBox_City->currentData()}))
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
    const QVariantList values{MyEdit_NoArm->text().trimmed(),
                              MyEdit_NameArm->text().trimmed(),
                              ComboBox_City->currentData(),
                              MyEdit_TeleArm->text().trimmed(),
                              MyEdit_FileNO->text().trimmed(),
                              MyEdit_BranchNo->text().trimmed(),
                              Memo_AddressArm->toPlainText().trimmed(),
                              ComboBox_Company->currentData(),
                              Session.CompanyCode,
                              vCodeArm};
    if (vNew)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_DefineArmTax (NoArm, NameArm, CityCode, TeleArm, FileNO, BranchNo,"
                     " AddressArm, Acc_RNCompany, Company, CodeArm) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values);
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Fee_DefineArmTax SET NoArm = ?, NameArm = ?, CityCode = ?, TeleArm = ?,"
                     " FileNO = ?, BranchNo = ?, AddressArm = ?, Acc_RNCompany = ?"
                     " WHERE Company = ? AND CodeArm = ?"),
                 values);
}

void TForm_Fee_DefineArmTax::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeArm, MyEdit_NoArm->text().trimmed(),
                  MyEdit_NameArm->text().trimmed(), QString());
}
