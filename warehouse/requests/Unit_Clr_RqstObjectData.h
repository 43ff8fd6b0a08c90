#pragma once

// The data layer of goods requests (kind 1163), which the request window calls. Every write is one call of
// a server function of database/objects/warehouse on the main connection, for the session's company and
// user: the function checks the right of its action, locks the request and reads its state again, so a
// request changes state only along entry, confirmation and its cancellation. Refusals throw
// CellarDocumentRefused (Line: the refused row, from 1; 0 for the request), other failures SqlError.

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QList>
#include <QVariantMap>

// The figures of the stock panel for an item, in its main unit.
struct RqstPanelFigures
{
    Money Stock;
    Money Confirmed;
    Money Unconfirmed;
};

class RqstObjectData
{
public:
    // Saves a temporary request: the header's columns by name (RecNo 0 for a new one; IndexState the state
    // the window loaded) and its rows (DRecNo, RNBarCode, RNObject, RNScruple, ValueTotal, Des) in order.
    // Returns its RecNo.
    static int fSave(const QVariantMap &header, const QList<QVariantMap> &lines);
    // Confirms a request (or confirms it again) on a date, with the rows' confirmed quantities and
    // delivery states (DRecNo, Value, IndexReceipt).
    static void pConfirm(int recNo, int loadedState, const QString &date, const QList<QVariantMap> &lines);
    static void pCancelConfirm(int recNo, int loadedState);
    static void pDelete(int recNo, int loadedState);

    // The stock panel's figures of an item (in one warehouse when rnCellar > 0).
    static RqstPanelFigures fPanel(int rnObject, int rnCellar = 0);
    // A purchase contract's quantity of an item in its main unit, over its active details.
    static Money fTreatyQuantity(int refTreaty, int rnObject);
};
