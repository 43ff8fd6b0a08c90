#pragma once

// Products and consumptions of a contractor's purchase invoice: the stock the company keeps at the
// contractor, the products of the invoice's service rows and the materials each consumes (proposed from the
// production module's product trees while it is there), and their issue as product receipts and the
// contractor's consumption issue in one transaction (dbo.SP_Clr_SaveDocInCellar). An invoice whose
// documents were issued shows them read-only. A module above shows its own contractor documents (a service
// purchase) in the same window through an IContractorInvoice of its own.

#include <QDialog>
#include <QHash>
#include <QVariantMap>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A service row of the document the contractor's work is based on.
struct ContractorInvoiceRow
{
    int DRecNo = 0;
    int Row = 0;
    int RNService = 0; // 0 when the row names no service
    int MethodsCode = 0;
    QString Value; // exact decimal text
};

// The document the window issues for: its rows, the contractor's warehouse and the issue itself. The
// receipts' rows name the document's rows by DRecNo and the document's kind.
class IContractorInvoice
{
public:
    virtual ~IContractorInvoice() = default;
    virtual int fKind() = 0;
    // The contractor's warehouse the user may issue into; 0 when there is none.
    virtual int fContractorCellar() = 0;
    virtual QList<ContractorInvoiceRow> fRows() = 0;
    // Issues the documents in the caller's transaction; the server's lines. Throws SqlError.
    virtual QString fIssue(const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions) = 0;
};

class TForm_Clr_DocumentProductAndUse : public QDialog
{
    Q_OBJECT

public:
    TForm_Clr_DocumentProductAndUse(int invoice, QWidget *parent = nullptr);
    TForm_Clr_DocumentProductAndUse(std::unique_ptr<IContractorInvoice> source, QWidget *parent = nullptr);
    ~TForm_Clr_DocumentProductAndUse() override;

    enum ProductColumn
    {
        pcDocumentNo,
        pcRow,
        pcCode,
        pcName,
        pcScruple,
        pcValue,
        pcSecScruple, // the item's second unit and the quantity in it, shown
        pcSecValue,
        pcSerial, // the item's attribute values, as one text
        pcCellar,
        pcDes,
        pcCount
    };
    enum WasteColumn
    {
        wcCode,
        wcName,
        wcScruple,
        wcSerial,
        wcValue,
        wcCellar, // the contractor's warehouse the material leaves
        wcDes,
        wcCount
    };

    QTableWidget *MyDBGrid_ListCellar;       // stock at the contractor
    QTableWidget *MyDBGrid_Exportation;      // products
    QTableWidget *MyDBGrid_WasterContractor; // the current product's consumptions
    QComboBox *ComboBox_CellarPro;           // the products' warehouse to apply
    QLineEdit *Edit_Coefficient;             // loss coefficient, percent
    QPushButton *Button_Document;
    int vInvoice = 0;
    int vRNCellar = 0; // the contractor's warehouse; 0 when none
    QString vNameCellar;
    bool vIssued = false;

    // A product row (appended) with an item code, unit and quantity; its index.
    int fAddProduct(int invoiceRow, const QString &code, const QString &value);
    int fAddConsumption(const QString &code, const QString &value);
    void pApplyCellar();
    // The loss coefficient over the weight consumptions; false (told) when it cannot be applied.
    bool AclCalculateExecute();
    // Issues the documents; true when they were issued (the form then closes).
    bool AclDocumentExecute();
    // Print (1), preview (2) or design (3) of a print menu entry (0 the products counted, 1-7 the products
    // against the stock of their warehouses); right 31.
    void pPrint(int mode, int entry);
    // The product rows to the shared Excel export.
    void AclExportExecute();
    // The print menu's entries, in order, with their templates.
    static const QList<std::pair<QString, QString>> PrintEntries;
    // The product rows as the prints and the export read them (ProductAndUseData::fProductsSource).
    QString fProductsJson() const;

private:
    void pLoad();
    void pShowSecondValue(int row);
    void pProposeFromTrees();
    void pShowConsumptions(int product);
    void pKeepConsumptions();
    bool fSetItem(QTableWidget *grid, int row, int codeColumn, const QString &code);
    // The item list of a grid's current row, «لیست محصولات» or «لیست مصارف»: the active items of the
    // inventory kinds the settings of kind 1004 (products) or 1041 (consumptions) name; the chosen one fills
    // the row as its typed code does.
    void pPickItem(QTableWidget *grid);
    // The invoice's service rows, «لیست اقلام فاکتور» (code, name, quantity): the chosen one becomes the
    // product row's.
    void pPickInvoiceRow(int row);
    QList<QVariantMap> fRows(QTableWidget *grid, int codeColumn, int unitColumn, int valueColumn,
                             int desColumn) const;
    std::unique_ptr<IContractorInvoice> vSource;
    QList<ContractorInvoiceRow> vRows;
    QHash<QString, QList<QVariantMap>> vConsumptions; // by product key
    QString vShownProduct;
    int vNextKey = 1;
};

void pRegisterDocumentProductAndUse();
