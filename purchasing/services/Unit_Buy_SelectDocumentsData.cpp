#include "services/Unit_Buy_SelectDocumentsData.h"

#include "data/Session.h"

SqlStatement fBuyChosenOrderRows()
{
    return {QStringLiteral("SELECT AutoNumber, AdvertRecNo, AdvertIndex, DocumentNo, "
                           "DocumentDate, Title FROM Tbl_Buy_SelectDocumentsBuy"
                           " WHERE Company = ? AND UserID = ? ORDER BY AutoNumber"),
            {Session.CompanyCode, Session.UserCode}};
}

void pBuyChooseDocumentOrders(int document)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Buy_SelectDocumentsBuy WHERE Company = ? AND UserID = ?"),
             {Session.CompanyCode, Session.UserCode});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Buy_SelectDocumentsBuy (IndexDocument, RefRecNo, AdvertRecNo, "
                 "AdvertIndex,"
                 " DocumentNo, DocumentDate, Title, Company, UserID)"
                 " SELECT l.IndexDocument, l.RefRecNo, l.AdvertRecNo, l.AdvertIndex, o.DocumentNo::text,"
                 " o.DocumentDate, o.Title, l.Company, ?"
                 " FROM Tbl_Buy_DocumentsOrderBuy l"
                 " JOIN Tbl_Buy_HeadDocument h ON h.Company = l.Company AND h.RecNo = l.RefRecNo"
                 " AND h.IndexDocument = l.IndexDocument"
                 " JOIN Clr.Tbl_HeadOrderBuy o ON o.Company = l.Company AND o.RecNo = l.AdvertRecNo"
                 " AND o.IndexDocument = l.AdvertIndex"
                 " WHERE l.Company = ? AND l.RefRecNo = ? ORDER BY o.DocumentNo"),
             {Session.UserCode, Session.CompanyCode, document});
}

SqlStatement fBuyConfirmedOrderPick()
{
    return {
        QStringLiteral("SELECT o.RecNo, o.IndexDocument, o.DocumentNo, o.DocumentDate, o.Title, f.NameFormal"
                       " FROM Clr.Tbl_HeadOrderBuy o LEFT JOIN View_Acc_ListFormal f ON f.Company = o.Company"
                       " AND f.RecNo = o.RefFormal WHERE o.Company = ? AND o.IndexDocument = 1166"
                       " AND o.IndexStatus = 2 ORDER BY o.DocumentDate, o.DocumentNo"),
        {Session.CompanyCode}};
}

void pBuyChooseOrder(const BuyOrderChoice &choice)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Buy_SelectDocumentsBuy (IndexDocument, RefRecNo, AdvertRecNo,"
                            " AdvertIndex, DocumentNo, DocumentDate, Title, Company, UserID)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {choice.indexDocument, choice.document, choice.order, choice.advertIndex, choice.documentNo,
              choice.documentDate, choice.title, Session.CompanyCode, Session.UserCode});
}

void pBuyUnchooseOrder(const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Buy_SelectDocumentsBuy WHERE Company = ? AND UserID = ?"
                            " AND AutoNumber = ?"),
             {Session.CompanyCode, Session.UserCode, autoNumber});
}
