#include "basedata/Unit_Cos_ValuePortion.h"
#include "basedata/Unit_Cos_ValuePortionData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Cos_MonthData.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_ValuePortion::TForm_Cos_ValuePortion(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Cos_ValuePortion"));
    setWindowTitle(QStringLiteral("مقدار دهي محرک بها"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, RightNewDriverValue, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightChangeDriverValue, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteDriverValue, QStringLiteral("حذف"));
    AclSelectPeriod = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد"), [this] {
        CosPeriod period;
        if (!fEditing() && fSelectStandardPeriod(this, period)) pSetPeriod(period.RecNo, period.Name);
    });
    AclMonthData =
        fAddAction("AclMonthData", QStringLiteral("اطلاعات روزانه"), [this] { AclMonthDataExecute(); });
    Label_Period = new QLabel(this);
    Label_Period->setObjectName(QStringLiteral("Label_Period"));
    Label_Caption = new QLabel(this);
    Label_Caption->setObjectName(QStringLiteral("Label_Caption"));
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("دوره استاندارد:"), this));
    top->addWidget(Label_Period);
    auto *periodBar = new QToolBar(this);
    periodBar->addAction(AclSelectPeriod);
    top->addWidget(periodBar);
    top->addWidget(Label_Caption, 1);
    ComboBox_Portion = new QComboBox(this);
    ComboBox_Portion->setObjectName(QStringLiteral("ComboBox_Portion"));
    for (const auto &[id, name] : fCosDrivers())
        ComboBox_Portion->addItem(name, id);
    PageControl = new QTabWidget(this);
    Model_Pivot = new QStandardItemModel(this);
    View_Pivot = new QTableView(this);
    View_Pivot->setObjectName(QStringLiteral("View_Pivot"));
    View_Pivot->setModel(Model_Pivot);
    View_Pivot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageControl->addTab(View_Pivot, QStringLiteral("گزارش اطلاعات"));
    ADO_TempOperation.setSql(fCosTempSql(), {Session.CompanyCode, Session.UserCode, Window});
    ADO_TempOperation.setUniqueTable(QStringLiteral("Tbl_Cos_TempOperation"));
    ADO_TempOperation.setKeyFields({QStringLiteral("AutoNumber")});
    MyDBGrid_Lines = fListGrid(&ADO_TempOperation,
                               {{QStringLiteral("NameStation"), QStringLiteral("نام ايستگاه")},
                                {QStringLiteral("NameGroupFormal"), QStringLiteral("گروه ایستگاه")},
                                {QStringLiteral("NamePortion"), QStringLiteral("شرح محرک بها")},
                                {QStringLiteral("TotalSum"), QStringLiteral("مقدار")},
                                {QStringLiteral("NameObject"), QStringLiteral("واحد سنجش")},
                                {QStringLiteral("MethodsCode"), QStringLiteral("کد فعالیت")},
                                {QStringLiteral("NameMoein"), QStringLiteral("فعالیت")}},
                               this);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_Lines"));
    auto *editPage = new QWidget(this);
    auto *editLayout = new QVBoxLayout(editPage);
    auto *driverRow = new QHBoxLayout;
    driverRow->addWidget(new QLabel(QStringLiteral("نام محرک بها :"), editPage));
    driverRow->addWidget(ComboBox_Portion, 1);
    editLayout->addLayout(driverRow);
    editLayout->addWidget(MyDBGrid_Lines);
    PageControl->addTab(editPage, QStringLiteral("ویرایش اطلاعات"));
    // The pivot goes out as it is shown.
    QAction *AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        if (!fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo window(this);
        window.ADOExportGridPivot(Model_Pivot, title, title);
        window.exec();
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclMonthData, AclExportTo, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl, 1);
    layout->addWidget(toolBar);
    addBrowseControls({periodBar});
    setDataSet(&ADO_TempOperation);
    resize(980, 600);
    fCosTempOperation(Window, CosOperation::DelTemp);
}

TForm_Cos_ValuePortion::~TForm_Cos_ValuePortion()
{
    setDataSet(nullptr);
    try {
        fCosTempOperation(Window, CosOperation::DelTemp);
    } catch (const SqlError &) {
        // The lines are the user's own; the next opening clears them.
    }
}

void TForm_Cos_ValuePortion::pManageForm(bool actual)
{
    vActual = actual;
    setWindowTitle(actual ? QStringLiteral("مقدار دهي محرک بها - واقعی")
                          : QStringLiteral("مقدار دهي محرک بها"));
}

void TForm_Cos_ValuePortion::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    const CosPeriod last = fLastStandardPeriod();
    pSetPeriod(last.RecNo, last.Name);
}

void TForm_Cos_ValuePortion::pSetPeriod(int period, const QString &name)
{
    vRNPeriod = period;
    Label_Period->setText(name);
    Label_Caption->setText(period ? fCosPeriodCaption(period) : QString());
    fRefresh();
}

bool TForm_Cos_ValuePortion::fRefresh()
{
    try {
        pBuildPivot();
        CosFetch fetch;
        fetch.FormTag = Window;
        fetch.RNPeriod = vRNPeriod;
        fetch.Actual = vActual;
        // The saved values' version before the values themselves: the save sends it back.
        vVersion = vRNPeriod
                       ? fRecordVersion(QStringLiteral("cos.drivervalues"), {QString::number(vRNPeriod)})
                       : QVariant();
        fCosTempOperation(Window, CosOperation::DelTemp | CosOperation::Fetch, fetch);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pLock(true);
    PageControl->setCurrentIndex(0);
    return true;
}

void TForm_Cos_ValuePortion::pBuildPivot()
{
    Model_Pivot->clear();
    QStringList drivers;
    QHash<int, int> driverColumn;
    QStringList headers = {QStringLiteral("ردیف"),         QStringLiteral("کد ایستگاه"),
                           QStringLiteral("نام ایستگاه"),  QStringLiteral("کد فعالیت"),
                           QStringLiteral("عنوان فعالیت"), QStringLiteral("واحد سنجش")};
    const int fixed = int(headers.size());
    for (const auto &[id, name] : fCosDrivers()) {
        driverColumn.insert(id, int(headers.size()));
        headers << name;
    }
    if (driverColumn.isEmpty()) return;
    Model_Pivot->setHorizontalHeaderLabels(headers);
    QHash<QString, int> rows;
    for (const CosDriverValue &value : fCosDriverValues(vRNPeriod, vActual)) {
        const QStringList key = {value.codeStation, value.nameStation, value.codeProject, value.nameProject,
                                 value.unit};
        const QString joined = key.join(QChar(0x1F));
        int row = rows.value(joined, -1);
        if (row < 0) {
            row = Model_Pivot->rowCount();
            rows.insert(joined, row);
            QList<QStandardItem *> items{new QStandardItem(QString::number(row + 1))};
            for (const QString &text : key)
                items << new QStandardItem(text);
            for (int i = fixed; i < headers.size(); ++i)
                items << new QStandardItem();
            Model_Pivot->appendRow(items);
        }
        const int column = driverColumn.value(value.portion, -1);
        if (column >= 0) Model_Pivot->item(row, column)->setText(value.value);
    }
    View_Pivot->resizeColumnsToContents();
}

void TForm_Cos_ValuePortion::pAddLines(const QList<int> &stations)
{
    pCosAddDriverLines(Window, vRNPeriod, ComboBox_Portion->currentData(), ComboBox_Portion->currentText(),
                       stations);
}

void TForm_Cos_ValuePortion::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0) {
        pMsgError(QStringLiteral("دوره استاندارد انتخاب نشد ه"));
        return;
    }
    if (ComboBox_Portion->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نام محرک بها"));
        return;
    }
    QList<int> stations;
    for (const CosStation &s : fSelectStations(this, true))
        stations << s.RecNo;
    if (stations.isEmpty()) return;
    try {
        fCosTempOperation(Window, CosOperation::DelTemp);
        pAddLines(stations);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    vNew = true;
    pLock(false);
    pCosEditableColumns(MyDBGrid_Lines, {QStringLiteral("TotalSum")}, true);
    PageControl->setCurrentIndex(1);
}

void TForm_Cos_ValuePortion::AclEditExecute()
{
    if (ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Edit)) return;
    vNew = false;
    pLock(false);
    pCosEditableColumns(MyDBGrid_Lines, {QStringLiteral("TotalSum")}, true);
    PageControl->setCurrentIndex(1);
}

void TForm_Cos_ValuePortion::AclOkExecute()
{
    try {
        ADO_TempOperation.checkBrowseMode();
        bool changedElsewhere = false;
        if (!fInTransaction([this, &changedElsewhere] {
                try {
                    pCosSaveValuePortion(vRNPeriod, vActual, vVersion);
                } catch (const SqlError &error) {
                    changedElsewhere = fChangedElsewhere(error);
                    throw;
                }
            })) {
            // The user chose to read the values again: the stored ones, not the working lines of the edit.
            if (changedElsewhere && !fEditing()) fRefresh();
            return;
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pCosEditableColumns(MyDBGrid_Lines, {}, false);
    if (fRefresh()) pBalloonStatus(1);
}

void TForm_Cos_ValuePortion::AclUndoExecute()
{
    ADO_TempOperation.cancel();
    pCosEditableColumns(MyDBGrid_Lines, {}, false);
    fRefresh();
}

void TForm_Cos_ValuePortion::AclDeleteExecute()
{
    if (ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Delete)) return;
    const int recNo = ADO_TempOperation.value(QStringLiteral("RecNo")).toInt();
    if (fMsgDelete() != mrYes) return;
    if (recNo && !fInTransaction([recNo] { pCosDeleteValuePortion(recNo); })) return;
    if (fRefresh()) pBalloonStatus(8);
}

void TForm_Cos_ValuePortion::AclMonthDataExecute()
{
    const int recNo =
        ADO_TempOperation.isEmpty() ? 0 : ADO_TempOperation.value(QStringLiteral("RecNo")).toInt();
    if (recNo == 0) return;
    vChanged = false;
    delete Form_MonthData;
    Form_MonthData = new TForm_Cos_MonthData(this);
    TForm_Cos_MonthData &month = *Form_MonthData;
    auto *ok = new QAction(&month);
    auto *clear = new QAction(&month);
    connect(ok, &QAction::triggered, this, [this] { pSpread(); });
    connect(clear, &QAction::triggered, this, [this] { pClearSpread(); });
    month.ColumnClear();
    month.ColumnAdd(QStringLiteral("MonthNameFA"), QStringLiteral("ماه"), 100, 4, false, true, true, 0);
    month.ColumnAdd(QStringLiteral("Value"), QStringLiteral("مقادیر محرک بها"), 120, 1, true, true, true, 1);
    month.ColumnAddDay(QStringLiteral("DayNameFA"), QStringLiteral("روز"), {}, 100, 0, false, false, false,
                       true, false, true, 0);
    month.ColumnAddDay(QStringLiteral("PersianDate"), QStringLiteral("تاریخ"), {}, 100, 0, false, false,
                       false, true, false, true, 0);
    month.ColumnAddDay(QStringLiteral("Value"), QStringLiteral("مقادیر محرک بها"), {}, 100, 1, true, true,
                       false, false, false, true, 1);
    try {
        month.FormInit(
            vRNPeriod,
            QStringLiteral(" LEFT OUTER JOIN Tbl_Bud_PortionValuesdetail T2 ON T1.Id = T2.RNCalendar"
                           " AND T1.Company = T2.Company AND T2.RefRecNo = ?"),
            {}, ok, QString::number(recNo), clear, {recNo});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    month.ConfigForm(false, 0);
    fShowFormModal(month);
    if (!Form_MonthData || !(vChanged || Form_MonthData->vUpdated)) return;
    if (fMsgYesNo(QStringLiteral("آیا تغییرات ذخیره شوند ؟")) != mrYes) return;
    // Days without a row of their own get one: a spread is kept whole, not only where rows existed.
    fInTransaction([recNo] { pCosKeepSpread(TForm_Cos_MonthData::fTableName(), recNo); });
}

// The typed value goes to every day, or is spread over the chosen month's or the period's working days so
// that the days add up to it.
void TForm_Cos_ValuePortion::pSpread()
{
    if (!Form_MonthData) return;
    TForm_Cos_MonthData &month = *Form_MonthData;
    QString value = month.fEditor(QStringLiteral("Value"))->MainValue().trimmed();
    if (value.isEmpty()) value = QStringLiteral("0");
    const QString table = TForm_Cos_MonthData::fTableName();
    const int chosen = month.Radio_Month->isChecked() ? month.fChosenMonth() : 0;
    bool done;
    if (month.Radio_Day->isChecked())
        done = fCosSpreadToEveryDay(table, value);
    else
        done = fCosSpreadOverDays(table, value, chosen);
    if (!done) {
        pMsgError(QStringLiteral("خطا"));
        return;
    }
    vChanged = true;
    month.pReopen();
}

void TForm_Cos_ValuePortion::pClearSpread()
{
    if (!Form_MonthData) return;
    if (!fCosClearSpread(TForm_Cos_MonthData::fTableName())) {
        pMsgError(QStringLiteral("خطا"));
        return;
    }
    vChanged = true;
    Form_MonthData->pReopen();
}
