#include "session/Unit_Main_PrintSetup.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEditor.h"
#include "session/Unit_DM_Main.h"
#include "text/Unit_Text.h"

#include <QComboBox>
#include <QFileInfo>
#include <QToolBar>
#include <utility>

namespace {

// The modules that register a template name's reports, by the word in the name.
const QList<QPair<QString, QString>> ModulesByNameWord{
    {QStringLiteral("_Exr_"), QStringLiteral("TForm_Exr_Main")},
    {QStringLiteral("_Acc_"), QStringLiteral("TForm_Acc_Main")},
    {QStringLiteral("_Arm_"), QStringLiteral("TForm_Acc_Main")},
    {QStringLiteral("_Fee_"), QStringLiteral("TForm_Fee_Main")},
    {QStringLiteral("_Clr_"), QStringLiteral("TForm_Clr_Main")},
    {QStringLiteral("_Sal_"), QStringLiteral("TForm_Sal_Main")},
    {QStringLiteral("_Store_"), QStringLiteral("TForm_Sal_Main")},
    {QStringLiteral("_Buy_"), QStringLiteral("TForm_Buy_Main")},
    {QStringLiteral("_Ass_"), QStringLiteral("TForm_Ass_Main")},
    {QStringLiteral("_Cos_"), QStringLiteral("TForm_Cos_Main")},
    {QStringLiteral("_Por_"), QStringLiteral("TForm_Por_Main")}};

// The module main form that fills the reports of a print code; empty for none.
QString fPrintModule(int code)
{
    if (code >= 200 && code <= 399) return QStringLiteral("TForm_Exr_Main");
    if (code >= 400 && code <= 599) return QStringLiteral("TForm_Acc_Main");
    if (code >= 600 && code <= 799) return QStringLiteral("TForm_Fee_Main");
    if (code >= 1000 && code <= 1199) return QStringLiteral("TForm_Clr_Main");
    if (code >= 2200 && code <= 2299) return QStringLiteral("TForm_Buy_Main");
    if (code >= 3000 && code <= 3499) return QStringLiteral("TForm_Sal_Main");
    if (code >= 3500 && code <= 3999) return QStringLiteral("TForm_Ass_Main");
    if (code >= 4100 && code <= 4199) return QStringLiteral("TForm_Por_Main");
    return {};
}

bool fLocateForm(const QString &formName)
{
    DataSet &list = DM_Main().ADO_PrintManagement;
    return list.isOpen() && list.locate({QStringLiteral("FormName")}, {formName});
}

enum class ReportAction
{
    Design,
    Preview,
    Print
};

void pReport(ReportAction action, const QString &formName, const QString &caption, const DataSet &first,
             const DataSet *second, const QString &templateFile = {})
{
    TForm_Main_PrintSetup form;
    form.vTemplateFile = templateFile;
    form.FormInit(formName, caption, &first, second);
    switch (action) {
    case ReportAction::Design:
        form.AclDesign->trigger();
        break;
    case ReportAction::Preview:
        form.AclPrint->trigger();
        break;
    case ReportAction::Print:
        form.AclPrinting->trigger();
        break;
    }
}

} // namespace

TForm_Main_PrintSetup::TForm_Main_PrintSetup(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_PrintSetup"));
    setWindowTitle(QStringLiteral("تنظيمات چاپ"));
    ComboBox_SelectReport = new QComboBox(this);
    ComboBox_SelectReport->setObjectName(QStringLiteral("ComboBox_SelectReport"));
    Label_Code = new QLabel(this);
    Label_Code->setObjectName(QStringLiteral("Label_Code"));
    Label_Code->hide();
    StatusBar = new QLabel(this);

    AclDesign = new QAction(QStringLiteral("طراحي"), this);
    AclPrint = new QAction(QStringLiteral("چاپ"), this);
    AclPrinting->setText(QStringLiteral("فرستادن به چاپگر"));
    AclPrinting->setToolTip(AclPrinting->text());
    connect(AclDesign, &QAction::triggered, this, &TForm_Main_PrintSetup::AclDesignExecute);
    connect(AclPrint, &QAction::triggered, this, &TForm_Main_PrintSetup::AclPrintExecute);

    auto *tools = new QToolBar(this);
    tools->addActions({AclDesign, AclPrint, AclPrinting, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(ComboBox_SelectReport);
    layout->addWidget(StatusBar);
    DM_Main().CADO_PrintManagement();
}

void TForm_Main_PrintSetup::FormInit(const QString &formName, const QString &formCaption,
                                     const DataSet *first, const DataSet *second)
{
    vFirst = first;
    frxReport_ShowModal.setDataSet(ReportDataSetFirst, first);
    frxReport_ShowModal.setDataSet(ReportDataSetSecond, second);
    NameForm = formName;
    frxReport_ShowModal.setCaption(formCaption);
    StatusBar->setText(QStringLiteral("لیست گزارشات مربوط به : ") + formCaption);
    AclLoadFileExecute();
}

void TForm_Main_PrintSetup::AclLoadFileExecute()
{
    ComboBox_SelectReport->clear();
    Label_Code->clear();
    if (!fLocateForm(NameForm)) {
        for (const auto &[word, module] : ModulesByNameWord)
            if (NameForm.contains(word)) Registry::fCallHook(module + QStringLiteral(".ConfigPrintTable"));
        if (!DM_Main().CADO_PrintManagement() || !fLocateForm(NameForm)) return;
    }
    const int code = DM_Main().ADO_PrintManagement.value(QStringLiteral("Code")).toInt();
    Label_Code->setText(QString::number(code));
    DataSet &templates = DM_Main().ADO_DetailPrintManagement;
    if (!DM_Main().CADO_DetailPrintManagement(code)) return;
    int selected = -1;
    for (int row = 0; row < templates.rowCount(); ++row) {
        ComboBox_SelectReport->addItem(templates.valueAt(row, QStringLiteral("Des")).toString());
        if (templates.valueAt(row, QStringLiteral("PrintDefault")).toInt() == 1) selected = row;
    }
    ComboBox_SelectReport->setCurrentIndex(selected);
}

bool TForm_Main_PrintSetup::OpenFile()
{
    // Templates come only from the templates folder: a stored path counts by its file name alone, and
    // a template without a file of its own is the one named after it.
    const QString ownFile = fReportFilePath(NameForm + QStringLiteral(".fr3"));
    QString path = ownFile;
    if (!vTemplateFile.trimmed().isEmpty()) {
        path = fReportFilePath(vTemplateFile.trimmed());
        if (!QFileInfo(path).isFile()) {
            pMsgError(QStringLiteral("مسیر فایل چاپ قابل دسترسی نمی باشد."));
            return false;
        }
    } else if (ComboBox_SelectReport->count() > 0) {
        const int selected = ComboBox_SelectReport->currentIndex();
        if (selected < 0) {
            pMsgError(QStringLiteral("فرم چاپ مورد نظر را انتخاب کنید."));
            return false;
        }
        path = fReportFilePath(
            DM_Main().ADO_DetailPrintManagement.valueAt(selected, QStringLiteral("PathFile")).toString());
        if (!QFileInfo(path).isFile()) path = ownFile;
    }
    QString error;
    if (!QFileInfo(path).isFile() || !frxReport_ShowModal.loadTemplate(QFileInfo(path).fileName(), &error)) {
        pMsgError(QStringLiteral("فایل چاپ \"%1\" وجود ندارد و یا قابل دسترسی نمی باشد.").arg(fLtr(path)));
        return false;
    }
    return true;
}

void TForm_Main_PrintSetup::CallFunction(const DataSet *reportDataSet)
{
    const int code = Label_Code->text().toInt();
    if (code >= 0 && code <= 199) {
        pMainConfingPrint(frxReport_ShowModal);
        return;
    }
    const QString module = fPrintModule(code);
    if (module.isEmpty()) return;
    QVariantList arguments{QVariant::fromValue(&frxReport_ShowModal), Label_Code->text()};
    if (module == QLatin1String("TForm_Fee_Main")) arguments << QVariant::fromValue(reportDataSet);
    Registry::fCallHook(module + QStringLiteral(".ConfingPrint"), arguments);
}

void TForm_Main_PrintSetup::AclDesignExecute()
{
    if (OpenFile()) pDesignReport(frxReport_ShowModal.fileName(), this);
}

void TForm_Main_PrintSetup::AclPrintExecute()
{
    if (!OpenFile()) return;
    CallFunction(vFirst);
    frxReport_ShowModal.preview(this);
}

void TForm_Main_PrintSetup::AclPrintingExecute()
{
    if (!OpenFile()) return;
    CallFunction(nullptr);
    frxReport_ShowModal.print(this);
}

void pMainConfingPrint(ReportEngine &report)
{
    fReportMemoText(report, QStringLiteral("Memo_CompanyName"), Session.CompanyTitle);
    fReportMemoText(report, QStringLiteral("Memo_DayDate"),
                    Session.ReportLanguage == 2 ? Session.TodayGregorian : Session.TodaySolar);
}

void pReportDesignQuery(const QString &formName, const QString &caption, const DataSet &query)
{
    pReport(ReportAction::Design, formName, caption, query, nullptr);
}

void pReportDesignTable(const QString &formName, const QString &caption, const DataSet &table)
{
    pReport(ReportAction::Design, formName, caption, table, nullptr);
}

void pReportDesignTables(const QString &formName, const QString &caption, const DataSet &first,
                         const DataSet &second)
{
    pReport(ReportAction::Design, formName, caption, first, &second);
}

void pReportDesignQueries(const QString &formName, const QString &caption, const DataSet &first,
                          const DataSet &second)
{
    pReport(ReportAction::Design, formName, caption, first, &second);
}

void pReportDesignCDS(const QString &formName, const QString &caption, const DataSet &clientDataSet)
{
    pReport(ReportAction::Design, formName, caption, clientDataSet, nullptr);
}

void pReportPreviewQuery(const QString &formName, const DataSet &query)
{
    pReport(ReportAction::Preview, formName, {}, query, nullptr);
}

void pReportPreviewTable(const QString &formName, const DataSet &table)
{
    pReport(ReportAction::Preview, formName, {}, table, nullptr);
}

void pReportPreviewTables(const QString &formName, const DataSet &first, const DataSet &second)
{
    pReport(ReportAction::Preview, formName, {}, first, &second);
}

void pReportPreviewQueries(const QString &formName, const DataSet &first, const DataSet &second)
{
    pReport(ReportAction::Preview, formName, {}, first, &second);
}

void pReportPreviewCDS(const QString &formName, const DataSet &clientDataSet)
{
    pReport(ReportAction::Preview, formName, {}, clientDataSet, nullptr);
}

void pReportPreviewCDSs(const QString &formName, const DataSet &first, const DataSet &second)
{
    pReport(ReportAction::Preview, formName, {}, first, &second);
}

void pReportPrintQuery(const QString &formName, const DataSet &query)
{
    pReport(ReportAction::Print, formName, {}, query, nullptr);
}

void pReportQuery(int mode, const QString &formName, const QString &caption, const DataSet &query)
{
    if (mode == 1)
        pReportPrintQuery(formName, query);
    else if (mode == 3)
        pReportDesignQuery(formName, caption, query);
    else
        pReportPreviewQuery(formName, query);
}

void pReportPrintTable(const QString &formName, const DataSet &table)
{
    pReport(ReportAction::Print, formName, {}, table, nullptr);
}

void pReportPrintTables(const QString &formName, const DataSet &first, const DataSet &second)
{
    pReport(ReportAction::Print, formName, {}, first, &second);
}

void pReportPrintQueries(const QString &formName, const DataSet &first, const DataSet &second)
{
    pReport(ReportAction::Print, formName, {}, first, &second);
}

void pReportPrintCDS(const QString &formName, const DataSet &clientDataSet)
{
    pReport(ReportAction::Print, formName, {}, clientDataSet, nullptr);
}

void pRegisterPrintHooks()
{
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    // The one- and two-data-set forms of each action; a missing data set prints nothing.
    const auto hook = [](ReportAction action, bool withCaption) {
        return [action, withCaption](const QVariantList &arguments) {
            const int first = withCaption ? 2 : 1;
            const auto *data = arguments.value(first).value<const DataSet *>();
            if (data)
                pReport(action, arguments.value(0).toString(),
                        withCaption ? arguments.value(1).toString() : QString(), *data,
                        arguments.value(first + 1).value<const DataSet *>(),
                        arguments.value(first + 2).toString());
            return QVariant();
        };
    };
    for (const char *name : {"pReportDesignQuery", "pReportDesignTable", "pReportDesignTables",
                             "pReportDesignQueries", "pReportDesignCDS"})
        Registry::pRegisterHook(QLatin1String(name), hook(ReportAction::Design, true));
    for (const char *name : {"pReportPreviewQuery", "pReportPreviewTable", "pReportPreviewTables",
                             "pReportPreviewQueries", "pReportPreviewCDS", "pReportPreviewCDSs"})
        Registry::pRegisterHook(QLatin1String(name), hook(ReportAction::Preview, false));
    for (const char *name : {"pReportPrintQuery", "pReportPrintTable", "pReportPrintTables",
                             "pReportPrintQueries", "pReportPrintCDS"})
        Registry::pRegisterHook(QLatin1String(name), hook(ReportAction::Print, false));
}

void pReportRows(QWidget *form, int mode, const QString &templateName, const QString &logText,
                 const QString &sql, const QVariantList &values, bool checkRight)
{
    if (checkRight && mode != 3 && fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pControlUsers(form, TOperationType::OpPrintReport, 0, {}, {}, logText);
    DataSet rows;
    rows.setSql(sql, values);
    try {
        rows.open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    pReportQuery(mode, templateName, form->windowTitle(), rows);
}
