#pragma once

// The data layer of the service purchase's order choice (TForm_Buy_SelectDocuments): the orders the user has
// chosen (Tbl_Buy_SelectDocumentsBuy, whose policy gives each user the user's own rows only), a stored
// document's orders taken into it, the confirmed goods purchase orders on offer, one chosen or let go. Every
// call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The user's chosen orders: AutoNumber, AdvertRecNo, AdvertIndex, DocumentNo, DocumentDate, Title.
SqlStatement fBuyChosenOrderRows();
// The user's choice replaced by the stored document's orders.
void pBuyChooseDocumentOrders(int document);
// The session company's confirmed goods purchase orders (RecNo, IndexDocument, DocumentNo, DocumentDate,
// Title, NameFormal).
SqlStatement fBuyConfirmedOrderPick();
// An order of the kind advertIndex chosen for the document (of the kind indexDocument; 0 a new one).
struct BuyOrderChoice
{
    QVariant indexDocument, document, order, advertIndex;
    QString documentNo;
    QVariant documentDate, title;
};
void pBuyChooseOrder(const BuyOrderChoice &choice);
// The chosen row autoNumber let go.
void pBuyUnchooseOrder(const QVariant &autoNumber);
