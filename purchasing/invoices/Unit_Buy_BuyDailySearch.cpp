#include "invoices/Unit_Buy_BuyDailySearch.h"

#include "Unit_Clr_Functions.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_DocumentLayout.h"
#include "documents/Unit_Sal_SaleDocumentList.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "items/Unit_Clr_ObjectBarCodeData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <memory>

namespace {
const char *FieldsProperty = "BuyInvoiceSearchFields";

struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The dialog's items, each under the name the list's search function knows it by.
QStringList pAddItems(TForm_Buy_BuyDailyDocuments *window, TForm_Main_Filter &filter)
{
    QStringList fields;
    const QString titles = QStringLiteral("رديف,کد,عنوان");
    const QString widths = QStringLiteral("0,80,200");
    const auto list = [&](const char *field, const QString &caption, const QString &table,
                          const QString &columns, const QString &term = {}, const QString &captions = {},
                          const QString &sizes = {}) {
        filter.pAddItemDBGrid(QLatin1String(field) + QStringLiteral(";RecNo"), caption, table, term, columns,
                              captions.isEmpty() ? titles : captions, sizes.isEmpty() ? widths : sizes);
        fields << QLatin1String(field);
    };
    const auto plain = [&](const char *field,
                           void (TForm_Main_Filter::*add)(const QString &, const QString &),
                           const QString &caption) {
        (filter.*add)(QLatin1String(field), caption);
        fields << QLatin1String(field);
    };
    plain("DocumentNo", &TForm_Main_Filter::pAddItemInt, QStringLiteral("شماره سند"));
    plain("DocumentDate", &TForm_Main_Filter::pAddItemDate, QStringLiteral("تاریخ سند"));
    filter.pAddItemCheck(QStringLiteral("IndexState"), QStringLiteral("وضعیت"),
                         QStringLiteral("موقت,تایید,قیمت گذاری,سند تکمیل نشده,سند حسابداری"),
                         QStringLiteral("1,2,3,4,5"));
    fields << QStringLiteral("IndexState");
    list("CellarKind", QStringLiteral("نوع انبار"), QStringLiteral("Tbl_Clr_DefineCellarKind"),
         QStringLiteral("RecNo,CodeKind,NameKind"));
    list("Cellar", QStringLiteral("انبار"), QStringLiteral("Tbl_Clr_DefineCellar"),
         QStringLiteral("RecNo,CodeCellar,NameCellar"));
    if (fHasFormal(window->vSettings))
        list("Formal", QStringLiteral("طرف مقابل"), QStringLiteral("View_Acc_ListFormal"),
             QStringLiteral("RecNo,CodeFormal,NameFormal"), fClrCounterpartsCondition());
    list("Object", QStringLiteral("کالا"), QStringLiteral("Tbl_Clr_DefineObject"),
         QStringLiteral("RecNo,CodeObject,NameObject"));
    list("BarCode", QStringLiteral("بارکد"), fClrBarcodePickerSource(QStringLiteral("A")),
         QStringLiteral("RecNo,BarCode,NameObject"), {}, QStringLiteral("ردیف,بارکد کالا,نام کالا"));
    list("Carrier", QStringLiteral("شرکت حمل کننده"), QStringLiteral("View_Acc_ListFormal"),
         QStringLiteral("RecNo,CodeFormal,NameFormal"), BuyDailyDocumentsData::fCarriersTerm());
    list("Driver", QStringLiteral("راننده"), QStringLiteral("View_Acc_DefineEmployee"),
         QStringLiteral("RecNo,FullName"), {}, QStringLiteral("رديف,عنوان"), QStringLiteral("0,280"));
    plain("ManifestNo", &TForm_Main_Filter::pAddItemStr, QStringLiteral("شماره بارنامه"));
    plain("NameCompany", &TForm_Main_Filter::pAddItemStr, QStringLiteral("(شرکت حمل کننده(متفرقه"));
    plain("NameEmployee", &TForm_Main_Filter::pAddItemStr, QStringLiteral("(راننده(متفرقه"));
    plain("WeighNo", &TForm_Main_Filter::pAddItemInt, QStringLiteral("شماره توزین"));
    plain("FullDes", &TForm_Main_Filter::pAddItemStr, QStringLiteral("توضیحات"));
    plain("Des", &TForm_Main_Filter::pAddItemStr, QStringLiteral("توضیحات ردیف"));
    plain("AdvertNo", &TForm_Main_Filter::pAddItemInt, QStringLiteral("(شماره سند(شماره عطف"));
    plain("NoDetection", &TForm_Main_Filter::pAddItemStr, QStringLiteral("شماره پیگیری"));
    plain("DateDetection", &TForm_Main_Filter::pAddItemDate, QStringLiteral("تاریخ پیگیری"));
    if (!window->CheckBox_Selected->isHidden()) {
        filter.pAddItemCheck(QStringLiteral("Selected"), QStringLiteral("انتخابی"),
                             QStringLiteral("انتخابی,غیر انتخابی"), QStringLiteral("1,0"));
        fields << QStringLiteral("Selected");
    }
    if (window->vSettings.CostCenter)
        list("CostCenter", QStringLiteral("مرکز مسئولیت"), QStringLiteral("Tbl_Acc_DefineCostCenter"),
             QStringLiteral("RecNo,CodeCostCenter,NameCostCenter"));
    if (window->vSettings.Project)
        list("Project", QStringLiteral("فعالیت"), QStringLiteral("Tbl_Acc_DefineProject"),
             QStringLiteral("RecNo,CodeProject,NameProject"));
    return fields;
}

void pAttachSearch(TForm_Buy_BuyDailyDocuments *window)
{
    QAction *search = fAddInvoiceAction(window, "AclFilter", QStringLiteral("جستجوي پيشرفته"),
                                        BuyInvoiceSearch::AclFilterExecute);
    QAction *exportTo = fAddInvoiceAction(window, "AclExportTo", QStringLiteral("خروجي به"),
                                          BuyInvoiceSearch::AclExportToExecute);
    exportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    if (QToolBar *bar = window->findChild<QToolBar *>()) bar->addActions({search, exportTo});
    const auto manage = [window, search] { search->setEnabled(!window->fEditing()); };
    QObject::connect(window->AclOk, &QAction::enabledChanged, search, manage);
    manage();
}
} // namespace

TForm_Main_Filter *BuyInvoiceSearch::fFilter(TForm_Buy_BuyDailyDocuments *window)
{
    if (auto *filter = window->findChild<TForm_Main_Filter *>(QStringLiteral("Form_Main_Filter")))
        return filter;
    auto *filter = new TForm_Main_Filter(window);
    filter->setObjectName(QStringLiteral("Form_Main_Filter"));
    filter->setProperty(FieldsProperty, pAddItems(window, *filter));
    return filter;
}

QStringList BuyInvoiceSearch::fFields(TForm_Buy_BuyDailyDocuments *window)
{
    return fFilter(window)->property(FieldsProperty).toStringList();
}

QString BuyInvoiceSearch::fFilterJson(TForm_Buy_BuyDailyDocuments *window)
{
    return TSal_SaleDocumentList::fFilterJson(*fFilter(window), fFields(window));
}

void BuyInvoiceSearch::AclFilterExecute(TForm_Buy_BuyDailyDocuments *window)
{
    if (window->fEditing()) return;
    try {
        TForm_Main_Filter *filter = fFilter(window);
        if (filter->exec() != QDialog::Accepted) return;
        window->vFilterJson = fFilterJson(window);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    window->CADO_HeadDocument();
    window->vTag = window->ADO_HeadDocument.isEmpty() ? 0 : 1;
    if (window->PageControl_Main->currentWidget() == window->TabSheet_Detail) window->AclSearchExecute();
}

QString BuyInvoiceSearch::fExportTitle(TForm_Buy_BuyDailyDocuments *window)
{
    QStringList parts{QStringLiteral("شماره سند : ") + window->MyEdit_DocumentNo->text(),
                      QStringLiteral("تـاريـخ سند : ") + window->MyEdit_DocumentDate->text()};
    if (fHasFormal(window->vSettings))
        parts << window->Label_NameFormal->text() + window->MyEdit_NameFormal->text();
    return parts.join(QStringLiteral(" / "));
}

void BuyInvoiceSearch::AclExportToExecute(TForm_Buy_BuyDailyDocuments *window)
{
    WaitCursor wait;
    if (window->PageControl_Main->currentWidget() != window->TabSheet_Detail) {
        const QString title = QStringLiteral("لیست ") + window->windowTitle();
        pExportList(window, &window->ADO_HeadDocument, window->MyDBGrid_ListDocument, title, title);
        return;
    }
    try {
        RowsExport rows = fRowsExport(window);
        pExportList(window, rows.data.get(), rows.grid.get(), rows.title, rows.sheet);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

BuyInvoiceSearch::RowsExport BuyInvoiceSearch::fRowsExport(TForm_Buy_BuyDailyDocuments *window)
{
    // The invoice's stored rows, not what is being typed; none when no invoice is shown.
    const int recNo = window->vTag == 1 && !window->ADO_HeadDocument.isEmpty()
                          ? window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt()
                          : 0;
    RowsExport out;
    out.title = fExportTitle(window);
    out.sheet = window->windowTitle();
    out.data = std::make_unique<DataSet>(nullptr, Connection::Main);
    const SqlStatement rows = BuyDailyDocumentsData::fExportRows(recNo);
    out.data->setSql(rows.sql, rows.values);
    out.data->open();
    const bool amounts = BuyDailyDocumentsData::fShowsPrices();
    const ClrKindSettings &kind = window->vSettings;
    out.grid = std::make_unique<TMyDBGrid>();
    out.grid->setObjectName(QStringLiteral("MyDBGrid_ExportTo"));
    TMyDBGrid *grid = out.grid.get();
    const auto column = [grid](const char *field, const QString &caption, bool shown = true) {
        if (shown) TForm_Main_ExportTo::pAddColumn(grid, QLatin1String(field), caption, false, {}, 0);
    };
    column("Row", QStringLiteral("رديف"));
    column("NameKindOf", QStringLiteral("نوع خرید"));
    column("AdvertNo", QStringLiteral("عطف"));
    column("BarCode", QStringLiteral("بارکد"));
    column("CodeObject", QStringLiteral("کد کالا"));
    column("NameObject", QStringLiteral("نام کالا"));
    column("NameScruple", QStringLiteral("واحد سنجش"));
    column("Value", QStringLiteral("مقدار"));
    column("Rate", QStringLiteral("نرخ فاکتور"), amounts);
    column("TotFactor", QStringLiteral("مبلغ فاکتور"), amounts);
    column("Other", QStringLiteral("سایر هزینه "), amounts);
    column("RialDiscount", QStringLiteral("تخفیف"), amounts);
    column("SumTot", QStringLiteral("بهای تمام شده خرید"), amounts);
    column("RialTax", QStringLiteral("مالیات ارزش افزوده"), amounts);
    column("SumTotTot", QStringLiteral("جمع کل"), amounts);
    column("vCodeFormal", QStringLiteral("طرف مقابل"), kind.RowFormal);
    column("CodeCostCenter", QStringLiteral("کد مرکز هزينه"), kind.RowCostCenter);
    column("CodeProject", QStringLiteral("کد فعالیت"), kind.RowProject);
    column("Des", QStringLiteral("توضيحات"));
    out.grid->SetDataSource(out.data.get());
    return out;
}

void pRegisterBuyInvoiceSearchForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttachSearch(window);
                                return QVariant();
                            });
}
