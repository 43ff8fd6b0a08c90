#pragma once

// The status of production orders: the confirmed order rows of the production module with what is still
// to be received of each, and the materials each needs (its product tree multiplied out, each level by its
// parent's quantity) against what warehouse documents have issued for it. Registered only while a module
// offers IProductionOrders; the menu item is hidden without it.

#include <QDialog>

class QComboBox;
class QTableWidget;
class IProductionOrders;

class TForm_Clr_RemindOFProduct : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_RemindOFProduct(QWidget *parent = nullptr);

    QComboBox *ComboBox_Filter; // 0 all, 1 with a remainder, 2 without
    QTableWidget *MyDBGrid_Head;
    QTableWidget *MyDBGrid_Detail;

    // The status view's entry (RNCellar "0", kind "4001", no date, order mode).
    void pFormNanage(const QString &cellar, const QString &index, const QString &documentDate,
                     bool requestNo);
    void pReadOrders();
    void pReadMaterials(int row);

private:
    IProductionOrders *vProduction;
    QString vDate;
};

// Registers the window when a module offers the production orders (called at start-up, and by that
// module through the hook "TForm_Clr_RemindOFProduct.pOffer" once it has registered its service).
void pRegisterRemindOFProduct();
