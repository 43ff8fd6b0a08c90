#include "items/Unit_Clr_GroupObject.h"

#include "Unit_Clr_Functions.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_Notifier.h"
#include "items/Unit_Clr_GroupObjectData.h"
#include "specials/Unit_Clr_GroupObjectSpec.h"
#include "specials/Unit_DefineSerialBarcode.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QToolBar>
#include <QTreeView>

TForm_Clr_GroupObject::TForm_Clr_GroupObject(QWidget *parent)
    : TForm_Clr_Tree({"Form_Clr_GroupObject", QStringLiteral("گروه بندي کالاها"),
                      QStringLiteral("Tbl_Clr_DefineGroupObject"), QStringLiteral("CodeGroup"),
                      QStringLiteral("NameGroup"), QStringLiteral("Tbl_Clr_GroupObject"),
                      QStringLiteral("RNGroup"), QStringLiteral("Group"), 1042, 1043, 1044, 1045, 1046,
                      QStringLiteral("Rep_Clr_DefineGroupObject"), QStringLiteral("کد گروه :"),
                      QStringLiteral("عنوان گروه :")},
                     parent)
{
    AclGroupSpecials =
        fAddAction("AclGroupSpecials", QStringLiteral("تعيين ويژگي هاي گروه"), [this] { pGroupSpecials(); });
    AclSerialBarcode = fAddAction("AclSerialBarcode", QStringLiteral("تعیین ساختار سریال و بارکد"),
                                  [this] { pSerialBarcode(); });
    ToolButton_Copy = fAddAction("ToolButton_Copy", QStringLiteral("کپی اطلاعات ویژگی ها"),
                                 [this] { ToolButton_CopyClick(); });
    ToolButton_Paste = fAddAction("ToolButton_Paste", QStringLiteral("چسچاندن اطلاعات ویژگی ها"),
                                  [this] { ToolButton_PasteClick(); });
    findChild<QToolBar *>()->addActions(
        {AclGroupSpecials, AclSerialBarcode, ToolButton_Copy, ToolButton_Paste});
    // The specials' buttons only where the company keeps item specials.
    const bool specials = fClrObjectSpecial();
    for (QAction *action : {AclGroupSpecials, ToolButton_Copy, ToolButton_Paste})
        action->setVisible(specials);
    CheckBox_SingleRow = new QCheckBox(QStringLiteral("نمایش سطری ویژگی"), this);
    CheckBox_SingleRow->setObjectName(QStringLiteral("CheckBox_SingleRow"));
    if (auto *fields = findChild<QFormLayout *>()) fields->addRow(CheckBox_SingleRow);
    addEditControls({CheckBox_SingleRow});
    MyEdit_Search->setMaxLength(30);
    pOpenTree();
    TreeView->setCurrentIndex(Model->index(0, 0));
    AclSearchExecute();
}

void TForm_Clr_GroupObject::AclSearchExecute()
{
    TForm_Clr_Tree::AclSearchExecute();
    const QModelIndex current = TreeView->currentIndex();
    CheckBox_SingleRow->setChecked(
        current.isValid() && Model->fValue(current, QStringLiteral("SpecialSingleRowMode")).toInt() == 1);
}

void TForm_Clr_GroupObject::pNodeColumns(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("SpecialSingleRowMode");
    values << (CheckBox_SingleRow->isChecked() ? 1 : 0);
}

bool TForm_Clr_GroupObject::fHasSpecials(int node) const
{
    return fClrGroupHasSpecials(node);
}

void TForm_Clr_GroupObject::ToolButton_CopyClick()
{
    const int group = fSelectedKey();
    if (group == 0 || !fHasSpecials(group)) {
        vRecNoCopy = 0;
        pBalloonHint(QStringLiteral("خطا"), QStringLiteral("برای شاخه انتخابی ویژگی تعریف نشده است"),
                     BalloonFlags::bfError);
        return;
    }
    vRecNoCopy = group;
    pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات  ویژگی های گروه جاری کپی شد"),
                 BalloonFlags::bfInfo);
}

void TForm_Clr_GroupObject::ToolButton_PasteClick()
{
    const int target = fSelectedKey();
    if (vRecNoCopy == 0 || target == 0 || fEditing()) return;
    if (fHasSpecials(target)) {
        pMsgError(QStringLiteral("برای شاخه انتخابی ویژگی تعریف شده است"));
        return;
    }
    // Specials go only on a group without sub-groups, as when they are attached one by one.
    if (fHasChildren(target, true)) return;
    bool done = true;
    try {
        pClrCopyGroupSpecials(vRecNoCopy, target);
    } catch (const SqlError &) {
        done = false;
    }
    if (done)
        pBalloonHint(QStringLiteral("توجه"), QStringLiteral("اطلاعات با موفقیت  در گروه جاری ذخیره شد"),
                     BalloonFlags::bfInfo);
    else
        pBalloonHint(QStringLiteral("خطا"), QStringLiteral("در ثبت اطلاعات خطایی رخ داده است"),
                     BalloonFlags::bfError);
}

void TForm_Clr_GroupObject::pRemoveMembers(const QList<int> &memberRecNos)
{
    for (int member : memberRecNos) {
        if (!ADO_Members->locate({QStringLiteral("RecNo")}, {member})) continue;
        const int item = ADO_Members->value(QStringLiteral("RNObject")).toInt();
        // In one-item mode only the window's own item leaves.
        if (vRNObject != 0 && item != vRNObject) continue;
        const bool values = fClrItemHasSpecialValues(item);
        if (values &&
            fMyMessageDlg(
                QStringLiteral("در این گروه برای کالا ویژگی تعریف شده است،آیا اطلاعات ویژگی حذف شوند؟"),
                MsgDlgType::Warning, {MsgDlgBtn::Yes, MsgDlgBtn::No}) != mrYes)
            continue;
        QString refused;
        if (!fInTransaction([&] { refused = fClrRemoveGroupMember(member, values); })) break;
        if (!refused.isEmpty()) pMsgError(refused);
    }
    AclSearchExecute();
}

void TForm_Clr_GroupObject::pSerialBarcode()
{
    const int group = fSelectedKey();
    if (group == 0) {
        pMsgSelect(QStringLiteral("گروه کالا"));
        return;
    }
    TForm_DefineSerialBarcode form(this);
    form.vRNGroup = group;
    fShowFormModal(form);
}

void TForm_Clr_GroupObject::pGroupSpecials()
{
    const int group = fSelectedKey();
    if (group == 0) {
        pMsgSelect(QStringLiteral("گروه کالا"));
        return;
    }
    TForm_Clr_GroupObjectSpec form(this);
    form.vGroupObject_RecNo = group;
    form.StatusBar->setText(QStringLiteral("   گروه کالا: ") + MyEdit_Name->text());
    fShowFormModal(form);
}

void TForm_Clr_GroupObject::pOpenTree()
{
    // One item: the groups of its kind.
    const ClrTreeQuery tree = fClrGroupTree(vRNObject);
    Model->pOpen(tree.source, tree.values);
    TreeView->expandAll();
}

QString TForm_Clr_GroupObject::fMemberCondition(int node, QVariantList &values) const
{
    // Items of the group's kind (the first characters of both codes), not yet in a group.
    const SqlStatement unlisted = fClrGroupUnlistedCondition(node);
    values = unlisted.values;
    return unlisted.sql;
}

QString TForm_Clr_GroupObject::fNoMemberReason() const
{
    return QStringLiteral("کالایی از نوع این گروه نیست که در گروهی نباشد؛ کد کالای هر گروه با کد نوع آن"
                          " آغاز می شود و هر کالا تنها در یک گروه می آید.");
}

void TForm_Clr_GroupObject::AclNewExecute()
{
    if (vRecNo != 0 && fClrGroupHasSpecials(vRecNo)) {
        pMsgError(QStringLiteral("برای شاخه انتخابی ویژگی تعریف شده است"));
        return;
    }
    TForm_Clr_Tree::AclNewExecute();
    if (fEditing()) CheckBox_SingleRow->setChecked(false);
}
