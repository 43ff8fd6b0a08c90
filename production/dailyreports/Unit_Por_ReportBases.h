#pragma once

#include <QList>
#include <QString>
#include <utility>

// The confirmed daily reports as a base family of the warehouse document window (base kind 4002).
void pRegisterReportBases();
// The columns of a list of open base rows: its date and number fields (with the date's caption), the item,
// unit, quantity, what is open of it and the item's technical number.
QList<std::pair<QString, QString>> fBaseRowColumns(const QString &dateField, const QString &dateCaption,
                                                   const QString &numberField);
