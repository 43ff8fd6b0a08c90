#pragma once

// "مقايسه داده ها" (right 4039): one table of the company compared between this server and another server
// of the register, from their data (fCompareTable), and "يکسان سازي" (right 4041 on both): the other
// server's rows made the same as this server's where they were found apart (fMendTable). The other server
// is reached under the user's own role there, with the password the user types for it; the password is
// never kept, the connection only until the window closes or compares again.

#include "compare/Unit_Rep_Compare.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TForm_Rep_DataCompare : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_DataCompare(QWidget *parent = nullptr);
    ~TForm_Rep_DataCompare() override;

    QComboBox *ComboBox_Server;
    QLineEdit *Edit_DataBase;
    QLineEdit *Edit_Password;
    QComboBox *ComboBox_Table;
    QTableWidget *Grid_Differences;
    QLabel *Label_Result;
    QAction *AclMend;

    void AclCompareExecute();
    void AclMendExecute();

private:
    void pShowDifferences();
    QList<RepDifference> vFound;
    int vTable = 0;
};
