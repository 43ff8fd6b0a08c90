#pragma once

// The remainders of production orders: the confirmed order rows with what is still to be received of each,
// and the materials each needs (its product tree multiplied out, each level by its parent's quantity)
// against what warehouse documents based on it have issued, all counted on the server
// (dbo.Fun_Por_OrderRemainders, dbo.Fun_Por_OrderMaterials). Opened from the menus it is the read-only
// status of production orders; from a warehouse document it gives the document the chosen rows: a product
// receipt the orders' products, any other kind their materials. Registered only while a module offers
// IProductionOrders; the menu items and the base are hidden without it.

#include "documents/Unit_Clr_DocumentBases.h"

#include <QDialog>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TForm_Clr_RemindOFProduct : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_RemindOFProduct(QWidget *parent = nullptr);

    QComboBox *ComboBox_Filter; // 0 all, 1 with a remainder, 2 without
    QTableWidget *MyDBGrid_Head;
    QTableWidget *MyDBGrid_Detail;
    QWidget *Group_Insert; // the confirmation, hidden in the status view
    QPushButton *Button_Confirm;
    QPushButton *Button_SelectAll;
    QPushButton *Button_Export;
    QLabel *Label_Title;     // the window's title
    QPushButton *Button_Exit; // «خروج»: closes it
    // «بستن فرم پس از تایید», remembered for the user on this computer as window places are.
    QCheckBox *CheckBox_Close;

    // Warehouse "0", kind "4001", no date and the request flag: the status view. Otherwise the document's
    // warehouse, its kind and date, the request flag on for production orders.
    void pFormNanage(const QString &cellar, const QString &index, const QString &documentDate,
                     bool requestNo);
    void pReadOrders();
    void pReadMaterials(int row);
    void pSelectAll();
    // The chosen rows under a warehouse base row's names (drecno, documentno, codeobject, rnscruple,
    // namescruple, debris, methodscode). Only while the filter shows the rows with a remainder. The window
    // closes with them when «بستن فرم پس از تایید» is ticked; else they go to vDeliver and it stays open.
    void pConfirm();
    // Takes the confirmed rows into the document while the window stays open.
    ClrRowsDelivery vDeliver;
    // The lines of the orders (or documents) listed that carry the number.
    QList<int> fOrdersNumbered(const QString &number) const;
    QList<QVariantMap> vChosen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int vKind = 0;
    QString vDate;
    bool vRequest = true; // production orders; else the product documents of a formula kind
    bool vStatusView = true;
    QList<QVariantMap> vOrders;
    QList<QVariantMap> vMaterials;
};

// The chosen rows (rnobject, nameobject) whose items have a storage place in the document's warehouse;
// for an item without one the user, with several rows, skips it (Yes) or stops there (No); a single row
// is refused.
QList<QVariantMap> fKeptInCellar(const QList<QVariantMap> &rows, int cellar);

// The production order rows a warehouse document of the kind takes, chosen in the window; none when the
// user chose nothing. Items without a storage place in the warehouse are
// asked about (fKeptInCellar).
QList<QVariantMap> fChooseProductionOrderRows(QWidget *owner, int documentKind, int cellar,
                                              const QString &documentDate,
                                              const ClrRowsDelivery &deliver = {});

// The materials chosen in the window for a document of the warehouse: of production orders (request, index
// the document's kind) or of the rows of product documents of the formula kind index. Rows confirmed with
// «بستن فرم پس از تایید» unticked go to deliver (when given) as they are confirmed; the last confirmation's
// rows, the one that closed the window, are returned.
QList<QVariantMap> fChooseMaterials(QWidget *owner, int cellar, int index, const QString &documentDate,
                                    bool request, const ClrRowsDelivery &deliver = {});

// Registers the window and the production order base (kind 4001) of warehouse documents when a module
// offers the production orders (called at start-up, and by that module through the hook
// "TForm_Clr_RemindOFProduct.pOffer" once it has registered its service).
void pRegisterRemindOFProduct();
