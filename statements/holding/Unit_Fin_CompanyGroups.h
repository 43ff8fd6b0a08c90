#pragma once

// Groups of subsidiaries ("گروه بندي شرکتها") and the members of one group; a group with members keeps its
// name and is not deleted. A subsidiary is a member of a group at most once (held by the table's key).

#include "holding/Unit_Fin_HoldingCommon.h"

class TMyEdit;

// The members of a company group, added and removed; a user given access to a company, and taken away.
static constexpr int RightGroupMembers = 5057;
static constexpr int RightGroupMemberAdd = 5058;
static constexpr int RightGroupMemberRemove = 5059;
static constexpr int RightCompanyAccessAdd = 5014;
static constexpr int RightCompanyAccessRemove = 5016;

class TForm_Fin_CompanyGroups : public TForm_Fin_Record
{
    Q_OBJECT

public:
    explicit TForm_Fin_CompanyGroups(QWidget *parent = nullptr);
    static void ShowForm();

    TMyEdit *MyEdit_GroupName;
    QAction *AclMembers;
    // Every group's members, as printed.
    DataSet ADO_Print;
    void pReadPrintRows() override;

protected:
    void pReadList() override;
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fUsed() const override;
};

class TForm_Fin_GroupMembers : public TForm_Fin_TwoList
{
    Q_OBJECT

public:
    TForm_Fin_GroupMembers(int CompanyGroupID, const QString &CompanyGroupName, QWidget *parent = nullptr);
    static void ShowForm(int CompanyGroupID, const QString &CompanyGroupName);

    QString LocalCompanyGroupID;

protected:
    bool fAddStep(bool checkRight) override;
    bool fRemoveStep(bool checkRight) override;
    bool fAddAllRight() override;
    bool fRemoveAllRight() override;
    void pReadRight() override;
};

class TForm_Fin_UserCompanyAccess : public TForm_Fin_TwoList
{
    Q_OBJECT

public:
    explicit TForm_Fin_UserCompanyAccess(QWidget *parent = nullptr);
    static void ShowForm();

    QComboBox *ComboBox_Company;

    void pReadCompanies();

protected:
    bool fAddStep(bool checkRight) override;
    bool fRemoveStep(bool checkRight) override;
    void pReadRight() override;
};
