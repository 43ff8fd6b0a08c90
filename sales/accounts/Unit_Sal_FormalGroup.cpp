#include "accounts/Unit_Sal_FormalGroup.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"

namespace {

FormalCodeSetup fGroupSetup(int kind)
{
    const bool goods = kind == 12;
    return {
        .objectName =
            goods ? QStringLiteral("Form_Sal_FormalGroupObject") : QStringLiteral("Form_Sal_FormalCustomer"),
        .title = goods ? QStringLiteral("معرفي تفضيلي گروه کالا فروش")
                       : QStringLiteral("معرفي تفضيلي گروه مشتريان"),
        .code = {QStringLiteral("GroupCode"), QStringLiteral("کد گروه :"), QStringLiteral("کد گروه")},
        .name = {QStringLiteral("GroupName"), QStringLiteral("عنوان گروه :"), QStringLiteral("عنوان گروه")},
        .templateName =
            goods ? QStringLiteral("Rep_Sal_FormalGroupObject") : QStringLiteral("Rep_Sal_FormalCustomer"),
        .inUseSql = QStringLiteral("SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND "
                                   "CodeFormal = ? LIMIT 1"),
        .exportRight = true};
}

} // namespace

TForm_Sal_FormalGroup::TForm_Sal_FormalGroup(int kind, QWidget *parent)
    : TForm_Acc_FormalCodeForm(fGroupSetup(kind), parent), vKind(kind)
{
    const bool goods = kind == 12;
    MyEdit_CodeFormal->setObjectName(QStringLiteral("MyEdit_CodeFormal"));
    MyEdit_CodeFormal->setMaxLength(fCodeLength() > 0 ? fCodeLength() : 30);

    // Only groups that have members are detail accounts worth a code.
    ADO_GroupObject.setSql(
        QStringLiteral(
            "SELECT t1.* FROM Sal.%1 t1 WHERE t1.Company = ? AND EXISTS (SELECT 1 FROM Sal.%2 d WHERE "
            "d.Company = t1.Company AND d.RefGroup = t1.RecNo) ORDER BY t1.GroupCode")
            .arg(goods ? QStringLiteral("Tbl_GroupObject") : QStringLiteral("Tbl_GroupCustomer"),
                 goods ? QStringLiteral("Tbl_GroupObjectDetail") : QStringLiteral("Tbl_GroupCustomerDetail")),
        {Session.CompanyCode});
    ADO_GroupObject.open();
    pShowList(ADO_GroupObject);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_ListGroupObject"));
}

int TForm_Sal_FormalGroup::fCodeLength() const
{
    return fSqlValue(QStringLiteral("SELECT coalesce(%1, 0) FROM Main.Tbl_SystemManager WHERE Company = ?")
                         .arg(vKind == 12 ? QStringLiteral("AccLenSalGroupObject")
                                          : QStringLiteral("AccLenSalGroupCustomer")),
                     {Session.CompanyCode})
        .toInt();
}

bool TForm_Sal_FormalGroup::fErrorInsert()
{
    const QString code = MyEdit_CodeFormal->text().trimmed();
    const int length = fCodeLength();
    if (code.isEmpty()) return false; // clears the group's code
    if (length > 0 && code.size() != length) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(length));
        fSetFocus(MyEdit_CodeFormal);
        return true;
    }
    return fCodeHeld(QStringLiteral("CodeFormal = ? AND StateFormal = ?"), {code, vKind});
}

void TForm_Sal_FormalGroup::pSave()
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SetGroupFormal(?, ?, ?, ?)"),
             {Session.CompanyCode, vKind, vRecNo, MyEdit_CodeFormal->text().trimmed()});
}
