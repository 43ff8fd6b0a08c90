#pragma once

// Publications of this server ("مديريت سيستم انتشار", rights 4002-4004): code, titles and the active box;
// "اطلاعات پايه" chooses its tables (TForm_Rep_InfoPublisher, right 4006), "نصب سيستم" makes the
// PostgreSQL publication (right 4007; the server checks every table first) and "حذف سيستم" drops it
// (4008). An installed publication keeps its code and tables and stays; the server holds that too.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QListWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Rep_DefinePublisher : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_DefinePublisher(QWidget *parent = nullptr);
    ~TForm_Rep_DefinePublisher() override;

    TMyEdit *MyEdit_PublisherCode;
    TMyEdit *MyEdit_PublisherName;
    TMyEdit *MyEdit_PublisherNameEN;
    QCheckBox *CheckBox_IsActive;
    QCheckBox *CheckBox_TwoWay = nullptr;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_DefinePublisher;
    QAction *AclInfoPublisher;
    QAction *AclInstall;
    QAction *AclUnInstall;

    void AclInfoPublisherExecute();
    void pInstall(bool install);

protected:
    bool fErrorInsert() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fInUse() override;
};

// The tables of one publication: preset titles of the modules the company uses, and the tables they
// stand for, each ticked or not.
class TForm_Rep_InfoPublisher : public TFormBase
{
    Q_OBJECT

public:
    TForm_Rep_InfoPublisher(int recNo, QWidget *parent = nullptr);

    QListWidget *CheckListBox_Titles;
    QListWidget *ListWidget_Tables;

    // The tables the ticked titles stand for, those the publication holds ticked.
    void pRebuild(bool keepMarks);
    void pMarkAll(bool mark);

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void pSave() override;
    void pReadList() override;
    void AclUndoExecute() override;

private:
    QString fListTitle() const;
    int vRecNo;
    bool vInstalled = false;
};
