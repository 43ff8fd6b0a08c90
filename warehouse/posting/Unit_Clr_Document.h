#pragma once

// The voucher list of warehouse documents: the year's documents by posting state (priced, incomplete,
// posted) with the price rows of the current one; the chosen documents or price rows are posted through
// the posting window, the voucher of a price row shown, and vouchers taken back, each by the server with
// its rights. Before posting, every chosen issue is checked for quantities that differ from the valued
// quantities (the list of such items is shown and nothing is posted). The advanced filter keeps the
// documents with a row meeting its conditions; the current document opens in its own window.

#include <QDialog>
#include <QVariantList>

#include <functional>

class DataSet;
class QAction;
class TForm_Main_Filter;
class QPushButton;
class QRadioButton;
class TMyDBGrid;

class TForm_Clr_Document : public QDialog
{
    Q_OBJECT
    // false: the purchase invoices (1167-1169) instead of the warehouse's receipts and issues
    Q_PROPERTY(bool vIsCellar READ fIsCellar WRITE pSetIsCellar)

public:
    explicit TForm_Clr_Document(QWidget *parent = nullptr);

    bool fIsCellar() const { return vIsCellar; }
    // Lists the other family's documents, under its title.
    void pSetIsCellar(bool cellar);

    // 3 priced, 4 incomplete, 5 posted.
    int fMode() const;
    void pLoadList();
    void pLoadDetail();
    void AclAccountingExecute();
    void AclDAccountingExecute();
    void AclShowDocumentExecute();
    void AclDDeleteExecute();
    void AclFilterExecute();
    void pShowCellarDocument();
    // Made with the first use and kept, so that a change of mode keeps the conditions.
    TForm_Main_Filter *fFilter();

    QRadioButton *RadioButton_NoDocument = nullptr;
    QRadioButton *RadioButton_Repair = nullptr;
    QRadioButton *RadioButton_Document = nullptr;
    DataSet *ADO_HeadDocument = nullptr;
    DataSet *ADO_DetailDocument = nullptr;
    TMyDBGrid *MyDBGrid_ListDocument = nullptr;
    TMyDBGrid *MyDBGrid_Detail = nullptr;
    QPushButton *BitBtn_Accounting = nullptr;
    QPushButton *BitBtn_DAccounting = nullptr;
    QPushButton *BitBtn_ShowDocument = nullptr;
    QPushButton *BitBtn_DDelete = nullptr;
    QPushButton *BitBtn_Filter = nullptr;
    QPushButton *BitBtn_ShowCellarDocument = nullptr;
    QPushButton *BitBtn_Exit = nullptr;
    // Ctrl+A: every document of the list.
    QAction *AclSelectAll = nullptr;

protected:
    // A module listing its own documents through this window builds it unloaded, then loads it itself.
    TForm_Clr_Document(QWidget *parent, bool load);
    // The list of the mode's documents, with vSearch as %1 and the values after the mode's; the price rows
    // of a document (values: fiscal year, company, document); the filter's condition over a document's rows
    // (%1 the condition; values: company, fiscal year, then the condition's).
    virtual QString fListSql() const;
    virtual QVariantList fListValues() const;
    virtual QString fDetailSql() const;
    virtual QString fSearchSql() const;
    virtual bool fPost(const QList<int> &documents, const QString &documentDate);
    virtual bool fPostDetail(int document, const QList<int> &prices, const QString &date);
    virtual bool fTakeBack(const QList<int> &documents, const QList<int> &advertNos);
    virtual void pOpenDocument(int kind, int recNo);

private:
    void pEnable();
    bool vIsCellar = true;
    TForm_Main_Filter *vFilter = nullptr;
    // The filter's condition on the list's documents, with its values.
    QString vSearch;
    QVariantList vSearchValues;
    // The chosen documents (the current one when fewer than two are chosen), in the list's order.
    QList<int> fChosenRows(TMyDBGrid *grid, DataSet *dataSet) const;
};

// The quantity check of issues before posting: false (the items shown) when any document's quantities and
// valued quantities differ.
bool fQuantitiesAgree(const QList<int> &documents, QWidget *parent);
// The posting window for documents, modal; true when a voucher was issued.
bool fPostDocuments(const QList<int> &documents, const QString &documentDate, QWidget *parent);
// Takes back the voucher of each document (its first voucher reference), with the standard question and
// messages; true when any was taken back.
bool fTakeBackDocuments(const QList<int> &documents, const QList<int> &advertNos);
// The same for any module's vouchers: its documents' first voucher, and its take-back (7 done, otherwise
// the code with its message).
bool fTakeBackVouchers(const QList<int> &documents, const QList<int> &advertNos,
                       const std::function<int(int)> &firstVoucher,
                       const std::function<int(int, QString *)> &takeBack);
// The voucher viewer on a reference.
void pShowVoucher(int advertNo, QWidget *parent);
// After its hand pricing: when the document is a purchase receipt (1002, 1003) or invoice (1169) priced by
// hand and now priced (3), and the company posts automatically (Clr_AutomaticAccounting), its voucher with
// the grouping as built, dated as the document, without a window, for a user who may issue (1282), told with
// its reference. Build and send are one transaction: a refusal is shown and leaves the document priced. True
// when a voucher was issued.
bool fVoucherAfterPricing(int document);
