#include "services/Unit_Buy_DocumentCompanions.h"

#include "data/Unit_Access.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"

#include <QAction>

namespace BuyCompanionActions {
namespace {
QAction *fCompanion(TForm_Buy_BuyDocuments *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

// A stored document shown while browsing.
bool fShown(TForm_Buy_BuyDocuments *window)
{
    return !window->fEditing() && !window->ADO_HeadDocument.isEmpty() && window->vRecNo != 0;
}
} // namespace

void pAttach(TForm_Buy_BuyDocuments *window)
{
    if (QAction *attach = fCompanion(window, "AclAttachment")) {
        attach->setVisible(true);
        attach->setToolTip(QStringLiteral("نمايش ضمايم"));
        QObject::connect(attach, &QAction::triggered, window, [window] { AclAttachmentExecute(window); });
    }
    if (QAction *des = fCompanion(window, "AclFullDes")) {
        des->setVisible(true);
        QObject::connect(des, &QAction::triggered, window, [window] { AclFullDesExecute(window); });
    }
    pManage(window);
}

void pManage(TForm_Buy_BuyDocuments *window)
{
    if (QAction *attach = fCompanion(window, "AclAttachment")) attach->setEnabled(fShown(window));
    if (QAction *des = fCompanion(window, "AclFullDes"))
        des->setEnabled(window->fEditing() || fShown(window));
}

void AclAttachmentExecute(TForm_Buy_BuyDocuments *window)
{
    if (!fShown(window)) return;
    TForm_Main_AttachFile form(window);
    form.vAccessEdit = !fAccessDenied(QString(), BuyDocumentsData::RightEdit);
    // The kind tells a document's files apart from other records' under the same key.
    form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                      QStringLiteral("RefDocument"), window->vRecNo, window->vKind);
    fShowFormModal(form);
}

void AclFullDesExecute(TForm_Buy_BuyDocuments *window)
{
    const bool editing = window->fEditing();
    if (!editing && !fShown(window)) return;
    TForm_Clr_FullDes form(window);
    form.setWindowTitle(QStringLiteral("توضیحات سند"));
    // Key 0: a stored document's text is not written from here, only with the document's save.
    form.pManageForm(window->fFullDes(), editing, BuyDocumentsData::RightEdit, 0);
    if (fShowFormModal(form) == QDialog::Accepted && editing) window->pSetFullDes(form.fText());
}
} // namespace BuyCompanionActions
