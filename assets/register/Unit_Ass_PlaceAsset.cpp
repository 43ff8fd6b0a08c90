#include "register/Unit_Ass_PlaceAsset.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "register/Unit_Ass_ResponsibleAsset.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>

namespace {
// The right to create a cost centre, which the cost-centre list offers to those who hold it.
constexpr int CostCenterAddRight = 421;
const TreeSource PlaceTree{"Tbl_Ass_PlaceAsset", "RecNo", "Name", "Child", nullptr, "", "Code"};

// The root comes (and follows the company's name) whenever the window opens; a refusal is told, and the
// tree shows the places there are.
const TreeSource &fRootFirst()
{
    try {
        pAssEnsurePlaceRoot();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return PlaceTree;
}
} // namespace

TForm_Ass_PlaceAsset::TForm_Ass_PlaceAsset(QWidget *parent)
    : TAss_TreeForm("Form_Ass_PlaceAsset", QStringLiteral("تعريف محلهاي استقرار"), fRootFirst(),
                    QStringLiteral("ass.place"), parent)
{
    pSetRight(Verb::New, RightNewPlace);
    pSetRight(Verb::Edit, RightEditPlace);
    pSetRight(Verb::Delete, RightDeletePlace);
    Edit_Code = new QLineEdit(this);
    Edit_Code->setReadOnly(true);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(100);
    vFieldsLayout->addRow(QStringLiteral("کد محل :"), Edit_Code);
    vFieldsLayout->addRow(QStringLiteral("عنوان محل :"), MyEdit_Name);
    AclNew->setText(QStringLiteral("ايجاد شاخه جديد"));
    AclEdit->setText(QStringLiteral("ويرايش شاخه انتخابي"));
    AclDelete->setText(QStringLiteral("حذف شاخه انتخابي"));
    vToolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclExit});

    ADO_CostCenter = new DataSet(this);
    MyDBGrid_CostCenter = fListGrid(ADO_CostCenter,
                                    {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز مسئوليت")},
                                     {QStringLiteral("NameCostCenter"), QStringLiteral("نام مرکز مسئوليت")},
                                     {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")}},
                                    this);
    AclAdd = fAddAction("AclAdd", QStringLiteral("اضافه کردن مرکز هزينه"), [this] { AclAddExecute(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف مرکز هزينه"), [this] { AclDelExecute(); });
    AclResponsible =
        fAddAction("AclResponsible", QStringLiteral("جمعدار اموال"), [this] { AclResponsibleExecute(); });
    AclResponsible->setVisible(!fAccessDenied(QString(), RightCustodians));
    auto *links = new QToolBar(this);
    links->addActions({AclAdd, AclDel, AclResponsible});
    vSideLayout->addWidget(links);
    vSideLayout->addWidget(MyDBGrid_CostCenter, 1);
    addEditControls({MyEdit_Name});
    addBrowseControls({MyDBGrid_CostCenter, links});
    Form_Responsible = new TForm_Ass_ResponsibleAsset(this);
    TreeView->expandAll();
    if (Model_Tree->rowCount() > 0) TreeView->setCurrentIndex(Model_Tree->index(0, 0));
    AclSearchExecute();
}

void TForm_Ass_PlaceAsset::showEvent(QShowEvent *event)
{
    TAss_TreeForm::showEvent(event);
    fSetFocus(TreeView);
}

int TForm_Ass_PlaceAsset::fLink() const
{
    return ADO_CostCenter->isOpen() && !ADO_CostCenter->isEmpty()
               ? ADO_CostCenter->value(QStringLiteral("RecNo")).toInt()
               : 0;
}

bool TForm_Ass_PlaceAsset::fHasChildren() const
{
    return fAssPlaceHasChildren(fSelected());
}

bool TForm_Ass_PlaceAsset::fHasCostCenters() const
{
    return fAssPlaceHasCostCenters(fSelected());
}

void TForm_Ass_PlaceAsset::pReadCostCenters()
{
    // The links of the place and of every place below it (all of them under the root).
    const QString router = ADO_Tree->isEmpty() ? QString() : ADO_Tree->asString(QStringLiteral("Router"));
    pOpenAssPlaceCostCenters(*ADO_CostCenter, router);
}

void TForm_Ass_PlaceAsset::AclClearExecute()
{
    Edit_Code->clear();
    MyEdit_Name->clear();
}

void TForm_Ass_PlaceAsset::AclFetchExecute()
{
    Edit_Code->setText(ADO_Tree->asString(QStringLiteral("Code")));
    MyEdit_Name->setText(ADO_Tree->asString(QStringLiteral("Name")));
}

void TForm_Ass_PlaceAsset::AclSearchExecute()
{
    TAss_TreeForm::AclSearchExecute();
    pReadCostCenters();
    const bool root = ADO_Tree->isEmpty() || ADO_Tree->value(QStringLiteral("Child")).toInt() == 0;
    AclEdit->setEnabled(AclEdit->isEnabled() && !root);
    AclDelete->setEnabled(AclDelete->isEnabled() && !root);
    // A place gets cost centres while nothing below it has any.
    AclAdd->setVisible(ADO_CostCenter->isEmpty() && !root);
    // Removing a link and its custodians act on a link: without one the buttons would do nothing.
    for (QAction *action : {AclDel, AclResponsible})
        action->setEnabled(!ADO_CostCenter->isEmpty());
    // A custodian belongs to a place's cost centre: the greyed button says what it waits for.
    AclResponsible->setToolTip(
        ADO_CostCenter->isEmpty()
            ? QStringLiteral("جمعدار اموال: ابتدا با «اضافه کردن مرکز هزينه» مرکز مسئولیتی به محل بدهید.")
            : QStringLiteral("جمعدار اموال"));
}

void TForm_Ass_PlaceAsset::AclNewExecute()
{
    if (fSelected() == 0) return;
    if (fHasCostCenters()) {
        pMsgError(QStringLiteral("برای شاخه انتخابی مرکز مسئولیت معرفی شده است."));
        return;
    }
    vParent = fSelected();
    TAss_TreeForm::AclNewExecute();
}

void TForm_Ass_PlaceAsset::AclEditExecute()
{
    if (fSelected() == 0) return;
    if (fHasChildren()) {
        pMsgError(QStringLiteral("برای رکورد انتخابی زیر شاخه معرفی شده است."));
        return;
    }
    if (fHasCostCenters()) {
        pMsgError(QStringLiteral("برای رکورد انتخابی مرکز مسئولیت معرفی شده است."));
        return;
    }
    TAss_TreeForm::AclEditExecute();
}

bool TForm_Ass_PlaceAsset::fErrorInsert()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (!MyEdit_Name->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان"));
    fSetFocus(MyEdit_Name);
    return true;
}

void TForm_Ass_PlaceAsset::pSave()
{
    vSavedKey = fAssSavePlace(vNew ? 0 : fSelected(), vNew ? vParent : 0, MyEdit_Name->text(), fEditVersion());
}

void TForm_Ass_PlaceAsset::pDelete()
{
    pAssDeletePlace(fSelected());
}

void TForm_Ass_PlaceAsset::AclAddExecute()
{
    if (fSelected() == 0 || fAccessDenied(QStringLiteral("اضافه کردن مرکز مسئولیت"), RightAddPlaceCostCenter))
        return;
    if (fHasChildren()) {
        pMsgError(QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است."));
        return;
    }
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineCostCenter"), CostCenterAddRight);
    list.pSetEmptyReason(
        QStringLiteral("مرکز مسئولیتی نیست که به این محل داده نشده باشد: ") +
        TForm_MultiList::fWhereMade(QStringLiteral("«سرفصل حسابها» → «مراکز مسئوليت»"), CostCenterAddRight));
    const SqlStatement unlinked = fAssUnlinkedCostCentersCondition(fSelected());
    list.FormInit(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                  QStringLiteral("NameCostCenter"), QStringLiteral("عنوان"), QStringLiteral("CodeCostCenter"),
                  QStringLiteral("کد"), unlinked.sql, unlinked.values, true);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    const int place = fSelected();
    if (!fInTransaction([&] {
            for (int recNo : chosen) {
                list.ADO_MultiList->setRecNo(recNo);
                pAssAddPlaceCostCenter(place, list.ADO_MultiList->value(QStringLiteral("RecNo")),
                                       list.ADO_MultiList->value(QStringLiteral("RNGroupFormal")));
            }
        }))
        return;
    AclSearchExecute();
}

void TForm_Ass_PlaceAsset::AclDelExecute()
{
    const int link = fLink();
    if (link == 0 || fAccessDenied(QStringLiteral("حذف کردن مرکز مسئولیت"), RightDeletePlaceCostCenter))
        return;
    if (fAssPlaceCostCenterHasCustodians(link)) {
        pMsgError(QStringLiteral("برای مرکز مسئولیت انتخابی جمعدار اموال تعریف شده است."));
        return;
    }
    if (!fInTransaction([&] { pAssDeletePlaceCostCenter(link); })) return;
    AclSearchExecute();
}

void TForm_Ass_PlaceAsset::AclResponsibleExecute()
{
    const int link = fLink();
    if (link == 0) return;
    Form_Responsible->pManagerForm(link, ADO_CostCenter->asString(QStringLiteral("NameCostCenter")));
    fShowFormModal(*Form_Responsible);
}
