#pragma once

// The voucher list of sale invoices (or of return invoices): the year's confirmed documents by posting
// state and currency (without voucher or with one, rial or currency rows) with the rows of the current one.
// The chosen documents are posted through the voucher issue window, the current one's voucher shown or
// taken back (all its documents with it), each by the server with its rights; the current document opens
// in the sale document window, the line templates in their editor, and the chosen documents' totals are
// summed. The advanced filter keeps the documents with a row meeting its conditions.

#include "data/Unit_Sql.h"

#include <QDialog>

class DataSet;
class QLabel;
class QPushButton;
class QRadioButton;
class TForm_Main_Filter;
class TMyDBGrid;

class TForm_Sal_Document : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_Document(QWidget *parent = nullptr);

    // Sale invoices (true) or return invoices.
    void pManagerForm(bool vSale);
    // 0 without voucher, rial; 1 with voucher, rial; 2 without voucher, currency; 3 with voucher, currency.
    int fMode() const;
    void CADO_HeadDocument();
    void pLoadDetail();
    void AclAccountingExecute();
    void AclDeleteExecute();
    void AclShowDocumentExecute();
    void pShowFactor();
    void AclDesAccountingExecute();
    void AclSumAmountExecute();
    void AclFilterExecute();
    void AclExcelExecute();
    TForm_Main_Filter *fFilter();

    QRadioButton *RadioButton_Sale = nullptr;
    QRadioButton *RadioButton_Return = nullptr;
    QList<QRadioButton *> RadioGroup1;
    DataSet *ADO_HeadDocument = nullptr;
    DataSet *ADO_DetailDocument = nullptr;
    TMyDBGrid *MyDBGrid_ListDocument = nullptr;
    TMyDBGrid *MyDBGrid_Detail = nullptr;
    QPushButton *BitBtn_Accounting = nullptr;
    QPushButton *BitBtn_Delete = nullptr;
    QPushButton *BitBtn_ShowDocument = nullptr;
    QPushButton *BitBtn_ShowFactor = nullptr;
    QPushButton *BitBtn_DesAccounting = nullptr;
    QPushButton *BitBtn_SumAmount = nullptr;
    QPushButton *BitBtn_Filter = nullptr;
    QPushButton *BitBtn_Excel = nullptr;
    QLabel *Label_Moein = nullptr;
    QLabel *Label_SumAmount = nullptr;
    QLabel *Label_SumAdd = nullptr;
    QLabel *Label_SumDeduct = nullptr;
    QLabel *Label_SumTot = nullptr;

private:
    void pEnable();
    // The chosen rows (the current one when fewer than two are chosen), in the list's order.
    QList<int> fChosenRows() const;

    bool vSale = true;
    TForm_Main_Filter *vFilter = nullptr;
    SqlStatement vFilterTerm;
};
