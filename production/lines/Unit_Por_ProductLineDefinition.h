#pragma once

// Production lines and their stations (cost centres in order of priority); the reads and writes are in
// Unit_Por_ProductLineDefinitionData.

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

class TForm_Por_ProductLineDefinition : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RightNew = 7257;
    static constexpr int RightEdit = 7258;
    static constexpr int RightDelete = 7259;

    explicit TForm_Por_ProductLineDefinition(QWidget *parent = nullptr);

    QComboBox *Combo_Lines; // the saved lines; the first entry starts a new one
    QLineEdit *MyEdit_NameProductLine;
    QComboBox *Combo_Linebasis;
    QComboBox *Combo_Station; // the cost centres
    QSpinBox *Spin_Priority;
    QTableWidget *Grid_Stations; // the stations of the line shown: cost centre key in column 0's data

    void pLoadLines(int current = 0);
    void pLoadLine();
    void pInsertStation();
    bool fSave();
    bool fDelete();
    // Print (1) or preview (2) of the company's lines with their stations, on
    // "Rep_Por_ProductLineDefinition".
    void pPrint(int mode);
    // The lines and their stations to Excel («لیست » and the caption, right 30).
    void pExport();

private:
    QVariant vVersion; // the shown line's, read with it: its save sends it back
};
