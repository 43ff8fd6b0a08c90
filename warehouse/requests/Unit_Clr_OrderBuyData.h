#pragma once

// The data layer of purchase requests (1165) and purchase orders (1166), which their window calls. Every
// write is one call of a server function on the main connection for the session's company and user: the
// function checks its action's right, locks the document with its lines, compares the version the caller
// loaded and holds the open quantities of the rows the lines take. Refusals throw CellarDocumentRefused
// (Line: the refused line, from 1; 0 for the document), other failures SqlError.

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include "data/Unit_Sql.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// The stock situation of an item for purchase requests, in its main unit.
struct OrderBuyStock
{
    Money Stock;
    Money Confirmed;
    Money InTransit;
    Money Requested;
    Money Shortage;
};

class OrderBuyData
{
public:
    // Saves a temporary document being issued: the header's columns by name (RecNo 0 for a new one,
    // IndexDocument, Version as loaded) and its lines (DRecNo, RecNoAdvert, RNBarCode, RNObject, RNScruple,
    // RqstQty, DRefCostCenter, DRefProject, Des) in order. Returns its RecNo.
    static int fSave(const QVariantMap &header, const QList<QVariantMap> &lines);
    // Saves in the confirming mode: the document's state after its whole-document action (the loaded one
    // when none was taken), the confirmation date and the lines' own states, confirmed quantities and
    // descriptions (DRecNo, DIndexStatus, Qty, Des).
    static void pConfirm(int recNo, int kind, int version, int state, const QString &confDate,
                         const QList<QVariantMap> &lines);
    // Closes (or reopens) an order, whole (drecNo 0) or one line; returns the number of lines changed.
    static int fClose(int recNo, int version, int drecNo, bool reopen);
    static void pDelete(int recNo, int kind, int version);

    static OrderBuyStock fStock(int rnObject);

    // The workbook's columns A to M, as the staging rows name them, with the captions of the template.
    static const QList<std::pair<QString, QString>> &fImportColumns();
    // Reads the first sheet of a workbook from its fourth row up to the first row whose column A or B is
    // empty: one row per sheet row (Row its number from 1, and the thirteen columns), each cell's tabs, line
    // breaks and NUL characters dropped and its text trimmed. False with the reason when it cannot be read.
    static bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error);
    // Makes temporary documents of the kind from the rows; returns the rows refused (RNDocument,
    // NoDetection, DateDetection, DesError).
    static QList<QVariantMap> fImport(int kind, const QList<QVariantMap> &rows);

    // The window's reads; each throws SqlError unless it says otherwise.
    // The fiscal year's documents of a kind in the states (keys), with the texts of the list.
    static SqlStatement fHeadRows(int kind, const QStringList &states);
    // A filter's condition (at %1) holds for the header (h) and one of its lines (d) together.
    static QString fFilterSql();
    // A document's rows, the document's key bound.
    static QString fRowsSql();
    // An item's main unit's title; empty when none. Does not throw.
    static QString fMainUnitName(int rnObject);
    // The printed rows of the documents (keys).
    static SqlStatement fPrintRows(const QStringList &keys);
    // The states a line is set to by hand while confirming, a fixed list (RecNo, Status): confirmed and
    // cancelled.
    static QString fLineStatesSql();
};
// The headers' order (the columns a window names); the search's requesters: persons' and companies' detail
// accounts.
QString fClrRqstOrderBy(const QString &columns);
QString fClrRequestersCondition();
