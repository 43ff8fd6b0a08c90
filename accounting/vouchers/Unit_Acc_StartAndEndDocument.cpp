#include "vouchers/Unit_Acc_StartAndEndDocument.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_Progress.h"
#include "vouchers/Unit_Acc_StartAndEndDocumentData.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

TForm_Acc_StartAndEndDocument::TForm_Acc_StartAndEndDocument(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_StartAndEndDocument"));
    setLayoutDirection(Qt::RightToLeft);
    Label_Date = new QLabel(this);
    MyEdit_Date = new TMyEdit(this);
    MyEdit_Date->SetEditMode(edShamsiDate);
    DBLookup_Arm = new QComboBox(this);
    AclDocument = fAddAction("AclDocument", QStringLiteral("صدور سند"), [this] { AclDocumentExecute(); });
    auto *fields = new QFormLayout;
    fields->addRow(Label_Date, MyEdit_Date);
    fields->addRow(QStringLiteral("شــعـــبـــه:"), DBLookup_Arm);
    auto *tools = new QToolBar(this);
    tools->addActions({AclDocument, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(tools);
    pSetTag(0);
    resize(380, 150);
}

void TForm_Acc_StartAndEndDocument::pSetTag(int tag)
{
    vTag = tag == 1 ? 1 : 0;
    setWindowTitle(vTag == 0 ? QStringLiteral("صدور سند اختتاميه") : QStringLiteral("صدور سند افتتاحيه"));
    Label_Date->setText(vTag == 0 ? QStringLiteral("تاريخ سند اختتاميه")
                                  : QStringLiteral("تاريخ سند افتتاحيه"));
    MyEdit_Date->setText(vTag == 0 ? Session.FiscalYearEnd : Session.FiscalYearStart);
}

void TForm_Acc_StartAndEndDocument::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pSetTag(vTag);
    DBLookup_Arm->clear();
    try {
        for (const KeyName &branch : fAccYearEndBranches())
            DBLookup_Arm->addItem(branch.name, branch.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    // The box starts empty: no branch.
    DBLookup_Arm->setCurrentIndex(-1);
    DBLookup_Arm->setVisible(DBLookup_Arm->count() > 0);
}

void TForm_Acc_StartAndEndDocument::AclDocumentExecute()
{
    if (fAccessDenied(vTag == 0 ? QStringLiteral("اختتامیه") : QStringLiteral("افتتاحیه"),
                      vTag == 0 ? 491 : 492))
        return;
    const int arm = DBLookup_Arm->currentIndex() >= 0 ? DBLookup_Arm->currentData().toInt() : 0;
    bool replace = false;
    try {
        if (!fCheckDocument(arm, replace)) return;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (fExportationDocument(arm, replace) == 0)
        pMsgError(QStringLiteral("خطایی در هنگام اجرای عملیات بوجود آمده است"));
}

// What the user must see or answer before the server's own checks.
bool TForm_Acc_StartAndEndDocument::fCheckDocument(int arm, bool &replace)
{
    if (vTag == 0) {
        if (!fAccClosingProblems(vCheckFunction, arm)) return true;
        pMsgError(QStringLiteral("سند اختتامیه بدلیل خطا صادر نشد!"));
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("CodeMoein"), QStringLiteral("کد معین"), QStringLiteral("100"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("NameMoein"), QStringLiteral("عنوان معین"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.ColumnAdd(QStringLiteral("Des"), QStringLiteral("شرح خطا"), QStringLiteral("350"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
        const SqlStatement problems = fAccClosingProblemRows(vCheckFunction, arm);
        list.FormInit(problems.sql, QStringLiteral("لیست حسابهای معین که مشکل ارتباط با سطوح تفضیلی  دارند!"),
                      {}, problems.values, false, 0, 0, false, true);
        list.ConfigForm(750);
        fShowFormModal(list);
        return false;
    }
    if (fAccOpeningExists(vHeadTable, arm)) {
        if (fMsgYesNo(QStringLiteral("سند افتتاحيه وجود دارد آيا آن را حذف مي کنيد؟")) != mrYes) return false;
        replace = true;
    }
    return true;
}

// The procedure's answer shown; its Tag returned (0 on any failure).
int TForm_Acc_StartAndEndDocument::fExportationDocument(int arm, bool replace)
{
    const SqlStatement issue = fAccYearEndIssue(vIssueFunction, fAccPreviousFiscalYear(), arm, vTag == 0,
                                                MyEdit_Date->text(), replace);
    std::vector<QVariantList> rows;
    if (!fRunWithProgress(this, issue.sql, issue.values, &rows) || rows.empty()) return 0;
    const QVariantList &row = rows.front();
    const int tag = row.value(0).toInt();
    if (tag == 1)
        pMsgInfo(row.value(1).toString());
    else
        pMsgError(row.value(1).toString());
    return tag == 1 ? 1 : -1;
}
