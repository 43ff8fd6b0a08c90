#pragma once

// The data layer of the treasury requests' list (TForm_Exr_RequestFromExchequerList): the request lines the
// user decides on or issued, a line's decision by the server (dbo.Sp_Exr_ConfirmExchequerRequests) and a
// request's print rows. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the list shows: its type (0 the user's steps, 1 with the issuers the user may view, 2 the lines the
// user seconded), the line states (none: all), paid (1), not paid (2) or both (0), today's requests or
// those between two dates (from empty: any) and one request (0 any).
struct ExrRequestListAsk
{
    int listType = 0;
    QList<int> statuses;
    int paid = 0;
    bool today = false;
    QString from, to;
    int request = 0;
};
// The lines of the user's steps or issued by the user, by the ask, in date, number and row order.
SqlStatement fExrRequestListRows(const ExrRequestListAsk &ask);
// A line's decision (status, amount, date, whether it is the overall one): the server's message and code.
QStringList fExrConfirmRequestLine(const QVariant &line, int status, const QString &amount,
                                   const QString &date, bool final);
// Every line of the request (or the one line), with its payment's cheque and the account's number; the
// amounts' words left to fill.
SqlStatement fExrRequestPrintRows(int request, int line);
