#pragma once

// The overview of every settings row (all dates) of an employment type and insurance, whose flags are
// ticked in the grid; a changed row is written when the cursor leaves it, under the properties' right.

#include <QDialog>
#include <QHash>
#include <QVariant>

class DataSet;
class TMyDBGrid;

class TForm_Fee_AllBehoof : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_AllBehoof(QWidget *parent = nullptr);

    void Execute(int CodeInsurance, int EmployeeCode, int Company, const QString &CCaption);

    DataSet *ADO_Behoof;
    TMyDBGrid *MyDBGrid1;

    // Writes the row last left when its flags changed; false when the server refused (told, list read again).
    bool pWriteLeftRow();
    void done(int result) override;

private:
    int vRow = -1;
    bool vReading = false;
    QVariantList vValues;
    QHash<int, QVariant> vVersions; // each item's settings version saved here since the list was read
};
