#pragma once

// The data layer of the time-card windows (TForm_Fee_SetupTimeCard, TForm_Fee_TimeCard,
// TForm_Fee_TimeCardFiles): the time-card templates of the company's one attendance system, their save, and
// the import of the cards read into the month's work records. Every call throws SqlError.
//
// Patch 3990_time_cards.sql adds the templates' table Tbl_Fee_SetupTimeCard (read by users, written only by
// the template save under right 642).

#include "month/Unit_Fee_TimeCardFile.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// The stored template of a number with the catalogue's fields it lacks (dbo.Fun_Fee_TimeCardTemplate):
// every field with its order, active flag and places. Throws SqlError.
struct TTimeCardTemplateRow
{
    TTimeCardField field;
    int priority = 0;
    bool active = false;
};
struct TTimeCardTemplateData
{
    QString name;
    bool separated = false;
    QString separator;
    QList<TTimeCardTemplateRow> rows;
    QVariant version; // of the stored template as read, null for one not stored; its save sends it

    // The active fields a text file (fixed width: those with a start and length) or a workbook (those with
    // a column, in column order) is read by.
    TTimeCardTemplate fForText() const;
    TTimeCardTemplate fForWorkbook() const;
};
TTimeCardTemplateData fReadTimeCardTemplate(int templateNo);
// Saves the template whole: its name, separator and every row's order, active flag and places
// (dbo.SP_Fee_SaveTimeCardTemplate, which keeps template 0's worked days active).
void pSaveTimeCardTemplate(int templateNo, const TTimeCardTemplateData &data);

// A card the import did not take: its machine number, the person it names (empty when none) and why.
struct TTimeCardRefusal
{
    QString machineNo, person, reason;
};
// Takes the cards (MachineNo, File, Items each) into the work records of the month, employment type and
// insurance (dbo.SP_Fee_ImportTimeCards); the cards not taken.
QList<TTimeCardRefusal> fImportTimeCards(int year, int month, int employee, int insurance,
                                         const QJsonArray &cards);
