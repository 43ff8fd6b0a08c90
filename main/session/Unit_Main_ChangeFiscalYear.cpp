#include "session/Unit_Main_ChangeFiscalYear.h"
#include "forms/Unit_Application.h"

#include "controls/MyControlExit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString FiscalYearRecNoKey = QStringLiteral("FiscalYearRecNo");
const QString SaveLastFiscalYearKey = QStringLiteral("SaveLastFiscalYear");

// The tables whose rows use a fiscal year, per module, in the order the refusal names them.
struct YearUse
{
    int module;
    const char *name;
    bool ModuleSwitches::*shown; // asked only with the module on; null: always
    QStringList tables;
};

const QList<YearUse> &yearUses()
{
    static const QList<YearUse> uses{
        {2, "حسابداري", nullptr, {"Tbl_Acc_HeadDocumentAccounting"}},
        {6,
         "فروش و حسابداري فروش",
         &ModuleSwitches::ShowSale,
         {"Sal.Tbl_HeadDocument", "Sal.Tbl_StoreSal", "Sal.Tbl_HeadSalePrice", "Sal.Tbl_HeadCommission"}},
        {3, "حقوق و دستمزد", &ModuleSwitches::ShowSalaryFee, {"Tbl_Fee_MonthFee"}},
        {7,
         "اموال و دارايي ثابت",
         &ModuleSwitches::ShowAsset,
         {"Tbl_Ass_HeadModify", "Tbl_Ass_HeadExport", "Tbl_Ass_HeadAsset"}},
        {5,
         "انبار و حسابداري انبار",
         &ModuleSwitches::ShowCellar,
         {"Tbl_Clr_HeadDocument", "Tbl_Clr_PeriodInventory", "Tbl_Clr_StandardPeriod", "Clr.Tbl_HeadOrderBuy",
          "Clr.Tbl_HeadWeight"}},
        {1,
         "خزانه داري",
         &ModuleSwitches::ShowExchange,
         {"Tbl_Exr_HeadDocument", "Tbl_Exr_HeadDocuments", "Tbl_Exr_HeadInvoice", "Tbl_Exr_HeadVariance"}},
    };
    return uses;
}

FiscalYearRow fCurrentRow(const DataSet &years)
{
    return {years.value(QStringLiteral("RecNo")).toInt(), years.asString(QStringLiteral("FiscalYear")),
            years.asString(QStringLiteral("StartFiscalYear")),
            years.asString(QStringLiteral("EndFiscalYear"))};
}
} // namespace

TFiscalYearNotifier &TFiscalYearNotifier::Instance()
{
    static TFiscalYearNotifier notifier;
    return notifier;
}

QString fFiscalYearCaption(const QString &name)
{
    return QStringLiteral("سال مالی انتخابی : ") + name;
}

void pChangeFiscalYear(const FiscalYearRow &year)
{
    Session.FiscalYearName = year.FiscalYear;
    Session.FiscalYearNo = year.RecNo;
    Session.FiscalYearStart = year.StartFiscalYear;
    Session.FiscalYearEnd = year.EndFiscalYear;
    Q_EMIT TFiscalYearNotifier::Instance().FiscalYearChanged(year);
}

void pWriteFiscalYearChoice(int recNo, bool saveLastFiscalYear)
{
    UserDefaultsSettings settings;
    settings.setValue(FiscalYearRecNoKey, recNo);
    settings.setValue(SaveLastFiscalYearKey, saveLastFiscalYear);
}

bool fSaveLastFiscalYear()
{
    return fUserDefaultSwitch(SaveLastFiscalYearKey);
}

TForm_Main_ChangeFiscalYear::TForm_Main_ChangeFiscalYear(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_ChangeFiscalYear"));
    setWindowTitle(QStringLiteral("سالهاي مالي"));
    setLayoutDirection(Qt::RightToLeft);
    // Leaving the form is never leaving an unsaved edit.
    findChild<TMyControlExit *>()->AclOk = nullptr;
    // Only choosing, deleting and leaving: no record of its own to add or edit.
    for (QAction *unused : {AclNew, AclEdit, AclUndo, AclPrinting})
        unused->setEnabled(false);

    DBLookupComboBox_FiscalYear = new QComboBox(this);
    DBLookupComboBox_FiscalYear->setObjectName(QStringLiteral("DBLookupComboBox_FiscalYear"));
    DBLookupComboBox_FiscalYear->setMaxVisibleItems(10);
    Label_StartFiscalYear = new QLabel(this);
    Label_StartFiscalYear->setObjectName(QStringLiteral("Label_StartFiscalYear"));
    Label_EndFiscalYear = new QLabel(this);
    Label_EndFiscalYear->setObjectName(QStringLiteral("Label_EndFiscalYear"));
    CheckBox_SaveLastFiscalYear = new QCheckBox(QStringLiteral("ذخيره آخرين سال مالي استفاده شده"), this);
    CheckBox_SaveLastFiscalYear->setObjectName(QStringLiteral("CheckBox_SaveLastFiscalYear"));

    AclHelp = new QAction(QStringLiteral("راهنما"), this);
    AclHelp->setObjectName(QStringLiteral("AclHelp"));
    AclHelp->setShortcut(Qt::Key_F1);
    addAction(AclHelp);
    connect(AclHelp, &QAction::triggered, this, [this] { AclHelpExecute(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclExit, AclHelp});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("انتخاب سال مالي"), DBLookupComboBox_FiscalYear);
    fields->addRow(QStringLiteral("شروع"), Label_StartFiscalYear);
    fields->addRow(QStringLiteral("پايان"), Label_EndFiscalYear);
    fields->addRow(CheckBox_SaveLastFiscalYear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);

    connect(DBLookupComboBox_FiscalYear, &QComboBox::activated, this, [this](int row) {
        DM_Main().ADO_DefineFiscalYear.setRecNo(row + 1);
        DBLookupComboBox_FiscalYearClick();
    });
    AclFormInitExecute();
}

void TForm_Main_ChangeFiscalYear::ShowForm()
{
    TForm_Main_ChangeFiscalYear form(QApplication::activeWindow());
    fShowFormModal(form);
}

void TForm_Main_ChangeFiscalYear::AclFormInitExecute()
{
    DataSet &years = DM_Main().ADO_DefineFiscalYear;
    DM_Main().CADO_DefineFiscalYear();
    if (years.isOpen()) {
        DBLookupComboBox_FiscalYear->setModel(&years);
        DBLookupComboBox_FiscalYear->setModelColumn(years.fieldIndex(QStringLiteral("FiscalYear")));
        years.locate({QStringLiteral("RecNo")}, {Session.FiscalYearNo});
    }
    DBLookupComboBox_FiscalYearClick();
    CheckBox_SaveLastFiscalYear->setChecked(fSaveLastFiscalYear());
    pLocalizeForm(this);
}

void TForm_Main_ChangeFiscalYear::DBLookupComboBox_FiscalYearClick()
{
    const DataSet &years = DM_Main().ADO_DefineFiscalYear;
    const bool empty = !years.isOpen() || years.isEmpty();
    DBLookupComboBox_FiscalYear->setCurrentIndex(empty ? -1 : years.recNo() - 1);
    Label_StartFiscalYear->setText(empty ? QString() : years.asString(QStringLiteral("StartFiscalYear")));
    Label_EndFiscalYear->setText(empty ? QString() : years.asString(QStringLiteral("EndFiscalYear")));
    pEnableActions();
}

void TForm_Main_ChangeFiscalYear::pEnableActions()
{
    const DataSet &years = DM_Main().ADO_DefineFiscalYear;
    const bool hasYear = years.isOpen() && !years.isEmpty();
    AclOk->setEnabled(hasYear);
    AclDelete->setEnabled(hasYear);
}

void TForm_Main_ChangeFiscalYear::AclOkExecute()
{
    const DataSet &years = DM_Main().ADO_DefineFiscalYear;
    if (!years.isOpen() || years.isEmpty()) return;
    const FiscalYearRow year = fCurrentRow(years);
    pWriteFiscalYearChoice(year.RecNo, CheckBox_SaveLastFiscalYear->isChecked());
    pChangeFiscalYear(year);
    // The budget module picks the budget period of the new year.
    if (Session.ModuleFlags.ShowBudget)
        Registry::fCallHook(QStringLiteral("TForm_Bud_Main.pActiveBudget"), {Session.FiscalYearStart});
    pBalloonChanged(QStringLiteral("سال مالي"));
    accept();
}

QStringList TForm_Main_ChangeFiscalYear::fModulesUsing(const QString &start) const
{
    QStringList parts;
    QVariantList values;
    QList<const YearUse *> asked;
    for (const YearUse &use : yearUses()) {
        if (use.shown && !(Session.ModuleFlags.*use.shown)) continue;
        asked << &use;
        for (const QString &table : use.tables) {
            // Warehouse documents of kinds the user may not read, and payslips the user may not read,
            // count too: asked of the server.
            const QString probe =
                table == QLatin1String("Tbl_Clr_HeadDocument")
                    ? QStringLiteral("WHERE Clr.Fun_DocumentsExist(?, ?, NULL)")
                : table == QLatin1String("Tbl_Fee_MonthFee")
                    ? QStringLiteral("WHERE dbo.Fun_Fee_PayslipsExist(?, ?)")
                    : QStringLiteral("FROM %1 WHERE Company = ? AND FiscalYear = ? LIMIT 1").arg(table);
            parts << QStringLiteral("(SELECT %1 AS val, %2 AS pos %3)")
                         .arg(use.module)
                         .arg(parts.size())
                         .arg(probe);
            values << Session.CompanyCode << start;
        }
    }
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT val FROM (%1) used GROUP BY val ORDER BY min(pos)")
                                 .arg(parts.join(QStringLiteral(" UNION ALL "))),
                             values);
    QStringList names;
    while (q.next())
        for (const YearUse *use : asked)
            if (use->module == q.value(0).toInt()) names << QString::fromUtf8(use->name);
    return names;
}

void TForm_Main_ChangeFiscalYear::AclDeleteExecute()
{
    if (fAccessDenied(QStringLiteral("حذف"), 475, 0, true)) return;
    DataSet &years = DM_Main().ADO_DefineFiscalYear;
    if (!years.isOpen() || years.isEmpty()) return;
    const QString start = Label_StartFiscalYear->text();
    const QStringList modules = fModulesUsing(start);
    if (!modules.isEmpty()) {
        QString text = QStringLiteral("سال مالی انتخابی در سیستم(های)");
        for (const QString &module : modules)
            text += QStringLiteral(" \"") + module + QStringLiteral("\" ");
        pMsgError(text + QStringLiteral("استفاده شده است و قابل حذف نمی باشد"));
        return;
    }
    if (start == Session.FiscalYearStart) {
        pMsgError(QStringLiteral("سال مالی انتخاب شده سال مالی فعال می باشد."));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    fInTransaction([&years] { years.deleteRecord(); });
    DBLookupComboBox_FiscalYearClick();
}

void TForm_Main_ChangeFiscalYear::AclHelpExecute()
{
    pShowHelp({}, QStringLiteral("Main"));
}

void TForm_Main_ChangeFiscalYear::pRegister()
{
    Registry::pRegisterForm(QStringLiteral("TForm_Main_ChangeFiscalYear"), [](QWidget *owner) {
        auto *form = new TForm_Main_ChangeFiscalYear(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Main_ChangeFiscalYear.ShowForm"), [](const QVariantList &) {
        TForm_Main_ChangeFiscalYear::ShowForm();
        return QVariant();
    });
}
