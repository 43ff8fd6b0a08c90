#pragma once

// The data layer of the hand-held scanner's records (TForm_BarcodeList, and the count windows that take
// them): row security keeps each statement to the session's company and the server refuses a taken
// record. Every call throws SqlError unless it says otherwise.

#include <QString>
#include <QVariant>

// The statement of the scanners' records (only those not yet taken, with notTaken), with the item and
// unit of each barcode (empty when no item has it) and the solar date of the scan; a source for
// FormInit, which keeps it to the session's company.
QString fClrScanSource(bool notTaken);
// Corrects a record; false when there is none to correct.
bool fClrCorrectScan(const QVariant &id, const QString &barcode, const QString &amount);
void pClrDeleteScan(const QVariant &id);
