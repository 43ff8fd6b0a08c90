#pragma once

// The allocations of a production station over its products of a period: its cost of one kind (direct or
// indirect wages or overheads, TForm_Cos_CostSharingProduct, "تسهيم هزينه هاي يک ايستگاه توليدي به محصولات
// توليدي", rights 7407/7408) and the indirect cost it received for chosen activities by a basis
// (TForm_Cos_ProjectsCostSharing, "تسهیم فعالیت ایستگاه های تولیدی", rights 402-404). One allocation per
// station, period and kind; the lines shown are the server's (dbo.Fun_Cos_ProductShares,
// dbo.Fun_Cos_ProjectCostSharingLines) and each save computes them again.
// The menu item asks 7410. The activity allocation's basis is fixed once kept, and nothing is changed or
// deleted while the station's allocation to products stands (dbo.SP_Cos_SaveProjectCostSharing). Its page
// «لیست اطلاعات ثبت شده» lists the stations with an allocation of the window's kind in the period shown, and
// a double click shows the station's allocation.

#include "allocation/Unit_Cos_ProductSharingData.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QButtonGroup;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TMyDBGrid;
class TMyEdit;

class TForm_Cos_ProductSharing : public TFormBase
{
    Q_OBJECT

public:
    void pSetPeriod(int recNo, const QString &name);
    void pSetStation(int recNo, const QString &code, const QString &name, const QString &group);
    // Shows the lines the server computes for what is entered.
    void pRefresh();

    QLabel *Label_Period;
    TMyEdit *MyEdit_CodeStation;
    QLabel *Label_NameStation;
    QLabel *Label_Group;
    QButtonGroup *RadioGroup_Kind;
    QTreeWidget *TreeWidget_Lines;
    TMyDBGrid *MyDBGrid_List;
    QTabWidget *PageControl;
    DataSet ADO_Head;

protected:
    TForm_Cos_ProductSharing(QWidget *parent, const QString &objectName, const QString &caption);
    // Builds the window with its kind's radio captions, the lines' titles and the widget beside the lines.
    void pBuild(const QString &kindTitle, const QStringList &kinds, const QStringList &titles, QWidget *side);
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

    // The lines as rows of cells: computed for what is entered, or the saved allocation's.
    virtual SqlStatement fLines() const = 0;
    virtual SqlStatement fSavedLines(const QVariant &recNo) const = 0;
    virtual void pOwnRefresh() {}
    void pShowLines(const SqlStatement &lines);
    // A line just shown (its key columns in Qt::UserRole onwards of column 0).
    virtual void pLineShown(QTreeWidgetItem *item) { Q_UNUSED(item) }

    int vKeyColumns = 0;

    int vRNPeriod = 0;
    int vRNStation = 0;
    int vSavedKey = 0;
};

class TForm_Cos_CostSharingProduct : public TForm_Cos_ProductSharing
{
    Q_OBJECT

public:
    explicit TForm_Cos_CostSharingProduct(QWidget *parent = nullptr);
    ~TForm_Cos_CostSharingProduct() override;

protected:
    SqlStatement fLines() const override;
    SqlStatement fSavedLines(const QVariant &recNo) const override;
    void pSave() override;
    void pDelete() override;
};

class TForm_Cos_ProjectsCostSharing : public TForm_Cos_ProductSharing
{
    Q_OBJECT

public:
    explicit TForm_Cos_ProjectsCostSharing(QWidget *parent = nullptr);
    ~TForm_Cos_ProjectsCostSharing() override;

    // The kind the menu opens the window with; the actual values are not handled.
    void pManageForm(int kind, bool actual);
    // The activities ticked in the list of what the station received.
    QList<int> fChosenProjects() const;

    QTreeWidget *TreeWidget_Projects;
    QLabel *Label_Total;
    // «لیست اطلاعات ثبت شده»: the stations with an activity allocation of the kind in the period shown (the
    // latest one before any is chosen); a double click shows the station's allocation.
    TMyDBGrid *MyDBGrid_StationList;
    DataSet ADO_StationList;
    void pRefreshStationList();

protected:
    SqlStatement fLines() const override;
    SqlStatement fSavedLines(const QVariant &recNo) const override;
    void pOwnRefresh() override;
    void AclFetchExecute() override;
    void pSave() override;
    void pDelete() override;

private:
    void pFillProjects(const QList<int> &ticked);
    int vKind = 1;
};
