#include "forecasts/Unit_Bud_DefineMoeinCostcenterAction.h"
#include "forecasts/Unit_Bud_DefineMoeinCostcenterActionData.h"
#include "forecasts/Unit_Bud_EstimatCost.h"

#include "basedata/Unit_Cos_EstimatCosSalaryData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>

TForm_Bud_DefineMoeinCostcenterAction::TForm_Bud_DefineMoeinCostcenterAction(QWidget *parent)
    : TForm_Cos_DefineMoeinCostcenterAction(parent, true)
{
    setObjectName(QStringLiteral("Form_Bud_DefineMoeinCostcenterAction"));
    setWindowTitle(QStringLiteral("تعيين نوع رفتار هزينه"));
    pSetRight(Verb::New, RightNewBudgetBehaviour, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightEditBudgetBehaviour, QStringLiteral("ويرايش"));
    // Costing's copy to another station is the budget's copy and paste here.
    AclCopy->setVisible(false);
    AclTransfer->setVisible(false);
    pWithoutStation();
    Selection = new BudCostSelection(
        this, ToolBar_Station, [this] { return fEditing(); },
        [this] {
            vRNStation = Selection->vStation;
            fReload();
        },
        false);
    AclCopyPaste = fAddAction("AclCopyPaste", QStringLiteral("کپی"), [this] { pCopyOrPaste(); });
    pBudPasteMode(AclCopyPaste, vPasteMode, false);
    QAction *deleteMarked =
        fAddAction("AclDeleteMarked", QStringLiteral("حذف ردیف های انتخابی"), [this] { pDeleteMarked(); });
    MyDBGrid_Lines->SetOptions(MyDBGrid_Lines->Options() | dgMultiSelect);
    // The frame offers Edit only over lines; a station without any is edited to paste into it.
    connect(AclEdit, &QAction::changed, this, [this] {
        if (!AclEdit->isEnabled() && !fEditing() && vRNPeriod && vRNStation) AclEdit->setEnabled(true);
    });

    ComboBox_Basis = new QComboBox(this);
    ComboBox_Basis->setObjectName(QStringLiteral("ComboBox_Basis"));
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar_Budget"));
    bar->addWidget(new QLabel(QStringLiteral("مبنای تسهیم:"), this));
    bar->addWidget(ComboBox_Basis);
    QAction *applyBasis = fAddAction("AclApplyBasis", QStringLiteral("اعمال"), [this] {
        if (fEditing() && ComboBox_Basis->currentIndex() >= 0)
            pForEachLine(true, [this] { pSetBasis(ComboBox_Basis->currentData().toInt()); });
    });
    bar->addAction(applyBasis);
    bar->addSeparator();
    Filter = new BudAccountFilter(this, bar);
    bar->addSeparator();
    bar->addActions({AclCopyPaste, deleteMarked});
    auto *layout = static_cast<QBoxLayout *>(this->layout());
    layout->insertWidget(layout->indexOf(MyDBGrid_Lines), bar);
    addEditControls({ComboBox_Basis});
}

// The frame's destructor changes the actions; this part's handlers are gone by then.
TForm_Bud_DefineMoeinCostcenterAction::~TForm_Bud_DefineMoeinCostcenterAction()
{
    disconnect(AclEdit, nullptr, this, nullptr);
}

void TForm_Bud_DefineMoeinCostcenterAction::showEvent(QShowEvent *event)
{
    ComboBox_Basis->clear();
    try {
        for (const auto &[basis, title] : fBudSharingBases())
            ComboBox_Basis->addItem(title, basis);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    TForm_Cos_DefineMoeinCostcenterAction::showEvent(event);
    // The window is kept between showings; each one starts without a station.
    if (Selection->vStation) Selection->pSetStation(0, QString());
}

void TForm_Bud_DefineMoeinCostcenterAction::AclEditExecute()
{
    if (!vRNPeriod || !vRNStation || fVerbDenied(Verb::Edit)) return;
    pUnlock(false);
}

void TForm_Bud_DefineMoeinCostcenterAction::pPrepareFetch(CosFetch &fetch)
{
    // Without a station no row is fetched, not even those of every station.
    if (!vRNStation) fetch.RNPeriod = 0;
}

QString TForm_Bud_DefineMoeinCostcenterAction::fAccountCondition(QVariantList &values) const
{
    return Filter->fCondition(values);
}

void TForm_Bud_DefineMoeinCostcenterAction::pSetBasis(int basis)
{
    if (ADO_TempOperation.isEmpty()) return;
    const int at = ComboBox_Basis->findData(basis);
    ADO_TempOperation.edit();
    ADO_TempOperation.setValue(QStringLiteral("RNPortion"), basis);
    ADO_TempOperation.setValue(QStringLiteral("NamePortion"),
                               at < 0 ? QString() : ComboBox_Basis->itemText(at));
    ADO_TempOperation.post();
}

void TForm_Bud_DefineMoeinCostcenterAction::pCopyOrPaste()
{
    if (!vPasteMode) {
        if (fEditing() || ADO_TempOperation.isEmpty()) return;
        vRNStationCopy = vRNStation;
        vRNPeriodCopy = vRNPeriod;
        pBudPasteMode(AclCopyPaste, vPasteMode, true);
        return;
    }
    if (!fEditing()) return;
    if (!vRNStation) {
        pMsgEnter(QStringLiteral("ایستگاه"));
        return;
    }
    if (!vRNPeriod) {
        pMsgEnter(QStringLiteral("دوره استاندارد "));
        return;
    }
    try {
        ADO_TempOperation.cancel();
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RNPeriod = vRNPeriodCopy;
        fetch.RNStation = vRNStationCopy;
        fCosTempOperation(Window, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        // Every pasted row is a new row of the station and period shown, saved by the next save.
        pCosRebaseSalaryLines(Window, vRNStation, vRNPeriod);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pBudPasteMode(AclCopyPaste, vPasteMode, false);
}

void TForm_Bud_DefineMoeinCostcenterAction::pDeleteMarked()
{
    if (fEditing() || ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Delete)) return;
    const QList<int> rows = MyDBGrid_Lines->SelectedRows();
    if (rows.isEmpty()) return;
    QList<int> keys;
    const int at = ADO_TempOperation.recNo();
    for (int row : rows) {
        ADO_TempOperation.setRecNo(row + 1);
        if (const int key = ADO_TempOperation.value(QStringLiteral("RecNo")).toInt()) keys << key;
    }
    if (at > 0) ADO_TempOperation.setRecNo(at);
    if (fMsgDelete() != mrYes) return;
    // The marked rows go together or not at all.
    if (!keys.isEmpty() && !fInTransaction([&keys] { pBudDeleteBehaviourRows(keys); })) return;
    if (fReload()) pBalloonStatus(8);
}
