#pragma once

// The data layer of weighing tickets, which the ticket window calls. Every write is one call of a server
// function (database/objects/warehouse) for the session's company and user; the function checks its
// action's right, the ticket's state and locks, and works the net quantities and the state itself.
// Refusals throw CellarDocumentRefused (Line: the refused row, from 1; 0 for the ticket).

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QList>
#include <QVariantMap>

// The carriers' pick list and filter condition: the active detail accounts of companies.
QString fClrCarrierCompaniesCondition();

struct WeightNet
{
    Money NetWeight;
    Money FinalWeight;
    Money PriWeight;
    Money ForWeight;
};

class WeightData
{
public:
    enum StateAction
    {
        Confirm = 1,
        UndoConfirm = 2,
        Close = 3,
        UndoClose = 4
    };

    // Saves a ticket: the header's columns by name (RecNo 0 for a new one), its rows in order (DRecNo,
    // RecNoAdvert, RNObject, RNScruple, FirstWeight, LastWeight, LessWeight, Des) and its carriage row.
    // Returns its RecNo.
    static int fSave(const QVariantMap &header, const QList<QVariantMap> &lines, const QVariantMap &carry);
    // One ticket along a state change; false when it is not in the state the action starts from.
    static bool fSetState(int recNo, StateAction action);
    static void pDelete(int recNo);
    // Why the stored ticket may not be edited or deleted; empty when it may.
    static QString fLocked(int recNo);
    // The net rule of a row, as the save applies it (weights as typed, "," groups allowed).
    static WeightNet fNet(const QString &gross, const QString &tare, const QString &loss, int unit,
                          int rnObject);
    // The message an action shows after it changed at least one ticket.
    static QString fStateMessage(StateAction action);
};
