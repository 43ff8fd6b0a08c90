#pragma once

// The list of shop documents ("لیست اسناد فروشگاهی"): the company's shop documents of a date range, filtered
// by status, by whether they were sent to sales and by whether their delivery was issued. From it a document
// is chosen for the opener (list type 1), and the selected documents (every selected line, else the current
// one) are sent to sales or taken back or delivered, each in a transaction of its own, the outcome of each
// in the result panel; the sale document or the delivery made from the current line is viewed.
//
// One window serves both openers: the shop document window's four lists (scoped: the process's documents at
// the cashier's own boxes, the customer's sales, the item's sales, the item's sales to the customer; with the
// process and seller columns) and the quick invoice's list (not scoped).

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "shop/Unit_Store_SendToSaleData.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Store_Parameters : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Store_Parameters(QWidget *parent = nullptr, bool scoped = false);
    ~TForm_Store_Parameters() override;

    // Prepares the window: the list type (1 documents, 2 the customer's sales, 3 the item's sales, 4 the
    // item's sales to the customer), the process, customer and item, the dates the opener remembers.
    Q_INVOKABLE void pManageForm(int listTypeIndex, int refProcess, int refCustomer, int rnObject,
                                 const QString &strDate, const QString &endDate);
    // The list read again for the dates, boxes and options.
    void pRefresh();
    // The documents the actions take: every selected line when two or more are selected, else the current.
    QList<StoreListDocument> fChosen() const;

    void AclSendExecute();
    void AclTakeBackExecute();
    void AclDeliverExecute();
    void AclViewSaleExecute();
    void AclViewDeliveryExecute();
    void AclChooseExecute();

    // Shows the list modally for an opener: the chosen document's Id (0: none); from and to keep the dates.
    static int fShowList(QWidget *parent, bool scoped, int listTypeIndex, int process, int customer, int item,
                         QString &from, QString &to);

    // What the opener reads after the showing.
    int vChosenId = 0;
    QString vFrom;
    QString vTo;

    DataSet ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_From;
    TMyEdit *MyEdit_To;
    std::array<QCheckBox *, 5> CheckBox_Status{};
    QButtonGroup *Group_Sent;
    QButtonGroup *Group_Delivered;
    QGroupBox *Panel_Result;
    QPlainTextEdit *Memo_Result;

    QAction *AclChoose;
    QAction *AclSend;
    QAction *AclTakeBack;
    QAction *AclDeliver;
    QAction *AclViewSale;
    QAction *AclViewDelivery;
    QAction *AclExport;
    QAction *AclSelectAll;
    QAction *AclFilter;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pShowOutcomes(const QList<StoreListOutcome> &outcomes);
    int fCurrentId() const;

    bool vScoped = false;
    int vListType = 1;
    int vProcess = 0;
    int vCustomer = 0;
    int vItem = 0;
    QString vOpenerFrom;
    QString vOpenerTo;
    bool vAutoDeliver = false;
    QList<QPair<QString, int>> vCustomColumns;
};

// The view actions of a shop document, for the list and the shop document window: the sale document it was
// sent as, in the sale document window shown modally (right 3102), and its warehouse delivery in the
// warehouse's document window (right 3105). Nothing is shown when there is none.
void pShowStoreSaleDocument(QWidget *parent, int id);
void pShowStoreDelivery(int id);

// Registers the shop's flow windows: the document list (under both names its openers use) and the quick
// invoice.
void pRegisterStoreFlowForms();
