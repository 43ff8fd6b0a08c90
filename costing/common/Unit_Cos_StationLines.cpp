#include "common/Unit_Cos_StationLines.h"

#include "common/Unit_Cos_Function.h"
#include "common/Unit_Cos_StationLinesData.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_StationLines::TForm_Cos_StationLines(QWidget *parent, int window, const QString &deleteTable,
                                               const QString &deleteKey, const QStringList &typedFields)
    : TFormBase(parent), Window(window), vDeleteTable(deleteTable), vDeleteKey(deleteKey),
      vTypedFields(typedFields)
{
    setLayoutDirection(Qt::RightToLeft);
    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد:"), [this] {
        CosPeriod chosen;
        if (!fEditing() && fSelectStandardPeriod(this, chosen)) pSetPeriod(chosen.RecNo, chosen.Name);
    });
    QAction *station = fAddAction("AclSelectStation", QStringLiteral("ایستگاه:"), [this] {
        if (fEditing()) return;
        const QList<CosStation> chosen = fSelectStations(this);
        if (!chosen.isEmpty()) pSetStation(chosen.first().RecNo, chosen.first().Name);
    });
    Label_Period = new QLabel(this);
    Label_Caption = new QLabel(this);
    Label_Station = new QLabel(this);
    Label_Station->setObjectName(QStringLiteral("Label_Station"));
    ToolBar_Station = new QToolBar(this);
    ToolBar_Station->addAction(period);
    ToolBar_Station->addWidget(Label_Period);
    ToolBar_Station->addAction(station);
    ToolBar_Station->addWidget(Label_Station)->setObjectName(QStringLiteral("Action_Station"));
    ADO_TempOperation.setSql(fCosTempSql(), {Session.CompanyCode, Session.UserCode, Window});
    ADO_TempOperation.setUniqueTable(QStringLiteral("Tbl_Cos_TempOperation"));
    ADO_TempOperation.setKeyFields({QStringLiteral("AutoNumber")});
    addBrowseControls({ToolBar_Station});
    setDataSet(&ADO_TempOperation);
    fCosTempOperation(Window, CosOperation::DelTemp);
}

TForm_Cos_StationLines::~TForm_Cos_StationLines()
{
    setDataSet(nullptr);
    try {
        fCosTempOperation(Window, CosOperation::DelTemp);
    } catch (const SqlError &) {
        // The lines are the user's own; the next opening clears them.
    }
}

TMyDBGrid *TForm_Cos_StationLines::fLinesGrid(const QList<QPair<QString, QString>> &columns)
{
    MyDBGrid_Lines = fListGrid(&ADO_TempOperation, columns, this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    return MyDBGrid_Lines;
}

QAction *TForm_Cos_StationLines::fExportAction(const QString &caption)
{
    return fAddAction("AclExportTo", caption, [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, &ADO_TempOperation, MyDBGrid_Lines, title, title);
    });
}

QAction *TForm_Cos_StationLines::fDeleteAllAction(const QString &stationColumn)
{
    vDeleteAllStation = stationColumn;
    AclDeleteAll = fAddAction("AclDeleteAll", QStringLiteral("حذف همه"), [this] {
        if (fEditing() || ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Delete) || fInUse()) return;
        if (fMsgDelete() != mrYes) return;
        if (!fInTransaction(
                [this] { pCosDeleteStationLines(vDeleteTable, vDeleteAllStation, vRNPeriod, vRNStation); }))
            return;
        if (fReload()) pBalloonStatus(8);
    });
    return AclDeleteAll;
}

void TForm_Cos_StationLines::pLayOut(const QList<QWidget *> &above, QLayout *aboveLayout,
                                     const QList<QAction *> &extra)
{
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    toolBar->addActions(extra);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *entry = new QWidget(this);
    auto *lines = new QVBoxLayout(entry);
    lines->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : above)
        lines->addWidget(widget);
    if (aboveLayout) lines->addLayout(aboveLayout);
    lines->addWidget(MyDBGrid_Lines, 1);
    lines->addWidget(toolBar);
    MyDBGrid_StationList = fCosStationListGrid(&ADO_StationList, this);
    connect(MyDBGrid_StationList, &QAbstractItemView::doubleClicked, this, [this] {
        if (fEditing() || ADO_StationList.isEmpty()) return;
        PageControl->setCurrentIndex(0);
        pSetStation(ADO_StationList.value(QStringLiteral("RecNo")).toInt(),
                    ADO_StationList.value(QStringLiteral("نام ایستگاه")).toString());
    });
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(entry, QStringLiteral("ورود اطلاعات"));
    PageControl->addTab(MyDBGrid_StationList, QStringLiteral("لیست اطلاعات ثبت شده"));
    PageControl->setTabVisible(1, vListKind > 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar_Station);
    layout->addWidget(Label_Caption);
    layout->addWidget(PageControl, 1);
}

void TForm_Cos_StationLines::pStationList(int listKind, std::function<int()> formTag,
                                          std::function<bool()> actual)
{
    vListKind = listKind;
    vListFormTag = std::move(formTag);
    vListActual = std::move(actual);
    if (PageControl) PageControl->setTabVisible(1, listKind > 0);
}

void TForm_Cos_StationLines::pRefreshStationList()
{
    if (vListKind <= 0) return;
    pCosOpenStationList(ADO_StationList, vListKind, vListFormTag ? vListFormTag() : 0, vRNPeriod,
                        vListActual ? vListActual() : false);
}

void TForm_Cos_StationLines::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vOpened) return;
    vOpened = true;
    const CosPeriod last = fLastStandardPeriod();
    pSetPeriod(last.RecNo, last.Name);
}

void TForm_Cos_StationLines::pSetPeriod(int period, const QString &name)
{
    vRNPeriod = period;
    Label_Period->setText(name);
    Label_Caption->setText(period ? fCosPeriodCaption(period) : QString());
    pPeriodChanged();
    fReload();
}

void TForm_Cos_StationLines::pSetStation(int station, const QString &name)
{
    vRNStation = station;
    Label_Station->setText(name);
    fReload();
}

bool TForm_Cos_StationLines::fReload()
{
    try {
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RNPeriod = vRNPeriod;
        fetch.RNStation = vRNStation;
        pPrepareFetch(fetch);
        const bool lines = vRNPeriod && (vRNStation || !vNeedsStation);
        // The saved rows' version before the rows themselves: the window's save sends it back.
        vLinesVersion =
            lines && !vVersionFamily.isEmpty() ? fRecordVersion(vVersionFamily, vVersionKey()) : QVariant();
        fCosTempOperation(Window,
                          lines ? CosOperation::DelTemp | CosOperation::Fetch
                                : CosOperations(CosOperation::DelTemp),
                          fetch);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
        pRefreshStationList();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pAfterReload();
    pLock(true);
    if (AclDeleteAll) AclDeleteAll->setEnabled(!ADO_TempOperation.isEmpty());
    if (MyDBGrid_Lines) pCosEditableColumns(MyDBGrid_Lines, {}, false);
    return true;
}

void TForm_Cos_StationLines::pVersioned(const QString &family, const std::function<QStringList()> &key)
{
    vVersionFamily = family;
    vVersionKey = key;
}

void TForm_Cos_StationLines::pWithoutStation()
{
    vNeedsStation = false;
    for (QAction *action : ToolBar_Station->actions())
        if (action->objectName() == QLatin1String("AclSelectStation") ||
            action->objectName() == QLatin1String("Action_Station"))
            action->setVisible(false);
}

int TForm_Cos_StationLines::fNextRow()
{
    return int(fCosTempOperation(Window, CosOperation::MaxRow));
}

void TForm_Cos_StationLines::pUnlock(bool isNew)
{
    vNew = isNew;
    pLock(false);
    if (AclDeleteAll) AclDeleteAll->setEnabled(false);
    if (MyDBGrid_Lines) pCosEditableColumns(MyDBGrid_Lines, vTypedFields, true);
}

void TForm_Cos_StationLines::AclEditExecute()
{
    if (ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Edit)) return;
    pUnlock(false);
}

void TForm_Cos_StationLines::AclOkExecute()
{
    try {
        ADO_TempOperation.checkBrowseMode();
        pBeforeSave();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    bool changedElsewhere = false;
    if (!fInTransaction([this, &changedElsewhere] {
            try {
                pSaveLines();
            } catch (const SqlError &error) {
                changedElsewhere = fChangedElsewhere(error);
                throw;
            }
        })) {
        // The user chose to read the rows again: the stored ones, not the working lines of the edit.
        if (changedElsewhere && !fEditing()) fReload();
        return;
    }
    if (fReload()) pBalloonStatus(1);
}

void TForm_Cos_StationLines::AclUndoExecute()
{
    ADO_TempOperation.cancel();
    fReload();
}

void TForm_Cos_StationLines::AclDeleteExecute()
{
    if (ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Delete)) return;
    const int key = ADO_TempOperation.value(QStringLiteral("RecNo")).toInt();
    if (fInUse() || fMsgDelete() != mrYes) return;
    if (key && !fInTransaction([this, key] { pCosDeleteStationLine(vDeleteTable, vDeleteKey, key); })) return;
    if (fReload()) pBalloonStatus(8);
}
