#include "register/Unit_Ass_DefineEdict.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "register/Unit_Ass_RegisterData.h"

#include <QAction>
#include <QFormLayout>
#include <QToolBar>

TForm_Ass_DefineEdict::TForm_Ass_DefineEdict(QWidget *parent)
    : TForm_Clr_List({"Form_Ass_DefineEdict", QStringLiteral("معرفي گروه قوانين"),
                      QStringLiteral("Tbl_Ass_DefineEdict"), RightNewEdict, RightEditEdict, RightDeleteEdict,
                      QStringLiteral("Rep_Ass_DefineEdictList"), false},
                     parent)
{
    MyEdit_CodeEdict = new TMyEdit(this);
    MyEdit_CodeEdict->SetEditMode(edDigit);
    MyEdit_CodeEdict->setMaxLength(Session.AssLenGEdict);
    MyEdit_NameEdict = new TMyEdit(this);
    MyEdit_NameEdict->setMaxLength(200);
    vFieldsLayout->addRow(QStringLiteral("کد صنعت :"), MyEdit_CodeEdict);
    vFieldsLayout->addRow(QStringLiteral("عنوان صنعت :"), MyEdit_NameEdict);
    vFields.bindText(MyEdit_CodeEdict, QStringLiteral("CodeEdict"));
    vFields.bindText(MyEdit_NameEdict, QStringLiteral("NameEdict"));
    AclDefaultValue =
        fAddAction("AclDefaultValue", QStringLiteral("مقادیر پیش فرض"), [this] { AclDefaultValueExecute(); });
    vToolBar->addAction(AclDefaultValue);
    vToolBar->addAction(AclExit);
    const SqlStatement list = fAssEdictList();
    pOpenList(list.sql, list.values);
    pAddGrid({{QStringLiteral("CodeEdict"), QStringLiteral("کد صنعت")},
              {QStringLiteral("NameEdict"), QStringLiteral("عنوان صنعت")}});
}

void TForm_Ass_DefineEdict::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    AclDefaultValue->setEnabled(ADO_List->isEmpty());
}

void TForm_Ass_DefineEdict::AclEditExecute()
{
    if (!ADO_List->isEmpty() && fInUse()) return;
    TForm_Clr_List::AclEditExecute();
    if (fEditing()) AclDefaultValue->setEnabled(false);
}

bool TForm_Ass_DefineEdict::fInUse()
{
    if (!fAssEdictInUse(fRecNo())) return false;
    pMsgUsedIn(QStringLiteral("معرفی قوانین استهلاک"));
    return true;
}

bool TForm_Ass_DefineEdict::fErrorInsert()
{
    const QString code = MyEdit_CodeEdict->text().trimmed();
    const QString name = MyEdit_NameEdict->text().trimmed();
    const int self = vNew ? 0 : fRecNo();
    QWidget *focus = MyEdit_CodeEdict;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد صنعت"));
    } else if (fAssEdictCodeTaken(self, code)) {
        pMsgDuplicate(QStringLiteral("کد صنعت"));
    } else if (focus = MyEdit_NameEdict; name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان صنعت"));
    } else if (fAssEdictNameTaken(self, name)) {
        pMsgDuplicate(QStringLiteral("عنوان صنعت"));
    } else {
        MyEdit_CodeEdict->setText(code.rightJustified(Session.AssLenGEdict, u'0'));
        MyEdit_NameEdict->setText(name);
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Ass_DefineEdict::AclDefaultValueExecute()
{
    if (!ADO_List->isEmpty()) return;
    if (!fInTransaction([] { pAssDefaultEdicts(); })) return;
    pReadList();
    AclSearchExecute();
}
