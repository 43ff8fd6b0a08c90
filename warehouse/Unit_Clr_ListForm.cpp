#include "Unit_Clr_ListForm.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "exchange/Unit_Clr_MasterExchange.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>

TForm_Clr_List::TForm_Clr_List(const ClrListSpec &spec, QWidget *parent) : TFormBase(parent), vSpec(spec)
{
    setObjectName(QLatin1String(spec.objectName));
    setWindowTitle(spec.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = spec.table;
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, spec.rightNew);
    pSetRight(Verb::Edit, spec.rightEdit);
    pSetRight(Verb::Delete, spec.rightDelete);
    ADO_List = new DataSet(this);
    vToolBar = new QToolBar(this);
    vToolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    if (!spec.printTemplate.isEmpty()) {
        AclPrintPreview = fAddAction(
            "AclPrintPreview", QStringLiteral("چاپ"), [this] { AclPrintPreviewExecute(); },
            QKeySequence(Qt::CTRL | Qt::Key_P));
        vToolBar->addAction(AclPrintPreview);
    }
    vFieldsLayout = new QFormLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vToolBar);
    layout->addLayout(vFieldsLayout);
    resize(720, 520);
}

TForm_Clr_List::~TForm_Clr_List()
{
    setDataSet(nullptr);
}

// Read again, not only opened: after a save the rows show what the server derived for them (captions,
// a group's columns), which an open list kept under the same query would not.
void TForm_Clr_List::pOpenList(const QString &sql, const QVariantList &values)
{
    if (ADO_List->isOpen()) {
        ADO_List->checkBrowseMode();
        ADO_List->close();
    }
    ADO_List->setSql(sql, values);
    ADO_List->setUniqueTable(vSpec.table);
    ADO_List->open();
}

void TForm_Clr_List::pAddGrid(const QList<QPair<QString, QString>> &columns)
{
    MyDBGrid_List = fListGrid(ADO_List, columns, this);
    MyDBGrid_List->SetShowFilterBar(true);
    // The fields above never squeeze the list to its header: a few rows stay in sight.
    MyDBGrid_List->setMinimumHeight(MyDBGrid_List->verticalHeader()->defaultSectionSize() * 2 +
                                    MyDBGrid_List->horizontalHeader()->sizeHint().height() * 2);
    layout()->addWidget(MyDBGrid_List);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    setDataSet(ADO_List);
}

int TForm_Clr_List::fRecNo() const
{
    return ADO_List->isOpen() && !ADO_List->isEmpty() ? ADO_List->value(QStringLiteral("RecNo")).toInt() : 0;
}

void TForm_Clr_List::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    // Only the primary company creates and deletes master data; the others receive it.
    if (vSpec.primaryCompanyOnly && !Session.CompanyIsPrimary) {
        AclNew->setEnabled(false);
        AclDelete->setEnabled(false);
    }
}

void TForm_Clr_List::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (MyDBGrid_List) fSetFocus(MyDBGrid_List);
}

void TForm_Clr_List::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(vSpec.printTemplate, *ADO_List);
}

bool fIsUniqueViolation(const QString &error, const char *indexName)
{
    return error.contains(QLatin1String(indexName), Qt::CaseInsensitive);
}

void TForm_Clr_List::pAddExchangeActions(const QString &kindName)
{
    if (const ExchangeKind *kind = fClrExchangeKind(kindName)) pAddExchangeActions(*kind);
}

void TForm_Clr_List::pAddExchangeActions(const ExchangeKind &kind)
{
    const auto open = [this, &kind](bool send) {
        pOpenExchangeForm(this, kind, send);
        pReadList();
        AclSearchExecute();
    };
    AclExportData = fAddAction("AclExportData", QStringLiteral("ارسال اطلاعات"), [open] { open(true); });
    AclImportData = fAddAction("AclImportData", QStringLiteral("دريافت اطلاعات"), [open] { open(false); });
    AclExportData->setVisible(fTransferMaster());
    AclImportData->setVisible(fTransferBranch());
    vToolBar->insertActions(vToolBar->actions().contains(AclExit) ? AclExit : nullptr,
                            {AclExportData, AclImportData});
}

QToolButton *TForm_Clr_List::fPickButton(QAction *&action, const char *name, const QString &toolTip,
                                         const std::function<void()> &run)
{
    action = new QAction(QStringLiteral("..."), this);
    action->setObjectName(QLatin1String(name));
    // A button shows the icon text, which drops a trailing "..." unless set.
    action->setIconText(QStringLiteral("..."));
    action->setToolTip(toolTip);
    connect(action, &QAction::triggered, this, run);
    auto *button = new QToolButton(this);
    button->setDefaultAction(action);
    return button;
}

bool TForm_Clr_List::fPickRow(TForm_MultiList &list, const std::function<void()> &conf)
{
    if (!fEditing()) return false;
    try {
        conf();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return false;
    list.ADO_MultiList->setRecNo(chosen.first());
    return true;
}
