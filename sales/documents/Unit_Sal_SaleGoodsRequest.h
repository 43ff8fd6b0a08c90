#pragma once

// The goods request of the sale document window ("درخواست کالا از انبار"): a confirmed document asks the
// warehouse for its goods through the warehouse's service (ISaleGoodsRequest), once; the button follows
// the document shown (enabled for a confirmed one without a request, its hint telling why not or which
// request was sent and how far it got). Shown for forms with the goods-request switch and only where the
// warehouse offers the service.

#include <QDialog>
#include <QObject>

class QAction;
class TForm_Sal_SaleDocuments;
class TMyEdit;

// The number of a request numbered by hand: asked again while empty or 0.
class TForm_Sal_RqstNumber : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_RqstNumber(int proposal, QWidget *parent = nullptr);
    TMyEdit *MyEdit_DocumentNo;
    int vDocumentNo = 0;
    void accept() override;
};

class TSal_SaleGoodsRequest : public QObject
{
    Q_OBJECT

public:
    explicit TSal_SaleGoodsRequest(TForm_Sal_SaleDocuments *form);

    QAction *tblRqstObject;
    // The button's state and hint for the document shown.
    void pManageState();

private:
    void tblRqstObjectClick();
    // The request's number: 0 when the warehouse numbers requests itself, else the one typed (-1: the user
    // gave none).
    int fRequestNumber();
    // The activity the request names: the document's, else one the user picks when requests use
    // activities (-1: none picked).
    int fRequestProject(int recNo);

    TForm_Sal_SaleDocuments *vForm;
    QAction *vButton = nullptr;
};
