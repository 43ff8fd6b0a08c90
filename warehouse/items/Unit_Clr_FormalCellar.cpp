#include "items/Unit_Clr_FormalCellar.h"

#include "Unit_DM_Cellar.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_DefineCellar.h"
#include "items/Unit_Clr_FormalCellarData.h"

#include <QAction>
#include <QToolBar>

TForm_Clr_FormalCellar::TForm_Clr_FormalCellar(QWidget *parent)
    : TForm_Acc_FormalCodeForm(
          {.objectName = QStringLiteral("Form_Clr_FormalCellar"),
           .title = QStringLiteral("معرفي تفضيلي انبار"),
           .code = {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار :"), QStringLiteral("کد انبار")},
           .name = {QStringLiteral("NameCellar"), QStringLiteral("عنوان :"), QStringLiteral("عنوان انبار")},
           .templateName = QStringLiteral("Rep_Clr_FormalCellar"),
           .inUseSql = fClrCellarFormalInUseSql()},
          parent)
{
    MyEdit_CodeFormal->setMaxLength(fAccLenCellar() > 0 ? fAccLenCellar() : 30);
    AclNewCellar =
        fAddAction("AclNewCellar", QStringLiteral("انبار جديد"), [this] { AclNewCellarExecute(); });
    vToolBar->insertAction(AclFirst, AclNewCellar);

    DataSet &list = DM_Cellar().ADO_DefineCellar;
    DM_Cellar().CADO_DefineCellar(QStringLiteral("%%"));
    pShowList(list);
    MyDBGrid_List->SetShowFilterBar(true);
}

bool TForm_Clr_FormalCellar::fErrorInsert()
{
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty())
        pMsgEnter(QStringLiteral("کد تفضیلی"));
    else if (code.size() < fAccLenCellar())
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(fAccLenCellar()));
    else
        return fCodeHeld(QStringLiteral("vCodeFormal = ? AND (StateFormal = 9 OR ?)"),
                         {code, Session.PreventDuplicateFormalCode});
    fSetFocus(MyEdit_CodeFormal);
    return true;
}

void TForm_Clr_FormalCellar::pSave()
{
    pClrSetCellarFormal(vRecNo, MyEdit_CodeFormal->text().trimmed());
}

void TForm_Clr_FormalCellar::pReadList()
{
    DataSet &list = DM_Cellar().ADO_DefineCellar;
    const int recNo = list.recNo();
    DM_Cellar().CADO_DefineCellar(QStringLiteral("%%"));
    if (!list.isEmpty()) list.setRecNo(std::min(recNo, list.recordCount()));
}

void TForm_Clr_FormalCellar::AclNewCellarExecute()
{
    fShowFormModal(QStringLiteral("TForm_Clr_DefineCellar"), this);
    pReadList();
    AclSearchExecute();
}
