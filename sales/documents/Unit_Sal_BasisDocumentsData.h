#pragma once

// Basis documents of a sale document: the rows of the documents of the form before it in its process (a
// sale form's confirmed rows, or a warehouse form's rows) that a new document may still take, with what is
// open on each, and their taking into the session's row buffer. The list and the take are the server's
// (Sal.Fun_BasisRows, Sal.SP_BasisIntoBuffer), for the session's user and company; the save checks every
// taken row against its basis row again under that row's lock (Sal.SP_CheckBasisRows), so a row offered
// here may still be refused when another document took it meanwhile. The window's side is
// Unit_Sal_BasisDocuments. Every call throws SqlError unless it says otherwise.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

// What narrows the basis rows offered: the document's date and party, the header's warehouse (goods of
// that warehouse and services), its seller and contract (set: documents with that one, 0 those without),
// one basis document, and the stored document being changed (its own rows are not counted as taken).
struct SaleBasisFilter
{
    QString date;
    int party = 0;
    bool costCenter = false;
    int cellar = 0;
    std::optional<int> seller;
    std::optional<int> treaty;
    int basis = 0;
    int recNo = 0;

    QString fJson() const;
};

// What a sale basis document gives the header of a new document built on it: its party's code, seller,
// contract, centre, method, site, receipt method, warehouse code, customer group, description, payment
// terms, delivery date, project, supplier and the advance payment as the user may see it.
struct SaleBasisHeader
{
    QString partyCode;
    int seller = 0;
    int treaty = 0;
    int saleCenter = 0;
    int saleMethod = 0;
    int deliverySite = 0;
    int rcptMethod = 0;
    QString cellarCode;
    int customerGroup = 0;
    QString treatyNo;
    QString fullDes;
    QString recieptClause;
    QString deliveryDate;
    int project = 0;
    QString projectCode;
    QVariant supplierPersona;
    QVariant supplierCompany;
    QString supplierCode;
    QString supplierName;
    QString preAmount;
};

namespace SaleBasis {
// The basis rows offered (the columns of Sal.Fun_BasisRows) and their arguments.
QString fRowsSql();
QVariantList fRowsValues(int process, int form, const SaleBasisFilter &filter);
// One line a basis document: RecNo, BasisNo, DocumentDate, CodeFormal, NameFormal, SaleCenterCode.
QString fDocumentsSql();
// Whether any basis document is offered; false too when the list could not be read.
bool fHasDocuments(int process, int form, const SaleBasisFilter &filter);
// The basis rows offered (their DRecNo), in the list's order.
QList<int> fOpenRows(int process, int form, const SaleBasisFilter &filter);
// Takes the basis rows (their DRecNo, in order) into the session's buffer after its last row; returns the
// rows added. A row no longer open throws SaleDocumentRefused.
int fTakeRows(int process, int form, const QList<int> &rows, const SaleBasisFilter &filter);

// The number of a document's basis document (its RecNo; 0 none): empty when there is none or the user may
// not read it.
QString fAdvertNo(int recNo);
// The header a sale basis document gives; none when the company has no such document.
std::optional<SaleBasisHeader> fHeader(int basis);
} // namespace SaleBasis
