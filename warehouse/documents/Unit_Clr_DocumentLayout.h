#pragma once

// The layout of the warehouse document window per kind: the kind's settings (Tbl_Clr_SetupDocuments), the
// row columns it shows and their titles, and which cells of a row may be edited. The rules are plain
// functions of their inputs, so each can be checked case by case.

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QList>
#include <QString>
#include <QStringList>

// The kind names a counterpart: StateFormal is neither empty nor "0".
bool fHasFormal(const ClrKindSettings &settings);
// The codes of a comma list (IndexBase, KindCellar, StateFormal), trimmed, empty ones left out.
QStringList fCodeList(const QString &list);
// Kinds that name no warehouse: purchase invoices and service purchases (1167-1169).
bool fClrNoCellarKind(int kind);
// The detail-account kinds a document's counterpart may be: warehouses (9) when the counterpart is a
// warehouse, else the kind's listed kinds; cost centres are kind 4, projects kind 5.
QList<int> fClrCounterpartKinds(const ClrKindSettings &settings);

// The row grid's columns, in order.
enum RowColumn
{
    colRow,
    colNameKindOf,
    colNamePhysical,
    colAdvertNo,
    colBarCode,
    colCodeObject,
    colNameObject,
    colNameScruple,
    colValueTotal,
    colConfDate,
    colValue,
    colRate,
    colTot,
    colPrDate,
    colExDate,
    colNoReceipt,
    colNameReceipt,
    colCodeFormal,
    colCodeCostCenter,
    colCodeProject,
    colWeightNo,
    colCodeMoein,
    colDes,
    colSerialObject,
    colCodeSpecial,
    RowColumnCount
};

struct RowColumnLayout
{
    QString field;
    QString title;
    bool shown = true;
};

// What besides the kind's settings shapes the row columns.
struct RowLayoutOptions
{
    bool updateReplication = false; // the physical places are kept
    bool weighing = false;          // the warehouse weighs goods (ClrIsWeight)
    bool showPrice = false;         // the user holds the kind's pricing right
};

// The row columns of a kind, with their titles.
QList<RowColumnLayout> fRowColumns(int kind, const ClrKindSettings &settings,
                                   const RowLayoutOptions &options);

// What decides which cells of the current row may be edited.
struct RowEditState
{
    int kind = 0;
    int baseKind = 1000; // the active base kind; 1000 none
    bool editing = false;
    bool editLocked = false;
    bool hasItem = false;
    bool isService = false;
    bool hasWeightNo = false;
    bool quantityFromSpecial = false; // the item takes its quantity from an attribute of kind 7
    bool serialByBarcode = false;
    bool hasMainUnit = false;
    bool itemUsesPrDate = false;
    bool itemUsesExDate = false;
    bool specificIdentification = false; // priced by specific identification
    bool hasBaseNumber = false;
    bool usedLater = false; // the row is a base of later documents
    int rowState = 0;
};

// The columns the check list marks for the row (shown: the columns of fRowColumns).
QList<bool> fMarkedRowColumns(const RowEditState &row, const QList<RowColumnLayout> &columns);
// Whether the grid lets the user edit that column of the row.
bool fCellEditable(const RowEditState &row, const QList<RowColumnLayout> &columns, int column);
