#pragma once

// Reading time-attendance files by a time-card template: fixed-width or separated text lines and the first
// sheet of a workbook become rows keyed by the work record's item names, and a row becomes the values the
// work record's save takes.
//
// Reading a file by a template: fixed-width or separated lines, the first sheet of a workbook from row 2 to
// the first empty row (the project's reader), an hours-and-minutes field's last two characters its minutes
// ("730" is 7 h 30 min); a row's values as the work record's save takes them.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

struct TTimeCardField
{
    QString fieldName; // "MachineNo", "P100", "DV1" (daily leave), "V1" (hourly leave)
    QString caption;
    int type = 1;  // 0 card-reader code, 1 one value, 2 hours and minutes
    int start = 0; // fixed width: position from 1 and length
    int length = 0;
    int excelColumn = 0; // workbook column from 1
};

struct TTimeCardTemplate
{
    bool separated = false;
    QList<TTimeCardField> fields; // active fields in their priority order
};

// A read row: "MachineNo", "P100", "HP105"/"SP105" for an hours-and-minutes field.
using TTimeCardRow = QMap<QString, QString>;

// The names a field fills in a row: "H"/"S" + its name for hours and minutes, else its name.
QStringList fTimeCardColumns(const TTimeCardField &field);

// The rows of a text file's lines, one per line that is not blank.
QList<TTimeCardRow> fReadTimeCardText(const TTimeCardTemplate &tpl, const QString &text);

// The rows of a workbook's first sheet from its second row to the first whose template cells are all empty.
// False with the reason when the file cannot be read.
bool fReadTimeCardWorkbook(const TTimeCardTemplate &tpl, const QString &path, QList<TTimeCardRow> &rows,
                           QString &error);

// A row's values for the work record's save: leave as "dd : hh : mm" from its daily and hourly fields.
QJsonObject fTimeCardItems(const TTimeCardRow &row);
