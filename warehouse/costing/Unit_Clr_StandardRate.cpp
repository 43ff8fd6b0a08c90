#include "costing/Unit_Clr_StandardRate.h"

#include "Unit_Clr_ExcelImport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The per-period columns of the export, ", x.PriStandard1, ..." for count periods.
double fNumber(const QVariant &value)
{
    return value.toString().remove(u',').trimmed().toDouble();
}

QString fRateText(double value)
{
    return QString::number(std::round(value * 1000) / 1000, 'f', 3);
}
} // namespace

std::pair<QString, QString> ClrRates::fTypedRates(const DataSet *rates)
{
    double value = fNumber(rates->value(QStringLiteral("Value")));
    double total = fNumber(rates->value(QStringLiteral("ValueTotal")));
    const double each = rates->value(QStringLiteral("Each")).toDouble();
    const double equal = rates->value(QStringLiteral("Equal")).toDouble();
    // The rate of the second unit follows the main one through the units' conversion, and back.
    if (equal > 0 && each > 0) {
        if (value != fNumber(rates->value(QStringLiteral("OldValue"))))
            total = value * each / equal;
        else if (total != fNumber(rates->value(QStringLiteral("OldValueTotal"))))
            value = total * equal / each;
    } else {
        total = 0;
    }
    return {fRateText(value), fRateText(total)};
}

TForm_Clr_RateForm::TForm_Clr_RateForm(int right, const QString &periodCaption, const QString &report,
                                       QWidget *parent)
    : TFormBase(parent), vRight(right), vReport(report)
{
    setLayoutDirection(Qt::RightToLeft);
    vLayout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar_Rates"));
    vLayout->addWidget(bar);
    vTop = new QHBoxLayout;
    vTop->addWidget(new QLabel(periodCaption, this));
    ComboBox_Rate = new QComboBox(this);
    ComboBox_Rate->setObjectName(QStringLiteral("ComboBox_Rate"));
    ComboBox_Rate->setMinimumWidth(200);
    for (const ClrRatePeriod &period : fClrRatePeriods())
        ComboBox_Rate->addItem(period.name, QVariantList{period.recNo, period.start, period.end});
    vTop->addWidget(ComboBox_Rate);
    vTop->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    Label_Start = new QLabel(this);
    vTop->addWidget(Label_Start);
    vTop->addWidget(new QLabel(QStringLiteral("تا :"), this));
    Label_End = new QLabel(this);
    vTop->addWidget(Label_End);
    vLayout->addLayout(vTop);
    ADO_Exportation = new DataSet(this);
    ADO_Exportation->setCachedUpdates(true);
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclRemoveItem = fAddAction("N1", QStringLiteral("حذف کالا از دوره"), [this] { N1Click(); });
    const auto print = [this](int mode) {
        // Printing asks the print right; the design is the template's own.
        if (mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
        pReportQuery(mode, vReport, windowTitle(), *ADO_Exportation);
    };
    AclPrinting = fAddAction("AclPrinting", QStringLiteral("چاپ"), [print] { print(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { pExport(); });
}

void TForm_Clr_RateForm::pExport()
{
    pExportList(this, ADO_Exportation, MyDBGrid_Exportation, vExportTitle, vExportTitle);
}

void TForm_Clr_RateForm::pAttachGrid(TMyDBGrid *grid, const QList<QWidget *> &browseControls)
{
    MyDBGrid_Exportation = grid;
    // A typed rate is saved as soon as its cell is left.
    connect(ADO_Exportation, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &at) {
        if (ADO_Exportation->state() != DataSet::State::Browse || vSavingCell || fOtherChange(at)) return;
        pSaveTypedRate();
    });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (ADO_Exportation->isOpen() && ADO_Exportation->state() != DataSet::State::Browse)
            ADO_Exportation->post();
    });
    findChild<QToolBar *>(QStringLiteral("ToolBar_Rates"))
        ->addActions({AclEdit, AclOk, AclUndo, AclImportFromExcel, AclRemoveItem, AclPrinting,
                      AclPrintPreview, AclPrintSetup, AclExportTo, AclFirst, AclBack, AclNext, AclLast,
                      AclExit});
    auto *menu = new QMenu(this);
    menu->addAction(AclRemoveItem);
    MyDBGrid_Exportation->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MyDBGrid_Exportation, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &at) {
        menu->popup(MyDBGrid_Exportation->viewport()->mapToGlobal(at));
    });
    addBrowseControls(browseControls);
    setDataSet(ADO_Exportation);
}

int TForm_Clr_RateForm::fRNPeriod() const
{
    return ComboBox_Rate->currentData().toList().value(0).toInt();
}

void TForm_Clr_RateForm::pShowPeriodDates()
{
    const QVariantList period = ComboBox_Rate->currentData().toList();
    Label_Start->setText(period.value(1).toString());
    Label_End->setText(period.value(2).toString());
}

void TForm_Clr_RateForm::pReopen()
{
    const int at = ADO_Exportation->isOpen() ? ADO_Exportation->recNo() : 0;
    {
        const QScopedValueRollback<bool> reading(vSavingCell, true);
        ADO_Exportation->close();
        ADO_Exportation->open();
    }
    if (at > 0) ADO_Exportation->setRecNo(qMin(at, ADO_Exportation->recordCount()));
    pSetEditing(fEditing());
}

void TForm_Clr_RateForm::AclEditExecute()
{
    if (ADO_Exportation->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), vRight)) return;
    pLock(false);
    pSetEditing(true);
}

void TForm_Clr_RateForm::AclOkExecute()
{
    if (ADO_Exportation->state() != DataSet::State::Browse) ADO_Exportation->post();
    pLock(true);
    pSetEditing(false);
}

void TForm_Clr_RateForm::AclUndoExecute()
{
    if (ADO_Exportation->state() != DataSet::State::Browse) ADO_Exportation->cancel();
    pLock(true);
    pReadRates();
}

void TForm_Clr_RateForm::pSaveTypedRate()
{
    const QScopedValueRollback<bool> saving(vSavingCell, true);
    const auto [value, total] = ClrRates::fTypedRates(ADO_Exportation);
    try {
        pSaveRates(ADO_Exportation->value(QStringLiteral("DRecNo")), value, total);
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
    }
    pReadRates();
}

void TForm_Clr_RateForm::N1Click()
{
    if (ADO_Exportation->isEmpty() || fAccessDenied(QStringLiteral("حذف کالا از دوره"), vRight)) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pRemoveItem(ADO_Exportation->value(QStringLiteral("RNObject")));
    } catch (const SqlError &error) {
        pMsgServerRefusal(error);
    }
    pReadRates();
}

TForm_Clr_StandardRate::TForm_Clr_StandardRate(QWidget *parent)
    : TForm_Clr_RateForm(1287, QStringLiteral("ورود نرخ :"), QStringLiteral("Rep_Clr_StandardRate"), parent)
{
    setObjectName(QStringLiteral("Form_Clr_StandardRate"));
    setWindowTitle(QStringLiteral("نرخ استاندارد و واقعي"));
    RadioButton_Standard = new QRadioButton(QStringLiteral("استاندارد"), this);
    RadioButton_Actual = new QRadioButton(QStringLiteral("واقعي"), this);
    RadioButton_Standard->setChecked(true);
    vTop->insertWidget(2, RadioButton_Standard);
    vTop->insertWidget(3, RadioButton_Actual);
    // The rates that cost accounting computed, offered only where that module is there.
    if (Registry::fHasHook(QStringLiteral("TForm_Cos_SetRateCostInCellar.pShow")))
        findChild<QToolBar *>(QStringLiteral("ToolBar_Rates"))
            ->addAction(
                fAddAction("AclCostTransfer", QStringLiteral("انتقال نرخ از سيستم بهاي تمام شده"), [this] {
                    Registry::fCallHook(
                        QStringLiteral("TForm_Cos_SetRateCostInCellar.pShow"),
                        {QVariant::fromValue<QObject *>(this), RadioButton_Standard->isChecked()});
                    pReadRates();
                }));
    vTop->addStretch();
    TMyDBGrid *grid = fListGrid(ADO_Exportation,
                                {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش اصلي")},
                                 {QStringLiteral("NameFormal"), QStringLiteral("واحد سنجش فرعي")},
                                 {QStringLiteral("NameReceipt"), QStringLiteral("روش قيمت گذاري")},
                                 {QStringLiteral("Value"), QStringLiteral("نرخ استاندارد (اصلی)")},
                                 {QStringLiteral("ValueTotal"), QStringLiteral("نرخ استاندارد (فرعی)")},
                                 {QStringLiteral("PriValue"), QStringLiteral("نرخ استاندارد (اصلي)")},
                                 {QStringLiteral("ForValue"), QStringLiteral("نرخ استاندارد (فرعي)")}},
                                this);
    grid->SetShowFilterBar(true);
    grid->SetOptions((grid->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn *column = grid->Columns().Items(i);
        column->SetReadOnly(i != 5 && i != 6);
        if (i >= 5) column->SetUseSaparator(true);
    }
    vLayout->addWidget(grid, 1);
    // Below the rates: the current rate's breakdown by cost type, and the cost types that accounts name.
    auto *below = new QHBoxLayout;
    ADO_Detail = new DataSet(this);
    MyDBGrid1 = fListGrid(ADO_Detail,
                          {{QStringLiteral("TypeName"), QStringLiteral("عنوان")},
                           {QStringLiteral("StandardAmount"), QStringLiteral("مبلغ استاندارد")},
                           {QStringLiteral("PriValue"), QStringLiteral("مقدار (اصلی)")},
                           {QStringLiteral("PriStandardRate"), QStringLiteral("نرخ استاندارد (اصلي)")},
                           {QStringLiteral("ForValue"), QStringLiteral("مقدار (فرعی)")},
                           {QStringLiteral("ForStandardRate"), QStringLiteral("نرخ استاندارد (فرعي)")},
                           {QStringLiteral("AcualAmount"), QStringLiteral("مبلغ واقعی")},
                           {QStringLiteral("PriActualRate"), QStringLiteral("نرخ واقعی (اصلي)")},
                           {QStringLiteral("ForActualRate"), QStringLiteral("نرخ وافعی (فرعي)")}},
                          this);
    MyDBGrid1->setObjectName(QStringLiteral("MyDBGrid1"));
    MyDBGrid1->setMaximumHeight(150);
    for (int i = 1; i < MyDBGrid1->Columns().Count(); ++i)
        MyDBGrid1->Columns().Items(i)->SetUseSaparator(true);
    below->addWidget(MyDBGrid1, 1);
    CostTypeCheckList = new QListWidget(this);
    CostTypeCheckList->setObjectName(QStringLiteral("CostTypeCheckList"));
    CostTypeCheckList->setMaximumSize(220, 150);
    try {
        for (const IdName &type : fClrUsedCostTypes()) {
            auto *item = new QListWidgetItem(type.name, CostTypeCheckList);
            item->setData(Qt::UserRole, type.key);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    below->addWidget(CostTypeCheckList);
    // The breakdown by the ticked cost types is cost accounting's, offered only where that module is there.
    if (Registry::fHasHook(QStringLiteral("TForm_Cos_SetRateCostInCellar.pCalcFactors"))) {
        auto *calc = new QToolButton(this);
        calc->setObjectName(QStringLiteral("BtnCalc"));
        calc->setDefaultAction(fAddAction("AclCalcFactors", QStringLiteral("محاسبه عوامل"), [this] {
            QVariantList types;
            for (int i = 0; i < CostTypeCheckList->count(); ++i)
                if (CostTypeCheckList->item(i)->checkState() == Qt::Checked)
                    types << CostTypeCheckList->item(i)->data(Qt::UserRole);
            Registry::fCallHook(QStringLiteral("TForm_Cos_SetRateCostInCellar.pCalcFactors"),
                                {QVariant::fromValue<QObject *>(this), fRNPeriod(), types});
            RefRecNo = -1;
            CADO_Exportation_Detail();
        }));
        below->addWidget(calc, 0, Qt::AlignTop);
    }
    vLayout->addLayout(below);
    connect(ADO_Exportation, &DataSet::currentChanged, this, [this] {
        CADO_Exportation_Detail();
        pSetCellEditing();
    });

    // The export's cross-tab: the item columns of the list, then four columns a period.
    ADO_Excel = new DataSet(this);
    MyDBGrid_Excel = new TMyDBGrid(this);
    MyDBGrid_Excel->setObjectName(QStringLiteral("MyDBGrid_Excel"));
    MyDBGrid_Excel->hide();
    for (int i = 0; i < 5; ++i) {
        TColumn *column = grid->Columns().Items(i);
        TForm_Main_ExportTo::pAddColumn(MyDBGrid_Excel, column->FieldName(), column->Title().Caption(), false,
                                        QString(), 0);
    }
    QVariantList periods;
    for (int n = 1; n <= ComboBox_Rate->count(); ++n) {
        const QString name = ComboBox_Rate->itemText(n - 1);
        periods << ComboBox_Rate->itemData(n - 1).toList().value(0);
        for (const auto &[field, caption] : {std::pair{"PriStandard", "استاندارد اصلی"},
                                             {"ForStandard", "استاندارد فرعی"},
                                             {"PriActual", "واقعی اصلی"},
                                             {"ForActual", "واقعی فرعی"}}) {
            const QString alias = QLatin1String(field) + QString::number(n);
            TForm_Main_ExportTo::pAddColumn(MyDBGrid_Excel, alias, QString::fromUtf8(caption), false, name,
                                            n);
        }
    }
    const SqlStatement workbook = fClrStandardRateWorkbook(periods);
    ADO_Excel->setSql(workbook.sql, workbook.values);
    MyDBGrid_Excel->SetDataSource(ADO_Excel);

    pAttachGrid(grid, {ComboBox_Rate, RadioButton_Standard, RadioButton_Actual});
    connect(ComboBox_Rate, &QComboBox::currentIndexChanged, this, [this] { ComboBox_RateChange(); });
    connect(RadioButton_Standard, &QRadioButton::toggled, this, [this] { ComboBox_RateChange(); });
    ComboBox_RateChange();
    CADO_Exportation_Detail();
    resize(1100, 640);
}

int TForm_Clr_StandardRate::fKind() const
{
    return RadioButton_Actual->isChecked() ? 2 : 1;
}

void TForm_Clr_StandardRate::ComboBox_RateChange()
{
    pShowPeriodDates();
    const bool actual = fKind() == 2;
    MyDBGrid_Exportation->Columns().Items(5)->Title().SetCaption(
        actual ? QStringLiteral("نرخ واقعی (اصلی)") : QStringLiteral("نرخ استاندارد (اصلی)"));
    MyDBGrid_Exportation->Columns().Items(6)->Title().SetCaption(
        actual ? QStringLiteral("نرخ واقعی (فرعی)") : QStringLiteral("نرخ استاندارد (فرعی)"));
    MyDBGrid_Exportation->Columns().Items(7)->SetVisible(actual);
    MyDBGrid_Exportation->Columns().Items(8)->SetVisible(actual);
    try {
        if (fRNPeriod() > 0) pClrConfirmStandardRates(fRNPeriod());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pReadRates();
}

void TForm_Clr_StandardRate::pReadRates()
{
    const SqlStatement rates = fClrStandardRateRows(fKind(), fRNPeriod());
    ADO_Exportation->setSql(rates.sql, rates.values);
    pReopen();
}

void TForm_Clr_StandardRate::pSetEditing(bool editing)
{
    vEditingRates = editing;
    pSetCellEditing();
    AclImportFromExcel->setEnabled(!editing && fRNPeriod() >= 0);
}

void TForm_Clr_StandardRate::pSaveRates(const QVariant &key, const QString &value, const QString &total)
{
    // The row as the list read it (the current one): the server refuses one changed since.
    pClrSaveStandardRate(key, fKind(), value, total, ADO_Exportation->value(RecordVersionColumn));
}

void TForm_Clr_StandardRate::pRemoveItem(const QVariant &object)
{
    pClrRemoveStandardRateItem(fRNPeriod(), object);
}

void TForm_Clr_StandardRate::AclImportFromExcelExecute()
{
    if (fAccessDenied(QStringLiteral("ورودي از اکسل"), 1287)) return;
    const ClrExcelImport::Columns columns{
        {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
        {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
        {QStringLiteral("PriStandardRate"), QStringLiteral("استاندارد اصلی")},
        {QStringLiteral("ForStandardRate"), QStringLiteral("استاندارد فرعی")},
        {QStringLiteral("PriActualRate"), QStringLiteral("واقعی اصلی")},
        {QStringLiteral("ForActualRate"), QStringLiteral("واقعی فرعی")}};
    const int period = fRNPeriod();
    ClrExcelImport::fRun(
        this, columns, QStringLiteral("نرخ استاندارد و واقعی"),
        [period](const QList<QVariantMap> &rows) { return fClrImportStandardRates(period, rows); }, 5,
        QString(), [this] { ShowHelpExcellFile(); }, ClrExcelImport::fRateTexts());
    pReadRates();
}

void TForm_Clr_StandardRate::pSetCellEditing()
{
    // A rate the stock card uses is not typed, nor a second unit's without a conversion.
    const bool row = ADO_Exportation->isOpen() && !ADO_Exportation->isEmpty();
    const bool locked = row && ADO_Exportation->value(QStringLiteral("Locked")).toBool();
    MyDBGrid_Exportation->SetReadOnly(!vEditingRates || locked);
    MyDBGrid_Exportation->Columns().Items(6)->SetReadOnly(
        !row || ADO_Exportation->value(QStringLiteral("Equal")).toDouble() <= 0);
}

void TForm_Clr_StandardRate::CADO_Exportation_Detail()
{
    // An empty list keeps the last breakdown (none at first, its columns shown).
    const bool row = ADO_Exportation->isOpen() && !ADO_Exportation->isEmpty();
    if (!row && ADO_Detail->isOpen()) return;
    const int key = row ? ADO_Exportation->value(QStringLiteral("DRecNo")).toInt() : 0;
    if (key == RefRecNo && ADO_Detail->isOpen()) return;
    RefRecNo = key;
    try {
        ADO_Detail->close();
        const SqlStatement detail = fClrStandardRateDetailRows(RefRecNo);
        ADO_Detail->setSql(detail.sql, detail.values);
        ADO_Detail->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Clr_StandardRate::fConfExport(TForm_Main_ExportTo &window)
{
    try {
        ADO_Excel->close();
        ADO_Excel->open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    // The items the list's filter shows, or all of them.
    if (ADO_Exportation->isOpen() && ADO_Exportation->isFiltered()) {
        QSet<int> shown;
        for (int i = 0; i < ADO_Exportation->recordCount(); ++i)
            shown.insert(ADO_Exportation->valueAt(i, QStringLiteral("RNObject")).toInt());
        const QStringList fields = ADO_Excel->fieldNames();
        qsizetype at = 0;
        while (at < fields.size() && fields.at(at).compare(u"RNObject", Qt::CaseInsensitive) != 0)
            ++at;
        ADO_Excel->setFilter(
            [at, shown](const QVariantList &row) { return shown.contains(row.value(at).toInt()); });
    } else {
        ADO_Excel->clearFilter();
    }
    window.AddFieldToLisBox(ADO_Excel, MyDBGrid_Excel, vExportTitle, vExportTitle);
    return true;
}

void TForm_Clr_StandardRate::pExport()
{
    if (!fExcelExportAllowed(this, vExportTitle)) return;
    TForm_Main_ExportTo window(this);
    if (fConfExport(window)) window.exec();
}

QString TForm_Clr_RateForm::fRateGuide(int titleRow, const QStringList &titles, const QString &fileName)
{
    const QString rule(49, u'-');
    QStringList types;
    for (qsizetype column = 0; column < titles.size(); ++column)
        types << (column < 2 ? QStringLiteral("رشته ای") : QStringLiteral("اعشاری"));
    return ClrExcelImport::fOpenTextGuide(
        {QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\""), QString(), QString(), rule,
         QStringLiteral("شماره سطر عناوین ستون ها : %1").arg(titleRow), rule,
         QStringLiteral("عنوان ستون ها : ") + titles.join(QStringLiteral(" ، ")), rule,
         QStringLiteral("نوع داده ستون ها : ") + types.join(QStringLiteral(" ، ")), rule,
         QStringLiteral("شماره اولین سطر داده ها : %1").arg(titleRow + 1), rule,
         QStringLiteral("تعداد ستون ها : %1").arg(titles.size())},
        fileName);
}

QString TForm_Clr_StandardRate::ShowHelpExcellFile()
{
    return fRateGuide(4,
                      {QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا"),
                       QStringLiteral("استاندارد اصلی"), QStringLiteral("استاندارد فرعی"),
                       QStringLiteral("واقعی اصلی"), QStringLiteral("واقعی فرعی")},
                      QStringLiteral("StandardRate.txt"));
}
