#pragma once

// The group ledger's account reviews: the accounting ledger's review window over the group's engine
// (dbo.SP_Arm_AccountPerusal), its rows the session's own in Tbl_Arm_TempAccountPerusal.
// - TForm_Arm_AccountPerusal ("مرور حسابها", right 11022): a company of the session's tree, alone or with its
//   members (their lines in its chart through the standard links), the companies a level of their own.
// - TForm_Arm_AccountPerusalOneArm (right 11023): the session's company alone, its branches a level.
// Prints through the group's templates (codes 440, 441: Rep_Arm_AccountPerusal4, 6, EN4, EN6) or, for one
// company, the accounting review's. The special filter lists the group's vouchers of the reviewed companies
// and reaches the engine as typed arguments. Another period, or "به روز رسانی اطلاعات" after its question,
// sums the lines afresh (p_rebuild). "گردش" is shown only where "TForm_Arm_AccountCircuit.ShowTurnover" is
// registered.

#include "ledger/Unit_Acc_AccountPerusal.h"

class QLabel;
class QRadioButton;
class QTreeWidget;

class TForm_Arm_AccountPerusal : public TForm_Acc_AccountPerusal
{
    Q_OBJECT

public:
    explicit TForm_Arm_AccountPerusal(QWidget *parent = nullptr, bool oneArm = false);

    // Chooses the company reviewed (one of the tree); the level is built again when shown.
    void pChooseCompany(int company);
    int fCompany() const { return vCompany; }
    bool fAggregate() const;
    void AclCircuitExecute() override;
    // "آنالیز حساب" of the one-company review: the analysis window over the company's group lines of the
    // chosen rows, through the hook "TForm_Arm_AccountPerusalOneArm.ShowDecomposition".
    void AclDecompositionExecute() override;
    // The turnover request of the chosen rows for the group's turnover window: the review's, with the
    // reviewed company, its mode and the period's fiscal year.
    QVariantMap fGroupTurnoverRequest() const;
    // "به روز رسانی اطلاعات": the stored report of the range summed again from the lines, once confirmed.
    void AclRefreshExecute();
    QString fShownSql(QVariantList &values) const override;
    // The review of a group voucher line's accounts: its Moein, then each of its detail account, cost centre,
    // activity and currency that is set (level key, code), the session's company chosen.
    static TForm_Arm_AccountPerusal *fOpenAt(QWidget *owner, const QList<QPair<QString, QVariant>> &steps);

    QTreeWidget *TreeView_Company = nullptr;
    QLabel *Label_Ledger = nullptr;
    QRadioButton *RadioButton_Aggregate = nullptr;
    QRadioButton *RadioButton_Independent = nullptr;
    QAction *AclRefresh = nullptr;

protected:
    QString fBuildSql(const PerusalRequest &request, QVariantList &values) const override;
    QString fTemplateName(bool currency, bool six) const override;
    QList<int> fRangeCompanies() const override;

private:
    // The special filter's vouchers: the group's of the reviewed companies, their codes in its chart.
    void pFilterScope();
    bool vOneArm;
    int vCompany;
    // The next build sums the lines afresh: asked for, or another period than the last build's.
    bool vRebuild = false;
    mutable QString vStartDate, vEndDate;
};

// Registers both reviews and the voucher window's hook "TForm_Arm_AccountPerusal.ShowLine".
void pRegisterGroupReviews();
