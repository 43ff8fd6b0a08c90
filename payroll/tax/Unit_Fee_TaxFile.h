#pragma once

// The income-tax files of a tax office and payroll month ("ايجاد فايل سازمان امور مالياتي"): the folder
// chosen with «مسير فايل کارمندان» (a file named WH + the tail; its folder), «ايجاد فايل» (Ctrl+F) writes
// the four review tables (tax/Unit_Fee_TaxReviewTables) and WK, WH and WP (tax/Unit_Fee_TaxFileRecords)
// and shows the tables as they read back in four grids. Without a chosen
// folder nothing is written. The salary list of the last run prints ("Rep_Fee_TaxFile") and goes to a
// workbook (sheet "لیست حقوق ماهانه").

#include <QDialog>
#include <QJsonObject>
#include <QList>

class DataSet;
class QAction;
class QLineEdit;
class QListWidget;
class QTableWidget;
class TMyDBGrid;

class TForm_Fee_TaxFile : public QDialog
{
    Q_OBJECT

public:
    TForm_Fee_TaxFile(int year, int month, int codeArm, QWidget *parent = nullptr);

    QLineEdit *Edit_Path;
    QListWidget *List_WK;
    QListWidget *List_WH;
    QListWidget *List_WP;
    DataSet *ADO_WH;    // the salary list of the last run
    TMyDBGrid *Grid_WH; // its columns and titles as the workbook takes them
    QAction *AclExportTo;
    // The review tables as they read back: the summary, the employer, the salary list, the earners.
    QTableWidget *Grid_WK, *Grid_TopWH, *Grid_WHTable, *Grid_WP;
    QString vWorkFolder; // where the review tables are kept (the user's own temporary folder)
    int vYear = 0;
    int vMonth = 0;
    int vCodeArm = 0;

    void AclPersonelDirectExecute();
    // Builds and writes the three files; false (the reason shown) when nothing was written.
    bool AclCreateFloppyExecute();

private:
    void pShowList(const QList<QJsonObject> &list, const QString &personelCount);
};
