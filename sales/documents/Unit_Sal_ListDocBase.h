#pragma once

// The list of documents with a basis: a customer's warehouse rows whose attributes measure services, with
// what is still open of each service (Sal.Fun_AttributeServiceRows, read as the user), the cells the user
// ticks taken into the session's row buffer as service rows at their open quantity
// (Sal.SP_AttributeServiceIntoBuffer) and priced by the sale window. The save checks each such row against
// the attributes again, under the warehouse row's lock (Sal.SP_CheckBasisRows).

#include "data/DataSet.h"
#include "documents/Unit_Sal_ListDocBaseData.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;
class TForm_Sal_SaleDocuments;

namespace SaleListDocBase {
// The sale window's agreement-details action: shown for forms of role 1 with agreements, it opens the list
// while a document is edited.
QAction *fAddAction(TForm_Sal_SaleDocuments *window);
} // namespace SaleListDocBase

class TForm_Sale_ListDocBase : public QDialog
{
    Q_OBJECT

public:
    // For the sale window (its customer, form and process, its buffer); without one, for a process and form.
    explicit TForm_Sale_ListDocBase(TForm_Sal_SaleDocuments *window);
    TForm_Sale_ListDocBase(int process, int form, QWidget *parent = nullptr);

    // The customer's list (empty without a customer), its columns: the warehouse ones, the marker
    // Fix_Special_Count, the attributes (A1...), the marker Sal_Special_Count, a tick per service (S<RecNo>).
    void pLoad();
    // A title click on a service column reverses the tick of every row in it; other columns ignore it.
    void pToggleColumn(int column);
    // The ticked cells, rows first to last, services left to right.
    QList<SaleListDocBase::Cell> fTickedCells() const;
    // The ticked cells into the buffer; the rows added.
    int fTransfer();

    void done(int result) override;

    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    QLabel *Label_Customer;
    QPushButton *Button_Customer;
    QPushButton *Button_Ok;
    DataSet ADO_HeadDocument;
    TMyDBGrid *MyDBGrid_HeadDocument;
    // The services' columns, from this column on.
    int vFirstService = -1;
    QString vFiscalYear;
    // The rows the last transfer added.
    int vAdded = 0;

private:
    void pBuild();
    void pFindCustomer();
    TForm_Sal_SaleDocuments *vWindow = nullptr;
    int vProcess = 0;
    int vForm = 0;
    bool vTransferred = false;
};
