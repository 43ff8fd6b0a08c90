#include "documents/Unit_Sal_SaleDocumentList.h"

#include "Unit_Sal_Settings.h"
#include "documents/Unit_Sal_SaleDocumentWindowData.h"
#include "documents/Unit_Sal_SalePrints.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_ObjectBarCodeData.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "trade/Unit_Sal_TradeRowRules.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QScrollBar>
#include <QWidget>

namespace {
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// The rows' columns that hold prices or amounts.
bool fAmountField(const QString &field)
{
    return fTradeAmountColumn(fTradeColumnOfField(field));
}

QJsonValue fJsonValue(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? QJsonValue(value.toString()) : QJsonValue();
}
} // namespace

TSal_SaleDocumentList::TSal_SaleDocumentList(QWidget *window, DataSet *list, TMyDBGrid *listGrid,
                                             DataSet *rows, TMyDBGrid *rowsGrid, Context context)
    : QObject(window), vWindow(window), vList(list), vListGrid(listGrid), vRows(rows), vRowsGrid(rowsGrid),
      vContext(std::move(context))
{
    AclFilter = new QAction(QStringLiteral("جستجوي پيشرفته"), window);
    AclFilter->setObjectName(QStringLiteral("AclFilter"));
    connect(AclFilter, &QAction::triggered, this, [this] { AclFilterExecute(); });
    AclExportTo = new QAction(QStringLiteral("ارسال به اکسل"), window);
    AclExportTo->setObjectName(QStringLiteral("AclExportTo"));
    connect(AclExportTo, &QAction::triggered, this, [this] { AclExportToExecute(); });
    // The Excel button's menu: the plain export (the button's own click), the document's goods and
    // services, the sale list.
    PopupMenu_Excel = new QMenu(window);
    PopupMenu_Excel->setObjectName(QStringLiteral("PopupMenu_Excel"));
    PopupMenu_Excel->setLayoutDirection(Qt::RightToLeft);
    connect(PopupMenu_Excel->addAction(QStringLiteral("عادی")), &QAction::triggered, this,
            [this] { AclExportToExecute(); });
    AclExportGoods = PopupMenu_Excel->addAction(QStringLiteral("خدمات - کالا"));
    AclExportGoods->setObjectName(QStringLiteral("MenuItem10"));
    connect(AclExportGoods, &QAction::triggered, this, [this] { AclExportGoodsExecute(); });
    AclExportSaleList = PopupMenu_Excel->addAction(QStringLiteral("لیست فروش"));
    AclExportSaleList->setObjectName(QStringLiteral("N7"));
    connect(AclExportSaleList, &QAction::triggered, this, [this] { AclExportSaleListExecute(); });
    AclExportTo->setMenu(PopupMenu_Excel);

    PopupMenu_Print = new QMenu(window);
    PopupMenu_Print->setObjectName(QStringLiteral("PopupMenu_Print"));
    PopupMenu_Print->setLayoutDirection(Qt::RightToLeft);
    const auto item = [this](QMenu *menu, const QString &text, int kind, bool merged) {
        connect(menu->addAction(text), &QAction::triggered, this,
                [this, kind, merged] { pPrint(vPrintMode, kind, merged); });
    };
    item(PopupMenu_Print, QStringLiteral("نوع تعدادي"), 1, false);
    item(PopupMenu_Print, QStringLiteral("نوع ريالي-کلي"), 2, false);
    item(PopupMenu_Print, QStringLiteral("نوع ريالي-ريز عوامل"), 3, false);
    QMenu *merged = PopupMenu_Print->addMenu(QStringLiteral("تجمیع کالاهای تکراری"));
    item(merged, QStringLiteral("نوع تعدادی"), 1, true);
    item(merged, QStringLiteral("نوع ریالی"), 2, true);

    const auto printAction = [this, window](const char *name, const QString &text, int mode) {
        auto *action = new QAction(text, window);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, mode, action] { pShowPrintMenu(mode, action); });
        return action;
    };
    AclPrinting = printAction("AclPrinting", QStringLiteral("چاپ"), 1);
    AclPrinting->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    AclPrintPreview = printAction("AclPrintPreview", QStringLiteral("پيش نمايش"), 2);
    AclPrintPreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = printAction("AclPrintSetup", QStringLiteral("طراحي"), 3);
    AclPrint_Amount = new QAction(QStringLiteral("ذخیره و چاپ ریالی"), window);
    AclPrint_Amount->setObjectName(QStringLiteral("AclPrint_Amount"));
    AclPrint_Amount->setShortcut(QKeySequence(Qt::Key_F9));
    connect(AclPrint_Amount, &QAction::triggered, this, [this] { AclPrint_AmountExecute(); });

    // The next page when the list is scrolled to its end.
    if (vListGrid)
        if (QScrollBar *bar = vListGrid->verticalScrollBar())
            connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
                if (value > 0 && value == bar->maximum()) pMore();
            });
}

QString TSal_SaleDocumentList::fListSql()
{
    return fSalDocumentListSql();
}

QString TSal_SaleDocumentList::fFilterJson(const TForm_Main_Filter &filter, const QStringList &fields)
{
    QJsonArray items;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).isEmpty()) continue;
        const TForm_Main_Filter::FilterChoice choice = filter.fItemChoice(i);
        if (choice.isEmpty()) continue;
        QJsonObject item{{QStringLiteral("Field"), fields.at(i)}};
        if (choice.low.isValid()) item.insert(QStringLiteral("Low"), fJsonValue(choice.low));
        if (choice.high.isValid()) item.insert(QStringLiteral("High"), fJsonValue(choice.high));
        if (!choice.text.isEmpty()) item.insert(QStringLiteral("Text"), choice.text);
        if (!choice.checked.isEmpty()) {
            QJsonArray checked;
            for (int value : choice.checked)
                checked.append(value);
            item.insert(QStringLiteral("Checked"), checked);
        }
        if (!choice.chosen.isEmpty())
            item.insert(QStringLiteral("Chosen"), QJsonArray::fromStringList(choice.chosen));
        items.append(item);
    }
    return QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact));
}

QString TSal_SaleDocumentList::fArray(const QList<int> &keys)
{
    QStringList texts;
    for (int key : keys)
        texts << QString::number(key);
    return u'{' + texts.join(u',') + u'}';
}

QString TSal_SaleDocumentList::fTemplate(int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("Rep_Sal_SaleDocumentsQty");
    case 3:
        return QStringLiteral("Rep_Sal_SaleDocumentsDetail");
    default:
        return QStringLiteral("Rep_Sal_SaleDocuments");
    }
}

void TSal_SaleDocumentList::pRegisterPrints()
{
    pRegisterPrintForm(3024, fTemplate(1), QStringLiteral("چاپ تعدادی اسناد فروش"));
    pRegisterPrintForm(3025, fTemplate(2), QStringLiteral("چاپ ریالی اسناد فروش"));
    pRegisterPrintForm(3026, fTemplate(3), QStringLiteral("چاپ ریالی اسناد فروش با ریز عوامل"));
}

void TSal_SaleDocumentList::pMore()
{
    if (!vList->isOpen() || vList->recordCount() < vLimit) return;
    const QVariant at = vList->isEmpty() ? QVariant() : vList->value(QStringLiteral("RecNo"));
    vLimit += FirstPage;
    vContext.reload();
    if (at.isValid()) vList->locate({QStringLiteral("RecNo")}, {at});
}

void TSal_SaleDocumentList::pAddItems(TForm_Main_Filter &filter)
{
    const QString titles = QStringLiteral("رديف,کد,عنوان");
    const QString widths = QStringLiteral("0,80,200");
    vFields.clear();
    const auto list = [&](const QString &field, const QString &caption, const QString &table,
                          const QString &columns, const QString &term = {}, const QString &captions = {},
                          const QString &sizes = {}) {
        filter.pAddItemDBGrid(field + QStringLiteral(";RecNo"), caption, table, term, columns,
                              captions.isEmpty() ? titles : captions, sizes.isEmpty() ? widths : sizes);
        vFields << field;
    };
    filter.pAddItemInt(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"));
    vFields << QStringLiteral("DocumentNo");
    filter.pAddItemDate(QStringLiteral("DocumentDate"), QStringLiteral("تاريخ سند"));
    vFields << QStringLiteral("DocumentDate");
    list(QStringLiteral("RefCustomer"), QStringLiteral("مشتري"), QStringLiteral("Sal.View_DefineCustomer"),
         QStringLiteral("RecNo,CustomerCode,CustomerName"));
    list(QStringLiteral("RefGroupCustomer"), QStringLiteral("گروه مشتري"),
         QStringLiteral("Sal.Tbl_GroupCustomer"), QStringLiteral("RecNo,GroupCode,GroupName"));
    if (vContext.showProject)
        list(QStringLiteral("RefProject"), QStringLiteral("فعالیت"), QStringLiteral("Tbl_Acc_DefineProject"),
             QStringLiteral("RecNo,CodeProject,NameProject"));
    list(QStringLiteral("RefCellar"), QStringLiteral("انبار"), QStringLiteral("Tbl_Clr_DefineCellar"),
         QStringLiteral("RecNo,CodeCellar,NameCellar"));
    list(QStringLiteral("RefSaleCenter"), QStringLiteral("مرکز فروش"),
         QStringLiteral("Sal.View_DefineSaleCenter"), QStringLiteral("RecNo,SaleCenterCode,SaleCenterName"));
    list(QStringLiteral("RefSaleMethod"), QStringLiteral("نحوه فروش"),
         QStringLiteral("Sal.Tbl_DefineSaleMethod"), QStringLiteral("RecNo,MethodName"), {},
         QStringLiteral("رديف,عنوان"), QStringLiteral("0,280"));
    list(QStringLiteral("RefDeliverySite"), QStringLiteral("مکان  تحويل"),
         QStringLiteral("Sal.Tbl_DefineDeliverySite"), QStringLiteral("RecNo,SiteName"), {},
         QStringLiteral("رديف,عنوان"), QStringLiteral("0,280"));
    filter.pAddItemCheck(QStringLiteral("IndexRcptMethod"), QStringLiteral("نحوه دريافت"),
                         QStringLiteral("نقدي,موقت,دائمي"), QStringLiteral("1,2,3"));
    vFields << QStringLiteral("IndexRcptMethod");
    if (vContext.showDelivery) {
        filter.pAddItemCheck(QStringLiteral("IndexDeliveryStatus"), QStringLiteral("وضعیت تحویل"),
                             QStringLiteral("در جریان,اتمام عملیات"), QStringLiteral("1,2"));
        vFields << QStringLiteral("IndexDeliveryStatus");
    }
    filter.pAddItemReal(QStringLiteral("PreAmount"), QStringLiteral("مبلغ پيش دريافت"));
    vFields << QStringLiteral("PreAmount");
    filter.pAddItemStr(QStringLiteral("FullDes"), QStringLiteral("توضيحات"));
    vFields << QStringLiteral("FullDes");
    filter.pAddItemStr(QStringLiteral("Des"), QStringLiteral("توضيحات رديف"));
    vFields << QStringLiteral("Des");
    list(QStringLiteral("RNObject"), QStringLiteral("کالا"), QStringLiteral("Tbl_Clr_DefineObject"),
         QStringLiteral("RecNo,CodeObject,NameObject"));
    list(QStringLiteral("RNBarCode"), QStringLiteral("بارکد"),
         fClrBarcodePickerSource(QStringLiteral("B")),
         QStringLiteral("RecNo,BarCode,NameObject"), {}, QStringLiteral("رديف,بارکد کالا,نام کالا"));
    filter.pAddItemReal(QStringLiteral("Qty"), QStringLiteral("مقدار"));
    vFields << QStringLiteral("Qty");
    list(QStringLiteral("RefBelong"), QStringLiteral("عامل"), QStringLiteral("Sal.Tbl_DefineBelong"),
         QStringLiteral("RecNo,BelongName"), {}, QStringLiteral("رديف,عنوان"), QStringLiteral("0,280"));
    filter.pAddItemInt(QStringLiteral("BasisNo"), QStringLiteral("شماره سند مبنا"));
    vFields << QStringLiteral("BasisNo");
    filter.pAddItemInt(QStringLiteral("SerialNo"), QStringLiteral("شماره سريال"));
    vFields << QStringLiteral("SerialNo");
    filter.pAddItemStr(QStringLiteral("NoDetection"), QStringLiteral("شماره پیگیری"));
    vFields << QStringLiteral("NoDetection");
    filter.pAddItemReal(QStringLiteral("SumTot"), QStringLiteral("جمع کل"));
    vFields << QStringLiteral("SumTot");
}

void TSal_SaleDocumentList::AclFilterExecute()
{
    try {
        if (!Form_Filter) {
            Form_Filter = new TForm_Main_Filter(vWindow);
            pAddItems(*Form_Filter);
        }
        if (Form_Filter->exec() != QDialog::Accepted) return;
        vFilterJson = fFilterJson(*Form_Filter, vFields);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pResetPage();
    vContext.reload();
}

void TSal_SaleDocumentList::AclExportToExecute()
{
    BusyCursor busy;
    if (vContext.onDocumentPage && vContext.onDocumentPage()) {
        const QString title = vContext.documentTitle ? vContext.documentTitle() : QString();
        // The rows' prices and amounts go out only to a user who may see them.
        QList<TColumn *> hidden;
        if (!fShowsSaleAmounts() && vRowsGrid) {
            TDBGridColumns &columns = vRowsGrid->Columns();
            for (int c = 0; c < columns.Count(); ++c)
                if (fAmountField(columns[c]->FieldName()) && columns[c]->Visible()) {
                    columns[c]->SetVisible(false);
                    hidden << columns[c];
                }
        }
        pExportList(vWindow, vRows, vRowsGrid, title, vWindow->windowTitle());
        for (TColumn *column : hidden)
            column->SetVisible(true);
        return;
    }
    // The whole list, not just the pages read.
    const int kept = vLimit;
    vLimit = 0;
    vContext.reload();
    pExportList(vWindow, vList, vListGrid, QStringLiteral("ليست ") + vWindow->windowTitle(),
                QStringLiteral("ليست ") + vWindow->windowTitle());
    vLimit = kept;
    vContext.reload();
}

TSal_SaleDocumentList::RowsExport TSal_SaleDocumentList::fRowsExport(bool goods) const
{
    RowsExport out;
    QList<int> documents;
    if (goods) {
        if (vList && vList->isOpen() && !vList->isEmpty())
            documents << vList->value(QStringLiteral("RecNo")).toInt();
    } else if (vContext.documents) {
        documents = vContext.documents();
    }
    if (documents.isEmpty()) return out;
    out.sheet = QStringLiteral("فاکتور فروش");
    out.title =
        goods ? (vContext.documentTitle ? vContext.documentTitle() : QString()) : vWindow->windowTitle();
    out.data = std::make_unique<DataSet>(nullptr, Connection::Main);
    // The print's own rows, so that the sheet carries what the print does, factor columns too.
    out.data->setSql(SalePrints::fSql(),
                     SalePrints::fValues(documents, vContext.process(), vContext.form(), false));
    out.data->open();
    // The server gives no price or amount to a user who may not see them; their columns go too.
    const bool amounts = !out.data->isEmpty() && out.data->value(QStringLiteral("ShowAmounts")).toInt() == 1;
    out.grid = std::make_unique<TMyDBGrid>();
    const auto column = [&out](const char *field, const QString &caption, bool sum = false) {
        TForm_Main_ExportTo::pAddColumn(out.grid.get(), QLatin1String(field), caption, sum, {}, 0);
    };
    if (!goods) {
        column("FinalNo", QStringLiteral("شماره"));
        column("DocumentDate", QStringLiteral("تاريخ"));
        column("CustomerCode", QStringLiteral("کد مشتري"));
        column("CustomerName", QStringLiteral("عنوان مشتري"));
    }
    column("Row", QStringLiteral("رديف"));
    column("CodeObject", QStringLiteral("کد محصول"));
    column("NameObject", QStringLiteral("عنوان محصول"));
    column("NameScruple", QStringLiteral("واحد سنجش"));
    column("Qty", QStringLiteral("مقدار"), true);
    if (amounts) {
        column("Rate", QStringLiteral("في واحد"));
        column("Amount", QStringLiteral("مبلغ"), true);
        column("RowAdd", QStringLiteral("اضافات"), true);
        column("RowDeduct", QStringLiteral("کسورات"), true);
        column("SpecialBelong2", QStringLiteral("ارزش افزوده"), true);
        column("SpecialBelong3", QStringLiteral("عوارض"), true);
        // The factors with a column of their own, headed by their names.
        for (int i = 1; i <= 4; ++i) {
            const QString name = out.data->value(QStringLiteral("BelongName%1").arg(i)).toString();
            if (name.isEmpty()) continue;
            TForm_Main_ExportTo::pAddColumn(out.grid.get(), QStringLiteral("Belong%1").arg(i), name, true, {},
                                            0);
        }
    }
    column("Des", QStringLiteral("شرح"));
    return out;
}

void TSal_SaleDocumentList::AclExportGoodsExecute()
{
    BusyCursor busy;
    try {
        RowsExport rows = fRowsExport(true);
        if (rows.data) pExportList(vWindow, rows.data.get(), rows.grid.get(), rows.title, rows.sheet);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TSal_SaleDocumentList::AclExportSaleListExecute()
{
    BusyCursor busy;
    try {
        RowsExport rows = fRowsExport(false);
        if (rows.data) pExportList(vWindow, rows.data.get(), rows.grid.get(), rows.title, rows.sheet);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TSal_SaleDocumentList::pShowPrintMenu(int mode, QAction *from)
{
    vPrintMode = mode;
    QWidget *button = nullptr;
    for (QObject *w : from->associatedObjects())
        if ((button = qobject_cast<QWidget *>(w))) break;
    PopupMenu_Print->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void TSal_SaleDocumentList::pPrint(int mode, int kind, bool merged)
{
    const QList<int> documents = vContext.documents ? vContext.documents() : QList<int>();
    if (documents.isEmpty()) return;
    const QString own = vContext.formTemplate ? vContext.formTemplate(kind).trimmed() : QString();
    SalePrints::pPrint(vWindow, mode, own.isEmpty() ? fTemplate(kind) : own,
                       QStringLiteral("گزارش چاپ ") + vWindow->windowTitle(), documents, vContext.process(),
                       vContext.form(), merged);
}

void TSal_SaleDocumentList::AclPrint_AmountExecute()
{
    if (vContext.saveEntered && !vContext.saveEntered()) return;
    pPrint(1, 2);
}
