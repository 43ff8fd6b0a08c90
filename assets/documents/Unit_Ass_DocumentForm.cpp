#include "documents/Unit_Ass_DocumentForm.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_AssetAccount.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

QVariantList TForm_Ass_DocumentForm::fSavedKey() const
{
    return {vSaved ? vSaved : vList->value(QStringLiteral("RecNo")).toInt()};
}

void TForm_Ass_DocumentForm::pDeleteDocument(int key, const std::function<void(int)> &erase)
{
    if (!key || fVerbDenied(Verb::Delete)) return;
    if (fMsgYesNo(QStringLiteral("آيا اطلاعات حذف شود؟")) != mrYes) return;
    try {
        erase(key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReadList();
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Ass_DocumentForm::pShowDocumentAccount(int kind, int recNo)
{
    if (recNo == 0) return;
    TForm_Ass_AssetAccount account(this);
    account.pManagerForm(kind);
    account.pSetDocument(recNo);
    fShowFormModal(account);
}
