#pragma once

// Base families of the modules above the warehouse (service purchases, production, sales): a module that
// keeps documents a warehouse document may be based on registers a source at start-up; while none serves a
// base kind, the document window offers no button for it. The server refuses a row based on a family it
// holds no rules for, so a row of such a base is kept only once its module's save checks it.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <utility>

class DataSet;
class QObject;
class QWidget;

// The rows a chooser hands to the document while its window stays open (the hook
// "TForm_Clr_RemindOFProduct.pShowForDocument" takes one as its fifth argument).
using ClrRowsDelivery = std::function<void(const QList<QVariantMap> &)>;

// The document being entered, as a base family's chooser sees it.
struct ClrBaseRequest
{
    int BaseKind = 0;
    int DocumentKind = 0;
    int RecNo = 0;
    int RNCellar = 0;
    int RNFormal = 0;
    int RNCostCenter = 0;
    int RNProject = 0;
    QString DocumentDate;
    QString Title;
    // Where a chooser that stays open after confirming puts its rows; the rows it returns are added too.
    ClrRowsDelivery Deliver;
};

class IClrDocumentBases
{
public:
    virtual ~IClrDocumentBases() = default;
    // Whether rows of base kind BaseKind are offered to documents of kind DocumentKind.
    virtual bool fServes(int BaseKind, int DocumentKind) = 0;
    // The base rows the user chose, each under the lower-case names of a warehouse base row
    // (Clr.Fun_DebrisDocument): drecno, documentno, codeobject, rnscruple, namescruple, debris, pridebris,
    // fordebris, and where the family has them the counterpart, cost centre, project, barcode and text;
    // indexadvert when the rows are kept under another kind than the one chosen.
    virtual QList<QVariantMap> fChooseRows(QWidget *owner, const ClrBaseRequest &request) = 0;
};

// The registered source that serves the base kind for the document kind; null when none does.
IClrDocumentBases *fBaseSource(int BaseKind, int DocumentKind);
// Whether a document of kind DocumentKind can take rows of base kind BaseKind here: no base, a warehouse
// document kind, the goods requests and purchase requests and orders, or a registered source's kind.
bool fBaseOffered(int BaseKind, int DocumentKind);
// A base kind whose rows are warehouse document rows.
bool fWarehouseBase(int BaseKind);
// The columns of a list of sale rows to take (field, caption): process, number, date, item, quantity to
// deliver, what is left (debrisField), unit, with weighing the ticket's number, date and weight, the party
// (partyField, none when empty), description, sale centre and delivery site.
QList<std::pair<QString, QString>> fSaleBaseColumns(const QString &debrisField, bool weighing,
                                                    const QString &partyField);
// The formula base chosen in the list of the kinds whose automatic documents make documents of
// documentKind (Tbl_Clr_DefineAutoDoc), titled title; 0 when none was chosen.
int fChooseFormulaBase(QWidget *owner, int documentKind, const QString &title);
// A product document's kind (product receipts, surplus, disassembly): as a formula base its rows come from
// the production order's remainder.
bool fProductionFormula(int kind);
// The rows the user chose in the production order's remainder for a document of owner's in the warehouse,
// of the formula kind, by the date (none while production is not there); rows confirmed while the window
// stays open go to deliver.
QList<QVariantMap> fProductionFormulaRows(QObject *owner, int cellar, int kind, const QString &date,
                                          const ClrRowsDelivery &deliver = {});
// The refusal of a production order's product (a product receipt, 1004 or 1005, with the same making method)
// or material (the same base row and method) that a document's rows already hold, the row numbered skipped
// (from 0) apart; empty when it is new to them or the base is no production one.
QString fRepeatedProductionRow(const DataSet &rows, int documentKind, int base, const QVariantMap &row,
                               int skipped);
