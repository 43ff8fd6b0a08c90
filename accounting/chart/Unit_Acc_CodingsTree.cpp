#include "chart/Unit_Acc_CodingsTree.h"

#include "chart/Unit_Acc_Chart.h"
#include "chart/Unit_Acc_CodingsTreeData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>

namespace {
const CodingsTreeChart AccountingChart{"Acc.SP_ManageCodingsTree(?)",
                                       false,
                                       QStringLiteral("TForm_Acc_DefineTotal"),
                                       QStringLiteral("TForm_Acc_DefineMoein"),
                                       QStringLiteral("Rep_Acc_DefineGroupTotalMoein"),
                                       QStringLiteral("کدینگ حسابداری")};
const QList<QPair<QString, QString>> Shown{{QStringLiteral("TypeName"), QStringLiteral("نوع")},
                                           {QStringLiteral("CodeGroup"), QStringLiteral("کد گروه")},
                                           {QStringLiteral("NameGroup"), QStringLiteral("عنوان گروه")},
                                           {QStringLiteral("CodeTotal"), QStringLiteral("کد کل")},
                                           {QStringLiteral("NameTotal"), QStringLiteral("عنوان کل")},
                                           {QStringLiteral("CodeMoein"), QStringLiteral("کد معین")},
                                           {QStringLiteral("NameMoein"), QStringLiteral("عنوان معین")}};
} // namespace

TForm_Acc_CodingsTree::TForm_Acc_CodingsTree(QWidget *parent) : TForm_Acc_CodingsTree(AccountingChart, parent)
{
}

TForm_Acc_CodingsTree::TForm_Acc_CodingsTree(const CodingsTreeChart &chart, QWidget *parent)
    : TFormBase(parent), vChart(chart)
{
    setObjectName(QStringLiteral("Form_Acc_CodingsTree"));
    setWindowTitle(QStringLiteral("درخت کدینگ حسابها"));
    setLayoutDirection(Qt::RightToLeft);

    Model = new TreeModel(this);
    TreeView = fTreeView(Model, QStringLiteral("TreeView"), this);
    TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ADO_Codeing = new DataSet(this);
    const SqlStatement rows = fAccChartTreeRows(chart.function, chart.withUser);
    ADO_Codeing->setSql(rows.sql, rows.values);
    MyDBGrid_Export = fListGrid(ADO_Codeing, Shown, this);
    MyDBGrid_Export->setVisible(false);
    // The shared text box, so a searched title is spelt as the chart windows store titles.
    Edit_Search = new TMyEdit(this);
    Edit_Search->setMaxLength(50);

    AclRefresh = fAddAction("AclRefresh", QStringLiteral("بروزرسانی"), [this] { AclRefreshExecute(); });
    AclAddNew = fAddAction("AclAddNew", QStringLiteral("افزودن جدید"), [this] { AclAddNewExecute(); });
    AclCollapse = fAddAction("AclCollapse", QStringLiteral("بستن درخت"), [this] { TreeView->collapseAll(); });
    AclExpand = fAddAction("AclExpand", QStringLiteral("باز کردن درخت"), [this] { TreeView->expandAll(); });
    AclSearch = fAddAction("AclSearch", QStringLiteral("جستجو"), [this] { AclSearchTextExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintPreviewExecute(); },
        Qt::CTRL | Qt::Key_P);
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    connect(Edit_Search, &QLineEdit::returnPressed, AclSearch, &QAction::trigger);

    auto *details = new QFormLayout;
    const QString captions[] = {QStringLiteral("نوع کدینگ:"),  QStringLiteral("کد گروه:"),
                                QStringLiteral("عنوان گروه:"), QStringLiteral("کد کل:"),
                                QStringLiteral("عنوان کل:"),   QStringLiteral("کد معین:"),
                                QStringLiteral("عنوان معین:")};
    for (const QString &caption : captions) {
        auto *edit = new QLineEdit(this);
        edit->setReadOnly(true);
        details->addRow(caption, edit);
        vShown << edit;
    }
    auto *body = new QHBoxLayout;
    body->addWidget(TreeView, 2);
    body->addLayout(details, 1);
    auto *search = new QToolBar(this);
    search->addWidget(Edit_Search);
    search->addAction(AclSearch);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclAddNew, AclCollapse, AclExpand, AclRefresh, AclPrinting, AclPrintPreview,
                         AclPrintSetup, AclExportTo, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(search);
    layout->addWidget(MyDBGrid_Export);
    layout->addWidget(toolBar);
    for (QAction *action : {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast})
        action->setVisible(false);
    connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { pShowNode(); });
    resize(900, 600);
}

TForm_Acc_CodingsTree::~TForm_Acc_CodingsTree() = default;

void TForm_Acc_CodingsTree::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    AclRefreshExecute();
}

void TForm_Acc_CodingsTree::AclRefreshExecute()
{
    pScreenCursor(Qt::WaitCursor);
    try {
        const TreeSource nodes{vChart.function, "AutoNumber", "Name",     "Parent",
                               nullptr,         "",           "SortCode", false};
        Model->pOpen(nodes, fAccChartTreeArguments(vChart.withUser));
    } catch (const SqlError &e) {
        pScreenCursor(Qt::ArrowCursor);
        pMsgSqlError(e);
        return;
    }
    pScreenCursor(Qt::ArrowCursor);
    if (Model->rowCount() > 0) TreeView->setCurrentIndex(Model->index(0, 0));
    pShowNode();
}

QVariant TForm_Acc_CodingsTree::fCurrent(const QString &field) const
{
    return Model->fValue(TreeView->currentIndex(), field);
}

void TForm_Acc_CodingsTree::pShowNode()
{
    for (int i = 0; i < vShown.size(); ++i)
        vShown[i]->setText(fCurrent(Shown[i].first).toString());
}

void TForm_Acc_CodingsTree::AclAddNewExecute()
{
    switch (fCurrent(QStringLiteral("Type")).toInt()) {
    case 1:
        pOpenLevel(vChart.totalForm,
                   {fCurrent(QStringLiteral("CodeGroup")), fCurrent(QStringLiteral("NameGroup")),
                    fCurrent(QStringLiteral("RecNo"))});
        break;
    case 2:
    case 3:
        pOpenLevel(vChart.moeinForm,
                   {fCurrent(QStringLiteral("CodeTotal")), fCurrent(QStringLiteral("NameTotal")),
                    fCurrent(QStringLiteral("RNTotal"))});
        break;
    default:
        break;
    }
}

void TForm_Acc_CodingsTree::pOpenLevel(const QString &formClass, const QVariantList &arguments)
{
    pOpenChartForm(formClass, arguments);
}

void TForm_Acc_CodingsTree::AclSearchTextExecute()
{
    const QModelIndexList hits = Model->fSearch(Edit_Search->text());
    if (!hits.isEmpty()) TreeView->setCurrentIndex(hits.first());
}

void TForm_Acc_CodingsTree::AclPrintingExecute()
{
    ADO_Codeing->close();
    ADO_Codeing->open();
    pReportPrintQuery(vChart.templateName, *ADO_Codeing);
}

void TForm_Acc_CodingsTree::AclPrintPreviewExecute()
{
    ADO_Codeing->close();
    ADO_Codeing->open();
    pReportPreviewQuery(vChart.templateName, *ADO_Codeing);
}

void TForm_Acc_CodingsTree::AclPrintSetupExecute()
{
    ADO_Codeing->close();
    ADO_Codeing->open();
    pReportDesignQuery(vChart.templateName, windowTitle(), *ADO_Codeing);
}

void TForm_Acc_CodingsTree::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30, 0, false, {}, false)) return;
    try {
        ADO_Codeing->close();
        ADO_Codeing->open();
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(ADO_Codeing, MyDBGrid_Export, vChart.exportTitle, vChart.exportTitle);
        fShowFormModal(form);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
