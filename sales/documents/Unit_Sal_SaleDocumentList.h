#pragma once

// The list page of the sale document window: the list read on demand, the advanced search, the Excel
// export and the prints.
//
// The list is Sal.SP_ListDocuments, a page at a time (the first FirstPage documents, more as the user
// scrolls to the end). The advanced search is the shared filter dialog; what the user set in it reaches
// the server as values (a field name of the list function's own and the bounds, texts, checked values or
// chosen keys), never as a condition: the server knows the fields and binds the values. Without the
// amounts right (Sal.Fun_ShowsSaleAmounts) the server gives no amount, so neither list nor export nor
// print shows one.
//
// Prints: print codes 3024 (quantities, Rep_Sal_SaleDocumentsQty), 3025 (amounts in total,
// Rep_Sal_SaleDocuments), 3026 (amounts with factor detail, Rep_Sal_SaleDocumentsDetail), over
// Sal.SP_PrintDocuments; the merged prints of repeated items use the first two over merged rows.

#include "forms/Unit_Main_Filter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class DataSet;
class QAction;
class QMenu;
class QWidget;
class TMyDBGrid;

class TSal_SaleDocumentList : public QObject
{
    Q_OBJECT

public:
    // The documents read at open; each scroll to the end reads as many again.
    static constexpr int FirstPage = 200;

    // What the list needs of its window.
    struct Context
    {
        std::function<int()> process;
        std::function<int()> form;
        // The documents chosen in the list (two or more), else the one shown.
        std::function<QList<int>()> documents;
        // The sheet title of the rows' export, the document on screen.
        std::function<QString()> documentTitle;
        // Reload the list with the filter and the page size as they stand now.
        std::function<void()> reload;
        // True while the document page is shown: the export takes the rows then.
        std::function<bool()> onDocumentPage;
        // The template the form names for a print kind (its PrintFile1..3), empty for the default.
        std::function<QString(int kind)> formTemplate;
        // Saves the document being entered; false when it is still unsaved (refused or answered No).
        std::function<bool()> saveEntered;
        bool showProject = false;
        bool showDelivery = false;
    };

    TSal_SaleDocumentList(QWidget *window, DataSet *list, TMyDBGrid *listGrid, DataSet *rows,
                          TMyDBGrid *rowsGrid, Context context);

    // The list statement: fiscal year, from, to, process, form, one document (or null), the filter as
    // JSON, the page size; each document with the version its save sends back (fEditVersion). The data
    // twin's (fSalDocumentListSql).
    static QString fListSql();
    // The filter as the list function takes it: one object per item of the dialog that holds a condition.
    static QString fFilterJson(const TForm_Main_Filter &filter, const QStringList &fields);
    static QString fArray(const QList<int> &keys);
    // The template of a print kind (1 quantities, 2 amounts, 3 amounts with factor detail).
    static QString fTemplate(int kind);
    // Registers the prints' codes and templates for the session's company.
    static void pRegisterPrints();

    // The list's two last arguments: the filter and how many documents to read.
    QString filterJson() const { return vFilterJson; }
    int limit() const { return vLimit; }
    // Back to the first page (a new filter, another date range).
    void pResetPage() { vLimit = FirstPage; }
    // Reads the next page when the list holds as many documents as it asked for.
    void pMore();

    // Builds the dialog's items once; then the user's search reloads the list.
    void AclFilterExecute();
    void AclExportToExecute();
    // The Excel menu's other two items: the goods and services of the document shown, and the sale list of
    // the chosen documents (or the one shown), both as the print rows give them.
    void AclExportGoodsExecute();
    void AclExportSaleListExecute();

    // What such an export writes: the rows, the columns with their captions, the title and the sheet.
    struct RowsExport
    {
        std::unique_ptr<DataSet> data;
        std::unique_ptr<TMyDBGrid> grid;
        QString title;
        QString sheet;
    };
    // goods: the document shown, titled by it; else the sale list titled by the window. Prices and amounts
    // only for a user who may see them.
    RowsExport fRowsExport(bool goods) const;
    // 1 print, 2 preview, 3 design of kind 1..3; merged prints the repeated items merged.
    void pPrint(int mode, int kind, bool merged = false);
    // F9: the document being entered saved first, then its amounts printed; nothing printed when the save
    // did not go through.
    void AclPrint_AmountExecute();

    QAction *AclFilter;
    QAction *AclExportTo;
    QAction *AclExportGoods;
    QAction *AclExportSaleList;
    QMenu *PopupMenu_Excel;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclPrint_Amount;
    QMenu *PopupMenu_Print;
    QPointer<TForm_Main_Filter> Form_Filter;

private:
    void pAddItems(TForm_Main_Filter &filter);
    void pShowPrintMenu(int mode, QAction *from);

    QWidget *vWindow;
    DataSet *vList;
    TMyDBGrid *vListGrid;
    DataSet *vRows;
    TMyDBGrid *vRowsGrid;
    Context vContext;
    QStringList vFields;
    QString vFilterJson = QStringLiteral("[]");
    int vLimit = FirstPage;
    int vPrintMode = 1;
};
