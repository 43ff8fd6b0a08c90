#pragma once

// The department allocations by cost-factor type: a service department's booked costs over the receiving
// departments by a costing driver (TForm_Cos_CostPortion, "تسهيم دواير خدماتي": standard, or actual posted
// at once as an allocation voucher) and a production department's costs over its activities, of four
// kinds (TForm_Cos_CostSharingProject, "تسهيم دواير توليدي"). Every type with a cost takes the next share
// column; the figures shown are the server's (dbo.Fun_Cos_CenterShares, dbo.Fun_Cos_ProjectShares) and
// each save computes them again (dbo.SP_Cos_SaveCostSharingCenter, dbo.SP_Cos_SaveCostSharingProject);
// saved allocations are deleted and entered again, never changed.
// The service departments' run (the menu's standard 7134 or actual 7110) is the window's own property; a
// change starts it afresh. At most six types, each kept with its share column. Each window shows the same
// function's figures before the save as the save keeps.

#include "allocation/Unit_Cos_DepartmentSharingData.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTreeWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Cos_DepartmentSharing : public TFormBase
{
    Q_OBJECT

public:
    // What the pickers set.
    void pSetPeriod(int recNo, const QString &name);
    void pSetStation(int recNo, const QString &code, const QString &name);
    void pSetPortion(int id, const QString &name);
    // The types ticked (with the account named for each where the window asks one), in the list's order.
    QList<int> fChosenTypes() const;
    QList<int> fTypeAccounts() const;
    // Shows the shares the server computes for what is entered.
    void pRefresh();

    QLabel *Label_Period;
    TMyEdit *MyEdit_CodeStation;
    QLabel *Label_NameStation;
    QLabel *Label_Portion;
    QButtonGroup *RadioGroup_TypeAccount;
    QTreeWidget *TreeWidget_Types;
    QTreeWidget *TreeWidget_Receivers;
    TMyDBGrid *MyDBGrid_List;
    QTabWidget *PageControl;
    // «مشخصات سند حسابداري»: the voucher's branch and description, shown only by a run that posts one.
    QGroupBox *Group_Voucher;
    DataSet ADO_Head;

protected:
    TForm_Cos_DepartmentSharing(QWidget *parent, const QString &objectName, const QString &caption);
    // Builds the window: the window's own header widgets go into the given box.
    void pBuild(QWidget *ownHeader, const QString &portionTable, const QString &portionKey);
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

    // The window's own parts: whether a type names an account (else it is ticked), the preview's rows
    // (receiver key, code, name, value, column, type, share), the saved allocation's rows in the same shape.
    virtual bool fTypesNameAccounts() const = 0;
    // The caption of the account a type names: the receiving factor, or the production kinds' giving account.
    virtual QString fTypeAccountCaption() const { return QStringLiteral("عامل سهم گيرنده"); }
    virtual SqlStatement fPreview() const = 0;
    virtual SqlStatement fSaved(const QVariant &recNo) const = 0;
    virtual void pFetchOwn() = 0;
    virtual void pClearOwn() = 0;

    QComboBox *fAccountBox();
    void pFillTypes();
    void pShowRows(const QList<QVariantList> &rows, bool saved);

    int vRNPeriod = 0;
    int vRNStation = 0;
    int vPortion = 0;
    int vSavedKey = 0;
    QString vPortionTable;
    QString vPortionKey;
};

class TForm_Cos_CostPortion : public TForm_Cos_DepartmentSharing
{
    Q_OBJECT
    Q_PROPERTY(bool CostPortionActual READ fActual WRITE pSetActual)

public:
    explicit TForm_Cos_CostPortion(QWidget *parent = nullptr);
    ~TForm_Cos_CostPortion() override;

    bool fActual() const { return vActual; }
    // The run of this window: a change starts it afresh in the other run.
    void pSetActual(bool actual);

    QCheckBox *CheckBox_Production;
    QCheckBox *CheckBox_Service;
    QCheckBox *CheckBox_Office;
    TMyEdit *MyEdit_Des;
    QComboBox *DBLookup_Arm;

protected:
    bool fTypesNameAccounts() const override { return vActual; }
    SqlStatement fPreview() const override;
    SqlStatement fSaved(const QVariant &recNo) const override;
    void pFetchOwn() override;
    void pClearOwn() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;

private:
    CosCenterSharing fSharing() const;
    bool vActual = false;
    int vAdvertNo = 0;
};

class TForm_Cos_CostSharingProject : public TForm_Cos_DepartmentSharing
{
    Q_OBJECT

public:
    explicit TForm_Cos_CostSharingProject(QWidget *parent = nullptr);
    ~TForm_Cos_CostSharingProject() override;

    void pSetProject(int recNo, const QString &code, const QString &name);

    QLabel *Label_Project;
    QButtonGroup *RadioGroup_TypeSharing;

protected:
    bool fTypesNameAccounts() const override;
    QString fTypeAccountCaption() const override { return QStringLiteral("معين سهم دهنده"); }
    // What is entered, false while the general activity or the kind of sharing is missing.
    bool fSharing(CosProjectSharing &sharing) const;
    SqlStatement fPreview() const override;
    SqlStatement fSaved(const QVariant &recNo) const override;
    void pFetchOwn() override;
    void pClearOwn() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;

private:
    int vProject = 0;
};
