#include "accounts/Unit_Sal_FormalGroup.h"

#include "accounts/Unit_Sal_FormalGroupData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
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
        .inUseSql = fSalGroupFormalInUseSql(),
        .exportRight = true};
}

} // namespace

TForm_Sal_FormalGroup::TForm_Sal_FormalGroup(int kind, QWidget *parent)
    : TForm_Acc_FormalCodeForm(fGroupSetup(kind), parent), vKind(kind)
{
    MyEdit_CodeFormal->setObjectName(QStringLiteral("MyEdit_CodeFormal"));
    MyEdit_CodeFormal->setMaxLength(fCodeLength() > 0 ? fCodeLength() : 30);

    // Only groups that have members are detail accounts worth a code.
    const SqlStatement groups = fSalFormalGroupRows(kind);
    ADO_GroupObject.setSql(groups.sql, groups.values);
    ADO_GroupObject.open();
    pShowList(ADO_GroupObject);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_ListGroupObject"));
}

int TForm_Sal_FormalGroup::fCodeLength() const
{
    return fSalGroupFormalLength(vKind);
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
    pSalSetGroupFormal(vKind, vRecNo, MyEdit_CodeFormal->text().trimmed());
}
