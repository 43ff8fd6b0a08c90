#pragma once

// Products and consumptions of a contractor's purchase invoice: the stock the company keeps at the
// contractor, the products of the invoice's service rows and the materials each consumes (proposed from the
// production module's product trees while it is there), and their issue as product receipts and the
// contractor's consumption issue in one transaction (dbo.SP_Clr_SaveDocInCellar). An invoice whose
// documents were issued shows them read-only.

#include <QDialog>
#include <QHash>
#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm_Clr_DocumentProductAndUse : public QDialog
{
    Q_OBJECT

public:
    TForm_Clr_DocumentProductAndUse(int invoice, QWidget *parent = nullptr);

    enum ProductColumn
    {
        pcDocumentNo,
        pcRow,
        pcCode,
        pcName,
        pcScruple,
        pcValue,
        pcCellar,
        pcDes,
        pcCount
    };
    enum WasteColumn
    {
        wcCode,
        wcName,
        wcScruple,
        wcValue,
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
    bool vIssued = false;

    // A product row (appended) with an item code, unit and quantity; its index.
    int fAddProduct(int invoiceRow, const QString &code, const QString &value);
    int fAddConsumption(const QString &code, const QString &value);
    void pApplyCellar();
    // The loss coefficient over the weight consumptions; false (told) when it cannot be applied.
    bool AclCalculateExecute();
    // Issues the documents; true when they were issued (the form then closes).
    bool AclDocumentExecute();

private:
    void pLoad();
    void pProposeFromTrees();
    void pShowConsumptions(int product);
    void pKeepConsumptions();
    bool fSetItem(QTableWidget *grid, int row, int codeColumn, const QString &code);
    QList<QVariantMap> fRows(QTableWidget *grid, int codeColumn, int unitColumn, int valueColumn,
                             int desColumn) const;
    QHash<QString, QList<QVariantMap>> vConsumptions; // by product key
    QString vShownProduct;
    int vNextKey = 1;
};

void pRegisterDocumentProductAndUse();
