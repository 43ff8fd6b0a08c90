#pragma once

// The vouchers of service purchases, on the warehouse's posting windows: the issue window builds, groups and
// sends the lines of the chosen documents (or price rows) through the service purchases' own server run, the
// voucher list shows the year's documents by posting state with their price rows, issues, shows and takes
// vouchers back; the document window gains the issue, take-back and show actions. Every rule and right is
// the server's.

#include "posting/Unit_Clr_Accounting.h"
#include "posting/Unit_Clr_Document.h"

class TForm_Buy_BuyDocuments;

class TForm_Buy_Accounting : public TForm_Clr_Accounting
{
    Q_OBJECT

public:
    explicit TForm_Buy_Accounting(QWidget *parent = nullptr);
    // The currency columns of the lines (a document in currency, or the external purchases).
    void pShowCurrency();

protected:
    PostingTotals fBuildPostingLines(const PostingOptions &options) override;
};

class TForm_Buy_Document : public TForm_Clr_Document
{
    Q_OBJECT

public:
    explicit TForm_Buy_Document(QWidget *parent = nullptr);

protected:
    QString fListSql() const override;
    QString fDetailSql() const override;
    QString fSearchSql() const override;
    bool fPost(const QList<int> &documents, const QString &documentDate) override;
    bool fPostDetail(int document, const QList<int> &prices, const QString &date) override;
    bool fTakeBack(const QList<int> &documents, const QList<int> &advertNos) override;
    void pOpenDocument(int kind, int recNo) override;
};

// The issue window for documents, modal; true when a voucher was issued.
bool fPostBuyDocuments(const QList<int> &documents, const QString &documentDate, bool currency,
                       QWidget *parent);
// Takes back each document's first voucher (or the one given), with the standard question and messages.
bool fTakeBackBuyDocuments(const QList<int> &documents, const QList<int> &advertNos = {});
// The voucher of one priced document with the grouping as built, dated as the document, without a window
// (the automatic voucher after pricing): its reference, or 0 with the server's message in error. Nothing is
// posted on a failure.
int fBuyAutomaticVoucher(int document, const QString &documentDate, QString *error);
// After the pricing window: when the shown document is priced (3) and not an order in transit, the company
// posts automatically (Buy_AutomaticAccounting) and the user may issue (1282), its voucher without a window,
// told and shown; a failure is told and leaves the document priced. True when a voucher was issued.
bool fBuyVoucherAfterPricing(TForm_Buy_BuyDocuments *window);
// The issue, take-back and show actions of the service purchase window, and their state by the shown
// document (the window's hooks "TForm_Buy_BuyDocuments.pAttachCompanions" and ".pManageCompanions").
void pAddBuyVoucherActions(TForm_Buy_BuyDocuments *window);
void pManageBuyVoucherActions(TForm_Buy_BuyDocuments *window);

void pRegisterBuyServiceVoucherForms();
